/*
 * Builds a pile capacity profile from the side friction and end bearing given by the user for each
 * segment. GENMTH steps down the pile by the fixed increment, sums the side force from point to
 * point and takes the end force at each point alone, then copies both into the method's result
 * tables.
 */
#include "general.h"

#include "segments.h"

#include <algorithm>

namespace tarvo::engine {

bool hasUserValues(const EngineState& st) {
    for (int i = 1; i <= std::min(st.SegmentCount, MaxSegments); ++i)
        if (st.UserSideFriction(i) != 0.0 || st.UserEndBearing(i) != 0.0) return true;
    return false;
}

void GENMTH(EngineState& st) {
    LambdaGeneralBlock& b = st.LambdaGeneral;
    PointArray& endForce = st.Profile.GeneralEndForce;
    const int n = methodPointCount(st);
    const double inc = st.Increment;

    // Diameter in ft | m.
    const double diameter = st.Units == 1 ? st.OuterDiameter / 12.0 : st.OuterDiameter / 1000.0;
    const double perimeter = 3.14159 * diameter;
    double area = diameter * diameter * 0.7853975;
    // A tip area above 1.0E-4 replaces the full circle of the outer diameter.
    if (st.TipArea > 1.0E-4) area = st.TipArea;

    st.PenetrationDepth(1) = 0.0;
    st.PenetrationDepth(2) = inc;
    endForce(1) = area * st.UserEndBearing(1);
    b.GeneralSideForce(1) = 0.0;
    for (int k = 2; k <= n; ++k) {
        // The step from point k - 1 to k takes the values of the segment
        // holding point k and the reduction factor of the segment below it.
        const int m = segmentHolding(st, st.PenetrationDepth(k));
        endForce(k) = area * st.UserEndBearing(m);
        const double reduction = st.SideReduction(segmentAtPoint(st, k));
        b.GeneralSideForce(k) =
            b.GeneralSideForce(k - 1) + perimeter * st.UserSideFriction(m) * inc * reduction;
        // Each pass sets the depth that the next one looks up, so the last pass leaves a depth at
        // point n + 1.
        st.PenetrationDepth(k + 1) = k * inc;
    }

    MethodTables& table = st.Method(MethodGeneral);
    for (int k = 1; k <= n; ++k) {
        table.TotalSkinFriction(k) = b.GeneralSideForce(k);
        table.TransferFriction(k) = b.GeneralSideForce(k);
        table.TipForce(k) = endForce(k);
        table.UnitFriction(k) = st.UserSideFriction(segmentAtPoint(st, k));
    }
    st.GeneralDone = 1;
}

}  // namespace tarvo::engine
