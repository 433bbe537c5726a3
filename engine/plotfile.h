// The plot data file (.tv6p): the header and the capacity records the driver
// writes; the load-settlement sections append their own blocks.
#pragma once

#include "state.h"

namespace tarvo::engine {

// Header: number of capacity blocks, records per block, units, load-transfer
// method code.
void writePlotHeader(const EngineState& s, fio::OutputFile& plot);

// One capacity record: depth, total skin friction, end bearing, ultimate
// capacity and unit side friction.
fio::Record capacityRecord(double depth, double skinFriction, double endBearing, double capacity,
                           double unitFriction);

}  // namespace tarvo::engine
