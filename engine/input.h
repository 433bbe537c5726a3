// The engine's input: the file-name list "names.dat", the project file and
// the CPT side file, with the conversions and derived values applied while
// reading, and the depth checks that follow.
#pragma once

#include "state.h"

#include <exception>
#include <string>
#include <vector>

namespace tarvo::engine {

// A stop on bad input: the run ends with status 1 after these lines have
// gone to the console and, when it is open, to the report.
class RunStop : public std::exception {
public:
    explicit RunStop(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    const std::vector<std::string>& lines() const { return lines_; }
    const char* what() const noexcept override {
        return lines_.empty() ? "run stopped" : lines_.front().c_str();
    }

private:
    std::vector<std::string> lines_;
};

// Fixed name of the file-name list, looked up in the current directory.
inline constexpr const char* NamesFile = "names.dat";

// Reads "names.dat". Missing or unreadable lines 5 to 8 fall back to asking
// for the three file names on the console; end of console input stops the
// run (RunStop). Fails with fio::FileError when the list cannot be opened or
// its lines 1 to 4 cannot be read. Returns the stop lines for a path longer
// than the engine holds (empty when all paths fit); the driver reports them
// once the report is open.
std::vector<std::string> readNamesList(EngineState& s);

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
// gives the lines of its stop, or none when the input passes.
// A circular section whose outside diameter is not above zero and above
// each inside diameter (of the pile and, when there is one, of its end
// section).
std::vector<std::string> impossibleSectionStop(const EngineState& s);
// Layer points whose depth decreases: the first point that lies above the
// one before it. Equal depths pass.
std::vector<std::string> layerOrderStop(const EngineState& s);

}  // namespace tarvo::engine
