// EngineRunner: one run of the engine library, as the program's Run Analysis and the command-line
// runner both do it: numeric locale, run directory, file-name list, binding, call, release.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Limits.h"
#include "NamesFile.h"
#include "NumericLocale.h"
#include "dynlib.h"

namespace tarvo {

// The engine library beside the program, its one entry point, and the
// request that runs an analysis.
inline constexpr const char* kEngineLibraryName = "libtarvocalc.so";
inline constexpr const char* kEngineEntryName = "_ITARVO";
inline constexpr int32_t kEngineRunAnalysis = 10;

// The longest path the engine takes for each file of a run (project, report,
// plot data, CPT side file). A longer one stops the engine before it can
// open its report.
inline constexpr std::size_t kEngineMaxPathLength = format::MaxPathLength;

// A file of the run whose path the engine cannot take.
struct TLongRunPath {
    std::string What;  // "project file", "report file", "plot data file", "CPT file"
    std::string Path;
};
// The files of a run on the project (an absolute path) whose paths are longer
// than kEngineMaxPathLength, in the order of the file-name list; empty when
// the engine can take them all.
std::vector<TLongRunPath> PathsTooLongForEngine(const std::string& projectFile);

// How far a run got.
enum class TEngineCall {
    Called,           // the engine ran; Status holds its status word
    NamesFileFailed,  // the run directory or the file-name list could not be written
    AlreadyBound,     // a run is already under way
    BindFailed,       // the library is missing, does not load, or lacks the entry point
};

struct TEngineResult {
    TEngineCall Call = TEngineCall::BindFailed;
    int32_t Status = -1;  // 0 completed, 1 stopped on bad input
    // For NamesFileFailed and BindFailed: what went wrong, in the system's
    // words where it gave any (for instance the dynamic loader's message).
    std::string Reason;
    // The engine library's path as it was tried.
    std::string LibraryPath;
};

// The directory of the running program (from /proc/self/exe); the current
// directory when that cannot be read.
std::filesystem::path ProgramDirectory();

class TEngineRunner {
public:
    explicit TEngineRunner(TNumericLocale& locale);
    ~TEngineRunner();
    TEngineRunner(const TEngineRunner&) = delete;
    TEngineRunner& operator=(const TEngineRunner&) = delete;

    // Where the engine library is looked for; the program's own directory
    // unless set.
    void SetEngineDirectory(const std::filesystem::path& dir) { Directory = dir; }
    const std::filesystem::path& EngineDirectory() const { return Directory; }
    std::filesystem::path EnginePath() const { return Directory / kEngineLibraryName; }

    // The library is bound only while a run is under way.
    bool EngineBound() const { return EngineLibrary != nullptr; }

    // Runs the engine on the project file (an absolute path). The numeric
    // locale is "C" for the whole run. The file-name list goes into a fresh
    // private directory that is current during the call. Around the call
    // itself beginWait and endWait run; afterCall runs with the status while
    // the library is still bound. On every way out, a thrown error included,
    // the library is freed, the list and its directory are removed, and the
    // current directory and the numeric locale are put back. Any of the
    // three steps may be empty.
    TEngineResult Run(const std::string& projectFile, const BannerLines& banner,
                      const std::function<void()>& beginWait = nullptr,
                      const std::function<void()>& endWait = nullptr,
                      const std::function<void(int32_t status)>& afterCall = nullptr);

private:
    TNumericLocale& Locale;
    std::filesystem::path Directory;
    std::unique_ptr<TDynamicLibrary> EngineLibrary;
};

}  // namespace tarvo
