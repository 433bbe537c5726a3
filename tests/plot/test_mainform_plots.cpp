// The result plots in the running program: Run Analysis fills them, the Graphics menu and the plot
// buttons show them.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include "PlotForm.h"
#include "gui_test_support.h"

namespace {

// Runs the main form on example projects and checks that the result plots reach their own child
// windows. CompRunClick fills the plots held by ResultPlots, a menu action or tool button then
// shows one, and ShownPlot goes back from the active child window to the plot that owns it. The
// second test takes its plots from the file an earlier run left beside the project. Deferred
// deletes normally wait for the event loop, so FlushDeletes sends them by hand once the windows
// are closed.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class ResultPlotsInTheProgram : public MainFormFixture {
protected:
    // The plot shown in the active child window, if it is a plot window.
    TGraphPlot* ShownPlot() {
        QMdiSubWindow* sub = form->MdiArea()->activeSubWindow();
        if (!sub) return nullptr;
        // The cast gives null for a child of another type, so a wrong window fails the comparison
        // in the test instead of crashing it.
        auto* plotForm = qobject_cast<TPlotForm*>(sub->widget());
        return plotForm ? plotForm->Owner() : nullptr;
    }
};

TEST_F(ResultPlotsInTheProgram, EveryGraphicsItemShowsItsPlotAfterARun) {
    for (const char* example : {"pipe-pile-clay-sand", "precast-square-pile-sand"}) {
        const fs::path project = CopyExample(example);
        TMainForm& f = Make();
        ASSERT_TRUE(f.OpenFileName(project.string()));
        // Drops what opening the project may have reported, so the single message expected below
        // comes from the run.
        msgs.clear();
        f.CompRunClick();
        ASSERT_EQ(msgs.entries.size(), 1u) << example;
        EXPECT_EQ(msgs.entries[0].text, mainlogic::kCompletedText);
        ASSERT_TRUE(f.PlotDataLoaded) << example;
        TResultPlots& plots = f.ResultPlots();
        EXPECT_GT(plots.pltSkin.GetNumLines(), 0);

        f.GraphicsMenuClick();
        const struct {
            const char* item;
            TGraphPlot* plot;
        } items[] = {{"uSkin", &plots.pltUSkin},
                     {"mSkin", &plots.pltSkin},
                     {"mTip", &plots.pltTip},
                     {"mTotal", &plots.pltTotal},
                     {"mLoad", &plots.pltLoad},
                     {"mCombine", &plots.pltCombine},
                     {"mAxial", &plots.pltAxial},
                     {"mtzcurves", &plots.pltTZcurves},
                     {"Extratzcurves", &plots.PltExtraTZ},
                     {"mQw", &plots.PltQw}};
        for (const auto& it : items) {
            QAction* action = f.findChild<QAction*>(it.item);
            ASSERT_NE(action, nullptr) << it.item;
            // Only the extra curves depend on the project's PrintTZCurves setting; the other items
            // must be enabled after a run. The std::string makes this a comparison of text, not of
            // pointers.
            const bool expected =
                std::string(it.item) != "Extratzcurves" || f.Data().PrintTZCurves == 1;
            EXPECT_EQ(action->isEnabled(), expected) << it.item;
            if (!action->isEnabled()) continue;
            action->trigger();
            EXPECT_TRUE(it.plot->WindowExists) << it.item;
            EXPECT_EQ(ShownPlot(), it.plot) << it.item;
            auto* plotForm = qobject_cast<TPlotForm*>(form->MdiArea()->activeSubWindow()->widget());
            ASSERT_NE(plotForm, nullptr);
            const QImage img = plotForm->grab().toImage();
            QDir().mkpath(TARVO_PLOT_IMAGE_DIR);
            img.save(QString("%1/program_%2_%3.png").arg(TARVO_PLOT_IMAGE_DIR, example, it.item));
            const TPlotRect r = plotForm->DrawState().Layout.Plot;
            // The plot's top left corner must be black. pixel() returns alpha too, so opaque black
            // 0xFF000000 is masked down to 0.
            EXPECT_EQ(img.pixel(r.Left, r.Top) & 0xFFFFFF, 0u) << it.item;
        }
        // Showing a plot again brings its window forward; no second window.
        const int windows = static_cast<int>(f.MdiArea()->subWindowList().size());
        // The loop has already opened this plot, so the window count must not grow.
        f.findChild<QAction*>("mSkin")->trigger();
        EXPECT_EQ(static_cast<int>(f.MdiArea()->subWindowList().size()), windows);

        // The plot buttons.
        f.CloseAllChildren();
        FlushDeletes();
        // The loop showed this plot through mCombine, so its flag must have fallen again before
        // the button can prove that it opens a window itself.
        EXPECT_FALSE(plots.pltCombine.WindowExists);
        const std::pair<const char*, TGraphPlot*> buttons[] = {{"SpeedButton8", &plots.pltCombine},
                                                               {"SpeedButton9", &plots.pltTZcurves},
                                                               {"SpeedButton10", &plots.pltAxial}};
        for (const auto& [name, plot] : buttons) {
            auto* button = f.findChild<QToolButton*>(name);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isEnabled()) << name;
            button->click();
            EXPECT_EQ(ShownPlot(), plot) << name;
        }
        f.CloseAllChildren();
        FlushDeletes();
    }
}

TEST_F(ResultPlotsInTheProgram, OpeningAProjectBesideItsPlotFileLoadsThePlotsQuietly) {
    const fs::path project = CopyExample();
    {
        TMainForm& f = Make();
        ASSERT_TRUE(f.OpenFileName(project.string()));
        // This run leaves the plot file on disk. The next form never runs the analysis, so the
        // curves it holds can only come from that file.
        f.CompRunClick();
        ASSERT_TRUE(f.PlotDataLoaded);
    }
    TMainForm& g = Make();
    msgs.clear();
    ASSERT_TRUE(g.OpenFileName(project.string()));
    EXPECT_TRUE(g.PlotDataLoaded);
    EXPECT_GT(g.ResultPlots().pltTotal.GetNumLines(), 0);

    // A spoiled plot file opens without a word and without plots.
    WriteText(fs::path(project).replace_extension(".tv6p"), " 1 21 1 ");
    TMainForm& h = Make();
    msgs.clear();
    ASSERT_TRUE(h.OpenFileName(project.string()));
    // A plot file that cannot be read does not fail the project: OpenFileName still answers true,
    // and no curves are left in the plot.
    EXPECT_FALSE(h.PlotDataLoaded);
    EXPECT_TRUE(msgs.entries.empty());
    EXPECT_EQ(h.ResultPlots().pltTotal.GetNumLines(), 0);
}

}  // namespace
