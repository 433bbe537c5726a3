// Number formats of the project files at the edges of their notations.
#include <gtest/gtest.h>

#include <string>

#include "DataUnit.h"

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

TEST(FormatExp3, ThreeSignificantDigitsAndSignedExponent) {
    const struct {
        long double value;
        const char* one;
        const char* two;
    } cases[] = {
        {12.5L, "1.25E+1", "1.25E+01"},
        {0, "0.00E+0", "0.00E+00"},
        {-0.000125L, "-1.25E-4", "-1.25E-04"},
        {999.6L, "1.00E+3", "1.00E+03"},  // rounding moves the exponent
        {1.5E-12L, "1.50E-12", "1.50E-12"},
        {2.5E+100L, "2.50E+100", "2.50E+100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatExp3_1(c.value), c.one) << static_cast<double>(c.value);
        EXPECT_EQ(FormatExp3_2(c.value), c.two) << static_cast<double>(c.value);
    }
}

}  // namespace
