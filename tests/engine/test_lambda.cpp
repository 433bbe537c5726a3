// Revised Lambda method on small hand-built run states (expected values are
// worked by hand from the method's formulas, noted beside each case), and
// its table's closing line in a whole run.
#include "fio.h"
#include "lambda.h"
#include "state.h"
#include "test_driver_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace tarvo::engine {
namespace {

constexpr double Tol = 1.0E-9;

// One segment of a fixture: soil type, strength values and the effective
// stress at its top and bottom.
struct Seg {
    double soil = 2.0;
    double su = 0.5;
    double k = 0.0;
    double phi = 0.0;
    double stressTop = 0.0;
    double stressBottom = 0.0;
    double maxFriction = 9999999.0;
    double sideReduction = 1.0;
};

// English open-ended pile of 12 in outside diameter (no inner diameter),
// 1 ft segments, modulus 29 000 000 psi, compression, no limits.
std::unique_ptr<EngineState> makeState(const std::vector<Seg>& segs, int points) {
    auto st = std::make_unique<EngineState>();
    st->Units = 1;
    st->Increment = 1.0;
    st->OuterDiameter = 12.0;
    st->InnerDiameter = 0.0;
    st->EnhancedEndID = 0.0;
    st->Modulus = 29000000.0;
    st->TensionFactor = 1.0;
    st->SegmentCount = static_cast<int>(segs.size());
    st->PenetrationPointCount = points;
    st->PileLength = points - 1;
    for (int i = 1; i <= st->SegmentCount; ++i) {
        const Seg& s = segs[static_cast<std::size_t>(i - 1)];
        st->SegmentTop(i) = i - 1.0;
        st->SegmentBottom(i) = i;
        st->SoilType(i) = s.soil;
        st->ShearStrength(i) = s.su;
        st->EarthPressureCoefficient(i) = s.k;
        st->FrictionAngle(i) = s.phi;
        st->EffectiveStress(2 * i - 1) = s.stressTop;
        st->EffectiveStress(2 * i) = s.stressBottom;
        st->MaxSideFriction(i) = s.maxFriction;
        st->SideReduction(i) = s.sideReduction;
    }
    return st;
}

// Uniform clay, su 0.5 ksf, effective stress rising 0.05 ksf a foot.
std::vector<Seg> uniformClay(int count, double su = 0.5) {
    std::vector<Seg> segs;
    for (int i = 0; i < count; ++i) {
        Seg s;
        s.su = su;
        s.stressTop = 0.05 * i;
        s.stressBottom = 0.05 * (i + 1);
        segs.push_back(s);
    }
    return segs;
}

// P at depth d in the uniform clay: 3.14159 x 12 x d^2 x 0.5 x 1000 /
// (0.1 x 29e6 x 113.097...) and lambda = 0.232 - 0.032 ln P; Q = (2 x 0.5 +
// 0.025 d) x lambda x 3.14159 x d. Cumulative friction = Q while no limit acts.
constexpr double ClayQ1 = 1.753216437059492;  // d = 1 ft, lambda 0.544455
constexpr double ClayQ2 = 3.2992883038151946;
constexpr double ClayQ3 = 4.80385080223726;
constexpr double ClayQ4 = 6.2995868162524244;
constexpr double Perimeter = 3.14159;  // ft, 12 in pile

TEST(LambdaFactor, FloorBranchesAndZeroDenominator) {
    struct Case {
        double numerator, denominator, um, sm, expected;
    };
    const double e = std::exp(1.0);
    const Case cases[] = {
        {0.0, 1.0, 1.0, 1.0, 0.0},                            // P = 0
        {e, 1.0, 0.3, 1.0, 0.178 - 0.016},                    // um/sm < 0.4
        {e, 1.0, 0.4, 1.0, 0.232 - 0.032},                    // um/sm = 0.4 exactly
        {std::exp(-1.0), 1.0, 0.3, 1.0, 0.178 + 0.016},       // P < 1 raises lambda
        {std::exp(3.0), 1.0, 0.3, 1.0, 0.14},                 // 0.130 floored
        {std::exp(4.0), 1.0, 2.0, 1.0, 0.14},                 // 0.104 floored
        {std::exp(2.5), 1.0, 2.0, 1.0, 0.232 - 0.032 * 2.5},  // 0.152, above the floor
        {5.0, 0.0, 1.0, 1.0, 0.14},                           // no modulus or area
        {0.0, 0.0, 1.0, 1.0, 0.0},                            // and no strength either
        {-1.0, 1.0, 1.0, 1.0, 0.0},                           // negative P: no friction
    };
    for (const Case& c : cases) {
        const double got = lambdaFactor(c.numerator, c.denominator, c.um, c.sm);
        EXPECT_NEAR(got, c.expected, 1.0E-12)
            << "numerator " << c.numerator << " denominator " << c.denominator;
    }
}

TEST(Lambda, FirstPointHasNoFriction) {
    auto st = makeState(uniformClay(6), 4);
    LAMBDA(*st);
    const LambdaGeneralBlock& b = st->LambdaGeneral;
    EXPECT_DOUBLE_EQ(b.LambdaMeanStress(1), 0.0);  // stress at the ground line
    EXPECT_DOUBLE_EQ(b.LambdaMeanStrength(1), 0.5);
    EXPECT_DOUBLE_EQ(b.LambdaFactor(1), 0.0);
    EXPECT_DOUBLE_EQ(b.LambdaUnitFriction(1), 0.0);
    EXPECT_DOUBLE_EQ(b.LambdaCumulativeFriction(1), 0.0);
    EXPECT_DOUBLE_EQ(st->PenetrationDepth(1), 0.0);
    EXPECT_DOUBLE_EQ(st->PenetrationDepth(4), 3.0);
}

TEST(Lambda, UniformClayFrictionAlongThePile) {
    auto st = makeState(uniformClay(6), 4);
    LAMBDA(*st);
    const LambdaGeneralBlock& b = st->LambdaGeneral;
    // d = 1: P = 18849.54 / 327981996 = 5.7471e-5, lambda = 0.232 + 0.032 x 9.7641.
    EXPECT_NEAR(b.LambdaStiffness(2), 5.747126436781608e-05, 1.0E-15);
    EXPECT_NEAR(b.LambdaFactor(2), 0.5444552155264839, Tol);
    EXPECT_NEAR(b.LambdaMeanStress(3), 0.05, Tol);
    const double q[] = {0.0, ClayQ1, ClayQ2, ClayQ3};
    for (int k = 2; k <= 4; ++k) {
        EXPECT_NEAR(b.LambdaCumulativeFriction(k), q[k - 1], Tol) << "point " << k;
        EXPECT_NEAR(b.LambdaUnitFriction(k), (q[k - 1] - q[k - 2]) / Perimeter, Tol) << k;
        EXPECT_NEAR(st->Method(MethodLambda).TotalSkinFriction(k), q[k - 1], Tol);
        EXPECT_NEAR(st->Method(MethodLambda).TransferFriction(k), q[k - 1], Tol);
        EXPECT_NEAR(st->Method(MethodLambda).UnitFriction(k), b.LambdaUnitFriction(k), Tol);
    }
}

TEST(Lambda, MeanStressAndStrengthOverLayers) {
    // Clay su 1 and 2 ksf, then two sands (K 0 taken as 1.0, then 0.8) at
    // 30 degrees; stress 0, 0.1, 0.2, 0.4, 0.6 ksf at the segment ends.
    std::vector<Seg> segs(4);
    segs[0] = {2.0, 1.0, 0.0, 0.0, 0.0, 0.1};
    segs[1] = {2.0, 2.0, 0.0, 0.0, 0.1, 0.2};
    segs[2] = {1.0, 0.0, 0.0, 30.0, 0.2, 0.4};
    segs[3] = {1.0, 0.0, 0.8, 30.0, 0.4, 0.6};
    auto st = makeState(segs, 5);
    LAMBDA(*st);
    const LambdaGeneralBlock& b = st->LambdaGeneral;

    // Sand strength K x mean stress x tan(phi / 57.2958), no angle reduction.
    const double tan30 = std::tan(30.0 / 57.2958);
    EXPECT_NEAR(b.LambdaStrength(3), 1.0 * 0.3 * tan30, Tol);
    EXPECT_NEAR(b.LambdaStrength(4), 0.8 * 0.5 * tan30, Tol);
    EXPECT_DOUBLE_EQ(st->EarthPressureCoefficient(3), 1.0);  // K 0 written back as 1.0
    EXPECT_DOUBLE_EQ(st->EarthPressureCoefficient(4), 0.8);

    // Within the first segment: (stress at 0 + stress at d) / 2 and su(1).
    EXPECT_NEAR(b.LambdaMeanStress(2), 0.05, Tol);
    EXPECT_NEAR(b.LambdaMeanStrength(2), 1.0, Tol);
    // Below it, length-weighted means: (0.05 + 0.15) / 2 and (1 + 2) / 2.
    EXPECT_NEAR(b.LambdaMeanStress(3), 0.1, Tol);
    EXPECT_NEAR(b.LambdaMeanStrength(3), 1.5, Tol);
    EXPECT_NEAR(b.LambdaMeanStress(5), (0.05 + 0.15 + 0.3 + 0.5) / 4.0, Tol);
    EXPECT_NEAR(b.LambdaMeanStrength(5), (1.0 + 2.0 + 0.3 * tan30 + 0.4 * tan30) / 4.0, Tol);
    EXPECT_NEAR(b.LambdaStressAtPoint(4), 0.4, Tol);
    EXPECT_NEAR(b.LambdaStrengthAtPoint(4), 0.3 * tan30, Tol);

    EXPECT_NEAR(b.LambdaCumulativeFriction(3), 9.0560002916138, Tol);
    EXPECT_NEAR(b.LambdaCumulativeFriction(5), 10.761832470442666, Tol);
    EXPECT_NEAR(b.LambdaUnitFriction(4), 0.1994121262162256, Tol);
}

TEST(Lambda, SiUnits) {
    // 600 / 550 mm pipe, E 2e8 kPa, su 25 kPa, stress 1 kPa/m:
    // A = 3.14159 / 4 x (600^2 - 550^2) mm2; P = 3.14159 x 600 x d^2 x 25 x
    // 1e6 / (2.54 x E x A); perimeter 3.14159 x 0.6 m.
    std::vector<Seg> segs;
    for (int i = 0; i < 6; ++i) segs.push_back({2.0, 25.0, 0.0, 0.0, 1.0 * i, 1.0 * (i + 1)});
    auto st = makeState(segs, 4);
    st->Units = 2;
    st->OuterDiameter = 600.0;
    st->InnerDiameter = 550.0;
    st->EnhancedEndID = 550.0;
    st->Modulus = 2.0E8;
    LAMBDA(*st);
    const LambdaGeneralBlock& b = st->LambdaGeneral;
    const double area = 3.14159 / 4.0 * (600.0 * 600.0 - 550.0 * 550.0);
    EXPECT_NEAR(b.LambdaStiffness(2), 3.14159 * 600.0 * 25.0 * 1.0E6 / (2.54 * 2.0E8 * area),
                1e-12);
    EXPECT_NEAR(b.LambdaCumulativeFriction(2), 40.93306104994032, Tol);
    EXPECT_NEAR(b.LambdaCumulativeFriction(4), 104.75444722947876, Tol);
    EXPECT_NEAR(b.LambdaUnitFriction(3), 17.620830386351834, Tol);
}

TEST(Lambda, NoncircularTipAreaReplacesTheAnnulusInSectionUnits) {
    // The tip area is held in ft² (English); the stiffness number takes the
    // section in in², as it does for the annulus: 2 ft² is 288 in².
    auto st = makeState(uniformClay(6), 3);
    st->TipArea = 2.0;
    LAMBDA(*st);
    EXPECT_NEAR(st->LambdaGeneral.LambdaStiffness(2),
                3.14159 * 12.0 * 1.0 * 0.5 * 1000.0 / (0.1 * 29000000.0 * 288.0), 1.0E-12);
}

TEST(Lambda, NoncircularTipAreaInSiIsTakenInSquareMillimetres) {
    // 0.16 m² (a 400 mm square) is 160000 mm²; with the area left in m² the
    // stiffness number would be a million times too large.
    std::vector<Seg> segs;
    for (int i = 0; i < 6; ++i) segs.push_back({2.0, 25.0, 0.0, 0.0, 1.0 * i, 1.0 * (i + 1)});
    auto st = makeState(segs, 4);
    st->Units = 2;
    st->OuterDiameter = 1600.0 / 3.1416;
    st->InnerDiameter = 0.0;
    st->EnhancedEndID = 0.0;
    st->TipArea = 0.16;
    st->Modulus = 3.0E7;
    LAMBDA(*st);
    EXPECT_NEAR(st->LambdaGeneral.LambdaStiffness(2),
                3.14159 * (1600.0 / 3.1416) * 1.0 * 25.0 * 1.0E6 / (2.54 * 3.0E7 * 160000.0),
                1.0E-9);
}

TEST(Lambda, CappedPointRaisesTheNextOne) {
    // The segment that begins at point 3 allows 0.3 ksf.
    auto segs = uniformClay(6);
    segs[2].maxFriction = 0.3;
    auto st = makeState(segs, 5);
    LAMBDA(*st);
    const LambdaGeneralBlock& b = st->LambdaGeneral;
    EXPECT_DOUBLE_EQ(b.SideFrictionLimit(3), 0.3);
    EXPECT_NEAR(b.LambdaUnitFriction(3), 0.3, Tol);
    EXPECT_NEAR(b.LambdaCumulativeFriction(3), ClayQ1 + Perimeter * 0.3, Tol);
    // The next step makes up what the cap withheld: back on Q.
    EXPECT_NEAR(b.LambdaUnitFriction(4), (ClayQ3 - ClayQ1 - Perimeter * 0.3) / Perimeter, Tol);
    EXPECT_NEAR(b.LambdaCumulativeFriction(4), ClayQ3, Tol);
    EXPECT_NEAR(b.LambdaCumulativeFriction(5), ClayQ4, Tol);
}

TEST(Lambda, StepLimitForceAveragesTheLimitsOfBothEnds) {
    // su 5 ksf; the segment at point 2 allows nothing, the one at point 3
    // 10 ksf, so the step to point 3 may carry (0 + 10) / 2 ksf.
    auto segs = uniformClay(6, 5.0);
    segs[1].maxFriction = 0.0;
    segs[2].maxFriction = 10.0;
    auto st = makeState(segs, 4);
    LAMBDA(*st);
    const LambdaGeneralBlock& b = st->LambdaGeneral;
    EXPECT_DOUBLE_EQ(b.LambdaUnitFriction(2), 0.0);
    EXPECT_NEAR(b.LambdaLimitForce(3), 5.0 * Perimeter, Tol);
    EXPECT_NEAR(b.LambdaUnitFriction(3), 5.0, Tol);
    EXPECT_NEAR(b.LambdaCumulativeFriction(3), 15.70795, Tol);
    EXPECT_NEAR(b.LambdaUnitFriction(4), 7.103942976144543, Tol);
}

TEST(Lambda, TensionHalvesEverySum) {
    auto comp = makeState(uniformClay(6), 4);
    LAMBDA(*comp);
    auto tens = makeState(uniformClay(6), 4);
    tens->LoadingType = 1;
    tens->TensionFactor = 0.5;
    LAMBDA(*tens);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(tens->LambdaGeneral.LambdaCumulativeFriction(k),
                    0.5 * comp->LambdaGeneral.LambdaCumulativeFriction(k), Tol)
            << k;
        EXPECT_NEAR(tens->LambdaGeneral.LambdaTransferFriction(k),
                    0.5 * comp->LambdaGeneral.LambdaTransferFriction(k), Tol);
        EXPECT_NEAR(tens->LambdaGeneral.LambdaUnitFriction(k),
                    0.5 * comp->LambdaGeneral.LambdaUnitFriction(k), Tol);
    }
    EXPECT_NEAR(tens->LambdaGeneral.LambdaCumulativeFriction(4), 2.40192540111863, Tol);
}

TEST(Lambda, SideReductionWeightsEachStepBySegmentBelowIt) {
    auto segs = uniformClay(6);
    const double factors[] = {1.0, 0.5, 0.25, 0.8, 1.0, 1.0};
    for (int i = 0; i < 6; ++i) segs[static_cast<std::size_t>(i)].sideReduction = factors[i];
    for (int reduced : {0, 1}) {
        auto st = makeState(segs, 4);
        st->ReducedResistance = reduced;
        LAMBDA(*st);
        // Step to point 2 by segment 2 (0.5), to point 3 by segment 3 (0.25),
        // to point 4 by segment 4 (0.8).
        const double w2 = 0.5 * ClayQ1;
        const double w3 = w2 + 0.25 * (ClayQ2 - ClayQ1);
        const double w4 = w3 + 0.8 * (ClayQ3 - ClayQ2);
        const MethodTables& m = st->Method(MethodLambda);
        EXPECT_NEAR(m.TotalSkinFriction(2), w2, Tol);
        EXPECT_NEAR(m.TotalSkinFriction(3), w3, Tol);
        EXPECT_NEAR(m.TotalSkinFriction(4), w4, Tol);
        EXPECT_NEAR(m.TransferFriction(4), reduced == 1 ? w4 : ClayQ3, Tol) << reduced;
        EXPECT_NEAR(m.TransferFriction(2), reduced == 1 ? w2 : ClayQ1, Tol) << reduced;
    }
}

TEST(Lambda, ZeroFrictionLengthClearsTheSegmentsAboveIt) {
    struct Case {
        double length;
        double strength1, strength2, strength3;
    };
    // A bottom on the length clears that segment too; a segment reaching
    // past it keeps its strength and ends the walk.
    const Case cases[] = {
        {1.0, 0.0, 0.5, 0.5}, {1.5, 0.0, 0.5, 0.5}, {2.0, 0.0, 0.0, 0.5}, {0.0, 0.5, 0.5, 0.5}};
    for (const Case& c : cases) {
        auto st = makeState(uniformClay(6), 4);
        st->ZeroFrictionLength = c.length;
        LAMBDA(*st);
        EXPECT_DOUBLE_EQ(st->LambdaGeneral.LambdaStrength(1), c.strength1) << c.length;
        EXPECT_DOUBLE_EQ(st->LambdaGeneral.LambdaStrength(2), c.strength2) << c.length;
        EXPECT_DOUBLE_EQ(st->LambdaGeneral.LambdaStrength(3), c.strength3) << c.length;
    }
}

TEST(Lambda, ZeroModulusOrAreaTakesTheFloorAndStaysFinite) {
    // With no modulus (or no area) every point with strength gets lambda
    // 0.14; the zero-friction length stays without friction. At d = 2:
    // um = 0.25, sm = 0.05, Q = (0.5 + 0.05) x 0.14 x 3.14159 x 2.
    for (int variant : {0, 1}) {
        auto st = makeState(uniformClay(6), 4);
        st->ZeroFrictionLength = 1.0;
        if (variant == 0)
            st->Modulus = 0.0;
        else
            st->InnerDiameter = st->EnhancedEndID = 12.0;  // no annulus, no tip area
        LAMBDA(*st);
        const LambdaGeneralBlock& b = st->LambdaGeneral;
        EXPECT_DOUBLE_EQ(b.LambdaFactor(2), 0.0) << variant;
        EXPECT_DOUBLE_EQ(b.LambdaCumulativeFriction(2), 0.0) << variant;
        EXPECT_DOUBLE_EQ(b.LambdaFactor(3), 0.14) << variant;
        EXPECT_NEAR(b.LambdaCumulativeFriction(3), 0.48380486, Tol) << variant;
        EXPECT_NEAR(b.LambdaCumulativeFriction(4), 0.9786052849999998, Tol) << variant;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_TRUE(std::isfinite(b.LambdaUnitFriction(k)));
            EXPECT_TRUE(std::isfinite(b.LambdaStiffness(k)));
        }
    }
}

TEST(Lambda, NoStressAnywhereStaysFinite) {
    // Weightless soil: the mean stress is 0 at every depth.
    std::vector<Seg> segs(6);
    auto st = makeState(segs, 4);
    LAMBDA(*st);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(std::isfinite(st->Method(MethodLambda).TotalSkinFriction(k))) << k;
        EXPECT_TRUE(std::isfinite(st->Method(MethodLambda).UnitFriction(k))) << k;
    }
}

}  // namespace
}  // namespace tarvo::engine

// --- whole runs -------------------------------------------------------------------

namespace tarvo::engine::testing {
namespace {

// The regular row of point 57 (56 ft) of the Revised Lambda table.
std::string tableRow57(const EngineState& st) {
    const MethodTables& m = st.Method(MethodLambda);
    const bool unplugged = st.PlugState(57, MethodLambda) == 2;
    return std::string(11, ' ') + fio::formatF(56.0, 7, 2) + std::string(6, ' ') +
           fio::formatF(m.TotalSkinFriction(57), 8, 1) + std::string(6, ' ') +
           fio::formatF(m.EndBearing(57), 8, 1) + (unplugged ? "*   " : "    ") +
           fio::formatF(m.TotalCapacity(57), 9, 1);
}

// With a print increment that misses the last point, the Revised Lambda
// table ends with one line of FHWA, USACE and Revised Lambda side by side;
// an unplugged last point narrows the end-bearing fields and marks them.
TEST_F(EngineRun, LambdaTableEndsWithTheThreeMethodLine) {
    for (const char* plug : {"1 1", "1 2"}) {  // plugged, unplugged
        Project p;
        p.line4 = "1 7 4 0 ";  // 61 points: rows 1, 8, ..., 57, then point 61
        p.line8 = "0 0 1 0 0 0 0 0 0 ";
        p.line13 = plug;
        ASSERT_EQ(run(p), 0) << plug;

        const EngineState& st = engineState();
        const int n = st.PenetrationPointCount;
        ASSERT_EQ(n, 61);
        const bool unplugged = st.PlugState(n, MethodLambda) == 2;
        EXPECT_EQ(unplugged, std::string(plug) == "1 2");
        std::string expected = "     " + fio::formatF(60.0, 6, 1);
        for (int index : {MethodFHWA, MethodUSACE, MethodLambda}) {
            const MethodTables& m = st.Method(index);
            expected += fio::formatF(m.TotalSkinFriction(n), 7, 1);
            expected += unplugged ? fio::formatF(m.EndBearing(n), 7, 1) + "*"
                                  : fio::formatF(m.EndBearing(n), 8, 1);
            expected += fio::formatF(m.TotalCapacity(n), 8, 1);
        }
        const std::string title = std::string(28, ' ') + "*  LAMBDA 2 METHOD   *";
        const std::vector<std::string> table = block(report(), title, 16);
        ASSERT_EQ(table.size(), 16u) << table[0];
        EXPECT_EQ(table[14], tableRow57(st));
        EXPECT_EQ(table[15], expected) << plug;
        EXPECT_EQ(table[15].size(), 80u);

        // The plot block holds the last point as a regular record, with the
        // method's own unit side friction.
        const std::vector<std::string> plot = splitLines(this->plot());
        ASSERT_GE(plot.size(), 11u);
        const MethodTables& m = st.Method(MethodLambda);
        EXPECT_EQ(plot[10], "  " + fio::formatF(60.0, 7, 2) + "  " +
                                fio::formatF(m.TotalSkinFriction(n), 8, 1) + "  " +
                                fio::formatF(m.EndBearing(n), 8, 1) + "  " +
                                fio::formatF(m.TotalCapacity(n), 9, 1) + "  " +
                                fio::formatF(st.LambdaGeneral.LambdaUnitFriction(n), 9, 3));
    }
}

// Load transfer by Revised Lambda (code 3) with an end reduction of 0.8:
// the load-settlement step gets the method's own transfer friction and its
// end force before the factor, although five methods run after it.
TEST_F(EngineRun, LambdaHandOverKeepsItsOwnTables) {
    Project p;
    p.line7 = "0 1 1 0 3 1 0";
    p.line8 = "0 0 1 1 0 1 1 1 1 ";
    for (std::size_t i = 1; i < p.layers.size(); i += 2) {
        std::string& line = p.layers[i];
        line.replace(line.rfind(" 1 1 "), 5, " 1 0.8 ");
    }
    ASSERT_EQ(run(p), 0);
    const EngineState& st = engineState();
    const MethodTables& m = st.Method(MethodLambda);
    for (int k : {11, 31, 61}) {
        EXPECT_GT(m.TipForce(k), 0.0) << k;
        EXPECT_DOUBLE_EQ(m.EndBearing(k), 0.8 * m.TipForce(k)) << k;
        EXPECT_DOUBLE_EQ(st.LoadTransferBearing(k), m.TipForce(k)) << k;
        EXPECT_GT(st.LambdaGeneral.LambdaTransferFriction(k), 0.0) << k;
        EXPECT_DOUBLE_EQ(st.LoadTransferSkin(k), st.LambdaGeneral.LambdaTransferFriction(k)) << k;
    }
}

}  // namespace
}  // namespace tarvo::engine::testing
