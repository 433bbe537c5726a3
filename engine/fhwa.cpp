// FHWA (Nordlund) method, method index 1.
#include "fhwa.h"

#include "charts.h"
#include "segments.h"
#include "profile.h"

#include <algorithm>
#include <cmath>

namespace tarvo::engine {

namespace {

// Penetration points down to the pile tip, kept inside the tables' room.
int penetrationPoints(const EngineState& st) {
    const double n = std::trunc(st.PileLength / st.Increment + 1.0E-6) + 1.0;
    if (!(n >= 1.0)) return 0;
    return n > MaxPenetrationPoints ? MaxPenetrationPoints : static_cast<int>(n);
}

// Clay case: which segment lies above the clay run.
enum ClayCase { CaseUnset = 0, SandOverClay = 1, SoftClayOverClay = 2, StiffClayOverClay = 3 };

}  // namespace

int sumPenetrationFriction(EngineState& st, const NodeArray& nodeFriction, double taperAngle,
                           PenetrationTables out) {
    const int n = penetrationPoints(st);
    const double od = st.Units == 1 ? st.OuterDiameter / 12.0 : st.OuterDiameter / 1000.0;
    const double straightPerimeter = 3.14159 * od;
    const double taperTan = std::tan(taperAngle * 0.01745);

    const SegmentWalk walk(st, st.SegmentCount);
    for (int k = 1; k <= n; ++k) {
        const double z = (k - 1) * st.Increment;
        st.PenetrationDepth(k) = z;
        out.PenetrationFriction(k) =
            z - st.ZeroFrictionLength > -1.0E-6 ? pairValueAt(walk, nodeFriction, z) : 0.0;
    }
    if (n < 1) return n;

    // The limit of a point is that of the segment that begins there.
    auto limitAt = [&](int k) { return st.MaxSideFriction(segmentAtPoint(st, k)); };

    double unweighted = 0.0;
    double weighted = 0.0;
    out.StepFriction(1) = 0.0;
    out.CumulativeFriction(1) = 0.0;
    out.TransferFriction(1) = 0.0;
    for (int k = 2; k <= n; ++k) {
        double perimeter = straightPerimeter;
        if (taperAngle > 0.0) perimeter = 3.14159 * (od - 2.0 * st.PenetrationDepth(k) * taperTan);

        if (st.LoadingType == 1) out.PenetrationFriction(k) *= st.TensionFactor;

        out.StepFriction(k) = (out.PenetrationFriction(k - 1) + out.PenetrationFriction(k)) / 2.0 *
                              perimeter * st.Increment;
        const double stepLimit = (limitAt(k - 1) + limitAt(k)) / 2.0 * perimeter * st.Increment;

        // The limited friction is stored, so the next step starts from it.
        if (out.PenetrationFriction(k) > limitAt(k)) out.PenetrationFriction(k) = limitAt(k);
        if (out.StepFriction(k) - stepLimit > 1.0E-6) out.StepFriction(k) = stepLimit;

        unweighted += out.StepFriction(k);
        weighted += out.StepFriction(k) * st.SideReduction(segmentAtPoint(st, k));
        out.TransferFriction(k) = st.ReducedResistance == 1 ? weighted : unweighted;
        out.CumulativeFriction(k) = weighted;
    }
    return n;
}

double nordlundDisplacedVolume(const EngineState& st, int i, double previous) {
    const bool english = st.Units == 1;
    const double od = st.OuterDiameter;
    const double id = st.InnerDiameter;
    const bool closedEnd = st.EnhancedEndLength > 0.001 && st.EnhancedEndID < 1.0E-5;
    const int plug = st.Profile.FHWADrivenPlugState(i);
    const double annulus = english ? 0.25 * 3.14159 * (od * od - id * id) / 144.0
                                   : 0.25 * 3.14159 * (od * od - id * id) / 1000.0 / 1000.0;

    // Each row that applies replaces the value before it.
    const double fullSection =
        english ? 0.25 * 3.14159 * od * od / 144.0 : 0.25 * 3.1416 * od * od / 1000000.0;
    const double closedSection =
        english ? 0.25 * 3.1416 * od * od / 144.0 : 0.25 * 3.1416 * od * od / 1000000.0;
    double volume = 0.0;
    bool set = false;
    auto take = [&](double v) {
        volume = v;
        set = true;
    };
    if (st.TipArea < 1.0E-6) take(annulus);
    if (st.TipArea > 1.0E-6) take(st.TipArea);
    if (plug == 1) take(fullSection);
    // Unplugged: the steel section in both unit systems.
    if (plug == 2) take(annulus);
    if (closedEnd) take(closedSection);
    if (closedEnd && st.TaperAngle > 0.0) {
        // Section at the segment's bottom.
        const double b = english ? od / 12.0 : od / 1000.0;
        const double d = b - 2.0 * st.SegmentBottom(i) * std::tan(st.TaperAngle * 0.01745);
        take(0.25 * 3.14159 * d * d);
    }
    if (st.PileType == 6 && st.TipArea > 1.0E-6) take(st.TipArea);
    // A tip area of exactly 1.0E-6 on a pile without plug state or closed
    // end matches no row: the previous segment's volume, already in chart
    // units, stands (it is not converted a second time).
    if (!set) return previous;
    // The charts are read in ft3/ft.
    return english ? volume : volume / 0.0929;
}

void FHWA(EngineState& st) {
    st.CurrentMethod = MethodFHWA;
    FHWABlock& own = st.FHWATables;
    NodeArray& inner = st.Profile.InnerFrictionStore(MethodFHWA);

    const bool english = st.Units == 1;
    const double omega = st.TaperAngle;
    const double taperTan = std::tan(omega * 0.01745);
    const double b = english ? st.OuterDiameter / 12.0 : st.OuterDiameter / 1000.0;
    const int segments = std::min(st.SegmentCount, MaxSegments);

    // Working values carried from one segment to the next within the call.
    int clayCase = CaseUnset;
    double thicknessSum = 0.0;  // A: never reset within the call
    double layerTop = -0.1;
    double layerBottom = 0.0;
    double volume = 0.0;  // displaced volume per unit length, ft3/ft
    double alpha = 0.0;   // last adhesion factor read from a chart

    for (int i = 1; i <= segments; ++i) {
        layerTop = -0.1;
        const int top = 2 * i - 1;
        const int bottom = 2 * i;

        if (st.SoilType(i) - 1.0 > 0.0) {
            // Clay and silt: adhesion.
            if (clayCase == CaseUnset && st.SegmentCount > 2 && i > 1) {
                if (st.SoilType(i - 1) - 1.0 < 1.0E-10) {
                    clayCase = SandOverClay;
                } else {
                    const double above =
                        english ? st.ShearStrength(i - 1) : st.ShearStrength(i - 1) / 47.88;
                    clayCase = above < 0.8 ? SoftClayOverClay : StiffClayOverClay;
                }
            }

            // Penetration ratio from the layer interval that holds the
            // segment's bottom.
            const double zb = st.SegmentBottom(i);
            const int lastPoint = std::min(st.LayerPointCount, MaxLayerPoints);
            for (int p = 1; p <= lastPoint - 1; ++p) {
                const double upper = st.Points(p).PointDepth;
                const double lower = st.Points(p + 1).PointDepth;
                if (upper < zb && zb <= lower) {
                    layerTop = upper;
                    layerBottom = lower;
                    if (std::fabs(lower - zb) < 0.95) thicknessSum += lower - upper;
                }
            }
            const double width =
                ((b - 2.0 * layerBottom * taperTan) + (b - 2.0 * layerTop * taperTan)) / 2.0;
            if (layerBottom > st.PileLength) layerBottom = st.PileLength;
            const double span = layerBottom + thicknessSum - layerTop;
            // A pile without width at this depth: the ratio goes to its
            // large-ratio limit instead of dividing by zero.
            const double ratio = std::fabs(width) > 1.0E-10 ? span / width : 1.0E10;

            const double su = st.ShearStrength(i);
            switch (clayCase) {
                case SandOverClay:
                    alpha = ADHC1(su, ratio, st.Units);
                    break;
                case SoftClayOverClay:
                    alpha = ADHC2(su, ratio, st.Units);
                    break;
                case StiffClayOverClay:
                    alpha = ADHC3(su, ratio, st.Units);
                    break;
                default:
                    break;
            }

            own.NodeSideFriction(top) = alpha * su;
            own.NodeSideFriction(bottom) = alpha * su;
            inner(top) = alpha * st.RemoldedStrength(i);
            inner(bottom) = alpha * su;
            continue;
        }

        // Sand: Nordlund.
        const double phi = st.FrictionAngle(i);
        volume = nordlundDisplacedVolume(st, i, volume);
        const double ratio = DPHITYP(volume, st.PileType);
        const double delta = ratio * phi;
        const double correction = CFCHRT(ratio, phi);

        double kDelta = 0.0;
        if (phi < 25.0) {
            kDelta = KD25(omega, volume);
        } else if (phi < 30.0) {
            const double k25 = KD25(omega, volume);
            kDelta = k25 + (phi - 25.0) * (KD30(omega, volume) - k25) / 5.0;
        } else if (phi < 35.0) {
            const double k30 = KD30(omega, volume);
            kDelta = k30 + (phi - 30.0) * (KD35(omega, volume) - k30) / 5.0;
        } else if (phi < 40.0) {
            const double k35 = KD35(omega, volume);
            kDelta = k35 + (phi - 35.0) * (KD40(omega, volume) - k35) / 5.0;
        } else {
            kDelta = KD40(omega, volume);
        }

        const double factor =
            kDelta * correction * std::sin((delta + omega) / 57.2958) / std::cos(omega / 57.2958);
        own.NodeSideFriction(top) = factor * st.EffectiveStress(top);
        own.NodeSideFriction(bottom) = factor * st.EffectiveStress(bottom);
        inner(top) = own.NodeSideFriction(top);
        inner(bottom) = own.NodeSideFriction(bottom);
        clayCase = CaseUnset;
    }

    MethodTables& tables = st.Method(MethodFHWA);
    const int n = sumPenetrationFriction(st, own.NodeSideFriction, omega,
                                         {own.PenetrationFriction, own.StepFriction,
                                          own.CumulativeFriction, tables.TransferFriction});
    for (int k = 1; k <= n; ++k) {
        tables.TotalSkinFriction(k) = own.CumulativeFriction(k);
        tables.UnitFriction(k) = own.PenetrationFriction(k);
    }
}

}  // namespace tarvo::engine
