// The four cone-penetration methods of unit side friction (NGI, ICP/MTD,
// Fugro, UWA) and the pieces they share with the API RP-2A method: the cone
// resistance of a segment, the plasticity-index angle tables and the
// penetration tables built from the node friction.
//
// Every routine fills, for its method index m, NodeSideFriction, the inner
// (plug) friction of InnerFrictionStore(m), the shared penetration tables
// (PenetrationDepth, PenetrationFriction, StepFriction, CumulativeFriction,
// point p = 1 .. PenetrationPointCount at depth (p - 1) x Increment) and the
// method's own TotalSkinFriction, UnitFriction and TransferFriction. The unit
// end bearing is left to the capacity-profile steps.
#pragma once

#include "state.h"

namespace tarvo::engine {

// Reference pressure of the cone methods: ksf | kPa.
double cptReferencePressure(const EngineState& st);

// Cone resistance of segment i in ksf | kPa: the layer value (lb/ft2 in
// English projects, so divided by 1000), else the CPT table at the segment's
// top (already in the project's stress unit), else with no table the blow
// count estimate N x pa x 2.8.
double cptConeResistance(const EngineState& st, int i);

// Angle (degrees) against the plasticity index, 17 points at 0, 5, ..., 80;
// the end values outside.
double PITAB1(double pi);
double PITAB2(double pi);

// Pile perimeter of the penetration tables: ft | m.
double penetrationPerimeter(const EngineState& st);

// Unit side friction at every penetration point from NodeSideFriction (0
// above the zero-friction length), and the penetration depths.
void fillPenetrationFriction(EngineState& st);

// From StepFriction(2 .. n): the unweighted and the SideReduction-weighted
// running sums; CumulativeFriction and the method's TotalSkinFriction take
// the weighted sum, its TransferFriction the one ReducedResistance selects.
void sumStepFriction(EngineState& st, int method);

// Report lines of the clay rule of ICP/MTD, Fugro and UWA.
inline constexpr const char* PlasticIndexMessage = "ERROR - NO DATA FOUND FOR PLASTIC INDEX.";
inline constexpr const char* ShortDistanceMessage = "WARNING - h/R SHOULD BE GREATER THAN 8.";

void NGI(EngineState& st);
void ICPMTD(EngineState& st);
void FUGRO(EngineState& st);
void UWA(EngineState& st);

}  // namespace tarvo::engine
