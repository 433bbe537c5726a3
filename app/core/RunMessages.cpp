// RunMessages: the texts of a run that cannot start or stops.
#include "RunMessages.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "MainTexts.h"
#include "StopRecords.h"

namespace fs = std::filesystem;

namespace mainlogic {

namespace {

// The line without the blanks in front of it.
std::string WithoutIndent(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(line.substr(first));
}

}  // namespace

std::string SaveErrorText(const std::string& reason) {
    std::string text = kSaveErrorText;
    if (!reason.empty()) text += "\n" + reason;
    return text;
}

std::string PathsTooLongText(const std::string& projectFile,
                             const std::vector<std::pair<std::string, std::string>>& paths,
                             std::size_t limit) {
    std::string text =
        "The analysis was not run: the computation engine takes file paths of at most " +
        std::to_string(limit) + " characters.\nToo long here:";
    for (std::size_t i = 0; i < paths.size(); ++i)
        text += (i == 0 ? " the " : ", the ") + paths[i].first + " (" +
                std::to_string(paths[i].second.size()) + " characters)";
    text += ".\nProject: " + projectFile +
            "\nSave the project in a folder with a shorter path, or under a shorter name.";
    return text;
}

std::vector<std::string> ReportStopLines(const std::string& reportText) {
    std::vector<std::string_view> lines;
    const std::string_view text = reportText;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    // Only a record the engine writes as a stop counts, recognised by its
    // shared description; any other end of the report is no reason.
    const tarvo::format::StopFound stop = tarvo::format::FindReportStop(lines);
    std::vector<std::string> reasons;
    for (std::size_t i = 0; i < stop.Count; ++i)
        reasons.push_back(WithoutIndent(lines[stop.First + i]));
    return reasons;
}

TFileStamp FileStamp(const std::string& path) {
    TFileStamp stamp;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return stamp;
    stamp.Time = fs::last_write_time(path, ec);
    if (ec) return stamp;
    stamp.Size = fs::file_size(path, ec);
    stamp.Exists = !ec;
    return stamp;
}

bool WrittenSince(const std::string& path, const TFileStamp& before) {
    const TFileStamp now = FileStamp(path);
    if (!now.Exists) return false;
    return !before.Exists || now.Time != before.Time || now.Size != before.Size;
}

std::string RunStoppedText(const std::string& reportPath, bool reportWritten,
                           const std::string& reportText) {
    if (!reportWritten)
        return std::string(kStoppedWithoutReportText) + "\nOutput file: " + reportPath;
    const std::vector<std::string> reasons = ReportStopLines(reportText);
    // Without one of the engine's stop records at the end, nothing of the
    // report is passed off as its reason: the user is pointed to the report.
    if (reasons.empty()) return std::string(kStoppedText) + "\nOutput file: " + reportPath;
    // The program's own words first, then the engine's.
    std::string text = kStoppedText;
    text += "\n";
    for (const std::string& line : reasons) text += "\n" + line;
    return text + "\n\nOutput file: " + reportPath;
}

std::string RunStoppedMessage(const std::string& reportPath, const TFileStamp& before) {
    std::string text;
    const bool written = WrittenSince(reportPath, before);
    if (written) {
        std::ifstream in(reportPath, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return RunStoppedText(reportPath, written, text);
}

}  // namespace mainlogic
