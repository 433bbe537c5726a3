// The plot data file of an engine run read into the result plots, and the files the reader refuses.
#include "PlotGeometry.h"
#include "PlotReader.h"
#include "test_app_support.h"

namespace {

using namespace apptest;

// A 24 in open-ended pipe pile, 80 ft long, through two clay layers into sand.
void FillReaderPile(TProgramData& p) {
    TProjectTables& t = p.Tables();
    p.Title = "Pipe pile for the result plots";
    p.OuterDiameter = 24;
    p.InnerDiameter = 22.5;
    p.Modulus = 29000000;
    p.PileLength = 80;
    p.PrintIncrement = 4;
    // Starts at zero, so the 24 x 3.1416 = 75.4 in that the first test finds after reading cannot
    // have come from here.
    p.Perimeter = 0;
    t.D().SetRowCount(3);
    AddSoftClayOnTop(t);
    TGridTable& stiff = SetLayer(t, 1, SoilSilt, 55, 1500, 90000);
    SetPoints(stiff, {{SiltColumn::UnitWeight, {56, 58}},
                      {SiltColumn::FrictionAngle, {28, 29}},
                      {SiltColumn::BlowCount, {9, 11}},
                      {SiltColumn::Ko, {0.7, 0.75}},
                      {SiltColumn::Undrained, {600, 700}}});
    AddDenseSandAsThirdLayer(t);
    p.SetCPTRows({{0, 5}, {25, 20}, {55, 60}, {100, 250}});
}

// The project variants the tests read.
struct Variant {
    // Also the stem of the project and plot files, so two tests using the same name would
    // overwrite each other's files in the shared directory.
    const char* name;
    // Indexed by method code, with the numbering of MethodLineName: a 1 at index 4 runs API, at 1
    // FHWA, at 5 User Spec. and at 9 UWA.
    std::array<int32_t, 10> flags;
    // Code of the method behind the load-transfer curves. When it is not among the flagged
    // methods, the read leaves the project without results.
    int transfer;
    int loading;
    int units;
    std::vector<long double> tzDepths;  // extra t-z curves when not empty
};

#ifdef TARVO_RUN_PATH

// Saves a project, runs the engine on it and reads back the plot file, so the reader is checked
// against what the engine really writes. The tests exist only where TARVO_RUN_PATH is defined. A
// new fixture object is made for each test, so Tables, Plots and Shown start fresh, while the
// static Dir serves the whole suite.
class PlotReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Dir = new ScratchDir; }
    static void TearDownTestSuite() {
        delete Dir;
        Dir = nullptr;
    }

    // Saves the variant, runs the engine on it and keeps the project in memory.
    std::unique_ptr<TProgramData> Run(const Variant& v) {
        // The project works on the fixture's Tables. Two projects made in one test therefore share
        // their layers and print depths, and the returned object must not be used after the
        // fixture is gone.
        auto p = std::make_unique<TProgramData>(Tables);
        FillReaderPile(*p);
        p->MethodFlags = v.flags;
        p->LoadTransferMethod = v.transfer;
        p->LoadingType = v.loading;
        // Without depths neither the flag nor the table is touched. Rows left by an earlier Run in
        // the same test stay, and a caller that needs an empty table has to clear it.
        if (!v.tzDepths.empty()) {
            p->PrintTZCurves = 1;
            TGridTable& tz = Tables.TblTZDepth();
            tz.SetRowCount(static_cast<int>(v.tzDepths.size()));
            for (size_t i = 0; i < v.tzDepths.size(); ++i)
                tz.GetColumn(0)->SetFloat(static_cast<int>(i), v.tzDepths[i]);
        }
        p->SetUnits(v.units);
        p->FileName = (*Dir / (std::string(v.name) + ".tv6d")).string();
        // The engine is given just the file name, so everything must be saved before it starts.
        // Later changes to the returned project reach the reader but not the plot file.
        p->SaveToFile();
        // EXPECT and not ASSERT, because the fatal form cannot be used in a function that returns
        // a value. After a failed run the test goes on, with the engine's log in its message.
        EXPECT_EQ(RunEngine(p->FileName), 0) << ReadBytes(p->FileName + ".log");
        return p;
    }

    static std::string PlotFile(const TProgramData& p) {
        return fs::path(p.FileName).replace_extension(".tv6p").string();
    }

    bool Read(TProgramData& p, const std::string& file, bool showErrors = true) {
        // Messages are collected instead of shown. They add up over several reads, so a test must
        // clear Shown before the read whose messages it compares.
        return ReadPlotFile(Plots, p, file, showErrors,
                            [this](const std::string& t) { Shown.push_back(t); });
    }

    // The numbers of a file in order.
    static std::vector<long double> Numbers(const std::string& file) {
        // Values are split at white space, so line breaks do not count and a number is found by
        // its position alone. Reading stops without an error at the first text that is not a
        // number.
        std::istringstream in(ReadBytes(file));
        std::vector<long double> out;
        long double v;
        while (in >> v) out.push_back(v);
        return out;
    }

    static ScratchDir* Dir;
    TProjectTables Tables;
    TResultPlots Plots;
    std::vector<std::string> Shown;
};

ScratchDir* PlotReaderTest::Dir = nullptr;

std::vector<std::string> LineNames(const TGraphPlot& plot) {
    std::vector<std::string> names;
    for (int i = 0; i < plot.GetNumLines(); ++i) names.push_back(plot.GetLine(i)->GetName());
    return names;
}

// The comparison is exact, since copied points must hold the same numbers. The ASSERT keeps the
// loop from running past the shorter line; it leaves only this helper, and the calling test
// continues.
void ExpectSamePoints(const TGraphPlot& a, int la, const TGraphPlot& b, int lb) {
    ASSERT_EQ(a.GetLine(la)->GetNumPoints(), b.GetLine(lb)->GetNumPoints());
    for (int j = 0; j < a.GetLine(la)->GetNumPoints(); ++j) {
        EXPECT_EQ(a.GetPoint(la, j).X, b.GetPoint(lb, j).X) << j;
        EXPECT_EQ(a.GetPoint(la, j).Y, b.GetPoint(lb, j).Y) << j;
    }
}

// Checks the file by position. The header holds the count of methods, the count of rows P, the
// units and the load-transfer method; then come the capacity rows, the t-z curves, the load
// distribution and the load-settlement rows. Each block's start is computed from the length of
// those before it, so a change in one length moves all later offsets.
TEST_F(PlotReaderTest, ApiOnlyFillsTheTenPlots) {
    auto p = Run({"api", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 4, 0, 1, {}});
    const std::string file = PlotFile(*p);
    ASSERT_TRUE(Read(*p, file));
    EXPECT_TRUE(Shown.empty());

    const std::vector<long double> n = Numbers(file);
    const int P = static_cast<int>(n[1]);
    ASSERT_EQ(n[0], 1);
    ASSERT_EQ(n[2], 1);
    ASSERT_EQ(n[3], 4);
    // Capacity rows: depth, skin friction, end bearing, capacity, unit skin friction.
    for (TGraphPlot* plot : {&Plots.pltSkin, &Plots.pltUSkin, &Plots.pltTip, &Plots.pltTotal}) {
        EXPECT_EQ(LineNames(*plot), std::vector<std::string>{"API"}) << plot->Caption;
        EXPECT_EQ(plot->GetNumPoints(), P);
        EXPECT_EQ(plot->GetUnits(), 1);
    }
    for (int j = 0; j < P; ++j) {
        // Four header numbers, then five per row: for j = 2 the row starts at 4 + 10 = 14. Depth
        // goes to Y and the quantity to X, because depth is the vertical axis.
        const size_t row = 4 + 5 * static_cast<size_t>(j);
        EXPECT_EQ(Plots.pltSkin.GetPoint(0, j).Y, n[row]);
        EXPECT_EQ(Plots.pltSkin.GetPoint(0, j).X, n[row + 1]);
        EXPECT_EQ(Plots.pltTip.GetPoint(0, j).X, n[row + 2]);
        EXPECT_EQ(Plots.pltTotal.GetPoint(0, j).X, n[row + 3]);
        EXPECT_EQ(Plots.pltUSkin.GetPoint(0, j).X, n[row + 4]);
        EXPECT_EQ(p->ResultDepth[static_cast<size_t>(j)], n[row]);
        // The project keeps the unit skin friction, fifth in the row, and not the accumulated
        // friction, which is second.
        EXPECT_EQ(p->ResultSkinFriction[static_cast<size_t>(j)], n[row + 4]);
        EXPECT_EQ(p->ResultTip[static_cast<size_t>(j)], n[row + 2]);
    }
    EXPECT_EQ(p->ResultCount, P);
    EXPECT_NEAR(static_cast<double>(p->Perimeter), 24 * 3.1416, 1e-9);

    EXPECT_EQ(LineNames(Plots.pltCombine),
              (std::vector<std::string>{"Skin Friction", "Tip Resistance", "Total Capacity"}));
    ExpectSamePoints(Plots.pltCombine, 0, Plots.pltSkin, 0);
    ExpectSamePoints(Plots.pltCombine, 1, Plots.pltTip, 0);
    ExpectSamePoints(Plots.pltCombine, 2, Plots.pltTotal, 0);

    // t-z curves: C records of ten (t, z) pairs, named by depth.
    const size_t tzAt = 4 + 5 * static_cast<size_t>(P);
    const int C = static_cast<int>(n[tzAt]);
    ASSERT_GT(C, 1);
    ASSERT_EQ(Plots.pltTZcurves.GetNumLines(), C);
    EXPECT_EQ(Plots.pltTZcurves.GetNumPoints(), 10);
    // A record has 23 numbers: three of heading, the last of them the depth, then the ten pairs.
    // The first depth is thus at tzAt + 3, and the second pair at tzAt + 6 and tzAt + 7, with t
    // drawn on Y and z on X.
    EXPECT_EQ(Plots.pltTZcurves.GetLine(0)->GetName(), FormatGeneral(n[tzAt + 3], 15) + " ft");
    EXPECT_EQ(Plots.pltTZcurves.GetPoint(0, 1).Y, n[tzAt + 4 + 2]);
    EXPECT_EQ(Plots.pltTZcurves.GetPoint(0, 1).X, n[tzAt + 4 + 3]);
    const std::string second = Plots.pltTZcurves.GetLine(1)->GetName();
    EXPECT_EQ(second.substr(second.size() - 3), " ft");

    // Load distribution: nine groups of (depth, load, movement).
    const size_t loadAt = tzAt + 1 + static_cast<size_t>(C) * 23;
    ASSERT_EQ(Plots.pltLoad.GetNumLines(), 9);
    EXPECT_EQ(Plots.pltLoad.GetNumPoints(), P);
    EXPECT_EQ(Plots.pltLoad.GetPoint(0, 0).Y, n[loadAt]);
    EXPECT_EQ(Plots.pltLoad.GetPoint(0, 0).X, n[loadAt + 1]);
    // Nine groups of P rows with three numbers each: the last row is number 9P - 1 counted from
    // zero, and its load is the second number in it.
    EXPECT_EQ(Plots.pltLoad.GetPoint(8, P - 1).X,
              n[loadAt + 3 * (9 * static_cast<size_t>(P) - 1) + 1]);

    // Load-settlement: from (0, 0), top load and movement; tip load and movement.
    const size_t lsAt = loadAt + 27 * static_cast<size_t>(P);
    // Nine rows of four numbers end the file. The equality shows that the offsets account for
    // every number and that no extra t-z block follows.
    ASSERT_EQ(lsAt + 36, n.size());
    EXPECT_EQ(LineNames(Plots.pltAxial), std::vector<std::string>{"API"});
    ASSERT_EQ(Plots.pltAxial.GetNumPoints(), 10);
    ASSERT_EQ(Plots.PltQw.GetNumPoints(), 10);
    EXPECT_EQ(Plots.pltAxial.GetPoint(0, 0).X, 0);
    // Nine rows give ten points because (0, 0) is put in front: point 1 is the first row, and
    // point 9 is the row that starts at lsAt + 32.
    EXPECT_EQ(Plots.pltAxial.GetPoint(0, 9).X, n[lsAt + 32]);
    EXPECT_EQ(Plots.pltAxial.GetPoint(0, 9).Y, n[lsAt + 33]);
    EXPECT_EQ(Plots.PltQw.GetPoint(0, 1).X, n[lsAt + 2]);
    EXPECT_EQ(Plots.PltQw.GetPoint(0, 1).Y, n[lsAt + 3]);
    EXPECT_EQ(Plots.pltAxial.YCaption, "Settlement, in.");
    EXPECT_EQ(Plots.PltQw.YCaption, "Settlement, in.");
    EXPECT_TRUE(Plots.pltAxial.XOnTop);
    EXPECT_TRUE(Plots.PltQw.XOnTop);
    EXPECT_EQ(Plots.PltExtraTZ.GetNumLines(), 0);

    // Soil strips beside the six depth plots only.
    for (TGraphPlot* plot : {&Plots.pltUSkin, &Plots.pltSkin, &Plots.pltTip, &Plots.pltTotal,
                             &Plots.pltLoad, &Plots.pltCombine}) {
        // A layer point holds a code for the soil on X and the bottom depth on Y. The middle
        // layer, set up as silt, has code 0 and is named by its number.
        ASSERT_EQ(plot->GetNumLayers(), 3) << plot->Caption;
        EXPECT_EQ(plot->GetLayer(0)->GetName(), " CLAY ");
        EXPECT_EQ(plot->GetLayer(1)->GetName(), "LAYER 2");
        EXPECT_EQ(plot->GetLayer(2)->GetName(), " SAND ");
        EXPECT_EQ(plot->GetLayerPoint(0, 0).X, 1);
        EXPECT_EQ(plot->GetLayerPoint(1, 0).X, 0);
        EXPECT_EQ(plot->GetLayerPoint(2, 0).X, 7);
        EXPECT_EQ(plot->GetLayerPoint(1, 0).Y, 55);
    }
    EXPECT_EQ(Plots.pltAxial.GetNumLayers(), 0);
    for (TGraphPlot* plot : Plots.All()) EXPECT_EQ(plot->GetUnits(), 1);
}

// Methods 1, 5 and 9 run, and their lines come with User Spec. first, not in code order. Load
// transfer uses method 9, whose line has index 2, so the combined plot and the project's results
// must come from that line and not from the first.
TEST_F(PlotReaderTest, ThreeMethodsTakeTheLoadTransferLine) {
    auto p = Run({"three", {0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, 9, 0, 2, {}});
    ASSERT_TRUE(Read(*p, PlotFile(*p)));
    EXPECT_EQ(LineNames(Plots.pltSkin), (std::vector<std::string>{"User Spec.", "FHWA", "UWA"}));
    EXPECT_EQ(LineNames(Plots.pltTotal), (std::vector<std::string>{"User Spec.", "FHWA", "UWA"}));
    EXPECT_EQ(LineNames(Plots.pltAxial), std::vector<std::string>{"UWA"});
    ExpectSamePoints(Plots.pltCombine, 0, Plots.pltSkin, 2);
    ExpectSamePoints(Plots.pltCombine, 2, Plots.pltTotal, 2);
    for (int j = 0; j < p->ResultCount; ++j)
        EXPECT_EQ(p->ResultTip[static_cast<size_t>(j)], Plots.pltTip.GetPoint(2, j).X);
    EXPECT_EQ(Plots.pltAxial.YCaption, "Settlement, m");
    EXPECT_EQ(Plots.pltSkin.GetUnits(), 2);
    const std::string name = Plots.pltTZcurves.GetLine(0)->GetName();
    EXPECT_EQ(name.substr(name.size() - 2), " m");
}

// In tension the combined plot shows the self weight in place of the tip resistance, and the load
// axis of both settlement plots leaves the top. Only the axial plot speaks of uplift; the tip
// curve keeps the word settlement.
TEST_F(PlotReaderTest, TensionCaptionsAndOrientation) {
    const struct {
        int units;
        const char* axial;
        const char* qw;
    } cases[] = {{1, "Uplift, in.", "Settlement, in."}, {2, "Uplift, m", "Settlement, m"}};
    for (const auto& c : cases) {
        auto p = Run({c.units == 1 ? "tension" : "tension_si",
                      {0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
                      4,
                      1,
                      c.units,
                      {}});
        ASSERT_TRUE(Read(*p, PlotFile(*p)));
        EXPECT_EQ(Plots.pltCombine.GetLine(1)->GetName(), "Self Weight");
        EXPECT_EQ(Plots.pltAxial.YCaption, c.axial);
        EXPECT_EQ(Plots.PltQw.YCaption, c.qw);
        // The axis titles as drawn: the movement's unit stands in the caption only.
        EXPECT_EQ(AxisTitle(Plots.PltQw.YCaption, Plots.PltQw.YUnits, Plots.PltQw.GetUnits()),
                  c.qw);
        EXPECT_EQ(
            AxisTitle(Plots.pltAxial.YCaption, Plots.pltAxial.YUnits, Plots.pltAxial.GetUnits()),
            c.axial);
        EXPECT_FALSE(Plots.pltAxial.XOnTop);
        EXPECT_FALSE(Plots.PltQw.XOnTop);
    }
}

TEST_F(PlotReaderTest, ExtraTzCurvesAtTheUsersDepths) {
    auto p = Run({"extra", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 4, 0, 1, {10, 37.5}});
    ASSERT_TRUE(Read(*p, PlotFile(*p)));
    EXPECT_EQ(LineNames(Plots.PltExtraTZ), (std::vector<std::string>{"10 ft", "37.5 ft"}));
    EXPECT_EQ(Plots.PltExtraTZ.GetNumPoints(), 10);

    // A project with the flag set and no depths: the engine writes no block,
    // and the file is whole without it.
    auto q = Run({"extra_none", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 4, 0, 1, {}});
    // The flag and the table change after the engine has written its file, and clearing the table
    // also removes the two depths left by the first project. The flag alone must not make the
    // reader look for a block that the file does not have.
    q->PrintTZCurves = 1;
    Tables.TblTZDepth().SetRowCount(0);
    EXPECT_TRUE(Read(*q, PlotFile(*q)));
    EXPECT_EQ(Plots.PltExtraTZ.GetNumLines(), 0);
}

TEST_F(PlotReaderTest, LoadTransferMethodWithoutItsLineLeavesNoResults) {
    auto p = Run({"api_transfer", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 4, 0, 1, {}});
    // Hand-edited: the project and its file name FHWA for the load transfer,
    // which did not run.
    p->LoadTransferMethod = 1;
    std::string text = ReadBytes(PlotFile(*p));
    const size_t eol = text.find('\n');
    // The new first line keeps the row count and changes only the load-transfer method, from 4 to
    // 1. The project is changed to match, because a header that disagrees with it is refused. The
    // rest of the text starts with its own newline.
    text = "  1  " + std::to_string(static_cast<int>(Numbers(PlotFile(*p))[1])) + "  1  1" +
           text.substr(eol);
    WriteBytes(*Dir / "transfer.tv6p", text);
    // The read succeeds and the API capacities are drawn. With no FHWA line to copy from,
    // ResultCount is 0 and the combined plot has three lines without points, while the
    // load-settlement curve still appears under the name FHWA.
    ASSERT_TRUE(Read(*p, (*Dir / "transfer.tv6p").string()));
    EXPECT_EQ(p->ResultCount, 0);
    EXPECT_EQ(LineNames(Plots.pltSkin), std::vector<std::string>{"API"});
    EXPECT_EQ(LineNames(Plots.pltAxial), std::vector<std::string>{"FHWA"});
    EXPECT_EQ(Plots.pltCombine.GetNumLines(), 3);
    EXPECT_EQ(Plots.pltCombine.GetNumPoints(), 0);
}

TEST_F(PlotReaderTest, BrokenFilesFailAndLeaveThePlotsEmpty) {
    auto p = Run({"broken", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 4, 0, 1, {}});
    const std::string good = ReadBytes(PlotFile(*p));
    std::vector<std::string> lines;
    {
        std::istringstream in(good);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    const int P = static_cast<int>(Numbers(PlotFile(*p))[1]);
    const size_t tzAt = 1 + static_cast<size_t>(P);  // line of the t-z curve count
    auto join = [](const std::vector<std::string>& ls) {
        std::string t;
        for (const auto& l : ls) t += l + "\n";
        return t;
    };
    // Works on a copy, so a case replaces one line of an otherwise good file.
    auto with = [&](size_t index, const std::string& line) {
        std::vector<std::string> ls = lines;
        ls[index] = line;
        return join(ls);
    };
    // A whole file of other settings than the project's is the one failure
    // that is reported also when errors are not shown (on opening); a broken
    // file is a broken file whatever its header says.
    const struct {
        const char* name;
        std::string text;
        bool otherSettings;
    } cases[] = {
        {"empty (the engine stopped)", "", false},
        {"ends after the capacity rows",
         join({lines.begin(), lines.begin() + static_cast<long>(tzAt)}), false},
        {"ends inside the load-settlement rows", join({lines.begin(), lines.end() - 1}), false},
        {"asterisks in a capacity field",
         with(3, "    8.00       9.8       6.2  *********      0.270"), false},
        // The header fits other methods, the file holds the blocks of one.
        {"curve count of other methods", with(0, "  2  " + std::to_string(P) + "  1  4"), false},
        {"header only, of other methods", "  2  " + std::to_string(P) + "  1  4\n", false},
        {"other unit system", with(0, "  1  " + std::to_string(P) + "  2  4"), true},
        {"rows beyond the result arrays", with(0, "  1  100000  1  4"), false},
        {"no rows", with(0, "  1  0  1  4"), false},
        {"load transfer method 12", with(0, "  1  " + std::to_string(P) + "  1  12"), false},
        {"negative t-z curve count", with(tzAt, "  -1"), false},
        {"more t-z curves than the file holds", with(tzAt, "  999"), false},
        {"a t-z curve of eleven points", with(tzAt + 1, "            1         11      0.0000E+00"),
         false},
        {"a count written as a fraction", with(tzAt, "  2.5"), false},
    };
    for (const auto& c : cases) {
        for (const bool showErrors : {true, false}) {
            // A good read first: the failure must not leave its curves behind.
            ASSERT_TRUE(Read(*p, PlotFile(*p)));
            // Without results from the good read, finding zero after the failed one would prove
            // nothing.
            ASSERT_GT(p->ResultCount, 0);
            Shown.clear();
            WriteBytes(*Dir / "broken_case.tv6p", c.text);
            EXPECT_FALSE(Read(*p, (*Dir / "broken_case.tv6p").string(), showErrors)) << c.name;
            std::vector<std::string> expected;
            if (showErrors)
                expected = {"An error occured in running the main program."};
            else if (c.otherSettings)
                expected = {PlotOtherSettingsText};
            // The whole list is compared, so a second message fails the test just as a missing one
            // does.
            EXPECT_EQ(Shown, expected) << c.name << (showErrors ? "" : ", errors not shown");
            for (TGraphPlot* plot : Plots.FromPlotFile()) {
                EXPECT_EQ(plot->GetNumLines(), 0) << c.name << " " << plot->Caption;
                EXPECT_EQ(plot->GetNumLayers(), 0) << c.name << " " << plot->Caption;
            }
            EXPECT_EQ(p->ResultCount, 0) << c.name;
        }
    }
    // A missing file; errors not to be shown stay silent.
    Shown.clear();
    EXPECT_FALSE(Read(*p, (*Dir / "missing.tv6p").string(), false));
    EXPECT_TRUE(Shown.empty());
    EXPECT_FALSE(Read(*p, (*Dir / "missing.tv6p").string(), true));
    EXPECT_EQ(Shown.size(), 1u);
}

// Settings changed and saved after the run: the file reads whole, but its
// results are those of the settings before.
TEST_F(PlotReaderTest, ResultsOfOtherSettingsAreSaidOnceWhenErrorsAreNotShown) {
    const struct {
        const char* name;
        std::vector<long double> tzDepths;  // of the run
        // Applied after the run and after one successful read. The plot file stays as it was, and
        // only the project moves away from it.
        std::function<void(TProgramData&, TProjectTables&)> change;
    } cases[] = {
        {"another capacity method ticked",
         {},
         [](TProgramData& p, TProjectTables&) { p.MethodFlags[1] = 1; }},
        {"units switched", {}, [](TProgramData& p, TProjectTables&) { p.SetUnits(2); }},
        // Same capacity methods, another method for the load-transfer curves.
        {"another load-transfer method",
         {},
         [](TProgramData& p, TProjectTables&) { p.LoadTransferMethod = 1; }},
        {"extra t-z print box ticked with a print depth",
         {},
         [](TProgramData& p, TProjectTables& t) {
             // Flag and depth are both needed here: the flag without a depth expects no extra
             // block and would still match the file.
             p.PrintTZCurves = 1;
             t.TblTZDepth().SetRowCount(1);
             t.TblTZDepth().GetColumn(0)->SetFloat(0, 20);
         }},
        {"a print depth deleted",
         {10, 37.5},
         [](TProgramData&, TProjectTables& t) { t.TblTZDepth().SetRowCount(1); }},
    };
    for (const auto& c : cases) {
        // Tables lives through all the cases, and Run leaves it alone when a case has no depths,
        // so rows from an earlier case must go before the next project is saved.
        Tables.TblTZDepth().SetRowCount(0);
        auto p = Run({"settings", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 4, 0, 1, c.tzDepths});
        // Shows that file and project agree before the change, so the refusal below comes from the
        // change alone. It also fills the plots that must be empty afterwards.
        ASSERT_TRUE(Read(*p, PlotFile(*p), false)) << c.name;
        c.change(*p, Tables);

        Shown.clear();
        EXPECT_FALSE(Read(*p, PlotFile(*p), false)) << c.name;
        EXPECT_EQ(Shown, std::vector<std::string>{PlotOtherSettingsText}) << c.name;
        EXPECT_EQ(Plots.pltSkin.GetNumLines(), 0) << c.name;
        EXPECT_EQ(Plots.pltTZcurves.GetNumLines(), 0) << c.name;
        EXPECT_EQ(p->ResultCount, 0) << c.name;

        // Right after a run the same file is a failed run.
        Shown.clear();
        EXPECT_FALSE(Read(*p, PlotFile(*p), true)) << c.name;
        EXPECT_EQ(Shown, std::vector<std::string>{PlotReadErrorText}) << c.name;
    }
    EXPECT_EQ(std::string(PlotOtherSettingsText),
              "The results beside this project were computed with other settings; run the "
              "analysis again.");
}

#endif

// These are the captions before a file is read. The settlement axis of pltAxial starts empty and
// that of PltQw as Tip Movement,w; a read replaces both with texts that carry the unit. Spaces at
// the end of a caption count in the comparison.
TEST(ResultPlots, EveryPlotHasItsCaptionsUnitsAndStrip) {
    TResultPlots plots;
    const struct {
        TGraphPlot* plot;
        const char *caption, *xCaption, *xUnits, *yCaption, *yUnits;
        bool layers;
    } cases[] = {
        {&plots.pltSkin, "Accumulated Skin Friction vs Depth", "Accumulated Skin Friction ", "F1",
         "Depth ", "L2", true},
        {&plots.pltUSkin, "Unit Skin Friction vs Depth", "Unit Skin Friction", "F1/L2^2", "Depth",
         "L2", true},
        {&plots.pltTip, "Tip Resistance vs Depth", "Tip Resistance ", "F1", "Depth ", "L2", true},
        {&plots.pltTotal, "Total Capacity vs Depth", "Total Capacity ", "F1", "Depth ", "L2", true},
        {&plots.pltCombine, "Combine Plot", "Axial Capacity", "F1", "Depth", "L2", true},
        {&plots.pltLoad, "Load Distribution", "Total Capacity ", "F1", "Depth ", "L2", true},
        {&plots.pltAxial, "Axial Load vs Settlement", "Axial Load ", "F1", "", "", false},
        {&plots.PltQw, "Internally-Generated Q-w Curve", "Tip Resistance, Q", "F1",
         "Tip Movement,w", "L1", false},
        {&plots.pltTZcurves, "Internally-Generated t-z Curves", "Displacement, z", "L",
         "Unit Load Transfer, t", "F/L^2", false},
        {&plots.PltExtraTZ, "Extra t-z curves at User Specified Depths", "Displacement, z", "L",
         "Unit Load Transfer, t", "F/L^2", false},
        {&plots.MotionInput, "CPT Data", "Qu", "", "Depth", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.plot->Caption, c.caption);
        EXPECT_EQ(c.plot->XCaption, c.xCaption) << c.caption;
        EXPECT_EQ(c.plot->XUnits, c.xUnits) << c.caption;
        EXPECT_EQ(c.plot->YCaption, c.yCaption) << c.caption;
        EXPECT_EQ(c.plot->YUnits, c.yUnits) << c.caption;
        EXPECT_EQ(c.plot->ShowLayers, c.layers) << c.caption;
    }
    // Depth grows downward in the depth plots; the t-z curves stand upright.
    EXPECT_TRUE(plots.pltSkin.XOnTop);
    EXPECT_TRUE(plots.pltLoad.XOnTop);
    EXPECT_FALSE(plots.pltTZcurves.XOnTop);
    EXPECT_FALSE(plots.PltExtraTZ.XOnTop);
}

TEST(ResultPlots, CaptionsAndAxisTitles) {
    TResultPlots plots;
    EXPECT_EQ(plots.All().size(), 15u);
    EXPECT_EQ(plots.pltSkin.Caption, "Accumulated Skin Friction vs Depth");
    EXPECT_EQ(plots.pltSkin.XCaption, "Accumulated Skin Friction ");
    EXPECT_EQ(plots.pltUSkin.XUnits, "F1/L2^2");
    EXPECT_EQ(plots.pltCombine.Caption, "Combine Plot");
    EXPECT_EQ(plots.PltQw.YCaption, "Tip Movement,w");
    EXPECT_EQ(plots.pltTZcurves.YUnits, "F/L^2");
    EXPECT_EQ(plots.PltExtraTZ.Caption, "Extra t-z curves at User Specified Depths");
    EXPECT_EQ(plots.MotionInput.Caption, "CPT Data");
    EXPECT_EQ(MethodLineName(5), "User Spec.");
    EXPECT_EQ(MethodLineName(7), "MTD");
    EXPECT_EQ(MethodLineName(0), "");
    // Every method code's legend name.
    const char* names[] = {"",    "FHWA", "USACE", "Lambda", "API", "User Spec.",
                           "NGI", "MTD",  "FUGRO", "UWA",    ""};
    // Codes 1 to 9 have names, while 0 and 10, just outside that range, must give an empty name.
    // The array needs an entry for each code tried, eleven in all.
    for (int code = 0; code <= 10; ++code) EXPECT_EQ(MethodLineName(code), names[code]) << code;
}

}  // namespace
