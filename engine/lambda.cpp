#include "lambda.h"

#include "segments.h"

#include <algorithm>
#include <cmath>

namespace tarvo::engine {

double lambdaFactor(double numerator, double denominator, double meanStrength, double meanStress) {
    if (denominator == 0.0) return numerator != 0.0 ? 0.14 : 0.0;
    const double p = numerator / denominator;
    // P is never negative for sound input; a negative one gets no friction
    // rather than the logarithm of a negative number.
    if (!(p > 0.0)) return 0.0;
    // An infinite P (overflow) lands on the floor below.
    double lambda;
    if (meanStrength / meanStress < 0.4)
        lambda = 0.178 - 0.016 * std::log(p);
    else
        lambda = 0.232 - 0.032 * std::log(p);
    return std::max(lambda, 0.14);
}

void LAMBDA(EngineState& st) {
    LambdaGeneralBlock& b = st.LambdaGeneral;
    const bool english = st.Units == 1;
    const int segments = st.SegmentCount;
    const int n = methodPointCount(st);
    const double inc = st.Increment;

    // Segment strength, and the running-mean products of each segment.
    SegmentArray stressLength;    // mean effective stress x length
    SegmentArray strengthLength;  // LambdaStrength x length
    for (int i = 1; i <= segments; ++i) {
        if (st.EarthPressureCoefficient(i) == 0.0) st.EarthPressureCoefficient(i) = 1.0;
        const double top = st.EffectiveStress(2 * i - 1);
        const double bottom = st.EffectiveStress(2 * i);
        if (st.SoilType(i) > 1.0)
            b.LambdaStrength(i) = st.ShearStrength(i);
        else
            b.LambdaStrength(i) = st.EarthPressureCoefficient(i) * (top + bottom) / 2.0 *
                                  std::tan(st.FrictionAngle(i) / 57.2958);
    }

    // No friction along the zero-friction length. A segment that reaches
    // past it keeps its strength.
    for (int i = 1; i <= segments; ++i) {
        const double c = st.SegmentBottom(i);
        if (c - st.ZeroFrictionLength < -1.0E-6) {
            b.LambdaStrength(i) = 0.0;
            continue;
        }
        if (std::abs(c - st.ZeroFrictionLength) <= 1.0E-6) b.LambdaStrength(i) = 0.0;
        break;
    }

    for (int i = 1; i <= segments; ++i) {
        const double length = st.SegmentBottom(i) - st.SegmentTop(i);
        stressLength(i) =
            (st.EffectiveStress(2 * i - 1) + st.EffectiveStress(2 * i)) / 2.0 * length;
        strengthLength(i) = b.LambdaStrength(i) * length;
    }

    for (int k = 1; k <= n; ++k) {
        b.SideFrictionLimit(k) = st.MaxSideFriction(segmentAtPoint(st, k));
        st.PenetrationDepth(k) = (k - 1) * inc;
    }

    const double diameter = st.OuterDiameter;  // in | mm
    const double perimeter = english ? 3.14159 * diameter / 12.0 : 3.14159 * diameter / 1000.0;
    const double innerDiameter = st.EnhancedEndID;
    double area = 3.14159 / 4.0 * (diameter * diameter - innerDiameter * innerDiameter);
    // The stiffness number wants the section in in² | mm², like the annulus
    // above; a noncircular tip area is held in ft² | m², so it is scaled back
    // (used as it stands, it would drive every such pile onto the lambda
    // floor in SI and understate lambda in English units).
    if (st.TipArea > 1.0E-4) area = st.TipArea * (english ? 144.0 : 1.0E6);
    const double stepWidth = perimeter * inc;  // friction force per unit friction of a step

    // Unit friction of a step from the side force it adds; a step that adds
    // nothing (or less) keeps the previous point's unit friction.
    auto stepUnitFriction = [&](int k, double force) {
        double f = stepWidth > 0.0 ? force / perimeter / inc : 0.0;
        if (f < 1.0E-7) f = k == 1 ? 0.0 : b.LambdaUnitFriction(k - 1);
        return f;
    };

    for (int k = 1; k <= n; ++k) {
        const double d = st.PenetrationDepth(k);
        const int m = segmentHolding(st, d);
        const double top = st.SegmentTop(m);
        const double length = st.SegmentBottom(m) - top;
        const double stressTop = st.EffectiveStress(2 * m - 1);
        const double stressBottom = st.EffectiveStress(2 * m);
        const double stressAtD =
            length != 0.0 ? stressTop + (stressBottom - stressTop) * (d - top) / length : stressTop;

        double meanStress;
        double meanStrength;
        if (m == 1) {
            meanStress = (st.EffectiveStress(1) + stressAtD) / 2.0;
            meanStrength = b.LambdaStrength(1);
        } else {
            double stressSum = 0.0;
            double strengthSum = 0.0;
            for (int i = 1; i < m; ++i) {
                stressSum += stressLength(i);
                strengthSum += strengthLength(i);
            }
            meanStress = (stressSum + (stressTop + stressAtD) / 2.0 * (d - top)) / d;
            meanStrength = (strengthSum + b.LambdaStrength(m) * (d - top)) / d;
        }
        b.LambdaStressAtPoint(k) = stressAtD;
        b.LambdaMeanStress(k) = meanStress;
        b.LambdaStrengthAtPoint(k) = b.LambdaStrength(m);
        b.LambdaMeanStrength(k) = meanStrength;

        // Pile stiffness number P = numerator / denominator.
        const double numerator = english ? 3.14159 * diameter * (d * d) * meanStrength * 1000.0
                                         : 3.14159 * diameter * (d * d) * meanStrength * 1000000.0;
        const double denominator = english ? 0.1 * st.Modulus * area : 2.54 * st.Modulus * area;
        b.LambdaStiffness(k) = denominator != 0.0 ? numerator / denominator : 0.0;
        const double lambda = lambdaFactor(numerator, denominator, meanStrength, meanStress);
        b.LambdaFactor(k) = lambda;

        const double q = (2.0 * meanStrength + meanStress) * lambda * perimeter * d;
        const double previous = k == 1 ? 0.0 : b.LambdaCumulativeFriction(k - 1);

        double f = stepUnitFriction(k, k == 1 ? q : q - previous);
        f = std::min(f, b.SideFrictionLimit(k));
        const double limitBefore = k == 1 ? b.SideFrictionLimit(1) : b.SideFrictionLimit(k - 1);
        b.LambdaLimitForce(k) = (limitBefore + b.SideFrictionLimit(k)) / 2.0 * perimeter * inc;
        if (perimeter * f * inc - b.LambdaLimitForce(k) > 1.0E-6)
            f = stepWidth > 0.0 ? b.LambdaLimitForce(k) / (perimeter * inc) : 0.0;

        b.LambdaCumulativeFriction(k) = perimeter * f * inc + previous;
        b.LambdaTransferFriction(k) = b.LambdaCumulativeFriction(k);

        if (st.LoadingType == 1) {
            // Tension: the sum is reduced here, so the next point's friction
            // is taken against the reduced sum.
            b.LambdaCumulativeFriction(k) = b.LambdaCumulativeFriction(k) * st.TensionFactor;
            b.LambdaTransferFriction(k) = b.LambdaTransferFriction(k) * st.TensionFactor;
            f = stepUnitFriction(k, k == 1 ? b.LambdaCumulativeFriction(k)
                                           : b.LambdaCumulativeFriction(k) - previous);
        }
        b.LambdaUnitFriction(k) = f;
    }

    // Each step weighted by the side reduction factor of the segment that
    // begins at its lower end.
    double weighted = 0.0;
    double unweightedBefore = 0.0;
    for (int k = 1; k <= n; ++k) {
        const double unweighted = b.LambdaCumulativeFriction(k);
        if (k == 1)
            weighted = st.SideReduction(1) * unweighted;
        else
            weighted += (unweighted - unweightedBefore) * st.SideReduction(segmentAtPoint(st, k));
        unweightedBefore = unweighted;
        b.LambdaCumulativeFriction(k) = weighted;
        if (st.ReducedResistance == 1) b.LambdaTransferFriction(k) = weighted;
    }

    MethodTables& table = st.Method(MethodLambda);
    for (int k = 1; k <= n; ++k) {
        table.TotalSkinFriction(k) = b.LambdaCumulativeFriction(k);
        table.UnitFriction(k) = b.LambdaUnitFriction(k);
        table.TransferFriction(k) = b.LambdaTransferFriction(k);
    }
}

}  // namespace tarvo::engine
