// The capacity-table writer and the plot file's capacity records, on
// per-point tables filled by hand. Expected lines are written out in full
// from the report layout.
#include "plotfile.h"
#include "report.h"
#include "test_driver_support.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvo::engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Each test adjusts the state that SetUp built and then calls write, which runs the writer into
// two real files and reads both back as lines. Changes to the state must therefore come before
// write.
class TableWriter : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = std::make_unique<EngineState>();
        EngineState& s = *state_;
        s.Units = 1;
        s.Increment = 1.0;
        // With four points and every second one printed, points 1 and 3 are regular rows and point
        // 4 is left over. That leftover is what the tests of the last point rely on.
        s.PrintIncrement = 2;
        s.PenetrationPointCount = 4;
        s.LoadingType = 0;
        // Four points of each of FHWA, USACE, Revised Lambda, API and General.
        fill(MethodFHWA, {0.0, 12.34, 25.67, 40.12}, {3.21, 4.32, 5.43, 6.54});
        fill(MethodUSACE, {0.0, 11.11, 22.22, 38.01}, {1.01, 2.02, 3.03, 7.77});
        // USACE and Revised Lambda get numbers of their own, so their columns can be told apart in
        // the combined last line. FHWA, API and General share one set and so share the expected
        // rows below.
        fill(MethodLambda, {0.0, 13.13, 26.26, 41.49}, {9.01, 9.02, 9.03, 123.44});
        fill(MethodAPI, {0.0, 12.34, 25.67, 40.12}, {3.21, 4.32, 5.43, 6.54});
        fill(MethodGeneral, {0.0, 12.34, 25.67, 40.12}, {3.21, 4.32, 5.43, 6.54});
    }

    // Point numbers start at 1 and the vectors at 0, and both vectors need at least four values
    // because the indexing is unchecked.
    void fill(int index, std::vector<double> skin, std::vector<double> end) {
        MethodTables& m = state_->Method(index);
        for (int k = 1; k <= 4; ++k) {
            m.TotalSkinFriction(k) = skin[static_cast<std::size_t>(k - 1)];
            m.EndBearing(k) = end[static_cast<std::size_t>(k - 1)];
            // The sum is taken before rounding: at point 4, 40.12 + 6.54 = 46.66 prints as 46.7,
            // although the printed parts 40.1 and 6.5 add up to 46.6.
            m.TotalCapacity(k) = m.TotalSkinFriction(k) + m.EndBearing(k);
            // Gives 0.1234, 0.3456 and 0.4567 at points 1, 3 and 4, which the plot records show as
            // 0.123, 0.346 and 0.457.
            m.UnitFriction(k) = 0.1234 + 0.1111 * (k - 1);
        }
    }

    // Writes one method's table; returns the report and plot lines.
    std::pair<Lines, Lines> write(int entry) {
        EngineState& s = *state_;
        // Called here and not in SetUp, so that it runs after a test has chosen its Units.
        UNITLB(s);
        fio::OutputFile report, plot;
        // The same two names serve every call. Tests that call write in a loop expect exact line
        // counts, so opening has to start the file afresh, not append.
        report.open((dir_ / "t.tv6o").string());
        plot.open((dir_ / "t.tv6p").string());
        writeCapacityTable(s, report, plot, entry);
        // Both files are closed before they are read, so that no line is still waiting in a
        // buffer.
        report.close();
        plot.close();
        return {splitLines(readFile(dir_ / "t.tv6o")), splitLines(readFile(dir_ / "t.tv6p"))};
    }

    // The first list is taken by value, which leaves the shared header constants unchanged.
    static Lines concat(Lines a, const Lines& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    TempDir dir_{"tarvo-tables"};
    std::unique_ptr<EngineState> state_;
};

// Ten lines in all: three empty, three of the title box, one empty and three of column headings.
// The first data row is therefore report[10].
const Lines fhwaHeader = {
    "",
    "",
    "",
    "                            **********************",
    "                            *  FED. HWY. METHOD  *",
    "                            **********************",
    "",
    "             PILE       TOTAL SKIN       END       ULTIMATE",
    "          PENETRATION   FRICTION       BEARING     CAPACITY",
    "              FT.          KIP           KIP          KIP",
};
// Apart from the title box only the unit labels differ. The SI test expects the same row strings
// as the English ones, so the numbers are printed unconverted.
const Lines apiHeaderSI = {
    "",
    "",
    "",
    "                            **********************",
    "                            *  API RP-2A (1994)  *",
    "                            **********************",
    "",
    "             PILE       TOTAL SKIN       END       ULTIMATE",
    "          PENETRATION   FRICTION       BEARING     CAPACITY",
    "              M.           KN.           KN.          KN.",
};
const Lines usaceHeaderTension = {
    "",
    "",
    "",
    "                            **********************",
    "                            * ARMY CORPS METHOD  *",
    "                            **********************",
    "",
    "             PILE       TOTAL SKIN       SELF      ULTIMATE",
    "          PENETRATION   FRICTION        WEIGHT     CAPACITY",
    "              FT.          KIP           KIP          KIP",
};
const Lines generalHeader = {
    "",
    "",
    "",
    "                             ******************",
    "                             * GENERAL METHOD *",
    "                             ******************",
    "",
    "             PILE       TOTAL SKIN       END       ULTIMATE",
    "          PENETRATION   FRICTION       BEARING     CAPACITY",
    "              FT.          KIP           KIP          KIP",
};

// Report rows and plot records of the FHWA / API / General data above.
const std::string row1 = "              0.00           0.0           3.2          3.2";
const std::string row3 = "              2.00          25.7           5.4         31.1";
// The mark takes the place of one blank after the end bearing, so the capacity column does not
// move.
const std::string row3Star = "              2.00          25.7           5.4*        31.1";
const std::string row4 = "              3.00          40.1           6.5         46.7";
const std::string row4Star = "              3.00          40.1           6.5*        46.7";
// The record at depth 2.00 carries no mark even when its report row does.
const Lines plotRecords = {
    "     0.00       0.0       3.2        3.2      0.123",
    "     2.00      25.7       5.4       31.1      0.346",
    "     3.00      40.1       6.5       46.7      0.457",
};

// Point 4 is absent from the report but is the third plot record. A plug state of 2 marks a row,
// while 1 leaves it plain.
TEST_F(TableWriter, FhwaPrintsRegularRowsOnlyButPlotsTheLastPoint) {
    state_->PlugState(3, MethodFHWA) = 2;
    state_->PlugState(1, MethodFHWA) = 1;
    const auto [report, plot] = write(EntryFHWA);
    EXPECT_EQ(report, concat(fhwaHeader, {row1, row3Star}));
    EXPECT_EQ(plot, plotRecords);
}

TEST_F(TableWriter, ApiWritesTheLastPointAsARegularRowInSI) {
    state_->Units = 2;
    state_->PlugState(4, MethodAPI) = 2;
    const auto [report, plot] = write(EntryAPI);
    EXPECT_EQ(report, concat(apiHeaderSI, {row1, row3, row4Star}));
    EXPECT_EQ(plot, plotRecords);
}

// Points 1, 2 and 3 are all regular rows here, so ten header lines and three rows make 13. A
// repeated last point would make 14.
TEST_F(TableWriter, NoFinalRowWhenTheLastPointIsPrinted) {
    state_->PrintIncrement = 1;
    state_->PenetrationPointCount = 3;
    const auto [report, plot] = write(EntryAPI);
    ASSERT_EQ(report.size(), 13u);
    EXPECT_EQ(report.back(), row3);
    EXPECT_EQ(plot.size(), 3u);
}

// The last line holds skin friction, end bearing and capacity three times over: the values common
// to FHWA, API and General, then USACE, then Revised Lambda. The plug state of Revised Lambda
// alone marks all three end bearings, and here the mark pushes the number one column left.
TEST_F(TableWriter, LambdaFinalLineHoldsThreeMethods) {
    struct Case {
        int plug;
        std::string line;
    };
    const Case cases[] = {
        {1, "        3.0   40.1     6.5    46.7   38.0     7.8    45.8   41.5   123.4   164.9"},
        {2, "        3.0   40.1    6.5*    46.7   38.0    7.8*    45.8   41.5  123.4*   164.9"},
    };
    for (const Case& c : cases) {
        state_->PlugState(4, MethodLambda) = c.plug;
        const auto [report, plot] = write(EntryLambda);
        ASSERT_EQ(report.size(), 13u) << c.plug;
        EXPECT_EQ(report[0], "");
        EXPECT_EQ(report[4], "                            *  LAMBDA 2 METHOD   *");
        EXPECT_EQ(report.back(), c.line) << c.plug;
        // The plot block ends with the Revised Lambda values of the last point.
        ASSERT_EQ(plot.size(), 3u);
        EXPECT_EQ(plot[2], "     3.00      41.5     123.4      164.9      0.457");
    }
}

TEST_F(TableWriter, UsaceUnderTensionPrintsTheSelfWeightHeading) {
    state_->LoadingType = 1;
    const auto [report, plot] = write(EntryUSACE);
    EXPECT_EQ(Lines(report.begin(), report.begin() + 10), usaceHeaderTension);
    EXPECT_EQ(report.size(), 12u);  // rows 1 and 3, no final row
}

// All four points get the state that marks other methods' rows, so a mark on either a regular row
// or the last one would show.
TEST_F(TableWriter, GeneralKeepsTheCompressionHeadingAndNeverMarks) {
    state_->LoadingType = 1;
    for (int k = 1; k <= 4; ++k) state_->PlugState(k, MethodGeneral) = 2;
    const auto [report, plot] = write(EntryGeneral);
    EXPECT_EQ(report, concat(generalHeader, {row1, row3, row4}));
}

TEST_F(TableWriter, OtherTitleBoxes) {
    struct Case {
        int entry;
        const char* stars;
        const char* title;
    };
    const Case cases[] = {
        {EntryNGI, "          ****************************************************",
         "          *  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"},
        {EntryICPMTD, "                    ***********************************",
         "                    *  IMPERIAL COLLEGE (MTD) METHOD  *"},
        {EntryFugro, "                    ***********************************",
         "                    *    FUGRO 2004 (FUGRO) METHOD    *"},
        {EntryUWA, "             *********************************************",
         "             *  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
    };
    for (const Case& c : cases) {
        const auto [report, plot] = write(c.entry);
        // Stops the test before the iterators and report[7] below could run past a short report.
        ASSERT_GE(report.size(), 10u);
        EXPECT_EQ(Lines(report.begin(), report.begin() + 7),
                  Lines({"", "", "", c.stars, c.title, c.stars, ""}))
            << c.title;
        EXPECT_EQ(report[7], fhwaHeader[7]) << c.title;
    }
}

// The columns keep their right edges when a value overflows. The values ending in .94 round down
// to 99999.9 and 999999.9, the widest numbers expected to print.
TEST_F(TableWriter, ValuesTooWideForTheirFieldsPrintAsterisks) {
    MethodTables& m = state_->Method(MethodAPI);
    m.EndBearing(1) = 100000.0;
    // Set apart from its two parts on purpose of the width check: the writer prints the stored
    // capacity and does not add it up again.
    m.TotalCapacity(1) = 1000000.0;
    m.EndBearing(3) = 99999.94;
    m.TotalCapacity(3) = 999999.94;
    const auto [report, plot] = write(EntryAPI);
    EXPECT_EQ(report[10], "              0.00           0.0      ********    *********");
    EXPECT_EQ(report[11], "              2.00          25.7       99999.9     999999.9");
    EXPECT_EQ(plot[0], "     0.00       0.0  ********  *********      0.123");
}

// The four values differ, so a swapped pair would show. Each is right-aligned in twelve columns,
// and comparing the whole file also checks the line end.
TEST_F(TableWriter, PlotHeaderHoldsFourIntegers) {
    EngineState& s = *state_;
    s.CurveCount = 3;
    s.PrintedRowCount = 5;
    s.Units = 2;
    s.LoadTransferMethod = 6;
    fio::OutputFile plot;
    plot.open((dir_ / "h.tv6p").string());
    writePlotHeader(s, plot);
    plot.close();
    EXPECT_EQ(readFile(dir_ / "h.tv6p"), "           3           5           2           6\n");
}

// Column widths are 9, 10, 10, 11 and 11. Depth keeps two decimals, the three loads one and the
// unit friction three, so 1234.56 becomes 1234.6 and 1.2344 becomes 1.234.
TEST(CapacityRecord, ColumnsOfOneRecord) {
    EXPECT_EQ(capacityRecord(55.0, 1234.56, 78.91, 1313.47, 1.2344).str(),
              "    55.00    1234.6      78.9     1313.5      1.234");
}

}  // namespace
}  // namespace tarvo::engine::testing
