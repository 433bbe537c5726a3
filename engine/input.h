// The engine's input: the file-name list "names.dat", the project file and
// the CPT side file, with the conversions and derived values applied while
// reading, and the depth checks that follow.
#pragma once

#include "state.h"
#include "stops.h"

#include <string>
#include <vector>

namespace tarvo::engine {

// Fixed name of the file-name list, looked up in the current directory.
inline constexpr const char* NamesFile = "names.dat";

// Reads "names.dat". Missing or unreadable lines 5 to 8 fall back to asking
// for the three file names on the console; end of console input stops the
// run (RunStop). Fails with fio::FileError when the list cannot be opened or
// its lines 1 to 4 cannot be read. Returns the stop for the paths longer
// than the engine holds, one line each (no lines when all paths fit); the
// driver writes it once the report is open.
StopLines readNamesList(EngineState& s);

// Reads the whole project file. Fails with fio::FileError on a missing word,
// a word that is not a number, a premature end, or a count beyond the room
// of the engine's tables.
void readProject(EngineState& s, fio::InputFile& f);

// Reads the CPT side file; fails as readProject does.
void readCPT(EngineState& s, fio::InputFile& f);

// Depth the soil profile must reach: the embedded length plus two pile
// diameters.
double requiredSoilDepth(const EngineState& s);

// The checks that follow the soil depth check, on the values as read. Each
// gives its stop, or a stop without lines when the input passes.
// A circular section whose outside diameter is not above zero and above
// each inside diameter (of the pile and, when there is one, of its end
// section).
StopLines impossibleSectionStop(const EngineState& s);
// Layer points whose depth decreases: the first point that lies above the
// one before it. Equal depths pass.
StopLines layerOrderStop(const EngineState& s);

}  // namespace tarvo::engine
