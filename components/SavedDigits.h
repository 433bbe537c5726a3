// SavedDigits: how many significant digits the program's files keep of a number, and what follows
// from it for the values a user may enter.
#pragma once

// A project value (a number field of the dialogs) is saved in general format at ten significant
// digits, a float cell of a grid table at eight; fields and cells show no more than that.
constexpr int SavedValueDigits = 10;
constexpr int SavedCellDigits = 8;

// The value rounded to the given number of significant digits (the nearest
// extended value to its decimal form). Zero and non-finite values stay.
long double RoundSignificant(long double value, int digits);

// The largest magnitude whose text at `digits` significant digits the engine
// still reads as a double: the largest double cut, not rounded up, to those
// digits (1.797693134E+308 at ten, 1.7976931E+308 at eight).
long double LargestSavedValue(int digits);
