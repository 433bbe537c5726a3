// The capacity report (.tv6o): banner, file locations, date stamp, the input
// echo, the result heading, stop messages and the per-method capacity
// tables. The banner and the stop messages go to the console as well.
#pragma once

#include "console.h"
#include "state.h"
#include "stops.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::engine {

// --- report pieces, in report order -----------------------------------------
// The writers read the run state and write to the report file they are
// given (the capacity tables to the plot data file too).
// Sets the six report unit labels from Units.
void UNITLB(EngineState& s);
// The banner block (without the three banner text lines of names.dat).
std::vector<std::string> bannerLines(const EngineState& s);
// Banner block, the three banner text lines, the file locations and the
// empty record that precedes the date block.
void writeReportHead(const EngineState& s, fio::OutputFile& report);
// Date and time block from the local clock.
void DATSTAMP(fio::OutputFile& report);
// The whole input echo. Prints the pile length as read; the driver turns it
// into the embedded length afterwards.
void writeInputEcho(const EngineState& s, fio::OutputFile& report);
void writeResultHeading(fio::OutputFile& report);

// --- stop messages ------------------------------------------------------------
// (Every stop is written by writeStop, stops.h.)
// Deepest soil depth above the pile tip plus two diameters (report only).
void writeSoilTooShallow(const EngineState& s, fio::OutputFile& report, double requiredDepth);
// Layer points end above the pile tip plus two diameters (console only; the
// run goes on, so this is no stop).
void consoleSoilDataTooShort(const EngineState& s, double requiredDepth);
// More segments than the engine holds (console and report).
void writeSegmentLimit(const EngineState& s, fio::OutputFile& report);

// --- capacity tables ------------------------------------------------------------
// Penetration point k is printed as a regular row.
bool isPrintedPoint(const EngineState& s, int k);
// The report table and plot block of one method, by flag entry (1..9), from
// s.Method(index) and s.PlugState at the points 1 .. PenetrationPointCount.
void writeCapacityTable(const EngineState& s, fio::OutputFile& report, fio::OutputFile& plot,
                        int entry);

}  // namespace tarvo::engine
