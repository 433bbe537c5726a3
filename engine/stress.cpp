#include "stress.h"

#include "charts.h"

namespace tarvo::engine {

namespace {

bool isSand(const EngineState& st, int i) { return st.SoilType(i) < 1.5; }

// Unit weight x length as a stress: lb/ft3 x ft gives lb/ft2, held in
// kip/ft2; kN/m3 x m is already kPa.
double stressOf(const EngineState& st, double unitWeight, double length) {
    const double s = length * unitWeight;
    return st.Units == 1 ? s / 1000.0 : s;
}

// Stress at critical depth d, taken from the top of the segment above the
// one that holds d, with that segment's unit weight all the way to d.
double stressAtCriticalDepth(const EngineState& st, double d) {
    int j = 2;
    while (j < st.SegmentCount && st.SegmentBottom(j) < d) ++j;
    const int k = j - 1;
    return st.EffectiveStress(2 * k - 1) + stressOf(st, st.UnitWeight(k), d - st.SegmentTop(k));
}

}  // namespace

double sandCriticalDepth(const EngineState& st, double frictionAngle) {
    double f = 20.0;
    if (frictionAngle < 33.0)
        f = 10.0;
    else if (frictionAngle < 36.0)
        f = 15.0;
    // The outside diameter is in inches | millimetres.
    return st.Units == 1 ? st.OuterDiameter * f / 12.0 : st.OuterDiameter * f / 1000.0;
}

void OVBURD(EngineState& st) {
    const int n = st.SegmentCount;
    const bool english = st.Units == 1;
    if (n < 1) return;

    // Effective stress, the friction angle from the blow count and the
    // undrained strength from the cone.
    st.EffectiveStress(1) = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double top = st.EffectiveStress(2 * i - 1);
        const double bottom =
            top + stressOf(st, st.UnitWeight(i), st.SegmentBottom(i) - st.SegmentTop(i));
        st.EffectiveStress(2 * i) = bottom;
        if (i < n) st.EffectiveStress(2 * i + 1) = bottom;

        const double psi = english ? bottom * 1000.0 / 144.0 : bottom / 6.8948;
        if (st.FrictionAngle(i) < 1.0E-10 && st.BlowCount(i) > 0.0)
            st.FrictionAngle(i) = PHISPT(st.BlowCount(i), psi);

        // The layer's cone resistance is held in lb/ft2 in English projects.
        if (st.ShearStrength(i) < 1.0E-10) {
            const double qc = english ? st.ConeResistance(i) / 1000.0 : st.ConeResistance(i);
            st.ShearStrength(i) = qc / 15.0;
        }
    }

    // Critical depth of every segment.
    SegmentArray critical;
    if (st.CriticalDepthOption == 1) {
        // The first segment below the first whose bottom stress passes the
        // limit fixes it.
        const double limit = english ? 3.5 : 167.58;
        st.CriticalDepth = 0.0;
        for (int i = 2; i <= n; ++i) {
            if (st.CriticalDepth >= 1.0E-5) break;
            if (st.EffectiveStress(2 * i) > limit) st.CriticalDepth = st.SegmentBottom(i);
        }
    }
    if (st.CriticalDepthOption == 0) {
        // Each sand segment its own; the others take that of the nearest
        // sand segment above, and those above the first sand segment that
        // of the deepest one.
        double deepest = 0.0;
        for (int i = 1; i <= n; ++i)
            if (isSand(st, i)) deepest = sandCriticalDepth(st, st.FrictionAngle(i));
        double current = deepest;
        for (int i = 1; i <= n; ++i) {
            if (isSand(st, i)) current = sandCriticalDepth(st, st.FrictionAngle(i));
            critical(i) = current;
        }
    } else {
        for (int i = 1; i <= n; ++i) critical(i) = st.CriticalDepth;
    }

    // Limited stress: the effective stress, held at its value at the
    // critical depth from there down.
    st.LimitedStress(1) = 0.0;
    st.LimitedStress(2) = st.EffectiveStress(2);
    for (int i = 2; i <= n; ++i) {
        const double d = critical(i);
        st.LimitedStress(2 * i) =
            d > st.SegmentBottom(i) ? st.EffectiveStress(2 * i) : stressAtCriticalDepth(st, d);
        st.LimitedStress(2 * i - 1) = st.LimitedStress(2 * i - 2);
    }
}

}  // namespace tarvo::engine
