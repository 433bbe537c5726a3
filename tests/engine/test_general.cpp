// General (user-specified) method: the sums on hand-built run states, the
// user values as the segment table hands them over, and whole runs for the
// table and plot block.
#include "driver.h"
#include "general.h"
#include "state.h"
#include "test_driver_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tarvo::engine {
namespace {

constexpr double Tol = 1.0E-9;

struct UserSeg {
    double side = 0.0;  // unit side friction as the segment table holds it
    double end = 0.0;   // unit end bearing
    double reduction = 1.0;
};

// English 12 in pile on 1 ft segments.
std::unique_ptr<EngineState> makeState(const std::vector<UserSeg>& segs, int points) {
    auto st = std::make_unique<EngineState>();
    st->Units = 1;
    st->Increment = 1.0;
    st->OuterDiameter = 12.0;
    st->SegmentCount = static_cast<int>(segs.size());
    st->PenetrationPointCount = points;
    for (int i = 1; i <= st->SegmentCount; ++i) {
        const UserSeg& s = segs[static_cast<std::size_t>(i - 1)];
        st->SegmentTop(i) = i - 1.0;
        st->SegmentBottom(i) = i;
        st->UserSideFriction(i) = s.side;
        st->UserEndBearing(i) = s.end;
        st->SideReduction(i) = s.reduction;
    }
    return st;
}

TEST(General, SingleLayerSideForceGrowsByThePerimeter) {
    // 1.0 ksf on a 12 in pile, 1 ft steps: 3.14159 kips a step.
    auto st = makeState(std::vector<UserSeg>(8, {1.0, 0.0, 1.0}), 6);
    GENMTH(*st);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(st->LambdaGeneral.GeneralSideForce(k), 3.14159 * (k - 1), Tol) << k;
        EXPECT_NEAR(st->Method(MethodGeneral).TotalSkinFriction(k), 3.14159 * (k - 1), Tol);
        EXPECT_NEAR(st->Method(MethodGeneral).TransferFriction(k), 3.14159 * (k - 1), Tol);
        EXPECT_DOUBLE_EQ(st->PenetrationDepth(k), k - 1.0);
    }
    EXPECT_DOUBLE_EQ(st->PenetrationDepth(7), 6.0);
    EXPECT_EQ(st->GeneralDone, 1);
}

TEST(General, StepTakesTheSegmentAboveAndTheReductionBelow) {
    // The step to point k takes the unit values of the segment that holds
    // point k (the one ending there) and the reduction factor of the
    // segment that begins there.
    const std::vector<UserSeg> segs = {
        {1.0, 10.0, 1.0}, {2.0, 20.0, 0.5}, {3.0, 30.0, 0.25}, {4.0, 40.0, 1.0}};
    auto st = makeState(segs, 4);
    GENMTH(*st);
    const double area = 0.7853975;  // (12 / 12)^2 x 0.7853975 ft2
    const MethodTables& m = st->Method(MethodGeneral);
    EXPECT_NEAR(m.TotalSkinFriction(2), 3.14159 * 1.0 * 0.5, Tol);
    EXPECT_NEAR(m.TotalSkinFriction(3), 3.14159 * (0.5 + 2.0 * 0.25), Tol);
    EXPECT_NEAR(m.TotalSkinFriction(4), 3.14159 * (0.5 + 0.5 + 3.0 * 1.0), Tol);
    EXPECT_NEAR(m.TipForce(1), area * 10.0, Tol);  // segment 1 at the ground line
    EXPECT_NEAR(m.TipForce(2), area * 10.0, Tol);  // point on segment 1's bottom
    EXPECT_NEAR(m.TipForce(4), area * 30.0, Tol);
    EXPECT_NEAR(st->Profile.GeneralEndForce(3), area * 20.0, Tol);
    // The plot's unit friction: the segment that begins at the point.
    EXPECT_DOUBLE_EQ(m.UnitFriction(1), 1.0);
    EXPECT_DOUBLE_EQ(m.UnitFriction(3), 3.0);
}

TEST(General, TipAreaAndUnitSystems) {
    struct Case {
        int units;
        double diameter, tipArea;
        double perimeter, area;
    };
    const Case cases[] = {
        {1, 24.0, 0.0, 3.14159 * 2.0, 4.0 * 0.7853975},    // ft
        {2, 500.0, 0.0, 3.14159 * 0.5, 0.25 * 0.7853975},  // m
        {1, 12.0, 0.5, 3.14159, 0.5},                      // noncircular: the tip area as held
        {2, 400.0, 0.16, 3.14159 * 0.4, 0.16},
    };
    for (const Case& c : cases) {
        auto st = makeState(std::vector<UserSeg>(4, {2.0, 100.0, 1.0}), 3);
        st->Units = c.units;
        st->OuterDiameter = c.diameter;
        st->TipArea = c.tipArea;
        GENMTH(*st);
        const MethodTables& m = st->Method(MethodGeneral);
        EXPECT_NEAR(m.TotalSkinFriction(3), 2.0 * c.perimeter * 2.0, Tol) << c.diameter;
        EXPECT_NEAR(m.TipForce(3), 100.0 * c.area, Tol) << c.diameter;
    }
}

TEST(General, UserValuesAnywhereCount) {
    auto st = makeState(std::vector<UserSeg>(5), 3);
    EXPECT_FALSE(hasUserValues(*st));
    st->UserEndBearing(5) = 1.0E-12;  // deep below the pile tip still counts
    EXPECT_TRUE(hasUserValues(*st));
    st->UserEndBearing(5) = 0.0;
    st->UserSideFriction(2) = -0.5;
    EXPECT_TRUE(hasUserValues(*st));
}

TEST(General, TensionFactorReachesUserValuesUnderTensionInBothUnitSystems) {
    // Layer values 1000 / 4000 (lb/ft2 | kPa) over 0 .. 10: the factor under
    // tension only, English values then in kip/ft2.
    const struct {
        int units;
        int loading;  // 1 tension
        double factor;
        double side, end;  // as the segment table holds them
    } cases[] = {
        {1, 1, 0.5, 0.5, 2.0},       {1, 1, 1.0, 1.0, 4.0},   {2, 1, 0.5, 500.0, 2000.0},
        {2, 1, 1.0, 1000.0, 4000.0}, {1, 0, 0.5, 1.0, 4.0},   {2, 0, 0.5, 1000.0, 4000.0},
        {1, 1, 2.5, 2.5, 10.0},      {2, 1, 0.001, 1.0, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "units " << c.units << ", loading " << c.loading
                                          << ", factor " << c.factor);
        auto st = std::make_unique<EngineState>();
        st->Units = c.units;
        st->Increment = 1.0;
        st->LoadingType = c.loading;
        st->TensionFactor = c.factor;
        st->LayerPointCount = 2;
        st->Points(1).PointDepth = 0.0;
        st->Points(2).PointDepth = 10.0;
        for (int p : {1, 2}) {
            st->Points(p).SoilType = 2.0;
            st->Points(p).UserSideFriction = 1000.0;
            st->Points(p).UserEndBearing = 4000.0;
            st->Points(p).SideReduction = 1.0;
        }
        st->SegmentCount = 10;
        buildSegmentTable(*st);
        EXPECT_DOUBLE_EQ(st->UserSideFriction(3), c.side);
        EXPECT_DOUBLE_EQ(st->UserEndBearing(3), c.end);
        // A second pass builds the table afresh: the factor is not taken twice.
        buildSegmentTable(*st);
        EXPECT_DOUBLE_EQ(st->UserSideFriction(10), c.side);

        st->OuterDiameter = c.units == 1 ? 12.0 : 1000.0;
        st->PenetrationPointCount = 3;
        GENMTH(*st);
        EXPECT_NEAR(st->Method(MethodGeneral).TotalSkinFriction(3), 2.0 * 3.14159 * c.side,
                    1.0E-9 * c.side);
    }
}

}  // namespace
}  // namespace tarvo::engine

// --- whole runs -------------------------------------------------------------------

namespace tarvo::engine::testing {
namespace {

// The default project's layers with the user's unit side friction and end
// bearing (lb/ft2) and the two reduction factors set at every layer point.
std::vector<std::string> userLayers(const std::string& side, const std::string& end,
                                    const std::string& endReduction = "1") {
    std::vector<std::string> layers = Project().layers;
    for (std::size_t i = 1; i < layers.size(); i += 2) {
        std::istringstream in(layers[i]);
        std::vector<std::string> v;
        for (std::string w; in >> w;) v.push_back(w);
        v[7] = side;
        v[8] = end;
        v[9] = "1";
        v[10] = endReduction;
        std::string line;
        for (const std::string& w : v) line += w + " ";
        layers[i] = line;
    }
    return layers;
}

// A report row of a capacity table: 11X, F7.2, 6X, F8.1, 6X, F8.1, 4X, F9.1.
std::string tableRow(double depth, double skin, double end, double capacity) {
    return std::string(11, ' ') + fio::formatF(depth, 7, 2) + std::string(6, ' ') +
           fio::formatF(skin, 8, 1) + std::string(6, ' ') + fio::formatF(end, 8, 1) +
           std::string(4, ' ') + fio::formatF(capacity, 9, 1);
}

std::vector<std::string> plotRecords(const std::string& text) { return splitLines(text); }

const std::string GeneralTitle = std::string(29, ' ') + "* GENERAL METHOD *";

TEST_F(EngineRun, GeneralTableFromUserValuesWithoutTheEndFactor) {
    // 24 in pile, 1000 lb/ft2 side and 20000 lb/ft2 end everywhere, end
    // reduction 0.8 (not applied to this method): side force 3.14159 x 2 x
    // 1.0 x z kips, end force 3.14159 ft2 x 20 ksf = 62.8318 kips.
    Project p;
    p.line4 = "1 7 4 0 ";  // print every 7th of 61 points: the last is a final row
    p.line8 = "0 0 0 0 1 0 0 0 0 ";
    p.layers = userLayers("1000", "20000", "0.8");
    ASSERT_EQ(run(p), 0);

    const std::vector<std::string> r = report();
    const std::vector<std::string> table = block(r, GeneralTitle, 16);
    ASSERT_EQ(table.size(), 16u) << table[0];
    EXPECT_EQ(table[3], std::string(10, ' ') + "   PILE       TOTAL SKIN       END       ULTIMATE");
    const double end = 62.8318;
    EXPECT_EQ(table[6], tableRow(0.0, 0.0, end, end));
    EXPECT_EQ(table[7], tableRow(7.0, 43.98226, end, 43.98226 + end));
    EXPECT_EQ(table[14], tableRow(56.0, 351.85808, end, 351.85808 + end));
    EXPECT_EQ(table[15], tableRow(60.0, 376.9908, end, 376.9908 + end));  // final row

    // Header: one curve, 10 rows; then the block, its last record at 60 ft
    // with the unit side friction of the segment there (1.0 ksf).
    const std::vector<std::string> plot = plotRecords(this->plot());
    ASSERT_GE(plot.size(), 11u);
    EXPECT_EQ(plot[0], fio::formatI(1, 12) + fio::formatI(10, 12) + fio::formatI(1, 12) +
                           fio::formatI(4, 12));
    EXPECT_EQ(plot[10], "    60.00     377.0      62.8      439.8      1.000");
}

TEST_F(EngineRun, GeneralUnderTensionCarriesTheSelfWeight) {
    // Tension factor 0.5 halves the English user values (0.5 ksf side); the
    // end force is the weight of the 24 / 22.5 in steel pipe, 0.380427 ft2 x
    // 0.49 kips/ft3 a foot above the water table at 35 ft, buoyant below.
    Project p;
    p.line4 = "1 10 4 0 ";
    p.line8 = "0 0 0 0 1 0 0 0 0 ";
    p.line12 = "1 0.5";
    p.layers = userLayers("1000", "20000");
    ASSERT_EQ(run(p), 0);

    const double steel = 0.7853975 * (24.0 * 24.0 - 22.5 * 22.5) / 144.0;
    const double w10 = 10.0 * steel * 0.49;
    const double w40 = 35.0 * steel * 0.49 + 5.0 * steel * (0.49 - 0.0624);
    const double skin10 = 3.14159 * 2.0 * 0.5 * 10.0;
    const double skin40 = 3.14159 * 2.0 * 0.5 * 40.0;
    const std::vector<std::string> table = block(report(), GeneralTitle, 13);
    ASSERT_EQ(table.size(), 13u) << table[0];
    // The General table keeps the compression heading under tension.
    EXPECT_EQ(table[4], std::string(10, ' ') + "PENETRATION   FRICTION       BEARING     CAPACITY");
    EXPECT_EQ(table[7], tableRow(10.0, skin10, w10, skin10 + w10));
    EXPECT_EQ(table[10], tableRow(40.0, skin40, w40, skin40 + w40));

    const EngineState& st = engineState();
    EXPECT_NEAR(st.Method(MethodGeneral).TipForce(41), w40, 1.0E-9);
    EXPECT_NEAR(st.Method(MethodGeneral).TotalSkinFriction(41), skin40, 1.0E-9);
}

// An SI twin of the default project (610 / 570 mm pipe, 18 m, 0.3 m steps,
// clay over sand down to 23 m) with the user's unit values 50 kPa side and
// 2000 kPa end at every point and the General method alone.
Project siUserProject() {
    Project p;
    p.line4 = "2 1 4 0 ";
    p.line5 = "0 0 610 570 200000000 18 0";
    p.line7 = "0 0.3 1 0 5 1 0";
    p.line8 = "0 0 0 0 1 0 0 0 0 ";
    p.line9 = "23 0";
    p.layers = {
        "0.0 2 0.0 18 0.0 0.0 ", "0 0 30 15 3 25 1000 50 2000 1 1 ",
        "10 2 0.0 18 0.0 0.0 ",  "0 0 70 35 1.5 20 1700 50 2000 1 1 ",
        "10 1 0.8 10 34 40 ",    "0 0 0.0 25 0.0 0.0 0 50 2000 1 1 ",
        "23 1 0.8 10 36 40 ",    "0 0 0.0 30 0.0 0.0 0 50 2000 1 1 ",
    };
    return p;
}

// Under tension the user's unit values take the tension factor in both unit
// systems, so a factor of 0.5 halves the General skin friction (the end
// force stays the self weight); under compression the factor is not used.
TEST_F(EngineRun, GeneralTakesTheTensionFactorUnderTensionInBothUnitSystems) {
    struct Sums {
        std::vector<double> skin, end;
    };
    auto sums = [this](Project p, const std::string& loading) {
        p.line12 = loading;
        EXPECT_EQ(run(p), 0) << console();
        const EngineState& st = engineState();
        Sums s;
        for (int k = 1; k <= st.PenetrationPointCount; ++k) {
            s.skin.push_back(st.Method(MethodGeneral).TotalSkinFriction(k));
            s.end.push_back(st.Method(MethodGeneral).EndBearing(k));
        }
        return s;
    };
    Project english;
    english.line8 = "0 0 0 0 1 0 0 0 0 ";
    english.layers = userLayers("1000", "20000");
    const struct {
        const char* name;
        Project project;
        int loading;
        double ratio;  // of the skin friction with factor 0.5 to that with 1
    } cases[] = {
        {"English tension", english, 1, 0.5},
        {"SI tension", siUserProject(), 1, 0.5},
        {"English compression", english, 0, 1.0},
        {"SI compression", siUserProject(), 0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string type = std::to_string(c.loading);
        const Sums full = sums(c.project, type + " 1");
        const Sums half = sums(c.project, type + " 0.5");
        ASSERT_EQ(full.skin.size(), 61u);
        ASSERT_EQ(half.skin.size(), full.skin.size());
        EXPECT_GT(full.skin.back(), 0.0);
        for (std::size_t k = 0; k < full.skin.size(); ++k) {
            EXPECT_NEAR(half.skin[k], c.ratio * full.skin[k], 1.0E-12 * full.skin.back()) << k;
            EXPECT_DOUBLE_EQ(half.end[k], full.end[k]) << k;
        }
    }
}

TEST_F(EngineRun, GeneralFlagWithoutUserValuesWritesAZeroBlock) {
    Project p;
    p.line4 = "1 20 4 0 ";
    p.line8 = "0 0 0 0 1 0 0 0 0 ";
    ASSERT_EQ(run(p), 0);
    const std::vector<std::string> table = block(report(), GeneralTitle, 10);
    ASSERT_EQ(table.size(), 10u) << table[0];
    EXPECT_EQ(table[7], tableRow(20.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(table[9], tableRow(60.0, 0.0, 0.0, 0.0));

    // The header's one curve is followed by its block of four records.
    const std::vector<std::string> plot = plotRecords(this->plot());
    ASSERT_GE(plot.size(), 5u);
    EXPECT_EQ(plot[0], fio::formatI(1, 12) + fio::formatI(4, 12) + fio::formatI(1, 12) +
                           fio::formatI(4, 12));
    EXPECT_EQ(plot[1], "     0.00       0.0       0.0        0.0      0.000");
    EXPECT_EQ(plot[4], "    60.00       0.0       0.0        0.0      0.000");
}

TEST_F(EngineRun, GeneralWithoutFlagOrUserValuesDoesNotRun) {
    Project p;
    p.line8 = "0 0 0 0 0 0 0 0 0 ";
    ASSERT_EQ(run(p), 0);
    EXPECT_EQ(engineState().GeneralDone, 0);
    EXPECT_EQ(block(report(), GeneralTitle, 1)[0], "<no line \"" + GeneralTitle + "\">");
}

TEST_F(EngineRun, GeneralUserValuesReachTheHandOverWithoutATable) {
    // Load transfer by the user's values (code 5) with the General flag off:
    // the method runs and hands over its sums, but writes no table.
    Project p;
    p.line7 = "0 1 1 0 5 1 0";
    p.line8 = "0 0 0 0 0 0 0 0 0 ";
    p.layers = userLayers("1000", "20000");
    ASSERT_EQ(run(p), 0);
    EXPECT_EQ(block(report(), GeneralTitle, 1)[0], "<no line \"" + GeneralTitle + "\">");
    const EngineState& st = engineState();
    EXPECT_EQ(st.GeneralDone, 1);
    EXPECT_NEAR(st.LoadTransferSkin(31), 3.14159 * 2.0 * 30.0, 1.0E-9);
    EXPECT_NEAR(st.LoadTransferBearing(31), 3.14159 * 20.0, 1.0E-9);
}

// --- all nine methods in one run --------------------------------------------------

// Blank-separated words of a line, with the plug-control asterisk of the
// end-bearing column dropped.
std::vector<std::string> words(const std::string& line) {
    std::string clean = line;
    for (char& c : clean)
        if (c == '*') c = ' ';
    std::istringstream in(clean);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST_F(EngineRun, AllNineMethodsWriteTablesAndBlocksInTheDriversOrder) {
    // 61 penetration points printed every 5th: 13 rows a table and a block.
    Project p;
    p.line4 = "1 5 4 0 ";
    p.line8 = "1 1 1 1 1 1 1 1 1 ";
    p.layers = userLayers("1000", "20000");
    ASSERT_EQ(run(p), 0);

    // The driver's order: General, then FHWA, USACE and Revised Lambda of
    // the first pass, then API RP-2A and the four CPT-based methods.
    const std::vector<std::string> titles = {
        "* GENERAL METHOD *",
        "*  FED. HWY. METHOD  *",
        "* ARMY CORPS METHOD  *",
        "*  LAMBDA 2 METHOD   *",
        "*  API RP-2A (1994)  *",
        "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *",
        "*  IMPERIAL COLLEGE (MTD) METHOD  *",
        "*    FUGRO 2004 (FUGRO) METHOD    *",
        "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *",
    };
    constexpr std::size_t Rows = 13;
    const std::vector<std::string> r = report();
    std::vector<std::size_t> at;
    for (const std::string& title : titles) {
        std::size_t found = r.size();
        int count = 0;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const std::size_t from = r[i].find_first_not_of(' ');
            if (from != std::string::npos && r[i].compare(from, std::string::npos, title) == 0) {
                found = i;
                ++count;
            }
        }
        ASSERT_EQ(count, 1) << title;
        if (!at.empty()) {
            EXPECT_GT(found, at.back()) << title << " out of order";
        }
        at.push_back(found);
    }
    const auto notes = std::find(r.begin(), r.end(), std::string(12, ' ') + "NOTES:");
    ASSERT_NE(notes, r.end());
    EXPECT_LT(at.back(), static_cast<std::size_t>(notes - r.begin()));

    // Header: nine blocks of 13 records, English, load transfer by API RP-2A.
    const std::vector<std::string> plot = plotRecords(this->plot());
    ASSERT_GE(plot.size(), 1 + 9 * Rows + 1);
    EXPECT_EQ(plot[0], fio::formatI(9, 12) + fio::formatI(13, 12) + fio::formatI(1, 12) +
                           fio::formatI(4, 12));

    // Block b carries the depth, skin friction, end bearing and capacity of
    // the rows of the b-th table, record for record.
    std::vector<std::string> lastRows;
    for (std::size_t b = 0; b < titles.size(); ++b) {
        for (std::size_t row = 0; row < Rows; ++row) {
            const std::string& reportRow = r[at[b] + 6 + row];
            const std::vector<std::string> fromReport = words(reportRow);
            const std::vector<std::string> fromPlot = words(plot[1 + b * Rows + row]);
            ASSERT_EQ(fromReport.size(), 4u) << titles[b] << ": " << reportRow;
            ASSERT_EQ(fromPlot.size(), 5u) << titles[b] << ": " << plot[1 + b * Rows + row];
            EXPECT_EQ(fromPlot[0], words(fio::formatF(5.0 * static_cast<double>(row), 7, 2))[0]);
            for (std::size_t f = 0; f < 4; ++f)
                EXPECT_EQ(fromPlot[f], fromReport[f]) << titles[b] << " row " << row;
        }
        lastRows.push_back(plot[b * Rows + Rows]);
    }
    // Nine different methods, not one block written nine times.
    std::sort(lastRows.begin(), lastRows.end());
    EXPECT_EQ(std::unique(lastRows.begin(), lastRows.end()), lastRows.end());

    // The load-settlement blocks follow: the t-z curve count is an integer.
    EXPECT_EQ(plot[1 + 9 * Rows].find('.'), std::string::npos);
}

}  // namespace
}  // namespace tarvo::engine::testing
