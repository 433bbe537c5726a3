// Fuzz target of the project file reader: any bytes as a project file in the
// current layout (.tv6d), without a CPT side file. A project either fails to
// read with an EInOutError or saves and reads back unchanged.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "project_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace tarvofuzz;
    const fs::path project = ScratchDir() / "input.tv6d";
    RemoveFile(ScratchDir() / "input.cpt");
    WriteFile(project, data, size);
    ProjectRoundTrip(project, true);
    return 0;
}
