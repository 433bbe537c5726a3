// Drawing a plot offscreen into fixed-size images, checked with pixel probes.
#include <cmath>
#include <limits>

#include "PlotPaint.h"
#include "plot_test_support.h"

namespace {

using namespace plottest;

constexpr int W = 800, H = 600, Dpi = 96;

// Two curves over 0..120 by 0..80 and three soil layers.
void FillDepthPlot(TGraphPlot& plot) {
    plot.XCaption = "Total Capacity ";
    plot.XUnits = "F1";
    plot.YCaption = "Depth ";
    plot.YUnits = "L2";
    AddCurve(plot, {{0, 0}, {50, 20}, {100, 40}, {120, 80}});
    AddCurve(plot, {{0, 0}, {30, 40}, {45, 60}, {60, 80}});
    AddLayer(plot, 7, 30, " SAND ");
    AddLayer(plot, 1, 60, " CLAY ");
    AddLayer(plot, 0, 100, "LAYER 3");
}

TEST(PlotRender, FrameCurvesAndLayerStrip) {
    TGraphPlot plot;
    FillDepthPlot(plot);
    plot.ShowLayers = true;
    const TPlotRange range = ComputeDataRange(plot);
    ASSERT_EQ(range.XMax, 120);
    ASSERT_EQ(range.YMax, 80);
    const QImage img = RenderPlotImage(plot, range, W, H, Dpi, Dpi);
    SaveImage(img, "depth_plot_with_layers");

    const TPlotDrawState s =
        WindowDrawState(plot, range, {0, 0, W, H}, Dpi, Dpi, TPlotSurfaceKind::Bitmap);
    const TPlotRect r = s.Layout.Plot;
    // A bitmap keeps an inch for the strip, as the window does.
    ASSERT_EQ(r, (TPlotRect{41, 41, 673, 569}));
    ASSERT_EQ(s.Layout.Strip, (TPlotRect{692, 41, 769, 569}));
    // The frame's corners, and white just outside its right edge.
    EXPECT_EQ(Rgb(img, r.Left, r.Top), 0x000000u);
    EXPECT_EQ(Rgb(img, r.Right, r.Top), 0x000000u);
    EXPECT_EQ(Rgb(img, r.Left, r.Bottom), 0x000000u);
    EXPECT_EQ(Rgb(img, r.Right, r.Bottom), 0x000000u);
    EXPECT_EQ(Rgb(img, r.Right, 100), 0x000000u);
    EXPECT_EQ(Rgb(img, r.Right + 1, 100), 0xFFFFFFu);

    // The second active curve is blue and passes through its points; depth grows downward.
    const TPixel p = DataToPixel(30, 40, range, r, true);
    EXPECT_EQ(p, (TPixel{199, 305}));
    EXPECT_EQ(Rgb(img, p.X, p.Y), 0x0000FFu);
    const TPixel q = DataToPixel(100, 40, range, r, true);
    EXPECT_EQ(Rgb(img, q.X, q.Y), 0x000000u);

    // Layer strip: sand dotted sparsely, clay hatched densely, the third box
    // empty; the boxes stop at the plot bottom. The probes stay clear of the names.
    const QRect sand(743, 50, 22, 60), clay(743, 250, 22, 60), plain(743, 445, 8, 20);
    const double sandShare = DarkPixels(img, sand) / double(sand.width() * sand.height());
    const double clayShare = DarkPixels(img, clay) / double(clay.width() * clay.height());
    EXPECT_GT(sandShare, 0.005);
    EXPECT_LT(sandShare, 0.05);
    EXPECT_GT(clayShare, 0.08);
    EXPECT_LT(clayShare, 0.2);
    EXPECT_EQ(DarkPixels(img, plain), 0);
    EXPECT_EQ(Rgb(img, 692, 300), 0x000000u);  // box side
    EXPECT_EQ(DarkPixels(img, QRect(692, 572, 77, 25)), 0);
}

TEST(PlotRender, AxisLabelsFollowTheOrientation) {
    for (bool xOnTop : {true, false}) {
        TGraphPlot plot;
        FillDepthPlot(plot);
        plot.XOnTop = xOnTop;
        const TPlotRange range = ComputeDataRange(plot);
        const QImage img = RenderPlotImage(plot, range, W, H, Dpi, Dpi);
        SaveImage(img, xOnTop ? "x_on_top" : "x_at_bottom");
        const TPlotRect r = WindowDrawState(plot, range, {0, 0, W, H}, Dpi, Dpi).Layout.Plot;
        const QRect above(r.Left + 1, 0, r.Right - r.Left - 1, r.Top - 2);
        const QRect below(r.Left + 1, r.Bottom + 2, r.Right - r.Left - 1, H - r.Bottom - 3);
        if (xOnTop) {
            EXPECT_GT(DarkPixels(img, above), 50);
            EXPECT_EQ(DarkPixels(img, below), 0);
        } else {
            EXPECT_EQ(DarkPixels(img, above), 0);
            EXPECT_GT(DarkPixels(img, below), 50);
        }
        // The y title and labels stand left of the plot.
        EXPECT_GT(DarkPixels(img, QRect(0, 0, r.Left - 1, H)), 50);
    }
}

TEST(PlotRender, LegendBoxOnABitmapShowsVisibleCurvesOnly) {
    TGraphPlot plot;
    FillDepthPlot(plot);
    const TPlotRange range = ComputeDataRange(plot);
    const TPlotDrawState s =
        WindowDrawState(plot, range, {0, 0, W, H}, Dpi, Dpi, TPlotSurfaceKind::Bitmap);
    const QRect corner(s.Layout.Plot.Right - 150, s.Layout.Plot.Bottom - 60, 149, 59);
    QImage img = RenderPlotImage(plot, range, W, H, Dpi, Dpi);
    SaveImage(img, "legend_box");
    EXPECT_GT(PixelsOf(img, corner, 0x0000FF), 5);
    plot.GetLine(1)->Visible = false;
    img = RenderPlotImage(plot, range, W, H, Dpi, Dpi);
    EXPECT_EQ(PixelsOf(img, QRect(0, 0, W, H), 0x0000FF), 0);
}

TEST(PlotRender, ASurfaceSmallerThanAnInchStaysWhite) {
    TGraphPlot plot;
    FillDepthPlot(plot);
    const QImage img = RenderPlotImage(plot, ComputeDataRange(plot), 95, 300, Dpi, Dpi);
    EXPECT_EQ(DarkPixels(img, img.rect()), 0);
    EXPECT_EQ(PixelsOf(img, img.rect(), 0xFFFFFF), 95 * 300);
}

TEST(PlotRender, NonFiniteAndHugeDataStillDrawTheFrame) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    TGraphPlot plot;
    AddCurve(
        plot,
        {{0, 0}, {nan, 3}, {1e4000L, -1e4000L}, {5, std::numeric_limits<long double>::infinity()}});
    const TPlotRange range = ComputeDataRange(plot);
    const QImage img = RenderPlotImage(plot, range, W, H, Dpi, Dpi);
    SaveImage(img, "huge_data");
    const TPlotRect r = WindowDrawState(plot, range, {0, 0, W, H}, Dpi, Dpi).Layout.Plot;
    EXPECT_EQ(Rgb(img, r.Left, r.Top), 0x000000u);
    EXPECT_EQ(Rgb(img, r.Right, r.Bottom), 0x000000u);
}

TEST(PlotRender, ResolutionScalesTheDrawing) {
    // The same plot at 192 pixels per inch on twice the pixels: same layout, scaled.
    TGraphPlot plot;
    FillDepthPlot(plot);
    const TPlotRange range = ComputeDataRange(plot);
    const QImage img = RenderPlotImage(plot, range, 2 * W, 2 * H, 2 * Dpi, 2 * Dpi);
    SaveImage(img, "depth_plot_192dpi");
    const TPlotDrawState s = WindowDrawState(plot, range, {0, 0, 2 * W, 2 * H}, 2 * Dpi, 2 * Dpi);
    EXPECT_EQ(s.SurfaceFontHeight, 28);
    const TPlotRect r = s.Layout.Plot;
    EXPECT_EQ(r.Left, 2 * 41 + 1);  // fh / 8 is truncated at each size
    EXPECT_EQ(Rgb(img, r.Left, r.Top), 0x000000u);
    const TPixel p = DataToPixel(30, 40, range, r, true);
    EXPECT_EQ(Rgb(img, p.X, p.Y), 0x0000FFu);
}

}  // namespace
