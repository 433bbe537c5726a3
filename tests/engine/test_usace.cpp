// USACE method: delta by pile type, the K rules, alpha in clay, silt as the
// sum of both parts, and its own critical-depth search under option 1.
#include "usace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tarvo::engine {
namespace {

constexpr double Tol = 1.0E-12;

// `count` segments of 1 (ft | m), sand at 30 degrees with K 1, limited
// stress 1 at every top and 2 at every bottom, a 12 in | 1000 mm pile.
std::unique_ptr<EngineState> makeState(int units, int count) {
    auto st = std::make_unique<EngineState>();
    st->Units = units;
    st->Increment = 1.0;
    st->SegmentCount = count;
    st->TensionFactor = 1.0;
    st->PileType = 1;
    st->OuterDiameter = units == 1 ? 12.0 : 1000.0;
    st->PileLength = count - 1.0;
    for (int i = 1; i <= count; ++i) {
        st->SegmentTop(i) = i - 1.0;
        st->SegmentBottom(i) = i;
        st->MaxSideFriction(i) = NoLimitValue;
        st->SideReduction(i) = 1.0;
        st->SoilType(i) = 1.0;
        st->FrictionAngle(i) = 30.0;
        st->EarthPressureCoefficient(i) = 1.0;
        st->LimitedStress(2 * i - 1) = 1.0;
        st->LimitedStress(2 * i) = 2.0;
    }
    return st;
}

double tanDeg(double deg) { return std::tan(deg / 57.2958); }

struct DeltaRow {
    int pileType;
    double phi, delta;
};

class UsaceDelta : public ::testing::TestWithParam<DeltaRow> {};

TEST_P(UsaceDelta, WallFrictionAngleByPileType) {
    const DeltaRow row = GetParam();
    auto st = makeState(1, 2);
    st->PileType = row.pileType;
    st->FrictionAngle(1) = row.phi;
    USACE(*st);
    EXPECT_NEAR(st->NodeSideFriction(1), 1.0 * tanDeg(row.delta), Tol);
    EXPECT_NEAR(st->NodeSideFriction(2), 2.0 * tanDeg(row.delta), Tol);
    EXPECT_NEAR(st->Profile.InnerFrictionStore(MethodUSACE)(2), 2.0 * tanDeg(row.delta), Tol);
}

INSTANTIATE_TEST_SUITE_P(Types, UsaceDelta,
                         ::testing::Values(DeltaRow{1, 32, 24}, DeltaRow{2, 30, 27},
                                           DeltaRow{3, 30, 28.5}, DeltaRow{4, 32, 24},
                                           DeltaRow{5, 32, 24}, DeltaRow{6, 32, 28},
                                           DeltaRow{7, 32, 24}, DeltaRow{0, 32, 27},
                                           DeltaRow{-1, 32, 27}));

struct KRow {
    double ko;
    int apiFlag, loading;
    double k;
};

class UsaceK : public ::testing::TestWithParam<KRow> {};

TEST_P(UsaceK, EarthPressureRules) {
    const KRow row = GetParam();
    auto st = makeState(1, 2);
    st->EarthPressureCoefficient(1) = row.ko;
    st->MethodFlags(EntryAPI) = row.apiFlag;
    st->LoadingType = row.loading;
    USACE(*st);
    EXPECT_NEAR(st->NodeSideFriction(1), row.k * tanDeg(22.5), Tol);
}

INSTANTIATE_TEST_SUITE_P(Rules, UsaceK,
                         ::testing::Values(KRow{0.0, 0, 0, 1.25}, KRow{0.0, 0, 1, 0.6},
                                           KRow{0.8, 0, 0, 0.8}, KRow{0.8, 0, 1, 0.8},
                                           KRow{0.8, 1, 0, 1.25}, KRow{0.8, 1, 1, 0.6}));

struct AlphaRow {
    int units;
    double su, alpha;
};

class UsaceAlpha : public ::testing::TestWithParam<AlphaRow> {};

TEST_P(UsaceAlpha, ClayAdhesion) {
    const AlphaRow row = GetParam();
    auto st = makeState(row.units, 2);
    st->SoilType(1) = 2.0;
    st->ShearStrength(1) = row.su;
    st->RemoldedStrength(1) = 0.4;
    USACE(*st);
    EXPECT_NEAR(st->NodeSideFriction(1), row.alpha * row.su, 1.0E-12);
    EXPECT_NEAR(st->NodeSideFriction(2), row.alpha * row.su, 1.0E-12);
    const NodeArray& inner = st->Profile.InnerFrictionStore(MethodUSACE);
    EXPECT_NEAR(inner(1), row.alpha * 0.4, 1.0E-12);
    EXPECT_NEAR(inner(2), row.alpha * row.su, 1.0E-12);
}

INSTANTIATE_TEST_SUITE_P(Strengths, UsaceAlpha,
                         ::testing::Values(AlphaRow{1, 0.3, 1.0}, AlphaRow{1, 0.5, 1.0},
                                           AlphaRow{1, 1.0, 0.75}, AlphaRow{1, 1.5, 0.5},
                                           AlphaRow{1, 2.0, 0.5}, AlphaRow{2, 24.0, 1.0},
                                           AlphaRow{2, 48.0, 0.75}, AlphaRow{2, 72.0, 0.5},
                                           AlphaRow{2, 60.0, 0.625}, AlphaRow{2, 100.0, 0.5}));

// Silt: sand part plus clay part at each node; the inner store's bottom is
// the summed top value.
TEST(UsaceSilt, SumOfSandAndClay) {
    auto st = makeState(1, 2);
    st->SoilType(1) = 3.0;
    st->ShearStrength(1) = 1.0;  // alpha 0.75
    st->RemoldedStrength(1) = 0.4;
    USACE(*st);
    const double sand = tanDeg(22.5);
    EXPECT_NEAR(st->NodeSideFriction(1), 1.0 * sand + 0.75, Tol);
    EXPECT_NEAR(st->NodeSideFriction(2), 2.0 * sand + 0.75, Tol);
    const NodeArray& inner = st->Profile.InnerFrictionStore(MethodUSACE);
    EXPECT_NEAR(inner(1), 0.75 * 0.4, Tol);
    EXPECT_NEAR(inner(2), 1.0 * sand + 0.75, Tol);

    // A soil type of 2.5 is clay, not silt.
    auto cl = makeState(1, 2);
    cl->SoilType(1) = 2.5;
    cl->ShearStrength(1) = 1.0;
    USACE(*cl);
    EXPECT_NEAR(cl->NodeSideFriction(1), 0.75, Tol);
}

// Sand friction uses the limited stress, not the effective stress.
TEST(UsaceSand, UsesLimitedStress) {
    auto st = makeState(1, 2);
    st->EffectiveStress(1) = 5.0;
    st->EffectiveStress(2) = 6.0;
    USACE(*st);
    EXPECT_NEAR(st->NodeSideFriction(2), 2.0 * tanDeg(22.5), Tol);
}

// Critical depth under option 1: bottom stresses 1, 2, 4 (clay), 5 (sand),
// 6 (sand) ksf: the clay segment is passed over, segment 4 sets 4 ft, and
// segment 5 does not move it.
TEST(UsaceCriticalDepth, FirstSandOrSiltAboveLimit) {
    const double bottoms[] = {1, 2, 4, 5, 6};
    for (double soil : {1.0, 3.0}) {
        auto st = makeState(1, 5);
        for (int i = 1; i <= 5; ++i) st->EffectiveStress(2 * i) = bottoms[i - 1];
        st->SoilType(3) = 2.0;
        st->SoilType(4) = soil;
        st->CriticalDepthOption = 1;
        st->CriticalDepth = 2.5;  // what the effective-stress step found
        USACE(*st);
        EXPECT_DOUBLE_EQ(st->CriticalDepth, 4.0) << soil;
    }
}

TEST(UsaceCriticalDepth, ClayAloneLeavesZeroAndOtherOptionsUntouched) {
    auto st = makeState(1, 3);
    for (int i = 1; i <= 3; ++i) {
        st->SoilType(i) = 2.0;
        st->EffectiveStress(2 * i) = 10.0;
    }
    st->CriticalDepthOption = 1;
    st->CriticalDepth = 2.0;
    USACE(*st);
    EXPECT_EQ(st->CriticalDepth, 0.0);

    auto other = makeState(1, 3);
    other->EffectiveStress(2) = 10.0;
    other->CriticalDepthOption = 2;
    other->CriticalDepth = 7.5;
    USACE(*other);
    EXPECT_EQ(other->CriticalDepth, 7.5);
}

// SI limit 168.0 kPa, strict; segment 1 takes part.
TEST(UsaceCriticalDepth, SiLimitIsStrictFromSegmentOne) {
    auto st = makeState(2, 3);
    st->EffectiveStress(2) = 168.0;
    st->EffectiveStress(4) = 168.01;
    st->EffectiveStress(6) = 200.0;
    st->CriticalDepthOption = 1;
    USACE(*st);
    EXPECT_DOUBLE_EQ(st->CriticalDepth, 2.0);

    auto first = makeState(2, 3);
    first->EffectiveStress(2) = 170.0;
    first->CriticalDepthOption = 1;
    USACE(*first);
    EXPECT_DOUBLE_EQ(first->CriticalDepth, 1.0);
}

// Sums over the straight perimeter, even for a tapered pile, into the shared
// tables; the method's columns come from them. Unit friction at the points
// 0, 1, 2 ft: 1 t, 2 t, 2 t (t = tan 22.5 deg), steps (1.5 t, 2 t) x P.
TEST(UsaceTables, StraightPerimeterAndMethodColumns) {
    for (double taper : {0.0, 2.0}) {
        auto st = makeState(1, 3);
        st->PileLength = 2.0;
        st->TaperAngle = taper;
        st->ReducedResistance = 1;
        st->SideReduction(3) = 0.5;
        USACE(*st);
        const double t = tanDeg(22.5);
        const double p = 3.14159;
        EXPECT_NEAR(st->PenetrationFriction(2), 2.0 * t, Tol);
        EXPECT_NEAR(st->CumulativeFriction(3), (1.5 * t + 0.5 * 2.0 * t) * p, Tol) << taper;
        const MethodTables& m = st->Method(MethodUSACE);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(m.TotalSkinFriction(k), st->CumulativeFriction(k));
            EXPECT_EQ(m.UnitFriction(k), st->PenetrationFriction(k));
            EXPECT_EQ(m.TransferFriction(k), st->CumulativeFriction(k));
        }
        EXPECT_EQ(st->CurrentMethod, MethodUSACE);
    }
}

}  // namespace
}  // namespace tarvo::engine
