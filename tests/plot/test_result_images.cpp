// The ten result plots of a real engine run, read from its plot data file and drawn offscreen.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "PlotPaint.h"
#include "PlotReader.h"
#include "plot_test_support.h"

namespace {

using namespace plottest;
namespace fs = std::filesystem;

// Runs a copy of an example project through the engine in the build tree
// and reads its plot data file.
class ResultImages : public ::testing::Test {
protected:
    // A failed assertion here also keeps the test body from running, so no plots are read after an
    // engine run that did not succeed.
    void SetUp() override {
        dir = fs::path(TARVO_PLOT_IMAGE_DIR).parent_path() / "result-run";
        // Clearing the directory rules out a plot file left by an earlier run being read as this
        // one's.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* ext : {".tv6d", ".cpt"})
            fs::copy_file(fs::path(TARVO_EXAMPLES_DIR) / (std::string("pipe-pile-clay-sand") + ext),
                          dir / (std::string("pipe-pile-clay-sand") + ext));
        project = dir / "pipe-pile-clay-sand.tv6d";
        // The quotes keep paths with spaces whole for the shell; both output streams go to
        // run.log.
        const std::string command = std::string("\"") + TARVO_RUN_PATH + "\" \"" +
                                    project.string() + "\" > \"" + (dir / "run.log").string() +
                                    "\" 2>&1";
        // The call returns a wait status, not the exit code itself, so WIFEXITED has to hold
        // before WEXITSTATUS means anything.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        data = TProgramData::CreateFromFile(tables, project.string(), true);
    }

    fs::path dir, project;
    TProjectTables tables;
    std::unique_ptr<TProgramData> data;
    TResultPlots plots;
};

TEST_F(ResultImages, EveryResultPlotDraws) {
    std::vector<std::string> shown;
    // The extension is replaced on a temporary copy, leaving project as it is. Messages from the
    // reader collect in shown, which has to be empty at the end.
    ASSERT_TRUE(ReadPlotFile(plots, *data, fs::path(project).replace_extension(".tv6p").string(),
                             true, [&](const std::string& t) { shown.push_back(t); }));
    const struct {
        TGraphPlot* plot;
        const char* name;
    } cases[] = {{&plots.pltSkin, "skin"},        {&plots.pltUSkin, "unit_skin"},
                 {&plots.pltTip, "tip"},          {&plots.pltTotal, "total"},
                 {&plots.pltCombine, "combined"}, {&plots.pltLoad, "load"},
                 {&plots.pltAxial, "axial"},      {&plots.PltQw, "qw"},
                 {&plots.pltTZcurves, "tz"},      {&plots.PltExtraTZ, "extra_tz"}};
    for (const auto& c : cases) {
        TGraphPlot& plot = *c.plot;
        plot.ShowLayers = plot.GetNumLayers() > 0;
        // Done before the range is computed, so the range and the image come from the same set of
        // active curves.
        ActivateCurves(plot);
        const TPlotRange range = ComputeDataRange(plot);
        const QImage img = RenderPlotImage(plot, range, 800, 600, 96, 96);
        SaveImage(img, std::string("result_") + c.name);
        // Range, size, resolution and surface kind have to match the rendered image; otherwise the
        // frame corners would be probed at the wrong pixels.
        const TPlotDrawState s =
            WindowDrawState(plot, range, {0, 0, 800, 600}, 96, 96, TPlotSurfaceKind::Bitmap);
        const TPlotRect r = s.Layout.Plot;
        EXPECT_EQ(Rgb(img, r.Left, r.Top), 0x000000u) << c.name;
        EXPECT_EQ(Rgb(img, r.Right, r.Bottom), 0x000000u) << c.name;
        // The second curve, where there is one, is drawn in blue.
        if (plot.GetNumLines() > 1 && plot.GetNumPoints() > 1) {
            EXPECT_GT(PixelsOf(img, QRect(r.Left, r.Top, r.Width(), r.Height()), 0x0000FF), 20)
                << c.name;
        }
    }
    EXPECT_TRUE(shown.empty());
}

}  // namespace
