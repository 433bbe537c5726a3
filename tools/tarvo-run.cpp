// tarvo-run: runs the engine library on one project file, the way the
// desktop program's Run Analysis does: the file-name list goes into a fresh
// run directory, the engine is loaded from beside this program, called once
// and freed again. The report and the plot data file land beside the project.
//
// Exit status: the engine's status word (0 completed, 1 stopped on bad input;
// the report says why), 2 when the command line or the project file is
// wrong, 3 when the run could not be set up or the engine not bound.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "EngineRunner.h"
#include "NamesFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitSetup = 3;

// Plain C streams: a one-run tool spares the start-up of the C++ ones.
void say(std::FILE* to, const std::string& text) { std::fputs(text.c_str(), to); }

void printOutput(const char* what, const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec))
        say(stdout, what + (" written to " + path) + "\n");
    else
        say(stdout, what + (" not written (expected at " + path) + ")\n");
}

int run(const fs::path& project) {
    const tarvo::RunFiles files = tarvo::RunFilesFor(project.string());
    tarvo::TProcessNumericLocale locale;
    tarvo::TEngineRunner runner(locale);
    const tarvo::TEngineResult result = runner.Run(files.project, tarvo::DefaultBannerLines(), [] {
        // The engine writes to the console too.
        std::fflush(stdout);
    });
    std::fflush(stdout);
    switch (result.Call) {
        case tarvo::TEngineCall::Called:
            break;
        case tarvo::TEngineCall::NamesFileFailed:
            say(stderr, "tarvo-run: " + result.Reason + "\n");
            return kExitSetup;
        case tarvo::TEngineCall::AlreadyBound:
        case tarvo::TEngineCall::BindFailed:
            say(stderr, "tarvo-run: cannot load the engine " + result.LibraryPath + ": " +
                            result.Reason + "\n");
            return kExitSetup;
    }

    printOutput("Report", files.report);
    printOutput("Plot data", files.plotData);
    if (result.Status == 0) {
        say(stdout, "Status: 0 (computations completed)\n");
        return 0;
    }
    if (result.Status == 1) {
        say(stdout, "Status: 1 (stopped on bad input; the report says why)\n");
        return 1;
    }
    say(stdout, "Status: " + std::to_string(result.Status) + " (not a status the engine gives)\n");
    return kExitSetup;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        say(stderr,
            "Usage: tarvo-run PROJECT.tv6d\n"
            "Runs the engine on the project; the report (.tv6o) and the plot data\n"
            "file (.tv6p) are written beside it, the CPT side file (.cpt) is read\n"
            "from beside it.\n");
        return kExitUsage;
    }
    std::error_code ec;
    fs::path project = fs::absolute(argv[1], ec);
    if (ec) {
        say(stderr, std::string("tarvo-run: cannot resolve the project path ") + argv[1] + ": " +
                        ec.message() + "\n");
        return kExitUsage;
    }
    project = project.lexically_normal();
    if (!fs::is_regular_file(project, ec)) {
        say(stderr, "tarvo-run: project file not found: " + project.string() + "\n");
        return kExitUsage;
    }
    try {
        return run(project);
    } catch (const std::exception& e) {
        say(stderr, std::string("tarvo-run: ") + e.what() + "\n");
        return kExitSetup;
    }
}
