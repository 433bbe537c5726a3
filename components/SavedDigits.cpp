// SavedDigits: rounding to the digits a file keeps, and the largest value such a text may hold.
#include "SavedDigits.h"

#include <cmath>
#include <limits>

#include "VelString.h"

long double RoundSignificant(long double value, int digits) {
    if (value == 0 || !std::isfinite(value)) return value;
    long double rounded = value;
    return TryTextToFloat(FormatGeneral(value, digits), rounded) ? rounded : value;
}

long double LargestSavedValue(int digits) {
    const long double largest = std::numeric_limits<double>::max();
    const long double rounded = RoundSignificant(largest, digits);
    if (rounded <= largest) return rounded;
    // Rounded up beyond the double range: one step of the last digit down.
    const long double step = std::pow(10.0L, std::floor(std::log10(largest)) - digits + 1);
    return RoundSignificant(rounded - step, digits);
}
