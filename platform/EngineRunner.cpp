// EngineRunner: binding and calling the engine library for one run.
#include "EngineRunner.h"

#include <optional>
#include <stdexcept>
#include <system_error>

#include "RunDirectory.h"

namespace fs = std::filesystem;

namespace tarvo {

namespace {

using EngineEntry = int32_t (*)(int32_t);

// Runs a step when the scope is left, whatever way.
template <class F>
class TScopeExit {
public:
    // The step runs from the destructor, so it must not throw: an exception leaving a destructor
    // ends the process. Copying is barred so that one step cannot run twice.
    explicit TScopeExit(F f) : f_(std::move(f)) {}
    ~TScopeExit() { f_(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    F f_;
};

}  // namespace

// Derives the paths through RunFilesFor, as NamesFileText does, so the lengths checked here are
// those of the paths written into the list.
std::vector<TLongRunPath> PathsTooLongForEngine(const std::string& projectFile) {
    const RunFiles files = RunFilesFor(projectFile);
    const std::pair<const char*, const std::string*> named[] = {
        {"project file", &files.project},
        {"report file", &files.report},
        {"plot data file", &files.plotData},
        {"CPT file", &files.cptSide},
    };
    std::vector<TLongRunPath> tooLong;
    // Length is counted in bytes, and a path of exactly kEngineMaxPathLength still passes.
    for (const auto& [what, path] : named)
        if (path->size() > kEngineMaxPathLength) tooLong.push_back({what, *path});
    return tooLong;
}

fs::path ProgramDirectory() {
    std::error_code ec;
    // With ec passed, a failed read is reported through it instead of thrown. If the fallback
    // fails as well, the result is an empty path.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return self.parent_path();
}

TEngineRunner::TEngineRunner(TNumericLocale& locale)
    : Locale(locale), Directory(ProgramDirectory()) {}

TEngineRunner::~TEngineRunner() = default;

TEngineResult TEngineRunner::Run(const std::string& projectFile, const BannerLines& banner,
                                 const std::function<void()>& beginWait,
                                 const std::function<void()>& endWait,
                                 const std::function<void(int32_t)>& afterCall) {
    // Declared first so that it is destroyed last: on the way out the library is unloaded, then
    // the run directory is removed, then the locale is put back.
    TScopedNumericLocale dot(Locale);
    TEngineResult result;
    result.LibraryPath = EnginePath().string();

    // The list is private to this run: the program's directory may be
    // read-only or shared by two running copies of the program.
    std::optional<ScopedRunDirectory> runDirectory;
    // A line break in the banner or in a path also ends here, because NamesFileText throws for it.
    // If the directory was already made, the return removes it.
    try {
        runDirectory.emplace("tarvo-run-");
        WriteNamesFile(runDirectory->path() / kNamesFileName, projectFile, banner);
    } catch (const std::exception& e) {
        result.Call = TEngineCall::NamesFileFailed;
        result.Reason = e.what();
        return result;
    }

    // A step of a run under way may call Run again. Returning before the release guard exists
    // leaves the outer run's library bound.
    if (EngineLibrary) {
        result.Call = TEngineCall::AlreadyBound;
        return result;
    }
    EngineLibrary = std::make_unique<TDynamicLibrary>();
    TScopeExit release([this] { EngineLibrary.reset(); });  // unloads the library

    EngineEntry entry = nullptr;
    try {
        EngineLibrary->SetFileName(result.LibraryPath);
        EngineLibrary->Load();
        if (!EngineLibrary->IsLoaded())
            result.Reason = EngineLibrary->LoadError();
        else if (!(entry = reinterpret_cast<EngineEntry>(EngineLibrary->GetProc(kEngineEntryName))))
            result.Reason = std::string("the library has no entry point ") + kEngineEntryName;
    } catch (const EDLLError& e) {
        entry = nullptr;
        result.Reason = e.what();
        if (!EngineLibrary->LoadError().empty()) result.Reason += ": " + EngineLibrary->LoadError();
    }
    if (!entry) {
        result.Call = TEngineCall::BindFailed;
        if (result.Reason.empty()) result.Reason = "the library could not be loaded";
        return result;
    }

    {
        if (beginWait) beginWait();
        // Made only after beginWait has returned, so endWait is skipped when beginWait throws. The
        // inner block ends the wait before afterCall starts.
        TScopeExit wait([&] {
            if (endWait) endWait();
        });
        result.Status = entry(kEngineRunAnalysis);
    }
    result.Call = TEngineCall::Called;
    if (afterCall) afterCall(result.Status);
    return result;
}

}  // namespace tarvo
