// Tests of the capacity-profile steps (unit end bearing, end-bearing force,
// plug friction, unplugged tip, resampling at the penetration points, tip
// capacity with the plug decision and the self weight under tension) on
// small hand-built segment tables. Expected values are worked out by hand;
// the arithmetic is in the comments.
#include "profile.h"

#include "state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::engine {
namespace {

constexpr double kTol = 1e-9;

// A pile in a uniform clay profile of 1 ft segments (English): su 1 ksf,
// effective stress 1 ksf at every top and bottom (so su / stress = 1 and
// the plug adhesion factor is 0.5), no end-bearing or side-friction limit.
std::unique_ptr<EngineState> makePile(int segments, double pileLength, double od, double id) {
    auto st = std::make_unique<EngineState>();
    EngineState& s = *st;
    s.Units = 1;
    s.Increment = 1.0;
    s.SegmentCount = segments;
    s.PileLength = pileLength;
    s.OuterDiameter = od;
    s.InnerDiameter = id;
    s.EnhancedEndID = id;
    s.EnhancedEndLength = pileLength - 1.0E-7;
    s.PileType = 1;
    s.WaterDepth = NoWaterDepth;
    for (int i = 1; i <= segments; ++i) {
        s.SegmentTop(i) = i - 1.0;
        s.SegmentBottom(i) = i;
        s.SoilType(i) = 2.0;
        s.ShearStrength(i) = 1.0;
        s.MaxEndBearing(i) = NoLimitValue;
        s.MaxSideFriction(i) = NoLimitValue;
        s.EffectiveStress(2 * i - 1) = 1.0;
        s.EffectiveStress(2 * i) = 1.0;
    }
    return st;
}

// One sand segment with the given top and bottom stress.
std::unique_ptr<EngineState> makeSand(int units, double topStress, double bottomStress,
                                      double angle) {
    auto st = makePile(1, 20.0, 12.0, 0.0);
    st->Units = units;
    st->SoilType(1) = 1.0;
    st->FrictionAngle(1) = angle;
    st->EffectiveStress(1) = topStress;
    st->EffectiveStress(2) = bottomStress;
    return st;
}

// ------------------------------------------------------------ cone resistance

TEST(ProfileCone, SegmentConeResistanceSources) {
    auto st = makePile(3, 2.0, 12.0, 0.0);
    // English layer value in lb/ft2: 20000 is 20 ksf.
    st->ConeResistance(1) = 20000.0;
    EXPECT_NEAR(segmentConeResistance(*st, 1), 20.0, kTol);
    // No layer value, no CPT table: 2.1168 x 10 x 2.8 = 59.27040, not
    // divided; a caller's pa of 2.088554 gives 58.479512.
    st->BlowCount(2) = 10.0;
    EXPECT_NEAR(segmentConeResistance(*st, 2), 59.2704, kTol);
    EXPECT_NEAR(segmentConeResistance(*st, 2, 2.088554), 58.479512, kTol);
    // With a CPT table (already ksf): interpolated at the segment's top,
    // 2 ft between 10 ksf at 0 and 30 ksf at 4 ft: 20.
    st->CPTRowCount = 2;
    st->CPTDepth(1) = 0.0;
    st->CPTResistance(1) = 10.0;
    st->CPTDepth(2) = 4.0;
    st->CPTResistance(2) = 30.0;
    st->PenetrationDepth(3) = 3.5;  // a stale deeper depth is not used
    EXPECT_NEAR(segmentConeResistance(*st, 3), 20.0, kTol);
    // A layer value wins over the table.
    EXPECT_NEAR(segmentConeResistance(*st, 1), 20.0, kTol);

    // SI: kPa as held; the estimate with pa 100: 100 x 10 x 2.8.
    auto si = makePile(2, 2.0, 300.0, 0.0);
    si->Units = 2;
    si->ConeResistance(1) = 5000.0;
    si->BlowCount(2) = 10.0;
    EXPECT_NEAR(segmentConeResistance(*si, 1), 5000.0, kTol);
    EXPECT_NEAR(segmentConeResistance(*si, 2), 2800.0, kTol);
}

// ------------------------------------------------------------ UNITEB

struct SandCase {
    const char* note;
    int method;
    std::function<void(EngineState&)> setup;
    double top;
    double bottom;
};

TEST(ProfileUnitEndBearing, Sand) {
    // English sand at 30 degrees unless set; OD 12 in, pile 20 ft (D/b 20);
    // stresses 0.5 at the top and 1.0 at the bottom unless set; layer qc
    // 20000 lb/ft2 = 20 ksf for the cone methods.
    auto cone = [](double enhancedID) {
        return [enhancedID](EngineState& s) {
            s.ConeResistance(1) = 20000.0;
            s.EnhancedEndID = enhancedID;
        };
    };
    const std::vector<SandCase> cases{
        // FHWA: EBCHRT(30, 20) = 0.58, NQTAB2(30) = 30: 0.5 x 17.4 = 8.7;
        // 17.4 passes 2 x NQTAB3(30) = 13.32.
        {"FHWA", MethodFHWA, [](EngineState&) {}, 8.7, 13.32},
        {"FHWA max end bearing", MethodFHWA, [](EngineState& s) { s.MaxEndBearing(1) = 5.0; }, 5.0,
         5.0},
        // USACE: NQTAB1(30) = 23 x stress; a layer limit caps sand.
        {"USACE", MethodUSACE, [](EngineState&) {}, 11.5, 23.0},
        {"USACE max end bearing", MethodUSACE, [](EngineState& s) { s.MaxEndBearing(1) = 15.0; },
         11.5, 15.0},
        // Lambda / API: stress x Nq 20, limit 100 ksf at 30 degrees, 150 at
        // 32.5, 40 at 20 or less, 250 at 40 or more, else the layer's own.
        {"Lambda", MethodLambda,
         [](EngineState& s) {
             s.BearingFactor(1) = 20.0;
             s.EffectiveStress(2) = 6.0;
         },
         10.0, 100.0},
        {"API 32.5", MethodAPI,
         [](EngineState& s) {
             s.BearingFactor(1) = 20.0;
             s.FrictionAngle(1) = 32.5;
             s.EffectiveStress(2) = 8.0;
         },
         10.0, 150.0},
        {"API 10", MethodAPI,
         [](EngineState& s) {
             s.BearingFactor(1) = 100.0;
             s.FrictionAngle(1) = 10.0;
         },
         40.0, 40.0},
        {"API 45", MethodAPI,
         [](EngineState& s) {
             s.BearingFactor(1) = 400.0;
             s.FrictionAngle(1) = 45.0;
         },
         200.0, 250.0},
        {"API layer limit", MethodAPI,
         [](EngineState& s) {
             s.BearingFactor(1) = 20.0;
             s.MaxEndBearing(1) = 8.0;
         },
         8.0, 8.0},
        // NGI, qc 20, pa 2.1168: Dr = 0.4 ln(20 / (22 sqrt(2.1168 x 0.5)))
        // = -0.0494757; closed 0.8 qc / (1 + Dr^2) = 15.960930. At the top
        // the stress is 0: the bearing's limit, 0.
        {"NGI closed", MethodNGI,
         [&](EngineState& s) {
             cone(0.0)(s);
             s.EffectiveStress(1) = 0.0;
             s.EffectiveStress(2) = 0.5;
         },
         0.0, 15.960930057812377},
        // Open: 0.7 qc / (1 + 3 Dr^2) = 13.897940.
        {"NGI open", MethodNGI,
         [&](EngineState& s) {
             cone(11.0)(s);
             s.EffectiveStress(1) = 0.5;
             s.EffectiveStress(2) = 0.5;
         },
         13.897939837339342, 13.897939837339342},
        // No cone resistance at all: 0, not the log of 0.
        {"NGI no cone", MethodNGI, [](EngineState&) {}, 0.0, 0.0},
        // ICP/MTD, D = 304.8 mm, r = 8.46667: closed (1 - 0.5 log10 r) qc =
        // 10.722875; open (0.5 - 0.25 log10 r) qc = 5.361438; open with
        // plug condition 2: qc.
        {"ICP closed", MethodICPMTD, cone(0.0), 10.722875380997243, 10.722875380997243},
        {"ICP open", MethodICPMTD, cone(11.0), 5.361437690498621, 5.361437690498621},
        {"ICP open unplugged", MethodICPMTD,
         [&](EngineState& s) {
             cone(11.0)(s);
             s.PlugCondition = 2;
         },
         20.0, 20.0},
        // OD 48 in = 1219.2 mm > 900: the floors 0.3 qc closed, 0.15 qc open.
        {"ICP large closed", MethodICPMTD,
         [&](EngineState& s) {
             cone(0.0)(s);
             s.OuterDiameter = 48.0;
         },
         6.0, 6.0},
        {"ICP large open", MethodICPMTD,
         [&](EngineState& s) {
             cone(40.0)(s);
             s.OuterDiameter = 48.0;
         },
         3.0, 3.0},
        // Fugro, ID/OD 0.5: 8.5 pa sqrt(qc / pa) 0.75^0.25 = 51.468220; a
        // layer limit of 30 caps it.
        {"Fugro", MethodFugro, cone(6.0), 51.468220490766434, 51.468220490766434},
        {"Fugro capped", MethodFugro,
         [&](EngineState& s) {
             cone(6.0)(s);
             s.MaxEndBearing(1) = 30.0;
         },
         30.0, 30.0},
        {"Fugro no cone", MethodFugro, [](EngineState&) {}, 0.0, 0.0},
        // UWA: Di = 11 x 0.0254 = 0.2794 m, FFR = (0.2794 / 1.5)^0.2 =
        // 0.714541, Ar = 1 - FFR (11/12)^2 = 0.399587, (0.15 + 0.45 Ar) qc =
        // 6.596285. Closed: Ar = 1, 0.6 qc = 12. ID 11.9: 5.575611, above
        // the open floor 0.15 qc, below the plugged floor 0.3 qc = 6.
        {"UWA open", MethodUWA, cone(11.0), 6.5962852415011, 6.5962852415011},
        {"UWA closed", MethodUWA, cone(0.0), 12.0, 12.0},
        {"UWA thin wall", MethodUWA, cone(11.9), 5.575611087226919, 5.575611087226919},
        {"UWA thin wall plugged", MethodUWA,
         [&](EngineState& s) {
             cone(11.9)(s);
             s.PlugCondition = 1;
         },
         6.0, 6.0},
        // The General method has no sand end bearing.
        {"General", MethodGeneral, [&](EngineState& s) { s.Profile.UnitEndBearing(1) = 7.0; }, 0.0,
         0.0},
    };
    for (const SandCase& c : cases) {
        auto st = makeSand(1, 0.5, 1.0, 30.0);
        c.setup(*st);
        st->CurrentMethod = c.method;
        UNITEB(*st);
        EXPECT_NEAR(st->Profile.UnitEndBearing(1), c.top, 1e-9) << c.note;
        EXPECT_NEAR(st->Profile.UnitEndBearing(2), c.bottom, 1e-9) << c.note;
    }
}

TEST(ProfileUnitEndBearing, SandSI) {
    // FHWA in SI: OD 1000 mm, pile 20 m (D/b 20): 0.58 x 30 x stress; the
    // limit 2 x 6.66 x 47.88 = 637.7616 kPa. NGI with qc 10000 kPa, pa 100
    // and 50 kPa: 5148.159175.
    auto st = makeSand(2, 10.0, 50.0, 30.0);
    st->OuterDiameter = 1000.0;
    st->CurrentMethod = MethodFHWA;
    UNITEB(*st);
    EXPECT_NEAR(st->Profile.UnitEndBearing(1), 174.0, 1e-9);
    EXPECT_NEAR(st->Profile.UnitEndBearing(2), 637.7616, 1e-9);

    st->ConeResistance(1) = 10000.0;
    st->CurrentMethod = MethodNGI;
    UNITEB(*st);
    EXPECT_NEAR(st->Profile.UnitEndBearing(2), 5148.15917505567, 1e-8);

    // Lambda limit in SI between 25 (2900) and 30 (4800) degrees: 3850.
    st->FrictionAngle(1) = 27.5;
    st->BearingFactor(1) = 1000.0;
    st->CurrentMethod = MethodLambda;
    UNITEB(*st);
    EXPECT_NEAR(st->Profile.UnitEndBearing(2), 3850.0, 1e-9);
}

TEST(ProfileUnitEndBearing, ClayByMethodAndPlugCondition) {
    // Clay with su 1.5 ksf (9 su = 13.5) and layer qc 10000 lb/ft2 = 10 ksf.
    struct Case {
        const char* note;
        int method;
        double enhancedID;
        int plug;
        int clay;  // 1 drained, 0 undrained
        double expected;
    };
    const std::vector<Case> cases{
        {"ICP closed drained", MethodICPMTD, 0.0, 0, 1, 13.0},
        {"ICP closed undrained", MethodICPMTD, 0.0, 0, 0, 8.0},
        {"ICP closed plugged drained", MethodICPMTD, 0.0, 1, 1, 6.5},
        {"Fugro open plugged drained", MethodFugro, 11.0, 1, 1, 6.5},
        {"UWA open plugged undrained", MethodUWA, 11.0, 1, 0, 4.0},
        {"ICP open unplugged drained", MethodICPMTD, 11.0, 2, 1, 16.0},
        {"Fugro open unplugged undrained", MethodFugro, 11.0, 2, 0, 10.0},
        {"UWA open computed", MethodUWA, 11.0, 0, 1, 13.5},
        {"NGI keeps 9 su", MethodNGI, 0.0, 1, 1, 13.5},
        {"API keeps 9 su", MethodAPI, 0.0, 0, 0, 13.5},
        {"General keeps 9 su", MethodGeneral, 0.0, 0, 0, 13.5},
    };
    for (const Case& c : cases) {
        auto st = makePile(1, 20.0, 12.0, 0.0);
        st->ShearStrength(1) = 1.5;
        st->ConeResistance(1) = 10000.0;
        st->EnhancedEndID = c.enhancedID;
        st->PlugCondition = c.plug;
        st->ClayCondition = c.clay;
        st->CurrentMethod = c.method;
        UNITEB(*st);
        EXPECT_NEAR(st->Profile.UnitEndBearing(1), c.expected, kTol) << c.note;
        EXPECT_NEAR(st->Profile.UnitEndBearing(2), c.expected, kTol) << c.note;
    }
    // Silt is handled as clay; and the layer's end-bearing limit does not
    // cap clay here (the averaged limit force of the tip step does).
    auto silt = makePile(1, 20.0, 12.0, 0.0);
    silt->SoilType(1) = 3.0;
    silt->ShearStrength(1) = 1.5;
    silt->MaxEndBearing(1) = 1.0;
    silt->CurrentMethod = MethodUSACE;
    UNITEB(*silt);
    EXPECT_NEAR(silt->Profile.UnitEndBearing(2), 13.5, kTol);
}

// ------------------------------------------------------------ USACE limit

// 30 sand segments of 1 ft, OD 12 in: D10 = 11, D15 = 16, D20 = 21 ft.
// Effective stress 0.2 ksf a foot, limited stress at a segment's bottom
// 0.1 ksf a foot (times the given factor).
std::unique_ptr<EngineState> usaceProfile(const std::function<double(int)>& angle,
                                          double limitedFactor = 1.0) {
    auto st = makePile(30, 25.0, 12.0, 0.0);
    for (int i = 1; i <= 30; ++i) {
        st->SoilType(i) = 1.0;
        st->FrictionAngle(i) = angle(i);
        st->EffectiveStress(2 * i - 1) = 0.2 * (i - 1);
        st->EffectiveStress(2 * i) = 0.2 * i;
        st->LimitedStress(2 * i) = 0.1 * i * limitedFactor;
    }
    st->CurrentMethod = MethodUSACE;
    return st;
}

TEST(ProfileUsaceLimit, AngleAndDepthRules) {
    struct Expect {
        int segment;
        double top;
        double bottom;
    };
    struct Case {
        const char* note;
        std::function<double(int)> angle;
        std::vector<Expect> expect;
    };
    // NQTAB1: 33 -> 36.5, 36 -> 56, 36.5 -> 59.
    const std::vector<Case> cases{
        // 33 degrees takes the D10 rule: segment 12 (top 11 ft = D10) is not
        // limited; segment 13 sets the limit 1.3 for the rest of the call.
        {"33 degrees",
         [](int) { return 33.0; },
         {{12, 2.2 * 36.5, 2.4 * 36.5},
          {13, 1.3 * 36.5, 1.3 * 36.5},
          {25, 1.3 * 36.5, 1.3 * 36.5}}},
        // 36 takes the D15 rule: segment 18 (top 17 > 16) sets S15 = 1.8.
        {"36 degrees",
         [](int) { return 36.0; },
         {{17, 3.2 * 56, 3.4 * 56}, {18, 1.8 * 56, 1.8 * 56}, {30, 1.8 * 56, 1.8 * 56}}},
        // 36.5: between D15 and D20 S15 is unset (0): no limit; segment 23
        // (top 22 > 21) sets S20 = 2.3. Segment 22 (top 21 = D20) is not.
        {"36.5 degrees",
         [](int) { return 36.5; },
         {{22, 4.2 * 59, 4.4 * 59}, {23, 2.3 * 59, 2.3 * 59}, {30, 2.3 * 59, 2.3 * 59}}},
        // 36 down to 19 ft sets S15 at segment 18; the 36.5 segments below
        // take S15 until D20, then set S20.
        {"36 over 36.5",
         [](int i) { return i <= 19 ? 36.0 : 36.5; },
         {{18, 1.8 * 56, 1.8 * 56}, {20, 1.8 * 59, 1.8 * 59}, {23, 2.3 * 59, 2.3 * 59}}},
    };
    for (const Case& c : cases) {
        auto st = usaceProfile(c.angle);
        UNITEB(*st);
        for (const Expect& e : c.expect) {
            EXPECT_NEAR(st->Profile.UnitEndBearing(2 * e.segment - 1), e.top, 1e-9)
                << c.note << " segment " << e.segment;
            EXPECT_NEAR(st->Profile.UnitEndBearing(2 * e.segment), e.bottom, 1e-9)
                << c.note << " segment " << e.segment;
        }
    }
}

TEST(ProfileUsaceLimit, LimitNotBelowBottomStressAndCriticalDepthOption) {
    // A limit of 1.3 that is not below the bottom stress (0.05 ksf a foot
    // here) leaves the values alone.
    auto st = usaceProfile([](int) { return 33.0; });
    for (int i = 1; i <= 30; ++i) {
        st->EffectiveStress(2 * i - 1) = 0.05 * (i - 1);
        st->EffectiveStress(2 * i) = 0.05 * i;
    }
    UNITEB(*st);
    EXPECT_NEAR(st->Profile.UnitEndBearing(25), 0.6 * 36.5, 1e-9);
    EXPECT_NEAR(st->Profile.UnitEndBearing(26), 0.65 * 36.5, 1e-9);

    // With a critical-depth option the three depths are the critical depth:
    // 5 ft, so segment 7 (top 6) sets the limit 0.7, segment 6 does not.
    auto opt = usaceProfile([](int) { return 33.0; });
    opt->CriticalDepthOption = 1;
    opt->CriticalDepth = 5.0;
    UNITEB(*opt);
    EXPECT_NEAR(opt->Profile.UnitEndBearing(12), 1.2 * 36.5, 1e-9);
    EXPECT_NEAR(opt->Profile.UnitEndBearing(13), 0.7 * 36.5, 1e-9);
}

TEST(ProfileUsaceLimit, S15AndS20KeptForTheRun) {
    // A second USACE group with twice the limited stress: S15 and S20 keep
    // the first group's values.
    auto st = usaceProfile([](int i) { return i <= 19 ? 36.0 : 36.5; });
    UNITEB(*st);
    EXPECT_NEAR(st->Profile.S15, 1.8, kTol);
    EXPECT_NEAR(st->Profile.S20, 2.3, kTol);
    for (int i = 1; i <= 30; ++i) st->LimitedStress(2 * i) = 0.2 * i;
    UNITEB(*st);
    EXPECT_NEAR(st->Profile.UnitEndBearing(36), 1.8 * 56, 1e-9);
    EXPECT_NEAR(st->Profile.UnitEndBearing(46), 2.3 * 59, 1e-9);

    // The D10 limit starts from 0 in every call: found again at segment
    // 13 (2.6), where the last call ended on S20.
    for (int i = 1; i <= 30; ++i) st->FrictionAngle(i) = 33.0;
    UNITEB(*st);
    EXPECT_NEAR(st->Profile.UnitEndBearing(40), 2.6 * 36.5, 1e-9);
}

// ------------------------------------------------------------ EBFORC

TEST(ProfileEndBearingForce, SectionTipAreaAndCone) {
    // Three segments, OD 12 in; unit end bearing 1 .. 6 along the pairs;
    // layer qc 1000 i lb/ft2 = i ksf in segment i.
    struct Case {
        const char* note;
        int method;
        double enhancedID;
        double tipArea;
        std::vector<double> expected;
    };
    // Areas: closed 0.7853975 x 144 / 144; ID 6: 0.7853975 x 108 / 144 =
    // 0.589048125.
    const double c = 0.7853975;
    const double a = 0.589048125;
    const std::vector<Case> cases{
        {"API closed", MethodAPI, 0.0, 0.0, {1 * c, 2 * c, 3 * c, 4 * c, 5 * c, 6 * c}},
        {"API open", MethodAPI, 6.0, 0.0, {1 * a, 2 * a, 3 * a, 4 * a, 5 * a, 6 * a}},
        {"API tip area", MethodAPI, 6.0, 2.0, {2, 4, 6, 8, 10, 12}},
        {"NGI closed", MethodNGI, 0.0, 0.0, {1 * c, 2 * c, 3 * c, 4 * c, 5 * c, 6 * c}},
        // Open, from NGI on: a top value takes its own segment's qc, a
        // bottom value the next segment's, the last bottom its own.
        {"NGI open", MethodNGI, 6.0, 0.0, {1 * a, 2 * a, 2 * a, 3 * a, 3 * a, 3 * a}},
        {"General open", MethodGeneral, 6.0, 0.0, {1 * a, 2 * a, 2 * a, 3 * a, 3 * a, 3 * a}},
        {"UWA open tip area", MethodUWA, 6.0, 2.0, {2, 4, 4, 6, 6, 6}},
    };
    for (const Case& cs : cases) {
        auto st = makePile(3, 2.0, 12.0, 0.0);
        st->EnhancedEndID = cs.enhancedID;
        st->TipArea = cs.tipArea;
        st->CurrentMethod = cs.method;
        for (int i = 1; i <= 3; ++i) st->ConeResistance(i) = 1000.0 * i;
        for (int k = 1; k <= 6; ++k) st->Profile.UnitEndBearing(k) = k;
        EBFORC(*st);
        for (int k = 1; k <= 6; ++k)
            EXPECT_NEAR(st->Profile.EndBearingForce(k),
                        cs.expected[static_cast<std::size_t>(k - 1)], 1e-9)
                << cs.note << " value " << k;
    }
}

// ------------------------------------------------------------ PLUGFR, ULTSUM

std::unique_ptr<EngineState> plugProfile() {
    // Inside diameter 12 in: the plug perimeter is 3.14159 ft.
    auto st = makePile(3, 2.0, 13.0, 12.0);
    EngineState& s = *st;
    // Segment 1 clay: su 1, bottom stress 0.5: psi 2, alpha 0.5 / 2^0.25 =
    // 0.420448, remolded 0.8: 0.336359.
    s.ShearStrength(1) = 1.0;
    s.RemoldedStrength(1) = 0.8;
    s.EffectiveStress(2) = 0.5;
    // Segment 2 clay: su 0.2, bottom 0.8: psi 0.25, alpha 1 (0.5 / 0.5).
    s.ShearStrength(2) = 0.2;
    s.RemoldedStrength(2) = 0.5;
    s.EffectiveStress(4) = 0.8;
    // Segment 3 sand: K 0.8, 35 degrees, stresses 0.5 and 1.0: 0.8 x
    // stress x tan(30 / 57.2958) = 0.230940 and 0.461880, held to 0.4.
    s.SoilType(3) = 1.0;
    s.EarthPressureCoefficient(3) = 0.8;
    s.FrictionAngle(3) = 35.0;
    s.EffectiveStress(5) = 0.5;
    s.EffectiveStress(6) = 1.0;
    s.MaxSideFriction(3) = 0.4;
    return st;
}

TEST(ProfilePlugFriction, ComputedForMethodsWithoutStore) {
    for (int method : {MethodLambda, MethodGeneral}) {
        auto st = plugProfile();
        st->CurrentMethod = method;
        PLUGFR(*st);
        const ProfileBlock& p = st->Profile;
        const double u1 = 0.33635856610148585;
        const double u3t = 0.2309400078251448;
        EXPECT_NEAR(p.UnitPlugFriction(1), u1, 1e-12);
        EXPECT_NEAR(p.UnitPlugFriction(2), u1, 1e-12);
        EXPECT_NEAR(p.UnitPlugFriction(3), 0.5, 1e-12);
        EXPECT_NEAR(p.UnitPlugFriction(4), 0.5, 1e-12);
        EXPECT_NEAR(p.UnitPlugFriction(5), u3t, 1e-9);
        EXPECT_NEAR(p.UnitPlugFriction(6), 0.4, 1e-12);
        // Forces: 1 ft x mean x 3.14159, accumulated.
        const double f1 = u1 * 3.14159;
        const double f2 = f1 + 0.5 * 3.14159;
        const double f3 = f2 + (u3t + 0.4) / 2 * 3.14159;
        const double expected[] = {0.0, f1, f1, f2, f2, f3};
        for (int k = 1; k <= 6; ++k) EXPECT_NEAR(p.PlugFriction(k), expected[k - 1], 1e-9) << k;
    }
}

TEST(ProfilePlugFriction, MethodStoreReplacesWithoutLimit) {
    // API RP-2A (and FHWA, USACE, the CPT methods) take their own inner
    // friction: the clay's top value for both ends, the sand's pair as
    // stored, above the sand's side-friction limit of 0.4.
    for (int method : {MethodFHWA, MethodUSACE, MethodAPI, MethodNGI, MethodUWA}) {
        auto st = plugProfile();
        st->CurrentMethod = method;
        NodeArray& store = st->Profile.InnerFrictionStore(method);
        const double values[] = {0.1, 0.7, 0.2, 0.9, 0.6, 0.8};
        for (int k = 1; k <= 6; ++k) store(k) = values[k - 1];
        PLUGFR(*st);
        const double expected[] = {0.1, 0.1, 0.2, 0.2, 0.6, 0.8};
        for (int k = 1; k <= 6; ++k)
            EXPECT_NEAR(st->Profile.UnitPlugFriction(k), expected[k - 1], kTol)
                << "method " << method << " value " << k;
        EXPECT_NEAR(st->Profile.PlugFriction(6), (0.1 + 0.2 + 0.7) * 3.14159, 1e-9);
    }
}

TEST(ProfilePlugFriction, ZeroStressClayAndLowAngleSandStayFinite) {
    // A clay bottom stress of 0 is raised to 1.0E-10 (kept) so that su /
    // stress stays finite; a sand angle under 5 degrees gives no plug
    // friction rather than a negative one.
    auto st = plugProfile();
    st->EffectiveStress(2) = 0.0;
    st->FrictionAngle(3) = 0.0;
    st->CurrentMethod = MethodLambda;
    PLUGFR(*st);
    EXPECT_DOUBLE_EQ(st->EffectiveStress(2), 1.0E-10);
    // psi = 1e10, alpha = 0.5 / 1e10^0.25 = 0.00158114, x 0.8.
    EXPECT_NEAR(st->Profile.UnitPlugFriction(1), 0.0012649110640673518, 1e-15);
    EXPECT_EQ(st->Profile.UnitPlugFriction(5), 0.0);
    EXPECT_EQ(st->Profile.UnitPlugFriction(6), 0.0);
}

TEST(ProfileUnpluggedTip, SumAndPlugConditionTwo) {
    for (int plug : {0, 2}) {
        auto st = makePile(2, 1.0, 12.0, 11.0);
        st->PlugCondition = plug;
        for (int k = 1; k <= 4; ++k) {
            st->Profile.EndBearingForce(k) = k;
            st->Profile.PlugFriction(k) = 10.0 * k;
        }
        ULTSUM(*st);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_NEAR(st->Profile.UnpluggedTip(k), plug == 2 ? k : 11.0 * k, kTol) << plug;
            EXPECT_NEAR(st->Profile.PlugFriction(k), plug == 2 ? 0.0 : 10.0 * k, kTol) << plug;
        }
    }
}

// ------------------------------------------------------------ PENTAB

TEST(ProfilePenetrationTable, ResamplesAtPoints) {
    // Four 1 ft segments, pile 3 ft: points 1 .. 4 at 0 .. 3 ft. Unplugged
    // tip pairs 10 i (top), 10 i + 5 (bottom): a point on a boundary takes
    // the upper segment's bottom value. Plug friction 2 x depth; enhanced
    // end section 1.5 ft: the plug above it is 0 at 0 and 1 ft, 2 x 0.5 = 1
    // at 2 ft, 2 x 1.5 = 3 at 3 ft.
    auto st = makePile(4, 3.0, 12.0, 11.0);
    st->EnhancedEndLength = 1.5;
    for (int i = 1; i <= 4; ++i) {
        st->Profile.UnpluggedTip(2 * i - 1) = 10.0 * i;
        st->Profile.UnpluggedTip(2 * i) = 10.0 * i + 5.0;
        st->Profile.PlugFriction(2 * i - 1) = 2.0 * (i - 1);
        st->Profile.PlugFriction(2 * i) = 2.0 * i;
    }
    PENTAB(*st);
    const ProfileBlock& p = st->Profile;
    const double depth[] = {0, 1, 2, 3};
    const double atPoint[] = {10, 15, 25, 35};
    const double above[] = {0, 0, 1, 3};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(p.TipTableDepth(k), depth[k - 1], kTol) << k;
        EXPECT_NEAR(p.UnpluggedAtPoint(k), atPoint[k - 1], kTol) << k;
        EXPECT_NEAR(p.PlugAboveEndSection(k), above[k - 1], kTol) << k;
        EXPECT_NEAR(p.UnpluggedCapacity(k), atPoint[k - 1] - above[k - 1], kTol) << k;
    }
    EXPECT_EQ(profilePointCount(*st), 4);
}

// ------------------------------------------------------------ TIPCAP

// A closed pile (no inside diameter), OD 12 in (1 ft, h = 1.5 ft), 10
// segments, pile 6 ft (points 1 .. 7), unit end bearing equal to the depth
// (top value the segment's top, bottom value its bottom). The plugged force
// is At x depth with At = 0.7853975; its average over z -/+ 1.5 ft is At x z
// once z >= 1.5, and from the ground line (z + 1.5)^2 / 2 / 3 x At above.
std::unique_ptr<EngineState> linearBearing() {
    auto st = makePile(10, 6.0, 12.0, 0.0);
    st->CurrentMethod = MethodLambda;
    for (int i = 1; i <= 10; ++i) {
        st->Profile.UnitEndBearing(2 * i - 1) = i - 1.0;
        st->Profile.UnitEndBearing(2 * i) = i;
    }
    return st;
}

TEST(ProfileTipCapacity, AveragingNearGroundLineAndLimit) {
    const double at = 0.7853975;
    auto st = linearBearing();
    TIPCAP(*st);
    // z = 0: 1.5^2 / 6 = 0.375; z = 1: 2.5^2 / 6 = 1.041667; z = 2: (3.5^2 -
    // 0.5^2) / 6 = 2.
    const double avg[] = {0.375, 6.25 / 6.0, 2, 3, 4, 5, 6};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_NEAR(st->Profile.AveragedPluggedTip(k), avg[k - 1] * at, 1e-9) << k;
        EXPECT_NEAR(st->TipCapacity(k), avg[k - 1] * at, 1e-9) << k;
        EXPECT_EQ(st->PlugState(k, MethodLambda), 1) << k;
    }

    // A layer limit of 2.5 ksf: the averaged limit force is 2.5 At (1.25 At
    // and 2.0833 At near the ground line), which caps from 3 ft down.
    auto lim = linearBearing();
    for (int i = 1; i <= 10; ++i) lim->MaxEndBearing(i) = 2.5;
    TIPCAP(*lim);
    const double capped[] = {0.375, 6.25 / 6.0, 2, 2.5, 2.5, 2.5, 2.5};
    for (int k = 1; k <= 7; ++k) EXPECT_NEAR(lim->TipCapacity(k), capped[k - 1] * at, 1e-9) << k;
    EXPECT_NEAR(lim->Profile.AveragedLimitForce(1), 1.25 * at, 1e-9);
}

TEST(ProfileTipCapacity, TaperNarrowsTheTip) {
    // Uniform unit end bearing 10. Pile 5 ft at 2 degrees: d = 1 - 2 x 5 x
    // tan(2 x 0.01745) = 0.650858; At x 10 = 3.327073 once z >= 1.5.
    auto st = makePile(10, 5.0, 12.0, 0.0);
    st->CurrentMethod = MethodAPI;
    st->TaperAngle = 2.0;
    for (int k = 1; k <= 20; ++k) st->Profile.UnitEndBearing(k) = 10.0;
    TIPCAP(*st);
    EXPECT_NEAR(st->TipCapacity(4), 3.3270729534390924, 1e-9);

    // A taper that closes the tip (5 degrees over 20 ft narrows a 1 ft pile
    // by 3.5 ft) leaves no plugged tip capacity.
    auto closedTip = makePile(30, 20.0, 12.0, 0.0);
    closedTip->CurrentMethod = MethodAPI;
    closedTip->TaperAngle = 5.0;
    for (int k = 1; k <= 60; ++k) closedTip->Profile.UnitEndBearing(k) = 10.0;
    TIPCAP(*closedTip);
    for (int k = 1; k <= 21; ++k) EXPECT_EQ(closedTip->TipCapacity(k), 0.0) << k;

    // A given tip area replaces the tapered one.
    closedTip->TipArea = 0.5;
    TIPCAP(*closedTip);
    EXPECT_NEAR(closedTip->TipCapacity(10), 5.0, 1e-9);
}

TEST(ProfileTipCapacity, IcpTakesTheGreaterOfPluggedAndAnnulusForce) {
    // Tip area 1 ft2, open pile, sand with qc 20 ksf: ICP/MTD's unit end
    // bearing on the open tip is 5.361438, while its annulus force takes
    // qc itself (20): the plugged force is raised to 20. NGI keeps its own.
    for (int method : {MethodICPMTD, MethodNGI}) {
        auto st = makePile(10, 5.0, 12.0, 11.0);
        st->TipArea = 1.0;
        for (int i = 1; i <= 10; ++i) {
            st->SoilType(i) = 1.0;
            st->FrictionAngle(i) = 30.0;
            st->ConeResistance(i) = 20000.0;
        }
        st->CurrentMethod = method;
        UNITEB(*st);
        EBFORC(*st);
        TIPCAP(*st);
        const double expected = method == MethodICPMTD ? 20.0 : st->Profile.UnitEndBearing(7);
        EXPECT_NEAR(st->Profile.PluggedTipForce(7), expected, 1e-9) << method;
        EXPECT_NEAR(st->Profile.PluggedTipForce(8), expected, 1e-9) << method;
    }
}

// The open clay pile of the plug decision: OD 12, ID 11 in, clay of 9 su =
// 9 ksf, plug friction 1 ksf on the inside (remolded 2 x alpha 0.5, or the
// method's store), pile 6 ft (points at 0 .. 6 ft).
//   annulus force  9 x 0.7853975 x 23 / 144 = 1.12900891
//   plug friction  1 x 3.14159 x 11 / 12 = 2.87979083 a foot
//   unplugged      1.12900891 + 2.87979083 z
//   plugged        9 x 0.7853975 = 7.0685775, x 0.5 at 0 ft, x 2.5/3 at 1 ft
// So the unplugged capacity is not above the plugged one at 0, 1 and 2 ft
// (case B) and is above it from 3 ft down (case C).
std::unique_ptr<EngineState> openClayPile(int plugCondition) {
    auto st = makePile(12, 6.0, 12.0, 11.0);
    st->PlugCondition = plugCondition;
    for (int i = 1; i <= 12; ++i) {
        st->RemoldedStrength(i) = 2.0;
        // 9 ksf: the annulus force of the methods from NGI on on an open
        // tip takes the cone resistance, here equal to 9 su.
        st->ConeResistance(i) = 9000.0;
    }
    for (int m = 1; m <= MethodCount; ++m)
        for (int k = 1; k <= 24; ++k) st->Profile.InnerFrictionStore(m)(k) = 1.0;
    return st;
}

double unpluggedAt(double z) { return 9 * 0.7853975 * 23 / 144 + 3.14159 * 11 / 12 * z; }
double pluggedAt(double z) {
    const double full = 9 * 0.7853975;
    if (z < 0.5) return full * 0.5;
    if (z < 1.5) return full * 2.5 / 3;
    return full;
}

TEST(ProfilePlugDecision, OpenPileByPlugConditionAndMethod) {
    struct Case {
        const char* note;
        int plug;
        int method;
        // Per point: which value the tip capacity, the method's table and
        // the state take in case B (points at 0, 1, 2 ft); case C points
        // always take the plugged value with state 1.
        bool tipPluggedInB;
        bool tablePluggedInB;
        int stateInB;
    };
    const std::vector<Case> cases{
        {"computed, Lambda", 0, MethodLambda, false, false, 2},
        {"computed, API", 0, MethodAPI, false, false, 2},
        {"plugged, Lambda keeps unplugged", 1, MethodLambda, false, false, 1},
        {"plugged, API", 1, MethodAPI, true, true, 1},
        {"plugged, NGI", 1, MethodNGI, true, true, 1},
        {"plugged, FHWA table plugged", 1, MethodFHWA, false, true, 1},
        {"plugged, USACE table plugged", 1, MethodUSACE, false, true, 1},
    };
    for (const Case& c : cases) {
        auto st = openClayPile(c.plug);
        capacityProfile(*st, c.method);
        EXPECT_EQ(st->CurrentMethod, c.method);
        for (int k = 1; k <= 7; ++k) {
            const double z = k - 1.0;
            const bool caseB = z < 2.5;
            const double tip = caseB && !c.tipPluggedInB ? unpluggedAt(z) : pluggedAt(z);
            const double table = caseB && !c.tablePluggedInB ? unpluggedAt(z) : pluggedAt(z);
            EXPECT_NEAR(st->TipCapacity(k), tip, 1e-9) << c.note << " z " << z;
            EXPECT_NEAR(st->Method(c.method).TipForce(k), table, 1e-9) << c.note << " z " << z;
            EXPECT_EQ(st->PlugState(k, c.method), caseB ? c.stateInB : 1) << c.note << " z " << z;
        }
    }
}

TEST(ProfilePlugDecision, UnpluggedConditionAndClosedEnds) {
    // Plug condition 2: no plug friction, every point the annulus force,
    // state 2.
    auto st = openClayPile(2);
    capacityProfile(*st, MethodAPI);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_NEAR(st->TipCapacity(k), unpluggedAt(0.0), 1e-9) << k;
        EXPECT_EQ(st->PlugState(k, MethodAPI), 2) << k;
    }

    // A closed end is always plugged, whatever the plug condition: the
    // averaged full-area value.
    auto closedEnd = openClayPile(2);
    closedEnd->ClosedEnd = 1;
    capacityProfile(*closedEnd, MethodAPI);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_NEAR(closedEnd->TipCapacity(k), pluggedAt(k - 1.0), 1e-9) << k;
        EXPECT_EQ(closedEnd->PlugState(k, MethodAPI), 1) << k;
    }

    // An enhanced end section that closes the tip (no inside diameter
    // there): the unplugged capacity is the full-area force, case B from
    // 2 ft down, but the state is plugged.
    auto section = openClayPile(0);
    section->EnhancedEndID = 0.0;
    section->EnhancedEndLength = 2.0;
    capacityProfile(*section, MethodLambda);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_NEAR(section->TipCapacity(k), pluggedAt(k - 1.0), 1e-9) << k;
        EXPECT_EQ(section->PlugState(k, MethodLambda), 1) << k;
    }
}

// ------------------------------------------------------------ tension

struct WeightCase {
    const char* note;
    int units;
    double od, id;
    int pileType;
    int closedEnd;
    double constantArea;
    double waterDepth;
    int plug;
    std::function<double(double)> weight;  // W(z) by hand
};

TEST(ProfileTension, SelfWeightAtEveryPoint) {
    // Steel 0.49, water 0.0624, buoyant 0.4276 kips/ft3; OD 12 / ID 11 in:
    // As = 0.7853975 x 23 / 144.
    const double as = 0.7853975 * 23 / 144;
    const double full = 0.7853975;
    const std::vector<WeightCase> cases{
        {"open, computed", 1, 12, 11, 1, 0, 0.0, 3.0, 0,
         [=](double z) { return z <= 3 ? z * as * 0.49 : 3 * as * 0.49 + (z - 3) * as * 0.4276; }},
        {"open, unplugged", 1, 12, 11, 1, 0, 0.0, 3.0, 2,
         [=](double z) { return z <= 3 ? z * as * 0.49 : 3 * as * 0.49 + (z - 3) * as * 0.4276; }},
        // Timber (type 2, 0.05) with a shallow water table: 0.5 ft becomes
        // 0.1 ft.
        {"timber, water 0.5", 1, 12, 11, 2, 0, 0.0, 0.5, 0,
         [=](double z) {
             return z <= 0.1 ? z * as * 0.05 : 0.1 * as * 0.05 + (z - 0.1) * as * (0.05 - 0.0624);
         }},
        // Closed, type 4 with a constant area of 10 in2: the full section's
        // buoyancy below the water table.
        {"closed type 4, constant area", 1, 12, 0, 4, 0, 10.0, 3.0, 0,
         [=](double z) {
             const double a = 10.0 / 144;
             return z <= 3 ? z * a * 0.49 : z * a * 0.49 - full * 0.0624 * (z - 3);
         }},
        // Same section open (type 4 but not case A): the ordinary weight.
        {"open type 4, constant area", 1, 12, 11, 4, 0, 10.0, 3.0, 0,
         [=](double z) {
             const double a = 10.0 / 144;
             return z <= 3 ? z * a * 0.49 : 3 * a * 0.49 + (z - 3) * a * 0.4276;
         }},
        // Type 1 closed end with a constant area: the full-section rule.
        {"closed-end type 1, constant area", 1, 12, 11, 1, 1, 10.0, 3.0, 0,
         [=](double z) {
             const double a = 10.0 / 144;
             return z <= 3 ? z * a * 0.49 : z * a * 0.49 - full * 0.0624 * (z - 3);
         }},
        // SI concrete (type 3, 23.563051 kN/m3), water 9.8, OD 300 / ID 280
        // mm: As = 0.7853975 x 11600 / 1e6.
        {"SI concrete", 2, 300, 280, 3, 0, 0.0, 1.0, 0,
         [=](double z) {
             const double a = 0.7853975 * 11600 / 1.0E6;
             return z <= 1 ? z * a * 23.563051
                           : 1 * a * 23.563051 + (z - 1) * a * (23.563051 - 9.8);
         }},
    };
    for (const WeightCase& c : cases) {
        auto st = openClayPile(c.plug);
        st->Units = c.units;
        st->OuterDiameter = c.od;
        st->InnerDiameter = c.id;
        st->EnhancedEndID = c.id;
        st->PileType = c.pileType;
        st->ClosedEnd = c.closedEnd;
        st->ConstantArea = c.constantArea;
        st->WaterDepth = c.waterDepth;
        st->LoadingType = 1;
        capacityProfile(*st, MethodAPI);
        for (int k = 1; k <= 7; ++k) {
            const double z = k - 1.0;
            EXPECT_NEAR(st->TipCapacity(k), c.weight(z), 1e-9) << c.note << " z " << z;
            EXPECT_NEAR(st->Method(MethodAPI).TipForce(k), c.weight(z), 1e-9) << c.note;
            EXPECT_EQ(st->PlugState(k, MethodAPI), 1) << c.note << " z " << z;
        }
        if (c.waterDepth < 1.0) {
            EXPECT_DOUBLE_EQ(st->WaterDepth, 0.1) << c.note;
        }
    }
}

TEST(ProfileTension, GeneralMethodEndForceIsTheSelfWeight) {
    // Under tension the General group's end force is the self weight at
    // every point, also where the unplugged capacity is the greater (case
    // C, 3 ft down) and where it is not (case B).
    const double as = 0.7853975 * 23 / 144;
    auto st = openClayPile(0);
    st->LoadingType = 1;
    for (int k = 1; k <= 7; ++k) st->Profile.GeneralEndForce(k) = 99.0;
    capacityProfile(*st, MethodGeneral);
    for (int k = 1; k <= 7; ++k) {
        const double w = (k - 1.0) * as * 0.49;
        EXPECT_NEAR(st->Profile.GeneralEndForce(k), w, 1e-9) << k;
        EXPECT_NEAR(st->Method(MethodGeneral).TipForce(k), w, 1e-9) << k;
    }
}

// ------------------------------------------------------------ units

// One pile in one profile, described in SI and handed to the steps either as
// it is or in English units (ft, in, ksf, the layer qc in lb/ft2, the CPT
// table in ksf). Under compression every formula of the steps for FHWA,
// USACE (with a given critical depth), ICP/MTD and UWA is the same in both
// systems, so the English unit end bearing times 47.88 and the English tip
// capacity times 47.88 x 0.3048^2 must give the SI values; a unit slip in
// either system's branch shows up here.
struct BothUnits {
    const char* note;
    bool open;
    int plug;
    double taper;
    bool cptTable;
};

constexpr double KsfToKpa = 47.88;
constexpr double FtToM = 0.3048;

std::unique_ptr<EngineState> bothUnitsPile(int units, const BothUnits& c) {
    const bool en = units == 1;
    const double len = en ? 1.0 / FtToM : 1.0;        // a metre in ft | m
    const double dia = en ? 1.0 / 25.4 : 1.0;         // a millimetre in in | mm
    const double stress = en ? 1.0 / KsfToKpa : 1.0;  // a kPa in ksf | kPa
    const double layerQc = en ? 1000.0 / KsfToKpa : 1.0;

    auto st = makePile(12, 8.0 * len, 610.0 * dia, c.open ? 570.0 * dia : 0.0);
    EngineState& s = *st;
    s.Units = units;
    s.Increment = len;
    s.PlugCondition = c.plug;
    s.ClayCondition = 1;
    s.TaperAngle = c.taper;
    s.CriticalDepthOption = 2;
    s.CriticalDepth = 5.0 * len;
    // Sand 1-3 at 32 degrees, clay 4-6, sand 7-12 at 36 degrees.
    for (int i = 1; i <= 12; ++i) {
        s.SegmentTop(i) = (i - 1) * len;
        s.SegmentBottom(i) = i * len;
        const bool clay = i >= 4 && i <= 6;
        s.SoilType(i) = clay ? 2.0 : 1.0;
        s.FrictionAngle(i) = clay ? 0.0 : (i <= 3 ? 32.0 : 36.0);
        s.ShearStrength(i) = clay ? (40.0 + 5.0 * i) * stress : 0.0;
        const double qc = clay ? 1500.0 : (i <= 3 ? 6000.0 : 15000.0);
        s.ConeResistance(i) = c.cptTable && !clay ? 0.0 : qc * layerQc;
        s.EffectiveStress(2 * i - 1) = 9.0 * (i - 1) * stress;
        s.EffectiveStress(2 * i) = 9.0 * i * stress;
        s.LimitedStress(2 * i - 1) = std::min(9.0 * (i - 1), 45.0) * stress;
        s.LimitedStress(2 * i) = std::min(9.0 * i, 45.0) * stress;
    }
    for (int m = 1; m <= MethodCount; ++m)
        for (int k = 1; k <= 24; ++k)
            s.Profile.InnerFrictionStore(m)(k) = 0.3 * s.EffectiveStress(k);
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

TEST(ProfileUnits, EnglishAndSIProjectsOfTheSamePileAgree) {
    const BothUnits cases[] = {
        {"closed", false, 0, 0.0, false},
        {"closed, tapered", false, 0, 0.5, false},
        {"open, computed plug", true, 0, 0.0, false},
        {"open, plugged", true, 1, 0.0, false},
        {"open, unplugged", true, 2, 0.0, false},
        {"open, CPT table", true, 0, 0.0, true},
    };
    const double forceRatio = KsfToKpa * FtToM * FtToM;
    auto same = [](double si, double en, double ratio) {
        return std::abs(si - en * ratio) <= 2.0E-5 * std::abs(si) + 1.0E-9;
    };
    for (const BothUnits& c : cases) {
        for (int method : {MethodFHWA, MethodUSACE, MethodICPMTD, MethodUWA}) {
            auto si = bothUnitsPile(2, c);
            auto en = bothUnitsPile(1, c);
            capacityProfile(*si, method);
            capacityProfile(*en, method);
            const std::string note = std::string(c.note) + ", method " + std::to_string(method);
            for (int k = 1; k <= 24; ++k)
                EXPECT_PRED3(same, si->Profile.UnitEndBearing(k), en->Profile.UnitEndBearing(k),
                             KsfToKpa)
                    << note << " value " << k;
            ASSERT_EQ(profilePointCount(*si), 9) << note;
            ASSERT_EQ(profilePointCount(*en), 9) << note;
            for (int k = 1; k <= 9; ++k) {
                EXPECT_PRED3(same, si->TipCapacity(k), en->TipCapacity(k), forceRatio)
                    << note << " point " << k;
                EXPECT_PRED3(same, si->Method(method).TipForce(k), en->Method(method).TipForce(k),
                             forceRatio)
                    << note << " point " << k;
                EXPECT_EQ(si->PlugState(k, method), en->PlugState(k, method))
                    << note << " point " << k;
            }
            EXPECT_GT(si->Method(method).TipForce(9), 1.0) << note;
        }
    }
}

// ------------------------------------------------------------ guards

TEST(ProfileGuards, NothingNonFinite) {
    // Sand without any cone value, zero stresses, an outside diameter of 0
    // with a given tip area, an inside diameter wider than the outside:
    // every method's group leaves finite values only.
    auto st = makePile(6, 4.0, 0.0, 0.0);
    st->TipArea = 1.0;
    st->EnhancedEndID = 0.0;
    for (int i = 1; i <= 6; ++i) {
        st->SoilType(i) = i % 2 == 0 ? 1.0 : 2.0;
        st->FrictionAngle(i) = 30.0;
        st->BearingFactor(i) = 20.0;
        st->EffectiveStress(2 * i - 1) = 0.0;
        st->EffectiveStress(2 * i) = 0.0;
    }
    for (double enhancedID : {0.0, 14.0}) {
        st->EnhancedEndID = enhancedID;
        st->OuterDiameter = enhancedID > 0 ? 12.0 : 0.0;
        for (int m = 1; m <= MethodCount; ++m) {
            capacityProfile(*st, m);
            for (int k = 1; k <= 12; ++k) {
                EXPECT_TRUE(std::isfinite(st->Profile.UnitEndBearing(k))) << m << " " << k;
                EXPECT_TRUE(std::isfinite(st->Profile.PlugFriction(k))) << m << " " << k;
            }
            for (int k = 1; k <= 5; ++k) {
                EXPECT_TRUE(std::isfinite(st->TipCapacity(k))) << m << " " << k;
                EXPECT_TRUE(std::isfinite(st->Method(m).TipForce(k))) << m << " " << k;
            }
        }
    }
    // Without a diameter the averaging has no width: the force at the point.
    st->EnhancedEndID = 0.0;
    st->OuterDiameter = 0.0;
    st->CurrentMethod = MethodLambda;
    for (int k = 1; k <= 12; ++k) st->Profile.UnitEndBearing(k) = 3.0;
    TIPCAP(*st);
    EXPECT_NEAR(st->TipCapacity(3), 3.0, 1e-12);
}

TEST(ProfileGuards, PointCountStaysInsideTheTables) {
    auto st = makePile(2, 1.0E6, 12.0, 0.0);
    EXPECT_EQ(profilePointCount(*st), MaxPoints - 1);
    st->PileLength = 6.0;
    EXPECT_EQ(profilePointCount(*st), 7);
    st->PileLength = -1.0;
    EXPECT_EQ(profilePointCount(*st), 1);
}

}  // namespace
}  // namespace tarvo::engine
