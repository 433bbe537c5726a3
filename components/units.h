// units: units codes of float columns, their conversion factors between English and SI, and their
// labels.
#pragma once

#include <map>
#include <string>
#include <utility>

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

// Converts the values of one owner (a project's scalars, a column's cells) between the unit
// systems so that a switch and back gives every value back exactly. A factor and its reciprocal do
// not cancel to the last bit of an extended value, so each switch remembers, per units code, what
// it made of each value: switching back, a value that a switch made takes back the value it was
// made from, wherever it now stands (rows may have moved). Any other value (edited or added
// since) is multiplied by the factor.
class TUnitsSwitchMemo {
public:
    // Starts a switch from unit system `from` to `to` (different systems).
    void Begin(int from, int to);
    // The value of units code `code` converted by `factor`, the multiplier of that code from
    // `from` to `to`.
    long double Convert(const std::string& code, long double value, long double factor);

private:
    using TKey = std::pair<std::string, long double>;  // units code, value made by a switch
    std::map<TKey, long double> Previous;  // of the switch before this one: what each value was
    std::map<TKey, long double> Current;   // of this switch
    int From = 0;
    int To = 0;
    bool Back = false;
};

// The code with every unit code replaced by its label in the given system:
// UnitsLabel("F/L2^2", 1) = "lbs/ft^2", UnitsLabel("F/L2^2", 2) = "kN/m^2".
// A system other than 1 or 2 leaves the code as it is.
std::string UnitsLabel(const std::string& code, int unitSystem);
