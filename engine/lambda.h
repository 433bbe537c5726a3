// Revised Lambda method: the side friction down to a depth d is
// lambda x (mean effective stress + 2 x mean strength) x perimeter x d, with
// lambda read from the pile stiffness number P.
#pragma once

#include "state.h"

namespace tarvo::engine {

// Method index 3. Fills the Revised Lambda tables of LambdaGeneral at the
// points 1 .. PenetrationPointCount, PenetrationDepth there, and
// Method(MethodLambda)'s TotalSkinFriction (the cumulative friction weighted
// by SideReduction), UnitFriction (LambdaUnitFriction) and TransferFriction
// (LambdaTransferFriction). A zero K of a segment is set to 1.0 in
// EarthPressureCoefficient.
void LAMBDA(EngineState& st);

// lambda from the pile stiffness number's numerator and denominator
// (P = numerator / denominator) and the ratio of the mean strength um to
// the mean stress sm. P = 0 gives 0; otherwise lambda is at least 0.14.
// A zero denominator (no modulus or no area) takes the floor 0.14 when the
// numerator is not 0, else 0.
double lambdaFactor(double numerator, double denominator, double meanStrength, double meanStress);

}  // namespace tarvo::engine
