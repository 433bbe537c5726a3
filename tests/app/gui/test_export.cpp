// Tests of the plot export: axis unit titles, the workbook of chosen plots read back, the
// workbook's place beside the project, and the "Export to Excel" dialog's rules (headless, opener
// faked).
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "DataUnit.h"
#include "ExportDlg.h"
#include "ExportPlots.h"
#include "Launcher.h"
#include "Messages.h"
#include "PlotReader.h"
#include "ProjectTables.h"
#include "Workbook.h"
#include "XlsxReadBack.h"
#include "gui_test_support.h"

namespace {

// Gives a plot `lines` curves of `points` points; point j of line i is
// (100 i + j + 0.25, 0.5 j), so every cell tells where it came from.
void Fill(TGraphPlot& plot, int lines, int points) {
    plot.SetNumLines(lines);
    plot.SetNumPoints(points);
    for (int i = 0; i < lines; ++i)
        for (int j = 0; j < points; ++j) {
            plot.GetPoint(i, j).X = 100.0L * i + j + 0.25L;
            plot.GetPoint(i, j).Y = 0.5L * j;
        }
}

// n must not be negative: the cast would turn -1 into a huge length and the string constructor
// would throw.
std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Shared ground for the workbook and dialog tests. The plots, project data, message recorder and
// opener live here and are handed to each dialog by the test, so they outlive the dialog, which is
// a local of the test body. tables is declared before data because data is built on it, and
// members are destroyed in reverse order.
class ExportFixture : public ::testing::Test {
protected:
    // QTemporaryDir deletes the folder with its contents when the fixture is destroyed, so
    // workbooks from one test cannot change the file name chosen in another.
    QTemporaryDir scratch;
    fs::path dir;
    TProjectTables tables;
    std::unique_ptr<TProgramData> data;
    TResultPlots plots;
    TRecordingMessages msgs;
    tarvo::TRecordingOpener opener;

    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        dir = fs::path(scratch.path().toStdString());
        data = std::make_unique<TProgramData>(tables);
        // The project file itself is never created. Its path alone decides where the dialog puts
        // the workbook, here pile.xlsx in the scratch folder.
        data->FileName = (dir / "pile.tv6d").string();
    }

    // Every plot the plot data file fills, with a few points each.
    void FillAll() {
        for (TGraphPlot* p : exportplots::ExportablePlots(plots)) Fill(*p, 2, 3);
    }

    // Check state per row, in list order, so index i of the result is row i of the dialog. A
    // partially checked row would count as unchecked.
    std::vector<bool> Rows(const TDlgExport& dlg) const {
        auto* list = dlg.findChild<QListWidget*>("CheckListBox1");
        std::vector<bool> rows;
        for (int i = 0; i < list->count(); ++i)
            rows.push_back(list->item(i)->checkState() == Qt::Checked);
        return rows;
    }
    // Reads the enabled flag and not the check mark. The two are compared separately because a
    // disabled row could still carry a check.
    std::vector<bool> Enabled(const TDlgExport& dlg) const {
        auto* list = dlg.findChild<QListWidget*>("CheckListBox1");
        std::vector<bool> rows;
        for (int i = 0; i < list->count(); ++i)
            rows.push_back((list->item(i)->flags() & Qt::ItemIsEnabled) != 0);
        return rows;
    }
    // ASSERT_NE needs a function returning void, so a missing button is reported by name with
    // EXPECT_NE and the null pointer is still returned to the caller.
    static QPushButton* Button(const TDlgExport& dlg, const char* name) {
        auto* b = dlg.findChild<QPushButton*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
};

}  // namespace

TEST(ExportUnits, CodesInWordsForEachUnitSystem) {
    // The same code can change scale with the unit system: L and L1 both read "in" in system 1,
    // but "m" and "mm" in system 2. A compound code such as F1/L2^2 has its force and length parts
    // replaced separately, while the operators and the exponent stay as written.
    const struct {
        const char* code;
        int units;
        const char* words;
    } cases[] = {
        {"F1", 1, "kips"},
        {"F1", 2, "kN"},
        {"F2", 1, "tons"},
        {"F", 1, "lbs"},
        {"L2", 1, "ft"},
        {"L2", 2, "m"},
        {"L1", 1, "in"},
        {"L1", 2, "mm"},
        {"L", 1, "in"},
        {"L", 2, "m"},
        {"F1/L2^2", 1, "kips/ft^2"},
        {"F1/L2^2", 2, "kN/m^2"},
        {"F/L^2", 1, "lbs/in^2"},
        {"F/L^2", 2, "kN/m^2"},
        // Only the first code found of each kind is replaced, at every occurrence.
        {"F2/F1", 1, "tons/F1"},
        {"L1*L1", 2, "mm*mm"},
        // Unit system 3 shows the codes as they are.
        {"F1/L2^2", 3, "F1/L2^2"},
        {"", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportplots::UnitsTitle(c.code, c.units), c.words) << c.code << " " << c.units;
    // The caption's own trailing space is kept and the units follow after another one, hence the
    // two spaces before the bracket.
    EXPECT_EQ(exportplots::AxisTitle("Depth ", "L2", 1), "Depth  (ft)");
    // An empty units code adds no bracket at all, not an empty "()".
    EXPECT_EQ(exportplots::AxisTitle("Qu", "", 2), "Qu");
}

TEST_F(ExportFixture, PlotOfThreeLinesFillsItsSheetsAndChart) {
    TGraphPlot& tip = plots.pltTip;
    // Three curves of 20 points take six columns, A to F, and rows 6 to 25, the range the cell and
    // series checks below rely on.
    Fill(tip, 3, 20);
    // Two of the three curves get a name. The third is left unnamed to show the fallback heading
    // "Curve #3", numbered from one.
    tip.GetLine(0)->Name = "API";
    tip.GetLine(1)->Name = "FHWA";
    tip.SetUnits(1);
    const std::string path = (dir / "book.xlsx").string();
    // The return value is the number of plots written, which can be lower than the number passed
    // in when some are empty.
    EXPECT_EQ(exportplots::WriteWorkbook(path, {&tip}), 1);

    xlsxtest::Workbook wb(path);
    EXPECT_EQ(wb.SheetNames(), (std::vector<std::string>{"Legend", "Page_1", "Plot_1"}));
    EXPECT_TRUE(wb.Sheets()[2].IsChart);

    // The legend: headers, then one row for the plot.
    const std::vector<std::pair<const char*, std::string>> headers = {
        {"B2", Spaces(5) + "N" + Spaces(4)},
        {"C2", Spaces(29) + "Plot Name" + Spaces(29)},
        {"D2", "  Sheet Name  "},
        {"E2", "  Chart Name  "},
        {"F2", Spaces(10) + "Status" + Spaces(10)}};
    for (const auto& [ref, text] : headers) {
        const auto cell = wb.CellAt("Legend", ref);
        ASSERT_TRUE(cell) << ref;
        EXPECT_EQ(cell->Text, text) << ref;
        EXPECT_TRUE(wb.Bold(*cell)) << ref;
        EXPECT_EQ(wb.VerticalAlign(*cell), "center") << ref;
    }
    // 29 spaces, the 9 letters of "Plot Name" and 29 more make 67. The padding sets the width of
    // the column, so column 3 (C) must be at least that wide.
    EXPECT_EQ(headers[1].second.size(), 67u);
    EXPECT_GE(wb.ColumnWidth("Legend", 3), 67);
    const auto number = wb.CellAt("Legend", "B3");
    ASSERT_TRUE(number);
    // The row number has to be stored as a numeric cell, not as text that looks like a number.
    EXPECT_TRUE(number->Number);
    EXPECT_EQ(number->Value, 1);
    EXPECT_EQ(wb.Text("Legend", "C3"), "Tip Resistance vs Depth");
    EXPECT_EQ(wb.Text("Legend", "D3"), "Page_1");
    EXPECT_EQ(wb.LinkAt("Legend", "D3"), "Page_1!A1");
    EXPECT_EQ(wb.Text("Legend", "E3"), "Plot_1");
    EXPECT_EQ(wb.Text("Legend", "F3"), "Complete");

    // The data sheet: captions with units, names, headings, numeric points.
    EXPECT_EQ(wb.Text("Page_1", "A1"), "Tip Resistance vs Depth");
    EXPECT_EQ(wb.Text("Page_1", "A2"), "X");
    EXPECT_EQ(wb.Text("Page_1", "B2"), "Tip Resistance  (kips)");
    EXPECT_EQ(wb.Text("Page_1", "A3"), "Y");
    EXPECT_EQ(wb.Text("Page_1", "B3"), "Depth  (ft)");
    EXPECT_EQ(wb.Text("Page_1", "G1"), "Go to Legend Page");
    EXPECT_EQ(wb.LinkAt("Page_1", "G1"), "Legend!A1");
    EXPECT_EQ(wb.Text("Page_1", "A4"), "API");
    EXPECT_EQ(wb.Text("Page_1", "C4"), "FHWA");
    EXPECT_EQ(wb.Text("Page_1", "E4"), "Curve #3");
    for (const char* ref : {"A5", "C5", "E5"}) EXPECT_EQ(wb.Text("Page_1", ref), "X") << ref;
    for (const char* ref : {"B5", "D5", "F5"}) EXPECT_EQ(wb.Text("Page_1", ref), "Y") << ref;
    const struct {
        const char* ref;
        double value;
    } cells[] = {{"A6", 0.25},   {"B6", 0},    {"C6", 100.25},  {"F6", 0},
                 {"A25", 19.25}, {"B25", 9.5}, {"E25", 219.25}, {"F25", 9.5}};
    for (const auto& c : cells) {
        const auto cell = wb.CellAt("Page_1", c.ref);
        ASSERT_TRUE(cell) << c.ref;
        EXPECT_TRUE(cell->Number) << c.ref;
        EXPECT_EQ(cell->Value, c.value) << c.ref;
    }
    // Row 26 would be a 21st point and G6 the start of a fourth curve, so both must be absent.
    EXPECT_FALSE(wb.CellAt("Page_1", "A26"));
    EXPECT_FALSE(wb.CellAt("Page_1", "G6"));

    // The chart: one series per curve over exactly its own columns and rows.
    const xlsxtest::Chart chart = wb.ChartOf("Plot_1");
    EXPECT_EQ(chart.Kind, "c:scatterChart");
    EXPECT_TRUE(chart.TitleDeleted);
    ASSERT_EQ(chart.SeriesList.size(), 3u);
    const char* columns[][2] = {{"A", "B"}, {"C", "D"}, {"E", "F"}};
    // Curve j takes its name from row 4 of its X column and its points from rows 6 to 25. For j =
    // 1 that gives Page_1!$C$4, $C$6:$C$25 and $D$6:$D$25. A range one row too long would plot a
    // blank point.
    for (std::size_t j = 0; j < 3; ++j) {
        const std::string x = columns[j][0], y = columns[j][1];
        EXPECT_EQ(chart.SeriesList[j].Name, "Page_1!$" + x + "$4");
        EXPECT_EQ(chart.SeriesList[j].X, "Page_1!$" + x + "$6:$" + x + "$25");
        EXPECT_EQ(chart.SeriesList[j].Y, "Page_1!$" + y + "$6:$" + y + "$25");
        EXPECT_EQ(chart.SeriesList[j].Marker, "none");
    }
    EXPECT_EQ(chart.X.Title, "Tip Resistance  (kips)");
    EXPECT_EQ(chart.Y.Title, "Depth  (ft)");
    EXPECT_TRUE(chart.Y.Reversed);  // depth grows downward
    EXPECT_FALSE(chart.X.Reversed);
    EXPECT_TRUE(chart.X.MajorGridlines);
    EXPECT_TRUE(chart.Y.MajorGridlines);
}

TEST_F(ExportFixture, EmptyPlotsAreSkippedAndTheRestNumberedInOrder) {
    Fill(plots.pltUSkin, 1, 4);
    plots.pltUSkin.SetUnits(2);
    Fill(plots.pltSkin, 0, 0);    // no curves
    // Having curves is not enough: two curves with zero points are skipped just like a plot with
    // no curves.
    plots.pltTip.SetNumLines(2);  // curves without points
    Fill(plots.pltTZcurves, 2, 10);
    const std::string path = (dir / "book.xlsx").string();
    // Four plots go in and two come out. Numbers are given to written plots, so pltTZcurves,
    // fourth in the list, becomes Page_2 and Plot_2 without a gap.
    EXPECT_EQ(exportplots::WriteWorkbook(
                  path, {&plots.pltUSkin, &plots.pltSkin, &plots.pltTip, &plots.pltTZcurves}),
              2);
    xlsxtest::Workbook wb(path);
    EXPECT_EQ(wb.SheetNames(),
              (std::vector<std::string>{"Legend", "Page_1", "Plot_1", "Page_2", "Plot_2"}));
    EXPECT_EQ(wb.Text("Legend", "C3"), "Unit Skin Friction vs Depth");
    EXPECT_EQ(wb.Text("Legend", "C4"), "Internally-Generated t-z Curves");
    EXPECT_EQ(wb.LinkAt("Legend", "D4"), "Page_2!A1");
    EXPECT_FALSE(wb.CellAt("Legend", "B5"));
    EXPECT_EQ(wb.Text("Page_1", "B2"), "Unit Skin Friction (kN/m^2)");
    // Units belong to each plot: setting system 2 on pltUSkin leaves this one in lbs/in^2.
    EXPECT_EQ(wb.Text("Page_2", "B3"), "Unit Load Transfer, t (lbs/in^2)");

    const xlsxtest::Chart tz = wb.ChartOf("Plot_2");
    ASSERT_EQ(tz.SeriesList.size(), 2u);
    // The second curve starts at column C, and its 10 points end at row 6 + 9 = 15.
    EXPECT_EQ(tz.SeriesList[1].X, "Page_2!$C$6:$C$15");
    EXPECT_EQ(tz.SeriesList[1].Y, "Page_2!$D$6:$D$15");
    EXPECT_FALSE(tz.Y.Reversed);  // load transfer grows upward
    EXPECT_TRUE(wb.ChartOf("Plot_1").Y.Reversed);
}

TEST_F(ExportFixture, WorkbookGoesBesideTheProjectWithoutReplacingAnEarlierOne) {
    const std::string project = (dir / "pile.tv6d").string();
    EXPECT_EQ(exportplots::WorkbookPathFor(project), (dir / "pile.xlsx").string());
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // next path is asked for.
    std::ofstream(dir / "pile.xlsx") << "earlier";
    EXPECT_EQ(exportplots::WorkbookPathFor(project), (dir / "pile (2).xlsx").string());
    std::ofstream(dir / "pile (2).xlsx") << "earlier";
    // Numbering starts at 2 and moves on past names already taken, so with pile.xlsx and pile
    // (2).xlsx present the result is pile (3).xlsx.
    EXPECT_EQ(exportplots::WorkbookPathFor(project), (dir / "pile (3).xlsx").string());
}

TEST_F(ExportFixture, UnwritablePlaceRaisesAndLeavesNoFile) {
    Fill(plots.pltSkin, 1, 2);
    // The folder "gone" is never created, so the write has to fail. The plot is filled first so
    // that there is something to write.
    const fs::path path = dir / "gone" / "book.xlsx";
    EXPECT_THROW(exportplots::WriteWorkbook(path.string(), {&plots.pltSkin}),
                 tarvo::EWorkbookError);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ExportFixture, WithoutPlotDataEveryRowIsDisabledAndGenerateToo) {
    FillAll();  // stale data of another project must not be offered
    // The third argument says whether plot data is loaded. With false it overrides the filled
    // plots, and no row is offered.
    TDlgExport dlg(plots, *data, false, msgs, opener);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Export to Excel");
    auto* list = dlg.findChild<QListWidget*>("CheckListBox1");
    ASSERT_NE(list, nullptr);
    // The row order matters beyond the captions: other tests address rows by index, such as 2 for
    // tip resistance, 4 for load distribution and 8 for the extra t-z curves.
    const char* captions[] = {"Unit Skin Friction vs Depth",
                              "Accumulated Skin Friction vs Depth",
                              "Tip Resistance vs Depth",
                              "Total Capacity vs Depth",
                              "Load Distribution",
                              "Combine Plot",
                              "Axial Load vs Settlement",
                              "Internally-Generated t-z Curves",
                              "Extra t-z curves at User Specified Depths",
                              "Internally-Generated Q-w Curve"};
    ASSERT_EQ(list->count(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(list->item(i)->text().toStdString(), captions[i]);
    EXPECT_EQ(Rows(dlg), std::vector<bool>(10, false));
    EXPECT_EQ(Enabled(dlg), std::vector<bool>(10, false));
    EXPECT_FALSE(Button(dlg, "Button3")->isEnabled());
    Button(dlg, "Button1")->click();  // "Select All" reaches no disabled row
    EXPECT_EQ(Rows(dlg), std::vector<bool>(10, false));
    EXPECT_FALSE(Button(dlg, "Button3")->isEnabled());
}

TEST_F(ExportFixture, RowsFollowThePlotsAndTheProjectNow) {
    FillAll();
    // This turns row 4 off in the three cases below, whatever the project settings are.
    plots.pltLoad.SetNumPoints(0);  // a plot without points
    // LoadingType 1 switches off rows 2 and 9, the tip resistance and the Q-w curve. PrintTZCurves
    // alone decides row 8, as the first two cases differ in nothing else.
    const struct {
        int loadingType;
        int printTZ;
        std::vector<bool> rows;
    } cases[] = {
        {0, 0, {true, true, true, true, false, true, true, true, false, true}},
        {0, 1, {true, true, true, true, false, true, true, true, true, true}},
        {1, 1, {true, true, false, true, false, true, true, true, true, false}},
    };
    for (const auto& c : cases) {
        data->LoadingType = c.loadingType;
        data->PrintTZCurves = c.printTZ;
        // The settings are changed before the dialog is built, and each case gets a new dialog, so
        // the rows reflect the project at the time of opening.
        TDlgExport dlg(plots, *data, true, msgs, opener);
        dlg.show();
        EXPECT_EQ(Enabled(dlg), c.rows) << c.loadingType << c.printTZ;
        // Rows start out checked exactly where they are enabled, so Generate is available at once.
        EXPECT_EQ(Rows(dlg), c.rows) << c.loadingType << c.printTZ;
        EXPECT_TRUE(Button(dlg, "Button3")->isEnabled());
    }
}

TEST_F(ExportFixture, SelectUnselectAndSingleRowsUpdateGenerate) {
    FillAll();
    TDlgExport dlg(plots, *data, true, msgs, opener);  // extra t-z not printed: row 8 disabled
    dlg.show();
    QPushButton* generate = Button(dlg, "Button3");
    Button(dlg, "Button2")->click();
    EXPECT_EQ(Rows(dlg), std::vector<bool>(10, false));
    EXPECT_EQ(dlg.GetNPlots(), 0);
    EXPECT_FALSE(generate->isEnabled());

    auto* list = dlg.findChild<QListWidget*>("CheckListBox1");
    // Changing the state through the item emits the list's itemChanged signal, as a user's click
    // would, so the count and the Generate button must follow without a button press.
    list->item(6)->setCheckState(Qt::Checked);
    EXPECT_EQ(dlg.GetNPlots(), 1);
    EXPECT_TRUE(generate->isEnabled());
    list->item(6)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(generate->isEnabled());

    Button(dlg, "Button1")->click();
    // "Select All" passes over the disabled row 8, which leaves 9 of the 10 rows counted.
    std::vector<bool> all(10, true);
    all[8] = false;
    EXPECT_EQ(Rows(dlg), all);
    EXPECT_EQ(dlg.GetNPlots(), 9);
    EXPECT_TRUE(generate->isEnabled());
}

TEST_F(ExportFixture, GenerateWritesTheCheckedPlotsOpensTheWorkbookAndSaysWhere) {
    FillAll();
    TDlgExport dlg(plots, *data, true, msgs, opener);
    dlg.show();
    const std::string first = (dir / "pile.xlsx").string();
    auto* note = dlg.findChild<QLabel*>("Label3");
    ASSERT_NE(note, nullptr);
    // Before anything is written, the note already names the path the workbook will get. After the
    // export the same label changes to say where it was written.
    EXPECT_NE(note->text().toStdString().find(first), std::string::npos);

    Button(dlg, "Button2")->click();
    auto* list = dlg.findChild<QListWidget*>("CheckListBox1");
    // Row 7 is checked before row 1 on purpose, so that the sheet order below can tell list order
    // from checking order.
    list->item(7)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    Button(dlg, "Button3")->click();

    EXPECT_TRUE(msgs.entries.empty()) << msgs.last();
    ASSERT_EQ(opener.files, std::vector<std::string>{first});
    EXPECT_EQ(dlg.WorkbookPath(), first);
    EXPECT_EQ(note->text().toStdString(), "The workbook was written to " + first + ".");
    {
        xlsxtest::Workbook wb(first);
        EXPECT_EQ(wb.SheetNames(),
                  (std::vector<std::string>{"Legend", "Page_1", "Plot_1", "Page_2", "Plot_2"}));
        // List order, not the order of checking.
        EXPECT_EQ(wb.Text("Page_1", "A1"), "Accumulated Skin Friction vs Depth");
        EXPECT_EQ(wb.Text("Page_2", "A1"), "Internally-Generated t-z Curves");
    }

    // A second export keeps the first workbook.
    Button(dlg, "Button3")->click();
    const std::string second = (dir / "pile (2).xlsx").string();
    // The opener's record accumulates, so it holds both paths. The second export picks its own
    // free name instead of reusing the first.
    EXPECT_EQ(opener.files, (std::vector<std::string>{first, second}));
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

TEST_F(ExportFixture, AWorkbookNoProgramOpensIsReportedWithItsPlace) {
    FillAll();
    // The write succeeds and just the opening fails, so the file must remain and the message must
    // tell the user where to find it.
    opener.succeed = false;
    TDlgExport dlg(plots, *data, true, msgs, opener);
    dlg.show();
    Button(dlg, "Button3")->click();
    const std::string path = (dir / "pile.xlsx").string();
    EXPECT_TRUE(fs::exists(path));
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].kind, TRecordingMessages::Kind::Info);
    EXPECT_NE(msgs.last().find(path), std::string::npos) << msgs.last();
}

TEST_F(ExportFixture, AWorkbookThatCannotBeWrittenIsReportedAndNothingOpens) {
    FillAll();
    // Set before the dialog is built, this points the workbook at a folder that does not exist.
    data->FileName = (dir / "gone" / "pile.tv6d").string();
    TDlgExport dlg(plots, *data, true, msgs, opener);
    dlg.show();
    Button(dlg, "Button3")->click();
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_NE(msgs.last().find((dir / "gone" / "pile.xlsx").string()), std::string::npos)
        << msgs.last();
    EXPECT_TRUE(opener.files.empty());
    // The path stays empty after a failed write, so a non-empty WorkbookPath means a workbook was
    // written.
    EXPECT_TRUE(dlg.WorkbookPath().empty());
}

TEST_F(ExportFixture, CloseWindowClosesTheDialog) {
    TDlgExport dlg(plots, *data, true, msgs, opener);
    dlg.show();
    ASSERT_TRUE(dlg.isVisible());
    Button(dlg, "Button4")->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(MainFormFixture, HiddenGraphicsItemOpensTheExportDialogModally) {
    TMainForm& f = Make();
    QAction* item = f.findChild<QAction*>("ExporExcel");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(item->text().toStdString(), "Export Plots to Excel");
    std::string title;
    std::vector<bool> enabled;
    // trigger() does not return until the modal dialog closes, so the check is queued first and
    // runs inside the dialog's own event loop. It must click Button4 at the end to let trigger()
    // return. The captured values are compared afterwards, which also shows that the callback ran.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TDlgExport*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        title = dlg->windowTitle().toStdString();
        auto* list = dlg->findChild<QListWidget*>("CheckListBox1");
        for (int i = 0; i < list->count(); ++i)
            enabled.push_back((list->item(i)->flags() & Qt::ItemIsEnabled) != 0);
        dlg->findChild<QPushButton*>("Button4")->click();
    });
    item->trigger();
    EXPECT_EQ(title, "Export to Excel");
    EXPECT_EQ(enabled, std::vector<bool>(10, false));  // a new project has no plot data
    EXPECT_TRUE(msgs.entries.empty());
}

TEST_F(MainFormFixture, ExampleRunExportsEveryOfferedPlotWithItsNumbers) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    f.CompRunClick();
    ASSERT_TRUE(f.PlotDataLoaded) << msgs.last();
    // Messages left by the run are dropped, so the empty check after the export speaks for the
    // export alone.
    msgs.clear();

    TDlgExport dlg(f.ResultPlots(), f.Data(), f.PlotDataLoaded, msgs, opener, &f);
    dlg.show();
    const auto enabled = exportplots::ExportRowsEnabled(f.ResultPlots(), f.Data(), true);
    std::vector<TGraphPlot*> offered;
    // The plots and the enabled flags are parallel lists: entry i of both stands for row i of the
    // dialog.
    const auto all = exportplots::ExportablePlots(f.ResultPlots());
    for (std::size_t i = 0; i < all.size(); ++i)
        if (enabled[i]) offered.push_back(all[i]);
    ASSERT_GE(offered.size(), 8u);
    // No row is touched first, because the initial checks already cover the enabled rows.
    dlg.findChild<QPushButton*>("Button3")->click();
    ASSERT_TRUE(msgs.entries.empty()) << msgs.last();
    const std::string path = (work / "pipe-pile-clay-sand.xlsx").string();
    ASSERT_EQ(opener.files, std::vector<std::string>{path});

    xlsxtest::Workbook wb(path);
    // One legend sheet plus a data sheet and a chart for each plot: 8 plots would make 17 sheets.
    ASSERT_EQ(wb.Sheets().size(), 1 + 2 * offered.size());
    for (std::size_t k = 1; k <= offered.size(); ++k) {
        const TGraphPlot& plot = *offered[k - 1];
        const std::string page = "Page_" + std::to_string(k);
        const std::string chartName = "Plot_" + std::to_string(k);
        EXPECT_EQ(wb.Text(page, "A1"), plot.Caption);
        const xlsxtest::Chart chart = wb.ChartOf(chartName);
        ASSERT_EQ(chart.SeriesList.size(), static_cast<std::size_t>(plot.GetNumLines()))
            << plot.Caption;
        EXPECT_EQ(chart.Y.Reversed, plot.XOnTop) << plot.Caption;
        // The last curve's last point, where its series ends.
        const int line = plot.GetNumLines() - 1;
        const int last = plot.GetNumPoints() - 1;
        const std::string x = tarvo::GetExcelCol(2 * line + 1);
        const std::string y = tarvo::GetExcelCol(2 * line + 2);
        // Points start in row 6, so the last of 20 points, index 19, lies in row 25.
        const std::string row = std::to_string(6 + last);
        EXPECT_EQ(chart.SeriesList.back().Y, page + "!$" + y + "$6:$" + y + "$" + row);
        const auto cx = wb.CellAt(page, x + row);
        const auto cy = wb.CellAt(page, y + row);
        ASSERT_TRUE(cx && cy) << plot.Caption;
        // The plot keeps long double values while a cell read back is a double, so the expected
        // value is narrowed before comparing.
        EXPECT_DOUBLE_EQ(cx->Value, static_cast<double>(plot.GetPoint(line, last).X));
        EXPECT_DOUBLE_EQ(cy->Value, static_cast<double>(plot.GetPoint(line, last).Y));
    }
}
