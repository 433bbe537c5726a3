// The load-settlement analysis on hand-filled run states: curve placement,
// the maximum transfer, the curve shapes, the tip curve, the stiffness
// stations, the solution and the verification curves.
#include "loadset.h"
#include "lsreport.h"
#include "report.h"
#include "state.h"
#include "test_driver_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvo::engine {
namespace {

namespace fs = std::filesystem;

double sp(float v) { return v; }

// A run state as the driver leaves it at the hand-over, filled by hand
// (testing::handOverState); tests change layers and resistances from there.
class LoadSetTest : public ::testing::Test {
protected:
    void SetUp() override { st_ = testing::handOverState(); }

    EngineState& st() { return *st_; }

    struct Point {
        double depth, type, phi;
    };
    void layers(const std::vector<Point>& points) {
        EngineState& s = st();
        s.LayerPointCount = static_cast<int>(points.size());
        for (int i = 1; i <= s.LayerPointCount; ++i) {
            const Point& p = points[static_cast<std::size_t>(i - 1)];
            s.Points(i) = LayerPoint{};
            s.Points(i).PointDepth = p.depth;
            s.Points(i).SoilType = p.type;
            s.Points(i).FrictionAngle = p.phi;
        }
    }
    // Cumulative side resistance at the penetration points and the end
    // bearing, the same at every point.
    void skin(const std::vector<double>& s, double bearing) {
        EngineState& e = st();
        e.PenetrationPointCount = static_cast<int>(s.size());
        for (int k = 1; k <= e.PenetrationPointCount; ++k) {
            e.LoadTransferSkin(k) = s[static_cast<std::size_t>(k - 1)];
            e.LoadTransferBearing(k) = bearing;
        }
    }

    // Report and plot data file in a fresh directory.
    void openFiles() {
        dir_ = std::make_unique<testing::TempDir>("tarvo-loadset");
        st().Report.open((*dir_ / "r.tv6o").string());
        st().Plot.open((*dir_ / "r.tv6p").string());
    }
    std::vector<std::string> lines(const char* name) {
        st().Report.close();
        st().Plot.close();
        return testing::splitLines(testing::readFile(*dir_ / name));
    }
    std::vector<std::string> report() { return lines("r.tv6o"); }
    std::vector<std::string> plot() { return lines("r.tv6p"); }

    const LoadSetBlock& b() { return st().LoadSet; }

    std::unique_ptr<testing::TempDir> dir_;  // outlives the files the state holds open
    std::unique_ptr<EngineState> st_;
};

// Every word of the plot data file reads as a number.
void expectAllNumbers(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        std::size_t pos = 0;
        while (pos < l.size()) {
            const std::size_t start = l.find_first_not_of(' ', pos);
            if (start == std::string::npos) break;
            const std::size_t end = std::min(l.find(' ', start), l.size());
            const std::string word = l.substr(start, end - start);
            char* stop = nullptr;
            const double v = std::strtod(word.c_str(), &stop);
            EXPECT_TRUE(*stop == '\0' && std::isfinite(v)) << "not a number: " << l;
            pos = end;
        }
    }
}

// --- curve placement ----------------------------------------------------------------------

struct ThicknessCase {
    const char* name;
    int units;
    double top, bottom;  // depths of the middle pair
    int curves;          // curves of the whole profile
};

class ThinLayer : public LoadSetTest, public ::testing::WithParamInterface<ThicknessCase> {};

TEST_P(ThinLayer, LayerPairThinnerThanElevenHundredthsGetsNoCurves) {
    const ThicknessCase& c = GetParam();
    st().Units = c.units;
    layers({{0.0, 1.0, 30.0},
            {c.top, 1.0, 30.0},
            {c.top, 2.0, 0.0},
            {c.bottom, 2.0, 0.0},
            {c.bottom, 1.0, 32.0},
            {40.0, 1.0, 34.0}});
    placeCurves(st());
    EXPECT_EQ(b().CurveCount, c.curves);
}

INSTANTIATE_TEST_SUITE_P(Thickness, ThinLayer,
                         ::testing::Values(ThicknessCase{"Tenth", 1, 10.0, 10.10, 6},
                                           ThicknessCase{"ElevenHundredths", 1, 10.0, 10.11, 9},
                                           // 10.11 - 10.0 is just below 0.11 in double precision
                                           // but above 0.11 taken in single precision.
                                           ThicknessCase{"JustBelowDoubleEleven", 1, 20.0, 20.11,
                                                         9},
                                           ThicknessCase{"TenthSI", 2, 3.0, 3.1, 6},
                                           ThicknessCase{"ElevenHundredthsSI", 2, 3.0, 3.11, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadSetTest, JustBelowDoubleElevenIsAboveSinglePrecisionEleven) {
    // The case above depends on this: the thickness is below 0.11 but not
    // below the single-precision 0.11.
    const double t = 20.11 - 20.0;
    EXPECT_LT(t, 0.11);
    EXPECT_GE(t, sp(0.11f));
}

TEST_F(LoadSetTest, CurveDepthsAndFrictionAnglesOfALayer) {
    layers({{0.0, 1.0, 30.0}, {30.0, 1.0, 36.0}});
    placeCurves(st());
    ASSERT_EQ(b().CurveCount, 3);
    EXPECT_DOUBLE_EQ(b().CurveDepth(1), 0.0);
    EXPECT_DOUBLE_EQ(b().CurveDepth(3), 360.0 - 0.5);
    // 0.3 in below the middle of the layer.
    EXPECT_DOUBLE_EQ(b().CurveDepth(2), (0.0 + 359.5 + sp(1.1f)) / 2.0);
    EXPECT_DOUBLE_EQ(b().CurveFriction(1), 30.0);
    EXPECT_DOUBLE_EQ(b().CurveFriction(2), 33.0);
    EXPECT_DOUBLE_EQ(b().CurveFriction(3), 36.0);

    st().Units = 2;
    layers({{2.0, 1.0, 30.0}, {12.0, 1.0, 36.0}});
    placeCurves(st());
    ASSERT_EQ(b().CurveCount, 3);
    EXPECT_DOUBLE_EQ(b().CurveDepth(1), 2.0);
    EXPECT_DOUBLE_EQ(b().CurveDepth(3), 12.0 - sp(0.1f));
    EXPECT_DOUBLE_EQ(b().CurveDepth(2), (2.0 + 12.0 - sp(0.1f) + sp(0.1f)) / 2.0);
}

TEST_F(LoadSetTest, StickupAddsThreeEmptyCurvesAndShiftsTheLayerCurves) {
    st().StickupLength = 5.0;
    placeCurves(st());
    fillCurves(st());
    ASSERT_EQ(b().CurveCount, 6);
    const double above[3] = {0.0, 30.0, 60.0 - sp(0.1f)};
    for (int j = 1; j <= 3; ++j) {
        EXPECT_DOUBLE_EQ(b().CurveDepth(j), above[j - 1]);
        EXPECT_EQ(b().CurveType(j), ClayShape);
        EXPECT_EQ(b().CurveMaxTransfer(j), 0.0);
    }
    EXPECT_DOUBLE_EQ(b().CurveDepth(4), 60.0);
    EXPECT_DOUBLE_EQ(b().CurveDepth(6), 60.0 + 359.5);
    // The layer curves take their slope at their depth below the ground.
    EXPECT_DOUBLE_EQ(b().CurveMaxTransfer(4), TZSLOPE(st(), 0.0));
    // No load above 0.1 in over the ground line; interpolated in depth
    // from there down to the first layer curve.
    EXPECT_EQ(transferAt(st(), 59.0, 1.0), 0.0);
    const double below = curveTransferAt(st(), 4, 1.0);
    ASSERT_GT(below, 0.0);
    EXPECT_NEAR(transferAt(st(), 59.95, 1.0), below * 0.05 / 0.1, 1e-6 * below);
}

struct ShapeCase {
    const char* name;
    double topType, bottomType;
    int shape;
};

class LayerShape : public LoadSetTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(LayerShape, OnlySandAtBothPointsTakesTheSandShape) {
    const ShapeCase& c = GetParam();
    layers({{0.0, c.topType, 30.0}, {30.0, c.bottomType, 30.0}});
    placeCurves(st());
    fillCurves(st());
    ASSERT_EQ(b().CurveCount, 3);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(b().CurveType(j), c.shape);
    // The sand shape reaches tmax at 0.1 in; the clay shape at 0.01 OD.
    const double tmax = b().CurveMaxTransfer(1);
    if (c.shape == SandShape) {
        EXPECT_DOUBLE_EQ(b().CurveMovement(8, 1), sp(0.1f));
        EXPECT_DOUBLE_EQ(b().CurveTransfer(8, 1), tmax);
    } else {
        EXPECT_DOUBLE_EQ(b().CurveMovement(6, 1), 12.0 * sp(0.01f));
        EXPECT_DOUBLE_EQ(b().CurveTransfer(6, 1), tmax);
        EXPECT_DOUBLE_EQ(b().CurveTransfer(10, 1), tmax * sp(0.9f));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayerShape,
                         ::testing::Values(ShapeCase{"Sand", 1.0, 1.0, SandShape},
                                           ShapeCase{"SandOverClay", 1.0, 2.0, ClayShape},
                                           ShapeCase{"ClayOverSand", 2.0, 1.0, ClayShape},
                                           ShapeCase{"Silt", 3.0, 3.0, ClayShape},
                                           ShapeCase{"SandOverSilt", 1.0, 3.0, ClayShape}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- maximum transfer ---------------------------------------------------------------------------

TEST_F(LoadSetTest, SlopeIsTakenAroundTheFirstNodeBelowTheDepth) {
    // Increment 1 ft, S = k^2 at node k (0, 1, 4, 9, ...).
    st().Increment = 1.0;
    std::vector<double> s;
    for (int k = 0; k <= 20; ++k) s.push_back(k * k);
    skin(s, 0.0);
    const double perKipFoot = 1000.0 / 12.0 / 12.0 / sp(3.1416f);
    struct {
        double depthInches;
        double slope;
    } cases[] = {
        // At 10 ft (a node) the first node strictly below is 11 ft: (S(12
        // ft) - S(10 ft)) / 2.
        {120.0, (144.0 - 100.0) / 2.0},
        {126.0, (144.0 - 100.0) / 2.0},
        // Above the first node below 1 ft, S(0) = 0 is not above 1.0E-5:
        // the slope ahead of the node, (S(2 ft) - S(1 ft)) / 1.
        {6.0, 4.0 - 1.0},
        // Below the last node the slope of the last interval.
        {20.0 * 12.0, 400.0 - 361.0},
        {30.0 * 12.0, 400.0 - 361.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TZSLOPE(st(), c.depthInches), c.slope * perKipFoot, 1e-12)
            << "depth " << c.depthInches;

    st().Units = 2;
    st().OuterDiameter = 0.5;  // m
    EXPECT_NEAR(TZSLOPE(st(), 10.0), (144.0 - 100.0) / 2.0 / 0.5 / sp(3.1416f), 1e-12);
}

// --- curve shapes
// ---------------------------------------------------------------------------------

TEST_F(LoadSetTest, UsaceSandCurveFollowsTheModulusOfItsFrictionAngle) {
    st().LoadTransferMethod = 2;
    struct {
        double phi, k;
    } cases[] = {{28.0, 6000.0},
                 {30.0, 6000.0 + sp(1333.3f) * 2.0},
                 {31.5, 10000.0},
                 {32.0, 10000.0},
                 {34.0, 10000.0 + sp(1333.3f) * 2.0},
                 {34.5, 14000.0},
                 {36.0, 14000.0 + sp(1333.3f)},
                 {40.0, 18000.0}};
    st().LoadSet.CurveMaxTransfer(1) = 10.0;  // psi
    for (const auto& c : cases) {
        st().LoadSet.CurveFriction(1) = c.phi;
        TZSAND(st(), 1);
        const double tm = 10.0 * 144.0;
        for (int p = 2; p <= CurvePoints; ++p) {
            const double z = b().CurveMovement(p, 1);
            EXPECT_NEAR(b().CurveTransfer(p, 1), z / (z / tm + 1.0 / c.k) / 144.0, 1e-12)
                << "phi " << c.phi << " point " << p;
        }
        EXPECT_DOUBLE_EQ(b().CurveMovement(10, 1), 10.0);
    }
}

TEST_F(LoadSetTest, SiCurvesDivideInchMovementsBy3937) {
    st().Units = 2;
    st().OuterDiameter = 0.6;  // m, as LOADSET leaves it
    st().LoadSet.CurveMaxTransfer(1) = 50.0;
    TZSAND(st(), 1);
    EXPECT_DOUBLE_EQ(b().CurveMovement(2, 1), sp(0.01f) / sp(39.37f));
    EXPECT_DOUBLE_EQ(b().CurveMovement(10, 1), sp(2.0f) / sp(39.37f));

    st().LoadTransferMethod = 2;
    st().LoadSet.CurveFriction(1) = 30.0;
    TZSAND(st(), 1);
    const double tm = 50.0 * sp(20.89f);
    const double k = 6000.0 + sp(1333.3f) * 2.0;
    const double z = sp(0.04f);
    EXPECT_DOUBLE_EQ(b().CurveMovement(4, 1), z / sp(39.37f));
    EXPECT_NEAR(b().CurveTransfer(4, 1), z / (z / tm + 1.0 / k) / sp(20.89f), 1e-12);

    TZCLAY(st(), 1);
    EXPECT_DOUBLE_EQ(b().CurveMovement(9, 1), sp(0.5f) / sp(39.37f));
    EXPECT_DOUBLE_EQ(b().CurveTransfer(9, 1), 50.0 * sp(0.93f));

    // LOADSET itself converts the diameters and the assumed tip movements.
    st().OuterDiameter = 600.0;
    st().InnerDiameter = 500.0;
    st().LoadTransferMethod = 1;
    st().PileLength = 15.0;
    openFiles();
    LSREPT(st());
    EXPECT_DOUBLE_EQ(st().OuterDiameter, 0.6);
    EXPECT_DOUBLE_EQ(st().InnerDiameter, 0.5);
    EXPECT_DOUBLE_EQ(b().AssumedTipMovement(1), sp(0.0001f) / sp(39.37f));
    EXPECT_DOUBLE_EQ(b().TipCurveMovement(2), 0.6 * sp(0.0005f));
}

// --- tip curve ----------------------------------------------------------------------------------

TEST_F(LoadSetTest, NormalizedTipCurveScalesWithTheDiameter) {
    const double expected12[CurvePoints] = {0,     0.006, 0.012, 0.024, 0.156,
                                            0.504, 0.876, 1.2,   1.8,   2.4};
    buildTipCurve(st());
    for (int p = 1; p <= CurvePoints; ++p)
        EXPECT_NEAR(b().TipCurveMovement(p), expected12[p - 1], 1e-6) << p;
    const double qtip = 50000.0;
    // 2 in falls between 1.8 and 2.4 in, where the load is Qtip already.
    EXPECT_DOUBLE_EQ(tipLoadAt(st(), 2.0), qtip);
    // 0.5 in between 0.504 * 0.75 ... : between points 5 and 6.
    const double w5 = 12.0 * sp(0.013f), w6 = 12.0 * sp(0.042f);
    EXPECT_NEAR(tipLoadAt(st(), 0.5), qtip * (0.5 + (0.75 - 0.5) * (0.5 - w5) / (w6 - w5)), 1e-6);

    // An 8-in pile: 2 in lies beyond 0.2 OD = 1.6 in.
    st().OuterDiameter = 8.0;
    buildTipCurve(st());
    EXPECT_NEAR(b().TipCurveMovement(10), 1.6, 1e-6);
    EXPECT_DOUBLE_EQ(tipLoadAt(st(), 2.0), qtip);
    EXPECT_DOUBLE_EQ(tipLoadAt(st(), 100.0), qtip);
}

struct UsaceTipCase {
    const char* name;
    double phi;
    double exponent;
};

class UsaceSandTip : public LoadSetTest, public ::testing::WithParamInterface<UsaceTipCase> {};

TEST_P(UsaceSandTip, ExponentByTheLastCurvesFrictionAngle) {
    const UsaceTipCase& c = GetParam();
    st().LoadTransferMethod = 2;
    layers({{0.0, 1.0, 30.0}, {30.0, 1.0, c.phi}});
    placeCurves(st());
    buildTipCurve(st());
    const double qtip = 50000.0;
    const double wc = sp(0.05f) * 12.0;
    for (int p = 2; p <= CurvePoints; ++p) {
        const double w = b().TipCurveMovement(p);
        EXPECT_NEAR(b().TipCurveLoad(p), qtip * std::pow(w / wc, c.exponent), 1e-6 * qtip);
    }
    // w = 2 in is beyond wc = 0.6 in: the load passes Qtip.
    EXPECT_GT(b().TipCurveLoad(10), qtip);
}

INSTANTIATE_TEST_SUITE_P(Phi, UsaceSandTip,
                         ::testing::Values(UsaceTipCase{"Phi31", 31.0, 0.5},
                                           UsaceTipCase{"Phi31_5", 31.5, sp(0.333f)},
                                           UsaceTipCase{"Phi38", 38.0, sp(0.333f)},
                                           UsaceTipCase{"Phi39", 39.0, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadSetTest, UsaceClayTipIsCappedAtTheEndBearing) {
    st().LoadTransferMethod = 2;
    layers({{0.0, 2.0, 0.0}, {30.0, 2.0, 0.0}});
    placeCurves(st());
    buildTipCurve(st());
    const double qtip = 50000.0;
    for (int p = 2; p <= CurvePoints; ++p) {
        const double w = b().TipCurveMovement(p);
        const double q = std::min(0.5 * qtip * std::sqrt(w / (2.0 * sp(0.005f) * 12.0)), qtip);
        EXPECT_NEAR(b().TipCurveLoad(p), q, 1e-9 * qtip) << p;
    }
    EXPECT_DOUBLE_EQ(b().TipCurveLoad(10), qtip);
}

// --- stiffness stations -----------------------------------------------------------------------

TEST_F(LoadSetTest, AreaRowsEndingAboveTheTipKeepTheLastRowBelowIt) {
    st().AreaMode = 2;
    st().AreaRowCount = 3;
    const double distance[] = {0.0, 5.0, 10.0};  // ft; the tip is at 15 ft
    const double area[] = {100.0, 60.0, 40.0};   // in2
    for (int r = 1; r <= 3; ++r) {
        st().AreaDistance(r) = distance[r - 1];
        st().AreaValue(r) = area[r - 1];
    }
    buildStations(st());
    ASSERT_EQ(b().StationCount, 3);
    const double e = 29.0e6;
    EXPECT_DOUBLE_EQ(stiffnessAt(st(), 0.0), 100.0 * e);
    EXPECT_DOUBLE_EQ(stiffnessAt(st(), 30.0), 80.0 * e);
    EXPECT_DOUBLE_EQ(stiffnessAt(st(), 90.0), 50.0 * e);
    EXPECT_DOUBLE_EQ(stiffnessAt(st(), 150.0), 40.0 * e);
    EXPECT_DOUBLE_EQ(stiffnessAt(st(), 180.0), 40.0 * e);
}

TEST_F(LoadSetTest, ConstantAreaWinsOverTipAreaAndTheSection) {
    struct {
        double tipArea, constantArea, area;
    } cases[] = {{0.0, 0.0, sp(3.1416f) / 4.0 * (144.0 - 100.0)},
                 {0.5, 0.0, 0.5 * 144.0},
                 {0.5, 30.0, 30.0}};
    st().InnerDiameter = 10.0;
    for (int mode : {0, 1}) {
        for (const auto& c : cases) {
            st().AreaMode = mode;
            st().TipArea = c.tipArea;
            st().ConstantArea = c.constantArea;
            buildStations(st());
            ASSERT_EQ(b().StationCount, 2);
            EXPECT_DOUBLE_EQ(b().StationDistance(2), 180.0);
            EXPECT_NEAR(stiffnessAt(st(), 77.0), c.area * 29.0e6, 1e-6 * c.area * 29.0e6);
        }
    }
}

// --- the solution
// ---------------------------------------------------------------------------------

TEST_F(LoadSetTest, HandComputedLoadSettlementCurve) {
    // Worked out by hand (see the fixture): top load, top movement, tip
    // load, tip movement as the report and the plot file print them.
    const std::vector<std::string> expected = {
        "       0.8238E-01      0.1037E-03      0.5208E-01      0.1000E-03",
        "       0.8238E+00      0.1037E-02      0.5208E+00      0.1000E-02",
        "       0.4119E+01      0.5187E-02      0.2604E+01      0.5000E-02",
        "       0.8238E+01      0.1037E-01      0.5208E+01      0.1000E-01",
        "       0.3011E+02      0.5126E-01      0.1496E+02      0.5000E-01",
        "       0.4969E+02      0.1020E+00      0.1970E+02      0.1000E+00",
        "       0.6735E+02      0.5029E+00      0.3736E+02      0.5000E+00",
        "       0.7690E+02      0.1003E+01      0.4691E+02      0.1000E+01",
        "       0.7999E+02      0.2004E+01      0.5000E+02      0.2000E+01",
    };
    openFiles();
    LSREPT(st());
    EXPECT_TRUE(b().SolutionValid);
    EXPECT_EQ(b().UnsettledSegments, 0);
    // The tmax of the three curves: S(1) is 0, so the first curve takes
    // the slope ahead of the node at 5 ft; the other two lie below 15 ft.
    const double perKipFoot = 1000.0 / 12.0 / 12.0 / sp(3.1416f);
    EXPECT_NEAR(b().CurveMaxTransfer(1), 1.6 * perKipFoot, 1e-12);
    EXPECT_NEAR(b().CurveMaxTransfer(2), 2.4 * perKipFoot, 1e-12);
    EXPECT_NEAR(b().CurveMaxTransfer(3), 2.4 * perKipFoot, 1e-12);

    const std::vector<std::string> p = plot();
    ASSERT_GE(p.size(), 9u);
    const std::vector<std::string> last(p.end() - 9, p.end());
    EXPECT_EQ(last, expected);

    // Block 3: 3 curves of 11 records; block 4: 9 groups of 3 records.
    ASSERT_EQ(p.size(), 1u + 33u + 27u + 9u);
    EXPECT_EQ(p[0], "           3");
    // The first group: segments from the tip up at 12.5, 7.5 and 2.5 ft.
    EXPECT_EQ(p[34], "    0.125E+02    0.577E-01    0.101E-03");
    EXPECT_EQ(p[35], "    0.750E+01    0.685E-01    0.102E-03");
    EXPECT_EQ(p[36], "    0.250E+01    0.779E-01    0.103E-03");
    expectAllNumbers(p);
}

TEST_F(LoadSetTest, SegmentsThatDoNotSettleStopAfterAThousandPasses) {
    // One pile segment whose shortening grows a little faster than the soil
    // takes load: on a USACE sand curve that stays straight up to 10 in (a
    // huge tmax) the movement creeps up by slightly growing steps just
    // above the tolerance, and would need thousands of passes.
    st().LoadTransferMethod = 2;
    layers({{0.0, 1.0, 20.0}, {30.0, 1.0, 20.0}});  // k = 6000 psf/in
    skin({0.0, 1.0e7, 2.0e7, 3.0e7}, 0.0);
    st().PrintedRowCount = 1;
    st().AreaMode = 1;
    st().ConstantArea = 1.0;  // AE = E
    const double h = 180.0;
    const double k = 6000.0 / 144.0;  // psi per inch
    st().Modulus = h * h * sp(3.1416f) * 12.0 * k / (8.0 * 1.0005);
    openFiles();
    LSREPT(st());
    EXPECT_GT(b().UnsettledSegments, 0);
    EXPECT_TRUE(b().SolutionValid);
    const std::vector<std::string> r = report();
    int notes = 0;
    for (const std::string& l : r)
        if (l.find("DID NOT SETTLE WITHIN 1000 ITERATIONS") != std::string::npos) ++notes;
    EXPECT_EQ(notes, 1);
    expectAllNumbers(plot());
}

struct FailureCase {
    const char* name;
    double od, modulus, constantArea;
    int areaMode, failure;
    bool curvesValid;
    const char* reason;
};

class Unsolvable : public LoadSetTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Unsolvable, ReportSaysWhyAndPlotFileHoldsZeros) {
    const FailureCase& c = GetParam();
    st().OuterDiameter = c.od;
    st().Modulus = c.modulus;
    st().ConstantArea = c.constantArea;
    st().AreaMode = c.areaMode;
    st().AreaRowCount = 0;
    st().TZDepthCount = 1;
    st().TZDepth(1) = 5.0;
    openFiles();
    LSREPT(st());
    TZREPT(st());
    EXPECT_EQ(b().Failure, c.failure);
    EXPECT_EQ(b().CurvesValid, c.curvesValid);
    EXPECT_FALSE(b().SolutionValid);

    const std::vector<std::string> r = report();
    bool said = false;
    for (const std::string& l : r) said = said || l.find(c.reason) != std::string::npos;
    EXPECT_TRUE(said) << c.reason;

    // The plot blocks keep their record counts: 1 + 3 x 11, 9 x 3, 9,
    // then 1 + 11 for the print depth.
    const std::vector<std::string> p = plot();
    ASSERT_EQ(p.size(), 34u + 27u + 9u + 12u);
    expectAllNumbers(p);
    for (std::size_t i = 61; i < 70; ++i)
        EXPECT_EQ(p[i].substr(0, 33), "       0.0000E+00      0.0000E+00") << p[i];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Unsolvable,
    ::testing::Values(FailureCase{"ZeroDiameter", 0.0, 29.0e6, 0.0, 0, FailDiameter, false,
                                  "THE OUTSIDE DIAMETER OF THE PILE IS ZERO OR NEGATIVE."},
                      FailureCase{"ZeroModulus", 12.0, 0.0, 0.0, 0, FailModulus, true,
                                  "THE MODULUS OF ELASTICITY OF THE PILE IS ZERO OR NEGATIVE."},
                      FailureCase{"NoAreaRows", 12.0, 29.0e6, 0.0, 2, FailArea, true,
                                  "IS ZERO OR NEGATIVE AT    12.50 FT. BELOW THE PILE HEAD."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadSetTest, NonFiniteResistanceIsNotCarriedIntoTheCurves) {
    st().LoadTransferSkin(3) = std::nan("");
    openFiles();
    LSREPT(st());
    EXPECT_EQ(b().Failure, FailResistance);
    expectAllNumbers(plot());
}

// --- verification curves ------------------------------------------------------------------------

TEST_F(LoadSetTest, PrintDepthsOutsideTheSoilRangeGetNoCurve) {
    const double depths[] = {-1.0, 0.0, 12.5, 30.0, 30.5};
    const int inside[] = {0, 1, 1, 1, 0};
    st().TZDepthCount = 5;
    for (int i = 1; i <= 5; ++i) st().TZDepth(i) = depths[i - 1];
    buildVerificationCurves(st());
    EXPECT_EQ(b().InsideDepthCount, 3);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(b().DepthInside(i), inside[i - 1]) << depths[i - 1];
        EXPECT_EQ(b().CurveNumber(i), i);
    }
    // The curve at 0 ft takes the slope at the head; 12.5 ft the slope
    // around the node at 15 ft.
    EXPECT_DOUBLE_EQ(b().CurveMaxTransfer(2), TZSLOPE(st(), 0.0));
    EXPECT_DOUBLE_EQ(b().CurveMaxTransfer(3), TZSLOPE(st(), 150.0));
    // The print depths stay as entered.
    EXPECT_EQ(st().TZDepth(3), 12.5);
}

TEST_F(LoadSetTest, VerificationDepthHalfwayDownASandLayer) {
    st().LoadTransferMethod = 2;
    layers({{0.0, 2.0, 0.0}, {10.0, 2.0, 0.0}, {10.0, 1.0, 30.0}, {30.0, 1.0, 34.0}});
    st().TZDepthCount = 2;
    st().TZDepth(1) = 20.0;
    st().TZDepth(2) = 5.0;
    buildVerificationCurves(st());
    EXPECT_EQ(b().CurveType(1), SandShape);
    EXPECT_DOUBLE_EQ(b().CurveFriction(1), 32.0);
    const double tm = b().CurveMaxTransfer(1) * 144.0;
    ASSERT_GT(tm, 0.0);
    const double z = b().CurveMovement(3, 1);
    EXPECT_NEAR(b().CurveTransfer(3, 1), z / (z / tm + 1.0 / 10000.0) / 144.0, 1e-12);
    EXPECT_EQ(b().CurveType(2), ClayShape);
}

TEST_F(LoadSetTest, TheLargestProfileFitsTheCurveStore) {
    // 40 layers with a stick-up: 123 curves.
    std::vector<Point> points;
    for (int layer = 0; layer < 40; ++layer) {
        points.push_back({layer * 10.0, 1.0, 30.0});
        points.push_back({layer * 10.0 + 10.0, 1.0, 30.0});
    }
    layers(points);
    st().StickupLength = 2.0;
    placeCurves(st());
    EXPECT_EQ(b().CurveCount, MaxCurves);
    EXPECT_EQ(b().CurvesLeftOut, 0);

    // Gaps between the layers would give more pairs than the room holds:
    // the deepest are left out instead of overrunning the store.
    for (int i = 2; i < 80; i += 2) st().Points(i).PointDepth -= 5.0;
    placeCurves(st());
    EXPECT_EQ(b().CurveCount, MaxCurves);
    EXPECT_GT(b().CurvesLeftOut, 0);
}

}  // namespace
}  // namespace tarvo::engine
