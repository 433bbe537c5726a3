// Tests of units codes: conversion factors between English and SI, and labels.
#include <gtest/gtest.h>

#include <string>

#include <vector>

#include "SavedDigits.h"
#include "units.h"

namespace {

constexpr long double lbs = 224.8089237L;
constexpr long double kips = 0.2248089237L;
constexpr long double tons = 0.1124044745L;
constexpr long double inPerM = 39.37007874L;
constexpr long double inPerMm = 0.03937007874L;
constexpr long double ftPerM = 3.280839895L;
constexpr long double slug = 68.364249L;
constexpr long double massF4 = 5.7101483L;

void ExpectClose(long double actual, long double expected, const std::string& what) {
    EXPECT_NEAR(static_cast<double>(actual / expected), 1.0, 1e-15) << what;
}

TEST(Units, UnitCodeFactorReadsForceAndLengthParts) {
    const struct {
        const char* term;
        long double expected;
    } cases[] = {
        {"", 1.0L},
        {"F", lbs},  // bare F is slot 0, power 1
        {"F0", lbs},
        {"F1", kips},
        {"F2", tons},
        {"F3", lbs},  // not a force slot digit: F0, the 3 is the separator
        {"F4", massF4},
        {"F5", 1.0L},
        {"F6", slug},
        {"F1^2", kips * kips},
        {"L", inPerM},
        {"L0", inPerM},
        {"L1", inPerMm},
        {"L2", ftPerM},
        {"L3", 1.0L},
        {"L^2", inPerM * inPerM},
        {"L2^2", ftPerM * ftPerM},
        {"L2^3", ftPerM * ftPerM * ftPerM},
        {"F1 L2", kips * ftPerM},
        {"F1^2 L1^3", kips * kips * inPerMm * inPerMm * inPerMm},
        {"F L2^2", lbs * ftPerM * ftPerM},
    };
    for (const auto& c : cases) ExpectClose(UnitCodeFactor(c.term), c.expected, c.term);
}

TEST(Units, UnitFactorConvertsBothWays) {
    const struct {
        const char* code;
        long double siToEnglish;
    } cases[] = {
        {"F/L2^2", lbs / (ftPerM * ftPerM)},
        {"F/L2^3", lbs / (ftPerM * ftPerM * ftPerM)},
        {"L^2", inPerM * inPerM},
        {"L2", ftPerM},
        {"F1/L2^2", kips / (ftPerM * ftPerM)},
        {"F1", kips},
        {"/L2", 1.0L / ftPerM},
        {"", 1.0L},
    };
    for (const auto& c : cases) {
        ExpectClose(UnitFactor(2, 1, c.code), c.siToEnglish, c.code);
        ExpectClose(UnitFactor(1, 2, c.code), 1.0L / c.siToEnglish, c.code);
        EXPECT_EQ(UnitFactor(1, 1, c.code), 1.0L) << c.code;
        EXPECT_EQ(UnitFactor(2, 2, c.code), 1.0L) << c.code;
        EXPECT_EQ(UnitFactor(3, 1, c.code), 1.0L) << c.code;
        EXPECT_EQ(UnitFactor(2, 0, c.code), 1.0L) << c.code;
    }
    // One kPa is about 20.885 lb/ft^2.
    EXPECT_NEAR(static_cast<double>(UnitFactor(2, 1, "F/L2^2")), 20.885, 0.001);
}

TEST(Units, ConvertingThereAndBackRestoresTheValue) {
    for (const char* code : {"F/L2^2", "F/L2^3", "L^2", "L2", "F1/L2^2"}) {
        const long double value = 123.456L;
        const long double there = value * UnitFactor(1, 2, code);
        EXPECT_NEAR(static_cast<double>(there * UnitFactor(2, 1, code)), 123.456, 1e-12) << code;
    }
}

TEST(Units, RoundSignificantKeepsTheGivenDigits) {
    const struct {
        long double value;
        int digits;
        long double expected;
    } cases[] = {
        {609.6000000024384L, 10, 609.6L},
        {7.620000000030480L, 10, 7.62L},
        {0.3048000000012192L, 10, 0.3048L},
        {199947978.75463605L, 10, 199947978.8L},
        {-25.4000000001016L, 10, -25.4L},
        {1.23456789049L, 10, 1.23456789L},
        {1.23456789051L, 10, 1.234567891L},
        {1.0e-7L * 3.1415926535897L, 10, 3.141592654e-7L},
        {6.02214076e23L * 1.0000000000004L, 10, 6.02214076e23L},
        {0.0L, 10, 0.0L},
        {123.456L, 2, 120.0L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundSignificant(c.value, c.digits), c.expected)
            << static_cast<double>(c.value) << " to " << c.digits;
}

// The largest double cut to the digits: rounded, ten digits would read as
// 1.797693135E+308, beyond the double range.
TEST(Units, LargestSavedValueReadsAsADouble) {
    EXPECT_EQ(LargestSavedValue(10), 1.797693134E+308L);
    EXPECT_EQ(LargestSavedValue(8), 1.7976931E+308L);
}

// Values of several kinds and sizes, typed with up to ten digits.
std::vector<long double> SampleValues() {
    std::vector<long double> values;
    unsigned state = 2024;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        const long double scale[] = {1.0L, 10.0L, 1000.0L, 1.0e-4L};
        values.push_back(((state >> 4) % 10000000) / scale[i % 4]);
    }
    return values;
}

// The factors do not cancel to the last bit; through the memo a switch and back gives every
// value back exactly, for every units code the project uses, and a second switch gives the
// same converted values as the first.
TEST(UnitsSwitchMemo, ASwitchAndBackRestoresEveryValueExactly) {
    const std::vector<long double> values = SampleValues();
    for (const char* code : {"L1", "L2", "L^2", "F/L^2", "F/L2^2", "F/L2^3", "F1/L2^2"}) {
        const long double there = UnitFactor(1, 2, code);
        const long double back = UnitFactor(2, 1, code);
        int plainMisses = 0;
        for (long double v : values)
            if (v * there * back != v) ++plainMisses;
        EXPECT_GT(plainMisses, 0) << code << ": the plain products already cancel";

        TUnitsSwitchMemo memo;
        std::vector<long double> v = values;
        memo.Begin(1, 2);
        for (long double& x : v) x = memo.Convert(code, x, there);
        const std::vector<long double> firstSI = v;
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], values[i] * there) << code;
        for (int round = 0; round < 3; ++round) {
            memo.Begin(2, 1);
            for (long double& x : v) x = memo.Convert(code, x, back);
            EXPECT_EQ(v, values) << code << " round " << round;
            memo.Begin(1, 2);
            for (long double& x : v) x = memo.Convert(code, x, there);
            EXPECT_EQ(v, firstSI) << code << " round " << round;
        }
    }
}

// Only a value that a switch made goes back to what it was made from, and only under its own
// units code and on the way back; a value typed since takes the factor.
TEST(UnitsSwitchMemo, OtherValuesTakeTheFactor) {
    const long double there = UnitFactor(1, 2, "L1");
    const long double back = UnitFactor(2, 1, "L1");
    TUnitsSwitchMemo memo;
    memo.Begin(1, 2);
    const long double od = memo.Convert("L1", 24, there);
    EXPECT_EQ(od, 24 * there);

    memo.Begin(2, 1);
    EXPECT_EQ(memo.Convert("L1", od, back), 24);           // untouched
    EXPECT_EQ(memo.Convert("L1", 600, back), 600 * back);  // typed in SI
    const long double lengthBack = UnitFactor(2, 1, "L2");
    EXPECT_EQ(memo.Convert("L2", od, lengthBack), od * lengthBack);  // another code

    TUnitsSwitchMemo sameWay;
    sameWay.Begin(1, 2);
    const long double once = sameWay.Convert("L1", 24, there);
    sameWay.Begin(1, 2);  // not the way back
    EXPECT_EQ(sameWay.Convert("L1", once, there), once * there);
}

TEST(Units, UnitsLabelReplacesEveryCode) {
    const struct {
        const char* code;
        const char* english;
        const char* si;
    } cases[] = {
        {"F/L2^2", "lbs/ft^2", "kN/m^2"},
        {"F/L2^3", "lbs/ft^3", "kN/m^3"},
        {"L^2", "in^2", "m^2"},
        {"L2", "ft", "m"},
        {"L1", "in", "mm"},
        {"L3", "rad", "rad"},
        {"F1", "kips", "kN"},
        {"F2", "tons", "kN"},
        {"F4", "lb-sec2/in", "Mg"},
        {"F5", "sec", "sec"},
        {"F6", "slug", "Mg"},
        {"F1/L2", "kips/ft", "kN/m"},
        {"F1-L2", "kips-ft", "kN-m"},
        {"F/F", "lbs/lbs", "kN/kN"},
        {"", "", ""},
        {"Depth", "Depth", "Depth"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitsLabel(c.code, 1), c.english) << c.code;
        EXPECT_EQ(UnitsLabel(c.code, 2), c.si) << c.code;
    }
}

TEST(Units, UnitsLabelOfAnotherSystemKeepsTheCode) {
    EXPECT_EQ(UnitsLabel("F/L2^2", 3), "F/L2^2");
    EXPECT_EQ(UnitsLabel("F/L2^2", 0), "F/L2^2");
}

}  // namespace
