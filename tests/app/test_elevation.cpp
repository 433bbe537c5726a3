// Tests of the elevation view's geometry: pile outline, bounds, fitting, mapping, read-out text and
// the window and print drawings.
#include <gtest/gtest.h>

#include "ElevationGeometry.h"
#include "test_app_support.h"

using namespace apptest;

namespace {

// A circular pile with sand to 20 and clay to 40 (ft or m).
void Profile(TProgramData& p, long double od, long double length, long double stickup,
             long double taper = 0) {
    // The diameter is in inches or millimetres, the lengths in feet or metres, and the taper in
    // degrees.
    p.Circular = true;
    p.OuterDiameter = od;
    p.PileLength = length;
    p.StickupLength = stickup;
    p.TaperAngle = taper;
    // Sets the count outright, so the profile ends at 40 whatever rows the table held before.
    p.Tables().D().SetRowCount(2);
    SetLayer(p.Tables(), 0, SoilSand, 20);
    SetLayer(p.Tables(), 1, SoilClay, 40);
}

void ExpectCorner(const TWorldPoint& p, long double x, long double y) {
    EXPECT_NEAR(static_cast<double>(p.X), static_cast<double>(x), 1e-12);
    EXPECT_NEAR(static_cast<double>(p.Y), static_cast<double>(y), 1e-12);
}

TEST(Elevation, OutlineAndBaseBoundsOfAPipeWithStickup) {
    TProjectTables t;
    TProgramData p(t);
    t.D().SetRowCount(1);
    SetLayer(t, 0, SoilSand, 60);
    p.OuterDiameter = 24;
    p.StickupLength = 5;
    p.PileLength = 50;
    const TElevation v = BuildElevation(p);
    // Fatal, because the corner checks below index the first outline.
    ASSERT_EQ(v.Outlines.size(), 1u);
    // Corners run head left, head right, tip right, tip left. Y is depth, so the head lies at -5
    // and the tip at 50 - 5 = 45; 24 in is 2 ft, half to each side of x = 0.
    ExpectCorner(v.Outlines[0][0], -1, -5);
    ExpectCorner(v.Outlines[0][1], 1, -5);
    ExpectCorner(v.Outlines[0][2], 1, 45);
    ExpectCorner(v.Outlines[0][3], -1, 45);
    // Each bound is the extent times 1.05. The lower one comes from the layer bottom, 60 x 1.05 =
    // 63, not from the tip at 45.
    EXPECT_NEAR(static_cast<double>(v.BaseBounds.XMin), -1.05, 1e-12);
    EXPECT_NEAR(static_cast<double>(v.BaseBounds.XMax), 1.05, 1e-12);
    EXPECT_NEAR(static_cast<double>(v.BaseBounds.YMin), -5.25, 1e-12);
    EXPECT_NEAR(static_cast<double>(v.BaseBounds.YMax), 63, 1e-12);
}

TEST(Elevation, TaperNarrowsTheTip) {
    TProjectTables t;
    TProgramData p(t);
    Profile(p, 24, 50, 0, 1);
    // The tolerance below is tight enough to hold the code to 3.1416: a full-precision pi would
    // change the tip width by about 4e-6.
    const TElevation v = BuildElevation(p);
    ASSERT_EQ(v.Outlines.size(), 1u);
    // 2 - 2 x 50 x tan(3.1416 / 180)
    EXPECT_NEAR(static_cast<double>(v.Outlines[0][2].X - v.Outlines[0][3].X), 0.2544894246, 1e-9);
    // The head keeps its full width, as the taper is taken off both sides going down.
    EXPECT_NEAR(static_cast<double>(v.Outlines[0][1].X - v.Outlines[0][0].X), 2.0, 1e-12);
}

TEST(Elevation, PileWidthBySectionAndUnits) {
    struct Case {
        const char* what;
        int units;
        long double od, perimeter, width;
    };
    // Without a diameter the width is a quarter of the perimeter, as for a square: 48 / 4 = 12 in
    // = 1 ft, and 1800 / 4 = 450 mm. Profile marks all four cases circular, so it is the zero
    // diameter that leads to the perimeter.
    const Case cases[] = {
        {"circular 24 in", 1, 24, 0, 2},
        {"noncircular perimeter 48 in", 1, 0, 48, 1},
        {"SI 450 mm", 2, 450, 0, 0.45L},
        {"SI noncircular perimeter 1800 mm", 2, 0, 1800, 0.45L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TProjectTables t;
        TProgramData p(t);
        // Comes before the values are entered, because the units switch converts a project's
        // figures; 450 set afterwards stays 450 mm.
        p.SetUnits(c.units);
        Profile(p, c.od, 10, 0);
        p.Perimeter = c.perimeter;
        const TElevation v = BuildElevation(p);
        EXPECT_NEAR(static_cast<double>(v.PileWidth), static_cast<double>(c.width), 1e-12);
        EXPECT_NEAR(static_cast<double>(v.Outlines.at(0)[1].X), static_cast<double>(c.width / 2),
                    1e-12);
    }
}

TEST(Elevation, WithoutLayersNoPileAndDefaultBounds) {
    TProjectTables t;
    TProgramData p(t);
    p.OuterDiameter = 24;
    p.PileLength = 50;
    // Pile sizes are set but the table is emptied, which shows that an outline needs at least one
    // layer.
    t.D().SetRowCount(0);
    const TElevation v = BuildElevation(p);
    EXPECT_TRUE(v.Layers.empty());
    EXPECT_TRUE(v.Outlines.empty());
    EXPECT_EQ(v.BaseBounds.XMin, -10);
    EXPECT_EQ(v.BaseBounds.XMax, 10);
    EXPECT_EQ(v.BaseBounds.YMin, 0);
    EXPECT_EQ(v.BaseBounds.YMax, 10);
}

TEST(Elevation, FittingWidensToTheWindowAspect) {
    const TViewBounds base{-1.05L, 1.05L, -5.25L, 63};
    // Wider than the profile: x times (400 / 300) / (2.1 / 68.25) = 43.33.
    TViewBounds b = FitBounds(base, 400, 300);
    EXPECT_NEAR(static_cast<double>(b.XMin), -45.5, 1e-9);
    // 1.05 x 43.33 = 45.5. Only one axis is widened and the other keeps its bounds, so the whole
    // profile stays in view.
    EXPECT_NEAR(static_cast<double>(b.XMax), 45.5, 1e-9);
    EXPECT_EQ(b.YMin, base.YMin);
    EXPECT_EQ(b.YMax, base.YMax);
    // Taller than the profile: y divided by (100 / 400) / (20 / 10) = 0.125.
    b = FitBounds(TViewBounds{}, 100, 400);
    EXPECT_EQ(b.XMin, -10);
    EXPECT_NEAR(static_cast<double>(b.YMax), 80, 1e-12);
    // A minimised window or a profile without extent keeps the base bounds.
    for (auto [w, h] : {std::pair{400, 0}, std::pair{0, 300}}) {
        b = FitBounds(base, w, h);
        EXPECT_EQ(b.XMax, base.XMax);
        EXPECT_EQ(b.YMax, base.YMax);
    }
    b = FitBounds(TViewBounds{0, 0, 0, 0}, 400, 300);
    EXPECT_EQ(b.XMax, 0);
    EXPECT_EQ(b.YMax, 0);
}

TEST(Elevation, MappingBetweenWorldAndWindow) {
    const TViewBounds b{-10, 10, 0, 10};
    // (0 + 10) / 20 x 200 = 100 and 5 / 10 x 100 = 50. Depth and window y both grow downward, so y
    // is not flipped.
    EXPECT_EQ(WorldToWindow(b, 200, 100, 0, 5), (TViewPixel{100, 50}));
    EXPECT_EQ(WorldToWindow(b, 200, 100, -10, 0), (TViewPixel{0, 0}));
    EXPECT_EQ(WorldToWindow(b, 200, 100, 2.5L, 2.5L), (TViewPixel{125, 25}));
    // 100.5 and 101.5 pixels: halves go to the even neighbour.
    const TViewBounds unit{0, 200, 0, 100};
    EXPECT_EQ(WorldToWindow(unit, 200, 100, 100.5L, 0)->X, 100);
    EXPECT_EQ(WorldToWindow(unit, 200, 100, 101.5L, 0)->X, 102);
    // The y axis rounds the same way: 2.5 goes to 2, where std::round would give 3.
    EXPECT_EQ(WorldToWindow(unit, 200, 100, 0, 2.5L)->Y, 2);
    const auto w = WindowToWorld(b, 200, 100, 50, 25);
    ASSERT_TRUE(w);
    EXPECT_NEAR(static_cast<double>(w->X), -5, 1e-12);
    EXPECT_NEAR(static_cast<double>(w->Y), 2.5, 1e-12);
    // The result is empty when a window side is zero or the bounds have no extent, so callers must
    // test it before use.
    EXPECT_FALSE(WorldToWindow(b, 200, 0, 0, 0));
    EXPECT_FALSE(WindowToWorld(b, 0, 100, 0, 0));
    EXPECT_FALSE(WorldToWindow(TViewBounds{-1, 1, 0, 0}, 200, 100, 0, 0));
}

TEST(Elevation, ReadOutAndLabels) {
    EXPECT_EQ(DepthReadout(12.34L), "  Depth: 12.3");
    EXPECT_EQ(DepthReadout(-3.06L), "  Depth: -3.1");
    EXPECT_EQ(DepthReadout(0), "  Depth: 0.0");
    TProjectTables t;
    TProgramData p(t);
    t.D().SetRowCount(3);
    SetLayer(t, 0, SoilSand, 20);
    SetLayer(t, 1, SoilClay, 35.5);
    SetLayer(t, 2, SoilSilt, 50);
    const TElevation v = BuildElevation(p);
    ASSERT_EQ(v.Layers.size(), 3u);
    // A layer's top is the bottom of the row above, or 0 for the first, and whole numbers print
    // without decimals.
    EXPECT_EQ(LayerLabel(v.Layers[0]), "depth= 0 - 20; Sand");
    EXPECT_EQ(LayerLabel(v.Layers[1]), "depth= 20 - 35.5; Clay");
    EXPECT_EQ(LayerLabel(v.Layers[2]), "depth= 35.5 - 50; Silt");
}

TEST(Elevation, WindowDrawingOfLayersAndPile) {
    TProjectTables t;
    TProgramData p(t);
    Profile(p, 24, 30, 0);
    const TElevation v = BuildElevation(p);
    // Chosen for 10 pixels per foot on both axes: 200 / 20 and 400 / 40.
    const TViewBounds b{-10, 10, 0, 40};
    const TProfileDrawing d = WindowDrawing(v, b, 200, 400, 13);
    // Ground, 20 hatch strokes, two layer bottoms.
    ASSERT_EQ(d.Lines.size(), 23u);
    EXPECT_EQ(d.Lines[0].A, (TViewPixel{0, 0}));
    EXPECT_EQ(d.Lines[0].B, (TViewPixel{200, 0}));
    EXPECT_EQ(d.Lines[1].A, (TViewPixel{120, 0}));
    EXPECT_EQ(d.Lines[1].B, (TViewPixel{135, 5}));
    // The last of the 20 strokes starts at 500, beyond the 200 pixel window: the number of strokes
    // does not follow the width.
    EXPECT_EQ(d.Lines[20].A, (TViewPixel{500, 0}));
    EXPECT_EQ(d.Lines[21].A, (TViewPixel{0, 200}));
    EXPECT_EQ(d.Lines[22].B, (TViewPixel{200, 400}));
    ASSERT_EQ(d.Labels.size(), 2u);
    EXPECT_EQ(d.Labels[0].Text, "depth= 0 - 20; Sand");
    // Text sits one text height, 13, below the layer's top line; the second label is at 200 + 13.
    EXPECT_EQ(d.Labels[0].TopLeft, (TViewPixel{0, 13}));
    EXPECT_EQ(d.Labels[1].Text, "depth= 20 - 40; Clay");
    EXPECT_EQ(d.Labels[1].TopLeft, (TViewPixel{0, 213}));
    ASSERT_EQ(d.Piles.size(), 1u);
    // Half of 2 ft is 10 pixels about the centre 100, and the tip is at 30 x 10 = 300.
    const std::array<TViewPixel, 4> pile{{{90, 0}, {110, 0}, {110, 300}, {90, 300}}};
    EXPECT_EQ(d.Piles[0], pile);
}

TEST(Elevation, SiltIsNamedAtItsTopLine) {
    TProjectTables t;
    TProgramData p(t);
    t.D().SetRowCount(2);
    SetLayer(t, 0, SoilSand, 10);
    SetLayer(t, 1, SoilSilt, 40);
    const TProfileDrawing d =
        WindowDrawing(BuildElevation(p), TViewBounds{-10, 10, 0, 40}, 200, 400, 13);
    ASSERT_EQ(d.Labels.size(), 2u);
    // Unlike sand and clay, silt gets its bare name, placed on the top line itself (10 x 10 = 100)
    // without the text height added. LayerLabel still gives the full depth text for silt.
    EXPECT_EQ(d.Labels[1].Text, "Silt");
    EXPECT_EQ(d.Labels[1].TopLeft, (TViewPixel{0, 100}));
}

TEST(Elevation, ProfileWithoutDepthDrawsTheBackgroundOnly) {
    TProjectTables t;
    TProgramData p(t);
    t.D().SetRowCount(1);
    SetLayer(t, 0, SoilSand, 0);
    const TElevation v = BuildElevation(p);  // no pile, no depth
    // A bottom at 0 leaves no depth to scale by, so nothing can be mapped and only the background
    // remains.
    const TProfileDrawing w = WindowDrawing(v, FitBounds(v.BaseBounds, 300, 200), 300, 200, 13);
    EXPECT_TRUE(w.Lines.empty());
    EXPECT_TRUE(w.Piles.empty());
    EXPECT_EQ(w.Background.Right, 300);
    const TProfileDrawing print = PrintDrawing(v, 1100, 850, 40);
    EXPECT_TRUE(print.Lines.empty());
    EXPECT_TRUE(print.Piles.empty());
    EXPECT_EQ(print.Background.Left, 110);
    // No layers at all: the background alone as well.
    t.D().SetRowCount(0);
    EXPECT_TRUE(PrintDrawing(BuildElevation(p), 1100, 850, 40).Lines.empty());
}

TEST(Elevation, PrintedProfileAndPile) {
    TProjectTables t;
    TProgramData p(t);
    Profile(p, 24, 30, 0);
    // 0 to 40 ft over 0.8 x 850 = 680 pixels: 17 pixels a foot, ground at 85.
    const TProfileDrawing d = PrintDrawing(BuildElevation(p), 1100, 850, 40);
    // The margins are a tenth of the page on each side: 110 of 1100 and 85 of 850.
    EXPECT_EQ(d.Background.Left, 110);
    EXPECT_EQ(d.Background.Top, 85);
    EXPECT_EQ(d.Background.Right, 990);
    EXPECT_EQ(d.Background.Bottom, 765);
    // Ground, 10 strokes, two bottoms.
    ASSERT_EQ(d.Lines.size(), 13u);
    EXPECT_EQ(d.Lines[0].A, (TViewPixel{110, 85}));
    EXPECT_EQ(d.Lines[0].B, (TViewPixel{990, 85}));
    // round(0.35 x 850) = round(297.5) = 298; round(0.365 x 850) = round(310.25) = 310.
    EXPECT_EQ(d.Lines[1].A, (TViewPixel{348, 85}));
    // Both ends of the stroke are the rounded figures above plus 50: 298 + 50 = 348 and 310 + 50 =
    // 360.
    EXPECT_EQ(d.Lines[1].B, (TViewPixel{360, 155}));
    // 20 x 17 + 85 = 425. The last bottom, 40 x 17 + 85 = 765, meets the lower edge of the
    // background.
    EXPECT_EQ(d.Lines[11].A, (TViewPixel{110, 425}));
    EXPECT_EQ(d.Lines[12].A, (TViewPixel{110, 765}));
    ASSERT_EQ(d.Labels.size(), 2u);
    // x at round(0.15 x 850) = round(127.5) = 128.
    EXPECT_EQ(d.Labels[0].TopLeft, (TViewPixel{128, 125}));
    // The text height of 40 is added to the layer's top line: 85 + 40 = 125 and 425 + 40 = 465.
    EXPECT_EQ(d.Labels[1].TopLeft, (TViewPixel{128, 465}));
    // The 2 ft pile: half-width 1 ft = 17 pixels about x = 550, down to 30 ft.
    ASSERT_EQ(d.Piles.size(), 1u);
    // 550 is the middle of the page, and the tip is at 30 x 17 + 85 = 595.
    const std::array<TViewPixel, 4> pile{{{533, 85}, {567, 85}, {567, 595}, {533, 595}}};
    EXPECT_EQ(d.Piles[0], pile);
}

TEST(Elevation, PrintedStickupAndTaper) {
    TProjectTables t;
    TProgramData p(t);
    // With 5 ft above ground the tip ends at 25 ft, so the last layer, not the pile, sets the
    // lower end of the scale.
    Profile(p, 24, 30, 5, 1);
    // From the head at -5 ft to the last bottom at 40 ft: 680 / 45 pixels a foot.
    const TProfileDrawing d = PrintDrawing(BuildElevation(p), 1100, 850, 40);
    EXPECT_EQ(d.Lines[0].A.Y, 161);  // ground: 5 x 15.111 + 85 = 160.56
    ASSERT_EQ(d.Piles.size(), 1u);
    EXPECT_EQ(d.Piles[0][0].Y, 85);   // head at the top of the profile
    EXPECT_EQ(d.Piles[0][2].Y, 538);  // tip at 25 ft: 30 x 15.111 + 85 = 538.3
    // The tip is narrower than the head.
    EXPECT_LT(d.Piles[0][2].X - d.Piles[0][3].X, d.Piles[0][1].X - d.Piles[0][0].X);
}

}  // namespace

// Checks relations between the rectangles, not fixed positions, so the label and button may be
// moved within the bar without breaking it.
TEST(Elevation, LabelAndButtonInABarAboveTheDrawing) {
    // Rectangles that only share an edge do not overlap, as the comparisons are strict.
    const auto overlap = [](const TPixelRect& a, const TPixelRect& b) {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    };
    const struct {
        int width, height, labelW, labelH, buttonW, buttonH;
    } cases[] = {
        {520, 440, 84, 17, 80, 30},    // the window's own size
        {1600, 1000, 84, 17, 80, 30},  // maximised
        {160, 120, 84, 17, 80, 30},    // the smallest
        {520, 440, 140, 40, 60, 20},   // a label higher than the button
        {520, 20, 84, 17, 80, 30},     // lower than the bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const TSideViewLayout l =
            SideViewLayout(c.width, c.height, c.labelW, c.labelH, c.buttonW, c.buttonH);
        // The controls keep their sizes in every case, even in a window lower than the button.
        EXPECT_EQ(l.Label.Right - l.Label.Left, c.labelW);
        EXPECT_EQ(l.Label.Bottom - l.Label.Top, c.labelH);
        EXPECT_EQ(l.Button.Right - l.Button.Left, c.buttonW);
        EXPECT_EQ(l.Button.Bottom - l.Button.Top, c.buttonH);
        EXPECT_FALSE(overlap(l.Label, l.Button));
        EXPECT_GT(l.Label.Left, 0);
        EXPECT_GT(l.Label.Top, 0);
        EXPECT_GT(l.Button.Top, 0);
        // The drawing: the whole width, from below both to the bottom.
        EXPECT_EQ(l.Drawing.Left, 0);
        EXPECT_EQ(l.Drawing.Right, c.width);
        EXPECT_EQ(l.Drawing.Bottom, c.height);
        EXPECT_LE(l.Drawing.Top, c.height);
        // In the 20 pixel window there is no room below a 30 pixel button; the drawing's top may
        // then equal the window height, which leaves it empty but never of negative height.
        if (l.Drawing.Top < c.height) {
            EXPECT_GT(l.Drawing.Top, std::max(l.Label.Bottom, l.Button.Bottom));
        }
    }
}
