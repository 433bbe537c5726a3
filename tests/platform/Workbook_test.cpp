// Tests of the workbook writer: column letters, range formulas, and a written workbook read back
// (sheets in order, text, numbers, links, styles, widths, the scatter chart of a chart sheet).
#include "Workbook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "XlsxReadBack.h"

namespace fs = std::filesystem;
using tarvo::ColumnRange;
using tarvo::EWorkbookError;
using tarvo::GetExcelCol;
using tarvo::TWorkbook;

namespace {

// Each test writes into a directory named after the process and the test, so test processes
// running at the same time do not share files.
class WorkbookFile : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tarvo-workbook-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left if it ended before
        // TearDown.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST(ExcelColumn, LettersOfColumnNumbers) {
    // The letters form a base-26 count without a zero: 26 is Z, 27 is AA, 52 = 1*26 + 26 is AZ,
    // and 702 = 26*26 + 26 is ZZ. Two letters are the limit, so 703 and above give an empty
    // string, as do zero and negative numbers, although a sheet may have 16384 columns.
    const struct {
        int n;
        const char* letters;
    } cases[] = {{1, "A"},   {2, "B"},   {26, "Z"},  {27, "AA"},  {28, "AB"},  {52, "AZ"},
                 {53, "BA"}, {78, "BZ"}, {79, "CA"}, {676, "YZ"}, {677, "ZA"}, {702, "ZZ"},
                 {703, ""},  {704, ""},  {0, ""},    {-1, ""},    {16384, ""}};
    for (const auto& c : cases) EXPECT_EQ(GetExcelCol(c.n), c.letters) << c.n;
}

TEST(ExcelColumn, RangeFormulas) {
    EXPECT_EQ(ColumnRange("Page_1", 1, 6, 25), "=Page_1!$A$6:$A$25");
    EXPECT_EQ(ColumnRange("Page_12", 28, 6, 7), "=Page_12!$AB$6:$AB$7");
    // Equal first and last rows give a single cell reference, not a range of one.
    EXPECT_EQ(ColumnRange("Page_1", 3, 4, 4), "=Page_1!$C$4");
    // A sheet name with a space has to be quoted in a formula, and an apostrophe inside the quotes
    // is doubled, as the next case shows.
    EXPECT_EQ(ColumnRange("My Sheet", 2, 1, 2), "='My Sheet'!$B$1:$B$2");
    EXPECT_EQ(ColumnRange("It's", 2, 1, 2), "='It''s'!$B$1:$B$2");
    // Column 703 has no letters, so an exception is raised instead of a formula with the letters
    // missing.
    EXPECT_THROW(ColumnRange("Page_1", 703, 6, 25), EWorkbookError);
}

TEST_F(WorkbookFile, SheetsCellsLinksAndStylesReadBack) {
    const fs::path path = dir / "book.xlsx";
    {
        // The inner scope ends the writer's life before the file is opened for reading. Close is
        // the call that produces the file.
        TWorkbook book(path.string());
        const int legend = book.AddWorksheet("Legend");
        const int page = book.AddWorksheet("Page_1");
        // Row comes before column and both count from 1, so 2, 2 is B2 and the link at 3, 4 is D3.
        // The two flags are read back below as bold type and vertical centring.
        book.WriteText(legend, 2, 2, "Head", {true, true});
        book.WriteText(legend, 3, 3, "plain");
        book.WriteNumber(legend, 3, 2, 1);
        book.WriteLink(legend, 3, 4, "Page_1", "A1", "Page_1");
        book.SetColumnWidth(legend, 3, 67);
        book.WriteNumber(page, 6, 1, 0.1L);
        book.WriteNumber(page, 6, 2, -2.5L);
        book.WriteNumber(page, 7, 1, 1234.5678L);
        book.WriteNumber(page, 7, 2, 1.0e-7L);
        book.WriteNumber(page, 8, 1, std::numeric_limits<long double>::quiet_NaN());
        book.WriteNumber(page, 8, 2, std::numeric_limits<long double>::infinity());
        // The value is finite in a wider long double, but a double ends near 1.8e308, so it would
        // turn into infinity when narrowed.
        book.WriteNumber(page, 9, 1, 1.0e400L);  // beyond a double
        book.WriteLink(page, 1, 7, "Legend", "A1", "Go to Legend Page");
        book.Close();
    }
    xlsxtest::Workbook wb(path.string());
    EXPECT_EQ(wb.SheetNames(), (std::vector<std::string>{"Legend", "Page_1"}));

    const auto head = wb.CellAt("Legend", "B2");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->Text, "Head");
    EXPECT_TRUE(wb.Bold(*head));
    EXPECT_EQ(wb.VerticalAlign(*head), "center");
    const auto plain = wb.CellAt("Legend", "C3");
    ASSERT_TRUE(plain);
    // The plain cell is checked as well, since a style that leaked from the previous write would
    // otherwise go unnoticed.
    EXPECT_FALSE(wb.Bold(*plain));

    const auto one = wb.CellAt("Legend", "B3");
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->Number);
    EXPECT_EQ(one->Value, 1.0);
    EXPECT_EQ(wb.Text("Legend", "D3"), "Page_1");
    // The link target and the shown text are stored apart: the target is sheet and cell, while the
    // text may be any wording, as in G1.
    EXPECT_EQ(wb.LinkAt("Legend", "D3"), "Page_1!A1");
    EXPECT_EQ(wb.LinkAt("Page_1", "G1"), "Legend!A1");
    EXPECT_EQ(wb.Text("Page_1", "G1"), "Go to Legend Page");
    // The stored width may include cell padding, so it need not be exactly the width asked for.
    EXPECT_NEAR(wb.ColumnWidth("Legend", 3), 67, 1);

    const struct {
        const char* ref;
        double value;
    } numbers[] = {{"A6", 0.1}, {"B6", -2.5}, {"A7", 1234.5678}, {"B7", 1.0e-7}};
    for (const auto& n : numbers) {
        const auto cell = wb.CellAt("Page_1", n.ref);
        ASSERT_TRUE(cell) << n.ref;
        EXPECT_TRUE(cell->Number) << n.ref;
        // Exact equality is meant: the file has to carry enough digits for std::stod to give back
        // the very same double, for 0.1 and 1.0e-7 alike.
        EXPECT_EQ(cell->Value, n.value) << n.ref;
    }
    // Values a cell cannot hold leave the cell empty rather than corrupting the file.
    for (const char* ref : {"A8", "B8", "A9"}) EXPECT_FALSE(wb.CellAt("Page_1", ref)) << ref;
}

TEST_F(WorkbookFile, ChartSheetHoldsAScatterChartWithExplicitSeries) {
    const fs::path path = dir / "chart.xlsx";
    {
        TWorkbook book(path.string());
        const int page = book.AddWorksheet("Page_1");
        for (int row = 6; row <= 8; ++row)
            for (int col = 1; col <= 4; ++col) book.WriteNumber(page, row, col, row * col);
        tarvo::TScatterChart chart;
        chart.XTitle = "Tip Resistance (kips)";
        chart.YTitle = "Depth (ft)";
        chart.ReverseY = true;
        // Each series gives name, X range and Y range in that order. The formulas go in with a
        // leading "=" and are read back without it.
        chart.Series = {{"=Page_1!$A$4", "=Page_1!$A$6:$A$8", "=Page_1!$B$6:$B$8"},
                        {"=Page_1!$C$4", "=Page_1!$C$6:$C$8", "=Page_1!$D$6:$D$8"}};
        book.AddScatterChartSheet("Plot_1", chart);
        // The second chart differs in axis direction and series count, so a setting carried over
        // from the first chart sheet would show.
        tarvo::TScatterChart upright = chart;
        upright.ReverseY = false;
        upright.Series.resize(1);
        book.AddScatterChartSheet("Plot_2", upright);
        book.Close();
    }
    xlsxtest::Workbook wb(path.string());
    // Worksheets and chart sheets share one list, in the order they were added.
    EXPECT_EQ(wb.SheetNames(), (std::vector<std::string>{"Page_1", "Plot_1", "Plot_2"}));
    EXPECT_FALSE(wb.Sheets()[0].IsChart);
    EXPECT_TRUE(wb.Sheets()[1].IsChart);

    const xlsxtest::Chart c = wb.ChartOf("Plot_1");
    EXPECT_EQ(c.Kind, "c:scatterChart");
    // Without this mark a spreadsheet program may show a title of its own, such as the name of the
    // only series.
    EXPECT_TRUE(c.TitleDeleted);
    // An ASSERT, because the lines below index into the list and must not run on a shorter one.
    ASSERT_EQ(c.SeriesList.size(), 2u);
    EXPECT_EQ(c.SeriesList[0].Name, "Page_1!$A$4");
    EXPECT_EQ(c.SeriesList[0].X, "Page_1!$A$6:$A$8");
    EXPECT_EQ(c.SeriesList[0].Y, "Page_1!$B$6:$B$8");
    EXPECT_EQ(c.SeriesList[1].X, "Page_1!$C$6:$C$8");
    EXPECT_EQ(c.SeriesList[1].Y, "Page_1!$D$6:$D$8");
    for (const auto& s : c.SeriesList) EXPECT_EQ(s.Marker, "none");
    EXPECT_EQ(c.X.Title, "Tip Resistance (kips)");
    EXPECT_EQ(c.Y.Title, "Depth (ft)");
    // Depth grows downwards on the plot, so only the Y axis is turned round.
    EXPECT_TRUE(c.Y.Reversed);
    EXPECT_FALSE(c.X.Reversed);
    EXPECT_TRUE(c.X.MajorGridlines);
    EXPECT_TRUE(c.Y.MajorGridlines);

    const xlsxtest::Chart up = wb.ChartOf("Plot_2");
    EXPECT_FALSE(up.Y.Reversed);
    EXPECT_EQ(up.SeriesList.size(), 1u);
}

TEST_F(WorkbookFile, BadSheetNamesAreRefused) {
    TWorkbook book((dir / "names.xlsx").string());
    book.AddWorksheet("Legend");
    EXPECT_THROW(book.AddWorksheet("Legend"), EWorkbookError);
    EXPECT_THROW(book.AddWorksheet("a/b"), EWorkbookError);
    // Sheet names may have at most 31 characters, so 32 is the shortest name that is too long.
    EXPECT_THROW(book.AddWorksheet(std::string(32, 'x')), EWorkbookError);
    // Chart sheets and worksheets draw on the same set of names, so a chart sheet cannot reuse a
    // worksheet's name.
    EXPECT_THROW(book.AddScatterChartSheet("Legend", {}), EWorkbookError);
    // Only one sheet exists, with index 0, so index 5 is out of range. The next line uses the
    // valid sheet but row 0, which lies before the first row.
    EXPECT_THROW(book.WriteText(5, 1, 1, "no such sheet"), EWorkbookError);
    EXPECT_THROW(book.WriteNumber(0, 0, 1, 1), EWorkbookError);
}

TEST_F(WorkbookFile, AWorkbookNotClosedLeavesNoFile) {
    const fs::path path = dir / "dropped.xlsx";
    {
        TWorkbook book(path.string());
        // Content is written but Close is not called, so the destructor must drop the workbook
        // without saving it.
        book.WriteText(book.AddWorksheet("Legend"), 1, 1, "x");
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(WorkbookFile, UnwritablePlaceIsReportedAndLeavesNoFile) {
    const fs::path path = dir / "missing-folder" / "book.xlsx";
    // Built outside the try block: the constructor must accept a path that cannot be written, and
    // the error is expected from Close.
    TWorkbook book(path.string());
    book.WriteText(book.AddWorksheet("Legend"), 1, 1, "x");
    try {
        book.Close();
        FAIL() << "no error";
    } catch (const EWorkbookError& e) {
        // The message must contain the full path, so that a user can see which file failed.
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(path));
}
