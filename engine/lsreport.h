// The load-settlement and t-z sections at the end of the capacity report,
// and their blocks of the plot data file: the t-z curves, the load
// distribution, the load-settlement curve and the verification t-z curves.
#pragma once

#include "state.h"

namespace tarvo::engine {

// The load-settlement part of the report: notes, title box, the analysis
// (LOADSET), then what it leaves: why it could not be computed, the t-z
// curves, the tip curve, the load distribution, and the load-versus-
// settlement table with its plot block.
void LSREPT(EngineState& st);
// The verification t-z curves at the user's print depths: title box, then
// TZPRNT.
void TZREPT(EngineState& st);
// Builds the verification curves; with print = 1 lists them in the report
// and writes them to the plot data file.
void TZPRNT(EngineState& st, int print);

// --- pieces written after LOADSET -------------------------------------------
// The t-z curves below the ground line: the report listing (when they could
// be computed) and the plot block (always).
void writeCurveListing(const EngineState& st, fio::OutputFile& report, fio::OutputFile& plot);
// The tip load-movement curve in the report (when it could be computed).
void writeTipCurve(const EngineState& st, fio::OutputFile& report);
// The load-distribution plot block; a report line when some pile segments
// did not settle.
void writeLoadDistribution(const EngineState& st, fio::OutputFile& report, fio::OutputFile& plot);
// Why the load-settlement analysis could not be computed.
void writeLoadSetFailure(const EngineState& st, fio::OutputFile& report);

}  // namespace tarvo::engine
