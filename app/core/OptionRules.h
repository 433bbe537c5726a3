// OptionRules: the rules of the small option dialogs without windows: the project title lines and
// the limits of the computation increment and the print step.
#pragma once

#include <cstdint>
#include <string>

#include "Limits.h"

class TProgramData;

namespace options {

// The title is one line of at most this many characters.
constexpr int MaxTitleLength = 80;
// The title as one line: line breaks become blanks, then it is cut to MaxTitleLength.
std::string TitleLine(const std::string& text);

// Stores the three title lines; says whether any of them changed, which is
// what marks the project modified (the designer and the job number are
// saved with the project like the title).
bool StoreTitleLines(TProgramData& data, const std::string& title, const std::string& designer,
                     const std::string& jobNumber);

// Computation increment: greater than 0, at most MaxIncrement (ft | m).
constexpr long double MaxIncrement = 500;
inline constexpr const char* kIncrementPositiveText =
    "The length of each computation increment must be greater than 0.";
bool IncrementValid(long double value);
// What the dialog shows for a stored increment: an unset one (below 1e-6) shows 1.
long double IncrementShown(long double stored);

// Print step: every n-th increment, entered from 1 to MaxPrintIncrement and
// stored as the nearest whole number, halves to the even one.
constexpr long double MinPrintIncrement = 1;
constexpr long double MaxPrintIncrement = tarvo::format::MaxPrintIncrement;
int32_t StoredPrintIncrement(long double entered);

}  // namespace options
