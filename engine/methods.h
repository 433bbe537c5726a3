// The engine's method table: one row per capacity method, with what the run
// driver, the capacity-profile steps and the report need to know about it.
// The names and codes it shares with the program come from format/Methods.h.
// A new method is a routine file, one row here and one row there.
#pragma once

#include "state.h"

#include <Methods.h>

#include <array>

namespace tarvo::engine {

// When the driver runs a method.
enum class RunPass {
    Once,    // the General method: in the first pass, at most once a run
    First,   // in the first pass; its profile steps and end-bearing factor in both passes
    Second,  // in the second pass only
};

// What the report writes for the last penetration point when the print
// increment misses it.
enum class FinalRow {
    None,          // nothing
    Regular,       // a row like the others
    ThreeMethods,  // FHWA, USACE and Revised Lambda side by side on one line
};

struct MethodRow {
    MethodIndex Index;
    void (*Routine)(EngineState&);  // the method's side friction and tables
    RunPass Pass;
    // Its side friction and sand end bearing come from the cone resistance
    // of each segment.
    bool ConeTable;
    // Its clay end bearing comes from the cone resistance too.
    bool ClayEndFromCone;
    // Its sand end bearing is held to the layer's maximum unit end bearing
    // after the formula.
    bool CapsSandEnd;
    // On an open pile its end-bearing force takes the cone resistance on
    // the annulus.
    bool AnnulusFromCone;
    // Its routine leaves the friction inside the pile in its own
    // InnerFrictionStore, which the plug friction then uses.
    bool InnerFriction;
    // A pile plugged by the user takes the plugged tip capacity for it.
    bool TakesUserPlug;
    FinalRow Final;
    const format::MethodFacts* Facts;  // code, report name, table title, legend
};

// By method index: row i - 1 is method index i.
extern const std::array<MethodRow, MethodCount> methodRows;

// The row of a method index; nullptr outside 1 .. MethodCount.
const MethodRow* methodRowOfIndex(int index);
// The row of a flag entry / load-transfer code; nullptr outside.
const MethodRow* methodRowOfEntry(int entry);

}  // namespace tarvo::engine
