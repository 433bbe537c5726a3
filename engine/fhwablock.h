// The FHWA method's own per-point tables. They are kept apart from the shared
// tables that USACE and the later methods overwrite, so the FHWA report table
// and plot block still find them after those methods have run. Its transfer
// friction is Method(MethodFHWA).TransferFriction.
#pragma once

#include "arrays.h"

namespace tarvo::engine {

struct FHWABlock {
    NodeArray NodeSideFriction;      // unit side friction, top and bottom of every segment
    PointArray PenetrationFriction;  // unit side friction at each penetration point
    PointArray StepFriction;         // side friction force of the step ending at the point
    PointArray CumulativeFriction;   // side friction force down to the point (weighted)
};

}  // namespace tarvo::engine
