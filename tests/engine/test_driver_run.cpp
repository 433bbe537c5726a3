// Runs through the entry point: status words, the report head, the stops,
// the segment count, snapping, printed rows, and the repeatability of a call.
#include "driver.h"
#include "input.h"
#include "test_driver_support.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::engine::testing {
namespace {

// Parentheses matter here: braces would build a string from the two values as characters. A
// negative n would turn into a huge size and make the constructor throw.
std::string rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
const std::string B20(20, ' ');

// Gives the first 26 report lines, indices 0 to 25, with the date line last. Other tests index the
// report by these positions (16 for the path, 22 for the date heading, 25 for the date), so a line
// added here moves those numbers too. The date is the one the fixture's clock is expected to give.
std::vector<std::string> expectedHead(const std::string& dir) {
    const std::string rule = "     " + rep('=', 73);
    const std::string dash = "     " + rep('-', 73);
    return {
        rule,
        "",
        B20 + "  TARVO for Windows, Version 2014.6.10   ",
        "",
        B20 + "   A Program for Analyzing the Axial Capacity ",
        B20 + "   and Short-term Settlement of Driven Piles ",
        B20 + "             under Axial Loading. ",
        B20 + "   Pile capacity engine TARVOCALC",
        B20 + "   Results are for review by a qualified engineer.",
        "",
        rule,
        "",
        "",
        "     BANNER LINE ONE",
        "     BANNER LINE TWO",
        "     BANNER LINE THREE",
        "     Path to file locations      : " + dir,
        "     Name of input data file     : p.tv6d",
        "     Name of output file         : p.tv6o",
        "     Name of plot output file    : p.tv6p",
        "",
        dash,
        rep(' ', 26) + "Time and Date of Analysis",
        dash,
        "",
        "               Date:  March 05, 2014     Time:  09:07:03",
    };
}

// The clamp keeps a short report from being read past its end; the caller's comparison then fails
// on the length instead.
std::vector<std::string> firstLines(const std::vector<std::string>& v, std::size_t n) {
    return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size()))};
}

// The input files are complete, so the refusal can come only from the argument. Neither output
// file existing and an empty console show that the return comes before any file is created or
// banner printed.
TEST_F(EngineRun, ArgumentOtherThanTenReturnsOneAndTouchesNothing) {
    write("names.dat", names());
    write("p.tv6d", Project().lines());
    write("p.cpt", {" 1 0"});
    // 11 is next to the accepted 10, and -10 would pass if the sign were dropped.
    for (int32_t code : {0, 11, -10}) {
        EXPECT_EQ(ITARVO(code), 1) << code;
        EXPECT_EQ(_ITARVO(code), 1) << code;
    }
    EXPECT_FALSE(fs::exists(dir_ / "p.tv6o"));
    EXPECT_FALSE(fs::exists(dir_ / "p.tv6p"));
    EXPECT_EQ(console(), "");
}

TEST_F(EngineRun, GoodProjectRunsToTheEndWithStatusZero) {
    EXPECT_EQ(run(Project()), 0);
    const auto r = report();
    // This comparison needs no size check, as firstLines copes with a short report. The direct
    // indexing further down does need one.
    EXPECT_EQ(firstLines(r, 26), expectedHead(dir_.string() + "/"));
    // The echo follows the date block.
    ASSERT_GT(r.size(), 31u);
    EXPECT_EQ(r[26], "");
    EXPECT_EQ(r[29], "1");
    EXPECT_EQ(r[30], "          *********************");
    EXPECT_EQ(r[31], "          * INPUT INFORMATION *");
    // The result heading follows the echo, and the selected method's table
    // (API RP-2A only) follows the heading.
    const std::size_t h = resultHeadingLine(r);
    // h is the index of the line with the heading's text, the sixth of the ten lines compared
    // below. It must be at least 5 so that the slice, which starts five lines earlier, begins
    // inside the report.
    ASSERT_LT(h, r.size());
    ASSERT_GE(h, 5u);
    EXPECT_EQ(std::vector<std::string>(r.begin() + static_cast<std::ptrdiff_t>(h) - 5,
                                       r.begin() + static_cast<std::ptrdiff_t>(h) + 5),
              (std::vector<std::string>{"", "", "", "1", "          " + rep('*', 22),
                                        "          * COMPUTATION RESULT *",
                                        "          " + rep('*', 22), "", "", ""}));
    ASSERT_GT(r.size(), h + 6);
    // The slice above ends at h + 4, so the method's table starts right after the three empty
    // lines, with no gap.
    EXPECT_EQ(r[h + 5], rep(' ', 28) + rep('*', 22));
    EXPECT_EQ(r[h + 6], rep(' ', 28) + "*  API RP-2A (1994)  *");
    // The console shows the banner and the progress line.
    const std::string c = console();
    EXPECT_NE(c.find(B20 + "  TARVO for Windows, Version 2014.6.10   \n"), std::string::npos);
    EXPECT_NE(c.find("COMPUTATION IS PROCEEDING........\n"), std::string::npos);
}

TEST_F(EngineRun, DateLineByClockAndNoneForAMonthOutOfRange) {
    // The months cover both ends of the valid range, 12 and 1, and the first value outside each
    // end, 13 and 0. The 1999 case also shows the zero padding of the day and the time.
    struct Case {
        fio::DateTime clock;
        const char* dateLine;  // nullptr: no date line
    };
    const Case cases[] = {
        {{2026, 12, 31, 23, 59, 59}, "               Date:  December 31, 2026     Time:  23:59:59"},
        {{1999, 1, 1, 0, 0, 0}, "               Date:  January 01, 1999     Time:  00:00:00"},
        {{2014, 0, 5, 9, 7, 3}, nullptr},
        {{2014, 13, 5, 9, 7, 3}, nullptr},
    };
    for (const Case& c : cases) {
        // The clock is handed over by address, so it has to outlive the run; the cases array does.
        fio::setFixedClock(&c.clock);
        ASSERT_EQ(run(Project()), 0);
        const auto r = report();
        ASSERT_GT(r.size(), 30u);
        // The heading block up to index 24 is the same with and without a date line.
        EXPECT_EQ(r[22], rep(' ', 26) + "Time and Date of Analysis");
        EXPECT_EQ(r[24], "");
        // The echo's three empty lines and its page line follow the date
        // block at once.
        const std::size_t echo = c.dateLine ? 26 : 25;
        if (c.dateLine) {
            EXPECT_EQ(r[25], c.dateLine) << c.clock.month;
        }
        EXPECT_EQ(std::vector<std::string>(r.begin() + static_cast<std::ptrdiff_t>(echo),
                                           r.begin() + static_cast<std::ptrdiff_t>(echo) + 4),
                  (std::vector<std::string>{"", "", "", "1"}))
            << c.clock.month;
    }
}

// With names that carry no directory, the path line ends right after the colon and blank, while
// GoodProjectRunsToTheEndWithStatusZero expects the directory with a closing slash. The files are
// written here one by one because the names list differs from the usual one.
TEST_F(EngineRun, RelativePathsGiveAnEmptyDirectory) {
    write("names.dat", names(false));
    write("p.tv6d", Project().lines());
    write("p.cpt", {" 1 0"});
    ASSERT_EQ(ITARVO(10), 0);
    const auto r = report();
    ASSERT_GT(r.size(), 17u);
    EXPECT_EQ(r[16], "     Path to file locations      : ");
    EXPECT_EQ(r[17], "     Name of input data file     : p.tv6d");
}

// The second call reads the same input files as the first and writes over its output, so a
// difference can only come from state left in the engine. The report contains the date and time,
// so the comparison also relies on the fixed clock.
TEST_F(EngineRun, TwoCallsWriteIdenticalFiles) {
    Project p;
    // All nine flags are on, so that as many tables as possible are filled by the first call and
    // could spoil the second.
    p.line8 = "1 1 1 1 1 1 1 1 1 ";
    p.line4 = "1 3 4 0 ";
    ASSERT_EQ(run(p), 0);
    // The first call's files must be read before the second call, which replaces them.
    const std::string report1 = readFile(dir_ / "p.tv6o");
    const std::string plot1 = plot();
    const int points1 = engineState().PenetrationPointCount;
    ASSERT_EQ(ITARVO(10), 0);
    EXPECT_EQ(readFile(dir_ / "p.tv6o"), report1);
    EXPECT_EQ(plot(), plot1);
    EXPECT_EQ(engineState().PenetrationPointCount, points1);
    // Nothing of the first call's state leaks: the pile length is the
    // embedded length once, not shortened twice, and the water depth is
    // found again.
    EXPECT_DOUBLE_EQ(engineState().PileLength, 60.0);
    EXPECT_DOUBLE_EQ(engineState().WaterDepth, 35.0);
}

// --- soil depth checks ---------------------------------------------------------

struct DepthCase {
    const char* deepest;  // line 9's first value
    const char* lastPoint;
    int status;
    // Whether the input echo is in the report. A stop for a short deepest depth comes before the
    // echo, so it is then absent.
    bool echo;
    bool consoleNote;
};

class SoilDepthCheck : public EngineRun, public ::testing::WithParamInterface<DepthCase> {};

// Required depth: 55 ft embedded (60 ft with 5 ft stick-up) + 2 x 24 in = 59 ft.
TEST_P(SoilDepthCheck, StopsOnlyWhenTheDeepestDepthIsShort) {
    const DepthCase c = GetParam();
    Project p;
    p.line5 = "0 0 24 22.5 29000000 60 5";
    p.line9 = std::string(c.deepest) + " 0";
    p.layers = twoLayers("35", c.lastPoint);
    EXPECT_EQ(run(p), c.status);
    const auto r = report();
    const bool echoed = std::find(r.begin(), r.end(), "          * INPUT INFORMATION *") != r.end();
    EXPECT_EQ(echoed, c.echo);
    EXPECT_EQ(console().find("COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION") !=
                  std::string::npos,
              c.consoleNote);
    if (c.status == 1) {
        // Counting from the end also proves that nothing is written to the report after the stop
        // message.
        const std::vector<std::string> tail(r.end() - 4, r.end());
        EXPECT_EQ(tail, (std::vector<std::string>{
                            "",
                            "",
                            "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL "
                            "PROFILE   58.99 FT.",
                            "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE "
                            "PILE DIAMETER      59.00 FT.",
                        }));
        EXPECT_EQ(plot(), "");  // created, and left empty
        EXPECT_TRUE(fs::exists(dir_ / "p.tv6p"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoilDepthCheck,
    ::testing::Values(DepthCase{"59", "59", 0, true, false},        // equal passes
                      DepthCase{"58.99", "58.99", 1, false, true},  // short: stop
                      DepthCase{"75", "58", 0, true, true}));       // layers short: note only

TEST_F(EngineRun, ConsoleNoteOnShortLayersHasItsLayout) {
    Project p;
    p.layers = twoLayers("35", "60");  // required: 64 ft
    ASSERT_EQ(run(p), 0);
    const std::string expected =
        "\n\n\n"
        "          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION\n"
        "          WAS PROVIDED AT THE DEPTH      64.00 FT.\n"
        "          PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE \n"
        "           PILE LENGTH PLUS TWO PILE DIAMETERS\n";
    EXPECT_NE(console().find(expected), std::string::npos) << console();
}

// --- end-bearing factor and hand-over ----------------------------------------------

class MethodTablesFixture : public ::testing::Test {
protected:
    // Fills the tables by hand, without files or a run. The values are multiples of the point
    // number, so an index that is off by one shows. Total friction (100 per point) and transfer
    // friction (50 per point) differ so that a test can tell which one was taken.
    void SetUp() override {
        state_ = std::make_unique<EngineState>();
        EngineState& s = *state_;
        s.Increment = 1.0;
        s.SegmentCount = 3;
        s.PenetrationPointCount = 4;  // point 4 lies at the bottom of segment 3
        // One factor each for no reduction, a partial one and a full one.
        const double reduction[] = {1.0, 0.8, 0.0};
        for (int i = 1; i <= 3; ++i) s.EndReduction(i) = reduction[i - 1];
        for (int k = 1; k <= 4; ++k) s.TipCapacity(k) = 10.0 * k;
        for (int m : {MethodUSACE, MethodGeneral}) {
            for (int k = 1; k <= 4; ++k) s.Method(m).TipForce(k) = s.TipCapacity(k);
            for (int k = 1; k <= 4; ++k) {
                s.Method(m).TotalSkinFriction(k) = 100.0 * k;
                s.Method(m).TransferFriction(k) = 50.0 * k;
            }
        }
    }
    std::unique_ptr<EngineState> state_;
};

// Point k takes the factor of segment k, the one below it: point 2 gets 20 x 0.8 = 16 and point 3
// gets 30 x 0 = 0. Point 4 has no segment below, so it falls back on segment 3. The general method
// keeps its tip force unreduced, and in both methods the total is friction plus end bearing.
TEST_F(MethodTablesFixture, EndReductionOfTheSegmentBelowEachPoint) {
    EngineState& s = *state_;
    applyEndReduction(s, MethodUSACE);
    applyEndReduction(s, MethodGeneral);
    const double usace[] = {10.0, 16.0, 0.0, 0.0};  // point 4 takes the last segment's factor
    for (int k = 1; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(s.Method(MethodUSACE).EndBearing(k), usace[k - 1]) << k;
        EXPECT_DOUBLE_EQ(s.Method(MethodUSACE).TotalCapacity(k), 100.0 * k + usace[k - 1]) << k;
        EXPECT_DOUBLE_EQ(s.Method(MethodGeneral).EndBearing(k), 10.0 * k) << k;
        EXPECT_DOUBLE_EQ(s.Method(MethodGeneral).TotalCapacity(k), 110.0 * k) << k;
    }
    // Applying it again factors the tip force again, not the factored value.
    applyEndReduction(s, MethodUSACE);
    EXPECT_DOUBLE_EQ(s.Method(MethodUSACE).EndBearing(2), 16.0);
}

// Point 3 is the telling one for bearing: its factor is 0, so EndBearing(3) is 0 after the
// reduction, while the unfactored tip force is 30. For skin friction at point 2, code 2 expects
// the transfer friction, 50 x 2 = 100, and code 5 the total friction, 100 x 2 = 200. Code 1
// expects zeros.
TEST_F(MethodTablesFixture, HandOverTakesTheUnfactoredTipForce) {
    EngineState& s = *state_;
    // The reduction has to run first; without it EndBearing would not differ from the tip force in
    // the way this test needs.
    applyEndReduction(s, MethodUSACE);
    struct Case {
        int code;
        double skin2, bearing3;
    };
    for (const Case& c : {Case{2, 100.0, 30.0}, Case{5, 200.0, 30.0}, Case{1, 0.0, 0.0}}) {
        s.LoadTransferMethod = c.code;
        // Both tables are cleared so that a value left by the case before cannot pass for a result
        // of this one.
        s.LoadTransferSkin = {};
        s.LoadTransferBearing = {};
        handOverLoadTransfer(s);
        EXPECT_DOUBLE_EQ(s.LoadTransferSkin(2), c.skin2) << c.code;
        EXPECT_DOUBLE_EQ(s.LoadTransferBearing(3), c.bearing3) << c.code;
    }
}

// --- segment limit --------------------------------------------------------------

TEST_F(EngineRun, FiveHundredSegmentsRunAndFiveHundredOneStop) {
    for (const auto& [deepest, status] :
         std::vector<std::pair<std::string, int>>{{"250", 0}, {"250.5", 1}}) {
        Project p;
        p.line7 = "0 0.5 1 0 4 1 0";
        p.line9 = deepest + " 0";
        p.layers = twoLayers("35", deepest);
        ASSERT_EQ(run(p), status) << deepest;
        // The count is stored before it is compared with the limit, so the state holds 501 even
        // after the stop.
        EXPECT_EQ(engineState().SegmentCount, status == 0 ? 500 : 501);
        const auto r = report();
        if (status == 0) {
            EXPECT_LT(resultHeadingLine(r), r.size());
            // The header has one curve, 121 rows, units 1 and method 4. The rows come from the
            // pile and not from the profile: 60 / 0.5 + 1 = 121.
            EXPECT_EQ(plotLines().front(), fio::formatI(1, 12) + fio::formatI(121, 12) +
                                               fio::formatI(1, 12) + fio::formatI(4, 12));
        } else {
            // The result heading stands before the message, so this stop comes after the echo and
            // the heading, unlike the soil depth stop.
            const std::vector<std::string> tail(r.end() - 12, r.end());
            EXPECT_EQ(tail,
                      (std::vector<std::string>{
                          "", "", "", "1", "          " + rep('*', 22),
                          "          * COMPUTATION RESULT *", "          " + rep('*', 22), "", "",
                          " YOUR NUMBERS OF SEGMENT  501 IS LARGER THAN",
                          " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
                          " SEGMENT OR CONSULT VELMAR, INC. FOR CHANGING THE DEFAULT VALUE"}));
            // The stop comes before the first plot record, header included.
            EXPECT_EQ(plot(), "");
            EXPECT_NE(console().find("\n\n YOUR NUMBERS OF SEGMENT  501 IS LARGER THAN\n"),
                      std::string::npos);
        }
    }
}

// --- snapping -------------------------------------------------------------------

struct SnapCase {
    // Gap between points 2 and 3 as read, in increments rather than in feet.
    double gapInIncrements;
    double expectedGap;
};

class Snapping : public ::testing::TestWithParam<SnapCase> {};

// Below half an increment the gap closes, from one half up to one it widens to a full increment,
// and from one upwards it stays. The upper point does not move. The increment is 2 ft so that a
// comparison made in feet would show: a gap of 0.4 increments is 0.8 ft and would wrongly widen.
TEST_P(Snapping, GapsCloseWidenOrStay) {
    const SnapCase c = GetParam();
    auto state = std::make_unique<EngineState>();  // large; keep it off the stack
    EngineState& s = *state;
    s.Increment = 2.0;
    s.LayerPointCount = 3;
    s.Points(1).PointDepth = 0.0;
    s.Points(2).PointDepth = 10.0;
    s.Points(3).PointDepth = 10.0 + c.gapInIncrements * 2.0;
    snapLayerPoints(s);
    EXPECT_DOUBLE_EQ(s.Points(2).PointDepth, 10.0);
    EXPECT_DOUBLE_EQ(s.Points(3).PointDepth - s.Points(2).PointDepth, c.expectedGap * 2.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Snapping,
                         ::testing::Values(SnapCase{0.4, 0.0}, SnapCase{0.5, 1.0},
                                           SnapCase{0.7, 1.0}, SnapCase{1.0, 1.0},
                                           SnapCase{1.3, 1.3}));

TEST(SnappingChain, UsesTheAdjustedDepthOfTheUpperPoint) {
    auto s = std::make_unique<EngineState>();
    s->Increment = 1.0;
    s->LayerPointCount = 4;
    // The depths are chosen so that the order of work matters. Measured between the depths as
    // read, the last gap is 1.5 - 1.1 = 0.4 and would close; measured from the adjusted 1.0 it is
    // 0.5 and widens.
    const double depths[] = {0.0, 0.7, 1.1, 1.5};
    for (int i = 1; i <= 4; ++i) s->Points(i).PointDepth = depths[i - 1];
    snapLayerPoints(*s);
    // 0.7 widens to 1.0; 1.1 is then 0.1 below it and closes; 1.5 is 0.5
    // below that and widens to 2.0.
    EXPECT_DOUBLE_EQ(s->Points(2).PointDepth, 1.0);
    EXPECT_DOUBLE_EQ(s->Points(3).PointDepth, 1.0);
    EXPECT_DOUBLE_EQ(s->Points(4).PointDepth, 2.0);
}

// The echo shows 0.40 although the state ends with 0.0 at that point, so the echo has to be
// written before the points are snapped. Snapping first would print depths the user never entered.
TEST_F(EngineRun, SnappingFollowsTheEchoOfTheDepthsAsRead) {
    Project p;
    p.layers = twoLayers("0.4", "75");
    ASSERT_EQ(run(p), 0);
    // The 0.4 ft gap is less than half an increment and closes.
    const auto b = block(report(), "            FT.                        LB/CF", 3);
    EXPECT_EQ(b[2], "             0.40   CLAY      0.00       115.00         0.00      0.00");
    const EngineState& s = engineState();
    EXPECT_DOUBLE_EQ(s.Points(2).PointDepth, 0.0);
    EXPECT_DOUBLE_EQ(s.Points(3).PointDepth, 0.0);
    EXPECT_DOUBLE_EQ(s.Points(4).PointDepth, 75.0);
    // The closed clay layer leaves sand from the ground line down.
    EXPECT_DOUBLE_EQ(s.SoilType(1), 1.0);
}

// --- counts ---------------------------------------------------------------------

struct CountCase {
    const char* length;
    int printIncrement;
    // Length over increment, plus one for the point at the ground line.
    int points;
    // Every printIncrement-th point counted from point 1, plus the last point if that step does
    // not land on it.
    int printed;
};

class PrintedRows : public EngineRun, public ::testing::WithParamInterface<CountCase> {};

// With a step of 5, 31 points print 1, 6, ... 31, which is 7 rows and ends on the tip; 32 points
// print the same 7 rows and then point 32. A length of 9.9999999 is close enough to 10 to count 11
// points.
TEST_P(PrintedRows, CountRegularRowsAndTheLastPoint) {
    const CountCase c = GetParam();
    Project p;
    p.line4 = "1 " + std::to_string(c.printIncrement) + " 4 0 ";
    p.line5 = std::string("0 0 24 22.5 29000000 ") + c.length + " 0";
    ASSERT_EQ(run(p), 0);
    EXPECT_EQ(engineState().PenetrationPointCount, c.points);
    EXPECT_EQ(engineState().PrintedRowCount, c.printed);
    // Plot header: one curve (API only), rows, units, method; then the API
    // block holds exactly the printed rows, the last one at the tip.
    const auto lines = plotLines();
    // The header is lines[0], so printed row n is lines[n] and the last one is lines[printed].
    ASSERT_GT(lines.size(), static_cast<std::size_t>(c.printed));
    EXPECT_EQ(lines[0], fio::formatI(1, 12) + fio::formatI(c.printed, 12) + fio::formatI(1, 12) +
                            fio::formatI(4, 12));
    // Point 1 lies at depth 0 and the increment is 1 ft, so the last of n points lies at n - 1.
    const double tip = (c.points - 1) * 1.0;
    EXPECT_EQ(lines[static_cast<std::size_t>(c.printed)].substr(0, 9),
              "  " + fio::formatF(tip, 7, 2));
    // Capacity rows contain decimal points and the curve count does not, so this line shows that
    // no extra row was printed.
    EXPECT_EQ(lines[static_cast<std::size_t>(c.printed) + 1].find('.'), std::string::npos)
        << "the t-z curve count follows the API block";
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintedRows,
                         ::testing::Values(CountCase{"9", 3, 10, 4},   // 1 4 7 10
                                           CountCase{"10", 3, 11, 5},  // 1 4 7 10 + 11
                                           CountCase{"9", 4, 10, 4},   // 1 5 9 + 10
                                           CountCase{"30", 5, 31, 7},  // 1 .. 31, no final
                                           CountCase{"31", 5, 32, 8},  // + 32
                                           CountCase{"9.9999999", 1, 11, 11}));  // 1.0E-6 rule

// Calls countPenetrationPoints directly, since a full run would meet other checks first. Negative
// lengths give zero points and zero rows. 500 ft at 1 ft gives 501 points, the most allowed; 501
// ft gives 502 and stops. In the last case the quotient of 1.0E300 and 1.0E-100 is beyond the
// range of a double, so it has to be caught before a conversion to an integer.
TEST(PointCounts, OutOfRangeLengthsNeitherWrapNorOverrun) {
    struct Case {
        double embedded, increment;
        int points;           // -1: the run stops
        const char* message;  // start of the stop's first line
    };
    const Case cases[] = {
        {-5.0, 1.0, 0, nullptr},  // stick-up longer than the pile
        {-1.0E12, 1.0, 0, nullptr},
        {500.0, 1.0, 501, nullptr},
        {501.0, 1.0, -1, "THE PILE REACHES 502 PENETRATION POINTS; AT MOST 501"},
        {1.0E300, 1.0E-100, -1, "THE PILE REACHES MORE THAN 10**15 PENETRATION POINTS"},
    };
    for (const Case& c : cases) {
        auto state = std::make_unique<EngineState>();
        EngineState& s = *state;
        s.PileLength = c.embedded;
        s.Increment = c.increment;
        s.PrintIncrement = 3;
        if (c.points < 0) {
            try {
                // Reaching the line after this call means that nothing was thrown, which is
                // recorded as a failure.
                countPenetrationPoints(s);
                ADD_FAILURE() << c.embedded << ": no stop";
            } catch (const RunStop& e) {
                // rfind with position 0 matches only at the start, so this is a prefix test.
                EXPECT_EQ(e.lines().front().rfind(c.message, 0), 0u) << e.lines().front();
            }
            continue;
        }
        countPenetrationPoints(s);
        EXPECT_EQ(s.PenetrationPointCount, c.points) << c.embedded;
        // With a step of 3, points 1, 4, ... 499 make 167 rows, and point 501 is added as the
        // last: 168.
        EXPECT_EQ(s.PrintedRowCount, c.points == 0 ? 0 : 168) << c.embedded;
    }
}

// Point k lies at (k - 1) x 0.5 ft, so point 121 is at the 60 ft tip. One further depth is filled
// beyond PenetrationPointCount, and the tables need room for it.
TEST_F(EngineRun, PenetrationDepthsReachOnePointBelowTheTip) {
    Project p;
    p.line7 = "0 0.5 1 0 4 1 0";
    ASSERT_EQ(run(p), 0);
    const EngineState& s = engineState();
    ASSERT_EQ(s.PenetrationPointCount, 121);
    EXPECT_DOUBLE_EQ(s.PenetrationDepth(1), 0.0);
    EXPECT_DOUBLE_EQ(s.PenetrationDepth(121), 60.0);
    EXPECT_DOUBLE_EQ(s.PenetrationDepth(122), 60.5);
}

TEST_F(EngineRun, AllFlagsOffGiveAnEmptyCurveCount) {
    Project p;
    p.line8 = "0 0 0 0 0 0 0 0 0 ";
    p.line4 = "2 1 4 0 ";
    p.line5 = "0 0 600 550 200000000 20 0";
    p.layers = twoLayers("10", "30");
    p.line9 = "30 0";
    p.line7 = "0 1 1 0 3 1 0";
    ASSERT_EQ(run(p), 0);
    // No capacity block follows the header; the load-settlement sections do.
    const auto lines = plotLines();
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[0], fio::formatI(0, 12) + fio::formatI(21, 12) + fio::formatI(2, 12) +
                            fio::formatI(3, 12));
    EXPECT_EQ(lines[1].find('.'), std::string::npos) << "a t-z curve count, not a capacity row";
}

TEST_F(EngineRun, NegativeDiameterStopsBeforeItCanOverrunThePointTables) {
    // A negative diameter would let a 60 ft pile pass the soil depth check
    // over a 50 ft profile, and 601 points at 0.1 ft overrun the tables. The
    // section check stops it first; with a sound section the soil depth
    // check keeps the points within the tables, and countPenetrationPoints
    // guards them for any other caller (PointCounts).
    Project p;
    // With -60 in the required depth would be 60 + 2 x (-5) = 50 ft, exactly the depth of the
    // profile given below, so the soil depth check alone would let it pass.
    p.line5 = "0 0 -60 0 29000000 60 0";
    p.line7 = "0 0.1 2 0 4 1 0";
    p.line9 = "50 0";
    p.layers = twoLayers("35", "50");
    EXPECT_EQ(run(p), 1);
    const auto r = report();
    ASSERT_GE(r.size(), 3u);
    // The message is followed by two more lines, which name the fault in the section.
    EXPECT_EQ(r[r.size() - 3],
              "          COMPUTATION DOES NOT PROCEED BECAUSE THE PILE SECTION IS NOT POSSIBLE:");
    EXPECT_EQ(plot(), "");
}

// /dev/full can be opened, but writing to it fails for lack of space, so the failure appears while
// records are written or flushed and not on opening. The report is still usable and carries the
// message, with the path on its last line.
TEST_F(EngineRun, PlotFileThatCannotBeWrittenStopsTheRun) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto list = names();
    // Entry 6 of the names list is the plot file; entry 5 is the report.
    list[6] = "/dev/full";
    write("names.dat", list);
    write("p.tv6d", Project().lines());
    write("p.cpt", {" 1 0"});
    EXPECT_EQ(ITARVO(10), 1);
    const auto r = report();
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[r.size() - 2],
              "          COMPUTATION DOES NOT PROCEED BECAUSE AN OUTPUT FILE CANNOT BE WRITTEN:");
    EXPECT_NE(r.back().find("/dev/full"), std::string::npos) << r.back();
}

// Calls closeRunFiles on its own, with one short record in each file. A failed plot file is told
// in the report as well as on the console, which requires the plot to be closed while the report
// can still take lines. If the report itself fails, only the console can tell.
TEST_F(EngineRun, OutputThatFailsOnClosingIsNoSuccess) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char* plot;
        const char* report;
        int32_t status;
        bool reportTells;  // the report holds the message
    };
    // A few records fit the write buffer, so a full device shows only when
    // the file is closed.
    const Case cases[] = {
        {"p.tv6p", "p.tv6o", 0, false},
        {"/dev/full", "p.tv6o", 1, true},
        {"p.tv6p", "/dev/full", 1, false},
    };
    for (const Case& c : cases) {
        auto state = std::make_unique<EngineState>();
        EngineState& s = *state;
        s.PlotPath = c.plot;
        s.ReportPath = c.report;
        s.Plot.open(c.plot);
        s.Report.open(c.report);
        s.Plot.write("  PLOT RECORD");
        s.Report.write(" REPORT LINE");
        // A fresh console for each case.
        std::fclose(consoleOut_);
        consoleOut_ = std::fopen((dir_ / "console.out").c_str(), "w+b");
        setConsole(consoleIn_, consoleOut_);
        // closeRunFiles changes the status through its argument: a good close leaves the 0, a
        // failed one makes it 1.
        int32_t status = 0;
        closeRunFiles(s, status);
        EXPECT_EQ(status, c.status) << c.plot << " " << c.report;
        EXPECT_FALSE(s.Plot.isOpen());
        EXPECT_FALSE(s.Report.isOpen());
        const std::string note =
            "THE RESULTS ARE INCOMPLETE BECAUSE AN OUTPUT FILE CANNOT BE WRITTEN:";
        EXPECT_EQ(console().find(note) != std::string::npos, c.status == 1) << console();
        // The report is read only where this case wrote it to disk. In the last case p.tv6o still
        // holds the lines of the case before.
        if (std::string(c.report) == "p.tv6o") {
            const auto r = report();
            ASSERT_FALSE(r.empty());
            EXPECT_EQ(r.front(), " REPORT LINE");
            // The note is the second line from the end, as the path of the failed file follows it.
            // The size check guards the index when the report holds only its one line.
            const bool tells = r.size() > 1 && r[r.size() - 2] == std::string(10, ' ') + note;
            EXPECT_EQ(tells, c.reportTells) << c.plot;
        }
    }
}

// With no report to write to, the console is the only place for the message, and it has to name
// the path. The missing plot file shows that the report is opened first and that its failure ends
// the run there.
TEST_F(EngineRun, ReportThatCannotBeCreatedStopsOnTheConsole) {
    auto list = names();
    list[5] = dir_.string() + "/no-such-dir/p.tv6o";
    write("names.dat", list);
    write("p.tv6d", Project().lines());
    write("p.cpt", {" 1 0"});
    EXPECT_EQ(ITARVO(10), 1);
    EXPECT_NE(console().find(list[5]), std::string::npos) << console();
    EXPECT_FALSE(fs::exists(dir_ / "p.tv6p"));
}

}  // namespace
}  // namespace tarvo::engine::testing
