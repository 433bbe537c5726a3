// The plot data file (.tv6p): every record of it, built from its layout in
// format/PlotFile.h. The driver writes the header and the capacity records,
// the load-settlement sections the t-z, load-distribution and load-
// settlement records (the report lists the t-z curves and the load-
// settlement curve in the same records).
#pragma once

#include "state.h"

namespace tarvo::engine {

// Header: number of capacity blocks, records per block, units, load-transfer
// method code.
void writePlotHeader(const EngineState& s, fio::OutputFile& plot);

// The number of t-z curves that follow.
void writePlotCurveCount(fio::OutputFile& plot, int count);

// One capacity record: depth, total skin friction, end bearing, ultimate
// capacity and unit side friction.
fio::Record capacityRecord(double depth, double skinFriction, double endBearing, double capacity,
                           double unitFriction);

// The record in front of a t-z curve's points, and one point.
fio::Record curveRecord(int number, int points, double depth);
fio::Record curvePointRecord(double transfer, double movement);

// One pile point of a load distribution.
fio::Record distributionRecord(double depth, double load, double movement);

// One point of the load-settlement curve.
fio::Record settlementRecord(double topLoad, double topMovement, double tipLoad,
                             double tipMovement);

}  // namespace tarvo::engine
