#include "profile.h"

#include "charts.h"
#include "methods.h"
#include "segments.h"
#include "state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace tarvo::engine {

namespace {

// The method index m has the property `flag` in the method table; an index
// outside the table has none.
bool methodHas(int m, bool MethodRow::*flag) {
    const MethodRow* row = methodRowOfIndex(m);
    return row != nullptr && row->*flag;
}

bool english(const EngineState& st) { return st.Units == 1; }

// Clay and silt; everything else is sand.
bool isClayOrSilt(const EngineState& st, int i) { return st.SoilType(i) - 1.0 > 1.0E-6; }

// An open tip: an inside diameter at the tip.
bool openTip(const EngineState& st) { return st.EnhancedEndID > 1.0E-4; }

// The outside diameter (in | mm) in ft | m.
double diameterInLengthUnits(const EngineState& st) {
    return english(st) ? st.OuterDiameter / 12.0 : st.OuterDiameter / 1000.0;
}

// Reference pressure of the end-bearing rules, ksf | kPa.
double profilePa(const EngineState& st) { return english(st) ? 2.1168 : 100.0; }

// Area of a ring or disc from diameters in in | mm, in ft2 | m2.
double sectionArea(const EngineState& st, double outer, double inner) {
    const double a = 0.7853975 * (outer * outer - inner * inner);
    return english(st) ? a / 144.0 : a / 1.0E6;
}

bool hasNoLimit(double maxEndBearing) { return maxEndBearing == NoLimitValue; }

// Limiting unit end bearing of Revised Lambda and API RP-2A in sand, from
// the friction angle; linear between the rows, constant beyond.
double lambdaApiLimit(double angle, bool inEnglish) {
    static constexpr double angles[] = {20.0, 25.0, 30.0, 35.0, 40.0};
    static constexpr double ksf[] = {40.0, 60.0, 100.0, 200.0, 250.0};
    static constexpr double kpa[] = {1900.0, 2900.0, 4800.0, 9600.0, 12000.0};
    const double* v = inEnglish ? ksf : kpa;
    if (angle <= angles[0]) return v[0];
    for (int r = 1; r < 5; ++r)
        if (angle <= angles[r])
            return v[r - 1] +
                   (angle - angles[r - 1]) * (v[r] - v[r - 1]) / (angles[r] - angles[r - 1]);
    return v[4];
}

// Sand unit end bearing of NGI at one stress. Where the stress or the cone
// resistance is 0 the relative density runs off to infinity and the
// bearing goes to 0: that limit is taken instead of evaluating the log.
double ngiEndBearing(const EngineState& st, double qc, double stress) {
    const double pa = profilePa(st);
    if (!(qc > 0.0) || !(stress > 0.0)) return 0.0;
    const double dr = 0.4 * std::log(qc / (22.0 * std::sqrt(pa * stress)));
    if (openTip(st)) return 0.7 * qc / (1.0 + 3.0 * dr * dr);
    return 0.8 * qc / (1.0 + dr * dr);
}

// Sand unit end bearing of ICP/MTD. A pile without a diameter has no tip to
// scale by (the log would run off to infinity): no end bearing.
double icpEndBearing(const EngineState& st, double qc) {
    const double d = english(st) ? st.OuterDiameter * 25.4 : st.OuterDiameter;
    if (!(d > 1.0E-10)) return 0.0;
    const double r = d / 36.0;
    if (st.EnhancedEndID < 1.0E-4) {
        double q = (1.0 - 0.5 * std::log10(r)) * qc;
        if (d > 900.0) q = std::max(q, 0.3 * qc);
        return q;
    }
    double q = (0.5 - 0.25 * std::log10(r)) * qc;
    if (d > 900.0) q = std::max(q, 0.15 * qc);
    if (st.PlugCondition == 2) q = qc;
    return q;
}

// Inner / outer diameter at the tip, 0 without an outside diameter.
double tipDiameterRatio(const EngineState& st) {
    return st.OuterDiameter > 1.0E-10 ? st.EnhancedEndID / st.OuterDiameter : 0.0;
}

// Sand unit end bearing of Fugro. No cone resistance gives none (the root
// of a negative value would not be finite); an area ratio below 0 (inside
// wider than outside) counts as 0.
double fugroEndBearing(const EngineState& st, double qc) {
    const double pa = profilePa(st);
    if (!(qc > 0.0)) return 0.0;
    const double ratio = tipDiameterRatio(st);
    const double ar = std::max(0.0, 1.0 - ratio * ratio);
    return 8.5 * pa * std::sqrt(qc / pa) * std::pow(ar, 0.25);
}

// Sand unit end bearing of UWA.
double uwaEndBearing(const EngineState& st, double qc) {
    const double di = english(st) ? st.EnhancedEndID * 0.0254 : st.EnhancedEndID * 0.001;
    const double ffr = di > 0.0 ? std::min(1.0, std::pow(di / 1.5, 0.2)) : 0.0;
    const double ratio = tipDiameterRatio(st);
    const double ar = 1.0 - ffr * ratio * ratio;
    double q = (0.15 + 0.45 * ar) * qc;
    if (st.EnhancedEndID < 1.0E-4 || st.PlugCondition == 1)
        q = std::max(q, 0.3 * qc);
    else
        q = std::max(q, 0.15 * qc);
    return q;
}

// Clay unit end bearing of ICP/MTD, Fugro and UWA from the cone; empty
// where the 9 su of the other methods stands (an open tip left to compute
// its plug).
std::optional<double> clayConeEndBearing(const EngineState& st, double qc) {
    const bool drained = st.ClayCondition == 1;
    if (st.EnhancedEndID < 1.0E-6 || st.PlugCondition == 1) {
        if (st.PlugCondition == 1) return drained ? 0.65 * qc : 0.4 * qc;
        return drained ? 1.3 * qc : 0.8 * qc;
    }
    if (st.PlugCondition == 2) return drained ? 1.6 * qc : 1.0 * qc;
    return std::nullopt;
}

// USACE limiting stress before a sand segment's two values are formed.
void updateUsaceLimit(EngineState& st, int i, double d10, double d15, double d20, double& sl) {
    ProfileBlock& p = st.Profile;
    const double angle = st.FrictionAngle(i);
    const double d = st.SegmentTop(i);
    const double limited = st.LimitedStress(2 * i);
    if (angle <= 33.0 && d > d10) {
        if (sl < 1.0E-5) sl = limited;
    }
    if (angle > 33.0 && d > d15) {
        if (p.S15 < 1.0E-5 && angle <= 36.0) p.S15 = limited;
        sl = p.S15;
    }
    if (angle > 36.0 && d > d20) {
        if (p.S20 < 1.0E-5) p.S20 = limited;
        sl = p.S20;
    }
}

// Segment that holds depth z: segment lengths are added from the top until
// z lies at most 1.0E-6 below their sum; the last segment for depths below
// the profile. top receives the depth of its top: the sum up to the
// segment's bottom less its length, as a walk from the top would form it.
int segmentHolding(const SegmentWalk& walk, double z, double& top) {
    const int j =
        std::min(walk.first(z, [&](int i) { return z - walk.reached(i) <= 1.0E-6; }), walk.count());
    top = walk.reached(j) - walk.length(j);
    return j;
}

// The running integrals of the plugged tip force and of the limit force
// over whole segments from the ground line, added in segment order once
// per tip step: the sums a walk down to each segment would form.
struct TipIntegrals {
    std::array<double, MaxSegments + 1> force{};
    std::array<double, MaxSegments + 1> limit{};

    TipIntegrals(const ProfileBlock& p, int count) {
        for (int j = 1; j <= count; ++j) {
            const auto at = static_cast<std::size_t>(j);
            force[at] = force[at - 1] + p.PluggedTipIntegral(j);
            limit[at] = limit[at - 1] + p.LimitForceIntegral(j);
        }
    }
};

// Running integrals of the plugged tip force and of the limit force from
// the ground line to depth y. The holding segment is the first whose
// accumulated bottom is at least y - 1.0E-6.
void runningIntegrals(const EngineState& st, const SegmentWalk& walk, const TipIntegrals& sums,
                      double y, double& force, double& limit) {
    const ProfileBlock& p = st.Profile;
    force = 0.0;
    limit = 0.0;
    const int n = walk.count();
    if (n < 1) return;
    const double target = y - 1.0E-6;
    int j = walk.first(y, [&](int i) { return walk.reached(i) >= target; });
    double sum;
    if (j > n) {
        // Below the profile: the last segment's force carries on. The
        // whole-profile sums less the last segment's share, as a walk past
        // the bottom takes them back.
        j = n;
        const auto at = static_cast<std::size_t>(n);
        sum = walk.reached(n) - p.SegmentLength(n);
        force = sums.force[at] - p.PluggedTipIntegral(n);
        limit = sums.limit[at] - p.LimitForceIntegral(n);
    } else {
        const auto above = static_cast<std::size_t>(j - 1);
        sum = walk.reached(j - 1);
        force = sums.force[above];
        limit = sums.limit[above];
    }
    const double len = p.SegmentLength(j);
    const double dy = y - sum;
    const double f1 = p.PluggedTipForce(2 * j - 1);
    const double f2 = p.PluggedTipForce(2 * j);
    const double fy = len > 0.0 ? f1 + (f2 - f1) * dy / len : f1;
    force += dy * (f1 + fy) / 2.0;
    limit += p.LimitForce(j) * dy;
}

// Self weight of the pile down to depth z, buoyant below the water table.
// In case A (closed or solid section) with a given constant area, pile
// types 4, 5 and 7 (and type 1 with a closed end) take the full section's
// buoyancy below the water table instead.
double pileWeight(const EngineState& st, double z, bool closedCase) {
    const bool e = english(st);
    double as = sectionArea(st, st.OuterDiameter, st.InnerDiameter);
    if (st.ConstantArea > 1.0E-6) as = e ? st.ConstantArea / 144.0 : st.ConstantArea;
    const double af = sectionArea(st, st.OuterDiameter, 0.0);
    double pile = e ? 0.49 : 76.97263;
    if (st.PileType == 2) pile = e ? 0.05 : 7.8543506;
    if (st.PileType == 3) pile = e ? 0.15 : 23.563051;
    const double water = e ? 0.0624 : 9.8;
    const double buoyant = pile - water;
    const double wd = st.WaterDepth;

    if (z <= wd) return z * as * pile;
    const bool fullSection = st.PileType == 4 || st.PileType == 5 || st.PileType == 7 ||
                             (st.PileType == 1 && st.ClosedEnd == 1);
    if (closedCase && st.ConstantArea > 1.0E-5 && fullSection)
        return z * as * pile - af * water * (z - wd);
    return wd * as * pile + (z - wd) * as * buoyant;
}

}  // namespace

double pairValueAt(const SegmentWalk& walk, const NodeArray& a, double z) {
    if (walk.count() < 1) return 0.0;
    double top = 0.0;
    const int j = segmentHolding(walk, z, top);
    const double len = walk.length(j);
    const double v1 = a(2 * j - 1);
    const double v2 = a(2 * j);
    if (!(len > 0.0)) return v1;
    const double into = std::clamp(z - top, 0.0, len);
    return v1 + into * (v2 - v1) / len;
}

double pairValueAt(const EngineState& st, const NodeArray& a, double z) {
    if (st.SegmentCount < 1) return 0.0;
    return pairValueAt(SegmentWalk(st, st.SegmentCount), a, z);
}

double segmentConeResistance(const EngineState& st, int i, double pa) {
    const double layer = st.ConeResistance(i);
    if (layer >= 1.0E-5) return english(st) ? layer / 1000.0 : layer;
    if (st.CPTRowCount > 0) {
        const int rows = std::min(st.CPTRowCount, MaxCPTRows);
        return DEPINT(st.SegmentTop(i), rows,
                      std::span<const double>(st.CPTDepth.data(), MaxCPTRows),
                      std::span<const double>(st.CPTResistance.data(), MaxCPTRows));
    }
    return pa * st.BlowCount(i) * 2.8;
}

double segmentConeResistance(const EngineState& st, int i) {
    return segmentConeResistance(st, i, profilePa(st));
}

int profilePointCount(const EngineState& st) {
    if (!(st.Increment > 0.0)) return 1;
    const double n = std::trunc(st.PileLength / st.Increment + 1.0E-6);
    if (!(n >= 0.0)) return 1;
    return static_cast<int>(std::min(n + 1.0, static_cast<double>(MaxPoints - 1)));
}

void UNITEB(EngineState& st) {
    ProfileBlock& p = st.Profile;
    const int m = st.CurrentMethod;
    const bool e = english(st);
    const double od = diameterInLengthUnits(st);

    double d10 = 10.0 * od + 1.0;
    double d15 = 15.0 * od + 1.0;
    double d20 = 20.0 * od + 1.0;
    if (st.CriticalDepthOption > 0) d10 = d15 = d20 = st.CriticalDepth;
    double sl = 0.0;  // USACE limiting stress of this call

    for (int i = 1; i <= st.SegmentCount; ++i) {
        const int top = 2 * i - 1;
        const int bottom = 2 * i;

        if (isClayOrSilt(st, i)) {
            double q = 9.0 * st.ShearStrength(i);
            if (methodHas(m, &MethodRow::ClayEndFromCone)) {
                if (const auto fromCone = clayConeEndBearing(st, segmentConeResistance(st, i)))
                    q = *fromCone;
            }
            p.UnitEndBearing(top) = q;
            p.UnitEndBearing(bottom) = q;
            continue;
        }

        const double angle = st.FrictionAngle(i);
        const double maxEnd = st.MaxEndBearing(i);
        const double qc = methodHas(m, &MethodRow::ConeTable) ? segmentConeResistance(st, i) : 0.0;
        if (m == MethodUSACE) updateUsaceLimit(st, i, d10, d15, d20, sl);

        for (const int k : {top, bottom}) {
            const double stress = st.EffectiveStress(k);
            double q = 0.0;
            // Every method names its sand rule here (the build turns a
            // missing case into an error); an index outside the table gets 0.
            switch (static_cast<MethodIndex>(m)) {
                case MethodFHWA: {
                    const double db =
                        od > 1.0E-10 ? st.PileLength / od : std::numeric_limits<double>::max();
                    const double alpha = EBCHRT(angle, db);
                    double limit = 2.0 * NQTAB3(angle);
                    if (!e) limit *= 47.88;
                    limit = std::min(limit, maxEnd);
                    q = std::min(stress * alpha * NQTAB2(angle), limit);
                    break;
                }
                case MethodUSACE: {
                    const double n = NQTAB1(angle);
                    q = stress * n;
                    if (sl > 1.0E-5 && sl < st.EffectiveStress(bottom)) q = sl * n;
                    break;
                }
                case MethodLambda:
                case MethodAPI: {
                    const double limit = hasNoLimit(maxEnd) ? lambdaApiLimit(angle, e) : maxEnd;
                    q = std::min(stress * st.BearingFactor(i), limit);
                    break;
                }
                case MethodNGI:
                    q = ngiEndBearing(st, qc, stress);
                    break;
                case MethodICPMTD:
                    q = icpEndBearing(st, qc);
                    break;
                case MethodFugro:
                    q = fugroEndBearing(st, qc);
                    break;
                case MethodUWA:
                    q = uwaEndBearing(st, qc);
                    break;
                case MethodGeneral:
                    break;  // the General method has no sand end bearing
            }
            if (methodHas(m, &MethodRow::CapsSandEnd) && !hasNoLimit(maxEnd) && maxEnd > 0.001)
                q = std::min(q, maxEnd);
            p.UnitEndBearing(k) = q;
        }
    }
}

void EBFORC(EngineState& st) {
    ProfileBlock& p = st.Profile;
    const int n = st.SegmentCount;
    // The CPT-based and the General method take the cone resistance itself
    // on the annulus of an open pile: a top value its own segment's, a bottom
    // value the next segment's (the last segment's own at the bottom).
    const bool fromCone = methodHas(st.CurrentMethod, &MethodRow::AnnulusFromCone) && openTip(st);
    const double annulus = sectionArea(st, st.OuterDiameter, st.EnhancedEndID);
    for (int k = 1; k <= 2 * n; ++k) {
        const double q =
            fromCone ? segmentConeResistance(st, std::min(k / 2 + 1, n)) : p.UnitEndBearing(k);
        p.EndBearingForce(k) = st.TipArea > 1.0E-4 ? st.TipArea * q : q * annulus;
    }
}

void PLUGFR(EngineState& st) {
    ProfileBlock& p = st.Profile;
    const int m = st.CurrentMethod;
    const bool stored = methodHas(m, &MethodRow::InnerFriction);
    const double perimeterFactor =
        3.14159 * (english(st) ? st.EnhancedEndID / 12.0 : st.EnhancedEndID / 1000.0);

    p.PlugFriction(1) = 0.0;
    for (int i = 1; i <= st.SegmentCount; ++i) {
        const int top = 2 * i - 1;
        const int bottom = 2 * i;
        if (isClayOrSilt(st, i)) {
            if (st.EffectiveStress(bottom) < 1.0E-10) st.EffectiveStress(bottom) = 1.0E-10;
            const double psi = std::max(st.ShearStrength(i) / st.EffectiveStress(bottom), 1.0E-10);
            double alpha = psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25);
            alpha = std::min(alpha, 1.0);
            p.UnitPlugFriction(top) = alpha * st.RemoldedStrength(i);
            if (stored) p.UnitPlugFriction(top) = p.InnerFrictionStore(m)(top);
            p.UnitPlugFriction(bottom) = p.UnitPlugFriction(top);
        } else {
            // A friction angle of 5 degrees or less gives no plug friction
            // rather than a negative one.
            const double t = std::max(0.0, std::tan((st.FrictionAngle(i) - 5.0) / 57.2958));
            const double k0 = st.EarthPressureCoefficient(i);
            p.UnitPlugFriction(top) =
                std::min(k0 * st.EffectiveStress(top) * t, st.MaxSideFriction(i));
            p.UnitPlugFriction(bottom) =
                std::min(k0 * st.EffectiveStress(bottom) * t, st.MaxSideFriction(i));
            if (stored) {
                p.UnitPlugFriction(top) = p.InnerFrictionStore(m)(top);
                p.UnitPlugFriction(bottom) = p.InnerFrictionStore(m)(bottom);
            }
        }
        const double force = (st.SegmentBottom(i) - st.SegmentTop(i)) *
                             (p.UnitPlugFriction(top) + p.UnitPlugFriction(bottom)) / 2.0 *
                             perimeterFactor;
        p.PlugFriction(bottom) = p.PlugFriction(top) + force;
        if (i < st.SegmentCount) p.PlugFriction(bottom + 1) = p.PlugFriction(bottom);
    }
}

void ULTSUM(EngineState& st) {
    ProfileBlock& p = st.Profile;
    const int nodes = 2 * st.SegmentCount;
    if (st.PlugCondition == 2)
        for (int k = 1; k <= nodes; ++k) p.PlugFriction(k) = 0.0;
    for (int k = 1; k <= nodes; ++k) p.UnpluggedTip(k) = p.EndBearingForce(k) + p.PlugFriction(k);
}

void PENTAB(EngineState& st) {
    ProfileBlock& p = st.Profile;
    const int points = profilePointCount(st);
    p.TipTableDepth(1) = 0.0;
    p.UnpluggedAtPoint(1) = st.SegmentCount >= 1 ? p.UnpluggedTip(1) : 0.0;
    p.PlugAboveEndSection(1) = 0.0;
    const SegmentWalk walk(st, st.SegmentCount);
    for (int k = 2; k <= points; ++k) {
        const double z = (k - 1) * st.Increment;
        p.TipTableDepth(k) = z;
        p.UnpluggedAtPoint(k) = pairValueAt(walk, p.UnpluggedTip, z);
        const double above = z - st.EnhancedEndLength;
        p.PlugAboveEndSection(k) = above > 1.0E-6 ? pairValueAt(walk, p.PlugFriction, above) : 0.0;
    }
    for (int k = 1; k <= points; ++k)
        p.UnpluggedCapacity(k) = p.UnpluggedAtPoint(k) - p.PlugAboveEndSection(k);
}

void TIPCAP(EngineState& st) {
    ProfileBlock& p = st.Profile;
    const int m = st.CurrentMethod;
    const bool validMethod = m >= 1 && m <= MethodCount;
    const bool takesUserPlug = methodHas(m, &MethodRow::TakesUserPlug);
    const int points = profilePointCount(st);
    const double od = diameterInLengthUnits(st);
    const double h = 1.5 * od;

    // Tip area: the outside diameter narrowed by the taper down the pile;
    // a taper that closes the tip leaves no area.
    double d = od;
    if (st.TaperAngle > 0.0) d -= 2.0 * st.PileLength * std::tan(st.TaperAngle * 0.01745);
    d = std::max(d, 0.0);
    double at = 0.7853975 * d * d;
    if (st.TipArea > 1.0E-4) at = st.TipArea;

    for (int i = 1; i <= st.SegmentCount; ++i) {
        const int top = 2 * i - 1;
        const int bottom = 2 * i;
        const double len = st.SegmentBottom(i) - st.SegmentTop(i);
        p.SegmentLength(i) = len;
        p.PluggedTipForce(top) = at * p.UnitEndBearing(top);
        p.PluggedTipForce(bottom) = at * p.UnitEndBearing(bottom);
        if (m == MethodICPMTD) {
            p.PluggedTipForce(top) = std::max(p.PluggedTipForce(top), p.EndBearingForce(top));
            p.PluggedTipForce(bottom) =
                std::max(p.PluggedTipForce(bottom), p.EndBearingForce(bottom));
        }
        p.PluggedTipIntegral(i) = (p.PluggedTipForce(top) + p.PluggedTipForce(bottom)) / 2.0 * len;
        p.LimitForce(i) = at * st.MaxEndBearing(i);
        p.LimitForceIntegral(i) = p.LimitForce(i) * len;
    }

    // Plugged tip force averaged over 1.5 OD above and below each point,
    // held to the averaged limit force.
    const SegmentWalk walk(st, st.SegmentCount);
    const TipIntegrals sums(p, walk.count());
    for (int k = 1; k <= points; ++k) {
        const double z = (k - 1) * st.Increment;
        const double lower = z - h;
        if (lower < 1.0E-4) {
            p.LowerTipIntegral(k) = 0.0;
            p.LowerLimitIntegral(k) = 0.0;
        } else {
            runningIntegrals(st, walk, sums, lower, p.LowerTipIntegral(k), p.LowerLimitIntegral(k));
        }
        runningIntegrals(st, walk, sums, z + h, p.UpperTipIntegral(k), p.UpperLimitIntegral(k));
        if (3.0 * od > 1.0E-10) {
            p.AveragedPluggedTip(k) = (p.UpperTipIntegral(k) - p.LowerTipIntegral(k)) / (3.0 * od);
            p.AveragedLimitForce(k) =
                (p.UpperLimitIntegral(k) - p.LowerLimitIntegral(k)) / (3.0 * od);
        } else {
            // No width to average over: the values at the point itself.
            p.AveragedPluggedTip(k) =
                st.SegmentCount >= 1 ? pairValueAt(walk, p.PluggedTipForce, z) : 0.0;
            double top = 0.0;
            p.AveragedLimitForce(k) =
                st.SegmentCount >= 1 ? p.LimitForce(segmentHolding(walk, z, top)) : 0.0;
        }
        if (p.AveragedPluggedTip(k) - p.AveragedLimitForce(k) > 1.0E-6)
            p.AveragedPluggedTip(k) = p.AveragedLimitForce(k);
    }

    if (st.WaterDepth < 1.0) st.WaterDepth = 0.1;
    const bool tension = st.LoadingType == 1;
    const bool closed = st.InnerDiameter < 1.0E-10 || st.ClosedEnd == 1;

    for (int k = 1; k <= points; ++k) {
        const double z = (k - 1) * st.Increment;
        int state = 1;
        if (closed) {
            if (tension) p.AveragedPluggedTip(k) = pileWeight(st, z, true);
            st.TipCapacity(k) = p.AveragedPluggedTip(k);
            if (m == MethodFHWA) p.FHWATip(k) = st.TipCapacity(k);
            if (m == MethodUSACE) p.USACETip(k) = st.TipCapacity(k);
        } else if (p.UnpluggedCapacity(k) - p.AveragedPluggedTip(k) <= 1.0E-6 ||
                   st.PlugCondition == 2) {
            if (tension) {
                p.UnpluggedCapacity(k) = pileWeight(st, z, false);
                p.AveragedPluggedTip(k) = p.UnpluggedCapacity(k);
            }
            st.TipCapacity(k) = p.UnpluggedCapacity(k);
            if (m == MethodFHWA) p.FHWATip(k) = p.UnpluggedCapacity(k);
            if (m == MethodUSACE) p.USACETip(k) = p.UnpluggedCapacity(k);
            state = (st.EnhancedEndID < 1.0E-4 && st.EnhancedEndLength > 1.0E-4) ? 1 : 2;
            if (st.PlugCondition == 1) {
                // Plugged by the user: the plugged value, except for Revised
                // Lambda, whose table keeps the unplugged one.
                if (m == MethodFHWA) p.FHWATip(k) = p.AveragedPluggedTip(k);
                if (m == MethodUSACE) p.USACETip(k) = p.AveragedPluggedTip(k);
                if (takesUserPlug) st.TipCapacity(k) = p.AveragedPluggedTip(k);
                state = 1;
            } else if (st.PlugCondition == 2) {
                st.TipCapacity(k) = p.UnpluggedCapacity(k);
                state = 2;
            }
        } else {
            if (tension) p.AveragedPluggedTip(k) = pileWeight(st, z, false);
            st.TipCapacity(k) = p.AveragedPluggedTip(k);
            if (m == MethodFHWA) p.FHWATip(k) = st.TipCapacity(k);
            if (m == MethodUSACE) p.USACETip(k) = st.TipCapacity(k);
        }
        // The General method's end force is the tip value of its group in
        // every case (under tension, the self weight).
        if (m == MethodGeneral) p.GeneralEndForce(k) = st.TipCapacity(k);
        if (m == MethodFHWA) p.FHWADrivenPlugState(k) = state;
        if (tension) state = 1;
        if (validMethod) st.PlugState(k, m) = state;
    }
}

void capacityProfile(EngineState& st, int methodIndex) {
    st.CurrentMethod = methodIndex;
    UNITEB(st);
    EBFORC(st);
    PLUGFR(st);
    ULTSUM(st);
    PENTAB(st);
    TIPCAP(st);
    if (methodIndex < 1 || methodIndex > MethodCount) return;

    const ProfileBlock& p = st.Profile;
    const PointArray& tip = methodIndex == MethodFHWA    ? p.FHWATip
                            : methodIndex == MethodUSACE ? p.USACETip
                                                         : st.TipCapacity;
    MethodTables& table = st.Method(methodIndex);
    const int points = profilePointCount(st);
    for (int k = 1; k <= points; ++k) table.TipForce(k) = tip(k);
}

}  // namespace tarvo::engine
