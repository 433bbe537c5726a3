// Tests of the string, check, integer and number-text utilities and the owning object list.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "VelString.h"

namespace {

// Runs the text and number routines against fixed inputs and expected results, many of them in
// tables whose loop prints the input so that a failing row can be found. Raised errors are turned
// into message strings before they are compared. Number text depends on a program-wide decimal
// separator, and one test also switches the process locale, so both are put back after a change.
// The list tests share one static instance counter, which has to be reset before their objects are
// created.
TEST(VelString, CharAtIsZeroOutsideTheText) {
    const struct {
        const char* text;
        // Counts from 1, so in "abc" position 3 is the last character and 0, 4 and -5 all lie
        // outside.
        int position;
        char expected;
    } cases[] = {
        {"abc", 1, 'a'},  {"abc", 3, 'c'},   {"abc", 0, '\0'},
        {"abc", 4, '\0'}, {"abc", -5, '\0'}, {"", 1, '\0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharAt(c.text, c.position), c.expected) << c.text << " @" << c.position;
}

TEST(VelString, CopyAndPositionRoutines) {
    EXPECT_EQ(CopyFrom("F/L2^2", 3), "L2^2");
    // A start one past the last character gives empty text, while a start of 0 below gives the
    // whole text.
    EXPECT_EQ(CopyFrom("abc", 4), "");
    EXPECT_EQ(CopyFrom("abc", 0), "abc");

    // PosFrom counts from the start position: 1 = found right there.
    EXPECT_EQ(PosFrom("b", "abcb", 2), 1);
    // From position 3 the search sees "cb", where b is second, so the result is 2 and not the
    // absolute position 4.
    EXPECT_EQ(PosFrom("b", "abcb", 3), 2);
    EXPECT_EQ(PosFrom("x", "abcb", 1), 0);
    // A start beyond the end gives 0, the same result as text that is not found.
    EXPECT_EQ(PosFrom("b", "abcb", 9), 0);

    EXPECT_EQ(PosOrDefault("/", "F/L", 99), 2);
    EXPECT_EQ(PosOrDefault("/", "FL", 99), 99);
    // A miss gives the length plus one, here 2 + 1 = 3, so the part before the result is the whole
    // text.
    EXPECT_EQ(PosOrEnd("/", "L2"), 3);
    EXPECT_EQ(PosOrEnd("/", "F/L2^2"), 2);
    // An empty search text counts as a miss: 3 + 1 = 4.
    EXPECT_EQ(PosOrEnd("", "abc"), 4);
}

// The search goes on behind the inserted text; otherwise replacing "a" by "aa" would never end.
// Matches are taken from the left, so "aaa" with "aa" to "b" gives "ba". After "--" is removed
// from "---5", the remaining dash stays, and an empty search text changes nothing.
TEST(VelString, ReplaceAllDoesNotRescanInsertedText) {
    const struct {
        const char *text, *from, *to, *expected;
    } cases[] = {
        {"F/F", "F", "lbs", "lbs/lbs"},
        {"FF", "F", "lbs", "lbslbs"},
        {"aa", "a", "aa", "aaaa"},
        {"---5", "--", "", "-5"},
        {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},
        {"", "a", "b", ""},
        {"aaa", "aa", "b", "ba"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.expected) << c.text;
}

// Both ends of the signed 32-bit range belong to it, and one step beyond is refused although the
// value is whole. The 1e-30 row rules out a tolerance around whole numbers.
TEST(VelString, IsWholeNumberCoversThe32BitRange) {
    const struct {
        long double value;
        bool expected;
    } cases[] = {
        {2147483648.0L, false}, {2147483647.0L, true},
        {-2147483648.0L, true}, {-2147483649.0L, false},
        {-3.0L, true},          {2.5L, false},
        {0.0L, true},           {-0.0L, true},
        {INFINITY, false},      {NAN, false},
        {1e-30L, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWholeNumber(c.value), c.expected) << static_cast<double>(c.value);
}

// Ties go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2 again. Rounding away
// from zero would give 1, 2 and 3.
TEST(VelString, RoundGoesHalvesToEven) {
    const struct {
        long double value;
        std::int64_t expected;
    } cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {2.49L, 2},
        {2.51L, 3},
        {-2.51L, -3},
        {7.0L, 7},
        {1e15L + 0.5L, 1000000000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << static_cast<double>(c.value);
    // The largest signed 64-bit value is about 9.22e18, so 1e19 has no result and must raise
    // rather than wrap.
    EXPECT_THROW(Round(1e19L), EInvalidOp);
    EXPECT_THROW(Round(NAN), EInvalidOp);
}

TEST(VelString, FracKeepsTheSign) {
    // These values are exact in binary, so comparing for equality needs no tolerance.
    EXPECT_EQ(Frac(2.75L), 0.75L);
    // The whole part is cut towards zero: -2.75 - (-2) = -0.75. Rounding down to -3 would give
    // 0.25.
    EXPECT_EQ(Frac(-2.75L), -0.75L);
    EXPECT_EQ(Frac(4.0L), 0.0L);
}

TEST(VelString, IntegerHelpers) {
    EXPECT_EQ(Max(3, -4), 3);
    EXPECT_EQ(Min(3, -4), -4);
    EXPECT_EQ(IfThen(true, 1, 2), 1);
    EXPECT_EQ(IfThen(false, 1, 2), 2);
    const std::vector<int> values{4, -2, 7, -2, 0};
    EXPECT_EQ(MinOf(values), -2);
    // An empty list has no smallest value, so the call raises instead of returning a made-up
    // number.
    EXPECT_THROW(MinOf(std::vector<int>{}), EAssertionFailed);
    EXPECT_TRUE(InRangeInt(5, 5, 7));
    EXPECT_TRUE(InRangeInt(7, 5, 7));
    EXPECT_FALSE(InRangeInt(8, 5, 7));
    EXPECT_FALSE(InRangeInt(4, 5, 7));
}

// Inherits the constructors so that the check templates can build it from a message, as they do
// the library's own classes.
class ECustom : public Exception {
public:
    using Exception::Exception;
};

// E must be named by the caller, while F is deduced from the lambda. An exception that is not an E
// passes through and fails the test, which is how the raised class is checked along with its text.
template <class E, class F>
std::string MessageOf(F action) {
    try {
        action();
    } catch (const E& e) {
        return e.Message();
    }
    // Differs from the expected messages, so a check that stays silent shows up as a readable
    // mismatch.
    return "<nothing raised>";
}

TEST(VelString, ChecksRaiseTheNamedClassWithTheMessage) {
    // Without a template argument the checks raise EAssertionFailed.
    EXPECT_EQ(MessageOf<EAssertionFailed>([] { Require(false, "x"); }), "x");
    EXPECT_EQ(MessageOf<ECustom>([] { Require<ECustom>(false, "custom"); }), "custom");
    // RaiseIf has the opposite sense of Require: it raises when the condition is true.
    EXPECT_EQ(MessageOf<EAssertionFailed>([] { RaiseIf(true, "flag"); }), "flag");
    EXPECT_EQ(
        MessageOf<ECustom>([] { RequireFmt<ECustom>(false, "%d: %s", 3, std::string("Clay")); }),
        "3: Clay");
    EXPECT_EQ(MessageOf<EAssertionFailed>([] { RaiseIfFmt(true, "row %d of %d", 4, 9); }),
              "row 4 of 9");
    EXPECT_NO_THROW(Require(true, "x"));
    EXPECT_NO_THROW(RaiseIf(false, "x"));
    EXPECT_NO_THROW(RequireFmt(true, "%d", 1));
    EXPECT_NO_THROW(RaiseIfFmt(false, "%d", 1));
    // Every user error can be caught as Exception.
    EXPECT_THROW(Require<ECustom>(false, "x"), Exception);
}

TEST(VelString, FormatBuildsTexts) {
    EXPECT_EQ(Format("%s (%s)  ", "Max. Side Friction", "lbs/ft^2"),
              "Max. Side Friction (lbs/ft^2)  ");
    EXPECT_EQ(Format("%d: %s", 12, "Sand"), "12: Sand");
    // Width 5 pads 42 on the left, and the minus flag moves the padding of -7 to the right.
    EXPECT_EQ(Format("%5d|%-5d|", 42, -7), "   42|-7   |");
    // The precision is the least number of hex digits, so FF becomes 00FF; a lowercase x still
    // writes capitals.
    EXPECT_EQ(Format("%.4x", 255), "00FF");
    EXPECT_EQ(Format("%.2f %g %%", 1.005L, 0.5), "1.00 0.5 %");
    EXPECT_EQ(Format("%e", 12.5), "1.25000000000000E+001");
    // A wrong argument type, a missing argument and an unknown conversion letter all raise the
    // same class.
    EXPECT_THROW(Format("%d", "text"), EConvertError);
    EXPECT_THROW(Format("%s %s", "one"), EConvertError);
    EXPECT_THROW(Format("%q", 1), EConvertError);
}

// The precision counts significant digits, and trailing zeros are dropped. The notation is chosen
// after rounding: 9999999999.6 at 10 digits becomes 1E+10. A whole part longer than the precision
// also needs an exponent, so at 2 digits 10 stays "10" but 100 becomes "1E+2". Small values stay
// plain down to 0.00001.
TEST(VelString, FormatGeneralIsTheShortestForm) {
    const struct {
        long double value;
        int precision;
        const char* expected;
    } cases[] = {
        {1.0L, 10, "1"},
        {0.5L, 10, "0.5"},
        {-0.5L, 10, "-0.5"},
        {0.0L, 10, "0"},
        {-0.0L, 10, "0"},
        {1e-6L, 10, "1E-6"},
        {0.00001L, 10, "0.00001"},
        {0.0001234L, 10, "0.0001234"},
        {1.5e12L, 10, "1.5E+12"},
        {1234567890.0L, 10, "1234567890"},
        {12345678901.0L, 10, "1.23456789E+10"},
        {2.0L / 3.0L, 10, "0.6666666667"},
        {123.456L, 8, "123.456"},
        {9999999999.6L, 10, "1E+10"},
        {1.0L / 3.0L, 18, "0.333333333333333333"},
        {1e20L, 18, "1E+20"},
        {-2.5e-7L, 18, "-2.5E-7"},
        {10.0L, 2, "10"},
        {100.0L, 2, "1E+2"},
        {1000.0L, 2, "1E+3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, c.precision), c.expected) << static_cast<double>(c.value);
    // The last argument is the least number of exponent digits: 2 leaves +12 alone, 3 pads -6 to
    // -006.
    EXPECT_EQ(FormatGeneral(1.5e12L, 10, 2), "1.5E+12");
    EXPECT_EQ(FormatGeneral(1e-6L, 10, 3), "1E-006");
}

TEST(VelString, FormatExponentKeepsDigits) {
    EXPECT_EQ(FormatExponent(12.5L, 3, 2), "1.25E+01");
    EXPECT_EQ(FormatExponent(12.5L, 3, 1), "1.25E+1");
    EXPECT_EQ(FormatExponent(0.0L, 3, 2), "0.00E+00");
    EXPECT_EQ(FormatExponent(-0.000123L, 3, 2), "-1.23E-04");
    // Rounding 999.6 to three digits carries to 1000, so the exponent rises from 2 to 3 and the
    // digits become 1.00.
    EXPECT_EQ(FormatExponent(999.6L, 3, 1), "1.00E+3");
}

TEST(VelString, FormatFixed) {
    EXPECT_EQ(FormatFixed(2.345L, 1), "2.3");
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(FormatFixed(-0.0001L, 2), "0.00");
    EXPECT_EQ(FormatFixed(-1.25L, 0), "-1");
}

// The whole text must be a number, so blanks around it, a lone sign and an exponent without digits
// are refused. The two range errors differ: 1e-5000 is accepted as zero, but 1e5000 is refused.
TEST(VelString, TryTextToFloatAcceptsOnlyPlainDecimalNumbers) {
    const struct {
        const char* text;
        bool ok;
        long double value;
    } cases[] = {
        {"0.25", true, 0.25L},   {"-3", true, -3.0L},     {"+5", true, 5.0L},
        {".5", true, 0.5L},      {"5.", true, 5.0L},      {"1E-5", true, 1e-5L},
        {"1e+3", true, 1000.0L}, {"2.5E2", true, 250.0L}, {"1e-5000", true, 0.0L},
        {"", false, 0},          {"-", false, 0},         {".", false, 0},
        {"1e", false, 0},        {"e5", false, 0},        {"1,5", false, 0},
        {" 1", false, 0},        {"1 ", false, 0},        {"inf", false, 0},
        {"nan", false, 0},       {"infinity", false, 0},  {"0x1p3", false, 0},
        {"0x10", false, 0},      {"1e5000", false, 0},    {"1..2", false, 0},
        {"--1", false, 0},       {"1e+-2", false, 0},
    };
    for (const auto& c : cases) {
        // A marker value that shows a refused text leaves the output variable untouched.
        long double value = -99.0L;
        EXPECT_EQ(TryTextToFloat(c.text, value, '.'), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(value, c.value) << c.text;
        else
            EXPECT_EQ(value, -99.0L) << c.text;
    }
}

// Restores the program's decimal separator after a test that changes it.
struct SeparatorGuard {
    // Read when the guard is created, so the guard must come before the first change.
    char saved = DecimalSeparator();
    ~SeparatorGuard() { SetDecimalSeparator(saved); }
};

TEST(VelString, ProgramSeparatorIsDotByDefaultAndSettable) {
    SeparatorGuard guard;
    EXPECT_EQ(DecimalSeparator(), '.');
    SetDecimalSeparator(',');
    EXPECT_EQ(FormatGeneral(0.5L, 10), "0,5");
    EXPECT_EQ(FormatGeneral(1.5e12L, 10), "1,5E+12");
    long double value = 0;
    // Without a third argument the program separator applies, and the point is then refused, as
    // the last check shows.
    EXPECT_TRUE(TryTextToFloat("0,25", value));
    EXPECT_EQ(value, 0.25L);
    EXPECT_FALSE(TryTextToFloat("0.25", value));
}

// A process locale with a comma (as a C library user setting could give)
// must not change how numbers are written or read.
TEST(VelString, ProcessLocaleDoesNotChangeNumberText) {
    // A null name only asks for the current locale. The answer is copied because a later setlocale
    // call may overwrite its buffer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "nl_NL.UTF-8"};
    bool switched = false;
    for (const char* name : names)
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            break;
        }
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma installed";
    long double value = 0;
    const bool ok = TryTextToFloat("0.25", value, '.');
    const std::string general = FormatGeneral(2.5L, 10);
    const std::string fixed = FormatFixed(2.5L, 2);
    // Restored before the checks, so the rest of the run does not depend on their outcome.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(ok);
    EXPECT_EQ(value, 0.25L);
    EXPECT_EQ(general, "2.5");
    EXPECT_EQ(fixed, "2.50");
}

// Counts live instances to see which objects a list frees.
struct Counted : TObject {
    static int alive;
    Counted() { ++alive; }
    // The override requires a virtual destructor in TObject, so deleting through a base pointer is
    // counted too.
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

TEST(VelString, OwningObjectListFreesWhatItDrops) {
    Counted::alive = 0;
    {
        TObjectList<Counted> list;
        EXPECT_TRUE(list.OwnsObjects);
        auto* a = new Counted;
        auto* b = new Counted;
        EXPECT_EQ(list.Add(a), 0);
        EXPECT_EQ(list.Add(b), 1);
        // Inserting in front moves a to index 1 and b to index 2.
        list.Insert(0, new Counted);
        EXPECT_EQ(list.Count(), 3);
        EXPECT_EQ(list.IndexOf(a), 1);
        EXPECT_EQ(list.IndexOf(nullptr), -1);
        list.Delete(1);  // frees a
        EXPECT_EQ(Counted::alive, 2);
        EXPECT_EQ(list.IndexOf(b), 1);
        list.SetItem(1, b);  // same object: kept
        EXPECT_EQ(Counted::alive, 2);
        // One object is created and one freed, so the count stays at 2.
        list.SetItem(1, new Counted);  // frees b
        EXPECT_EQ(Counted::alive, 2);
        EXPECT_THROW(list.Items(2), EListError);
        EXPECT_THROW(list.Delete(-1), EListError);
        // The list holds two items, so index 4 is beyond even the append position. A null item
        // leaves nothing to free when the call raises.
        EXPECT_THROW(list.Insert(4, nullptr), EListError);
        list.Clear();
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_EQ(list.Count(), 0);
        list.Add(new Counted);
    }
    EXPECT_EQ(Counted::alive, 0);  // the destructor frees the rest
}

// The objects live on the stack, so a delete by the list would be undefined behaviour. The count
// is read while all three are still in scope.
TEST(VelString, NonOwningObjectListLeavesObjectsAlive) {
    Counted::alive = 0;
    Counted a, b, c;
    {
        TObjectList<Counted> list(false);
        list.Add(&a);
        list.Add(&b);
        list.Add(&c);
        list.Delete(0);
        list.SetItem(0, &a);
        list.Clear();
        list.Add(&c);
    }
    EXPECT_EQ(Counted::alive, 3);
}

TEST(VelString, FreeListAndItemsFreesEverythingAndIgnoresAMissingList) {
    Counted::alive = 0;
    // The list itself must come from new, because it is freed with its items and the caller's
    // pointer is then cleared.
    auto* list = new std::vector<Counted*>{new Counted, new Counted};
    FreeListAndItems(list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(Counted::alive, 0);
    std::vector<Counted*>* missing = nullptr;
    EXPECT_NO_THROW(FreeListAndItems(missing));
}

}  // namespace
