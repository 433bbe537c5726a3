// Tests of the plot geometry: ranges, ticks, mapping, layout, labels, colours, markers and layer
// boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlotGeometry.h"

namespace {

// A plot with one curve through the given points.
void OneCurve(TGraphPlot& plot, std::initializer_list<std::pair<long double, long double>> points) {
    // SetNumPoints takes no curve index, so every curve of a plot shares one point count. A test
    // that adds a second curve must therefore fill as many points as this list has.
    plot.SetNumLines(1);
    plot.SetNumPoints(static_cast<int>(points.size()));
    int j = 0;
    for (const auto& [x, y] : points) {
        plot.GetPoint(0, j).X = x;
        plot.GetPoint(0, j).Y = y;
        ++j;
    }
}

// Both ends move outward to a multiple of a step taken from the leading digits of the larger
// magnitude. 2340 has mantissa 2.34, so the step is 100 and 23.4 steps go up to 24, giving 2400.
// 5000 has mantissa 5, so the step is 1000 and the end already lies on it.
TEST(PlotRange, AxesRoundOutwardToTheirStep) {
    const struct {
        long double lo, hi, min, max;
    } cases[] = {
        {0, 2340, 0, 2400},     // step 100: mantissa 2.34 is below 3
        {0, 5000, 0, 5000},     // step 1000
        {-3, 7, -3, 7},         // step 1
        {-2340, 0, -2400, 0},   // away from zero on the negative side too
        {0, 0.5L, 0, 0.5L},     // step 0.1
        {0, 0.25L, 0, 0.25L},   // step 0.01
        {0, 0, -0.01L, 0.01L},  // a flat axis is opened around its value
        {12, 12, 11.99L, 12.01L},
    };
    for (const auto& c : cases) {
        // These lo and hi are the rounded ends and c.lo and c.hi the raw ones. The messages below
        // print the raw pair to identify the failing case.
        const auto [lo, hi] = RoundAxisRange(c.lo, c.hi);
        EXPECT_NEAR(static_cast<double>(lo), static_cast<double>(c.min), 1e-12)
            << c.lo << ".." << c.hi;
        EXPECT_NEAR(static_cast<double>(hi), static_cast<double>(c.max), 1e-12)
            << c.lo << ".." << c.hi;
    }
}

// The raw X values run from -3 to 2340 and the raw Y values from 0 to 4990 across both curves,
// before rounding.
TEST(PlotRange, DataRangeIncludesZeroAndEveryCurveActiveOrNot) {
    TGraphPlot plot;
    OneCurve(plot, {{100, 10}, {2340, 80}});
    plot.SetNumLines(2);
    plot.GetPoint(1, 0) = TFloatPoint();
    plot.GetPoint(1, 1).X = -3;
    plot.GetPoint(1, 1).Y = 4990;
    // The extremes -3 and 4990 come from this curve alone. If inactive curves were skipped, X
    // would start at 0 and Y would end at 80, so switching a curve off must not rescale the axes.
    plot.GetLine(1)->Active = false;
    // Layer lines do not count.
    plot.SetNumLayers(1);
    // If layer points counted, this depth would push YMax to at least 90000 instead of 5000.
    plot.GetLayerPoint(0, 0).Y = 90000;
    const TPlotRange r = ComputeDataRange(plot);
    // One step serves both ends of an axis. 2340 sets it to 100, so even the small -3 goes out a
    // whole step to -100.
    EXPECT_NEAR(static_cast<double>(r.XMin), -100, 1e-9);
    EXPECT_NEAR(static_cast<double>(r.XMax), 2400, 1e-9);
    EXPECT_NEAR(static_cast<double>(r.YMin), 0, 1e-9);
    EXPECT_NEAR(static_cast<double>(r.YMax), 5000, 1e-9);
}

TEST(PlotRange, AllZeroDataGetsASmallRangeAroundZero) {
    TGraphPlot plot;
    OneCurve(plot, {{0, 0}, {0, 0}});
    const TPlotRange r = ComputeDataRange(plot);
    // Both ends are 0, so the axis is opened by 0.01 to each side. Without that the range would
    // have no width to map onto pixels.
    EXPECT_NEAR(static_cast<double>(r.XMin), -0.01, 1e-15);
    EXPECT_NEAR(static_cast<double>(r.XMax), 0.01, 1e-15);
    EXPECT_NEAR(static_cast<double>(r.YMin), -0.01, 1e-15);
    EXPECT_NEAR(static_cast<double>(r.YMax), 0.01, 1e-15);
}

TEST(PlotRange, NonFiniteAndHugeDataKeepTheRangeFinite) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    TGraphPlot plot;
    // The list mixes NaN, both infinities and ordinary points. 1e4000 is finite in an 80-bit long
    // double but far beyond the largest double, about 1.8e308.
    OneCurve(plot, {{nan, 5}, {inf, -inf}, {3, 7}, {1e4000L, -1e4000L}});
    const TPlotRange r = ComputeDataRange(plot);
    for (long double v : {r.XMin, r.XMax, r.YMin, r.YMax}) EXPECT_TRUE(std::isfinite(v));
    // Being finite is not enough: the ends must also differ, or the range could not be scaled to
    // pixels.
    EXPECT_LT(r.XMin, r.XMax);
    EXPECT_LT(r.YMin, r.YMax);
    // The huge values must still stretch the range, so dropping those points to keep it finite
    // would fail here.
    EXPECT_GE(r.XMax, 1e300L);
    EXPECT_LE(r.YMin, -1e300L);
    // Ticks and pixels of such a range are ordinary numbers.
    const TPlotTicks t = ComputeTicks(r, {0, 0, 600, 400}, 14);
    EXPECT_TRUE(t.Valid);
    // The bound on the index span keeps a loop over the minor ticks short even for this range.
    EXPECT_LE(t.X.Highest - t.X.Lowest, 100);
    // Converting NaN or infinity to an int is undefined in C++, so both need a defined result: NaN
    // gives 0, and infinity a large value that still fits in 32 bits.
    EXPECT_EQ(DataToPixelX(nan, r, {0, 0, 600, 400}), 0);
    EXPECT_EQ(DataToPixelX(inf, r, {0, 0, 600, 400}), 1000000000);
}

// The mantissa goes down to 1, 2 or 5, except that from 9 on it goes up to 10. So 4.9 gives 2 and
// 8.9 gives 5, but 9 gives 10. The decade is then put back: 250 is 2.5 hundreds and gives 200.
TEST(PlotTicks, MajorStepIsOneTwoFiveOrTenOfTheDecade) {
    const struct {
        long double raw, major;
    } cases[] = {{1.5L, 1}, {2, 2},     {4.9L, 2},      {5, 5},    {8.9L, 5},
                 {9, 10},   {250, 200}, {0.03L, 0.02L}, {100, 100}};
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(MajorStep(c.raw)), static_cast<double>(c.major), 1e-15)
            << c.raw;
}

// Indices are whole multiples of the minor step, counted from zero. For -3 to 7 with step 0.5 they
// run from -3 / 0.5 = -6 to 7 / 0.5 = 14. Zero is always among them, even when it lies outside the
// range.
TEST(PlotTicks, MinorIndicesCoverTheRangeFromZero) {
    const struct {
        long double lo, hi, step;
        int lowest, highest;
    } cases[] = {
        {-3, 7, 0.5L, -6, 14},   {0, 2400, 100, 0, 24},
        {5, 10, 1, 0, 10},     // a range away from zero counts from 0 up
        {-10, -5, 1, -10, 0},  // and down
        {0, 0.75L, 0.25L, 0, 3},
    };
    for (const auto& c : cases) {
        const TAxisTicks t = AxisTicks(c.lo, c.hi, c.step);
        EXPECT_EQ(t.Lowest, c.lowest) << c.lo << ".." << c.hi;
        EXPECT_EQ(t.Highest, c.highest) << c.lo << ".." << c.hi;
    }
    // A step too small to move the sum stops the count instead of hanging.
    const TAxisTicks t = AxisTicks(1e20L, 1e20L + 1, 1e-10L);
    // Counting from zero to 1e20 in steps of 1e-10 would take 1e30 steps, far more than an int can
    // hold, so the count has to end early.
    EXPECT_LE(t.Highest, 1000000);
}

TEST(PlotTicks, TickCountFollowsThePlotSizeAndFontHeight) {
    const TPlotRange r{0, 2400, 0, 80};
    // 600 / (6 x 14) = 7 ticks across: raw 342.9 gives 200, minor 40;
    // 400 / 84 = 4 down: raw 20 gives 20, minor 4.
    const TPlotTicks t = ComputeTicks(r, {100, 50, 700, 450}, 14);
    // A failure here ends the test, as the steps and indices below mean nothing without valid
    // ticks.
    ASSERT_TRUE(t.Valid);
    EXPECT_NEAR(static_cast<double>(t.X.MinorStep), 40, 1e-12);
    EXPECT_EQ(t.X.Lowest, 0);
    // The major step of 200 is split into five minor ones of 40, and 2400 / 40 = 60. Downwards 80
    // / 4 gives 20 in the same way.
    EXPECT_EQ(t.X.Highest, 60);
    EXPECT_NEAR(static_cast<double>(t.Y.MinorStep), 4, 1e-12);
    EXPECT_EQ(t.Y.Highest, 20);
    // Less than six text heights on a side: no ticks at all.
    EXPECT_FALSE(ComputeTicks(r, {0, 0, 83, 400}, 14).Valid);
    // Six text heights are 6 x 14 = 84 pixels, so 83 is the largest size that is still too small.
    // Either side alone is enough to drop the ticks of both axes.
    EXPECT_FALSE(ComputeTicks(r, {0, 0, 600, 83}, 14).Valid);
    // The tick count divides by the font height, so a height of 0 must be turned away first.
    EXPECT_FALSE(ComputeTicks(r, {0, 0, 600, 400}, 0).Valid);
}

// 25000 needs five digits before the point and changes to exponent form. Small values stay plain
// down to 0.00001, which printf's %G would already write as 1E-05. Four digits also hide the
// rounding error of 0.1 x 3.
TEST(PlotTicks, LabelsHaveAtMostFourDigits) {
    const struct {
        long double v;
        const char* text;
    } cases[] = {{1234, "1234"},       {25000, "2.5E+04"}, {0.25L, "0.25"}, {0.00001L, "0.00001"},
                 {0.000001L, "1E-06"}, {-3, "-3"},         {0, "0"},        {0.1L * 3, "0.3"}};
    for (const auto& c : cases) EXPECT_EQ(TickLabel(c.v), c.text);
}

TEST(PlotMapping, DataToPixelsRoundsHalvesToEven) {
    // 512 data units on 256 pixels: odd values land on exact halves.
    const TPlotRange r{0, 512, 0, 512};
    // The plot is 256 pixels each way, so a value of 3 lies at 1.5 and goes to 2, while 5 lies at
    // 2.5 and also goes to 2. The edges 100, 50 and 306 are even, so adding them does not change
    // which neighbour of a half is the even one.
    const TPlotRect plot{100, 50, 356, 306};
    const struct {
        long double v;
        int offset;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}, {5, 2}, {7, 4}, {512, 256}, {256, 128}};
    for (const auto& c : cases) {
        EXPECT_EQ(DataToPixelX(c.v, r, plot), 100 + c.offset) << c.v;
        // With true, Y grows downwards from the top edge at 50. With false it grows upwards from
        // the bottom edge at 306.
        EXPECT_EQ(DataToPixelY(c.v, r, plot, true), 50 + c.offset) << c.v;
        EXPECT_EQ(DataToPixelY(c.v, r, plot, false), 306 - c.offset) << c.v;
    }
    EXPECT_EQ(DataToPixel(3, 5, r, plot, true), (TPixel{102, 52}));
}

TEST(PlotMapping, PixelsToDataBothWays) {
    const TPlotRange r{-100, 412, 0, 512};
    const TPlotRect plot{100, 50, 356, 306};
    TFloatPoint p = PixelToData(228, 114, r, plot, true);
    // Column 228 is 128 of 256 pixels across, half of the 512 units, and -100 + 256 = 156. Row 114
    // is 64 pixels down, a quarter of the range, which gives 128.
    EXPECT_NEAR(static_cast<double>(p.X), 156, 1e-12);
    EXPECT_NEAR(static_cast<double>(p.Y), 128, 1e-12);
    p = PixelToData(228, 306 - 64, r, plot, false);
    EXPECT_NEAR(static_cast<double>(p.Y), 128, 1e-12);
    // Round trip at the plot's corners.
    p = PixelToData(356, 306, r, plot, true);
    // The right and bottom edges belong to the plot: column 356 converts both ways, while 357
    // below counts as outside.
    EXPECT_EQ(DataToPixel(p.X, p.Y, r, plot, true), (TPixel{356, 306}));
    // Outside the plot's columns: the origin.
    for (int px : {99, 357}) {
        p = PixelToData(px, 100, r, plot, true);
        // The result is data zero, not the low end of the range, which is -100 here. A caller
        // cannot tell it from a real point at the origin.
        EXPECT_EQ(p.X, 0);
        EXPECT_EQ(p.Y, 0);
    }
}

TEST(PlotLayout, WindowPaperAndBitmapRectangles) {
    const TPlotRect area{0, 0, 800, 600};
    const int P = 96, Q = 96, fh = 14;
    using K = TPlotSurfaceKind;
    // In a window the plot keeps 41 pixels on the left and on the side of the X axis, and 31 on
    // the other two. Moving the X axis to the bottom thus changes 41..569 into 31..559. Paper has
    // no margin on the sides without an axis. Layers take 96 pixels from the plot's width, and
    // without them the strip stays empty.
    const struct {
        K kind;
        bool xOnTop, title, titleAtTop, layers;
        TPlotRect plot, strip;
    } cases[] = {
        {K::Window, true, false, false, false, {41, 41, 769, 569}, {}},
        {K::Window, false, false, false, false, {41, 31, 769, 559}, {}},
        {K::Window, true, true, true, false, {41, 56, 769, 569}, {}},
        {K::Window, true, true, false, false, {41, 41, 769, 555}, {}},
        {K::Window, true, false, false, true, {41, 41, 673, 569}, {692, 41, 769, 569}},
        {K::Paper, true, false, false, false, {41, 41, 800, 600}, {}},
        {K::Paper, false, false, false, false, {41, 0, 800, 559}, {}},
        {K::Paper, true, true, true, false, {41, 65, 800, 600}, {}},
        {K::Paper, true, true, false, false, {41, 41, 800, 552}, {}},
        // A saved bitmap keeps the window's strip, wide enough for the layer names.
        {K::Bitmap, true, false, false, true, {41, 41, 673, 569}, {692, 41, 769, 569}},
    };
    for (const auto& c : cases) {
        const TPlotLayout l =
            ComputeLayout(c.kind, area, P, Q, fh, c.xOnTop, c.title, c.titleAtTop, c.layers);
        // The message strings the kind and the flags together, since many cases differ in a single
        // flag.
        EXPECT_EQ(l.Plot, c.plot) << static_cast<int>(c.kind) << c.xOnTop << c.title << c.titleAtTop
                                  << c.layers;
        EXPECT_EQ(l.Strip, c.strip)
            << static_cast<int>(c.kind) << c.xOnTop << c.title << c.titleAtTop << c.layers;
    }
}

// The size is in tenths of the base height: 14 x 15 / 10 = 21. A negative base height counts by
// its magnitude, and 15 x 15 / 10 = 22.5 loses its fraction.
TEST(PlotLayout, FontHeightScalesWithSizeFont) {
    EXPECT_EQ(PlotFontHeight(14, 10), 14);
    EXPECT_EQ(PlotFontHeight(14, 15), 21);
    EXPECT_EQ(PlotFontHeight(14, 25), 35);
    EXPECT_EQ(PlotFontHeight(-14, 10), 14);
    EXPECT_EQ(PlotFontHeight(15, 15), 22);  // truncated
    EXPECT_EQ(SurfaceFontHeight(96), 14);
    // Scaling 14 from 96 to 300 gives 43.75, and 44 is expected, so this height is not truncated
    // as the one above is.
    EXPECT_EQ(SurfaceFontHeight(300), 44);
}

// Codes with a digit must be recognised before the bare F and L, or the digit would be left behind
// in the text. An unknown unit system, such as 3, returns the code unchanged.
TEST(PlotLabels, UnitsCodesExpandByUnitSystem) {
    const struct {
        const char* code;
        int units;
        const char* text;
    } cases[] = {
        {"F1/L2^2", 1, "kips/ft^2"},
        {"F1/L2^2", 2, "kN/m^2"},
        {"F2", 1, "tons"},
        {"F2", 2, "kN"},
        {"F2/L1", 2, "kN/mm"},
        {"F2/L1", 3, "F2/L1"},
        {"F/L^2", 1, "lbs/in^2"},
        {"F/L^2", 2, "kN/m^2"},
        {"L", 1, "in"},
        {"L1", 1, "in"},
        {"L2", 2, "m"},
        {"F1", 1, "kips"},
        {"", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandUnits(c.code, c.units), c.text) << c.code << " " << c.units;
    // The title is not trimmed, so its trailing space and the one before the bracket both appear.
    // An empty code adds no brackets at all.
    EXPECT_EQ(AxisTitle("Depth ", "L2", 1), "Depth  (ft)");
    EXPECT_EQ(AxisTitle("Unit Skin Friction", "F1/L2^2", 2), "Unit Skin Friction (kN/m^2)");
    EXPECT_EQ(AxisTitle("Qu", "", 1), "Qu");
}

// Positions count from 0. Colours repeat after 17 and marker shapes, numbered from 1, after 10.
// Because the cycles differ, a curve that gets an earlier colour again has a different marker.
TEST(PlotStyle, ColourAndMarkerFollowTheActivePosition) {
    EXPECT_EQ(CurveColor(0), 0x000000u);
    EXPECT_EQ(CurveColor(1), 0x0000FFu);
    EXPECT_EQ(CurveColor(2), 0xFF0000u);
    EXPECT_EQ(CurveColor(10), CurveColor(12));  // grey twice
    EXPECT_EQ(CurveColor(13), 0xC0C0C0u);
    EXPECT_EQ(CurveColor(14), 0xC0C0C0u);
    EXPECT_EQ(CurveColor(15), 0xFFFF00u);  // the 16th active curve
    EXPECT_EQ(CurveColor(16), 0x00FFFFu);
    EXPECT_EQ(CurveColor(17), CurveColor(0));
    EXPECT_EQ(MarkerShape(0), 1);
    EXPECT_EQ(MarkerShape(10), 1);  // the 11th has the triangle of the 1st
    EXPECT_EQ(MarkerShape(15), 6);  // the 16th the shape of the 6th
    EXPECT_EQ(MarkerShape(9), 10);
}

TEST(PlotStyle, MarkerVertices) {
    using V = std::vector<TPixel>;
    // Radius 2 both ways.
    EXPECT_EQ(MarkerVertices(1, 100, 100, 64, 64),
              (V{{100, 102}, {98, 99}, {102, 99}}));  // point straight below
    // Shapes 1 and 2 have fixed forms with 3 and 4 corners. Pixel rows grow downwards, so 102 is
    // below the centre.
    EXPECT_EQ(MarkerVertices(2, 100, 100, 64, 64), (V{{101, 99}, {101, 101}, {99, 101}, {99, 99}}));
    // Radius 2 across, 4 down: the square's diamond shape s = 4 starts straight above.
    EXPECT_EQ(MarkerVertices(4, 100, 100, 64, 128),
              (V{{100, 96}, {102, 100}, {100, 104}, {98, 100}}));
    // From 3 on, the shape number is also the number of corners, and the first lies straight above
    // the centre. The radius is a 32nd of the resolution, so 96 gives 3 and the first corner is at
    // 50 - 3 = 47.
    for (int s = 3; s <= 10; ++s) {
        const V v = MarkerVertices(s, 50, 50, 96, 96);
        // The count is asserted so that v[0] is not read from an empty list.
        ASSERT_EQ(static_cast<int>(v.size()), s);
        EXPECT_EQ(v[0], (TPixel{50, 47}));
    }
}

TEST(PlotStyle, MarkersAtTheFirstPointAndEveryNth) {
    EXPECT_TRUE(HasMarker(0, 3));
    EXPECT_FALSE(HasMarker(1, 3));
    EXPECT_TRUE(HasMarker(3, 3));
    EXPECT_TRUE(HasMarker(7, 1));
    // An interval of 0 means no markers, not even at the first point, and must not reach a
    // division.
    EXPECT_FALSE(HasMarker(0, 0));
}

TEST(PlotCurves, ActivationLimitsToTwentyCurves) {
    TGraphPlot plot;
    plot.SetNumLines(23);
    plot.GetLine(3)->Active = false;
    ActivateCurves(plot);
    EXPECT_EQ(ActiveCurves(plot).size(), 20u);
    EXPECT_FALSE(plot.GetLine(20)->Active);
    plot.ActiveLimit = false;
    ActivateCurves(plot);
    // Without the limit, a second call also brings back the curves that the first one switched
    // off.
    EXPECT_EQ(ActiveCurves(plot).size(), 23u);
}

TEST(PlotLayers, BoxesStackFromTheTopDepthAndAreCutAtThePlotBottom) {
    TGraphPlot plot;
    OneCurve(plot, {{0, 0}, {10, 100}});
    plot.SetNumLayers(3);
    plot.SetNumLayerPoints(1);
    const struct {
        int pattern;
        long double bottom;
        const char* name;
    } layers[] = {{7, 30, " SAND "}, {1, 60, " CLAY "}, {0, 150, "LAYER 3"}};
    for (int i = 0; i < 3; ++i) {
        // A layer's point holds its pattern number in X and its bottom depth in Y. The top is not
        // stored: it is the bottom of the layer before.
        plot.GetLayerPoint(i, 0).X = layers[i].pattern;
        plot.GetLayerPoint(i, 0).Y = layers[i].bottom;
        plot.GetLayer(i)->Name = layers[i].name;
    }
    // 100 units of depth on 200 pixels make 2 pixels per unit, so the bottoms 30 and 60 lie at
    // rows 60 and 120.
    const TPlotRange r{0, 10, 0, 100};
    const std::vector<TLayerBox> boxes = LayerBoxes(plot, r, {0, 0, 100, 200}, {120, 0, 200, 200});
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].Box, (TPlotRect{120, 0, 199, 61}));  // one pixel further: shared border
    EXPECT_EQ(boxes[1].Box, (TPlotRect{120, 60, 199, 121}));
    EXPECT_EQ(boxes[2].Box, (TPlotRect{120, 120, 199, 200}));  // deeper than the data: cut
    EXPECT_EQ(boxes[2].TextTop, 120);
    // The text span keeps the full depth, 150 x 2 = 300, although the box is cut at 200.
    EXPECT_EQ(boxes[2].TextBottom, 300);
    EXPECT_EQ(boxes[0].Pattern, 7);
    EXPECT_EQ(boxes[2].Name, "LAYER 3");
    // Starting deeper.
    plot.LayerTopDepth = 10;
    // The first box now starts at depth 10, which is row 10 x 2 = 20.
    EXPECT_EQ(LayerBoxes(plot, r, {0, 0, 100, 200}, {120, 0, 200, 200})[0].Box.Top, 20);
    // No layers, or layers without points: no boxes.
    plot.SetNumLayerPoints(0);
    EXPECT_TRUE(LayerBoxes(plot, r, {0, 0, 100, 200}, {120, 0, 200, 200}).empty());
}

}  // namespace
