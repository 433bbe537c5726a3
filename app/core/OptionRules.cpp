// OptionRules: the rules of the small option dialogs without windows.
#include "OptionRules.h"

#include "DataUnit.h"
#include "VelString.h"

namespace options {

std::string TitleLine(const std::string& text) {
    std::string line;
    for (char c : text) line += c == '\r' || c == '\n' ? ' ' : c;
    if (line.size() > static_cast<size_t>(MaxTitleLength)) {
        // Never half a character: a cut inside a UTF-8 sequence goes back to its start.
        size_t cut = MaxTitleLength;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line.resize(cut);
    }
    return line;
}

bool StoreTitleLines(TProgramData& data, const std::string& title, const std::string& designer,
                     const std::string& jobNumber) {
    const std::string line = TitleLine(title);
    const bool changed =
        line != data.Title || designer != data.Designer || jobNumber != data.JobNumber;
    data.Title = line;
    data.Designer = designer;
    data.JobNumber = jobNumber;
    return changed;
}

bool IncrementValid(long double value) { return value > 0 && value <= MaxIncrement; }

long double IncrementShown(long double stored) { return stored < 1e-6L ? 1.0L : stored; }

int32_t StoredPrintIncrement(long double entered) { return static_cast<int32_t>(Round(entered)); }

}  // namespace options
