// The stops of a run (status word 1): their lines, built from the shared
// description of each stop record (format/StopRecords.h), and the writer
// that puts them where the record says.
#pragma once

#include "fio.h"

#include "StopRecords.h"

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo::engine {

// One stop as it is written: its record and its lines with the values put
// in, without their indent.
struct StopLines {
    format::Stop Kind = format::Stop::Unexpected;
    std::vector<std::string> Lines;
};

// The lines of a stop: line i of its record with the values of the i-th
// list put in; lines after the last list are the record's fixed lines.
StopLines stopLines(format::Stop kind,
                    std::initializer_list<std::initializer_list<std::string_view>> values = {});

// Writes a stop where its record says: to the console, and to the report
// when the record goes there and the report is open; each time its empty
// lines first, then its lines, each after the record's indent.
void writeStop(fio::OutputFile& report, const StopLines& stop);
// Its console part alone (nothing when the record goes to the report only).
void writeConsoleStop(const StopLines& stop);

// A stop on bad input: the run ends with status 1 after the stop has been
// written (writeStop).
class RunStop : public std::exception {
public:
    explicit RunStop(StopLines stop) : stop_(std::move(stop)) {}
    const StopLines& stop() const { return stop_; }
    const std::vector<std::string>& lines() const { return stop_.Lines; }
    const char* what() const noexcept override {
        return stop_.Lines.empty() ? "run stopped" : stop_.Lines.front().c_str();
    }

private:
    StopLines stop_;
};

}  // namespace tarvo::engine
