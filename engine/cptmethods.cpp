#include "cptmethods.h"

#include "segments.h"
#include "profile.h"

#include <algorithm>
#include <cmath>

namespace tarvo::engine {

namespace {

constexpr double DegreesPerRadian = 57.2958;

bool english(const EngineState& st) { return st.Units == 1; }

// Fractional power of a quantity that cannot be negative in a sound
// profile (a stress, a ratio of stresses): a negative value from odd input
// counts as 0 instead of giving NaN.
double rootOf(double x, double e) { return std::pow(std::max(x, 0.0), e); }

// Unit of the length conversions: inches | mm per ft | m.
double perLength(const EngineState& st) { return english(st) ? 12.0 : 1000.0; }

// Distance from the top of segment i down to the pile tip: in | mm. Below
// the tip it is negative.
double distanceToTip(const EngineState& st, int i) {
    return (st.PileLength - st.SegmentTop(i)) * perLength(st);
}

// Radial dilation displacement of ICP/MTD and UWA: in | mm.
double dilation(const EngineState& st) { return english(st) ? 0.000787401 : 0.02; }

// Tip inner diameter over outer diameter (0 for a pile without a diameter).
double diameterRatio(const EngineState& st) {
    return st.OuterDiameter > 1.0E-10 ? st.EnhancedEndID / st.OuterDiameter : 0.0;
}

// R* of ICP/MTD and of the clay rule: sqrt(D^2/4 - Di^2/4), in | mm.
double equivalentRadius(const EngineState& st) {
    const double d = st.OuterDiameter;
    const double di = st.EnhancedEndID;
    return std::sqrt(std::max(d * d / 4.0 - di * di / 4.0, 0.0));
}

bool isClay(const EngineState& st, int i) { return st.SoilType(i) > 1.0; }

void setNodes(EngineState& st, int method, int i, double top, double bottom, double innerTop,
              double innerBottom) {
    st.NodeSideFriction(2 * i - 1) = top;
    st.NodeSideFriction(2 * i) = bottom;
    NodeArray& inner = st.Profile.InnerFrictionStore(method);
    inner(2 * i - 1) = innerTop;
    inner(2 * i) = innerBottom;
}

void reportLine(EngineState& st, const char* text) {
    if (st.Report.isOpen()) st.Report.write(fio::Record().x(1).a(text));
}

// Clay friction of ICP/MTD, Fugro and UWA at both nodes of segment i.
void clayFriction(EngineState& st, int method, int i) {
    const double pi = st.PlasticityIndex(i);
    if (pi < 0.0) reportLine(st, PlasticIndexMessage);
    const double delta = PITAB2(pi) / DegreesPerRadian;

    const double rStar = equivalentRadius(st);
    double hr = rStar > 0.0 ? distanceToTip(st, i) / rStar : 0.0;
    if (hr < 8.0) {
        reportLine(st, ShortDistanceMessage);
        hr = 8.0;
    }

    // Sensitivity su / su,r; with either strength 0 it counts as 1.
    const double su = st.ShearStrength(i);
    const double sur = st.RemoldedStrength(i);
    const double logSensitivity = su < 1.0E-10 || sur < 1.0E-10 ? 0.0 : std::log10(su / sur);
    const double kc =
        (2.0 - 0.625 * logSensitivity) * rootOf(st.BlowCount(i), 0.42) * std::pow(hr, -0.2);

    const double top = 0.8 * st.EffectiveStress(2 * i - 1) * kc * std::tan(delta);
    const double bottom = 0.8 * st.EffectiveStress(2 * i) * kc * std::tan(delta);
    setNodes(st, method, i, top, bottom, top, bottom);
}

// Penetration tables of the cone methods: plain step friction, no limit.
void finishTables(EngineState& st, int method) {
    fillPenetrationFriction(st);
    const int n = methodPointCount(st);
    const double perimeter = penetrationPerimeter(st);
    st.StepFriction(1) = 0.0;
    for (int p = 2; p <= n; ++p)
        st.StepFriction(p) = (st.PenetrationFriction(p - 1) + st.PenetrationFriction(p)) / 2.0 *
                             perimeter * st.Increment;
    sumStepFriction(st, method);
    for (int p = 1; p <= n; ++p) st.Method(method).UnitFriction(p) = st.PenetrationFriction(p);
}

// Linear in a table of 17 points at PI = 0, 5, ..., 80.
double piTable(const double (&table)[17], double pi) {
    if (pi <= 0.0) return table[0];
    if (pi >= 80.0) return table[16];
    const int j = std::min(static_cast<int>(pi / 5.0), 15);
    const double x0 = 5.0 * j;
    return table[j] + (pi - x0) * (table[j + 1] - table[j]) / 5.0;
}

}  // namespace

double cptReferencePressure(const EngineState& st) { return english(st) ? 2.088554 : 100.0; }

double cptConeResistance(const EngineState& st, int i) {
    return segmentConeResistance(st, i, cptReferencePressure(st));
}

double PITAB1(double pi) {
    static constexpr double table[17] = {40.0, 36.0, 31.0, 28.5, 26.0, 24.5, 23.0, 22.5, 21.5,
                                         20.0, 19.5, 18.5, 18.0, 17.7, 17.5, 17.2, 17.0};
    return piTable(table, pi);
}

double PITAB2(double pi) {
    static constexpr double table[17] = {34.0, 32.0, 29.0, 27.0, 24.5, 22.5, 20.0, 18.5, 17.0,
                                         15.2, 14.7, 13.0, 12.3, 11.5, 10.0, 9.2,  8.5};
    return piTable(table, pi);
}

double penetrationPerimeter(const EngineState& st) {
    return 3.14159 * st.OuterDiameter / perLength(st);
}

void fillPenetrationFriction(EngineState& st) {
    const int n = methodPointCount(st);
    const int segments = std::clamp(st.SegmentCount, 0, MaxSegments);
    const SegmentWalk walk(st, segments);
    for (int p = 1; p <= n; ++p) {
        const double d = (p - 1) * st.Increment;
        st.PenetrationDepth(p) = d;
        if (d - st.ZeroFrictionLength <= -1.0E-6 || segments < 1) {
            st.PenetrationFriction(p) = 0.0;
            continue;
        }
        // The segment that holds d; a point at a segment's bottom belongs
        // to that segment. top is the sum of the lengths above it.
        const int m = std::min(
            walk.first(d, [&](int j) { return !(d - walk.reached(j) > 1.0E-6); }), segments);
        const double top = walk.reached(m - 1);
        const double length = st.SegmentBottom(m) - st.SegmentTop(m);
        const double upper = st.NodeSideFriction(2 * m - 1);
        const double lower = st.NodeSideFriction(2 * m);
        st.PenetrationFriction(p) =
            length > 0.0 ? upper + (d - top) * (lower - upper) / length : upper;
    }
}

void sumStepFriction(EngineState& st, int method) {
    const int n = methodPointCount(st);
    MethodTables& t = st.Method(method);
    double unweighted = 0.0;
    st.StepFriction(1) = 0.0;
    st.CumulativeFriction(1) = 0.0;
    t.TotalSkinFriction(1) = 0.0;
    t.TransferFriction(1) = 0.0;
    for (int p = 2; p <= n; ++p) {
        unweighted += st.StepFriction(p);
        // The step ends at point p; the segment that begins there weighs it.
        st.CumulativeFriction(p) = st.CumulativeFriction(p - 1) +
                                   st.StepFriction(p) * st.SideReduction(segmentAtPoint(st, p));
        t.TotalSkinFriction(p) = st.CumulativeFriction(p);
        t.TransferFriction(p) = st.ReducedResistance == 1 ? st.CumulativeFriction(p) : unweighted;
    }
}

// --- NGI ------------------------------------------------------------------------------------

void NGI(EngineState& st) {
    const double pa = cptReferencePressure(st);
    const double di = st.EnhancedEndID;
    const double length = st.PileLength;
    const double fTipSand = di <= 1.0E-5 ? 1.6 : 1.0;
    const double fLoad = st.LoadingType == 1 ? 1.0 : 1.3;
    const double fMat = st.PileType == 2 || st.PileType == 3 ? 1.2 : 1.0;

    // Relative density from qc; with no stress to scale by it keeps the
    // value of the node before.
    double dr = 0.0;
    auto relativeDensity = [&](double qc, double stress) {
        const double denominator = 22.0 * std::sqrt(std::max(stress, 0.0) * pa);
        if (denominator <= 0.0) {
            // keeps dr
        } else if (qc < denominator) {
            dr = 0.200001;
        } else {
            dr = 0.4 * std::log(qc / denominator);
        }
        dr = std::max(dr, 0.200001);
        return 2.1 * std::pow(dr - 0.1, 1.7);
    };

    for (int i = 1; i <= st.SegmentCount; ++i) {
        const int t = 2 * i - 1;
        const int b = 2 * i;
        if (!isClay(st, i)) {
            const double qc = cptConeResistance(st, i);
            const double zl = length > 0.0 ? st.SegmentTop(i) / length : 0.0;
            const double factors = zl * pa * fTipSand * fLoad * fMat;

            const double svb = st.EffectiveStress(b);
            const double fDrBottom = relativeDensity(qc, svb);
            const double bottom = factors * fDrBottom * rootOf(svb / pa, 0.25);

            const double svt = st.EffectiveStress(t);
            const double fDrTop = i == 1 ? fDrBottom : relativeDensity(qc, svt);
            const double top = factors * fDrTop * rootOf(svt / pa, 0.25);
            if (st.EffectiveStress(t) < 1.0E-8) st.EffectiveStress(t) = 1.0E-8;

            setNodes(st, MethodNGI, i, top, bottom, top, bottom);
            continue;
        }

        if (st.EffectiveStress(b) < 1.0E-10) st.EffectiveStress(b) = 1.0E-10;
        const double svb = st.EffectiveStress(b);
        const double su = st.ShearStrength(i);
        const double psi = std::max(su / svb, 1.0E-10);
        const double fTip = di < 1.0E-5 ? 1.0 : 0.8 + 0.2 * std::sqrt(psi);
        double pi = st.PlasticityIndex(i);

        double f = 0.0;
        double innerTop = 0.0;
        if (psi < 0.25) {
            if (pi <= 10.0) pi = 10.000001;
            f = 0.08 * std::pow(pi - 10.0, 0.3) * svb;
            innerTop = f;
        } else if (psi > 1.0) {
            f = 0.5 / std::pow(psi, 0.3) * su * fTip;
            innerTop = f;
        } else {
            if (pi <= 12.0) pi = 12.000001;
            const double fMin = 0.06 * std::pow(pi - 12.0, 0.33) * svb;
            const double alphaOC = 0.5 / std::pow(psi, 0.3);
            const double alphaNC = 0.32 * std::pow(pi - 10.0, 0.3);
            const double alpha = (psi - 0.25) * (alphaOC - alphaNC) / 0.75 + alphaNC;
            f = std::max(alpha * su * fTip, fMin);
            innerTop = std::max(alpha * st.RemoldedStrength(i) * fTip, fMin);
        }
        setNodes(st, MethodNGI, i, f, f, innerTop, f);
    }
    finishTables(st, MethodNGI);
}

// --- ICP/MTD ----------------------------------------------------------------------------------

void ICPMTD(EngineState& st) {
    const double pa = cptReferencePressure(st);
    const double d = st.OuterDiameter;
    const double di = st.EnhancedEndID;
    const double rStar = equivalentRadius(st);
    const bool tension = st.LoadingType == 1;

    for (int i = 1; i <= st.SegmentCount; ++i) {
        if (isClay(st, i)) {
            clayFriction(st, MethodICPMTD, i);
            continue;
        }
        const double qc = cptConeResistance(st, i);
        const double tanDelta = std::tan((st.FrictionAngle(i) - 5.0) / DegreesPerRadian);
        const double h = std::max(distanceToTip(st, i), 1.0E-5);
        const double hr = std::max(rStar > 0.0 ? h / rStar : 8.0, 8.0);

        // Dilation term, once a segment from the bottom stress. With no
        // stress eta grows without bound and the stiffness G goes to 0.
        const double svb = st.EffectiveStress(2 * i);
        const double root = std::sqrt(std::max(svb, 0.0) * pa);
        double g = 0.0;
        if (root > 0.0) {
            const double eta = qc / root;
            const double denominator = 0.0203 + 0.00125 * eta - 1.216E-6 * eta * eta;
            if (denominator != 0.0) g = qc / denominator;
        }
        const double dSigma = d > 0.0 ? 2.0 * g * dilation(st) / (d / 2.0) : 0.0;

        auto friction = [&](double stress) {
            const double sigmaRc = 0.029 * qc * rootOf(stress / pa, 0.13) * std::pow(hr, -0.38);
            double sigmaRf = sigmaRc + dSigma;
            if (tension) {
                sigmaRf = 0.8 * sigmaRc + dSigma;
                if (di > 1.0E-5) sigmaRf *= 0.9;
            }
            return sigmaRf * tanDelta;
        };
        const double bottom = friction(svb);
        const double top = friction(st.EffectiveStress(2 * i - 1));
        setNodes(st, MethodICPMTD, i, top, bottom, top, bottom);
    }
    finishTables(st, MethodICPMTD);
}

// --- Fugro ----------------------------------------------------------------------------------

void FUGRO(EngineState& st) {
    const double pa = cptReferencePressure(st);
    const double ratio = diameterRatio(st);
    const double rStar = st.OuterDiameter / 2.0 * std::sqrt(std::max(1.0 - ratio * ratio, 0.0));
    const bool tension = st.LoadingType == 1;

    for (int i = 1; i <= st.SegmentCount; ++i) {
        if (isClay(st, i)) {
            clayFriction(st, MethodFugro, i);
            continue;
        }
        const double qc = cptConeResistance(st, i);
        const double h = std::max(distanceToTip(st, i), 1.0E-5);
        // A pile without a wall area has an unbounded h / R*; the friction
        // then takes its limit, 0.
        const bool noRadius = !(rStar > 0.0);
        const double hr = noRadius ? 0.0 : h / rStar;

        auto friction = [&](double stress) {
            if (noRadius) return 0.0;
            if (tension)
                return 0.045 * qc * rootOf(stress / pa, 0.15) * std::pow(std::max(hr, 4.0), -0.85);
            // Within four radii of the tip the h/R* factor is held at its
            // value for h/R* = 4 and the friction scaled down linearly to the
            // tip (Fugro-05, as the tension rule does). Using (h/R*)^-0.9
            // there gives up to 2.7 times the published friction.
            const double f =
                0.08 * qc * rootOf(stress / pa, 0.05) * std::pow(std::max(hr, 4.0), -0.9);
            return hr > 4.0 ? f : f * h / (4.0 * rStar);
        };
        const double bottom = friction(st.EffectiveStress(2 * i));
        const double top = friction(st.EffectiveStress(2 * i - 1));
        setNodes(st, MethodFugro, i, top, bottom, top, bottom);
    }
    finishTables(st, MethodFugro);
}

// --- UWA ------------------------------------------------------------------------------------

void UWA(EngineState& st) {
    const double pa = cptReferencePressure(st);
    const double d = st.OuterDiameter;
    const double diMetres = st.EnhancedEndID * (english(st) ? 0.0254 : 0.001);
    const double ratio = diameterRatio(st);
    const double ifr = std::min(1.0, rootOf(diMetres / 1.5, 0.2));
    const double ar = 1.0 - ifr * ratio * ratio;
    const bool tension = st.LoadingType == 1;

    for (int i = 1; i <= st.SegmentCount; ++i) {
        if (isClay(st, i)) {
            clayFriction(st, MethodUWA, i);
            continue;
        }
        const double qc = cptConeResistance(st, i);
        const double tanDelta = std::tan((st.FrictionAngle(i) - 5.0) / DegreesPerRadian);
        const double h = std::max(distanceToTip(st, i), 1.0E-5);
        const double hd = d > 0.0 ? std::max(h / d, 2.0) : 2.0;
        const double sigmaRc = 0.03 * qc * rootOf(ar, 0.3) * std::pow(hd, -0.5);

        auto friction = [&](double stress) {
            const double s = std::max(stress / pa, 1.0E-7);
            // With no cone resistance the stiffness is 0, its limit as qc
            // goes to 0 (the formula itself would be 0 / 0).
            double g = 0.0;
            if (qc > 0.0) {
                const double q1 = (qc / pa) / std::sqrt(s);
                g = 185.0 * qc / std::pow(q1, 0.75);
            }
            const double dSigma = d > 0.0 ? 4.0 * g * dilation(st) / d : 0.0;
            double sigmaRf = sigmaRc + dSigma;
            if (tension) sigmaRf *= 0.75;
            return sigmaRf * tanDelta;
        };
        const double bottom = friction(st.EffectiveStress(2 * i));
        const double top = friction(st.EffectiveStress(2 * i - 1));
        setNodes(st, MethodUWA, i, top, bottom, top, bottom);
    }
    finishTables(st, MethodUWA);
}

}  // namespace tarvo::engine
