// FHWA (Nordlund) method: unit side friction by the adhesion charts in clay
// and by Nordlund's rule in sand, then the side-friction tables along the
// penetration. The penetration-table frame is shared with the USACE method.
#pragma once

#include "state.h"

namespace tarvo::engine {

// Method index 1. Fills FHWATables, Method(MethodFHWA)'s TotalSkinFriction,
// UnitFriction and TransferFriction, and the method's inner friction store.
void FHWA(EngineState& st);

// Nordlund's displaced volume per unit length (ft3/ft, SI converted) for sand
// segment i: the section by tip area, the method's plug state at point i as
// driven (FHWADrivenPlugState, whatever the loading), a closed end and
// taper. previous is the last segment's volume, kept when no row applies.
double nordlundDisplacedVolume(const EngineState& st, int i, double previous);

// Output tables of one method's friction along the penetration points.
struct PenetrationTables {
    PointArray& PenetrationFriction;
    PointArray& StepFriction;
    PointArray& CumulativeFriction;  // weighted by SideReduction
    PointArray& TransferFriction;    // unweighted or weighted by ReducedResistance
};

// The penetration-table frame of FHWA and USACE: resets PenetrationDepth,
// interpolates nodeFriction at every penetration point (zero within the
// zero-friction length), applies the tension factor and the side-friction
// limits, and sums the steps over a perimeter that shrinks with taperAngle
// (degrees; 0 or less keeps the straight perimeter). Returns the number of
// penetration points filled.
int sumPenetrationFriction(EngineState& st, const NodeArray& nodeFriction, double taperAngle,
                           PenetrationTables out);

}  // namespace tarvo::engine
