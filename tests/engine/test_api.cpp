// API RP-2A unit side friction: sand and clay node friction, the built-in
// sand limit and its sentinel in both unit systems, the limited unit
// friction of the step sums and the tension factor. Expected values are
// worked out by hand from the formulas.
#include "api.h"
#include "state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tarvo::engine {
namespace {

// Four segments one increment thick, 10 stress units a unit of depth; a
// 500 mm | 24 in closed pile 3 long (points at 0, 1, 2, 3).
std::unique_ptr<EngineState> makeProfile(int units, double soilType) {
    auto st = std::make_unique<EngineState>();
    st->Units = units;
    st->Increment = 1.0;
    st->SegmentCount = 4;
    st->PileLength = 3.0;
    st->PenetrationPointCount = 4;
    st->OuterDiameter = units == 1 ? 24.0 : 500.0;
    st->TensionFactor = 1.0;
    for (int i = 1; i <= 4; ++i) {
        st->SegmentTop(i) = i - 1.0;
        st->SegmentBottom(i) = i;
        st->SoilType(i) = soilType;
        st->SideReduction(i) = 1.0;
        st->EffectiveStress(2 * i - 1) = 10.0 * (i - 1);
        st->EffectiveStress(2 * i) = 10.0 * i;
        st->MaxSideFriction(i) = NoLimitValue;
    }
    return st;
}

// SI sand, K 0.8, phi 35: f = 0.8 x sv x tan(30 deg) = 0.46188 sv.
std::unique_ptr<EngineState> siSand() {
    auto st = makeProfile(2, 1.0);
    for (int i = 1; i <= 4; ++i) {
        st->EarthPressureCoefficient(i) = 0.8;
        st->FrictionAngle(i) = 35.0;
    }
    return st;
}

constexpr double SandPerStress = 0.4618800156502896;

TEST(API2AMethod, SandNodesAndInnerFriction) {
    auto st = siSand();
    API2A(*st);
    EXPECT_NEAR(st->NodeSideFriction(3), 10.0 * SandPerStress, 1e-12);
    EXPECT_NEAR(st->NodeSideFriction(4), 9.23760031300579, 1e-12);
    EXPECT_DOUBLE_EQ(st->Profile.InnerFrictionStore(MethodAPI)(3), st->NodeSideFriction(3));
    EXPECT_DOUBLE_EQ(st->Profile.InnerFrictionStore(MethodAPI)(4), st->NodeSideFriction(4));
}

TEST(API2AMethod, ClayAlphaByStrengthRatio) {
    struct Case {
        double su, sur, bottomStress, f, innerTop;
    } cases[] = {
        {20.0, 8.0, 20.0, 10.0, 4.0},                               // psi 1: alpha 0.5
        {2.0, 1.0, 20.0, 2.0, 1.0},                                 // psi 0.1: 1.58 held at 1
        {40.0, 10.0, 10.0, 14.14213562373095, 3.5355339059327378},  // psi 4: 0.5 / 4^0.25
        {5.0, 2.0, 0.0, 5.0, 2.0},  // no stress: psi large, alpha tiny
    };
    for (const Case& c : cases) {
        auto st = makeProfile(2, 2.0);
        st->ShearStrength(2) = c.su;
        st->RemoldedStrength(2) = c.sur;
        st->EffectiveStress(4) = c.bottomStress;
        API2A(*st);
        if (c.bottomStress > 0.0) {
            EXPECT_NEAR(st->NodeSideFriction(3), c.f, 1e-12) << c.su;
            EXPECT_NEAR(st->NodeSideFriction(4), c.f, 1e-12) << c.su;
            EXPECT_NEAR(st->Profile.InnerFrictionStore(MethodAPI)(3), c.innerTop, 1e-12);
            EXPECT_NEAR(st->Profile.InnerFrictionStore(MethodAPI)(4), c.f, 1e-12);
        } else {
            // The bottom stress is raised to 1e-10 in place; psi = 5e10.
            EXPECT_DOUBLE_EQ(st->EffectiveStress(4), 1.0E-10);
            EXPECT_NEAR(st->NodeSideFriction(3), 5.0 * 0.5 / std::pow(5.0E10, 0.25), 1e-15);
        }
    }
}

TEST(API2AMethod, BuiltInSandLimitTable) {
    struct Case {
        double angle, english, si;
    } cases[] = {
        {15.0, 1.0, 47.8},  {20.0, 1.0, 47.8},   {25.0, 1.4, 67.0},
        {30.0, 1.7, 81.3},  {32.0, 1.82, 87.06}, {35.0, 2.0, 95.7},
        {40.0, 2.4, 114.8}, {45.0, 2.4, 114.8},  {37.5, 2.2, 105.25},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(apiSandFrictionLimit(c.angle, 1), c.english, 1e-12) << c.angle;
        EXPECT_NEAR(apiSandFrictionLimit(c.angle, 2), c.si, 1e-12) << c.angle;
    }
}

// The two columns are one limit in two units: the SI value agrees with the
// English one converted (1 ksf = 47.88 kPa) to the table's rounding, so an
// SI project and its English twin get the same limit.
TEST(API2AMethod, SandLimitIsTheSameInBothUnitSystems) {
    for (double angle : {20.0, 25.0, 30.0, 32.0, 35.0, 40.0, 45.0}) {
        const double converted = apiSandFrictionLimit(angle, 1) * 47.88;
        const double si = apiSandFrictionLimit(angle, 2);
        EXPECT_NEAR(si / converted, 1.0, 0.002)
            << angle << ": " << si << " kPa against " << converted;
    }
}

// The sentinel is compared with the stored layer value: 9999 kPa, or 9999
// ksf (9999000 lb/ft2 in the project file, divided by 1000 on reading) in
// English projects; only sand takes the built-in limit, which is written
// back into the segment.
TEST(API2AMethod, SandSentinelInBothUnitSystems) {
    struct Case {
        int units;
        double soilType, stored, expected;
    } cases[] = {
        {2, 1.0, 9999.0, 87.06},          {2, 1.0, 9998.0, 9998.0},
        {2, 2.0, 9999.0, 9999.0},         {1, 1.0, 9999000.0 / 1000.0, 1.82},
        {1, 1.0, 9999.0 / 1000.0, 9.999}, {1, 2.0, 9999.0, 9999.0},
    };
    for (const Case& c : cases) {
        auto st = makeProfile(c.units, c.soilType);
        st->FrictionAngle(2) = 32.0;
        st->MaxSideFriction(2) = c.stored;
        API2A(*st);
        EXPECT_NEAR(st->MaxSideFriction(2), c.expected, 1e-12)
            << c.units << " " << c.soilType << " " << c.stored;
    }
}

// Unit friction 0, 4.62, 9.24, 13.86 at the points against a limit of 8:
// each step averages the limited values.
TEST(API2AMethod, StepsUseTheLimitedUnitFriction) {
    auto st = siSand();
    for (int i = 1; i <= 4; ++i) st->MaxSideFriction(i) = 8.0;
    API2A(*st);
    const MethodTables& t = st->Method(MethodAPI);
    EXPECT_NEAR(st->PenetrationFriction(4), 30.0 * SandPerStress, 1e-12);
    EXPECT_DOUBLE_EQ(t.UnitFriction(3), 8.0);
    EXPECT_DOUBLE_EQ(t.UnitFriction(4), 8.0);
    EXPECT_NEAR(st->StepFriction(2), 3.6275940959169835, 1e-12);
    EXPECT_NEAR(st->StepFriction(3), 9.910774095916983, 1e-12);
    EXPECT_NEAR(st->StepFriction(4), 12.56636, 1e-12);
    EXPECT_NEAR(t.TotalSkinFriction(4), 26.104728191833964, 1e-12);
    EXPECT_NEAR(t.TransferFriction(4), 26.104728191833964, 1e-12);
}

TEST(API2AMethod, ZeroLimitGivesZeroFriction) {
    auto st = siSand();
    st->MaxSideFriction(3) = 0.0;  // segment from 2 to 3
    API2A(*st);
    const MethodTables& t = st->Method(MethodAPI);
    EXPECT_DOUBLE_EQ(t.UnitFriction(3), 0.0);
    EXPECT_NEAR(st->StepFriction(3), 10.0 * SandPerStress / 2.0 * 3.14159 * 0.5, 1e-12);
    // The next step averages the limited 0 and 13.86.
    EXPECT_NEAR(st->StepFriction(4), 30.0 * SandPerStress / 2.0 * 3.14159 * 0.5, 1e-12);
}

TEST(API2AMethod, TensionFactorBeforeTheLimit) {
    auto st = siSand();
    for (int i = 1; i <= 4; ++i) st->MaxSideFriction(i) = 8.0;
    st->LoadingType = 1;
    st->TensionFactor = 0.7;
    API2A(*st);
    const MethodTables& t = st->Method(MethodAPI);
    EXPECT_NEAR(st->PenetrationFriction(2), 0.7 * 10.0 * SandPerStress, 1e-12);
    EXPECT_NEAR(t.UnitFriction(3), 6.4663202191040545, 1e-12);
    EXPECT_DOUBLE_EQ(t.UnitFriction(4), 8.0);  // 9.70 held at the limit
    EXPECT_NEAR(t.TotalSkinFriction(4), 21.51907520285133, 1e-12);

    // Compression ignores the factor.
    st = siSand();
    st->TensionFactor = 0.7;
    API2A(*st);
    EXPECT_NEAR(st->PenetrationFriction(2), 10.0 * SandPerStress, 1e-12);
}

TEST(API2AMethod, WeightedAndUnweightedSums) {
    auto st = siSand();
    st->SideReduction(2) = 0.5;  // segment beginning at point 2 (1 m)
    st->ReducedResistance = 0;
    API2A(*st);
    const double pc = 3.14159 * 0.5;
    const double a = SandPerStress;
    const MethodTables& t = st->Method(MethodAPI);
    EXPECT_NEAR(t.TotalSkinFriction(4), (0.5 * 5.0 * a + 15.0 * a + 25.0 * a) * pc, 1e-12);
    EXPECT_NEAR(t.TransferFriction(4), 45.0 * a * pc, 1e-12);
    st->ReducedResistance = 1;
    API2A(*st);
    EXPECT_NEAR(t.TransferFriction(4), t.TotalSkinFriction(4), 1e-12);
}

}  // namespace
}  // namespace tarvo::engine
