// EngineRun: binding and calling the engine library for one run.
#include "EngineRun.h"

#include <optional>
#include <stdexcept>
#include <system_error>

#include "RunDirectory.h"

namespace fs = std::filesystem;

namespace {

using EngineEntry = int32_t (*)(int32_t);

// Runs a step when the scope is left, whatever way.
template <class F>
class TScopeExit {
public:
    explicit TScopeExit(F f) : f_(std::move(f)) {}
    // The destructor runs the step on a normal return, an early return and a thrown exception
    // alike. Destructors are noexcept by default, so a step that throws here would end the
    // program.
    ~TScopeExit() { f_(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    F f_;
};

}  // namespace

// Follows the link to the running executable and takes its folder, so a program at /opt/x/bin/prog
// gives /opt/x/bin wherever it was started from. If the link cannot be read, the current directory
// stands in.
fs::path ProgramDirectory() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return self.parent_path();
}

TEngineRunner::TEngineRunner(tarvo::TNumericLocale& locale)
    : Locale(locale), Directory(ProgramDirectory()) {}

TEngineRunner::~TEngineRunner() = default;

// The status means something only with TEngineCall::Called; every earlier exit returns -1 beside
// its own reason.
TEngineResult TEngineRunner::Run(const std::string& projectFile, const tarvo::BannerLines& banner,
                                 const std::function<void()>& beginWait,
                                 const std::function<void()>& endWait,
                                 const std::function<void(int32_t)>& afterCall) {
    // Declared first and so destroyed last: it spans the writing of the names file, the engine
    // call and afterCall.
    tarvo::TScopedNumericLocale dot(Locale);

    // The list is private to this run: the program's directory may be
    // read-only or shared by two running copies of the program.
    std::optional<tarvo::ScopedRunDirectory> runDirectory;
    try {
        runDirectory.emplace("tarvo-run-");
        tarvo::WriteNamesFile(runDirectory->path() / tarvo::kNamesFileName, projectFile, banner);
    } catch (const std::exception&) {
        return {TEngineCall::NamesFileFailed, -1};
    }

    // The pointer is set only while a run is in progress, so this refuses a Run started from one
    // of the callbacks. Returning before the release guard exists leaves the outer run's library
    // bound.
    if (EngineLibrary) return {TEngineCall::AlreadyBound, -1};
    EngineLibrary = std::make_unique<tarvo::TDynamicLibrary>();
    TScopeExit release([this] { EngineLibrary.reset(); });  // unloads the library

    EngineEntry entry = nullptr;
    try {
        EngineLibrary->SetFileName(EnginePath().string());
        EngineLibrary->Load();
        if (EngineLibrary->IsLoaded())
            entry = reinterpret_cast<EngineEntry>(EngineLibrary->GetProc(kEngineEntryName));
    } catch (const tarvo::EDLLError&) {
        entry = nullptr;
    }
    // One test covers both failures: a load that threw and a library that did not report itself
    // loaded.
    if (!entry) return {TEngineCall::BindFailed, -1};

    int32_t status = -1;
    {
        // beginWait comes before the guard, so endWait follows only a beginWait that returned. The
        // inner scope then makes endWait run before afterCall, while the library is still bound.
        if (beginWait) beginWait();
        TScopeExit wait([&] {
            if (endWait) endWait();
        });
        status = entry(kEngineRunAnalysis);
    }
    if (afterCall) afterCall(status);
    return {TEngineCall::Called, status};
}
