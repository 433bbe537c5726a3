// Fuzz target of the engine's entry point, in process: the input is a
// project file, optionally followed by a line "#CPT#" and the CPT side file
// (without one the side file holds no rows). The engine runs on it in a
// scratch directory through its entry point, as the program calls it, and
// must come back with status 0 (completed) or 1 (stopped on bad input).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console.h"
#include "fuzz_support.h"

extern "C" int32_t ITARVO(int32_t code);

namespace {

using namespace tarvofuzz;

constexpr const char* CptMark = "#CPT#";

fs::path projectPath;
fs::path cptPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The engine finds its file-name list in the current directory.
    const fs::path& dir = ScratchDir();
    fs::current_path(dir);
    projectPath = dir / "p.tv6d";
    cptPath = dir / "p.cpt";
    const std::string names = std::string("2014.6.10\r\nFUZZ\r\nFUZZ\r\nFUZZ\r\n") +
                              projectPath.string() + "\r\n" + (dir / "p.tv6o").string() + "\r\n" +
                              (dir / "p.tv6p").string() + "\r\n" + cptPath.string() + "\r\n";
    WriteFile(dir / "names.dat", names);
    // The banner and the engine's notes would drown the fuzzer's own output.
    static std::FILE* sink = std::fopen("/dev/null", "wb");
    tarvo::engine::setConsole(nullptr, sink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t mark = input.find(CptMark);
    if (mark == std::string::npos) {
        WriteFile(projectPath, input);
        WriteFile(cptPath, std::string(" 1 0\r\n"));
    } else {
        WriteFile(projectPath, input.substr(0, mark));
        std::size_t rest = mark + std::char_traits<char>::length(CptMark);
        if (rest < input.size() && input[rest] == '\r') ++rest;
        if (rest < input.size() && input[rest] == '\n') ++rest;
        WriteFile(cptPath, input.substr(rest));
    }
    const int32_t status = ITARVO(10);
    FUZZ_CHECK(status == 0 || status == 1);
    return 0;
}
