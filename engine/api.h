// API RP-2A (1994) unit side friction: the alpha method in clay, the
// earth-pressure method in sand, with a side-friction limit that in sand
// can follow the friction angle. Method index 4; the unit end bearing is
// left to the capacity-profile steps.
#pragma once

#include "state.h"

namespace tarvo::engine {

// Stored maximum unit side friction of a segment that asks for the built-in
// sand limit: 9999 in the stored unit, kPa | ksf (9999000 lb/ft2 in an
// English project file).
inline constexpr double ApiSandLimitSentinel = 9999.0;

// Built-in limit of unit side friction in sand against the friction angle
// (degrees): ksf when units == 1, else kPa.
double apiSandFrictionLimit(double angle, int units);

// Fills NodeSideFriction, InnerFrictionStore(4), the shared penetration
// tables and the API method's TotalSkinFriction, UnitFriction (the limited
// unit friction) and TransferFriction.
void API2A(EngineState& st);

}  // namespace tarvo::engine
