// The library's entry point and the one run state behind it.
#include "driver.h"
#include "report.h"
#include "state.h"

#include <cstdint>
#include <memory>

namespace tarvo::engine {

namespace {
EngineState theState;
}  // namespace

EngineState& engineState() { return theState; }

void resetEngineState() {
    // Rebuilt in place: the state is far too large for a temporary on the
    // stack. Destroying it closes any file a previous call left open.
    std::destroy_at(&theState);
    std::construct_at(&theState);
}

}  // namespace tarvo::engine

// The analysis entry: 10 runs one analysis in the current directory and
// returns 0 when it went to its end, 1 when it stopped on bad input; any
// other argument returns 1 and touches nothing.
extern "C" __attribute__((visibility("default"))) int32_t ITARVO(int32_t code) {
    using namespace tarvo::engine;
    if (code != 10) return 1;
    int32_t status = 0;
    try {
        // Every call starts from zero, also when the library stays loaded.
        resetEngineState();
        CAPMAIN(engineState(), status);
    } catch (const std::exception& e) {
        // Nothing may leave the library: report what went wrong and stop.
        try {
            consoleWrite(std::string("COMPUTATION STOPPED: ") + e.what());
            engineState().Report.close();
            engineState().Plot.close();
        } catch (...) {
        }
        status = 1;
    } catch (...) {
        status = 1;
    }
    return status;
}

// The same entry under its second exported name.
extern "C" __attribute__((visibility("default"), alias("ITARVO"))) int32_t _ITARVO(int32_t code);
