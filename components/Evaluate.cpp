// Evaluate: the formula evaluator for numeric entries, and the units catalogue.
//
// The evaluator rewrites text: each parenthesized group is replaced by the
// text of its value, then the operators are applied pass by pass, each result
// written back as text, until one operand is left.
#include "Evaluate.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string_view>

const char* const EvaluateMessageHead = "Entry could not be evaluated:";

namespace {
const char MinusOperator = static_cast<char>(155);  // a minus that is an operator, not a sign
const char SignMark = '~';                          // a sign, in the working copy only

const char* const BlankText = "entry cannot be blank";
const char* const ParenthesesText = "() (parentheses) do not match";
const char* const InvalidExpressionText = "invalid expression";
const char* const FactorialText = "! (factoral) applicable to integers only";
const char* const HexText = "invalid use of $ (hex function)";
const char* const InvalidCharacterText = "invalid character(s) in expression";
// Arithmetic failures: the value cannot be computed.
const char* const DivisionByZeroText = "Floating point division by zero";
const char* const InvalidOperationText = "Invalid floating point operation";
const char* const OverflowText = "Floating point overflow";
const char* const IntegerDivisionText = "Division by zero";
const char* const IntegerOverflowText = "Integer overflow";

[[noreturn]] void Fail(const char* reason) {
    throw EAssignError(std::string(EvaluateMessageHead) + "\r" + reason);
}

// A computed value must be finite before it is used or written back.
long double Checked(long double value) {
    if (std::isnan(value)) Fail(InvalidOperationText);
    if (std::isinf(value)) Fail(OverflowText);
    return value;
}

bool IsOperatorChar(char c) {
    return c == '^' || c == '*' || c == '/' || c == '%' || c == '&' || c == '+' ||
           c == MinusOperator || c == '|' || c == '=';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Value written back into the expression text.
std::string ValueText(long double value) { return FormatGeneral(value, 18); }

long double Reciprocal(long double denominator) {
    if (denominator == 0.0L) Fail(DivisionByZeroText);
    return Checked(1.0L / denominator);
}

long double Ln(long double x) {
    if (x == 0.0L) Fail(DivisionByZeroText);
    if (x < 0.0L) Fail(InvalidOperationText);
    return std::log(x);
}

long double Log10(long double x) {
    if (x == 0.0L) Fail(DivisionByZeroText);
    if (x < 0.0L) Fail(InvalidOperationText);
    return std::log10(x);
}

long double ArcTanh(long double x) {
    if (std::fabs(x) == 1.0L) Fail(DivisionByZeroText);
    if (std::fabs(x) > 1.0L) Fail(InvalidOperationText);
    return std::atanh(x);
}

long double Int32Bound(long double x) {
    if (x < -2147483648.0L || x > 2147483647.0L) Fail(IntegerOverflowText);
    return x;
}

std::int64_t Trunc64(long double x) {
    constexpr long double limit = 9223372036854775808.0L;
    if (!(x > -limit - 1.0L && x < limit)) Fail(InvalidOperationText);
    return static_cast<std::int64_t>(x);
}

using Function = long double (*)(long double);

struct FunctionEntry {
    const char* name;
    Function apply;
};

// Tested in this order on the leading characters of an operand.
const FunctionEntry Functions[] = {
    {"arctanh", [](long double x) { return ArcTanh(x); }},
    {"arctan", [](long double x) { return std::atan(x); }},
    {"cotan", [](long double x) { return Reciprocal(std::tan(x)); }},
    {"tanh", [](long double x) { return std::tanh(x); }},
    {"tan", [](long double x) { return std::tan(x); }},
    {"arccosh", [](long double x) { return std::acosh(x); }},
    {"arccos", [](long double x) { return std::acos(x); }},
    {"cosh", [](long double x) { return std::cosh(x); }},
    {"cosec", [](long double x) { return Cosecant(x); }},
    {"cos", [](long double x) { return std::cos(x); }},
    {"sec", [](long double x) { return Secant(x); }},
    {"arcsinh", [](long double x) { return std::asinh(x); }},
    {"arcsin", [](long double x) { return std::asin(x); }},
    {"sinh", [](long double x) { return std::sinh(x); }},
    {"sin", [](long double x) { return std::sin(x); }},
    {"csc", [](long double x) { return Cosecant(x); }},
    {"abs", [](long double x) { return std::fabs(x); }},
    {"frac", [](long double x) { return Frac(x); }},
    {"int", [](long double x) { return std::trunc(x); }},
    {"ln", [](long double x) { return Ln(x); }},
    {"round",
     [](long double x) {
         try {
             return static_cast<long double>(Round(x));
         } catch (const EInvalidOp&) {
             Fail(InvalidOperationText);
         }
     }},
    {"ceil", [](long double x) { return Int32Bound(std::ceil(x)); }},
    {"floor", [](long double x) { return Int32Bound(std::floor(x)); }},
    {"log", [](long double x) { return Log10(x); }},
    {"sqrt", [](long double x) { return std::sqrt(x); }},
};

long double HexValue(const std::string& t) {
    // "$" and hexadecimal digits; up to 32 bits, read as a signed 32-bit integer.
    if (t.size() < 2) Fail(HexText);
    std::uint64_t value = 0;
    for (size_t i = 1; i < t.size(); ++i) {
        const char c = t[i];
        int digit;
        if (IsDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            Fail(HexText);
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFull) Fail(HexText);
    }
    return static_cast<long double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

// A '+' that belongs to the exponent of a number (1E+20, as the general
// format writes large values) is not an operator: it is dropped, so that
// every number the program writes reads back. The number is the operand that
// ends in the 'E' or 'e': digits and at most a decimal separator before it,
// not a hexadecimal operand.
std::string DropExponentPlus(const std::string& s) {
    std::string result;
    result.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+' && i >= 2 && i + 1 < s.size() && IsDigit(s[i + 1]) &&
            (s[i - 1] == 'E' || s[i - 1] == 'e') &&
            (IsDigit(s[i - 2]) || s[i - 2] == DecimalSeparator())) {
            // Start of the operand in the text built so far.
            size_t start = result.size() - 1;
            while (start > 0 && !IsOperatorChar(result[start - 1]) && result[start - 1] != '-')
                --start;
            if (result[start] != '$') continue;  // drop the '+'
        }
        result += s[i];
    }
    return result;
}

std::string ApplyOperator(char op, const std::string& left, const std::string& right) {
    if (op == '|') {
        if (EvaluateTerm(left) != 0.0L) return "1";
        return EvaluateTerm(right) != 0.0L ? "1" : "0";
    }
    const long double x = EvaluateTerm(left);
    const long double y = EvaluateTerm(right);
    switch (op) {
        case '^': {
            if (x == 0.0L && y < 0.0L) Fail(DivisionByZeroText);
            if (x < 0.0L && std::trunc(y) != y) Fail(InvalidOperationText);
            return ValueText(Checked(std::pow(x, y)));
        }
        case '*':
            return ValueText(Checked(x * y));
        case '/':
            if (y == 0.0L) Fail(x == 0.0L ? InvalidOperationText : DivisionByZeroText);
            return ValueText(Checked(x / y));
        case '%': {
            const std::int64_t a = Trunc64(x);
            const std::int64_t b = Trunc64(y);
            if (b == 0) Fail(IntegerDivisionText);
            return std::to_string(b == -1 ? 0 : a % b);
        }
        case '&':
            return x != 0.0L && y != 0.0L ? "1" : "0";
        case '+':
            return ValueText(Checked(x + y));
        case MinusOperator:
            return ValueText(Checked(x - y));
        case '=':
            return x == y ? "1" : "0";
        default:
            Fail(InvalidExpressionText);
    }
}
}  // namespace

long double Secant(long double x) { return Reciprocal(std::cos(x)); }
long double Cosecant(long double x) { return Reciprocal(std::sin(x)); }

long double Factorial(long double x) {
    if (std::trunc(x) != x) Fail(FactorialText);
    const long double n = std::fabs(x);
    // 1755! is beyond extended precision; stop before looping over huge values.
    if (n > 1754.0L) Fail(OverflowText);
    long double result = 1.0L;
    for (int i = 2; i <= static_cast<int>(n); ++i) result *= i;
    return x < 0.0L ? -result : result;
}

bool IsFunctionName(const std::string& text) {
    const std::string name = LowerCase(text);
    if (name == "!" || name == "$") return true;
    for (const FunctionEntry& f : Functions)
        if (name == f.name) return true;
    return false;
}

namespace {
bool IsConstant(std::string_view t, long double& value) {
    if (t == "pi" || t == "-pi") {
        value = t[0] == '-' ? -std::numbers::pi_v<long double> : std::numbers::pi_v<long double>;
        return true;
    }
    if (t == "e" || t == "-e") {
        value = t[0] == '-' ? -std::numbers::e_v<long double> : std::numbers::e_v<long double>;
        return true;
    }
    return false;
}
}  // namespace

// A function takes everything after its name as its argument, and a trailing
// "!" the factorial of everything before it, so chains such as sinsin0.5 or
// 3!! nest to the right. They are unrolled into loops: a long pasted chain
// must neither copy the text once per link nor exhaust the stack.
long double EvaluateTerm(const std::string& operand) {
    // Removing the "--" pairs and lower-casing once here is the same as doing
    // it again for every argument: neither leaves anything for a second pass.
    const std::string text = LowerCase(ReplaceAll(operand, "--", ""));
    std::string_view t = text;

    std::vector<Function> functions;  // outermost first
    long double value = 0;
    bool known = false;
    for (;;) {
        if (IsConstant(t, value)) {
            known = true;
            break;
        }
        const FunctionEntry* match = nullptr;
        for (const FunctionEntry& f : Functions)
            if (t.starts_with(f.name)) {
                match = &f;
                break;
            }
        if (!match) break;
        functions.push_back(match->apply);
        t.remove_prefix(std::char_traits<char>::length(match->name));
    }

    if (!known) {
        if (!t.empty() && t.back() == '!') {
            // The term before the last "!" cannot start with a function name
            // (the whole term would have), so only a constant, a hexadecimal
            // number or a plain number is left for it.
            const size_t base = t.find_last_not_of('!') + 1;  // npos + 1 = 0 when all are "!"
            const size_t count = t.size() - base;
            value = EvaluateTerm(std::string(t.substr(0, base)));
            for (size_t i = 0; i < count; ++i) value = Factorial(value);
        } else if (!t.empty() && t[0] == '$') {
            value = HexValue(std::string(t));
        } else if (!TryTextToFloat(std::string(t), value)) {
            Fail(InvalidCharacterText);
        }
    }

    for (auto f = functions.rbegin(); f != functions.rend(); ++f) value = Checked((*f)(value));
    return value;
}

long double Evaluate(const std::string& text) {
    if (text.empty()) Fail(BlankText);
    // The operator mark must not come from the entry itself.
    if (text.find(MinusOperator) != std::string::npos) Fail(InvalidCharacterText);

    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t') s += c;

    // Parentheses, innermost first.
    for (;;) {
        const size_t close = s.find(')');
        if (close == std::string::npos) break;
        const size_t open = s.rfind('(', close);
        if (open == std::string::npos) Fail(ParenthesesText);
        const long double inner = Evaluate(s.substr(open + 1, close - open - 1));
        s.replace(open, close - open + 1, ValueText(inner));
    }

    s = DropExponentPlus(s);

    // Signs and minus operators.
    std::string work = s;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '-') continue;
        bool sign = i == 0 || IsFunctionName(s.substr(0, i));
        if (!sign) {
            const char before = work[i - 1];
            sign = before == '%' || before == '&' || before == '*' || before == '+' ||
                   before == '/' || before == '=' || before == 'E' || before == '^' ||
                   before == 'e' || before == '|' || before == SignMark || before == MinusOperator;
        }
        if (sign) {
            work[i] = SignMark;
        } else {
            work[i] = MinusOperator;
            s[i] = MinusOperator;
        }
    }

    // Split into operands and operators.
    std::vector<std::string> operands;
    std::vector<char> operators;
    size_t at = 0;
    while (at < s.size()) {
        size_t next = at;
        while (next < s.size() && !IsOperatorChar(s[next])) ++next;
        operands.push_back(s.substr(at, next - at));
        if (next == s.size()) break;
        operators.push_back(s[next]);
        at = next + 1;
    }
    if (s.empty()) operands.push_back(std::string());
    if (operands.size() != operators.size() + 1) Fail(InvalidExpressionText);

    // Four passes, strongest operators first, each from left to right.
    static const char* const passes[] = {"^", "*/%&", "+\x9B|", "="};
    for (const char* pass : passes) {
        size_t i = 0;
        while (i < operators.size()) {
            if (std::string(pass).find(operators[i]) == std::string::npos) {
                ++i;
                continue;
            }
            operands[i] = ApplyOperator(operators[i], operands[i], operands[i + 1]);
            operands.erase(operands.begin() + static_cast<long>(i) + 1);
            operators.erase(operators.begin() + static_cast<long>(i));
        }
    }
    return Checked(EvaluateTerm(operands[0]));
}

// ---------------------------------------------------------------------------
// Units catalogue
// ---------------------------------------------------------------------------

namespace {
[[noreturn]] void RaiseRange(int index, int count) {
    throw Exception(std::to_string(index) + " Out of Range 0-" + std::to_string(count - 1));
}
}  // namespace

TUnit::TUnit(std::string name, std::string symbol, long double factor, long double offset)
    : Name(std::move(name)), Symbol(std::move(symbol)), Factor(factor), Offset(offset) {}

TCategory::TCategory(std::string name) : Name(std::move(name)) {}

TUnit& TCategory::Add(const std::string& name, const std::string& symbol, long double factor,
                      long double offset) {
    if (IndexOfSymbol(symbol) >= 0)
        throw Exception(symbol + " already exists. A unit's symbol must be unique.");
    units_.emplace_back(name, symbol, factor, offset);
    return units_.back();
}

const TUnit& TCategory::Units(int index) const {
    if (index < 0 || index >= Count()) RaiseRange(index, Count());
    return units_[static_cast<size_t>(index)];
}

int TCategory::IndexOfSymbol(const std::string& symbol) const {
    for (size_t i = 0; i < units_.size(); ++i)
        if (units_[i].Symbol == symbol) return static_cast<int>(i);
    return -1;
}

long double TCategory::Convert(long double value, int from, int to) const {
    return Units(to).FromBase(Units(from).ToBase(value));
}

TCategory& TCategories::Add(const std::string& name) {
    if (IndexOf(name) >= 0) throw Exception(name + " already exists.");
    categories_.emplace_back(name);
    return categories_.back();
}

TCategory& TCategories::Categories(int index) {
    if (index < 0 || index >= Count()) RaiseRange(index, Count());
    return categories_[static_cast<size_t>(index)];
}

const TCategory& TCategories::Categories(int index) const {
    if (index < 0 || index >= Count()) RaiseRange(index, Count());
    return categories_[static_cast<size_t>(index)];
}

int TCategories::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < categories_.size(); ++i)
        if (categories_[i].Name == name) return static_cast<int>(i);
    return -1;
}

const TCategories& UnitCategories() {
    static const TCategories catalogue = [] {
        TCategories c;
        TCategory& length = c.Add("Length");  // base: metre
        length.Add("Metre", "m", 1.0L);
        length.Add("Millimetre", "mm", 0.001L);
        length.Add("Centimetre", "cm", 0.01L);
        length.Add("Kilometre", "km", 1000.0L);
        length.Add("Inch", "in", 0.0254L);
        length.Add("Foot", "ft", 0.3048L);
        length.Add("Yard", "yd", 0.9144L);
        length.Add("Mile", "mi", 1609.344L);
        TCategory& time = c.Add("Time");  // base: second
        time.Add("Second", "sec", 1.0L);
        time.Add("Minute", "min", 60.0L);
        time.Add("Hour", "hr", 3600.0L);
        time.Add("Day", "day", 86400.0L);
        TCategory& force = c.Add("Force");  // base: newton
        force.Add("Newton", "N", 1.0L);
        force.Add("Kilonewton", "kN", 1000.0L);
        force.Add("Pound", "lbs", 4.4482216152605L);
        force.Add("Kip", "kips", 4448.2216152605L);
        force.Add("Ton", "tons", 8896.443230521L);
        TCategory& temperature = c.Add("Temperature");  // base: kelvin
        temperature.Add("Kelvin", "K", 1.0L);
        temperature.Add("Celsius", "C", 1.0L, 273.15L);
        temperature.Add("Fahrenheit", "F", 5.0L / 9.0L, 459.67L * 5.0L / 9.0L);
        TCategory& angle = c.Add("Angle");  // base: radian
        angle.Add("Radian", "rad", 1.0L);
        angle.Add("Degree", "deg", std::numbers::pi_v<long double> / 180.0L);
        angle.Add("Grad", "grad", std::numbers::pi_v<long double> / 200.0L);
        TCategory& bits = c.Add("Computer Bits");  // base: bit
        bits.Add("Bit", "bit", 1.0L);
        bits.Add("Byte", "byte", 8.0L);
        bits.Add("Kilobyte", "KB", 8192.0L);
        bits.Add("Megabyte", "MB", 8388608.0L);
        return c;
    }();
    return catalogue;
}
