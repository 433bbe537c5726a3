// RunMessages: the texts of a run that cannot start or stops.
#include "RunMessages.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "MainTexts.h"

namespace fs = std::filesystem;

namespace mainlogic {

namespace {

std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

bool Blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// The engine writes each line of a stop after 10 blanks (a value in a fixed
// field may add more). Other indents belong to other parts of the report.
constexpr std::size_t kStopIndent = 10;
bool StopLine(const std::string& line) {
    return !Blank(line) && line.find_first_not_of(' ') >= kStopIndent;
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
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < reportText.size()) {
        std::size_t end = reportText.find('\n', start);
        if (end == std::string::npos) end = reportText.size();
        std::string line = reportText.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    while (!lines.empty() && Blank(lines.back())) lines.pop_back();
    // The block of reason lines ends the text and has two empty lines before it.
    std::size_t first = lines.size();
    while (first > 0 && !Blank(lines[first - 1])) --first;
    if (first == lines.size() || first < 2 || !Blank(lines[first - 2])) return {};
    std::vector<std::string> reasons;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (!StopLine(lines[i])) return {};
        reasons.push_back(Trimmed(lines[i]));
    }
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
    // Without the engine's stop block at the end, nothing of the report is
    // passed off as its reason: the user is pointed to the report.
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
