// The library's entry point and the one run state behind it.
#include "driver.h"
#include "report.h"
#include "state.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <new>

namespace tarvo::engine {

namespace {

// The run state lives in static storage that no constructor touches when
// the library is loaded: it is built at the first call. Its 0.8 MB would
// otherwise be written page by page at load and again at the call, and on
// a virtual machine every first touch of a page is a costly fault.
alignas(EngineState) unsigned char stateStorage[sizeof(EngineState)];
bool stateBuilt = false;

EngineState* statePointer() {
    return std::launder(reinterpret_cast<EngineState*>(stateStorage));
}

// Asks the system for all the state's pages at once (one call instead of a
// fault per page). Only a hint: where the system cannot, the pages come
// one by one as before.
void prefaultState() {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(stateStorage);
    const std::uintptr_t first = begin & ~(page - 1);
    const std::uintptr_t end = begin + sizeof stateStorage;
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
}

void buildState() {
    std::construct_at(statePointer());
    stateBuilt = true;
}

void destroyState() {
    if (!stateBuilt) return;
    stateBuilt = false;
    std::destroy_at(statePointer());
}

// Destroys the state when the library is unloaded, closing any file it
// still holds.
struct StateKeeper {
    ~StateKeeper() { destroyState(); }
} stateKeeper;

}  // namespace

EngineState& engineState() {
    if (!stateBuilt) buildState();
    return *statePointer();
}

void resetEngineState() {
    // Rebuilt in place: the state is far too large for a temporary on the
    // stack. Destroying it closes any file a previous call left open.
    if (stateBuilt)
        destroyState();
    else
        prefaultState();
    buildState();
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
