// Tests of the engine's formatted file layer: field edit descriptors, free-
// format reads, record output, the clock and path splitting.
#include "fio.h"
#include "test_driver_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fio = tarvo::fio;
namespace fs = std::filesystem;

namespace {

// The two values that have no decimal form; the F and E tables use them to check that a field
// which cannot hold its value is filled with stars.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of both the F and the E table: value, field width, digits after the point, and the exact
// text wanted, blanks included. The same row type serves two suites, so a change here reaches both
// tables.
struct FieldCase {
    double v;
    int w, d;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row with it when a case fails;
// without it the report would show raw bytes. The stream keeps its default six significant digits,
// so 123456789.125 appears as 1.23457e+08 and the width and the expected text help to tell close
// rows apart.
std::ostream& operator<<(std::ostream& os, const FieldCase& c) {
    return os << c.v << " w=" << c.w << " d=" << c.d << " -> [" << c.expected << "]";
}

// ------------------------------------------------------------------- Fw.d

class FormatFTest : public ::testing::TestWithParam<FieldCase> {};

// Runs once per row as a test of its own, so one wrong row does not hide the others.
TEST_P(FormatFTest, Formats) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(fio::formatF(c.v, c.w, c.d), c.expected);
}

// Width rule traced: 0.5 with d=2 is "0.50", four characters, and a non-negative value needs a
// blank as well, so w=4 gives stars and w=5 is the least that works. -0.5 in w=4 may lose its 0
// and becomes "-.50". Rounding comes before the width check: 99999.96 turns into 100000.0, eight
// characters plus the blank, and overflows w=8. For the large whole numbers, 2^60 times 10 is
// still below 2^64, while 2^62 times 10 is above it, so the two rows lie on either side of that
// limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFTest,
    ::testing::Values(
        // zero, also a negative zero, prints unsigned with its leading 0
        FieldCase{0.0, 5, 2, " 0.00"}, FieldCase{-0.0, 5, 2, " 0.00"},
        FieldCase{0.0, 8, 1, "     0.0"},
        // rounding of the binary value: exact halves go to the even digit;
        // 2.675 is stored a little below its half, 0.0005 a little above
        FieldCase{0.125, 6, 2, "  0.12"}, FieldCase{0.375, 6, 2, "  0.38"},
        FieldCase{-0.125, 6, 2, " -0.12"}, FieldCase{2.5, 4, 0, "  2."},
        FieldCase{3.5, 4, 0, "  4."}, FieldCase{2.675, 6, 2, "  2.67"},
        FieldCase{99.995, 7, 2, " 100.00"}, FieldCase{0.0005, 6, 3, " 0.001"},
        FieldCase{0.0015, 6, 3, " 0.002"}, FieldCase{123456789.125, 14, 2, "  123456789.12"},
        FieldCase{1.0E-300, 6, 2, "  0.00"}, FieldCase{1.0E20, 25, 1, "  100000000000000000000.0"},
        // whole numbers past 2^53, by exact integers and (past 2^64 once
        // scaled) by the general way
        FieldCase{1152921504606846976.0, 22, 1, " 1152921504606846976.0"},
        FieldCase{-4611686018427387904.0, 22, 1, "-4611686018427387904.0"},
        // a non-negative value keeps one blank in front, or fills with stars
        FieldCase{0.0, 4, 2, "****"}, FieldCase{0.5, 4, 2, "****"},
        FieldCase{99999.9, 8, 1, " 99999.9"}, FieldCase{100000.0, 8, 1, "********"},
        FieldCase{1.0e300, 8, 1, "********"},
        // rounding of the binary value; carry into a new digit and overflow
        FieldCase{2.675, 5, 2, " 2.67"}, FieldCase{0.125, 5, 2, " 0.12"},
        FieldCase{0.375, 5, 2, " 0.38"}, FieldCase{12.6449, 8, 1, "    12.6"},
        FieldCase{9.996, 6, 2, " 10.00"}, FieldCase{99999.96, 8, 1, "********"},
        FieldCase{0.5026, 9, 3, "    0.503"},
        // negative values may use the whole width, dropping the 0 if needed
        FieldCase{-9999.9, 7, 1, "-9999.9"}, FieldCase{-10000.0, 7, 1, "*******"},
        FieldCase{-12.5, 8, 2, "  -12.50"}, FieldCase{-0.5, 5, 2, "-0.50"},
        FieldCase{-0.5, 4, 2, "-.50"}, FieldCase{-0.5, 3, 2, "***"}, FieldCase{-1.5, 4, 2, "****"},
        // negative values rounding to zero keep the sign
        FieldCase{-0.001, 5, 2, "-0.00"}, FieldCase{-0.001, 4, 2, "-.00"},
        // no decimals: the point stays
        FieldCase{5.0, 4, 0, "  5."}, FieldCase{0.4, 3, 0, " 0."}, FieldCase{-0.4, 3, 0, "-0."},
        FieldCase{-0.4, 2, 0, "**"}, FieldCase{2.5, 4, 0, "  2."},
        // not finite; no room for the decimals
        FieldCase{kInf, 5, 2, "*****"}, FieldCase{-kInf, 5, 2, "*****"},
        FieldCase{kNaN, 7, 2, "*******"}, FieldCase{1.0, 2, 2, "**"}));

// ------------------------------------------------------------------- Ew.d

class FormatETest : public ::testing::TestWithParam<FieldCase> {};

// Same scheme as the F test, but the rows go through formatE, where d counts the digits of a
// mantissa that starts right after the point.
TEST_P(FormatETest, Formats) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(fio::formatE(c.v, c.w, c.d), c.expected);
}

// The mantissa lies between 0.1 and 1: 12345 is 0.12345 times 10^5, cut to three digits
// "0.123E+05". When rounding carries, 9.9996 goes from 0.99996E+01 to 1.000E+01 and must be
// written again as 0.100E+02. Unlike the F field, no blank is demanded in front: 120.0 fills w=8
// completely and in w=7 drops its 0. A three-digit exponent takes the place of the E, so 1.0e-101
// is "0.10-100" and the field stays eight wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatETest,
    ::testing::Values(
        FieldCase{12345.0, 10, 3, " 0.123E+05"}, FieldCase{120.0, 8, 2, "0.12E+03"},
        FieldCase{0.001462, 16, 4, "      0.1462E-02"}, FieldCase{5.0, 17, 4, "       0.5000E+01"},
        // halves to the even digit; a carry into a new digit
        // moves the exponent
        FieldCase{0.125, 10, 2, "  0.12E+00"}, FieldCase{0.375, 10, 2, "  0.38E+00"},
        FieldCase{9.9996, 10, 3, " 0.100E+02"}, FieldCase{-99950.0, 10, 3, "-0.100E+06"},
        FieldCase{1.0E-10, 10, 3, " 0.100E-09"}, FieldCase{1.0E15, 10, 3, " 0.100E+16"},
        FieldCase{6.02214076E23, 12, 5, " 0.60221E+24"},
        // zero: unsigned, exponent 0, the whole width
        FieldCase{0.0, 8, 2, "0.00E+00"}, FieldCase{-0.0, 8, 2, "0.00E+00"},
        FieldCase{0.0, 10, 3, " 0.000E+00"},
        // the no-limit marker value of the report
        FieldCase{9999999.0, 8, 2, "0.10E+08"}, FieldCase{9999999.0, 9, 2, " 0.10E+08"},
        // rounding carries into the exponent
        FieldCase{0.996, 8, 2, "0.10E+01"}, FieldCase{9.9999, 8, 2, "0.10E+02"},
        FieldCase{99950.0, 10, 3, " 0.100E+06"},
        // exact halves of whole numbers go to the even digit
        FieldCase{1235.0, 10, 3, " 0.124E+04"}, FieldCase{1245.0, 10, 3, " 0.124E+04"},
        FieldCase{1250.0, 8, 2, "0.12E+04"}, FieldCase{-1350.0, 9, 2, "-0.14E+04"},
        FieldCase{1234.5, 10, 3, " 0.123E+04"},
        // 0.995 is held as 0.99499999...: correct rounding goes down
        FieldCase{0.995, 8, 2, "0.99E+00"},
        // negative values drop the optional zero when it is what fits
        FieldCase{-120.0, 9, 2, "-0.12E+03"}, FieldCase{-120.0, 8, 2, "-.12E+03"},
        FieldCase{-120.0, 7, 2, "*******"}, FieldCase{120.0, 7, 2, ".12E+03"},
        FieldCase{120.0, 6, 2, "******"},
        // small and large exponents; three exponent digits lose the E
        FieldCase{1.0e-100, 8, 2, "0.10E-99"}, FieldCase{1.0e-101, 8, 2, "0.10-100"},
        FieldCase{1.0e100, 8, 2, "0.10+101"}, FieldCase{1.0e98, 8, 2, "0.10E+99"},
        FieldCase{-1.0e100, 9, 2, "-0.10+101"},
        // not finite, no digits
        FieldCase{kInf, 8, 2, "********"}, FieldCase{kNaN, 8, 2, "********"},
        FieldCase{1.0, 8, 0, "********"}));

// ------------------------------------------------------------------- Iw.m

struct IntCase {
    // 64-bit on purpose, since the table goes down to the smallest int64_t.
    int64_t v;
    // w is the whole field width, sign included; m is the least number of digits, filled up with
    // zeros, and 0 asks for no such filling.
    int w, m;
    const char* expected;
};

// Gives a failing integer row a readable form in the test report, as the operator for FieldCase
// does.
std::ostream& operator<<(std::ostream& os, const IntCase& c) {
    return os << c.v << " w=" << c.w << " m=" << c.m << " -> [" << c.expected << "]";
}

class FormatITest : public ::testing::TestWithParam<IntCase> {};

TEST_P(FormatITest, Formats) {
    const IntCase& c = GetParam();
    EXPECT_EQ(fio::formatI(c.v, c.w, c.m), c.expected);
}

// The sign comes on top of the m digits: -5 with m=2 is "-05", which fits w=3 and overflows w=2.
// Unlike the F field, a positive number may fill the width, as 12 does in w=2. The smallest
// int64_t needs 20 characters, 19 digits and the sign; its magnitude does not fit in int64_t, so a
// formatter that simply negates the value would overflow here.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatITest,
    ::testing::Values(IntCase{5, 2, 2, "05"}, IntCase{5, 3, 2, " 05"}, IntCase{0, 2, 2, "00"},
                      IntCase{7, 2, 2, "07"}, IntCase{2014, 4, 0, "2014"}, IntCase{0, 3, 0, "  0"},
                      IntCase{-5, 3, 2, "-05"}, IntCase{-5, 2, 2, "**"}, IntCase{-15, 3, 0, "-15"},
                      IntCase{-15, 2, 0, "**"}, IntCase{123, 2, 0, "**"}, IntCase{12, 2, 0, "12"},
                      IntCase{10, 5, 0, "   10"},
                      IntCase{std::numeric_limits<int64_t>::min(), 20, 0, "-9223372036854775808"},
                      IntCase{std::numeric_limits<int64_t>::min(), 19, 0, "*******************"}));

// ------------------------------------------------------------------ Record

TEST(RecordTest, TextAndSpacing) {
    fio::Record r;
    // Without a width the text goes in whole. With one it is cut on the right ("abcdef" in 3 gives
    // "abc") or set to the right behind blanks ("abc" in 8 gets five). A count or width of 0 adds
    // nothing and must not disturb the chain.
    r.x(3).a("AB").a("abcdef", 3).a("abc", 8).x(0).a("xy", 0).x(2);
    EXPECT_EQ(r.str(), "   ABabc     abc  ");
    EXPECT_EQ(fio::Record().a("LB/CF", 5).str(), "LB/CF");
}

TEST(RecordTest, CapacityRecordLayout) {
    // (2X,F7.2,2X,F8.1,2X,F8.1,2X,F9.1,2X,F9.3)
    fio::Record r;
    r.x(2)
        .f(5.0, 7, 2)
        .x(2)
        .f(16.2, 8, 1)
        .x(2)
        .f(13.04, 8, 1)
        .x(2)
        .f(29.26, 9, 1)
        .x(2)
        .f(0.537, 9, 3);
    EXPECT_EQ(r.str(), "     5.00      16.2      13.0       29.3      0.537");
    // The widths of the layout add up: 2+7+2+8+2+8+2+9+2+9 = 51. A field that grew or shrank would
    // shift the columns after it.
    EXPECT_EQ(r.str().size(), 51u);
}

TEST(RecordTest, DateLine) {
    fio::Record r;
    // The day is written with m=2 to get "05", while the year leaves m out. Each call returns the
    // record, so the chain can be broken off here and go on with the next statement.
    r.x(15).a("Date:  ").a("March ").i(5, 2, 2).a(", ").i(2014, 4).x(5).a("Time:  ");
    r.i(9, 2, 2).a(":").i(7, 2, 2).a(":").i(3, 2, 2);
    EXPECT_EQ(r.str(), "               Date:  March 05, 2014     Time:  09:07:03");
}

TEST(RecordTest, TzPointRecordLayout) {
    // (40X,E17.4,E16.4)
    fio::Record r;
    // Both numbers are set to the right in their fields, so the line is 40+17+16 = 73 characters
    // long, and the blanks between the numbers come from the width of the second field alone.
    r.x(40).e(1.316, 17, 4).e(0.001462, 16, 4);
    EXPECT_EQ(r.str(), std::string(40, ' ') + "       0.1316E+01      0.1462E-02");
}

TEST(RecordTest, LongRecordAndCopiesKeepEveryCharacter) {
    // Wider than any report line: the record grows past its own room.
    fio::Record r;
    std::string expected;
    for (int k = 0; k < 40; ++k) {
        r.a("ab").f(k * 0.25, 8, 2);
        expected += "ab";
        // Builds the text of k/4 without the formatter under test. The quarters end in 00, 25, 50
        // and 75, so "0257" gives the first decimal and "05" the second: k=7 gives 1, '7' and '5',
        // that is "1.75".
        const std::string digits = std::to_string(k / 4) + "." + "0257"[k % 4] + "05"[k % 2];
        // The largest value is 9.75, four characters, so the unsigned subtraction from 8 cannot
        // wrap around.
        expected += std::string(8 - digits.size(), ' ') + digits;
    }
    // 40 rounds of 2+8 characters.
    EXPECT_EQ(r.str().size(), 400u);
    EXPECT_EQ(r.str(), expected);
    EXPECT_EQ(r.view(), expected);
    // The copy must own its text: adding to it may not show in r, which is checked again
    // afterwards. This matters for a record that has outgrown its own room, where a shared buffer
    // would be the likely mistake.
    fio::Record copy(r);
    copy.a("!");
    EXPECT_EQ(copy.str(), expected + "!");
    EXPECT_EQ(r.str(), expected);
    fio::Record shortOne;
    shortOne.x(1).a("Z");
    // Assigning a short record over a long one must also take over the length, or the tail of the
    // old 401 characters would remain.
    copy = shortOne;
    EXPECT_EQ(copy.str(), " Z");
}

// ---------------------------------------------------------- file fixtures

class FileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the directory is fetched anew each
    // time.
    void SetUp() override { dir_ = tmp_.path(); }
    // Written in binary mode so that the "\r\n" and "\n" of the content reach the disk unchanged.
    // The stream closes on return, so the data is complete before a test opens the path.
    std::string makeFile(const std::string& name, const std::string& content) {
        const std::string path = (dir_ / name).string();
        std::ofstream out(path, std::ios::binary);
        out << content;
        return path;
    }
    // Reads the bytes as they are, without line end translation. A file that cannot be opened
    // comes back as an empty string, so a comparison with non-empty text still fails.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    tarvo::engine::testing::TempDir tmp_{"fio-test"};
    fs::path dir_;
};

// ---------------------------------------------------------- free format

class FreeFormatTest : public FileTest {};

TEST_F(FreeFormatTest, RecordContinuesOnFollowingLines) {
    fio::InputFile in;
    in.open(makeFile("p.tv6d", "1 2\n\n3.5\n4 9 9\n7\n"));
    int32_t a = 0, b = 0, d = 0;
    double c = 0;
    in.read(a, b, c, d);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_DOUBLE_EQ(c, 3.5);
    EXPECT_EQ(d, 4);
    EXPECT_EQ(in.lineNumber(), 4);
    // the rest of line 4 is skipped: the next read starts on line 5
    in.read(a);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(in.lineNumber(), 5);
}

TEST_F(FreeFormatTest, EachReadStartsOnANewLine) {
    fio::InputFile in;
    in.open(makeFile("p.tv6d", "1 2 3\n4 5\n6\n"));
    int32_t a = 0, b = 0;
    in.read(a);
    in.read(b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
    in.read();  // a read without targets passes over one line
    EXPECT_EQ(in.lineNumber(), 3);
    EXPECT_THROW(in.read(), fio::FileError);
}

TEST_F(FreeFormatTest, BlanksTabsAndCommasSeparate) {
    fio::InputFile in;
    // A comma with blanks or tabs around it counts as one separator, so " , " and ",\t " yield no
    // empty item.
    in.open(makeFile("p.tv6d", "  1,2\t3 , 4,\t 5.5 \n"));
    int32_t a = 0, b = 0, c = 0, d = 0;
    double e = 0;
    in.read(a, b, c, d, e);
    EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(e, 5.5);
}

TEST_F(FreeFormatTest, CarriageReturnBeforeLineFeedIsDropped) {
    fio::InputFile in;
    // The trailing blanks of the title are part of the text and must survive; only the carriage
    // return goes. The last line has no line end at all and still counts as a line, so the end of
    // file is reported one read later.
    in.open(makeFile("p.tv6d", "Title line  \r\n1 2\r\n3\r\n0.5\r\n/home/u/p.tv6o\r\nlast"));
    EXPECT_EQ(in.readText(), "Title line  ");
    int32_t a = 0, b = 0, c = 0;
    in.read(a, b);
    in.read(c);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    double v = 0;
    in.read(v);
    EXPECT_DOUBLE_EQ(v, 0.5);
    EXPECT_EQ(in.readText(), "/home/u/p.tv6o");
    EXPECT_EQ(in.readText(), "last");  // a last line without line end
    EXPECT_THROW(in.readText(), fio::FileError);
}

TEST_F(FreeFormatTest, ReadTextCutsToMaxChars) {
    fio::InputFile in;
    in.open(makeFile("names.dat", "2014.6.10 TARVO extra\r\n\r\nabc\n"));
    // Twelve characters reach as far as "TA"; the rest of the line is dropped and does not turn up
    // in the next read. The blank line that follows is a valid empty text, not an end of file.
    EXPECT_EQ(in.readText(12), "2014.6.10 TA");
    EXPECT_EQ(in.readText(12), "");
    EXPECT_EQ(in.readText(), "abc");
    EXPECT_EQ(in.lineNumber(), 3);
}

TEST_F(FreeFormatTest, RealForms) {
    // The D exponent is the Fortran form for double precision and counts like E. A value too small
    // for a double, 1e-400, is accepted as 0, whereas the opposite overflow, 1e400, is an error in
    // the test of bad words.
    const std::vector<std::pair<const char*, double>> cases = {
        {"1", 1.0},          {"1.", 1.0},       {".5", 0.5},     {"-2.5E+01", -25.0},
        {"1D3", 1000.0},     {"1.5d-2", 0.015}, {"+3", 3.0},     {"-.25", -0.25},
        {"2.e1", 20.0},      {"0.00E+00", 0.0}, {"1e-400", 0.0}, {"9999999", 9999999.0},
        {"210000000", 2.1e8}};
    std::string content;
    for (const auto& c : cases) content += std::string(c.first) + "\r\n";
    fio::InputFile in;
    in.open(makeFile("p.tv6d", content));
    for (const auto& c : cases) {
        // Starts at a value found nowhere in the table, so a read that stores nothing cannot pass
        // for one that read 0.
        double v = -1;
        in.read(v);
        EXPECT_DOUBLE_EQ(v, c.second) << c.first;
    }
}

TEST_F(FreeFormatTest, IntegerLimits) {
    fio::InputFile in;
    in.open(makeFile("p.tv6d", "-2147483648 2147483647 +7\n"));
    int32_t a = 0, b = 0, c = 0;
    in.read(a, b, c);
    EXPECT_EQ(a, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(b, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(c, 7);
}

TEST_F(FreeFormatTest, BadWordsAreErrorsNamingLineAndItem) {
    struct BadCase {
        const char* word;
        // Chooses the type of the target that receives the word, since that type decides which
        // rule applies: "1.5" and "1e3" are fine as reals but are refused for an integer.
        bool asInteger;
        const char* reason;
    };
    const std::vector<BadCase> cases = {{"12abc", false, "is not a number"},
                                        {"abc", false, "is not a number"},
                                        {"1e", false, "is not a number"},
                                        {"1.2.3", false, "is not a number"},
                                        {".", false, "is not a number"},
                                        {"--1", false, "is not a number"},
                                        {"inf", false, "is not a number"},
                                        {"nan", false, "is not a number"},
                                        {"1.0+3", false, "is not a number"},
                                        {"1e400", false, "is out of range"},
                                        {"12abc", true, "is not an integer"},
                                        {"1.5", true, "is not an integer"},
                                        {"1e3", true, "is not an integer"},
                                        {"-", true, "is not an integer"},
                                        {"2147483648", true, "is out of the integer range"}};
    for (const BadCase& c : cases) {
        const std::string path =
            makeFile("bad.tv6d", std::string("0 0\r\n1 2\r\n3 ") + c.word + " 4\r\n");
        fio::InputFile in;
        in.open(path);
        int32_t i0 = 0, i1 = 0;
        in.read(i0);
        try {
            if (c.asInteger) {
                int32_t a = 0, b = 0, v = 0;
                in.read(a, b, i1, v);
            } else {
                int32_t a = 0, b = 0;
                double v = 0;
                in.read(a, b, i1, v);
            }
            // Records the failure without leaving the loop, so the remaining words are still
            // tried.
            ADD_FAILURE() << c.word << " was accepted";
        } catch (const fio::FileError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_EQ(e.line(), 3) << c.word;
            EXPECT_EQ(e.item(), 4) << c.word;
            EXPECT_EQ(std::string(e.what()), "Error reading file " + path + ": line 3, item 4: '" +
                                                 c.word + "' " + c.reason);
        }
    }
}

TEST_F(FreeFormatTest, PrematureEndNamesTheMissingLineAndItem) {
    const std::string path = makeFile("p.cpt", "1 2\r\n3\r\n");
    fio::InputFile in;
    in.open(path);
    int32_t a = 0;
    double b = 0, c = 0, d = 0;
    try {
        in.read(a, b, c, d);
        FAIL() << "no error at end of file";
    } catch (const fio::FileError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.item(), 4);
        EXPECT_EQ(std::string(e.what()),
                  "Error reading file " + path + ": line 3, item 4: unexpected end of file");
    }
    // the values read before the end are stored
    EXPECT_EQ(a, 1);
    EXPECT_DOUBLE_EQ(c, 3.0);
}

TEST_F(FreeFormatTest, EmptyFileEndsAtTheFirstItem) {
    fio::InputFile in;
    in.open(makeFile("empty.tv6d", ""));
    int32_t a = 0;
    try {
        in.read(a);
        FAIL() << "no error at end of file";
    } catch (const fio::FileError& e) {
        // Both counts start at 1, even when there is no line to read.
        EXPECT_EQ(e.line(), 1);
        EXPECT_EQ(e.item(), 1);
    }
}

TEST_F(FreeFormatTest, MissingFileNamesThePath) {
    const std::string path = (dir_ / "nowhere.tv6d").string();
    fio::InputFile in;
    try {
        in.open(path);
        FAIL() << "opened a missing file";
    } catch (const fio::FileError& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_EQ(e.line(), 0);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_FALSE(in.isOpen());
}

TEST_F(FreeFormatTest, OpenCloseAndReopen) {
    fio::InputFile in;
    EXPECT_FALSE(in.isOpen());
    // Reading before a file is open must raise the same error type as a bad file, so callers need
    // only one handler.
    EXPECT_THROW(in.readText(), fio::FileError);
    const std::string first = makeFile("a.dat", "1\n");
    const std::string second = makeFile("b.dat", "2\n");
    in.open(first);
    EXPECT_TRUE(in.isOpen());
    EXPECT_EQ(in.path(), first);
    in.open(second);  // the first file is closed, the count starts again
    int32_t v = 0;
    in.read(v);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(in.lineNumber(), 1);
    in.close();
    EXPECT_FALSE(in.isOpen());
    EXPECT_EQ(in.path(), "");
}

// ------------------------------------------------------------- output

class OutputFileTest : public FileTest {};

TEST_F(OutputFileTest, WritesRecordsWithLineFeeds) {
    // The old content is longer than the first new record, so a file that was not emptied on
    // opening would leave remains behind.
    const std::string path = makeFile("p.tv6p", "old content that must go away\n");
    {
        fio::OutputFile out;
        out.open(path);
        EXPECT_TRUE(out.isOpen());
        out.writeIntegers({5, 11, 2, 6});
        out.write(fio::Record().x(2).f(0.0, 7, 2).x(2).f(100000.0, 8, 1));
        out.empty(2);
        out.write("1");
        out.writeIntegers({6});
        // The field for an integer is 12 wide, but one blank in front is kept whatever the length:
        // -3 is padded to 12 characters, while the 15 digits of the second number and the 12
        // characters of the third widen their fields to 16 and 13 and do not run together.
        out.writeIntegers({-3, 123456789012345, -12345678901});
        out.close();
        EXPECT_FALSE(out.isOpen());
    }
    EXPECT_EQ(slurp(path),
              "           5          11           2           6\n"
              "     0.00  ********\n"
              "\n\n"
              "1\n"
              "           6\n"
              "          -3 123456789012345 -12345678901\n");
}

TEST_F(OutputFileTest, DestructorClosesAndKeepsTheData) {
    const std::string path = (dir_ / "r.tv6o").string();
    {
        fio::OutputFile out;
        out.open(path);
        // No close() here: the end of the block has to write out what is still held back, and only
        // then is the file read.
        out.write("last line");
    }
    EXPECT_EQ(slurp(path), "last line\n");
}

TEST_F(OutputFileTest, OpenAndWriteFailuresAreFileErrors) {
    fio::OutputFile out;
    // The parent directory is never created, so opening must fail; the file object then stays
    // closed, and a later write is refused too.
    const std::string path = (dir_ / "no-such-dir" / "r.tv6o").string();
    try {
        out.open(path);
        FAIL() << "opened a file in a missing directory";
    } catch (const fio::FileError& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
    EXPECT_FALSE(out.isOpen());
    EXPECT_THROW(out.write("x"), fio::FileError);
}

TEST_F(OutputFileTest, FullDeviceIsReportedNotLost) {
    // /dev/full is a Linux device on which a write fails with "no space left"; systems without it
    // skip the test.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fio::OutputFile out;
    out.open("/dev/full");
    bool thrown = false;
    try {
        // A record this short may stay in memory until the file is closed, so the error may come
        // from either call and both stand inside the try.
        out.write("data that cannot be stored");
        out.close();
    } catch (const fio::FileError& e) {
        thrown = true;
        EXPECT_EQ(e.file(), "/dev/full");
    }
    EXPECT_TRUE(thrown);
    // The failed file must count as closed, or its destructor would have to deal with the same
    // unwritten data again.
    EXPECT_FALSE(out.isOpen());
}

TEST_F(OutputFileTest, ManyRecordsOfTwoFilesComeOutWholeAndInOrder) {
    // Far more than one block of each file, written in turns.
    const std::string a = (dir_ / "a.tv6o").string();
    const std::string b = (dir_ / "b.tv6p").string();
    std::string expectedA, expectedB;
    {
        fio::OutputFile outA, outB;
        outA.open(a);
        outB.open(b);
        for (int k = 1; k <= 20000; ++k) {
            // Each record of the first file is 1+6 characters and a line feed, so 20000 of them
            // make 160000 bytes.
            outA.write(fio::Record().a("A").i(k, 6));
            expectedA +=
                "A" + std::string(6 - std::to_string(k).size(), ' ') + std::to_string(k) + "\n";
            // The second file gets a record on each third turn only, so the two fill up at
            // different rates, and text that strayed from one buffer into the other would show in
            // the comparison.
            if (k % 3 == 0) {
                outB.write("B" + std::to_string(k));
                expectedB += "B" + std::to_string(k) + "\n";
            }
        }
        outA.close();
    }  // b is left to the destructor
    EXPECT_EQ(slurp(a), expectedA);
    EXPECT_EQ(slurp(b), expectedB);
}

TEST_F(OutputFileTest, LinesLongerThanABlockAndAtItsEdgeComeOutWhole) {
    // The records are gathered in 64 KiB blocks: a line may straddle a block,
    // fill one exactly, or be longer than two of them.
    const std::string path = (dir_ / "long.tv6o").string();
    std::string expected;
    {
        fio::OutputFile out;
        out.open(path);
        // With their line feeds the first two lines take 4096 and 61440 bytes, together exactly
        // 65536, so the block is full just as a line ends. 150000 is more than two blocks, 0
        // leaves only a line feed, and 70000 is longer than one block.
        for (std::size_t length :
             {std::size_t(4095), std::size_t(65535 - 4096), std::size_t(150000), std::size_t(0),
              std::size_t(70000), std::size_t(7)}) {
            std::string line(length, ' ');
            // The letter depends on the place in the line and on its length. 7 and 26 have no
            // common factor, so the pattern repeats only after 26 characters, and a lost, doubled
            // or shifted piece is very likely to show.
            for (std::size_t k = 0; k < length; ++k) line[k] = char('a' + (k * 7 + length) % 26);
            out.write(line);
            expected += line + "\n";
        }
        out.close();
    }
    EXPECT_EQ(slurp(path), expected);
}

TEST_F(OutputFileTest, FullDeviceFailsWhileWritingNotOnlyOnClosing) {
    // A few pages of records: the run hears of the full device while it
    // still writes, so that it can stop and say so.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fio::OutputFile out;
    out.open("/dev/full");
    const std::string line(100, 'x');
    bool thrown = false;
    try {
        // 100 lines of 101 bytes are 10100 bytes, far less than a 64 KiB block, and there is no
        // close() in the try. The error therefore has to come from a write, before a whole block
        // has been gathered.
        for (int k = 0; k < 100; ++k) out.write(line);  // 10 kB
    } catch (const fio::FileError& e) {
        thrown = true;
        EXPECT_EQ(e.file(), "/dev/full");
    }
    EXPECT_TRUE(thrown);
}

// -------------------------------------------------------------- clock

TEST(ClockTest, FixedClockAndBack) {
    const fio::DateTime fixed{2014, 3, 5, 9, 7, 3};
    // The fixed clock acts on later calls of now() outside this test as well, so it has to be
    // taken back below. The object is passed by pointer and lives until after that.
    fio::setFixedClock(&fixed);
    fio::DateTime t = fio::now();
    EXPECT_EQ(t.year, 2014);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.day, 5);
    EXPECT_EQ(t.hour, 9);
    EXPECT_EQ(t.minute, 7);
    EXPECT_EQ(t.second, 3);

    // A null pointer brings back the system clock. The check for a year from 2020 on tells it
    // apart from the fixed 2014.
    fio::setFixedClock(nullptr);
    t = fio::now();
    EXPECT_GE(t.year, 2020);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
    EXPECT_LE(t.hour, 23);
    EXPECT_LE(t.minute, 59);
    // 60 is allowed because a clock may report a leap second.
    EXPECT_LE(t.second, 60);
}

// -------------------------------------------------------------- paths

struct PathCase {
    const char* path;
    const char* directory;
    const char* name;
    const char* extension;
};

class SplitPathTest : public ::testing::TestWithParam<PathCase> {};

// Besides the single parts, the parts joined in order must give back the path unchanged, so no
// separator or dot may be lost or added. The drive is empty for each of these paths but takes part
// in the join.
TEST_P(SplitPathTest, Splits) {
    const PathCase& c = GetParam();
    const fio::PathParts p = fio::splitPath(c.path);
    EXPECT_EQ(p.drive, "");
    EXPECT_EQ(p.directory, c.directory);
    EXPECT_EQ(p.name, c.name);
    EXPECT_EQ(p.extension, c.extension);
    EXPECT_EQ(p.drive + p.directory + p.name + p.extension, c.path);
}

// The directory runs up to and including the last slash, and only the name after it is searched
// for a dot, so "/a.b/c" has no extension. The last dot counts: "c.d.tv6o" splits into "c.d" and
// ".tv6o". A dot at the front belongs to the name, as in ".x", and ".." is a name as a whole. A
// dot at the very end is an extension of its own, ".", which the rejoining needs.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPathTest,
    ::testing::Values(PathCase{"/home/u/proj/pile.tv6d", "/home/u/proj/", "pile", ".tv6d"},
                      PathCase{"/home/u/proj/pile", "/home/u/proj/", "pile", ""},
                      PathCase{"/a.b/c", "/a.b/", "c", ""},
                      PathCase{"/a.b/c.d.tv6o", "/a.b/", "c.d", ".tv6o"},
                      PathCase{"/home/u/.x", "/home/u/", ".x", ""}, PathCase{".x", "", ".x", ""},
                      PathCase{".x.tv6p", "", ".x", ".tv6p"},
                      PathCase{"pile.tv6d", "", "pile", ".tv6d"}, PathCase{"pile", "", "pile", ""},
                      PathCase{"/home/u/", "/home/u/", "", ""}, PathCase{"/", "/", "", ""},
                      PathCase{"", "", "", ""}, PathCase{"a/..", "a/", "..", ""},
                      PathCase{"a/pile.", "a/", "pile", "."},
                      PathCase{"/my dir/my pile.tv6d", "/my dir/", "my pile", ".tv6d"}));

// ------------------------------------------------------------ text helpers

TEST(TextHelpersTest, TrimAndPad) {
    // Only blanks at the end go; those in front and inside stay, and a text of blanks alone
    // becomes empty.
    EXPECT_EQ(fio::trimRight("abc   "), "abc");
    EXPECT_EQ(fio::trimRight("  a b  "), "  a b");
    EXPECT_EQ(fio::trimRight("    "), "");
    EXPECT_EQ(fio::trimRight(""), "");
    // Pads on the right, unlike the width of Record::a, which pads on the left; both cut a long
    // text at its end.
    EXPECT_EQ(fio::padTo("abc", 5), "abc  ");
    EXPECT_EQ(fio::padTo("abcdef", 4), "abcd");
    EXPECT_EQ(fio::padTo("", 2), "  ");
    EXPECT_EQ(fio::padTo("ab", 0), "");
}

TEST(TextHelpersTest, IntegerText) {
    // Covers both ends of the range; the smallest value has no positive counterpart in int64_t, so
    // its digits cannot be got by negating it first.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {501, "501"},
        {-12, "-12"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(fio::integerText(v), text) << v;
}

}  // namespace
