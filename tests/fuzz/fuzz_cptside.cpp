// Fuzz target of the CPT side file reader: any bytes as the side file of the
// SI example project (a side file of the other unit system or with too many
// rows is passed over). The project reads, saves and reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "project_roundtrip.h"

namespace {
std::string exampleProject;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    exampleProject =
        tarvofuzz::ReadFile(std::string(TARVO_EXAMPLES_DIR) + "/precast-square-pile-sand.tv6d");
    if (exampleProject.empty()) tarvofuzz::Broken("the example project cannot be read");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace tarvofuzz;
    const fs::path project = ScratchDir() / "input.tv6d";
    WriteFile(project, exampleProject);
    WriteFile(ScratchDir() / "input.cpt", data, size);
    ProjectRoundTrip(project, true);
    return 0;
}
