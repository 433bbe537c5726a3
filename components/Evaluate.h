// Evaluate: the formula evaluator for numeric entries, and the units catalogue.
#pragma once

#include <string>
#include <vector>

#include "VelString.h"

// Raised when an entry cannot be evaluated. The message is
// "Entry could not be evaluated:", '\r', then the reason; the caller shows it.
class EAssignError : public Exception {
public:
    using Exception::Exception;
};

// Value of an arithmetic expression. Operators in four levels, strongest
// first, each level applied from left to right (2^3^2 = 64):
//   1. ^    2. * / % (remainder of the truncated operands) & (logical and)
//   3. + - | (logical or)    4. = (equality, 1 or 0)
// with parentheses, the constants pi and e, prefix functions (sin0.5,
// sqrt2, ...), a trailing ! (factorial) and $ hexadecimal numbers. Blanks and
// tabs are ignored; letters are not case sensitive. Numbers use the program's
// decimal separator (VelString: DecimalSeparator). Every failure, arithmetic
// ones (division by zero, invalid argument, overflow) included, raises
// EAssignError; the result is always finite.
long double Evaluate(const std::string& text);

// Value of one operand: number, constant, function applied to an operand,
// factorial or hexadecimal number. Raises EAssignError like Evaluate.
long double EvaluateTerm(const std::string& operand);

// True when the lower-cased text is exactly a function name of EvaluateTerm, "!" or "$".
bool IsFunctionName(const std::string& text);

// |x| (|x|-1) ... 1 with the sign of x; 0! = 1. A non-integral x or a result
// beyond extended precision raises EAssignError.
long double Factorial(long double x);
long double Secant(long double x);    // 1 / cos x
long double Cosecant(long double x);  // 1 / sin x

// The texts an evaluator message is built from.
extern const char* const EvaluateMessageHead;  // "Entry could not be evaluated:"

// ---------------------------------------------------------------------------
// Units catalogue: categories of named units (Length, Time, Force,
// Temperature, Angle, Computer Bits). A unit converts to its category's base
// unit as base = value * Factor + Offset.
// ---------------------------------------------------------------------------
class TUnit {
public:
    TUnit(std::string name, std::string symbol, long double factor, long double offset = 0.0L);
    std::string Name;
    std::string Symbol;
    long double Factor;
    long double Offset;
    long double ToBase(long double value) const { return value * Factor + Offset; }
    long double FromBase(long double value) const { return (value - Offset) / Factor; }
};

class TCategory {
public:
    explicit TCategory(std::string name);
    std::string Name;
    // Adds a unit; a symbol already in the category raises Exception
    // with symbol + " already exists. A unit's symbol must be unique.".
    TUnit& Add(const std::string& name, const std::string& symbol, long double factor,
               long double offset = 0.0L);
    int Count() const { return static_cast<int>(units_.size()); }
    // Index outside 0 .. Count-1 raises Exception: index + " Out of Range 0-" + (Count-1).
    const TUnit& Units(int index) const;
    int IndexOfSymbol(const std::string& symbol) const;  // -1 when absent
    // value in the unit `from` expressed in the unit `to` (indexes).
    long double Convert(long double value, int from, int to) const;

private:
    std::vector<TUnit> units_;
};

class TCategories {
public:
    // Adds a category; a name already present raises Exception with name + " already exists.".
    TCategory& Add(const std::string& name);
    int Count() const { return static_cast<int>(categories_.size()); }
    // Index outside 0 .. Count-1 raises Exception: index + " Out of Range 0-" + (Count-1).
    TCategory& Categories(int index);
    const TCategory& Categories(int index) const;
    int IndexOf(const std::string& name) const;  // -1 when absent

private:
    std::vector<TCategory> categories_;
};

// The program's catalogue, filled on first use.
const TCategories& UnitCategories();
