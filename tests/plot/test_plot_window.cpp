// The plot window: made on demand, one per plot, legend rows of the active curves, freed on close.
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

#include "PlotForm.h"
#include "plot_test_support.h"

namespace {

using namespace plottest;

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class PlotWindowTest : public ::testing::Test {
protected:
    void SetUp() override { InstallPlotWindows(nullptr); }
    void TearDown() override { SetPlotWindowFactory(nullptr); }
};

TEST_F(PlotWindowTest, ShowMakesOneWindowWithTheLegendOfTheActiveCurves) {
    TGraphPlot plot;
    for (int i = 0; i < 23; ++i) AddCurve(plot, {{0, 0}, {static_cast<long double>(i), 10}});
    plot.GetLine(1)->Name = "FHWA";
    plot.Show();
    ASSERT_TRUE(plot.WindowExists);
    TPlotForm* form = FormOf(plot);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "PlotForm");
    // The first twenty curves are active; the legend lists them in order.
    QListWidget* legend = form->findChild<QListWidget*>("Legend");
    ASSERT_NE(legend, nullptr);
    ASSERT_EQ(legend->count(), 20);
    EXPECT_EQ(legend->item(1)->text(), "FHWA");
    EXPECT_EQ(legend->item(2)->text(), "Curve #3");
    EXPECT_TRUE(legend->isVisible());
    EXPECT_FALSE(plot.GetLine(20)->Active);
    // The legend sits inside the window at the plot's lower right corner.
    const TPlotRect r = form->DrawState().Layout.Plot;
    EXPECT_LE(legend->geometry().right() + 1, std::max(r.Right, legend->width()));
    EXPECT_GE(legend->x(), 0);
    EXPECT_GE(legend->y(), 0);

    // A second Show brings the same window forward, also from minimised.
    form->showMinimized();
    plot.Show();
    EXPECT_EQ(FormOf(plot), form);
    EXPECT_FALSE(form->isMinimized());

    // Closing frees the window; the next Show makes a new one with a fresh range.
    QPointer<TPlotForm> guard(form);
    form->close();
    FlushDeletes();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(plot.WindowExists);
    EXPECT_EQ(plot.PlotWindow, nullptr);
    plot.GetPoint(0, 1).Y = 200;
    plot.Show();
    ASSERT_NE(FormOf(plot), nullptr);
    EXPECT_EQ(FormOf(plot)->FullRange().YMax, 200);
}

TEST_F(PlotWindowTest, LegendHiddenWithoutCurvesOrWhenSwitchedOff) {
    TGraphPlot empty;
    empty.Show();
    EXPECT_FALSE(FormOf(empty)->Legend()->isVisible());
    TGraphPlot off;
    AddCurve(off, {{0, 0}, {1, 1}});
    off.ShowLegend = false;
    off.Show();
    EXPECT_FALSE(FormOf(off)->Legend()->isVisible());
}

TEST_F(PlotWindowTest, APlotFreesItsOpenWindow) {
    QPointer<TPlotForm> guard;
    {
        TGraphPlot plot;
        AddCurve(plot, {{0, 0}, {1, 1}});
        plot.Show();
        guard = FormOf(plot);
        ASSERT_FALSE(guard.isNull());
    }
    EXPECT_TRUE(guard.isNull());
}

TEST_F(PlotWindowTest, TheWindowDrawsThePlot) {
    TGraphPlot plot;
    AddCurve(plot, {{0, 0}, {50, 20}, {100, 40}});
    AddCurve(plot, {{0, 0}, {30, 40}, {60, 80}});
    plot.Show();
    TPlotForm* form = FormOf(plot);
    form->resize(640, 480);
    const QImage img = form->grab().toImage();
    SaveImage(img, "plot_window");
    const TPlotDrawState& s = form->DrawState();
    // The plot fills the window below its menu bar.
    EXPECT_EQ(s.Area, (TPlotRect{0, form->MenuBar()->height(), img.width(), img.height()}));
    const TPlotRect r = s.Layout.Plot;
    EXPECT_EQ(Rgb(img, r.Left, r.Top), 0x000000u);
    EXPECT_EQ(Rgb(img, r.Right, r.Top), 0x000000u);
    EXPECT_EQ(Rgb(img, r.Left, r.Bottom),
              0x000000u);  // the legend list covers the lower right corner
    const TPixel p = DataToPixel(30, 40, s.Range, r, true);
    EXPECT_EQ(Rgb(img, p.X, p.Y), 0x0000FFu);
}

TEST_F(PlotWindowTest, InAMultiDocumentAreaTheWindowOpensMaximised) {
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    InstallPlotWindows(&area);
    TGraphPlot plot;
    AddCurve(plot, {{0, 0}, {1, 1}});
    plot.Show();
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* sub = area.subWindowList().front();
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->widget(), FormOf(plot));
    plot.Show();
    EXPECT_EQ(area.subWindowList().size(), 1);
    sub->close();
    FlushDeletes();
    EXPECT_FALSE(plot.WindowExists);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

}  // namespace
