// RunMessages: what Run Analysis tells the user when a run cannot start or stops: the save error,
// paths the engine cannot take, and the engine's own reason for a stop, read from its report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mainlogic {

// "An error occured during saving", then the error's own text (the file and
// the system's reason) on a line of its own.
std::string SaveErrorText(const std::string& reason);

// The message for the files of a run whose paths are longer than the engine
// takes, given as (what, path) pairs: no run is made.
std::string PathsTooLongText(const std::string& projectFile,
                             const std::vector<std::pair<std::string, std::string>>& paths,
                             std::size_t limit);

// The reason lines of the stop that ends a report: the lines of the engine's
// stop record (format/StopRecords.h) that the text ends with, each without
// the blanks in front of it; empty when the text ends in no stop record.
// Empty lines after the record do not count; lines may end in LF or CR LF.
std::vector<std::string> ReportStopLines(const std::string& reportText);

// What a file was before a run, to tell whether the run wrote it.
struct TFileStamp {
    bool Exists = false;
    std::filesystem::file_time_type Time{};
    std::uintmax_t Size = 0;
};
TFileStamp FileStamp(const std::string& path);
// The file exists now and is not the one stamped before the run.
bool WrittenSince(const std::string& path, const TFileStamp& before);

// The message after a run the engine stopped: the program's own words, then
// the engine's reason lines when the report ends with one of its stop
// records, and the report's path; without a report (none was written), that
// no report was written, and its path.
std::string RunStoppedText(const std::string& reportPath, bool reportWritten,
                           const std::string& reportText);
// The same for the report on disk, written by the run when it is not the one
// stamped before it.
std::string RunStoppedMessage(const std::string& reportPath, const TFileStamp& before);

}  // namespace mainlogic
