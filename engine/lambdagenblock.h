// Working and result tables of the Revised Lambda method and of the General
// (user-specified) method. The Revised Lambda tables are its own copies, so
// its report table, plot block and transfer friction survive the methods
// that run after it and overwrite the shared penetration tables.
//
// Per-point arrays use the penetration point numbering of the run: point k
// lies at depth (k - 1) x Increment.
#pragma once

#include "arrays.h"

namespace tarvo::engine {

struct LambdaGeneralBlock {
    // --- Revised Lambda ---------------------------------------------------
    SegmentArray LambdaStrength;       // su in clay, K x mean stress x tan(phi) in sand
    PointArray LambdaStressAtPoint;    // effective stress at the point
    PointArray LambdaMeanStress;       // mean effective stress from the ground line down
    PointArray LambdaStrengthAtPoint;  // LambdaStrength of the segment holding the point
    PointArray LambdaMeanStrength;     // mean LambdaStrength from the ground line down
    PointArray LambdaStiffness;        // pile stiffness number P
    PointArray LambdaFactor;           // lambda read from P
    PointArray LambdaUnitFriction;     // unit side friction at the point
    PointArray SideFrictionLimit;      // MaxSideFriction of the segment that begins at the point
    PointArray LambdaLimitForce;       // side friction force limit of the step ending at the point
    PointArray LambdaCumulativeFriction;  // side friction force down to the point
    PointArray LambdaTransferFriction;    // cumulative friction for the load-transfer curves

    // --- General (user-specified) -------------------------------------------
    // Its end force table is the shared GeneralEndForce of the capacity
    // profile, which the tension group overwrites with the self weight.
    PointArray GeneralSideForce;  // cumulative side friction force down to the point
};

}  // namespace tarvo::engine
