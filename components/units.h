// units: units codes of float columns, their conversion factors between English and SI, and their
// labels.
#pragma once

#include <string>

// Unit system codes.
constexpr int UnitsEnglish = 1;
constexpr int UnitsSI = 2;

// A units code is an optional numerator and an optional denominator
// separated by "/"; each side an optional force part ("F", slot digit
// 0 1 2 4 5 6, optional "^" power digit, then one separator character)
// followed by an optional length part ("L", slot digit 0 .. 3, optional "^"
// power digit). Examples: "L2", "L^2", "F/L2^2", "F1/L2^3", "".

// Factor of one side of a code: force factor ^ force power x length factor ^
// length power, each slot factor being the number of English units in one SI
// unit. An empty term gives 1.
long double UnitCodeFactor(const std::string& term);

// Multiplier that converts a value of the given code from one unit system to
// the other (1 English, 2 SI); 1 for the same system or any other pair.
long double UnitFactor(int fromSystem, int toSystem, const std::string& code);

// Significant digits a converted value keeps: those of the project file, so
// that a value switched to the other system is the one that saving and
// reopening would give (24 in is 609.6 mm, not 609.6000000024384 from the
// factor's last digits).
constexpr int ConvertedDigits = 10;

// The value rounded to the given number of significant digits (the nearest
// extended value to its decimal form). Zero and non-finite values stay.
long double RoundSignificant(long double value, int digits);

// The largest magnitude whose text at `digits` significant digits the engine
// still reads as a double: the largest double cut, not rounded up, to those
// digits (1.797693134E+308 at ten, 1.7976931E+308 at eight).
long double LargestSavedValue(int digits);

// value x factor kept to `digits` significant digits (those the value is
// saved with); a factor of 1 leaves the value as it is.
long double ConvertValue(long double value, long double factor, int digits = ConvertedDigits);

// The code with every unit code replaced by its label in the given system:
// UnitsLabel("F/L2^2", 1) = "lbs/ft^2", UnitsLabel("F/L2^2", 2) = "kN/m^2".
// A system other than 1 or 2 leaves the code as it is.
std::string UnitsLabel(const std::string& code, int unitSystem);
