// The load-settlement and t-z sections of the report and their plot data
// blocks, on hand-filled run states, checked line by line against text
// written from the report layout.
#include "loadset.h"
#include "lsreport.h"
#include "report.h"
#include "state.h"
#include "test_driver_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvo::engine {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The hand-filled hand-over state (testing::handOverState) with the report
// and plot data file open in a fresh directory.
class LoadSetReport : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test, so the changes one test makes to the state
    // or its files do not reach the next.
    void SetUp() override {
        st_ = testing::handOverState();
        st_->Report.open((dir_ / "r.tv6o").string());
        st_->Plot.open((dir_ / "r.tv6p").string());
    }

    EngineState& st() { return *st_; }

    // Closes both streams before reading, so that buffered text is on disk whichever file is asked
    // for. Nothing is reopened here: a test that wants to write again after a read must open the
    // streams itself, as the print-depth test does.
    Lines read(const char* name) {
        st().Report.close();
        st().Plot.close();
        return testing::splitLines(testing::readFile(dir_ / name));
    }
    Lines report() { return read("r.tv6o"); }
    Lines plot() { return read("r.tv6p"); }

    // Print depths as entered.
    void printDepths(const std::vector<double>& depths) {
        // The count is set first because the loop runs on it. TZDepth is numbered from 1 and the
        // vector from 0, hence the shift by one.
        st().TZDepthCount = static_cast<int>(depths.size());
        for (int i = 1; i <= st().TZDepthCount; ++i)
            st().TZDepth(i) = depths[static_cast<std::size_t>(i - 1)];
    }

    testing::TempDir dir_{"tarvo-lsreport"};  // outlives the files the state holds open
    std::unique_ptr<EngineState> st_;
};

// Compares the report as a whole, so an extra blank line, a shifted column or a changed last digit
// fails the test. The t-z curves rise in a straight line to their greatest transfer at 0.1 in. and
// stay there: curve 1 has 3.537 psi at 0.1 in. and a tenth of it, 0.3537, at 0.01 in.
TEST_F(LoadSetReport, WholeLoadSettlementSection) {
    const Lines expected = {
        "",
        "",
        "            NOTES:",
        "            - AN ASTERISK IS PLACED IN THE END-BEARING COLUMN",
        "              IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION",
        "              OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.",
        "",
        "",
        "",
        "                *************************************************",
        "                * COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
        "                * CURVES FOR AXIAL LOADING                      *",
        "                *************************************************",
        "",
        "",
        "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT",
        "           NO.      POINTS        FT.              PSI             IN.",
        "",
        "            1         10      0.0000E+00",
        "                                               0.0000E+00      0.0000E+00",
        "                                               0.3537E+00      0.1000E-01",
        "                                               0.7074E+00      0.2000E-01",
        "                                               0.1415E+01      0.4000E-01",
        "                                               0.2122E+01      0.6000E-01",
        "                                               0.2829E+01      0.8000E-01",
        "                                               0.3183E+01      0.9000E-01",
        "                                               0.3537E+01      0.1000E+00",
        "                                               0.3537E+01      0.5000E+00",
        "                                               0.3537E+01      0.2000E+01",
        "            2         10      0.1503E+02",
        "                                               0.0000E+00      0.0000E+00",
        "                                               0.5305E+00      0.1000E-01",
        "                                               0.1061E+01      0.2000E-01",
        "                                               0.2122E+01      0.4000E-01",
        "                                               0.3183E+01      0.6000E-01",
        "                                               0.4244E+01      0.8000E-01",
        "                                               0.4775E+01      0.9000E-01",
        "                                               0.5305E+01      0.1000E+00",
        "                                               0.5305E+01      0.5000E+00",
        "                                               0.5305E+01      0.2000E+01",
        "            3         10      0.2996E+02",
        "                                               0.0000E+00      0.0000E+00",
        "                                               0.5305E+00      0.1000E-01",
        "                                               0.1061E+01      0.2000E-01",
        "                                               0.2122E+01      0.4000E-01",
        "                                               0.3183E+01      0.6000E-01",
        "                                               0.4244E+01      0.8000E-01",
        "                                               0.4775E+01      0.9000E-01",
        "                                               0.5305E+01      0.1000E+00",
        "                                               0.5305E+01      0.5000E+00",
        "                                               0.5305E+01      0.2000E+01",
        "",
        "",
        "",
        "        TIP   LOAD        TIP MOVEMENT",
        "            KIP               IN.",
        "",
        "        0.0000E+00         0.0000E+00",
        "        0.3125E+01         0.6000E-02",
        "        0.6250E+01         0.1200E-01",
        "        0.1250E+02         0.2400E-01",
        "        0.2500E+02         0.1560E+00",
        "        0.3750E+02         0.5040E+00",
        "        0.4500E+02         0.8760E+00",
        "        0.5000E+02         0.1200E+01",
        "        0.5000E+02         0.1800E+01",
        "        0.5000E+02         0.2400E+01",
        "",
        "",
        "",
        "                      LOAD VERSUS SETTLEMENT CURVE",
        "                      ****************************",
        "",
        "",
        "",
        "        TOP  LOAD     TOP MOVEMENT       TIP  LOAD      TIP MOVEMENT",
        "           KIP             IN.              KIP            IN.",
        "       0.8238E-01      0.1037E-03      0.5208E-01      0.1000E-03",
        "       0.8238E+00      0.1037E-02      0.5208E+00      0.1000E-02",
        "       0.4119E+01      0.5187E-02      0.2604E+01      0.5000E-02",
        "       0.8238E+01      0.1037E-01      0.5208E+01      0.1000E-01",
        "       0.3011E+02      0.5126E-01      0.1496E+02      0.5000E-01",
        "       0.4969E+02      0.1020E+00      0.1970E+02      0.1000E+00",
        "       0.6735E+02      0.5029E+00      0.3736E+02      0.5000E+00",
        "       0.7690E+02      0.1003E+01      0.4691E+02      0.1000E+01",
        "       0.7999E+02      0.2004E+01      0.5000E+02      0.2000E+01",
    };
    // The tip loads of the settlement curve can be checked by interpolating in the tip table above
    // it. At 0.05 in. the movement lies between 0.024 in. (12.5 kip) and 0.156 in. (25 kip): 12.5
    // + 12.5 x 0.026 / 0.132 = 14.96 kip. From 1.2 in. on the tip load stays at 50 kip, so the
    // last row, at 2 in., shows 50.
    LSREPT(st());
    EXPECT_EQ(report(), expected);
}

TEST_F(LoadSetReport, TensionRunsCarryTheSelfWeightNote) {
    // Loading type 1 is tension; the hand-filled state left as it is gives the notes without the
    // self-weight lines.
    st().LoadingType = 1;
    LSREPT(st());
    const Lines r = report();
    ASSERT_GT(r.size(), 12u);
    const Lines expected = {
        "              OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.",
        "",
        "",
        "            - A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE",
        "              BOUYANCY EFFECT.",
        "",
        "",
        "",
        "                *************************************************",
    };
    // The slice starts at the last line of the asterisk note and ends with the first line of the
    // banner, which fixes the blank lines on both sides of the added note. The note moves the
    // banner from index 9 to index 13.
    EXPECT_EQ(Lines(r.begin() + 5, r.begin() + 14), expected);
}

TEST_F(LoadSetReport, StickupCurvesAreLeftOutAndTheRestRenumbered) {
    // The stick-up raises the pile head 2 ft above the ground line. The listed depths still count
    // from the ground line, so the first curve expected is at 0 ft and has number 1.
    st().StickupLength = 2.0;
    LSREPT(st());
    const Lines r = report();
    // Curve lines of the listing: number, points and depth below the
    // ground line.
    Lines listed;
    // A curve line is 40 characters wide with its point count in columns 22 and 23, counted from
    // 0, while a point line is 73 wide. The search takes the first "10" in the line, so this
    // filter would miss a curve whose own number contains 10; the three curves here do not.
    for (const std::string& l : r)
        if (l.size() == 40 && l.compare(0, 8, "        ") == 0 && l.find("10") == 22)
            listed.push_back(l);
    EXPECT_EQ(listed, (Lines{"            1         10      0.0000E+00",
                             "            2         10      0.1503E+02",
                             "            3         10      0.2996E+02"}));

    const Lines p = plot();
    ASSERT_GE(p.size(), 12u);
    // The block opens with the number of curves that follow, which leaves out those above the
    // ground line.
    EXPECT_EQ(p[0], "           3");
    EXPECT_EQ(p[1], "            1         10      0.0000E+00");
    // A curve takes 11 lines, its heading and ten points. With the count at index 0 the headings
    // are at 1, 12 and 23, and the load distribution starts at 1 + 3 x 11 = 34. Its first depth is
    // the middle of the lowest segment: 17 - 17 / 6 = 14.17 ft, printed as 0.142E+02.
    EXPECT_EQ(p[12], "            2         10      0.1503E+02");
    // The load distribution runs down the whole pile from the head: 17 ft
    // in three segments, the first at the tip.
    EXPECT_EQ(p[34], "    0.142E+02    0.585E-01    0.101E-03");
}

TEST_F(LoadSetReport, SiLabels) {
    st().Units = 2;
    st().OuterDiameter = 300.0;  // mm
    // Has to come after the change of Units and before LSREPT, so that the headings are written
    // with the labels of the new system.
    UNITLB(st());
    LSREPT(st());
    const Lines r = report();
    // The trailing blanks count, since whole lines are compared: "M. " fills the same three
    // columns as "FT." and "IN." do in English units.
    const Lines expected = {
        "           NO.      POINTS        M.               KPA             M. ",
        "            KN.               M. ",
        "           KN.             M.               KN.            M. ",
    };
    Lines found;
    // Picks the three lines that carry units. The tip table heading has 12 blanks before "KN." and
    // the settlement heading 11, so the two patterns cannot match the same line. Lines shorter
    // than a pattern, empty ones included, just fail to match.
    for (const std::string& l : r)
        if (l.find(" NO.      POINTS") != std::string::npos ||
            l.compare(0, 15, "            KN.") == 0 || l.compare(0, 14, "           KN.") == 0)
            found.push_back(l);
    EXPECT_EQ(found, expected);
}

TEST_F(LoadSetReport, PrintDepthsOutsideTheSoilRangeKeepTheirNumbers) {
    // -1 lies above the ground line, 31 below the deepest layer point;
    // 0 is inside.
    printDepths({-1.0, 0.0, 31.0, 12.5});
    LSREPT(st());
    // Reading the report closes both streams, so they are opened again under new names. The t-z
    // section then stands alone in its files and its lines can be counted from 0.
    const std::size_t lsLines = report().size();
    st().Report.open((dir_ / "r2.tv6o").string());
    st().Plot.open((dir_ / "r2.tv6p").string());
    TZREPT(st());
    const Lines r = read("r2.tv6o");
    const Lines p = read("r2.tv6p");
    ASSERT_GT(lsLines, 0u);

    const std::string outside = "               CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE";
    const Lines head = {
        "",
        "",
        "                *************************************************",
        "                * COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
        "                * (t-z) CURVES FOR VERIFICATION                 *",
        "                *************************************************",
        "",
        "",
        "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT",
        "           NO.      POINTS        FT.              PSI             IN.",
        "",
        "            1         10     -0.1000E+01",
        outside,
        "            2         10      0.0000E+00",
    };
    // After the 14 lines of the head, which end with the heading of curve 2, come its 10 points,
    // then 2 lines for curve 3 (heading and message) and 11 for curve 4 (heading and 10 points):
    // 37 lines in all.
    ASSERT_EQ(r.size(), head.size() + 10 + 2 + 11);
    EXPECT_EQ(Lines(r.begin(), r.begin() + 14), head);
    EXPECT_EQ(r[24], "            3         10      0.3100E+02");
    EXPECT_EQ(r[25], outside);
    EXPECT_EQ(r[26], "            4         10      0.1250E+02");

    // The plot block: two curves, numbered by their place in the list.
    ASSERT_EQ(p.size(), 1u + 22u);
    // The count covers the curves written, not the depths asked for, so the numbers that follow, 2
    // and 4, can be greater than it.
    EXPECT_EQ(p[0], "           2");
    EXPECT_EQ(p[1], "            2         10      0.0000E+00");
    EXPECT_EQ(p[12], "            4         10      0.1250E+02");
    // A sand curve: tmax at 0.1 in.
    EXPECT_EQ(p[20].substr(57), "      0.1000E+00");
}

TEST_F(LoadSetReport, NoPrintDepthsEndTheFileWithTheLoadSettlementCurve) {
    LSREPT(st());
    const Lines p = plot();
    // One line for the curve count, 3 curves of 11 lines, 9 load-distribution groups of 3
    // segments, and 9 load-settlement points, with nothing after them.
    ASSERT_EQ(p.size(), 1u + 33u + 27u + 9u);
    EXPECT_EQ(p.back(), "       0.7999E+02      0.2004E+01      0.5000E+02      0.2000E+01");
    const Lines r = report();
    EXPECT_EQ(r.back(), "       0.7999E+02      0.2004E+01      0.5000E+02      0.2000E+01");
}

// --- through the entry point ----------------------------------------------------------

using testing::Project;

class LoadSetRun : public testing::EngineRun {};

// The plot data file read the way the program reads it: a stream of
// numbers whose counts the earlier numbers announce.
TEST_F(LoadSetRun, PlotFileEndsWithTheLoadSettlementBlocksInOrder) {
    Project p;                              // API RP-2A only, open pipe 60 ft into clay over sand
    p.line5 = "0 0 24 22.5 29000000 63 3";  // 3 ft stick-up
    // A leading 1 asks for the curves, 3 is the number of print depths, and the depths follow in
    // the order that gives the curves their numbers.
    p.tz = {"1", "3", "10", "90", "0"};
    ASSERT_EQ(run(p), 0);

    std::istringstream in(plot());
    std::vector<double> v;
    // The whole word must convert, so a field filled with asterisks, or two numbers run together
    // without a blank, stops the test here instead of shifting all later values.
    for (std::string w; in >> w;) {
        char* end = nullptr;
        v.push_back(std::strtod(w.c_str(), &end));
        ASSERT_EQ(*end, '\0') << "not a number: " << w;
    }
    std::size_t at = 0;
    // Past the end it returns -1, a value none of the checks expects, so a file that is too short
    // fails a comparison instead of reading outside the vector.
    auto next = [&]() { return at < v.size() ? v[at++] : -1.0; };
    const int blocks = static_cast<int>(next());
    const int rows = static_cast<int>(next());
    EXPECT_EQ(next(), 1.0);  // English
    EXPECT_EQ(next(), 4.0);  // API load transfer
    ASSERT_EQ(blocks, 1);
    // Skips the capacity block, five numbers to a row.
    at += static_cast<std::size_t>(blocks * rows * 5);

    // Three layer pairs, one of them without thickness: six curves below
    // the ground line, the three above it left out.
    const int curves = static_cast<int>(next());
    EXPECT_EQ(curves, 6);
    // A curve is its number, its point count, its depth and ten load and movement pairs, hence the
    // skip of 20 after the depth. A wrong count would put the number check of the next curve out
    // of step.
    for (int c = 1; c <= curves; ++c) {
        EXPECT_EQ(next(), c);
        EXPECT_EQ(next(), 10.0);
        next();
        at += 20;
    }
    // Nine load-distribution groups of one record per printed row; the
    // deepest record lies in the lowest segment of the 63 ft pile.
    EXPECT_NEAR(v[at], (63.0 - 63.0 / rows / 2.0), 0.05);
    at += static_cast<std::size_t>(9 * rows * 3);
    // The load-settlement curve, tip movements 0.0001 .. 2 in.
    EXPECT_EQ(v[at + 3], 0.0001);
    // The curve has nine rows of four numbers with the tip movement last: offset 3 in the first
    // row, 8 x 4 + 3 = 35 in the ninth, and 36 numbers to step over.
    EXPECT_EQ(v[at + 35], 2.0);
    at += 36;
    // Print depths 10, 90 (below the soil) and 0.
    EXPECT_EQ(next(), 2.0);
    EXPECT_EQ(next(), 1.0);
    at += 2 + 20;
    // The depth of 90 ft has no curve in the plot file but keeps number 2, so the curve at 0 ft is
    // number 3. Each skip passes the point count, the depth and 20 point values.
    EXPECT_EQ(next(), 3.0);
    at += 2 + 20;
    // Equality shows that the announced counts account for every number in the file, with none
    // missing and none left over.
    EXPECT_EQ(at, v.size());

    const std::vector<std::string> r = report();
    ASSERT_GT(r.size(), 2u);
    // The last curve fills the final 11 lines, its heading and ten points, so the message for the
    // 90 ft depth is the twelfth line from the end.
    EXPECT_EQ(r[r.size() - 12], "               CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE");
    EXPECT_EQ(r[r.size() - 11], "            3         10      0.0000E+00");
}

}  // namespace
}  // namespace tarvo::engine
