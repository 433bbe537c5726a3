// The capacity-table writer and the plot file's capacity records, on
// per-point tables filled by hand.
#include "plotfile.h"
#include "report.h"
#include "test_driver_support.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvo::engine::testing {
namespace {

using Lines = std::vector<std::string>;

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class TableWriter : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tarvo-tables-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        state_ = std::make_unique<EngineState>();
        EngineState& s = *state_;
        s.Units = 1;
        s.Increment = 1.0;
        s.PrintIncrement = 2;
        s.PenetrationPointCount = 4;
        s.LoadingType = 0;
        // Four points of each of FHWA, USACE, Revised Lambda and API.
        fill(MethodFHWA, {0.0, 12.34, 25.67, 40.12}, {3.21, 4.32, 5.43, 6.54});
        fill(MethodUSACE, {0.0, 11.11, 22.22, 38.01}, {1.01, 2.02, 3.03, 7.77});
        fill(MethodLambda, {0.0, 13.13, 26.26, 41.49}, {9.01, 9.02, 9.03, 123.44});
        fill(MethodAPI, {0.0, 12.34, 25.67, 40.12}, {3.21, 4.32, 5.43, 6.54});
        fill(MethodGeneral, {0.0, 12.34, 25.67, 40.12}, {3.21, 4.32, 5.43, 6.54});
    }

    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void fill(int index, std::vector<double> skin, std::vector<double> end) {
        MethodTables& m = state_->Method(index);
        for (int k = 1; k <= 4; ++k) {
            m.TotalSkinFriction(k) = skin[static_cast<std::size_t>(k - 1)];
            m.EndBearing(k) = end[static_cast<std::size_t>(k - 1)];
            m.TotalCapacity(k) = m.TotalSkinFriction(k) + m.EndBearing(k);
            m.UnitFriction(k) = 0.1234 + 0.1111 * (k - 1);
        }
    }

    // Writes one method's table; returns the report and plot lines.
    std::pair<Lines, Lines> write(int entry) {
        EngineState& s = *state_;
        UNITLB(s);
        s.Report.open((dir_ / "t.tv6o").string());
        s.Plot.open((dir_ / "t.tv6p").string());
        writeCapacityTable(s, entry);
        s.Report.close();
        s.Plot.close();
        return {splitLines(readFile(dir_ / "t.tv6o")), splitLines(readFile(dir_ / "t.tv6p"))};
    }

    static Lines header(int indent, int stars, const std::string& title, bool tension,
                        const std::string& length, const std::string& force) {
        Lines h = {"",
                   "",
                   "",
                   sp(indent) + std::string(static_cast<std::size_t>(stars), '*'),
                   sp(indent) + title,
                   sp(indent) + std::string(static_cast<std::size_t>(stars), '*'),
                   ""};
        if (tension) {
            h.push_back(sp(10) + "   PILE       TOTAL SKIN       SELF      ULTIMATE");
            h.push_back(sp(10) + "PENETRATION   FRICTION        WEIGHT     CAPACITY");
        } else {
            h.push_back(sp(10) + "   PILE       TOTAL SKIN       END       ULTIMATE");
            h.push_back(sp(10) + "PENETRATION   FRICTION       BEARING     CAPACITY");
        }
        h.push_back(sp(14) + length + sp(10) + force + sp(11) + force + sp(10) + force);
        return h;
    }

    static Lines concat(Lines a, const Lines& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    fs::path dir_;
    std::unique_ptr<EngineState> state_;
};

// Report rows and plot records of the FHWA / API / General data above.
const std::string row1 =
    sp(11) + "   0.00" + sp(6) + "     0.0" + sp(6) + "     3.2" + sp(4) + "      3.2";
const std::string row3 =
    sp(11) + "   2.00" + sp(6) + "    25.7" + sp(6) + "     5.4" + sp(4) + "     31.1";
const std::string row3Star =
    sp(11) + "   2.00" + sp(6) + "    25.7" + sp(6) + "     5.4" + "*" + sp(3) + "     31.1";
const std::string row4 =
    sp(11) + "   3.00" + sp(6) + "    40.1" + sp(6) + "     6.5" + sp(4) + "     46.7";
const std::string row4Star =
    sp(11) + "   3.00" + sp(6) + "    40.1" + sp(6) + "     6.5" + "*" + sp(3) + "     46.7";
std::string record(const char* depth, const char* skin, const char* end, const char* total,
                   const char* unit) {
    return sp(2) + depth + sp(2) + skin + sp(2) + end + sp(2) + total + sp(2) + unit;
}
const Lines plotRecords = {
    record("   0.00", "     0.0", "     3.2", "      3.2", "    0.123"),
    record("   2.00", "    25.7", "     5.4", "     31.1", "    0.346"),
    record("   3.00", "    40.1", "     6.5", "     46.7", "    0.457"),
};

TEST_F(TableWriter, FhwaPrintsRegularRowsOnlyButPlotsTheLastPoint) {
    state_->PlugState(3, MethodFHWA) = 2;
    state_->PlugState(1, MethodFHWA) = 1;
    const auto [report, plot] = write(EntryFHWA);
    EXPECT_EQ(report, concat(header(28, 22, "*  FED. HWY. METHOD  *", false, "FT.", "KIP"),
                             {row1, row3Star}));
    EXPECT_EQ(plot, plotRecords);
}

TEST_F(TableWriter, ApiWritesTheLastPointAsARegularRowInSI) {
    state_->Units = 2;
    state_->PlugState(4, MethodAPI) = 2;
    const auto [report, plot] = write(EntryAPI);
    EXPECT_EQ(report, concat(header(28, 22, "*  API RP-2A (1994)  *", false, "M. ", "KN."),
                             {row1, row3, row4Star}));
    EXPECT_EQ(plot, plotRecords);
}

TEST_F(TableWriter, NoFinalRowWhenTheLastPointIsPrinted) {
    state_->PrintIncrement = 1;
    state_->PenetrationPointCount = 3;
    const auto [report, plot] = write(EntryAPI);
    ASSERT_EQ(report.size(), 13u);
    EXPECT_EQ(report.back(), row3);
    EXPECT_EQ(plot.size(), 3u);
}

TEST_F(TableWriter, LambdaFinalLineHoldsThreeMethods) {
    struct Case {
        int plug;
        std::string line;
    };
    const Case cases[] = {
        {1, sp(5) + "   3.0" + "   40.1" + "     6.5" + "    46.7" + "   38.0" + "     7.8" +
                "    45.8" + "   41.5" + "   123.4" + "   164.9"},
        {2, sp(5) + "   3.0" + "   40.1" + "    6.5*" + "    46.7" + "   38.0" + "    7.8*" +
                "    45.8" + "   41.5" + "  123.4*" + "   164.9"},
    };
    for (const Case& c : cases) {
        state_->PlugState(4, MethodLambda) = c.plug;
        const auto [report, plot] = write(EntryLambda);
        ASSERT_EQ(report.size(), 13u) << c.plug;
        EXPECT_EQ(report[0], "");
        EXPECT_EQ(report[4], sp(28) + "*  LAMBDA 2 METHOD   *");
        EXPECT_EQ(report.back(), c.line) << c.plug;
        // The plot block ends with the Revised Lambda values of the last point.
        ASSERT_EQ(plot.size(), 3u);
        EXPECT_EQ(plot[2], record("   3.00", "    41.5", "   123.4", "    164.9", "    0.457"));
    }
}

TEST_F(TableWriter, UsaceUnderTensionPrintsTheSelfWeightHeading) {
    state_->LoadingType = 1;
    const auto [report, plot] = write(EntryUSACE);
    EXPECT_EQ(Lines(report.begin(), report.begin() + 10),
              header(28, 22, "* ARMY CORPS METHOD  *", true, "FT.", "KIP"));
    EXPECT_EQ(report.size(), 12u);  // rows 1 and 3, no final row
}

TEST_F(TableWriter, GeneralKeepsTheCompressionHeadingAndNeverMarks) {
    state_->LoadingType = 1;
    for (int k = 1; k <= 4; ++k) state_->PlugState(k, MethodGeneral) = 2;
    const auto [report, plot] = write(EntryGeneral);
    EXPECT_EQ(report, concat(header(29, 18, "* GENERAL METHOD *", false, "FT.", "KIP"),
                             {row1, row3, row4}));
}

TEST_F(TableWriter, OtherTitleBoxes) {
    struct Case {
        int entry, indent, stars;
        const char* title;
    };
    const Case cases[] = {
        {EntryNGI, 10, 52, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"},
        {EntryICPMTD, 20, 35, "*  IMPERIAL COLLEGE (MTD) METHOD  *"},
        {EntryFugro, 20, 35, "*    FUGRO 2004 (FUGRO) METHOD    *"},
        {EntryUWA, 13, 45, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
    };
    for (const Case& c : cases) {
        const auto [report, plot] = write(c.entry);
        ASSERT_GE(report.size(), 6u);
        const Lines expected = header(c.indent, c.stars, c.title, false, "FT.", "KIP");
        EXPECT_EQ(Lines(report.begin(), report.begin() + 6),
                  Lines(expected.begin(), expected.begin() + 6))
            << c.title;
    }
}

TEST_F(TableWriter, ValuesTooWideForTheirFieldsPrintAsterisks) {
    MethodTables& m = state_->Method(MethodAPI);
    m.EndBearing(1) = 100000.0;
    m.TotalCapacity(1) = 1000000.0;
    m.EndBearing(3) = 99999.94;
    m.TotalCapacity(3) = 999999.94;
    const auto [report, plot] = write(EntryAPI);
    EXPECT_EQ(report[10],
              sp(11) + "   0.00" + sp(6) + "     0.0" + sp(6) + "********" + sp(4) + "*********");
    EXPECT_EQ(report[11],
              sp(11) + "   2.00" + sp(6) + "    25.7" + sp(6) + " 99999.9" + sp(4) + " 999999.9");
    EXPECT_EQ(plot[0], record("   0.00", "     0.0", "********", "*********", "    0.123"));
}

TEST_F(TableWriter, PlotHeaderHoldsFourIntegers) {
    EngineState& s = *state_;
    s.CurveCount = 3;
    s.PrintedRowCount = 5;
    s.Units = 2;
    s.LoadTransferMethod = 6;
    s.Plot.open((dir_ / "h.tv6p").string());
    writePlotHeader(s);
    s.Plot.close();
    EXPECT_EQ(readFile(dir_ / "h.tv6p"), "           3           5           2           6\n");
}

TEST(CapacityRecord, ColumnsOfOneRecord) {
    EXPECT_EQ(capacityRecord(55.0, 1234.56, 78.91, 1313.47, 1.2344).str(),
              record("  55.00", "  1234.6", "    78.9", "   1313.5", "    1.234"));
}

}  // namespace
}  // namespace tarvo::engine::testing
