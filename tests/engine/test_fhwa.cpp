// FHWA method: clay adhesion cases and the penetration ratio, Nordlund's
// rule in sand, and the penetration-table frame it shares with USACE.
#include "fhwa.h"
#include "test_driver_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::engine {
namespace {

constexpr double Tol = 1.0E-9;

// A fresh state with `count` segments of `increment`, no side-friction
// limit and side reduction 1.
std::unique_ptr<EngineState> makeState(int units, int count, double increment) {
    auto st = std::make_unique<EngineState>();
    st->Units = units;
    st->Increment = increment;
    st->SegmentCount = count;
    st->TensionFactor = 1.0;
    st->PileType = 1;
    for (int i = 1; i <= count; ++i) {
        st->SegmentTop(i) = (i - 1) * increment;
        st->SegmentBottom(i) = i * increment;
        st->MaxSideFriction(i) = NoLimitValue;
        st->SideReduction(i) = 1.0;
        st->SoilType(i) = 1.0;
    }
    return st;
}

void setLayerPoints(EngineState& st, const std::vector<double>& depths) {
    st.LayerPointCount = static_cast<int>(depths.size());
    for (int p = 1; p <= st.LayerPointCount; ++p)
        st.Points(p).PointDepth = depths[static_cast<std::size_t>(p - 1)];
}

void setClay(EngineState& st, int from, int to, double su, double remolded) {
    for (int i = from; i <= to; ++i) {
        st.SoilType(i) = 2.0;
        st.ShearStrength(i) = su;
        st.RemoldedStrength(i) = remolded;
    }
}

// --- clay ------------------------------------------------------------------

// Sand (0-2 ft) over clay (2-5 ft, su 2 ksf) over clay (5-6 ft, su 1 ksf), a
// 1.2 in pile (width 0.1 ft) 5.5 ft long. Every clay segment under the sand
// reads ADHC1. Ratios: segments 3 and 4: (5 - 2) / 0.1 = 30; segment 5 ends
// on the layer's bottom, so A = 3 and r = (5 + 3 - 2) / 0.1 = 60; segment 6:
// A = 4, Lb capped at the pile length, r = (5.5 + 4 - 5) / 0.1 = 45.
TEST(FhwaClay, SandOverClayUsesFirstChartAndCountsLayerTwiceAtItsLastSegment) {
    auto st = makeState(1, 6, 1.0);
    st->OuterDiameter = 1.2;
    st->PileLength = 5.5;
    setLayerPoints(*st, {0, 2, 2, 5, 5, 6});
    st->FrictionAngle(1) = st->FrictionAngle(2) = 30.0;  // stress 0: no sand friction
    setClay(*st, 3, 5, 2.0, 1.0);
    setClay(*st, 6, 6, 1.0, 0.5);

    FHWA(*st);

    // ADHC1 at 2 ksf: r = 30 blends C and B: 0.68 + 10 x 0.27 / 20 = 0.815;
    // r = 60 is curve C, 0.68; at 1 ksf curve C is 0.9.
    const double alpha[] = {0, 0, 0.815, 0.815, 0.68, 0.9};
    for (int i = 1; i <= 6; ++i) {
        const double su = st->ShearStrength(i);
        EXPECT_NEAR(st->FHWATables.NodeSideFriction(2 * i - 1), alpha[i - 1] * su, Tol) << i;
        EXPECT_NEAR(st->FHWATables.NodeSideFriction(2 * i), alpha[i - 1] * su, Tol) << i;
    }
    const NodeArray& inner = st->Profile.InnerFrictionStore(MethodFHWA);
    EXPECT_NEAR(inner(5), 0.815 * 1.0, Tol);  // top: alpha x remolded strength
    EXPECT_NEAR(inner(6), 0.815 * 2.0, Tol);  // bottom: alpha x su
    EXPECT_NEAR(inner(11), 0.9 * 0.5, Tol);
}

// A clay run from the ground line: segment 1 has no case and no friction;
// segment 2 takes ADHC2 or ADHC3 from segment 1's strength (0.8 ksf, in SI
// 38.304 kPa, the border). Clay 0-4 ft, pile 3.5 ft of width 0.1: segment 2
// sits in the interval 0-4 with Lb capped at 3.5, r = 35.
struct ClayCaseRow {
    int units;
    double su;
    double alpha;  // hand value of the chart at r = 35
};

class FhwaClayCase : public ::testing::TestWithParam<ClayCaseRow> {};

TEST_P(FhwaClayCase, CaseFromSegmentAboveAndCappedLayerBottom) {
    const ClayCaseRow row = GetParam();
    auto st = makeState(row.units, 6, 1.0);
    st->OuterDiameter = row.units == 1 ? 1.2 : 100.0;
    st->PileLength = 3.5;
    setLayerPoints(*st, {0, 4, 4, 8});
    setClay(*st, 1, 6, row.su, 0.0);

    FHWA(*st);

    EXPECT_EQ(st->FHWATables.NodeSideFriction(1), 0.0);
    EXPECT_EQ(st->FHWATables.NodeSideFriction(2), 0.0);
    EXPECT_NEAR(st->FHWATables.NodeSideFriction(3), row.alpha * row.su, 1.0E-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, FhwaClayCase,
                         ::testing::Values(
                             // ADHC2 curve B (r >= 20) at 0.5 ksf: 0.84.
                             ClayCaseRow{1, 0.5, 0.84},
                             // ADHC2 curve B at 0.79 ksf: 0.84 - 0.29 / 0.5 x 0.094.
                             ClayCaseRow{1, 0.79, 0.84 - 0.58 * 0.094},
                             // ADHC3 at 0.8 ksf: A = 0.984 - 0.6 x 0.061 = 0.9474, B = 1;
                             // r = 35 gives A + 25 (B - A) / 30.
                             ClayCaseRow{1, 0.8, 0.9474 + 25.0 * (1.0 - 0.9474) / 30.0},
                             // Without the cap of Lb (4 ft) r would be 40 and give curve B, 0.9.
                             ClayCaseRow{1, 2.0, 0.688 + 25.0 * (0.9 - 0.688) / 30.0},
                             // SI: 23.94 kPa is 0.5 ksf (ADHC2), 47.88 kPa is 1 ksf (ADHC3).
                             ClayCaseRow{2, 23.94, 0.84},
                             ClayCaseRow{2, 47.88, 0.923 + 25.0 * 0.077 / 30.0}));

// The thickness sum A is never reset within the call, and the case holds for
// the whole clay run: clay 0-4 (2 ksf) and 4-8 (1 ksf) under ADHC3.
TEST(FhwaClay, ThicknessSumCarriesIntoTheNextLayer) {
    auto st = makeState(1, 6, 1.0);
    st->OuterDiameter = 1.2;
    st->PileLength = 3.5;
    setLayerPoints(*st, {0, 4, 4, 8});
    setClay(*st, 1, 4, 2.0, 0.0);
    setClay(*st, 5, 6, 1.0, 0.0);

    FHWA(*st);

    // Segment 4 closes layer 1: A = 4, r = (3.5 + 4 - 0) / 0.1 = 75, curve B
    // at 2 ksf, 0.9. Segments 5 and 6: r = (3.5 + 4 - 4) / 0.1 = 35 at 1 ksf.
    EXPECT_NEAR(st->FHWATables.NodeSideFriction(7), 0.9 * 2.0, Tol);
    const double a35 = 0.923 + 25.0 * 0.077 / 30.0;
    EXPECT_NEAR(st->FHWATables.NodeSideFriction(9), a35, Tol);
    EXPECT_NEAR(st->FHWATables.NodeSideFriction(12), a35, Tol);
}

// A sand segment between two clay runs unsets the case: the lower run is
// sand over clay again (ADHC1), not the soft-clay case of the upper run.
TEST(FhwaClay, SandBetweenClayRunsRestartsTheCase) {
    auto st = makeState(1, 6, 1.0);
    st->OuterDiameter = 1.2;
    st->PileLength = 5.0;
    setLayerPoints(*st, {0, 2, 2, 3, 3, 6});
    setClay(*st, 1, 2, 0.5, 0.0);
    setClay(*st, 4, 6, 2.0, 0.0);
    FHWA(*st);
    // Segment 2 closes the upper clay (A = 2); segment 4: Lt = 3, Lb = 6
    // capped to 5, r = (5 + 2 - 3) / 0.1 = 40: ADHC1 curve C at 2 ksf, 0.68
    // (the soft-clay chart would give 0.675).
    EXPECT_NEAR(st->FHWATables.NodeSideFriction(7), 0.68 * 2.0, Tol);
}

// One or two segments: no clay segment gets a case.
TEST(FhwaClay, ShortProfileHasNoClayFriction) {
    for (int count : {1, 2}) {
        auto st = makeState(1, count, 1.0);
        st->OuterDiameter = 12.0;
        st->PileLength = count - 1.0;
        setLayerPoints(*st, {0, 1, 1, 2});
        setClay(*st, count, count, 1.0, 1.0);
        FHWA(*st);
        EXPECT_EQ(st->FHWATables.NodeSideFriction(2 * count - 1), 0.0) << count;
        EXPECT_EQ(st->FHWATables.NodeSideFriction(2 * count), 0.0) << count;
    }
}

// A tapered pile whose width is gone at the layer: no division by zero, the
// ratio takes its large limit (ADHC1 curve C).
TEST(FhwaClay, ZeroWidthGivesLargeRatioLimit) {
    auto st = makeState(1, 4, 1.0);
    st->OuterDiameter = 12.0;  // b = 1 ft
    st->PileLength = 3.0;
    // tan(TaperAngle x 0.01745) = 1 / (Lb + Lt) = 1 / (4 + 1): width 0.
    st->TaperAngle = std::atan(0.2) / 0.01745;
    setLayerPoints(*st, {0, 1, 1, 4});
    setClay(*st, 2, 4, 2.0, 0.0);
    FHWA(*st);
    // Segment 2 (bottom 2): Lt = 1, Lb = 4: width (1 - 8 x 0.2 + 1 - 2 x 0.2) / 2 = 0.
    EXPECT_NEAR(st->FHWATables.NodeSideFriction(3), 0.68 * 2.0, Tol);
    EXPECT_TRUE(std::isfinite(st->Method(MethodFHWA).TotalSkinFriction(4)));
}

// --- sand ------------------------------------------------------------------

struct VolumeRow {
    const char* name;
    int units;
    double od, id, tipArea;
    int plug;  // as driven
    double endLength, endID, taper;
    int pileType;
    double expected;  // ft3/ft
};

class FhwaVolume : public ::testing::TestWithParam<VolumeRow> {};

TEST_P(FhwaVolume, DisplacedVolumeRows) {
    const VolumeRow row = GetParam();
    auto st = makeState(row.units, 12, 1.0);
    st->OuterDiameter = row.od;
    st->InnerDiameter = row.id;
    st->TipArea = row.tipArea;
    st->Profile.FHWADrivenPlugState(10) = row.plug;
    // The mark tension leaves on every point is not the state as driven.
    st->PlugState(10, MethodFHWA) = 1;
    st->EnhancedEndLength = row.endLength;
    st->EnhancedEndID = row.endID;
    st->TaperAngle = row.taper;
    st->PileType = row.pileType;
    EXPECT_NEAR(nordlundDisplacedVolume(*st, 10, 99.0), row.expected, 1.0E-12) << row.name;
}

// English pipe 24 / 22.5 in: annulus 0.25 x 3.14159 x 69.75 / 144. SI pipe
// 610 / 571.5 mm: annulus 0.25 x 3.14159 x 45487.75 / 1E6 / 0.0929.
constexpr double AnnulusE = 0.25 * 3.14159 * 69.75 / 144.0;
constexpr double AnnulusSI = 0.25 * 3.14159 * 45487.75 / 1.0E6 / 0.0929;

INSTANTIATE_TEST_SUITE_P(
    Rows, FhwaVolume,
    ::testing::Values(
        VolumeRow{"annulus", 1, 24, 22.5, 0, 0, 0, 0, 0, 2, AnnulusE},
        VolumeRow{"tip area", 1, 24, 22.5, 0.5, 0, 0, 0, 0, 2, 0.5},
        VolumeRow{"plugged", 1, 24, 22.5, 0.5, 1, 0, 0, 0, 2, 0.25 * 3.14159 * 576 / 144},
        VolumeRow{"unplugged", 1, 24, 22.5, 0.5, 2, 0, 0, 0, 2, AnnulusE},
        VolumeRow{"closed end", 1, 24, 0, 0, 1, 5, 0, 0, 2, 0.25 * 3.1416 * 576 / 144},
        // Closed and tapered 1 degree: diameter at the bottom (10 ft) of
        // segment 10, 2 - 20 tan(0.01745) ft.
        VolumeRow{"closed taper", 1, 24, 0, 0, 1, 5, 0, 1, 2, 2.1407454132515418},
        VolumeRow{"open taper", 1, 24, 22.5, 0, 0, 0, 0, 1, 2, AnnulusE},
        VolumeRow{"type 6 tip area", 1, 24, 0, 0.5, 1, 5, 0, 0, 6, 0.5},
        VolumeRow{"SI annulus", 2, 610, 571.5, 0, 0, 0, 0, 0, 2, AnnulusSI},
        VolumeRow{"SI plugged", 2, 610, 571.5, 0, 1, 0, 0, 0, 2,
                  0.25 * 3.1416 * 372100 / 1.0E6 / 0.0929},
        // Unplugged in SI takes the steel section, not the tip area.
        VolumeRow{"SI unplugged tip area", 2, 610, 571.5, 0.3, 2, 0, 0, 0, 2, AnnulusSI},
        VolumeRow{"SI tip area", 2, 610, 571.5, 0.3, 0, 0, 0, 0, 2, 0.3 / 0.0929},
        // No row applies: the previous value stands, not converted again.
        VolumeRow{"no row", 2, 610, 571.5, 1.0E-6, 0, 0, 0, 0, 2, 99.0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// Nordlund with a tip area of 1 ft2 (V = 1, pile type 1: delta/phi 0.652),
// top stress 1.0 and bottom 1.2. Factors by hand:
//  27.5 deg: K-delta (0.85 + 1.15) / 2 = 1.0; CF 0.83875 + 0.26 x 0.1075;
//  22 deg:   K-delta 0.85 (KD25 alone), CF 0.89 + 0.26 x 0.08;
//  30 deg with taper 0.5 deg: K-delta KD30(0.5, 1) = 2.928, CF 0.8512;
//  42 deg:   K-delta KD40(0, 1) = 3, CF 0.66 + 0.26 x 0.21.
struct SandRow {
    int units;
    double phi, taper;
    double factor;  // K-delta x CF x sin(delta + omega) / cos(omega)
};

class FhwaSand : public ::testing::TestWithParam<SandRow> {};

TEST_P(FhwaSand, NordlundUnitFriction) {
    const SandRow row = GetParam();
    auto st = makeState(row.units, 3, 1.0);
    st->OuterDiameter = row.units == 1 ? 24.0 : 610.0;
    st->TipArea = row.units == 1 ? 1.0 : 0.0929;  // 1 ft3/ft either way
    st->TaperAngle = row.taper;
    st->PileLength = 2.0;
    st->FrictionAngle(2) = row.phi;
    st->EffectiveStress(3) = 1.0;
    st->EffectiveStress(4) = 1.2;

    FHWA(*st);

    EXPECT_NEAR(st->FHWATables.NodeSideFriction(3), row.factor * 1.0, 1.0E-12);
    EXPECT_NEAR(st->FHWATables.NodeSideFriction(4), row.factor * 1.2, 1.0E-12);
    EXPECT_NEAR(st->Profile.InnerFrictionStore(MethodFHWA)(4), row.factor * 1.2, 1.0E-12);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, FhwaSand,
    ::testing::Values(SandRow{1, 27.5, 0, 1.0 * 0.8667 * std::sin(0.652 * 27.5 / 57.2958)},
                      SandRow{1, 22, 0, 0.85 * 0.9108 * std::sin(0.652 * 22.0 / 57.2958)},
                      SandRow{2, 22, 0, 0.85 * 0.9108 * std::sin(0.652 * 22.0 / 57.2958)},
                      SandRow{1, 30, 0.5, 0.8549057917085947},
                      SandRow{1, 42, 0, 3.0 * 0.7146 * std::sin(0.652 * 42.0 / 57.2958)},
                      SandRow{2, 42, 0, 3.0 * 0.7146 * std::sin(0.652 * 42.0 / 57.2958)}));

// --- penetration tables --------------------------------------------------------

// Four 1 ft segments, unit friction (1, 2), (5, 6), (7, 8), (9, 10); a 12 in
// pile 3 ft long: points at 0, 1, 2, 3 ft. A point on a segment's bottom
// takes that segment's bottom value: 1, 2, 6, 8.
struct Frame {
    std::unique_ptr<EngineState> st = makeState(1, 4, 1.0);
    NodeArray node;
    PointArray friction, step, cumulative, transfer;
    Frame() {
        st->OuterDiameter = 12.0;
        st->PileLength = 3.0;
        const double v[] = {1, 2, 5, 6, 7, 8, 9, 10};
        for (int j = 1; j <= 8; ++j) node(j) = v[j - 1];
    }
    int run(double taper = 0.0) {
        return sumPenetrationFriction(*st, node, taper, {friction, step, cumulative, transfer});
    }
};

constexpr double P = 3.14159;

TEST(FhwaPenetrationFrame, InterpolatesWeightsAndSums) {
    Frame f;
    f.st->SideReduction(2) = 0.5;
    f.st->SideReduction(4) = 0.8;
    f.st->PenetrationDepth(3) = 99.0;  // left deeper by an earlier step
    EXPECT_EQ(f.run(), 4);
    const double pf[] = {1, 2, 6, 8};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(f.friction(k), pf[k - 1], Tol) << k;
        EXPECT_EQ(f.st->PenetrationDepth(k), k - 1.0);
    }
    // Steps 1.5 P, 4 P, 7 P; weighted 0.75 P, 4.75 P, 10.35 P.
    EXPECT_NEAR(f.step(3), 4 * P, Tol);
    EXPECT_NEAR(f.cumulative(2), 0.75 * P, Tol);
    EXPECT_NEAR(f.cumulative(4), 10.35 * P, Tol);
    EXPECT_NEAR(f.transfer(4), 12.5 * P, Tol);  // unweighted without reduced resistance
    EXPECT_EQ(f.transfer(1), 0.0);
    EXPECT_EQ(f.cumulative(1), 0.0);

    Frame g;
    g.st->SideReduction(2) = 0.5;
    g.st->SideReduction(4) = 0.8;
    g.st->ReducedResistance = 1;
    g.run();
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(g.transfer(k), g.cumulative(k), Tol);
}

TEST(FhwaPenetrationFrame, ZeroFrictionLengthIsExclusive) {
    Frame f;
    f.st->ZeroFrictionLength = 1.0;  // the point at exactly 1 ft has friction
    f.run();
    EXPECT_EQ(f.friction(1), 0.0);
    EXPECT_NEAR(f.friction(2), 2.0, Tol);
    EXPECT_NEAR(f.step(2), 1.0 * P, Tol);

    Frame g;
    g.st->ZeroFrictionLength = 1.5;
    g.run();
    EXPECT_EQ(g.friction(2), 0.0);
    EXPECT_NEAR(g.friction(3), 6.0, Tol);
}

TEST(FhwaPenetrationFrame, TensionFactorSparesFirstPoint) {
    Frame f;
    f.st->LoadingType = 1;
    f.st->TensionFactor = 0.7;
    f.run();
    EXPECT_NEAR(f.friction(1), 1.0, Tol);
    EXPECT_NEAR(f.friction(2), 1.4, Tol);
    EXPECT_NEAR(f.friction(4), 5.6, Tol);
    // (1 + 1.4) / 2 + (1.4 + 4.2) / 2 + (4.2 + 5.6) / 2 = 8.9
    EXPECT_NEAR(f.cumulative(4), 8.9 * P, Tol);
}

// Limits 1.5 at point 2 and 3 at point 3: point 2 is held at 1.5 and the
// next step starts from it; step 3, (1.5 + 6) / 2 P, exceeds its limit
// (1.5 + 3) / 2 P and takes the limit.
TEST(FhwaPenetrationFrame, LimitsHoldPointAndStep) {
    Frame f;
    f.st->MaxSideFriction(2) = 1.5;
    f.st->MaxSideFriction(3) = 3.0;
    f.run();
    EXPECT_NEAR(f.friction(2), 1.5, Tol);
    EXPECT_NEAR(f.friction(3), 3.0, Tol);
    EXPECT_NEAR(f.step(2), 1.5 * P, Tol);
    EXPECT_NEAR(f.step(3), 2.25 * P, Tol);
    EXPECT_NEAR(f.step(4), 5.5 * P, Tol);
    EXPECT_NEAR(f.cumulative(4), 9.25 * P, Tol);
}

TEST(FhwaPenetrationFrame, TaperShrinksPerimeterWithDepth) {
    Frame f;
    f.run(1.0);
    const double t = std::tan(0.01745);
    const double p3 = 3.14159 * (1.0 - 2.0 * 2.0 * t);
    EXPECT_NEAR(f.step(3), 4.0 * p3, Tol);
    const double p2 = 3.14159 * (1.0 - 2.0 * 1.0 * t);
    EXPECT_NEAR(f.step(2), 1.5 * p2, Tol);
}

// The FHWA tables live in its own block; the shared ones stay untouched, and
// the method's report columns are filled from them.
TEST(FhwaTables, OwnCopiesAndMethodColumns) {
    auto st = makeState(1, 4, 1.0);
    st->OuterDiameter = 12.0;
    st->PileLength = 3.0;
    st->TipArea = 1.0;
    for (int i = 1; i <= 4; ++i) st->FrictionAngle(i) = 22.0;
    for (int j = 1; j <= 8; ++j) st->EffectiveStress(j) = 1.0 + 0.5 * (j / 2);
    st->PenetrationFriction(2) = -7.0;

    FHWA(*st);

    EXPECT_EQ(st->CurrentMethod, MethodFHWA);
    EXPECT_EQ(st->PenetrationFriction(2), -7.0);
    const MethodTables& m = st->Method(MethodFHWA);
    EXPECT_GT(m.TotalSkinFriction(4), 0.0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(m.TotalSkinFriction(k), st->FHWATables.CumulativeFriction(k));
        EXPECT_EQ(m.UnitFriction(k), st->FHWATables.PenetrationFriction(k));
        EXPECT_EQ(m.TransferFriction(k), st->FHWATables.CumulativeFriction(k));
    }
    // Point 2 (1 ft) is the bottom of segment 1: factor x stress 1.5.
    const double factor = 0.85 * 0.9108 * std::sin(0.652 * 22.0 / 57.2958);
    EXPECT_NEAR(m.UnitFriction(2), factor * 1.5, 1.0E-12);
}

}  // namespace
}  // namespace tarvo::engine

// --- whole runs -------------------------------------------------------------------

namespace tarvo::engine::testing {
namespace {

const std::string FHWATitle = std::string(28, ' ') + "*  FED. HWY. METHOD  *";

// The FHWA report rows cut after the skin friction column (depth and total
// skin friction), and the method's skin friction at every point.
struct FHWAFriction {
    std::vector<std::string> rows;
    std::vector<double> total, unit;
};

class FHWALoading : public EngineRun, public ::testing::WithParamInterface<const char*> {
protected:
    FHWAFriction runWith(const std::string& line12) {
        Project p;
        p.line4 = "1 5 4 0 ";  // 61 points, 13 rows
        p.line8 = "1 0 0 0 0 0 0 0 0 ";
        p.line12 = line12;
        p.line13 = std::string("1 ") + GetParam();
        FHWAFriction out;
        EXPECT_EQ(run(p), 0) << line12;
        const std::vector<std::string> table = block(report(), FHWATitle, 19);
        for (std::size_t i = 6; i < table.size(); ++i) out.rows.push_back(table[i].substr(0, 32));
        const EngineState& st = engineState();
        for (int k = 1; k <= st.PenetrationPointCount; ++k) {
            out.total.push_back(st.Method(MethodFHWA).TotalSkinFriction(k));
            out.unit.push_back(st.Method(MethodFHWA).UnitFriction(k));
        }
        return out;
    }
};

// The 24 / 22.5 in open pipe through clay into sand. Tension marks every
// point plugged, but the pile displaces the soil as it was driven: with
// tension factor 1 the friction is that of compression.
TEST_P(FHWALoading, TensionWithFactorOneGivesTheCompressionFriction) {
    const FHWAFriction compression = runWith("0 1");
    const FHWAFriction tension = runWith("1 1");
    ASSERT_EQ(compression.rows.size(), 13u);
    EXPECT_EQ(tension.rows, compression.rows);
    EXPECT_EQ(tension.total, compression.total);
    EXPECT_EQ(tension.unit, compression.unit);
}

// Plug condition computed and unplugged.
INSTANTIATE_TEST_SUITE_P(PlugConditions, FHWALoading, ::testing::Values("0", "2"));

}  // namespace
}  // namespace tarvo::engine::testing
