// MainLogic: the main window's rules that need no window: captions, recent files, layouts, the
// taper check.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "MainTexts.h"

class TProgramData;

namespace mainlogic {

// The lower-cased extension of the path's file name, with its dot ("" when none).
std::string LowerExt(const std::string& path);

// The path names an existing regular file ("" never does).
bool FileExists(const std::string& path);

// The current directory, or "" when it cannot be told.
std::string CurrentDirectory();

// The name of a project for captions: the file name without its directory;
// a ".tv6d" extension (any case) drops everything from the first "."; the
// first letter upper case when more than one character remains.
std::string DisplayFileName(const std::string& path);

// "TARVO 2014.6.10 - Offshore - " and the display name.
std::string MainCaption(const std::string& projectFile);

// The layout a project file is read in: ".tvd" (any case) is the older
// layout, every other name the current one.
bool IsCurrentFormatPath(const std::string& path);

// The project named on the command line: ".tv6d" appended when the file
// name holds no ".".
std::string CommandLineProjectPath(const std::string& argument);

// The ten recent projects, most recent first; "" when unused.
class TRecentFiles {
public:
    static constexpr int Size = 10;
    // The path moves to the head: already first, nothing changes; found at
    // entry k, the entries before it move one place down; otherwise every
    // entry moves down and the last one is dropped.
    void Put(const std::string& path);
    // The number of non-empty entries.
    int Count() const;
    void Clear() { Items.fill(std::string()); }
    const std::string& operator[](int i) const { return Items.at(static_cast<std::size_t>(i)); }
    void Set(int i, const std::string& path) { Items.at(static_cast<std::size_t>(i)) = path; }

private:
    std::array<std::string, Size> Items{};
};

// The caption of recent-file item i (0-based): its number, a blank and the
// path, the current directory and its separator left out of the path.
std::string RecentMenuCaption(int i, const std::string& path, const std::string& currentDirectory);

// The taper check: nothing when the run may go on, otherwise the largest
// taper angle in degrees that keeps the pile tip's diameter at 0 or more.
std::optional<long double> TaperAngleLimit(const TProgramData& data);
// The warning shown for that limit.
std::string TaperWarningText(long double limit);

// "Attempt to initialize DLL failed", then the engine library's path as it
// was tried and the system's reason, each on a line of its own.
std::string EngineBindFailedText(const std::string& libraryPath, const std::string& reason);

// "An error occurred in running the Word Processor", then the command that
// was tried (the editor and the quoted file) and where the editor is set:
// the key "Word Processor" of the settings file (settingsFile, or the usual
// place when "").
std::string WordProcessorErrorText(const std::string& editor, const std::string& file,
                                   const std::string& settingsFile);

// A project file that could not be read: the reader's message, then the
// file's path (made absolute) unless the message names it already.
std::string ProjectReadErrorText(const std::string& message, const std::string& fileName);

// The query address of the update page for today's date given as mm/dd/yy.
std::string UpdatePageAddress(const std::string& todayMmDdYy);

}  // namespace mainlogic
