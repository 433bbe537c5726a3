/*
 * Turns a stop record and the run's values into finished lines, then sends them to the console and
 * the report. The lines are kept without indent or leading empty lines, which both writers take
 * from the record again.
 */
#include "stops.h"

#include "console.h"

#include <algorithm>

namespace tarvo::engine {

StopLines stopLines(format::Stop kind,
                    std::initializer_list<std::initializer_list<std::string_view>> values) {
    const format::StopRecord& record = format::stopRecord(kind);
    StopLines stop{kind, {}};
    // The longer side sets the count: a record of 3 lines with 1 value list gives 3 lines, the
    // last two built without values.
    const int count = std::max(record.LineCount(), static_cast<int>(values.size()));
    const auto* given = values.begin();
    for (int i = 0; i < count; ++i) {
        std::initializer_list<std::string_view> lineValues;
        if (i < static_cast<int>(values.size())) lineValues = given[i];
        stop.Lines.push_back(format::StopLineText(record.Line(i), lineValues));
    }
    return stop;
}

void writeConsoleStop(const StopLines& stop) {
    const format::StopRecord& record = format::stopRecord(stop.Kind);
    if (record.Place == format::StopPlace::Report) return;
    const std::string indent(static_cast<std::size_t>(record.Indent), ' ');
    for (int n = 0; n < record.EmptyLines; ++n) consoleWrite("");
    for (const std::string& line : stop.Lines) consoleWrite(indent + line);
}

void writeStop(fio::OutputFile& report, const StopLines& stop) {
    const format::StopRecord& record = format::stopRecord(stop.Kind);
    writeConsoleStop(stop);
    // The console part is already out, so a stop raised before the report is open still shows
    // there.
    if (record.InReport() && report.isOpen()) {
        report.empty(record.EmptyLines);
        for (const std::string& line : stop.Lines)
            report.write(fio::Record().x(record.Indent).a(line));
    }
}

}  // namespace tarvo::engine
