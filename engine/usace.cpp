// USACE method, method index 2.
#include "usace.h"

#include "fhwa.h"

#include <algorithm>
#include <cmath>

namespace tarvo::engine {

namespace {

// Wall friction angle (degrees) from the pile type.
double wallFrictionAngle(int pileType, double phi) {
    switch (pileType) {
        case 1:
            return 0.75 * phi;
        case 2:
            return 0.9 * phi;
        case 3:
            return 0.95 * phi;
        case 6:
            return (0.75 * phi + phi) / 2.0;
        default:
            // With phi = 30, a code of zero or below gives 25 degrees; codes without a case of
            // their own give 22.5, as type 1 does.
            return pileType <= 0 ? phi - 5.0 : 0.75 * phi;
    }
}

// Adhesion factor from the undrained shear strength (ksf | kPa).
double adhesion(double su, bool english) {
    if (english) {
        if (su <= 0.5) return 1.0;
        // Falls in a straight line from 1.0 to 0.5, meeting both flat parts without a jump: su =
        // 1.0 ksf gives 0.75.
        if (su <= 1.5) return 1.0 - 0.5 * (su - 0.5);
        return 0.5;
    }
    if (su <= 24.0) return 1.0;
    if (su <= 72.0) return 1.0 - 0.5 * (su - 24.0) / 48.0;
    return 0.5;
}

}  // namespace

// Needs OVBURD to have run for this pass: the stresses, and the friction angles and shear
// strengths it fills in, are read here as they stand.
void USACE(EngineState& st) {
    st.CurrentMethod = MethodUSACE;
    NodeArray& inner = st.Profile.InnerFrictionStore(MethodUSACE);
    const bool english = st.Units == 1;
    const bool searchCriticalDepth = st.CriticalDepthOption == 1;
    // LimitedStress was already built with the earlier value, so clearing it here leaves the side
    // friction below unchanged.
    if (searchCriticalDepth) st.CriticalDepth = 0.0;
    const double stressLimit = english ? 3.5 : 168.0;
    const int segments = std::min(st.SegmentCount, MaxSegments);

    for (int i = 1; i <= segments; ++i) {
        const int top = 2 * i - 1;
        const int bottom = 2 * i;
        const bool silt = st.SoilType(i) == 3.0;
        // Silt is held as 3 and would pass the clay test too, so it is ruled out first; it then
        // runs through both branches below.
        const bool clay = !silt && st.SoilType(i) - 1.0 > 0.0;
        double sandTop = 0.0;
        double sandBottom = 0.0;

        if (!clay) {
            const double phi = st.FrictionAngle(i);
            const double delta = wallFrictionAngle(st.PileType, phi);
            double k = st.EarthPressureCoefficient(i);
            // An entered K counts only when it is not zero and the API method is not selected.
            if (st.MethodFlags(EntryAPI) == 1 || k == 0.0) k = st.LoadingType == 1 ? 0.6 : 1.25;
            const double tanDelta = std::tan(delta / 57.2958);
            sandTop = k * st.LimitedStress(top) * tanDelta;
            sandBottom = k * st.LimitedStress(bottom) * tanDelta;
            st.NodeSideFriction(top) = sandTop;
            st.NodeSideFriction(bottom) = sandBottom;
            inner(top) = sandTop;
            inner(bottom) = sandBottom;

            // A depth still near zero means none found yet, so the first sand or silt segment past
            // the limit fixes it; clay never does.
            if (searchCriticalDepth && st.CriticalDepth < 1.0E-5 &&
                st.EffectiveStress(bottom) > stressLimit)
                st.CriticalDepth = st.SegmentBottom(i);
        }

        if (clay || silt) {
            const double su = st.ShearStrength(i);
            const double alpha = adhesion(su, english);
            // The sand part is still zero in clay, so one sum serves both soils.
            st.NodeSideFriction(top) = sandTop + alpha * su;
            st.NodeSideFriction(bottom) = sandBottom + alpha * su;
            inner(top) = alpha * st.RemoldedStrength(i);
            inner(bottom) = st.NodeSideFriction(top);
        }
    }

    MethodTables& tables = st.Method(MethodUSACE);
    // The straight pile's perimeter at every step: no taper.
    const int n = sumPenetrationFriction(
        st, st.NodeSideFriction, 0.0,
        {st.PenetrationFriction, st.StepFriction, st.CumulativeFriction, tables.TransferFriction});
    // Later methods can reuse the shared tables, so the results are copied out; TransferFriction
    // was handed to the summation directly.
    for (int k = 1; k <= n; ++k) {
        tables.TotalSkinFriction(k) = st.CumulativeFriction(k);
        tables.UnitFriction(k) = st.PenetrationFriction(k);
    }
}

}  // namespace tarvo::engine
