// Tests of the GRLWEAP input file in the main window: written by a successful run, opened in the
// editor from the Computation menu, and not written when the run gives no result.
#include <QAction>

#include "../test_app_support.h"
#include "gui_test_support.h"

using GrlweapRun = MainFormFixture;

TEST_F(GrlweapRun, SuccessfulRunWritesTheFileBesideTheProject) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    const fs::path gwi = work / "pipe-pile-clay-sand.gwi";
    ASSERT_FALSE(fs::exists(gwi));

    f.CompRunClick();

    ASSERT_TRUE(f.PlotDataLoaded);
    ASSERT_TRUE(fs::exists(gwi));
    EXPECT_EQ(f.Data().GRLWEAPFileName, gwi.string());
    const auto lines = apptest::Lines(ReadText(gwi));
    // The 80 ft pipe, 24 in by 22.5 in, printed every 4 ft: 21 points from 0 to 80 ft.
    ASSERT_EQ(lines.size(), 10u + 21u + 7u);
    EXPECT_EQ(lines[0], "Wharf extension, bent 4 - 24 in open-end  VER. 2000 1 0");
    EXPECT_EQ(lines[5],
              "  8.00E+01  5.48E+01  2.90E+04  4.92E+02  6.28E+00     4.000     1.000     0.010");
    EXPECT_EQ(lines[10].substr(0, 8), " 0.00E+0");
    EXPECT_EQ(lines[30].substr(0, 8), " 8.00E+1");
    // The soft clay at the top, the dense sand at the tip.
    EXPECT_EQ(lines[10].substr(40), "   2.00E-1   0.150   2.00E+0    6.56    1.00");
    EXPECT_EQ(lines[30].substr(40), "   5.00E-2   0.150   1.20E+0    6.56    1.00");
    EXPECT_EQ(lines.back(),
              "      0.00      0.00      0.00     0.000      0.00    0.0000    0.0000    0.0000");

    f.CompMenuClick();
    QAction* edit = f.findChild<QAction*>("EditGRLWeapDataFile1");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    launcher.calls.clear();
    edit->trigger();
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, f.WordProcessor);
    EXPECT_EQ(launcher.calls[0].arguments, std::vector<std::string>{gwi.string()});
}

TEST_F(GrlweapRun, StoppedRunWritesNoFile) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    // A soil profile that ends above the pile tip stops the engine.
    f.Tables().D().GetColumn(1)->SetFloat(f.Tables().D().RowCount() - 1, 30);
    f.SetModified(true);
    f.CompRunClick();
    EXPECT_FALSE(f.PlotDataLoaded);
    EXPECT_FALSE(fs::exists(work / "pipe-pile-clay-sand.gwi"));
}
