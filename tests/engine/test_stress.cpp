// Tests of the effective stress, the fills of friction angle and undrained
// strength, the critical depth options and the limited stress, on small
// hand-built segment tables. Expected values are worked out by hand in the
// comments.
#include "stress.h"

#include "state.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tarvo::engine {
namespace {

constexpr double kTol = 1e-9;

struct Seg {
    double soilType = 1.0;
    double unitWeight = 0.0;
    double frictionAngle = 0.0;
    double blowCount = 0.0;
    double shearStrength = 0.0;
    double coneResistance = 0.0;
};

// A segment table of equal increments from the ground line.
std::unique_ptr<EngineState> makeState(int units, double increment, const std::vector<Seg>& segs) {
    auto st = std::make_unique<EngineState>();
    st->Units = units;
    st->Increment = increment;
    st->SegmentCount = static_cast<int>(segs.size());
    for (int i = 1; i <= st->SegmentCount; ++i) {
        const Seg& s = segs[static_cast<std::size_t>(i - 1)];
        st->SegmentTop(i) = (i - 1) * increment;
        st->SegmentBottom(i) = i * increment;
        st->SoilType(i) = s.soilType;
        st->UnitWeight(i) = s.unitWeight;
        st->FrictionAngle(i) = s.frictionAngle;
        st->BlowCount(i) = s.blowCount;
        st->ShearStrength(i) = s.shearStrength;
        st->ConeResistance(i) = s.coneResistance;
    }
    return st;
}

std::vector<Seg> uniform(int n, double soilType, double unitWeight, double angle = 30.0) {
    return std::vector<Seg>(static_cast<std::size_t>(n), Seg{soilType, unitWeight, angle, 0, 1, 0});
}

// ------------------------------------------------------------ stress

TEST(OvburdStress, AccumulatesEnglishAndSI) {
    // English: 1 ft segments of 100, 120 and 62.4 lb/ft3: 0.1, 0.22, 0.2824
    // ksf at the bottoms; each top is the bottom above.
    auto en = makeState(1, 1.0, {{1, 100, 30}, {1, 120, 30}, {1, 62.4, 30}});
    en->CriticalDepthOption = 2;
    en->CriticalDepth = 100.0;
    OVBURD(*en);
    const double enExpected[] = {0.0, 0.1, 0.1, 0.22, 0.22, 0.2824};
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(en->EffectiveStress(k), enExpected[k - 1], kTol) << k;

    // SI: 0.5 m segments of 18 and 20 kN/m3: 9 and 19 kPa.
    auto si = makeState(2, 0.5, {{1, 18, 30}, {1, 20, 30}});
    si->CriticalDepthOption = 2;
    si->CriticalDepth = 100.0;
    OVBURD(*si);
    const double siExpected[] = {0.0, 9.0, 9.0, 19.0};
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(si->EffectiveStress(k), siExpected[k - 1], kTol) << k;
    // A critical depth below the profile leaves the stress unlimited.
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(si->LimitedStress(k), siExpected[k - 1], kTol) << k;
}

TEST(OvburdStress, FillsFrictionAngleFromBlowCount) {
    // English, 1 ft segments. Segment 1: 4320 lb/ft3 gives 4.32 ksf = 30 psi
    // at its bottom; N = 10 at 30 psi reads 31.5 degrees. Segment 2 has an
    // angle of its own and keeps it. Segment 3 (no weight, so 4.32 ksf at
    // its bottom as well) has no blow count and keeps 0. Segment 4 is clay
    // whose yield stress ratio 2 sits in the blow-count slot: with the
    // stress of 8.64 ksf = 60 psi, N = 2 reads the 40-psi curve at N = 10,
    // 31 degrees.
    auto st = makeState(
        1, 1.0,
        {{1, 4320, 0, 10, 1, 0}, {1, 0, 33, 10, 1, 0}, {1, 0, 0, 0, 1, 0}, {2, 4320, 0, 2, 1, 0}});
    st->CriticalDepthOption = 2;
    OVBURD(*st);
    EXPECT_NEAR(st->FrictionAngle(1), 31.5, 1e-6);
    EXPECT_NEAR(st->FrictionAngle(2), 33.0, kTol);
    EXPECT_NEAR(st->FrictionAngle(3), 0.0, kTol);
    EXPECT_NEAR(st->FrictionAngle(4), 31.0, 1e-6);

    // SI: 137.896 kPa is 20 psi; N = 10 there reads 32 degrees; a clay
    // segment with ratio 2 and no stress reads N = 2 at 0 psi, 32 degrees.
    auto si = makeState(2, 1.0, {{2, 0, 0, 2, 1, 0}, {1, 137.896, 0, 10, 1, 0}});
    si->CriticalDepthOption = 2;
    OVBURD(*si);
    EXPECT_NEAR(si->FrictionAngle(1), 32.0, 1e-6);
    EXPECT_NEAR(si->FrictionAngle(2), 32.0, 1e-6);
}

TEST(OvburdStress, FillsShearStrengthFromLayerCone) {
    // English: the layer's 30000 lb/ft2 is 30 ksf, su = 2 ksf. SI: 1500 kPa
    // gives 100 kPa. A segment with its own strength keeps it.
    auto en = makeState(1, 1.0, {{2, 100, 0, 0, 0, 30000}, {2, 100, 0, 0, 0.7, 30000}});
    en->CriticalDepthOption = 2;
    OVBURD(*en);
    EXPECT_NEAR(en->ShearStrength(1), 2.0, kTol);
    EXPECT_NEAR(en->ShearStrength(2), 0.7, kTol);

    auto si = makeState(2, 1.0, {{2, 18, 0, 0, 0, 1500}});
    si->CriticalDepthOption = 2;
    OVBURD(*si);
    EXPECT_NEAR(si->ShearStrength(1), 100.0, kTol);
}

// ------------------------------------------------------------ option 1

TEST(OvburdCriticalDepth, StressLimitOption) {
    struct Case {
        const char* note;
        int units;
        std::vector<double> unitWeights;  // 1 ft | 1 m segments
        double expectedDepth;
    };
    const std::vector<Case> cases{
        // 0.8 ksf a foot: 3.2 at the bottom of segment 4, 4.0 at 5.
        {"English, passed at segment 5", 1, {800, 800, 800, 800, 800, 800, 800}, 5.0},
        // Segment 1 passes 3.5 at once but is never tested; segment 2 is.
        {"English, segment 1 not tested", 1, {4000, 0, 0}, 2.0},
        // 167.58 kPa exactly does not pass; 167.59 does.
        {"SI, boundary", 2, {167.58, 0, 0.01, 0.01}, 3.0},
        {"English, never passed", 1, {100, 100, 100}, 0.0},
    };
    for (const Case& c : cases) {
        std::vector<Seg> segs;
        for (double w : c.unitWeights) segs.push_back({1, w, 30, 0, 1, 0});
        auto st = makeState(c.units, 1.0, segs);
        st->CriticalDepthOption = 1;
        st->CriticalDepth = 77.0;  // recomputed from 0
        OVBURD(*st);
        EXPECT_NEAR(st->CriticalDepth, c.expectedDepth, kTol) << c.note;
    }
}

TEST(OvburdCriticalDepth, StressLimitHoldsLimitedStress) {
    // 0.8 ksf a foot, depth 5: the stress at 5 ft is 4.0 ksf for segment 5
    // and every segment below; above, each segment its own bottom stress.
    auto st = makeState(1, 1.0, uniform(7, 1, 800));
    st->CriticalDepthOption = 1;
    OVBURD(*st);
    const double bottoms[] = {0.8, 1.6, 2.4, 3.2, 4.0, 4.0, 4.0};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_NEAR(st->LimitedStress(2 * i), bottoms[i - 1], kTol) << i;
        EXPECT_NEAR(st->LimitedStress(2 * i - 1), i == 1 ? 0.0 : bottoms[i - 2], kTol) << i;
    }
}

TEST(OvburdCriticalDepth, ZeroDepthGivesZeroBelowSegmentOne) {
    // Option 1 never passed: depth 0. Segment 1 keeps its bottom stress,
    // every bottom from segment 2 down is 0, and segment 2's top is segment
    // 1's bottom.
    auto st = makeState(1, 1.0, uniform(4, 1, 100));
    st->CriticalDepthOption = 1;
    OVBURD(*st);
    EXPECT_NEAR(st->LimitedStress(1), 0.0, kTol);
    EXPECT_NEAR(st->LimitedStress(2), 0.1, kTol);
    EXPECT_NEAR(st->LimitedStress(3), 0.1, kTol);
    for (int i = 2; i <= 4; ++i) EXPECT_NEAR(st->LimitedStress(2 * i), 0.0, kTol) << i;
    EXPECT_NEAR(st->LimitedStress(5), 0.0, kTol);

    // Option 0 without any sand segment: the same.
    auto clay = makeState(1, 1.0, uniform(3, 2, 100));
    clay->CriticalDepthOption = 0;
    OVBURD(*clay);
    EXPECT_NEAR(clay->LimitedStress(2), 0.1, kTol);
    EXPECT_NEAR(clay->LimitedStress(4), 0.0, kTol);
    EXPECT_NEAR(clay->LimitedStress(6), 0.0, kTol);
}

// ------------------------------------------------------------ option 2

TEST(OvburdCriticalDepth, UserDepthUsesUnitWeightOfSegmentAbove) {
    // Unit weights 100, 200, 300, 400 lb/ft3 in 1 ft segments: bottom
    // stresses 0.1, 0.3, 0.6, 1.0 ksf. A depth of 2.5 ft lies in segment 3;
    // the stress there is taken from the top of segment 2 with segment 2's
    // weight: 0.1 + 1.5 x 0.2 = 0.4 ksf, for segments 3 and 4.
    auto st = makeState(1, 1.0, {{1, 100, 30}, {1, 200, 30}, {1, 300, 30}, {1, 400, 30}});
    st->CriticalDepthOption = 2;
    st->CriticalDepth = 2.5;
    OVBURD(*st);
    EXPECT_NEAR(st->CriticalDepth, 2.5, kTol);
    const double bottoms[] = {0.1, 0.3, 0.4, 0.4};
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(st->LimitedStress(2 * i), bottoms[i - 1], kTol) << i;
    EXPECT_NEAR(st->LimitedStress(5), 0.3, kTol);
    EXPECT_NEAR(st->LimitedStress(7), 0.4, kTol);
    // The effective stress itself is not limited.
    EXPECT_NEAR(st->EffectiveStress(8), 1.0, kTol);
}

// ------------------------------------------------------------ option 0

TEST(OvburdCriticalDepth, SandDepthFromFrictionAngle) {
    // OD 24 in: 35 degrees 30 ft, 36 degrees 40 ft, 32.9 degrees 20 ft.
    auto owner = std::make_unique<EngineState>();
    EngineState& st = *owner;
    st.Units = 1;
    st.OuterDiameter = 24.0;
    EXPECT_NEAR(sandCriticalDepth(st, 35.0), 30.0, kTol);
    EXPECT_NEAR(sandCriticalDepth(st, 36.0), 40.0, kTol);
    EXPECT_NEAR(sandCriticalDepth(st, 32.9), 20.0, kTol);
    EXPECT_NEAR(sandCriticalDepth(st, 33.0), 30.0, kTol);
    // SI: 600 mm x 15 / 1000 = 9 m.
    st.Units = 2;
    st.OuterDiameter = 600.0;
    EXPECT_NEAR(sandCriticalDepth(st, 34.0), 9.0, kTol);
}

TEST(OvburdCriticalDepth, RelativeDensityInheritance) {
    // English, OD 24 in, 5 ft segments of 100 lb/ft3: bottom stress 0.5 ksf
    // per segment.
    struct Case {
        const char* note;
        std::vector<std::pair<double, double>> soil;  // (type, angle) per segment
        std::vector<double> limitedBottoms;
    };
    const std::vector<Case> cases{
        // Clay over sand at 30 degrees (20 ft): the clay takes 20 ft too, so
        // segment 4 (bottom 20 ft) and below hold 2.0 ksf.
        {"clay over sand",
         {{2, 0}, {2, 0}, {1, 30}, {1, 30}, {1, 30}, {1, 30}, {1, 30}, {1, 30}},
         {0.5, 1.0, 1.5, 2.0, 2.0, 2.0, 2.0, 2.0}},
        // Sand at 32.9 (20 ft), clay below it inherits 20 ft (not the 40 ft
        // of the deeper sand at 36 degrees), which gets its own 40 ft.
        {"clay under sand",
         {{1, 32.9}, {1, 32.9}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {1, 36}, {1, 36}},
         {0.5, 1.0, 1.5, 2.0, 2.0, 2.0, 3.5, 4.0}},
        // Clay above the first sand takes the deepest sand segment's depth
        // (30 degrees, 20 ft), not the first sand's (35 degrees, 30 ft).
        {"clay above first sand",
         {{2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {1, 35}, {1, 30}, {1, 30}},
         {0.5, 1.0, 1.5, 2.0, 2.0, 3.0, 2.0, 2.0}},
    };
    for (const Case& c : cases) {
        std::vector<Seg> segs;
        for (auto [type, angle] : c.soil) segs.push_back({type, 100, angle, 0, 1, 0});
        auto st = makeState(1, 5.0, segs);
        st->OuterDiameter = 24.0;
        st->CriticalDepthOption = 0;
        OVBURD(*st);
        for (int i = 1; i <= 8; ++i)
            EXPECT_NEAR(st->LimitedStress(2 * i), c.limitedBottoms[static_cast<std::size_t>(i - 1)],
                        kTol)
                << c.note << " segment " << i;
    }
}

TEST(OvburdCriticalDepth, ZeroSegmentsDoNothing) {
    auto st = makeState(1, 1.0, {});
    OVBURD(*st);
    EXPECT_EQ(st->EffectiveStress(1), 0.0);
}

}  // namespace
}  // namespace tarvo::engine
