// The run driver: the order of the phases of one analysis, the computation
// segments, the two passes over the capacity methods and the hand-over to
// the load-settlement step.
#pragma once

#include "state.h"

#include <cstdint>

namespace tarvo::engine {

// The whole run on s, which must start from zero. Sets status to 1 when the
// run stops on bad input and leaves it alone otherwise. Never throws.
void CAPMAIN(EngineState& s, int32_t& status);

// Closes the plot data file and the report at the end of a run. A file that
// fails to take its last records sets status to 1, with a message on the
// console and, while it is open, in the report. Never throws.
void closeRunFiles(EngineState& s, int32_t& status);

// --- steps of the run, exposed for tests and for the method routines --------
// Segment count from the deepest soil depth (cut toward zero).
int segmentCountFor(double deepestSoilDepth, double increment);
// Snaps the layer-point depths to the increment.
void snapLayerPoints(EngineState& s);
// Rebuilds the segment table from the layer points.
void buildSegmentTable(EngineState& s);
// Penetration point count, printed rows and penetration depths.
void countPenetrationPoints(EngineState& s);
// PenetrationDepth(k) := (k - 1) x Increment, k = 1 .. PenetrationPointCount + 1.
void resetPenetrationDepths(EngineState& s);
// End bearing (tip force x the end-bearing reduction factor of the segment
// that begins at each point; the General method's unfactored) and total
// capacity of one method.
void applyEndReduction(EngineState& s, int methodIndex);
// The report table and plot block of a method (flag entry) when its flag is set.
void writeMethodOutput(EngineState& s, int entry);
// The load-transfer method's side friction and unfactored end force.
void handOverLoadTransfer(EngineState& s);

}  // namespace tarvo::engine
