// tarvo-run: runs the engine library on one project file, the way the
// desktop program's Run Analysis does: the file-name list goes into a fresh
// run directory, the engine is loaded from beside this program, called once
// and freed again. The report and the plot data file land beside the project.
//
// Exit status: the engine's status word (0 completed, 1 stopped on bad input;
// the report says why), 2 when the command line or the project file is
// wrong, 3 when the run could not be set up or the engine not bound.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "NamesFile.h"
#include "RunDirectory.h"
#include "dynlib.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEngineLibraryName = "libtarvocalc.so";
constexpr const char* kEntryName = "_ITARVO";
constexpr int32_t kRunAnalysis = 10;

constexpr int kExitUsage = 2;
constexpr int kExitSetup = 3;

using EngineEntry = int32_t (*)(int32_t);

fs::path ownDirectory() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("Cannot find this program's own directory: " + ec.message());
    return self.parent_path();
}

void printOutput(const char* what, const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec))
        std::cout << what << " written to " << path << "\n";
    else
        std::cout << what << " not written (expected at " << path << ")\n";
}

int run(const fs::path& project) {
    const fs::path library = ownDirectory() / kEngineLibraryName;
    const tarvo::RunFiles files = tarvo::RunFilesFor(project.string());

    int32_t status = 0;
    {
        tarvo::ScopedRunDirectory runDirectory;
        const fs::path namesFile = runDirectory.path() / tarvo::kNamesFileName;
        tarvo::WriteNamesFile(namesFile, files.project);

        tarvo::TDynamicLibrary engine;
        engine.SetFileName(library.string());
        try {
            engine.Load();
            if (!engine.IsLoaded()) {
                std::cerr << "tarvo-run: cannot load the engine " << library.string() << ": "
                          << engine.LoadError() << "\n";
                return kExitSetup;
            }
            auto entry = reinterpret_cast<EngineEntry>(engine.GetProc(kEntryName));
            if (!entry) {
                std::cerr << "tarvo-run: " << library.string() << " has no entry point "
                          << kEntryName << "\n";
                return kExitSetup;
            }
            std::cout.flush();  // the engine writes to the console too
            std::fflush(stdout);
            status = entry(kRunAnalysis);
            std::fflush(stdout);
        } catch (const tarvo::EDLLError& e) {
            std::cerr << "tarvo-run: cannot load the engine " << library.string() << ": "
                      << e.what();
            if (!engine.LoadError().empty()) std::cerr << " (" << engine.LoadError() << ")";
            std::cerr << "\n";
            return kExitSetup;
        }
        engine.Unload();
        std::error_code ec;
        fs::remove(namesFile, ec);
    }

    printOutput("Report", files.report);
    printOutput("Plot data", files.plotData);
    if (status == 0) {
        std::cout << "Status: 0 (computations completed)\n";
        return 0;
    }
    if (status == 1) {
        std::cout << "Status: 1 (stopped on bad input; the report says why)\n";
        return 1;
    }
    std::cout << "Status: " << status << " (not a status the engine gives)\n";
    return kExitSetup;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: tarvo-run PROJECT.tv6d\n"
                     "Runs the engine on the project; the report (.tv6o) and the plot data\n"
                     "file (.tv6p) are written beside it, the CPT side file (.cpt) is read\n"
                     "from beside it.\n";
        return kExitUsage;
    }
    std::error_code ec;
    fs::path project = fs::absolute(argv[1], ec);
    if (ec) {
        std::cerr << "tarvo-run: cannot resolve the project path " << argv[1] << ": "
                  << ec.message() << "\n";
        return kExitUsage;
    }
    project = project.lexically_normal();
    if (!fs::is_regular_file(project, ec)) {
        std::cerr << "tarvo-run: project file not found: " << project.string() << "\n";
        return kExitUsage;
    }
    try {
        return run(project);
    } catch (const std::exception& e) {
        std::cerr << "tarvo-run: " << e.what() << "\n";
        return kExitSetup;
    }
}
