// Fuzz target of the project file reader on the older layout (.tvd): any
// bytes as such a file. A project either fails to read with an EInOutError or
// saves (in the current layout) and reads back unchanged.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "project_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace tarvofuzz;
    const fs::path project = ScratchDir() / "input.tvd";
    RemoveFile(ScratchDir() / "input.cpt");
    WriteFile(project, data, size);
    ProjectRoundTrip(project, false);
    return 0;
}
