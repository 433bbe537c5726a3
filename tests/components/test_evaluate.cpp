// Tests of the formula evaluator (values, precedence, signs, functions, messages) and the units
// catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "Evaluate.h"

namespace {

// Failure tests compare the whole message, so this prefix pins the heading and also the lone
// carriage return that separates it from the reason.
const std::string Head = "Entry could not be evaluated:\r";

// Turns either outcome into text. A failure gives the message; a success gives the number in angle
// brackets, which matches no expected message, so a case that wrongly succeeds shows its value in
// the test output. Exceptions other than EAssignError pass through and fail the test.
std::string ErrorOf(const std::string& text) {
    try {
        const long double value = Evaluate(text);
        return "<value " + FormatGeneral(value, 18) + ">";
    } catch (const EAssignError& e) {
        return e.Message();
    }
}

struct ValueCase {
    const char* text;
    // Several expected values are plain double literals, such as 2e-5, so they may be off by about
    // 1e-16 relative to the true decimal value; the tolerance in ExpectValues has to stay above
    // that.
    long double expected;
};

void ExpectValues(std::initializer_list<ValueCase> cases) {
    for (const auto& c : cases) {
        long double value = 0;
        // A failed ASSERT returns from this helper only: the remaining cases of the list are
        // skipped, while the calling test goes on with its next statement.
        ASSERT_NO_THROW(value = Evaluate(c.text)) << c.text;
        // Zero is compared exactly because the ratio below would divide by it. The other values
        // use a relative tolerance, so 1e-20 and 2000 are held to the same number of digits.
        if (c.expected == 0)
            EXPECT_EQ(value, 0.0L) << c.text;
        else
            EXPECT_NEAR(static_cast<double>(value / c.expected), 1.0, 1e-15) << c.text;
    }
}

// Powers group to the left: 2^3^2 is (2^3)^2 = 64, not 2^9. "=" binds loosest, so 1|0=0 is
// (1|0)=0, which gives 0.
TEST(Evaluate, NumbersAndPrecedence) {
    // "%" cuts both operands to whole numbers: 7.9%3.9 is 7%3 = 1, where rounding would give 8%4 =
    // 0. The result takes the sign of the left operand. A parenthesised group is replaced by its
    // value as text, which is why 2(3) reads as 23.
    ExpectValues({
        {"1 + 2", 3},   {"\t1\t+ 2 ", 3}, {"(1+2)*3", 9},  {"1+2*3", 7},
        {"2^3^2", 64},  {"2*3^2", 18},    {"7%3", 1},      {"-7%3", -1},
        {"7%-3", 1},    {"7.9%3.9", 1},   {"1&0", 0},      {"2&3", 1},
        {"0&0", 0},     {"0|5", 1},       {"0|0", 0},      {"3|0", 1},
        {"3=3", 1},     {"3=4", 0},       {"1+2=3", 1},    {"1|0=0", 0},
        {"10/4", 2.5},  {"10-4-3", 3},    {"2*3+4*5", 26}, {"12/2/3", 2},
        {"1.5E2", 150}, {"2(3)", 23},     {"((2))", 2},    {"(1+(2*(3+4)))", 15},
        {"0.25", 0.25}, {".5", 0.5},      {"1e3*2", 2000}, {"1E-5*2", 2e-5},
        {"-3", -3},     {"-(2+3)", -5},   {"2*(1-5)", -8},
    });
}

// A minus is an operator only after a complete operand; elsewhere it is a sign belonging to the
// operand. So -2^2 is (-2)^2 = 4, and 5---3 is 5-(-(-3)) = 2. The minus in 1E-2 is part of the
// number.
TEST(Evaluate, SignsAndMinusOperators) {
    ExpectValues({
        {"5--3", 8},
        {"5-3", 2},
        {"-5-3", -8},
        {"5---3", 2},
        {"2*-3", -6},
        {"2^-1", 0.5},
        {"3-(1-5)", 7},
        {"-2^2", 4},
        {"1E-2", 0.01},
        {"4/-2", -2},
        {"0-sin0.5", -std::sin(0.5L)},
        {"sin-0.5", std::sin(-0.5L)},
        {"sin(-0.5)", std::sin(-0.5L)},
        {"--5", 5},
        {"1=-1", 0},
        {"0|-2", 1},
    });
}

TEST(Evaluate, ConstantsAndFunctions) {
    // Both constants are long double, so that the standard functions below run in the same
    // precision as the long double the evaluator returns.
    const long double pi = std::numbers::pi_v<long double>;
    const long double e = std::numbers::e_v<long double>;
    // Longer names must win over their prefixes: sinh0.5 must not be read as sin of "h0.5", nor
    // cosec0.5 as cos of "ec0.5". Halves round to the even neighbour (2.5 to 2, 3.5 to 4), int
    // cuts toward zero, floor goes down, and frac keeps the sign. Angles are in radians and log is
    // base 10.
    ExpectValues({
        {"pi", pi},
        {"PI", pi},
        {"-pi", -pi},
        {"e", e},
        {"-E", -e},
        {"2*pi", 2 * pi},
        {"sin0.5", std::sin(0.5L)},
        {"cos0.5", std::cos(0.5L)},
        {"tan0.5", std::tan(0.5L)},
        {"cotan0.5", 1 / std::tan(0.5L)},
        {"sec0.5", 1 / std::cos(0.5L)},
        {"cosec0.5", 1 / std::sin(0.5L)},
        {"csc0.5", 1 / std::sin(0.5L)},
        {"sinh0.5", std::sinh(0.5L)},
        {"cosh0.5", std::cosh(0.5L)},
        {"tanh0.5", std::tanh(0.5L)},
        {"arcsin0.5", std::asin(0.5L)},
        {"arccos0.5", std::acos(0.5L)},
        {"arctan0.5", std::atan(0.5L)},
        {"arcsinh0.5", std::asinh(0.5L)},
        {"arccosh1.5", std::acosh(1.5L)},
        {"arctanh0.5", std::atanh(0.5L)},
        {"abs-2.5", 2.5},
        {"frac-2.75", -0.75},
        {"int-2.75", -2},
        {"ln(e)", 1},
        {"log1000", 3},
        {"round2.5", 2},
        {"round3.5", 4},
        {"round-2.5", -2},
        {"ceil2.1", 3},
        {"ceil-2.9", -2},
        {"floor-2.1", -3},
        {"sqrt16", 4},
        {"SQRT(16)", 4},
        {"sqrt2^2", 2},  // the function binds tighter than ^
        {"sinpi", std::sin(pi)},
        {"abs(sin(0-0.5))", std::sin(0.5L)},
        {"sqrt(3*3)+1", 4},
    });
}

TEST(Evaluate, FactorialAndHex) {
    // Hex digits form a signed 32-bit value, so $FFFFFFFF is -1. Leading zeros do not count toward
    // the size, and "e" is a digit rather than an exponent: $1e+5 is 30 + 5 = 35. In 3!! the
    // second "!" applies to 6, giving 720.
    ExpectValues({
        {"0!", 1},
        {"1!", 1},
        {"5!", 120},
        {"-3!", -6},
        {"3!!", 720},
        {"2*3!", 12},
        {"(2+1)!", 6},
        {"$1A", 26},
        {"$ff", 255},
        {"$FF", 255},
        {"$0", 0},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$1e+5", 35},
        {"$0000000010", 16},
    });
    EXPECT_EQ(Factorial(4), 24);
    // A negative argument yields the factorial of its magnitude with the sign kept: -(4!) = -24.
    // The text form -3! relies on the same rule.
    EXPECT_EQ(Factorial(-4), -24);
}

TEST(Evaluate, EachMessage) {
    // Reasons are compared letter for letter, spelling included. Only a surplus ")" brings the
    // parentheses message; an unclosed "(" is reported as an invalid character.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "entry cannot be blank"},
        {"()", "entry cannot be blank"},
        {"2*()", "entry cannot be blank"},
        {"1+2)", "() (parentheses) do not match"},
        {")", "() (parentheses) do not match"},
        {"5+", "invalid expression"},
        {"5*/", "invalid expression"},
        {"2.5!", "! (factoral) applicable to integers only"},
        {"0.5!*2", "! (factoral) applicable to integers only"},
        {"$xyz", "invalid use of $ (hex function)"},
        {"$", "invalid use of $ (hex function)"},
        {"$-1", "invalid use of $ (hex function)"},
        {"$100000000", "invalid use of $ (hex function)"},
        {"+5", "invalid character(s) in expression"},
        {"(1+2", "invalid character(s) in expression"},
        {"2+sin(-0.5)", "invalid character(s) in expression"},
        {"abc", "invalid character(s) in expression"},
        {"0|abc", "invalid character(s) in expression"},
        {"2x", "invalid character(s) in expression"},
        {"1,5", "invalid character(s) in expression"},
        {"sin", "invalid character(s) in expression"},
        {"inf", "invalid character(s) in expression"},
        {"nan", "invalid character(s) in expression"},
        {"-inf", "invalid character(s) in expression"},
        {"infinity*0", "invalid character(s) in expression"},
        {"0x10", "invalid character(s) in expression"},
        {"0x1p3", "invalid character(s) in expression"},
        {"1e5000", "invalid character(s) in expression"},
        {"5\x9B"
         "3",
         "invalid character(s) in expression"},
    };
    // The inf, nan and 0x entries are forms the C library's number parsing accepts, so they guard
    // against passing text straight to it. The literal holding \x9B is split in two because a hex
    // escape would otherwise take in the following 3 as another digit.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), Head + c.reason) << c.text;
}

TEST(Evaluate, RightOperandOfOrIsNotReadWhenTheLeftIsTrue) {
    // The counterpart 0|abc in EachMessage fails, because a false left side makes the right
    // operand matter.
    EXPECT_EQ(Evaluate("1|abc"), 1.0L);
    // "/" is applied before "|", so its failure is not skipped.
    EXPECT_EQ(ErrorOf("2|1/0"), Head + "Floating point division by zero");
}

// Arithmetic failures are refused like any other bad entry, with a plain
// reason; no infinity or NaN ever comes back.
TEST(Evaluate, ArithmeticFailuresRaiseAssignError) {
    // A pole such as ln0 or arctanh1 reports division by zero, while an argument outside the
    // domain, such as ln-1 or arctanh2, reports an invalid operation. "%" works on whole numbers,
    // so 0.5 becomes a zero divisor and 1e30 is too large to convert.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"1/0", "Floating point division by zero"},
        {"0/0", "Invalid floating point operation"},
        {"5%0", "Division by zero"},
        {"5%0.5", "Division by zero"},
        {"1e30%2", "Invalid floating point operation"},
        {"sqrt-1", "Invalid floating point operation"},
        {"ln0", "Floating point division by zero"},
        {"ln-1", "Invalid floating point operation"},
        {"log0", "Floating point division by zero"},
        {"log-2", "Invalid floating point operation"},
        {"arcsin2", "Invalid floating point operation"},
        {"arccos-2", "Invalid floating point operation"},
        {"arccosh0.5", "Invalid floating point operation"},
        {"arctanh1", "Floating point division by zero"},
        {"arctanh2", "Invalid floating point operation"},
        {"cotan0", "Floating point division by zero"},
        {"cosec0", "Floating point division by zero"},
        {"csc0", "Floating point division by zero"},
        {"0^-1", "Floating point division by zero"},
        {"(-8)^(1/3)", "Invalid floating point operation"},
        {"10^5000", "Floating point overflow"},
        {"1e4000*1e4000", "Floating point overflow"},
        {"1e4932+1e4932", "Floating point overflow"},
        {"-1e4932-1e4932", "Floating point overflow"},
        {"cosh20000", "Floating point overflow"},
        {"1755!", "Floating point overflow"},
        {"1e18!", "Floating point overflow"},
        {"round1e19", "Invalid floating point operation"},
        {"ceil1e10", "Integer overflow"},
        {"floor-1e10", "Integer overflow"},
    };
    // The limits need an extended long double, whose largest value is about 1.19e4932: 1e4932 is
    // readable but its double is not, and 1754! is the last factorial that fits. ceil and floor
    // are bound to 32 bits, so 1e10 overflows, while round1e19 exceeds the 64-bit limit of about
    // 9.22e18.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), Head + c.reason) << c.text;
}

// Everything the program writes as a number reads back: intermediate values
// and results of the general format, the exponent forms included.
TEST(Evaluate, ProgramNumberTextReadsBack) {
    // Group results are written back as text such as 1E+20, so the plus of an exponent must not be
    // taken for an addition; otherwise 1/(1e10*1e10) would break apart.
    ExpectValues({
        {"1e10*1e10", 1e20},
        {"1e10*1e10+1", 1e20},
        {"sqrt(1e40)", 1e20},
        {"(1e20)/1e10", 1e10},
        {"1.5E+12", 1.5e12},
        {"1E+20*2", 2e20},
        {"2e+3", 2000},
        {"sqrt1E+20", 1e10},
        {"(1e-20)*1e20", 1},
        {"1/(1e10*1e10)", 1e-20},
    });
    // A fixed seed repeats the same values on each run with a given standard library, so a failure
    // can be reproduced.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 500; ++i) {
        const long double value = mantissa(random) * std::pow(10.0L, exponent(random));
        // Eight digits is the precision the table tests expect in cell texts; 18 is close to the
        // limit of an extended long double.
        for (int precision : {8, 10, 18}) {
            const std::string text = FormatGeneral(value, precision);
            long double parsed = 0;
            ASSERT_TRUE(TryTextToFloat(text, parsed)) << text;
            // Exact equality is meant: the evaluator must read a numeral just as TryTextToFloat
            // does, signs and exponents included, both bare and as a group.
            EXPECT_EQ(Evaluate(text), parsed) << text;
            EXPECT_EQ(Evaluate("(" + text + ")"), parsed) << text;
            // Rounding to p significant digits is off by at most half of 10^(1-p), relatively. For
            // 18 digits the bound, 1e-17, is finer than a double's spacing near 1, so the cast
            // ratio has to come out as exactly 1.
            EXPECT_NEAR(static_cast<double>(parsed / value), 1.0, std::pow(10.0, 1 - precision))
                << text;
        }
    }
}

TEST(Evaluate, ProgramSeparatorIsUsedForNumbersAndWriteBack) {
    // The separator is shared by the whole process, so the old one is kept and put back for the
    // tests that follow.
    const char saved = DecimalSeparator();
    SetDecimalSeparator(',');
    long double half = 0, sum = 0;
    std::string pointMessage;
    try {
        half = Evaluate("0,5");
        // The group's value has to be written back with the comma too: 0,25+0,5 becomes "0,75",
        // and doubling it gives 1.5.
        sum = Evaluate("(0,25+0,5)*2");
        // This call is expected to throw, so it must stay last in the block. Were it accepted,
        // pointMessage would stay empty and the final check would fail.
        Evaluate("0.5");
    } catch (const EAssignError& e) {
        pointMessage = e.Message();
    }
    // Restored before the expectations, so that no check or failure message runs under the comma.
    SetDecimalSeparator(saved);
    EXPECT_EQ(half, 0.5L);
    EXPECT_EQ(sum, 1.5L);
    EXPECT_EQ(pointMessage, Head + "invalid character(s) in expression");
}

TEST(Evaluate, IsFunctionName) {
    // "!" and "$" count as function names, and letter case does not matter.
    for (const char* name :
         {"sin", "SIN", "arctanh", "cosec", "sqrt", "floor", "!", "$", "int", "ln"})
        EXPECT_TRUE(IsFunctionName(name)) << name;
    // Only a whole name matches: the prefix "si" and the extension "sine" are both refused, as are
    // the constants pi and e.
    for (const char* name : {"", "si", "sine", "pi", "e", "exp", "2sin", "-"})
        EXPECT_FALSE(IsFunctionName(name)) << name;
}

// Functions take the rest of the operand and "!" what comes before it, so
// chains nest to the right: sinsin0.5 = sin(sin 0.5), 3!! = (3!)!.
TEST(Evaluate, ChainsOfFunctionsAndFactorials) {
    // A sign inside a chain applies to what follows it: abs-3! is abs(-(3!)) = 6. "$" reads its
    // digits before "!" is applied, so $10! is 16!.
    ExpectValues({
        {"sinsin0.5", std::sin(std::sin(0.5L))},
        {"abssin0.5", std::sin(0.5L)},
        {"ln0!", 0},  // ln(0!)
        {"sqrtsqrt16", 2},
        {"sin3!", std::sin(6.0L)},
        {"abs-3!", 6},
        {"-3!!", -720},
        {"$3!", 6},
        {"sqrt$10!", std::sqrt(20922789888000.0L)},  // $10 = 16
        {"2!!!!", 2},
        {"sinpi", std::sin(std::numbers::pi_v<long double>)},
        {"cos-e", std::cos(-std::numbers::e_v<long double>)},
        {"ln--e", 1},
    });
    // Once "!" has closed an operand, only another "!" or an operator may follow, so 3!5! is
    // refused. An inner failure keeps its own reason: sinln0 reports the division by zero raised
    // by ln0.
    const struct {
        const char* text;
        const char* reason;
    } failures[] = {
        {"pi!", "! (factoral) applicable to integers only"},
        {"sinpi!", "! (factoral) applicable to integers only"},
        {"sin!", "invalid character(s) in expression"},
        {"!", "invalid character(s) in expression"},
        {"3!5!", "invalid character(s) in expression"},
        {"sinsin", "invalid character(s) in expression"},
        {"sinln0", "Floating point division by zero"},
    };
    for (const auto& c : failures) EXPECT_EQ(ErrorOf(c.text), Head + c.reason) << c.text;
}

// An entry as long as an edit box holds must not exhaust the stack or the memory.
TEST(Evaluate, LongChainsAreEvaluatedWithoutDeepRecursion) {
    // 20000 names make 60000 characters. Starting from 0 keeps the result exact, since sin 0 is 0
    // at each step.
    std::string sines;
    for (int i = 0; i < 20000; ++i) sines += "sin";
    EXPECT_EQ(Evaluate(sines + "0"), 0.0L);
    EXPECT_EQ(Evaluate("1" + std::string(60000, '!')), 1.0L);
    // The chain runs 3, 6, 720, then 720!, roughly 2.6e1746, which still fits; the fourth
    // factorial overflows and must end the evaluation with the message.
    EXPECT_EQ(ErrorOf("3" + std::string(60000, '!')), Head + "Floating point overflow");
    EXPECT_EQ(ErrorOf(sines + "x"), Head + "invalid character(s) in expression");
}

TEST(Evaluate, MessagesCanBeCaughtAsException) {
    // Callers may catch the base class Exception, so EAssignError has to stay derived from it.
    EXPECT_THROW(Evaluate("abc"), Exception);
    EXPECT_THROW(EvaluateTerm("q"), EAssignError);
    EXPECT_EQ(EvaluateTerm("--4"), 4.0L);
}

TEST(UnitsCatalogue, CategoriesAndUnits) {
    const TCategories& catalogue = UnitCategories();
    // The order is checked as well as the names, because categories are also reached by index.
    const char* names[] = {"Length", "Time", "Force", "Temperature", "Angle", "Computer Bits"};
    ASSERT_EQ(catalogue.Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(catalogue.Categories(i).Name, names[i]);

    const TCategory& length = catalogue.Categories(catalogue.IndexOf("Length"));
    EXPECT_NEAR(static_cast<double>(
                    length.Convert(1, length.IndexOfSymbol("ft"), length.IndexOfSymbol("in"))),
                12.0, 1e-12);
    // Temperature needs an offset besides the factor: 100 x 1.8 + 32 = 212, where a factor alone
    // would give 180.
    const TCategory& temperature = catalogue.Categories(catalogue.IndexOf("Temperature"));
    EXPECT_NEAR(static_cast<double>(temperature.Convert(100, temperature.IndexOfSymbol("C"),
                                                        temperature.IndexOfSymbol("F"))),
                212.0, 1e-9);
}

TEST(UnitsCatalogue, Messages) {
    // A separate, empty catalogue, so the additions below do not touch the one UnitCategories
    // returns.
    TCategories categories;
    TCategory& force = categories.Add("Force");
    force.Add("Newton", "N", 1);
    try {
        // The name differs from the first unit's, so the refusal rests on the symbol alone.
        force.Add("Other newton", "N", 1);
        ADD_FAILURE() << "a repeated symbol was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "N already exists. A unit's symbol must be unique.");
    }
    try {
        categories.Add("Force");
        ADD_FAILURE() << "a repeated category was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Force already exists.");
    }
    try {
        // The range 0-0 also shows that the refused duplicate was not stored: with two units it
        // would read 0-1.
        force.Units(3);
        ADD_FAILURE() << "an index out of range was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "3 Out of Range 0-0");
    }
    try {
        // As with the units, 0-0 confirms that "Force" is held just once after the refused second
        // Add.
        categories.Categories(-1);
        ADD_FAILURE() << "an index out of range was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "-1 Out of Range 0-0");
    }
}

}  // namespace
