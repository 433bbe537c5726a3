// MainLogic: captions, recent files, layouts, the taper check and the update page address.
#include "MainLogic.h"

#include "Taper.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "DataUnit.h"
#include "FilePaths.h"
#include "VelString.h"

namespace fs = std::filesystem;

namespace mainlogic {

// Turns paths, project data and error details into the strings and decisions a window needs,
// without touching a window. Most functions depend on their arguments alone; the file checks and
// the current directory ask the file system, and the recent list is the one object here that keeps
// state. Extensions are compared in lower case, so the case of a file's extension doesn't change
// how it is handled.
std::string LowerExt(const std::string& path) {
    return LowerCase(fs::path(path).extension().string());
}

bool FileExists(const std::string& path) {
    // The error-code overload makes a path that can't be examined count as no file instead of
    // throwing.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string CurrentDirectory() {
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

std::string DisplayFileName(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    if (LowerCase(fs::path(name).extension().string()) == std::string(".") + kDefaultExt) {
        // The cut is at the first dot, not at the extension: "pile.v2.tv6d" becomes "Pile", while
        // "pile.v2.tvd" only gains its capital.
        const auto dot = name.find('.');
        name.erase(dot);
    }
    if (name.size() > 1)
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string MainCaption(const std::string& projectFile) {
    return kCaptionPrefix + DisplayFileName(projectFile);
}

bool IsCurrentFormatPath(const std::string& path) {
    return LowerCase(fs::path(path).extension().string()) != ".tvd";
}

std::string CommandLineProjectPath(const std::string& argument) {
    // Only the file name is searched, so a dot in a directory doesn't count: "/a.b/pile" still
    // gets the extension.
    if (fs::path(argument).filename().string().find('.') == std::string::npos)
        return argument + "." + kDefaultExt;
    return argument;
}

void TRecentFiles::Put(const std::string& path) {
    if (Items[0] == path) return;
    std::size_t k = Size - 1;  // when absent the last entry is dropped
    for (std::size_t i = 1; i < Items.size(); ++i)
        if (Items[i] == path) {
            k = i;
            break;
        }
    // Runs downward so each entry is copied before it is overwritten. With A, B, C stored, putting
    // C gives k = 2 and the order C, A, B; no entry past k moves.
    for (std::size_t i = k; i > 0; --i) Items[i] = Items[i - 1];
    Items[0] = path;
}

int TRecentFiles::Count() const {
    int n = 0;
    for (const auto& item : Items)
        if (!item.empty()) ++n;
    return n;
}

std::string RecentMenuCaption(int i, const std::string& path, const std::string& currentDirectory) {
    std::string shown = path;
    // The trailing separator keeps "/work" from matching "/work2/a.tv6d"; "/work/a.tv6d" as item 0
    // is shown as "1 a.tv6d".
    const std::string prefix = currentDirectory + "/";
    // With an empty directory the prefix would be a bare "/", and absolute paths would lose their
    // root.
    if (!currentDirectory.empty() && shown.compare(0, prefix.size(), prefix) == 0)
        shown.erase(0, prefix.size());
    return std::to_string(i + 1) + " " + shown;
}

std::optional<long double> TaperAngleLimit(const TProgramData& data) {
    tarvo::format::TaperInput<long double> pile;
    pile.units = data.Units;
    pile.pileType = data.PileType;
    pile.taperAngle = data.TaperAngle;
    pile.outerDiameter = data.OuterDiameter;
    pile.pileLength = data.PileLength;
    // The FHWA choice depends on both the method flag and the load-transfer setting, so it is
    // settled here before the limit is computed.
    pile.fhwaUsed = tarvo::format::UsesFHWA(data.MethodFlags[1], data.LoadTransferMethod);
    return tarvo::format::TaperAngleLimit(pile);
}

std::string TaperWarningText(long double limit) {
    return std::string(
               "Taper angle is large since it generates a negative diameter at tip of pile.") +
           "\r" + "Taper angle should be smaller than " + FormatFixed(limit, 3) + " degrees." +
           "\r" + "Please check input data ";
}

std::string UpdatePageAddress(const std::string& todayMmDdYy) {
    return std::string(kWebSite) + "checkupdates/check/check.php?" + "TARVOO;" + kVersionText +
           ";" + kReleaseDate + ";" + todayMmDdYy;
}

std::string EngineBindFailedText(const std::string& libraryPath, const std::string& reason) {
    std::string text = kInitializeFailedText;
    text += "\nEngine library tried: " + libraryPath;
    if (!reason.empty()) text += "\nReason: " + reason;
    return text;
}

std::string WordProcessorErrorText(const std::string& editor, const std::string& file,
                                   const std::string& settingsFile) {
    std::string text = kWordProcessorErrorText;
    text += "\nCommand tried: " + (editor.empty() ? std::string("(none)") : editor) + " \"" + file +
            "\"";
    text += "\nThe editor is the setting \"Word Processor\" in " +
            (settingsFile.empty() ? std::string(kSettingsFileShown) : settingsFile) + ".";
    return text;
}

std::string ProjectReadErrorText(const std::string& message, const std::string& fileName) {
    const std::string shown = AbsolutePath(fileName);
    // The search is for the absolute form, so a message that gives only a relative path still gets
    // the extra line.
    if (message.find(shown) != std::string::npos) return message;
    return message + "\nProject file: " + shown;
}

}  // namespace mainlogic
