// The library's entry point and the one run state behind it.
#include "driver.h"
#include "report.h"
#include "state.h"
#include "stops.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace tarvo::engine {

namespace {

// The run state (about 0.9 MB, the output files' blocks included) gets
// memory of its own at the first call, aligned to a huge page and asked for
// as one: a run fills nearly all of it, and touching its 4 KiB pages one by
// one costs a fault each, dearly so on a virtual machine. Where the system
// has no huge pages, the pages are still asked for in one call. Nothing is
// touched when the library is loaded.
constexpr std::size_t HugePage = std::size_t(2) << 20;
constexpr std::size_t StateRoom = (sizeof(EngineState) + HugePage - 1) / HugePage * HugePage;

EngineState* theState = nullptr;  // the storage, once it is mapped
bool stateBuilt = false;

void* mapStateRoom() {
    // Mapped with a huge page's slack, then cut to an aligned room.
    const std::size_t mapped = StateRoom + HugePage;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (begin + HugePage - 1) & ~(HugePage - 1);
    if (aligned > begin) munmap(raw, aligned - begin);
    const std::uintptr_t end = begin + mapped;
    if (end > aligned + StateRoom)
        munmap(reinterpret_cast<void*>(aligned + StateRoom), end - aligned - StateRoom);
    void* room = reinterpret_cast<void*>(aligned);
    // Hints only: the state works the same where either is refused.
#ifdef MADV_HUGEPAGE
    madvise(room, StateRoom, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    madvise(room, StateRoom, MADV_POPULATE_WRITE);
#endif
    return room;
}

void buildState() {
    if (!theState) theState = static_cast<EngineState*>(mapStateRoom());
    std::construct_at(theState);
    stateBuilt = true;
}

void destroyState() {
    if (!stateBuilt) return;
    stateBuilt = false;
    std::destroy_at(theState);
}

// Destroys the state when the library is unloaded, closing any file it
// still holds, and gives its memory back.
struct StateKeeper {
    ~StateKeeper() {
        destroyState();
        if (theState) munmap(theState, StateRoom);
        theState = nullptr;
    }
} stateKeeper;

}  // namespace

EngineState& engineState() {
    if (!stateBuilt) buildState();
    return *theState;
}

void resetEngineState() {
    // Rebuilt in place: the state is far too large for a temporary on the
    // stack. Destroying it closes any file a previous call left open.
    destroyState();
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
            writeConsoleStop(stopLines(tarvo::format::Stop::Unexpected, {{e.what()}}));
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
