// Number formats of the project files at the edges of their notations, and their rounding.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "DataUnit.h"
#include "test_app_support.h"

namespace {

struct FormatCase {
    long double value;
    const char* expected;
};

TEST(FormatGeneral10, ShortestFormWithTenSignificantDigits) {
    const FormatCase cases[] = {
        {0, "0"},
        {1.0L, "1"},
        {0.5L, "0.5"},
        {-2.25L, "-2.25"},
        {0.00001L, "0.00001"},         // smallest plain decimal
        {0.0000099999L, "9.9999E-6"},  // just below it
        {1E-6L, "1E-6"},
        {1234567890.0L, "1234567890"},  // ten integer digits stay plain
        {9999999999.0L, "9999999999"},
        {12345678901.0L, "1.23456789E+10"},  // eleven do not
        {9999999999.5L, "1E+10"},            // rounding carries into an eleventh digit
        {1.5E+12L, "1.5E+12"},
        {1.0L / 3.0L, "0.3333333333"},
        {29000000.0L, "29000000"},
        {0.3048000000012192L, "0.3048"},  // SI increment of a new project
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral10(c.value), c.expected) << static_cast<double>(c.value);
}

// Both exponent formats round as the value reads when printed: its decimal
// form at 18 significant digits, half away from zero at the third digit, not
// the binary value half to even.
TEST(FormatExp3, ThreeSignificantDigitsRoundedAsPrinted) {
    const struct {
        long double value;
        const char* one;
        const char* two;
    } cases[] = {
        {12.5L, "1.25E+1", "1.25E+01"},
        {10.25L, "1.03E+1", "1.03E+01"},      // exact half, even digit before it
        {382.5L, "3.83E+2", "3.83E+02"},      // exact half
        {1.145L, "1.15E+0", "1.15E+00"},      // read as 1.145, binary value just below
        {2.675L, "2.68E+0", "2.68E+00"},      // the same
        {1.1449999L, "1.14E+0", "1.14E+00"},  // below the half in its printed form too
        {-1.145L, "-1.15E+0", "-1.15E+00"},   // away from zero
        {-0.0625L, "-6.25E-2", "-6.25E-02"},
        {9.995L, "1.00E+1", "1.00E+01"},  // the carry moves the exponent
        {999.6L, "1.00E+3", "1.00E+03"},
        {-0.0009995L, "-1.00E-3", "-1.00E-03"},
        {0, "0.00E+0", "0.00E+00"},
        {-0.0L, "0.00E+0", "0.00E+00"},  // a zero has no sign
        {0.05L, "5.00E-2", "5.00E-02"},
        {-0.000125L, "-1.25E-4", "-1.25E-04"},
        {1.5E-12L, "1.50E-12", "1.50E-12"},
        {2.5E+100L, "2.50E+100", "2.50E+100"},
        {1.005E-1000L, "1.01E-1000", "1.01E-1000"},
        {std::numeric_limits<long double>::max(), "1.19E+4932", "1.19E+4932"},
        {std::numeric_limits<long double>::denorm_min(), "3.65E-4951", "3.65E-4951"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatExp3_1(c.value), c.one) << static_cast<double>(c.value);
        EXPECT_EQ(FormatExp3_2(c.value), c.two) << static_cast<double>(c.value);
    }
}

TEST(FormatExp3, ProgramDecimalSeparator) {
    SetDecimalSeparator(',');
    const std::string one = FormatExp3_1(10.25L);
    const std::string two = FormatExp3_2(-0.5L);
    SetDecimalSeparator('.');
    EXPECT_EQ(one, "1,03E+1");
    EXPECT_EQ(two, "-5,00E-01");
}

// The CPT side file writes its depths and cone resistances with that rounding.
TEST(FormatExp3, CPTSideFileRoundsAsPrinted) {
    apptest::ScratchDir dir;
    TProjectTables tables;
    TProgramData p(tables);
    p.FileName = (dir / "p.tv6d").string();
    p.SetCPTRows({{10.25L, 382.5L}, {1.145L, -0.0L}});
    p.SaveToFile();
    EXPECT_EQ(apptest::ReadBytes(dir / "p.cpt"),
              " 1 2\r\n  1.03E+01  3.83E+02\r\n  1.15E+00  0.00E+00\r\n");
}

}  // namespace
