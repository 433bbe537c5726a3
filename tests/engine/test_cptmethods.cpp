// The cone-penetration methods (NGI, ICP/MTD, Fugro, UWA) and the pieces
// they share: cone resistance of a segment, the plasticity-index tables, the
// penetration tables and their sums, the clay rule's report lines and the
// load-transfer hand-over. Expected values are worked out by hand from the
// formulas (or with a calculator), not by calling the code under test.
#include "cptmethods.h"
#include "api.h"
#include "driver.h"
#include "state.h"
#include "test_driver_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvo::engine {
namespace {

// A profile of `segments` segments one increment (1 m | 1 ft) thick, all of
// one soil, with the effective stress growing by `stressPerLength` a unit of
// depth; a closed pile of the given diameter (mm | in) and embedded length.
std::unique_ptr<EngineState> makeProfile(int units, int segments, double pileLength,
                                         double diameter, double stressPerLength, double soilType) {
    auto st = std::make_unique<EngineState>();
    st->Units = units;
    st->Increment = 1.0;
    st->SegmentCount = segments;
    st->PileLength = pileLength;
    st->PenetrationPointCount = static_cast<int>(std::trunc(pileLength + 1.0E-6)) + 1;
    st->OuterDiameter = diameter;
    st->EnhancedEndID = 0.0;
    st->PileType = 1;
    st->TensionFactor = 1.0;
    for (int i = 1; i <= segments; ++i) {
        st->SegmentTop(i) = i - 1.0;
        st->SegmentBottom(i) = i;
        st->SoilType(i) = soilType;
        st->SideReduction(i) = 1.0;
        st->EndReduction(i) = 1.0;
        st->EffectiveStress(2 * i - 1) = stressPerLength * (i - 1);
        st->EffectiveStress(2 * i) = stressPerLength * i;
    }
    return st;
}

// SI sand: phi 35, qc 10000 kPa, 6 segments, 500 mm pile 5 m long, 10 kPa/m.
std::unique_ptr<EngineState> siSand() {
    auto st = makeProfile(2, 6, 5.0, 500.0, 10.0, 1.0);
    for (int i = 1; i <= 6; ++i) {
        st->FrictionAngle(i) = 35.0;
        st->ConeResistance(i) = 10000.0;
        st->BlowCount(i) = 20.0;
    }
    return st;
}

// SI clay: su 40 kPa, su,r 10 kPa, YSR 2, PI 22, same geometry.
std::unique_ptr<EngineState> siClay() {
    auto st = makeProfile(2, 6, 5.0, 500.0, 10.0, 2.0);
    for (int i = 1; i <= 6; ++i) {
        st->ShearStrength(i) = 40.0;
        st->RemoldedStrength(i) = 10.0;
        st->BlowCount(i) = 2.0;
        st->PlasticityIndex(i) = 22.0;
    }
    return st;
}

double node(const EngineState& st, int i, bool bottom) {
    return st.NodeSideFriction(bottom ? 2 * i : 2 * i - 1);
}

double inner(const EngineState& st, int method, int i, bool bottom) {
    return st.Profile.InnerFrictionStore(method)(bottom ? 2 * i : 2 * i - 1);
}

void expectAllFinite(const EngineState& st, int method) {
    for (int i = 1; i <= 2 * st.SegmentCount; ++i) {
        EXPECT_TRUE(std::isfinite(st.NodeSideFriction(i))) << "node " << i;
        EXPECT_TRUE(std::isfinite(st.Profile.InnerFrictionStore(method)(i))) << "inner " << i;
    }
    for (int p = 1; p <= st.PenetrationPointCount; ++p) {
        EXPECT_TRUE(std::isfinite(st.Method(method).TotalSkinFriction(p))) << "point " << p;
        EXPECT_TRUE(std::isfinite(st.Method(method).UnitFriction(p))) << "point " << p;
        EXPECT_TRUE(std::isfinite(st.Method(method).TransferFriction(p))) << "point " << p;
    }
}

// --- cone resistance and tables -------------------------------------------------------------

TEST(CptConeResistance, LayerValueCptTableAndBlowCountInBothUnitSystems) {
    auto st = siSand();
    st->ConeResistance(2) = 100.0;
    EXPECT_DOUBLE_EQ(cptConeResistance(*st, 2), 100.0);  // kPa as held
    st->Units = 1;
    EXPECT_DOUBLE_EQ(cptConeResistance(*st, 2), 0.1);  // lb/ft2 to ksf

    // No layer value, no table: N x pa x 2.8, not divided.
    st->ConeResistance(2) = 0.0;
    EXPECT_DOUBLE_EQ(cptConeResistance(*st, 2), 116.959024);
    st->Units = 2;
    EXPECT_DOUBLE_EQ(cptConeResistance(*st, 2), 5600.0);

    // With a table the profile value at the segment's top (depth 1), used as
    // held in both systems.
    st->CPTRowCount = 2;
    st->CPTDepth(1) = 0.0;
    st->CPTResistance(1) = 40.0;
    st->CPTDepth(2) = 4.0;
    st->CPTResistance(2) = 80.0;
    EXPECT_DOUBLE_EQ(cptConeResistance(*st, 2), 50.0);
    st->Units = 1;
    EXPECT_DOUBLE_EQ(cptConeResistance(*st, 2), 50.0);
}

TEST(PlasticityTables, PointsBetweenPointsAndBeyondTheEnds) {
    struct Case {
        double pi, first, second;
    } cases[] = {
        {-1.0, 40.0, 34.0}, {0.0, 40.0, 34.0}, {7.5, 33.5, 30.5},
        {22.0, 25.4, 23.7}, {80.0, 17.0, 8.5}, {120.0, 17.0, 8.5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PITAB1(c.pi), c.first, 1e-12) << c.pi;
        EXPECT_NEAR(PITAB2(c.pi), c.second, 1e-12) << c.pi;
    }
}

// Node friction 0/10, 10/20, 20/30, 30/40 on four segments, pile 3 m: the
// points at 0, 1, 2, 3 m take 0, 10, 20, 30 (a point at a segment's bottom
// belongs to that segment).
TEST(PenetrationTables, InterpolationZeroFrictionLengthAndSums) {
    auto st = makeProfile(2, 4, 3.0, 500.0, 10.0, 1.0);
    for (int i = 1; i <= 4; ++i) {
        st->NodeSideFriction(2 * i - 1) = 10.0 * (i - 1);
        st->NodeSideFriction(2 * i) = 10.0 * i;
    }
    st->NodeSideFriction(3) = 12.0;  // segment 2's top differs from segment 1's bottom
    fillPenetrationFriction(*st);
    EXPECT_DOUBLE_EQ(st->PenetrationFriction(1), 0.0);
    EXPECT_DOUBLE_EQ(st->PenetrationFriction(2), 10.0);
    EXPECT_DOUBLE_EQ(st->PenetrationFriction(3), 20.0);
    EXPECT_DOUBLE_EQ(st->PenetrationFriction(4), 30.0);
    EXPECT_DOUBLE_EQ(st->PenetrationDepth(4), 3.0);

    // A point exactly at the zero-friction length has friction; above it none.
    st->ZeroFrictionLength = 1.0;
    fillPenetrationFriction(*st);
    EXPECT_DOUBLE_EQ(st->PenetrationFriction(2), 10.0);
    st->ZeroFrictionLength = 1.5;
    fillPenetrationFriction(*st);
    EXPECT_DOUBLE_EQ(st->PenetrationFriction(2), 0.0);
    EXPECT_DOUBLE_EQ(st->PenetrationFriction(3), 20.0);

    // Steps 5, 15, 25 (x perimeter); the segment beginning at 1 m weighs its
    // step by 0.5.
    const double pc = 3.14159 * 0.5;
    st->StepFriction(2) = 5.0 * pc;
    st->StepFriction(3) = 15.0 * pc;
    st->StepFriction(4) = 25.0 * pc;
    st->SideReduction(2) = 0.5;
    for (int rr : {0, 1}) {
        st->ReducedResistance = rr;
        sumStepFriction(*st, MethodNGI);
        const MethodTables& t = st->Method(MethodNGI);
        EXPECT_DOUBLE_EQ(t.TotalSkinFriction(1), 0.0);
        EXPECT_NEAR(t.TotalSkinFriction(2), 2.5 * pc, 1e-12);
        EXPECT_NEAR(t.TotalSkinFriction(4), 42.5 * pc, 1e-12);
        EXPECT_NEAR(st->CumulativeFriction(4), 42.5 * pc, 1e-12);
        EXPECT_NEAR(t.TransferFriction(4), (rr == 1 ? 42.5 : 45.0) * pc, 1e-12) << rr;
        EXPECT_NEAR(t.TransferFriction(2), (rr == 1 ? 2.5 : 5.0) * pc, 1e-12) << rr;
    }
}

// --- NGI ------------------------------------------------------------------------------------

TEST(NGIMethod, SandClosedSteelPileInCompression) {
    auto st = siSand();
    NGI(*st);
    // Segment 2: z/L = 1/5, F_tip x F_load x F_mat = 1.6 x 1.3 x 1.0.
    const double scale = (1.0 / 5.0) / (1.0 / 3.0);  // the worked values are for z/L = 1/3
    EXPECT_NEAR(node(*st, 2, true), 70.57631581215702 * scale, 1e-9);
    EXPECT_NEAR(node(*st, 2, false), 77.22376367793329 * scale, 1e-9);
    EXPECT_DOUBLE_EQ(inner(*st, MethodNGI, 2, true), node(*st, 2, true));
    // Segment 1 lies at z = 0: no friction; its top stress is raised to 1e-8.
    EXPECT_DOUBLE_EQ(node(*st, 1, false), 0.0);
    EXPECT_DOUBLE_EQ(st->EffectiveStress(1), 1.0E-8);
    // Plot column: the unit friction as computed.
    EXPECT_DOUBLE_EQ(st->Method(MethodNGI).UnitFriction(3), node(*st, 2, true));
    expectAllFinite(*st, MethodNGI);
}

TEST(NGIMethod, LowConeResistanceTakesTheLowerBoundOfRelativeDensity) {
    auto st = siSand();
    for (int i = 1; i <= 6; ++i) st->ConeResistance(i) = 100.0;  // below 22 sqrt(sv pa)
    NGI(*st);
    EXPECT_NEAR(node(*st, 2, true), 1.942791778067847 * 0.6, 1e-12);
}

TEST(NGIMethod, FactorsForOpenPileTensionAndConcrete) {
    auto st = siSand();
    NGI(*st);
    const double closed = node(*st, 3, true);
    st = siSand();
    st->EnhancedEndID = 450.0;  // open: F_tip 1.0
    st->LoadingType = 1;        // tension: F_load 1.0
    st->PileType = 3;           // concrete: F_mat 1.2
    NGI(*st);
    EXPECT_NEAR(node(*st, 3, true), closed / (1.6 * 1.3) * 1.2, 1e-9);
}

TEST(NGIMethod, ClayByStrengthRatioWithTheOpenPileTipFactor) {
    struct Case {
        double su, sur, pi;
        bool open;
        double f, innerTop;
    } cases[] = {
        {2.0, 1.0, 30.0, false, 3.9303296835705295, 3.9303296835705295},  // psi 0.1
        {10.0, 5.0, 30.0, false, 7.2923469336689, 3.64617346683445},      // psi 0.5
        {10.0, 5.0, 30.0, true, 6.865171140447561,
         3.4325855702237806},  // open: 0.8 + 0.2 sqrt(psi)
        {40.0, 10.0, 30.0, false, 16.24504792712471, 16.24504792712471},  // psi 2
        {40.0, 10.0, 30.0, true, 17.59083176168791, 17.59083176168791},
        {10.0, 5.0, 5.0, false, 4.678349164676824, 2.339174582338412},  // PI held at 12.000001
    };
    for (const Case& c : cases) {
        auto st = makeProfile(2, 3, 2.0, 500.0, 10.0, 2.0);
        st->ShearStrength(2) = c.su;
        st->RemoldedStrength(2) = c.sur;
        st->PlasticityIndex(2) = c.pi;
        if (c.open) st->EnhancedEndID = 450.0;
        NGI(*st);
        EXPECT_NEAR(node(*st, 2, true), c.f, 1e-9) << c.su << " " << c.open;
        EXPECT_NEAR(node(*st, 2, false), c.f, 1e-9);
        EXPECT_NEAR(inner(*st, MethodNGI, 2, false), c.innerTop, 1e-9) << c.su << " " << c.open;
        EXPECT_NEAR(inner(*st, MethodNGI, 2, true), c.f, 1e-9);
    }
}

// --- ICP/MTD, Fugro, UWA in sand ---------------------------------------------------------------

TEST(ICPMTDMethod, SandCompressionAndTensionClosedAndOpen) {
    struct Case {
        double di;
        int loading;
        double bottom, top;
    } cases[] = {
        {0.0, 0, 51.224290677275114, 47.14340646563081},
        {0.0, 1, 41.752426006212275, 38.48771863689684},
        {450.0, 0, 38.408652977966156, 35.43207368125673},
        {450.0, 1, 28.349924262088606, 26.20678716845782},  // x 0.9 on an open pile
    };
    for (const Case& c : cases) {
        auto st = siSand();
        st->EnhancedEndID = c.di;
        st->LoadingType = c.loading;
        ICPMTD(*st);
        EXPECT_NEAR(node(*st, 2, true), c.bottom, 1e-9) << c.di << " " << c.loading;
        EXPECT_NEAR(node(*st, 2, false), c.top, 1e-9) << c.di << " " << c.loading;
        EXPECT_DOUBLE_EQ(inner(*st, MethodICPMTD, 2, true), node(*st, 2, true));
        expectAllFinite(*st, MethodICPMTD);
    }
}

TEST(ICPMTDMethod, EnglishUnitsDivideTheLayerConeResistance) {
    auto st = makeProfile(1, 12, 10.0, 24.0, 0.1, 1.0);
    for (int i = 1; i <= 12; ++i) {
        st->FrictionAngle(i) = 35.0;
        st->ConeResistance(i) = 200000.0;  // lb/ft2
    }
    ICPMTD(*st);
    EXPECT_NEAR(node(*st, 2, true), 1.12318127344677, 1e-11);
    EXPECT_NEAR(node(*st, 2, false), 1.0308906104375182, 1e-11);
}

TEST(ICPMTDMethod, NoStressGivesNoDilationTermInsteadOfNaN) {
    auto st = siSand();
    for (int i = 1; i <= 12; ++i) st->EffectiveStress(i) = 0.0;
    ICPMTD(*st);
    for (int i = 1; i <= 12; ++i) EXPECT_DOUBLE_EQ(st->NodeSideFriction(i), 0.0);
    expectAllFinite(*st, MethodICPMTD);
}

TEST(FugroMethod, SandBranchesByDistanceFromTheTip) {
    auto st = siSand();
    FUGRO(*st);
    EXPECT_NEAR(node(*st, 2, true), 60.874233018040876, 1e-9);  // h/R* = 16
    EXPECT_NEAR(node(*st, 2, false), 58.80063316756203, 1e-9);
    EXPECT_NEAR(node(*st, 5, true), 221.913894413569, 1e-9);  // h/R* = 4 exactly
    // At the tip h is held at 1e-5 mm: 0.08 qc 0.6^0.05 4^-0.9 x 1e-5 / 1000.
    EXPECT_NEAR(node(*st, 6, true), 2.2394612767336314e-06, 1e-18);
    expectAllFinite(*st, MethodFugro);

    st = siSand();
    st->LoadingType = 1;
    FUGRO(*st);
    EXPECT_NEAR(node(*st, 2, true), 33.48613531589629, 1e-9);
    EXPECT_NEAR(node(*st, 5, true), 124.82656560763256, 1e-9);

    st = siSand();
    st->EnhancedEndID = 450.0;
    FUGRO(*st);
    EXPECT_NEAR(node(*st, 2, true), 28.831857499194026, 1e-9);
}

// Within four radii of the tip the h/R* factor stays at its value for 4 and
// the friction falls linearly to the tip. A 2000 mm closed pile 8 m long
// puts the top of segment i at h/R* = 9 - i; the bottom node carries 10 i kPa.
// f = 0.08 qc (sv'/pa)^0.05 max(h/R*, 4)^-0.9 x min(h/R*, 4) / 4.
TEST(FugroMethod, FrictionNearTheTipHoldsTheFactorAtFourRadii) {
    struct Case {
        int segment;
        double hr, friction;
    } cases[] = {
        {1, 8.0, 109.72586133717766},
        {5, 4.0, 221.913894413569},
        {7, 2.0, 112.83943453415007},
        {8, 1.0, 56.79766774033137},
    };
    auto st = makeProfile(2, 8, 8.0, 2000.0, 10.0, 1.0);
    for (int i = 1; i <= 8; ++i) st->ConeResistance(i) = 10000.0;
    FUGRO(*st);
    for (const Case& c : cases)
        EXPECT_NEAR(node(*st, c.segment, true), c.friction, 1e-9) << "h/R* = " << c.hr;
    expectAllFinite(*st, MethodFugro);
}

TEST(FugroMethod, FrictionIsContinuousAtFourRadii) {
    auto frictionAt = [](double pileLength) {
        auto st = makeProfile(2, 8, pileLength, 2000.0, 10.0, 1.0);
        for (int i = 1; i <= 8; ++i) st->ConeResistance(i) = 10000.0;
        FUGRO(*st);
        return node(*st, 5, true);  // h/R* = pileLength - 4
    };
    const double below = frictionAt(8.0 - 1.0E-7);
    const double above = frictionAt(8.0 + 1.0E-7);
    EXPECT_NEAR(below, above, 1e-5);
    EXPECT_NEAR(below, 221.913894413569, 1e-5);
}

TEST(UWAMethod, SandClosedAndOpenPiles) {
    auto st = siSand();
    UWA(*st);
    EXPECT_NEAR(node(*st, 2, true), 64.19262304922559, 1e-9);  // Ar = 1
    EXPECT_NEAR(node(*st, 2, false), 63.51614662250593, 1e-9);

    st = siSand();
    st->EnhancedEndID = 450.0;
    st->LoadingType = 1;
    UWA(*st);
    EXPECT_NEAR(node(*st, 2, true), 36.11421895474251, 1e-9);
}

TEST(UWAMethod, NoConeResistanceAtAllGivesZeroFriction) {
    auto st = siSand();
    for (int i = 1; i <= 6; ++i) {
        st->ConeResistance(i) = 0.0;
        st->BlowCount(i) = 0.0;
    }
    UWA(*st);
    for (int i = 1; i <= 12; ++i) EXPECT_DOUBLE_EQ(st->NodeSideFriction(i), 0.0) << i;
    expectAllFinite(*st, MethodUWA);
}

// No stress anywhere (weightless soil), or a pile without a diameter: the
// formulas' divisions by zero take their limits and every value stays finite.
TEST(CptMethods, DegenerateProfilesStayFinite) {
    struct Method {
        void (*routine)(EngineState&);
        int index;
    } methods[] = {
        {NGI, MethodNGI}, {ICPMTD, MethodICPMTD}, {FUGRO, MethodFugro}, {UWA, MethodUWA}};
    for (const Method& m : methods) {
        for (double soil : {1.0, 2.0}) {
            auto st = soil == 1.0 ? siSand() : siClay();
            for (int i = 1; i <= 12; ++i) st->EffectiveStress(i) = 0.0;
            m.routine(*st);
            expectAllFinite(*st, m.index);

            st = soil == 1.0 ? siSand() : siClay();
            st->OuterDiameter = 0.0;
            m.routine(*st);
            expectAllFinite(*st, m.index);
        }
    }
}

// --- the clay rule of ICP/MTD, Fugro and UWA ---------------------------------------------------

TEST(CptClayRule, FrictionSensitivityOneAndTheSameValueForAllThreeMethods) {
    for (auto method : {ICPMTD, FUGRO, UWA}) {
        auto st = siClay();
        method(*st);
        EXPECT_NEAR(node(*st, 2, true), 8.763381194485232, 1e-9);
        EXPECT_NEAR(node(*st, 2, false), 4.381690597242616, 1e-9);

        st = siClay();
        st->RemoldedStrength(2) = 0.0;  // sensitivity taken as 1
        method(*st);
        EXPECT_NEAR(node(*st, 2, true), 10.794252264773084, 1e-9);
        st = siClay();
        st->ShearStrength(2) = 0.0;
        method(*st);
        EXPECT_TRUE(std::isfinite(node(*st, 2, true)));
        EXPECT_NEAR(node(*st, 2, true), 10.794252264773084, 1e-9);
    }
}

class ReportFile : public ::testing::Test {
protected:
    std::vector<std::string> run(void (*method)(EngineState&), EngineState& st) {
        const std::filesystem::path path = dir_ / "r.tv6o";
        st.Report.open(path.string());
        method(st);
        st.Report.close();
        return testing::splitLines(testing::readFile(path));
    }
    testing::TempDir dir_{"tarvo-cpt"};
};

TEST_F(ReportFile, ClayMessagesPerSegmentInOrder) {
    const std::string pi = " ERROR - NO DATA FOUND FOR PLASTIC INDEX.";
    const std::string hr = " WARNING - h/R SHOULD BE GREATER THAN 8.";
    for (auto method : {ICPMTD, FUGRO, UWA}) {
        // h/R* = 20, 16, 12, 8, 4, 0 on the six segments: the last two warn;
        // a segment below the tip warns too. Segment 5 also lacks its PI.
        auto st = siClay();
        st->PlasticityIndex(5) = -1.0;
        const auto lines = run(method, *st);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], pi);
        EXPECT_EQ(lines[1], hr);
        EXPECT_EQ(lines[2], hr);
        // h/R* held at 8, delta = 34 degrees.
        EXPECT_NEAR(node(*st, 5, true), 38.66971458436779, 1e-9);
    }
}

TEST_F(ReportFile, NGIAndSandWriteNothing) {
    auto st = siClay();
    st->PlasticityIndex(5) = -1.0;
    EXPECT_TRUE(run(NGI, *st).empty());
    st = siSand();
    EXPECT_TRUE(run(UWA, *st).empty());
}

// --- tables and the hand-over ---------------------------------------------------------------

TEST(CptMethods, EachMethodKeepsItsOwnTransferFrictionForTheHandOver) {
    auto st = siSand();
    st->LoadTransferMethod = EntryNGI;
    NGI(*st);
    UWA(*st);  // overwrites the shared tables, not NGI's own
    const MethodTables& ngi = st->Method(MethodNGI);
    const MethodTables& uwa = st->Method(MethodUWA);
    ASSERT_GT(std::abs(ngi.TransferFriction(6) - uwa.TransferFriction(6)), 1.0);
    handOverLoadTransfer(*st);
    for (int p = 1; p <= st->PenetrationPointCount; ++p)
        EXPECT_DOUBLE_EQ(st->LoadTransferSkin(p), ngi.TransferFriction(p)) << p;
    // The shared tables hold the method that ran last.
    EXPECT_DOUBLE_EQ(st->CumulativeFriction(6), uwa.TotalSkinFriction(6));
}

TEST(CptMethods, TablesFollowTheNodeFriction) {
    auto st = siSand();
    st->SideReduction(3) = 0.5;
    FUGRO(*st);
    const MethodTables& t = st->Method(MethodFugro);
    const double pc = 3.14159 * 0.5;
    // Points at 0 .. 5 m take the bottom value of the segment above.
    for (int p = 2; p <= 6; ++p) EXPECT_DOUBLE_EQ(t.UnitFriction(p), node(*st, p - 1, true)) << p;
    const double step2 = (t.UnitFriction(1) + t.UnitFriction(2)) / 2.0 * pc;
    const double step3 = (t.UnitFriction(2) + t.UnitFriction(3)) / 2.0 * pc;
    EXPECT_NEAR(st->StepFriction(3), step3, 1e-9);
    EXPECT_NEAR(t.TotalSkinFriction(3), step2 + 0.5 * step3, 1e-9);
    EXPECT_NEAR(t.TransferFriction(3), step2 + step3, 1e-9);
}

// --- English and SI projects of the same pile --------------------------------------------------

// One pile in one soil profile, described in SI and handed to the method
// either as it is or converted to the English units the project file would
// hold (ft, in, ksf, the layer qc in lb/ft2, the CPT table in ksf). The two
// copies of each method's segment loop differ only in their unit constants,
// so the English unit friction times 47.88 and the English forces times
// 47.88 x 0.3048^2 must give the SI values (to the rounding of those
// constants: pa 2.088554 ksf, 0.000787401 in).
struct SameMetrics {
    bool open;
    int loading;
    bool cptTable;
};

constexpr double KsfToKpa = 47.88;
constexpr double FtToM = 0.3048;

std::unique_ptr<EngineState> sameMetricsProfile(int units, const SameMetrics& c) {
    const bool en = units == 1;
    const double len = en ? 1.0 / FtToM : 1.0;        // a metre in ft | m
    const double dia = en ? 1.0 / 25.4 : 1.0;         // a millimetre in in | mm
    const double stress = en ? 1.0 / KsfToKpa : 1.0;  // a kPa in ksf | kPa
    const double layerQc = en ? 1000.0 / KsfToKpa : 1.0;

    auto st = std::make_unique<EngineState>();
    EngineState& s = *st;
    s.Units = units;
    s.Increment = 1.0 * len;
    s.SegmentCount = 10;
    s.PileLength = 8.0 * len;
    s.PenetrationPointCount = static_cast<int>(std::trunc(s.PileLength / s.Increment + 1.0E-6)) + 1;
    s.OuterDiameter = 610.0 * dia;
    s.InnerDiameter = c.open ? 570.0 * dia : 0.0;
    s.EnhancedEndID = s.InnerDiameter;
    s.ZeroFrictionLength = 1.5 * len;
    s.PileType = 1;
    s.LoadingType = c.loading;
    s.TensionFactor = 0.8;
    s.ReducedResistance = 0;
    // Sand 1-3 (segment 3 by its blow count), clay 4-6, sand 7-10
    // (segment 9 by its blow count).
    for (int i = 1; i <= 10; ++i) {
        s.SegmentTop(i) = (i - 1) * s.Increment;
        s.SegmentBottom(i) = i * s.Increment;
        s.EffectiveStress(2 * i - 1) = 9.0 * (i - 1) * stress;
        s.EffectiveStress(2 * i) = 9.0 * i * stress;
        s.SideReduction(i) = i == 5 ? 0.8 : 1.0;
        s.MaxSideFriction(i) = NoLimitValue;
        const bool clay = i >= 4 && i <= 6;
        s.SoilType(i) = clay ? 2.0 : 1.0;
        if (clay) {
            s.ShearStrength(i) = (40.0 + 5.0 * i) * stress;
            s.RemoldedStrength(i) = 20.0 * stress;
            s.BlowCount(i) = 3.0;  // yield stress ratio
            s.PlasticityIndex(i) = 25.0;
            continue;
        }
        s.FrictionAngle(i) = i <= 3 ? 32.0 : 36.0;
        s.EarthPressureCoefficient(i) = 0.8;
        s.BlowCount(i) = i <= 3 ? 25.0 : 40.0;
        if (i != 3 && i != 9) s.ConeResistance(i) = (i <= 3 ? 6000.0 : 15000.0) * layerQc;
    }
    if (c.cptTable) {
        const double depth[] = {0.0, 5.0, 12.0};
        const double qc[] = {2000.0, 8000.0, 20000.0};
        s.CPTRowCount = 3;
        for (int r = 1; r <= 3; ++r) {
            s.CPTDepth(r) = depth[r - 1] * len;
            s.CPTResistance(r) = qc[r - 1] * stress;
        }
    }
    return st;
}

TEST(CptMethods, EnglishAndSIProjectsOfTheSamePileAgree) {
    struct Method {
        const char* name;
        void (*routine)(EngineState&);
        int index;
    } methods[] = {{"API RP-2A", API2A, MethodAPI},
                   {"NGI", NGI, MethodNGI},
                   {"ICP/MTD", ICPMTD, MethodICPMTD},
                   {"Fugro", FUGRO, MethodFugro},
                   {"UWA", UWA, MethodUWA}};
    const SameMetrics cases[] = {
        {false, 0, false}, {true, 0, false}, {false, 1, false},
        {true, 1, false},  {false, 0, true}, {true, 1, true},
    };
    const double forceRatio = KsfToKpa * FtToM * FtToM;
    auto same = [](double si, double en, double ratio) {
        return std::abs(si - en * ratio) <= 2.0E-5 * std::abs(si) + 1.0E-9;
    };
    for (const Method& m : methods) {
        for (const SameMetrics& c : cases) {
            auto si = sameMetricsProfile(2, c);
            auto en = sameMetricsProfile(1, c);
            m.routine(*si);
            m.routine(*en);
            const std::string note = std::string(m.name) + (c.open ? " open" : " closed") +
                                     (c.loading == 1 ? " tension" : " compression") +
                                     (c.cptTable ? " CPT table" : "");
            // The segments along the pile (below the tip the floor of h,
            // 1.0E-5 in | mm, is not the same length in both systems).
            for (int k = 1; k <= 16; ++k) {
                EXPECT_PRED3(same, si->NodeSideFriction(k), en->NodeSideFriction(k), KsfToKpa)
                    << note << " node " << k;
                EXPECT_PRED3(same, si->Profile.InnerFrictionStore(m.index)(k),
                             en->Profile.InnerFrictionStore(m.index)(k), KsfToKpa)
                    << note << " inner " << k;
            }
            const MethodTables& ts = si->Method(m.index);
            const MethodTables& te = en->Method(m.index);
            ASSERT_EQ(si->PenetrationPointCount, 9);
            ASSERT_EQ(en->PenetrationPointCount, 9);
            for (int p = 1; p <= 9; ++p) {
                EXPECT_PRED3(same, ts.UnitFriction(p), te.UnitFriction(p), KsfToKpa)
                    << note << " point " << p;
                EXPECT_PRED3(same, ts.TotalSkinFriction(p), te.TotalSkinFriction(p), forceRatio)
                    << note << " point " << p;
                EXPECT_PRED3(same, ts.TransferFriction(p), te.TransferFriction(p), forceRatio)
                    << note << " point " << p;
            }
            // The profile gives friction below the zero-friction length.
            EXPECT_GT(ts.TotalSkinFriction(9), 1.0) << note;
        }
    }
}

// --- whole runs -------------------------------------------------------------------------------

class CptMethodRun : public testing::EngineRun {
protected:
    // English open pipe 24 x 22.5 in, 60 ft in clay down to 75 ft; the lower
    // clay (35 to 75 ft) has no plasticity index. Each of ICP/MTD, Fugro and
    // UWA then writes the plasticity message for the 40 segments below 35 ft
    // and the h/R warning for the 17 segments whose top lies within
    // 8 R* = 33.4 in of the tip or below it.
    testing::Project clayProject(const std::string& flags) {
        testing::Project p;
        p.line8 = flags;
        p.layers = {
            "0.0 2 0.0 115 0.0 0.0 ", "0 0 600 300 3 25 20000 0 0 1 1 ",
            "35 2 0.0 115 0.0 0.0 ",  "0 0 1400 700 1.5 25 36000 0 0 1 1 ",
            "35 2 0.0 115 0.0 0.0 ",  "0 0 1500 700 1.5 -1 36000 0 0 1 1 ",
            "75 2 0.0 115 0.0 0.0 ",  "0 0 2500 900 1.5 -1 36000 0 0 1 1 ",
        };
        return p;
    }

    static std::size_t find(const std::vector<std::string>& lines, const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return lines.size();
    }

    struct Counts {
        int pi = 0, hr = 0;
    };
    static Counts messages(const std::vector<std::string>& lines, std::size_t from,
                           std::size_t to) {
        Counts c;
        for (std::size_t i = from; i < to && i < lines.size(); ++i) {
            if (lines[i] == std::string(" ") + PlasticIndexMessage) ++c.pi;
            if (lines[i] == std::string(" ") + ShortDistanceMessage) ++c.hr;
        }
        return c;
    }
};

TEST_F(CptMethodRun, MessagesStandBeforeEachMethodsTable) {
    ASSERT_EQ(run(clayProject("0 0 0 1 0 1 1 1 1 ")), 0);
    const auto r = report();
    const std::size_t api = find(r, "*  API RP-2A (1994)  *");
    const std::size_t ngi = find(r, "(NGI) METHOD  *");
    const std::size_t mtd = find(r, "(MTD) METHOD  *");
    const std::size_t fugro = find(r, "(FUGRO) METHOD    *");
    const std::size_t uwa = find(r, "(UWA) METHOD  *");
    ASSERT_LT(api, ngi);
    ASSERT_LT(ngi, mtd);
    ASSERT_LT(mtd, fugro);
    ASSERT_LT(fugro, uwa);
    ASSERT_LT(uwa, r.size());

    const Counts none = messages(r, 0, ngi);
    EXPECT_EQ(none.pi + none.hr, 0);
    for (auto [from, to] : {std::pair{ngi, mtd}, std::pair{mtd, fugro}, std::pair{fugro, uwa}}) {
        const Counts c = messages(r, from, to);
        EXPECT_EQ(c.pi, 40);
        EXPECT_EQ(c.hr, 17);
    }
    const Counts after = messages(r, uwa, r.size());
    EXPECT_EQ(after.pi + after.hr, 0);

    // Header: five blocks of 61 rows, English, load transfer code 4; no value
    // of the capacity blocks is lost to a non-number.
    const auto plot = testing::splitLines(this->plot());
    ASSERT_GE(plot.size(), 1u + 5u * 61u);
    EXPECT_EQ(plot[0], fio::formatI(5, 12) + fio::formatI(61, 12) + fio::formatI(1, 12) +
                           fio::formatI(4, 12));
    for (std::size_t i = 1; i <= 5u * 61u; ++i) {
        EXPECT_EQ(plot[i].size(), 51u) << i;
        EXPECT_EQ(plot[i].find_first_of("*naNi"), std::string::npos) << plot[i];
    }
}

TEST_F(CptMethodRun, MessagesAreWrittenAlsoForMethodsNotSelected) {
    ASSERT_EQ(run(clayProject("0 0 0 1 0 0 0 0 0 ")), 0);
    const auto r = report();
    const Counts c = messages(r, 0, r.size());
    EXPECT_EQ(c.pi, 3 * 40);
    EXPECT_EQ(c.hr, 3 * 17);
    EXPECT_EQ(find(r, "(NGI) METHOD"), r.size());
}

}  // namespace
}  // namespace tarvo::engine
