// Tests of the plot data: lines, points, names, counts and the window seam.
#include <gtest/gtest.h>

#include "PltData.h"

namespace {

TEST(GraphPlot, NewPlotHasItsDefaults) {
    TGraphPlot plot;
    EXPECT_EQ(plot.CurveName, "Curve #");
    EXPECT_TRUE(plot.ShowLegend);
    EXPECT_FALSE(plot.ShowLayers);
    EXPECT_TRUE(plot.XOnTop);
    EXPECT_EQ(plot.Markers, 1);
    EXPECT_EQ(plot.SizeFont, 10);
    EXPECT_EQ(plot.LegendFont, 11);
    EXPECT_EQ(plot.WidthLine, 1);
    EXPECT_EQ(plot.GetUnits(), 1);
    EXPECT_TRUE(plot.ActiveLimit);
    EXPECT_FALSE(plot.WindowExists);
    EXPECT_EQ(plot.GetNumLines(), 0);
    EXPECT_EQ(plot.GetNumPoints(), 0);
}

TEST(GraphPlot, UnitsAreClampedToOneToThree) {
    const struct { int set, read; } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {3, 3}, {7, 3}};
    for (const auto& c : cases) {
        // A fresh plot per case, so no value carries over from the one before; out-of-range input
        // goes to the nearest end, such as 7 to 3 and -5 to 1.
        TGraphPlot plot;
        plot.SetUnits(c.set);
        EXPECT_EQ(plot.GetUnits(), c.read) << c.set;
    }
}

TEST(GraphPlot, SetNumLinesGrowsAndShrinksTheList) {
    TGraphPlot plot;
    plot.SetNumLines(3);
    ASSERT_EQ(plot.GetNumLines(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plot.GetLine(i)->Number, i + 1);
        EXPECT_TRUE(plot.GetLine(i)->Visible);
        EXPECT_TRUE(plot.GetLine(i)->Active);
        EXPECT_EQ(plot.GetLine(i)->Owner, &plot);
    }
    plot.SetNumLines(0);
    EXPECT_EQ(plot.GetNumLines(), 0);
    // The list is filled again so that -3 has lines to remove; on an empty list, a negative count
    // that was simply ignored would pass too.
    plot.SetNumLines(2);
    plot.SetNumLines(-3);
    EXPECT_EQ(plot.GetNumLines(), 0);
}

TEST(GraphPlot, NewLineTakesThePointCountOfTheFirstCurve) {
    TGraphPlot plot;
    plot.SetNumLines(1);
    plot.SetNumPoints(12);
    // A mark in the first curve: the zeros checked below then show that a new line takes over only
    // the count, not the coordinates.
    plot.GetPoint(0, 5).X = 3;
    plot.SetNumLines(2);
    ASSERT_EQ(plot.GetLine(1)->GetNumPoints(), 12);
    for (int j = 0; j < 12; ++j) {
        EXPECT_EQ(plot.GetPoint(1, j).X, 0);
        EXPECT_EQ(plot.GetPoint(1, j).Y, 0);
    }
    // A layer line is numbered after the curves too and takes their count.
    plot.SetNumLayers(1);
    EXPECT_EQ(plot.GetLayer(0)->Number, 3);
    EXPECT_EQ(plot.GetLayer(0)->GetNumPoints(), 12);
    // Resizing the layer lines leaves the curves at 12 points.
    plot.SetNumLayerPoints(1);
    EXPECT_EQ(plot.GetNumLayerPoints(), 1);
    EXPECT_EQ(plot.GetNumPoints(), 12);
}

TEST(GraphPlot, SetNumPointsKeepsExistingPointsAndFreesTheRest) {
    TGraphPlot plot;
    plot.SetNumLines(2);
    plot.SetNumPoints(4);
    // Index 1 is the last point to survive the cut from 4 to 2, and 7.5 is exact in binary, so the
    // comparison needs no tolerance.
    plot.GetPoint(1, 1).Y = 7.5L;
    plot.SetNumPoints(2);
    EXPECT_EQ(plot.GetNumPoints(), 2);
    EXPECT_EQ(plot.GetLine(1)->GetNumPoints(), 2);
    EXPECT_EQ(plot.GetPoint(1, 1).Y, 7.5L);
    // A negative count empties the lines, after which even point index 0 is out of range and
    // throws.
    plot.SetNumPoints(-1);
    EXPECT_EQ(plot.GetNumPoints(), 0);
    EXPECT_THROW(plot.GetPoint(0, 0), EListError);
    EXPECT_THROW(plot.GetLine(2), EListError);
}

TEST(GraphPlot, SetNumPointsOnAnEmptyListDoesNothing) {
    TGraphPlot plot;
    plot.SetNumPoints(5);
    plot.SetNumLayerPoints(5);
    EXPECT_EQ(plot.GetNumPoints(), 0);
    EXPECT_EQ(plot.GetNumLayerPoints(), 0);
}

TEST(GraphPlot, LineNamesComeFromNameDefaultNamesOrTheNumber) {
    TGraphPlot plot;
    plot.SetNumLines(3);
    EXPECT_EQ(plot.GetLine(2)->GetName(), "Curve #3");
    // Two names for three lines: the third has no entry and falls back to CurveName followed by
    // its Number.
    plot.DefaultNames = {"first", "second"};
    EXPECT_EQ(plot.GetLine(0)->GetName(), "first");
    EXPECT_EQ(plot.GetLine(1)->GetName(), "second");
    EXPECT_EQ(plot.GetLine(2)->GetName(), "Curve #3");
    plot.GetLine(1)->Name = "FHWA";
    EXPECT_EQ(plot.GetLine(1)->GetName(), "FHWA");
    // The name is put together when asked for, so a new prefix shows at once on lines that already
    // exist.
    plot.CurveName = "Line ";
    EXPECT_EQ(plot.GetLine(2)->GetName(), "Line 3");
    // A layer line is not at a curve position: no default name.
    plot.SetNumLayers(1);
    EXPECT_EQ(plot.GetLayer(0)->GetName(), "Line 4");
}

// A window double that counts what the plot asks of it.
struct FakeWindow : IPlotWindow {
    int shown = 0;
    // Points outside the object, since the flag is read after Release has deleted the window.
    bool* released;
    explicit FakeWindow(bool* r) : released(r) {}
    void ShowWindow() override { ++shown; }
    void Release() override {
        *released = true;
        delete this;
    }
};

TEST(GraphPlot, ShowCreatesOneWindowAndAClosedWindowIsMadeAgain) {
    int made = 0;
    bool released = false;
    FakeWindow* last = nullptr;
    // The factory stays installed and refers to locals of this test, so it is reset to null before
    // they go out of scope.
    SetPlotWindowFactory([&](TGraphPlot&) {
        ++made;
        last = new FakeWindow(&released);
        return last;
    });
    {
        TGraphPlot plot;
        plot.Show();
        plot.Show();
        EXPECT_EQ(made, 1);
        EXPECT_EQ(last->shown, 2);
        EXPECT_TRUE(plot.WindowExists);
        // The window frees itself on close and reports it.
        FakeWindow* closing = last;
        // The plot has to let go of its pointer before the window dies. The plain delete bypasses
        // Release, so released stays false here and the check after the block can only be met by
        // the second window.
        plot.WindowClosed();
        delete closing;
        EXPECT_FALSE(plot.WindowExists);
        plot.Show();
        EXPECT_EQ(made, 2);
    }
    // The plot frees its open window with it.
    EXPECT_TRUE(released);
    SetPlotWindowFactory(nullptr);
    TGraphPlot plot;
    EXPECT_THROW(plot.Show(), EPlotWindowError);
}

}  // namespace
