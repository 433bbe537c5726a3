// The arithmetic of the plot window's commands: band zoom and zoom-out, the read-out, legend rows,
// printed page margins and the saved bitmap's size.
#include <gtest/gtest.h>

#include "PlotInteraction.h"

namespace {

// A 400 x 400 pixel plot over x 0 .. 100 and y 0 .. 200: one pixel is 0.25
// in x and 0.5 in y.
const TPlotRect Rect{100, 50, 500, 450};
const TPlotRange Full{0, 100, 0, 200};

void ExpectRange(const TPlotRange& r, long double x0, long double x1, long double y0,
                 long double y1) {
    EXPECT_NEAR(static_cast<double>(r.XMin), static_cast<double>(x0), 1e-9);
    EXPECT_NEAR(static_cast<double>(r.XMax), static_cast<double>(x1), 1e-9);
    EXPECT_NEAR(static_cast<double>(r.YMin), static_cast<double>(y0), 1e-9);
    EXPECT_NEAR(static_cast<double>(r.YMax), static_cast<double>(y1), 1e-9);
}

TEST(BandZoom, ZoomsToTheBandOrToATwentiethOfTheFullRangeInsideIt) {
    const struct {
        const char* what;
        TPixel press, release;
        bool xOnTop;
        long double x0, x1, y0, y1;
    } cases[] = {
        // 25 .. 50 and 50 .. 100: wider than 1/20 (5 and 10), taken as drawn.
        {"plain band", {200, 150}, {300, 250}, true, 25, 50, 50, 100},
        {"dragged backwards", {300, 250}, {200, 150}, true, 25, 50, 50, 100},
        // y grows upward: pixel 150 is y 150, pixel 250 is y 100.
        {"y upward", {200, 150}, {300, 250}, false, 25, 50, 100, 150},
        // 25 .. 26 and 50 .. 52 are narrower than 5 and 10: a twentieth
        // around the centres 25.5 and 51.
        {"tiny band", {200, 150}, {204, 154}, true, 23, 28, 46, 56},
        // Centred on 0.5 and 1 the twentieth would start below 0: moved up.
        {"at the minimum edge", {100, 50}, {104, 54}, true, 0, 5, 0, 10},
        // Centred on 99.5 and 199 it would end past the top: moved down.
        {"at the maximum edge", {496, 446}, {500, 450}, true, 95, 100, 190, 200},
        // Released outside the plot: held at its lower right corner.
        {"released outside", {200, 150}, {700, 600}, true, 25, 100, 50, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = ZoomToBand(c.press, c.release, Full, Full, Rect, c.xOnTop);
        ASSERT_TRUE(r.has_value());
        ExpectRange(*r, c.x0, c.x1, c.y0, c.y1);
    }
}

TEST(BandZoom, AClickOrABandWithoutWidthOrHeightDoesNotZoom) {
    EXPECT_FALSE(ZoomToBand({200, 150}, {200, 150}, Full, Full, Rect, true));
    EXPECT_FALSE(ZoomToBand({200, 150}, {300, 150}, Full, Full, Rect, true));
    EXPECT_FALSE(ZoomToBand({200, 150}, {200, 250}, Full, Full, Rect, true));
}

TEST(BandZoom, ABandInAZoomedPlotUsesTheShownRange) {
    // Shown x 20 .. 40, y 100 .. 200: pixel 200 is x 25, pixel 150 is y 125.
    const TPlotRange shown{20, 40, 100, 200};
    const auto r = ZoomToBand({200, 150}, {300, 250}, shown, Full, Rect, true);
    ASSERT_TRUE(r.has_value());
    // x 25 .. 30 is exactly a twentieth; y 125 .. 150 is wider than 10.
    ExpectRange(*r, 25, 30, 125, 150);
}

TEST(ZoomOut, DoublesTheRangeAroundThePointInsideTheFullRange) {
    // Fully zoomed out: the full range stays.
    ExpectRange(ZoomOutAt({300, 250}, Full, Full, Rect, true), 0, 100, 0, 200);
    ExpectRange(ZoomOutAt({100, 450}, Full, Full, Rect, true), 0, 100, 0, 200);
    // Shown x 20 .. 30, y 40 .. 60; pixel (200, 150) is (22.5, 45): twice
    // the width around it.
    ExpectRange(ZoomOutAt({200, 150}, {20, 30, 40, 60}, Full, Rect, true), 12.5, 32.5, 25, 65);
    // Near the edges the point is held so that the range stays inside.
    ExpectRange(ZoomOutAt({100, 450}, {0, 10, 190, 200}, Full, Rect, true), 0, 20, 180, 200);
    // A wide zoom doubles to at most the full width.
    ExpectRange(ZoomOutAt({300, 250}, {10, 80, 0, 150}, Full, Rect, true), 0, 100, 0, 200);
}

TEST(ReadOut, CaptionThenBothValuesInFiveDigits) {
    EXPECT_EQ(ReadOutCaption("Total Capacity", 12.345678L, 2500),
              "Total Capacity X: 12.346 Y: 2500");
    EXPECT_EQ(ReadOutCaption("Q-w", 0.5L, -3), "Q-w X: 0.5 Y: -3");
    EXPECT_EQ(ReadOutCaption("Q-w", 123456.7L, 0), "Q-w X: 1.2346E+5 Y: 0");
}

TEST(LegendRows, OneRowPerActiveCurveWithItsName) {
    TGraphPlot plot;
    plot.SetNumLines(5);
    plot.GetLine(1)->Active = false;
    plot.GetLine(2)->Name = "FHWA";
    const std::vector<TLegendRow> rows = LegendRowsOf(plot);
    const std::vector<TLegendRow> expected = {
        {0, "Curve #1"}, {2, "FHWA"}, {3, "Curve #4"}, {4, "Curve #5"}};
    EXPECT_EQ(rows, expected);
}

TEST(PrintMargins, MarginsInPixelsNeverInsideThePhysicalOffsets) {
    // A Letter page at 600 pixels per inch with offsets of 1/6 and 1/8 inch:
    // printable 8.5 x 600 - 200 by 11 x 600 - 150 pixels.
    const TPrinterPage page{600, 600, 100, 75, 4900, 6450};
    EXPECT_EQ(MarginPixels({}, page), (TPlotRect{600, 600, 600, 600}));
    // One inch all round is 600 .. 5100 - 600 across and 600 .. 6600 - 600
    // down on the paper, less the offsets in the printable region.
    EXPECT_EQ(PrintArea({}, page), (TPlotRect{500, 525, 4400, 5925}));
    // Margins below the offsets (60 and 30 pixels) use the offsets: the
    // whole printable region.
    EXPECT_EQ(MarginPixels({100, 50, 100, 50}, page), (TPlotRect{100, 75, 100, 75}));
    EXPECT_EQ(PrintArea({100, 50, 100, 50}, page), (TPlotRect{0, 0, 4900, 6450}));
    // Halves round to the even neighbour: 500.5 -> 500, 501.5 -> 502; P and
    // Q apart.
    const TPrinterPage odd{500, 300, 0, 0, 4250, 3300};
    EXPECT_EQ(MarginPixels({1001, 1000, 1003, 2500}, odd), (TPlotRect{500, 300, 502, 750}));
}

TEST(BitmapSize, RoundedInSixtyFourBitsAndRefusedAboveTheLimit) {
    const TBitmapSize a = BitmapSizeFor(4, 6, 72);
    EXPECT_EQ(a.Height, 288);
    EXPECT_EQ(a.Width, 432);
    EXPECT_TRUE(BitmapSizeAllowed(a));
    // 2.5 x 11 = 27.5 rounds to the even 28; 2.1 x 10 is a hair above 21.
    const TBitmapSize b = BitmapSizeFor(2.5L, 2.1L, 11);
    EXPECT_EQ(b.Height, 28);
    EXPECT_EQ(BitmapSizeFor(2, 2.1L, 10).Width, 21);
    // The largest pixels per inch the dialog takes: far past 32 bits, counted
    // exactly and refused.
    const TBitmapSize huge = BitmapSizeFor(6, 6, 2147483647);
    EXPECT_EQ(huge.Width, 12884901882LL);
    EXPECT_FALSE(BitmapSizeAllowed(huge));
    // 8192 x 8192 x 4 bytes is exactly 256 MiB; one more row is too much.
    EXPECT_TRUE(BitmapSizeAllowed({8192, 8192}));
    EXPECT_FALSE(BitmapSizeAllowed({8192, 8193}));
    // Sides are limited on their own too.
    EXPECT_FALSE(BitmapSizeAllowed({32768, 10}));
    EXPECT_FALSE(BitmapSizeAllowed({0, 10}));
}

TEST(ActiveCurveRows, StatesToggleAndRowsReadStateBlanksName) {
    EXPECT_STREQ(ActiveYes, " yes : ");
    EXPECT_STREQ(ActiveNo, " no  : ");
    EXPECT_EQ(ToggledState(" yes : "), " no  : ");
    EXPECT_EQ(ToggledState(" no  : "), " yes : ");
    EXPECT_EQ(ActiveRowText(" yes : ", "FHWA"), " yes :    FHWA");
}

}  // namespace
