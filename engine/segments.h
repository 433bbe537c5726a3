// Lookups into the computation segments and the penetration points, shared
// by the run driver and the method routines.
#pragma once

#include "state.h"

namespace tarvo::engine {

// Penetration points a method fills, the driver's count kept inside the
// tables' room.
int methodPointCount(const EngineState& s);
// Segment that begins at penetration point k (the deepest one below the
// last segment's top).
int segmentAtPoint(const EngineState& s, int k);
// Segment holding depth d: the first one whose bottom d does not pass by
// more than 1.0E-6 (a point on a bottom belongs to the segment above it);
// the last segment for anything deeper.
int segmentHolding(const EngineState& s, double d);

}  // namespace tarvo::engine
