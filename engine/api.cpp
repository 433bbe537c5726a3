#include "api.h"

#include "cptmethods.h"
#include "segments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvo::engine {

namespace {

constexpr double DegreesPerRadian = 57.2958;

// Node friction of segment i: sand by earth pressure, clay by alpha.
void segmentFriction(EngineState& st, int i) {
    const int t = 2 * i - 1;
    const int b = 2 * i;
    NodeArray& inner = st.Profile.InnerFrictionStore(MethodAPI);
    if (!(st.SoilType(i) > 1.0)) {
        const double k = st.EarthPressureCoefficient(i);
        const double tanDelta = std::tan((st.FrictionAngle(i) - 5.0) / DegreesPerRadian);
        st.NodeSideFriction(t) = k * st.EffectiveStress(t) * tanDelta;
        st.NodeSideFriction(b) = k * st.EffectiveStress(b) * tanDelta;
        inner(t) = st.NodeSideFriction(t);
        inner(b) = st.NodeSideFriction(b);
        return;
    }
    if (st.EffectiveStress(b) < 1.0E-10) st.EffectiveStress(b) = 1.0E-10;
    const double su = st.ShearStrength(i);
    const double psi = std::max(su / st.EffectiveStress(b), 1.0E-10);
    double alpha = psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25);
    alpha = std::min(alpha, 1.0);
    st.NodeSideFriction(t) = alpha * su;
    st.NodeSideFriction(b) = alpha * su;
    inner(t) = alpha * st.RemoldedStrength(i);
    inner(b) = alpha * su;
}

}  // namespace

double apiSandFrictionLimit(double angle, int units) {
    static constexpr double angles[5] = {20.0, 25.0, 30.0, 35.0, 40.0};
    static constexpr double english[5] = {1.0, 1.4, 1.7, 2.0, 2.4};
    // The SI column is API's own (81.3 kPa at 30 degrees, 95.7 at 35), which
    // the English column converts to; do not take 83.1 / 95.5 from older
    // copies of the table, they are misprints.
    static constexpr double si[5] = {47.8, 67.0, 81.3, 95.7, 114.8};
    const double* limit = units == 1 ? english : si;
    if (angle <= angles[0]) return limit[0];
    if (angle >= angles[4]) return limit[4];
    int j = 0;
    while (angle > angles[j + 1]) ++j;
    return limit[j] + (angle - angles[j]) * (limit[j + 1] - limit[j]) / (angles[j + 1] - angles[j]);
}

void API2A(EngineState& st) {
    for (int i = 1; i <= st.SegmentCount; ++i) segmentFriction(st, i);

    fillPenetrationFriction(st);
    const int n = methodPointCount(st);
    MethodTables& t = st.Method(MethodAPI);

    // Limit of unit side friction at each point, from the segment below it;
    // a sand layer that asks for the built-in limit gets it written back.
    std::array<double, MaxPoints + 1> limit{};
    for (int p = 1; p <= n; ++p) {
        const int s = segmentAtPoint(st, p);
        if (st.MaxSideFriction(s) == ApiSandLimitSentinel && st.SoilType(s) == 1.0)
            st.MaxSideFriction(s) = apiSandFrictionLimit(st.FrictionAngle(s), st.Units);
        limit[p] = st.MaxSideFriction(s);
        if (st.LoadingType == 1) st.PenetrationFriction(p) *= st.TensionFactor;
        t.UnitFriction(p) = std::min(st.PenetrationFriction(p), limit[p]);
    }

    // Each step from the limited unit friction, and at most the force the
    // limits allow over it.
    const double perimeter = penetrationPerimeter(st);
    st.StepFriction(1) = 0.0;
    for (int p = 2; p <= n; ++p) {
        double step = (t.UnitFriction(p - 1) + t.UnitFriction(p)) / 2.0 * perimeter * st.Increment;
        const double bound = (limit[p - 1] + limit[p]) / 2.0 * perimeter * st.Increment;
        if (step - bound > 1.0E-6) step = bound;
        st.StepFriction(p) = step;
    }
    sumStepFriction(st, MethodAPI);
}

}  // namespace tarvo::engine
