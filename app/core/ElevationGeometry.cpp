// ElevationGeometry: the elevation view's drawing worked out without a window: the pile outline and
// the soil layers in world units, the view's bounds, the world-window mapping, the depth read-out
// and the lines, labels and pile of the window and of the printed profile in pixels.
#include "ElevationGeometry.h"

#include <algorithm>
#include <cmath>

#include "ProjectTables.h"

namespace {

bool Finite(long double v) { return std::isfinite(v); }

// Pixels from a finite value; values beyond any surface are held far outside it.
int Pixel(long double v) {
    // The limit lies well inside the range of a 32-bit int, so the cast is defined and a text
    // height can still be added to the result. The finite test has to come first, because clamp
    // passes a NaN through.
    constexpr long double limit = 1.0e9L;
    if (!Finite(v)) return 0;
    return static_cast<int>(Round(std::clamp(v, -limit, limit)));
}

// The two differences are the divisors of the mappings below, so a zero, infinite or NaN extent is
// refused here. A negative extent passes.
bool HasExtent(const TViewBounds& b) {
    const long double dx = b.XMax - b.XMin;
    const long double dy = b.YMax - b.YMin;
    return Finite(dx) && Finite(dy) && dx != 0 && dy != 0;
}

}  // namespace

TElevation BuildElevation(const TProgramData& data) {
    TElevation view;
    const TGridTable& d = data.Tables().D();
    // The table holds only layer bottoms, so each bottom is carried over as the next layer's top,
    // both as number and as text. Bottoms of 10 and 25 give layers 0 to 10 and 10 to 25.
    long double top = 0;
    std::string topText = "0";
    for (int i = 0; i < d.RowCount(); ++i) {
        TProfileLayer layer;
        layer.Type = d.GetInteger(SoilColumn::Type, i);
        layer.Top = top;
        layer.TopText = topText;
        layer.Bottom = d.GetColumn(SoilColumn::Bottom)->GetFloat(i);
        layer.BottomText = d.GetColumn(SoilColumn::Bottom)->GetCellText(i);
        top = layer.Bottom;
        topText = layer.BottomText;
        view.Layers.push_back(layer);
    }
    view.PileLength = data.PileLength;
    view.StickupLength = data.StickupLength;
    long double w = data.OuterDiameter;
    // Without a diameter the pile is drawn as wide as the side of a square with the given
    // perimeter. A perimeter of 1600 gives 400, and 0.4 after the division by 1000.
    if (w < 0.0001L) w = data.Perimeter / 4;
    w /= data.Units == 1 ? 12 : 1000;
    view.PileWidth = w;
    // Without layers the view keeps its pile sizes but gets no outline and no computed bounds.
    if (view.Layers.empty()) return view;

    // 3.1416 as the program has always used it here, not pi to full precision.
    const long double t = std::tan(data.TaperAngle * 3.1416L / 180);
    const long double psl = data.StickupLength;
    const long double tl = data.PileLength;
    // Corners run head left, head right, tip right, tip left; the bounds and both drawings rely on
    // this order. Depth grows downwards from the ground at 0, so a length of 20 with a stickup of
    // 2 runs from -2 to 18. The taper moves each side inwards by the length times its tangent.
    TPileOutline outline{
        {{-w / 2, -psl}, {w / 2, -psl}, {w / 2 - tl * t, tl - psl}, {-w / 2 + tl * t, tl - psl}}};
    view.Outlines.push_back(outline);

    // Starting from zero keeps the ground line and the pile axis within the bounds, even when the
    // pile head lies below ground.
    TViewBounds b{0, 0, 0, 0};
    for (const TPileOutline& o : view.Outlines) {
        b.XMin = std::min({b.XMin, o[0].X, o[3].X});
        b.XMax = std::max({b.XMax, o[1].X, o[2].X});
        b.YMin = std::min({b.YMin, o[0].Y, o[1].Y});
        b.YMax = std::max({b.YMax, o[2].Y, o[3].Y});
    }
    b.YMax = std::max(b.YMax, view.Layers.back().Bottom);
    // The margin scales each bound away from zero, so -1 to 20 becomes -1.05 to 21, while a bound
    // of 0 gets no margin.
    b.XMin *= 1.05L;
    b.XMax *= 1.05L;
    b.YMin *= 1.05L;
    b.YMax *= 1.05L;
    view.BaseBounds = b;
    return view;
}

// Widens one axis until a world unit covers as many pixels across as down. Pass the base bounds on
// every resize: bounds already fitted would only grow further.
TViewBounds FitBounds(const TViewBounds& base, int width, int height) {
    TViewBounds b = base;
    // A minimised or not yet laid out window keeps the base bounds; the next
    // resize fits them again.
    if (width <= 0 || height <= 0 || !HasExtent(base)) return b;
    const long double a =
        (static_cast<long double>(width) / height) / ((b.XMax - b.XMin) / (b.YMax - b.YMin));
    if (!Finite(a) || a <= 0) return b;
    // Base bounds of -1 to 1 across and 0 to 20 down in a 400 by 400 window give a = 1 / 0.1 = 10,
    // so the width becomes -10 to 10. Below 1, dividing by a enlarges the depth range instead.
    if (a >= 1) {
        b.XMin *= a;
        b.XMax *= a;
    } else {
        b.YMin /= a;
        b.YMax /= a;
    }
    return b;
}

std::optional<TViewPixel> WorldToWindow(const TViewBounds& b, int width, int height, long double x,
                                        long double y) {
    if (width <= 0 || height <= 0 || !HasExtent(b)) return std::nullopt;
    const long double px = width * (x - b.XMin) / (b.XMax - b.XMin);
    const long double py = height * (y - b.YMin) / (b.YMax - b.YMin);
    // Tested before Pixel, which would turn an overflowed value into 0, a position that looks
    // real.
    if (!Finite(px) || !Finite(py)) return std::nullopt;
    return TViewPixel{Pixel(px), Pixel(py)};
}

std::optional<TWorldPoint> WindowToWorld(const TViewBounds& b, int width, int height, int px,
                                         int py) {
    if (width <= 0 || height <= 0 || !HasExtent(b)) return std::nullopt;
    // The inverse of WorldToWindow, up to the rounding to whole pixels. The cast comes before the
    // division, which would otherwise drop the fraction.
    return TWorldPoint{static_cast<long double>(px) / width * (b.XMax - b.XMin) + b.XMin,
                       static_cast<long double>(py) / height * (b.YMax - b.YMin) + b.YMin};
}

// The limit is where rounding to one decimal would reach 1000000.0, a seventh integer digit. A NaN
// fails the comparison and takes the general form.
std::string DepthReadout(long double depth) {
    // One decimal; beyond six integer digits the general form keeps it short.
    const std::string text =
        std::fabs(depth) < 999999.95L ? FormatFixed(depth, 1) : FormatGeneral(depth, 6);
    return "  Depth: " + text;
}

std::string LayerLabel(const TProfileLayer& layer) {
    const char* name = layer.Type == SoilSand ? "Sand" : layer.Type == SoilClay ? "Clay" : "Silt";
    return "depth= " + layer.TopText + " - " + layer.BottomText + "; " + name;
}

TSideViewLayout SideViewLayout(int width, int height, int labelWidth, int labelHeight,
                               int buttonWidth, int buttonHeight) {
    constexpr int margin = 6;  // around the bar's contents
    constexpr int gap = 16;    // between the label and the button
    // The taller of label and button sets the bar height, and both are centred in it: heights 16
    // and 24 give a bar of 36, with tops at 10 and 6.
    const int bar = std::max(labelHeight, buttonHeight) + 2 * margin;
    TSideViewLayout out;
    const int labelTop = (bar - labelHeight) / 2;
    out.Label = {2 * margin, labelTop, 2 * margin + labelWidth, labelTop + labelHeight};
    const int buttonLeft = out.Label.Right + gap;
    const int buttonTop = (bar - buttonHeight) / 2;
    out.Button = {buttonLeft, buttonTop, buttonLeft + buttonWidth, buttonTop + buttonHeight};
    const int w = std::max(width, 0);
    // In a window lower than the bar the drawing's top is held at the window height, so the area
    // becomes empty instead of inverted.
    out.Drawing = {0, std::min(bar, std::max(height, 0)), w, std::max(height, 0)};
    return out;
}

TProfileDrawing WindowDrawing(const TElevation& view, const TViewBounds& bounds, int width,
                              int height, int textHeight) {
    TProfileDrawing out;
    out.Background = {0, 0, std::max(width, 0), std::max(height, 0)};
    auto map = [&](long double x, long double y) {
        return WorldToWindow(bounds, width, height, x, y);
    };
    if (!map(0, 0)) return out;  // nothing maps: the background alone
    for (size_t i = 0; i < view.Layers.size(); ++i) {
        const TProfileLayer& layer = view.Layers[i];
        const int bottom = map(0, layer.Bottom)->Y;
        const int top = map(0, layer.Top)->Y;
        const int ground = map(0, 0)->Y;
        if (i == 0) {
            out.Lines.push_back({{0, ground}, {width, ground}});
            // The ground hatching has fixed pixel places whatever the window width: its strokes
            // start at 120, 140 and so on up to 500.
            for (int j = 1; j <= 20; ++j)
                out.Lines.push_back({{20 * j + 100, ground}, {20 * j + 115, ground + 5}});
        }
        out.Lines.push_back({{0, bottom}, {width, bottom}});
        if (layer.Type == SoilSilt)
            out.Labels.push_back({"Silt", {0, top}});
        else
            out.Labels.push_back({LayerLabel(layer), {0, top + textHeight}});
    }
    for (const TPileOutline& o : view.Outlines) {
        std::array<TViewPixel, 4> corners;
        for (size_t k = 0; k < 4; ++k) corners[k] = *map(o[k].X, o[k].Y);
        out.Piles.push_back(corners);
    }
    return out;
}

TProfileDrawing PrintDrawing(const TElevation& view, int width, int height, int textHeight) {
    TProfileDrawing out;
    const long double pw = width;
    const long double ph = height;
    out.Background = {Pixel(0.1L * pw), Pixel(0.1L * ph), Pixel(0.9L * pw), Pixel(0.9L * ph)};
    if (view.Layers.empty() || width <= 0 || height <= 0) return out;

    // The depths shown: the ground line (or a higher pile head) to the last
    // layer's bottom (or a deeper pile tip).
    long double upper = 0;
    long double lower = view.Layers.back().Bottom;
    for (const TPileOutline& o : view.Outlines) {
        upper = std::min({upper, o[0].Y, o[1].Y});
        lower = std::max({lower, o[2].Y, o[3].Y});
    }
    const long double span = lower - upper;
    if (!Finite(span) || span <= 0) return out;
    // One scale serves both axes, so the pile keeps its proportions. On a page 1000 high, depths
    // -2 to 18 give 40 pixels per unit: the head falls at 100, the ground at 180 and the tip at
    // 900.
    const long double scale = 0.8L * ph / span;
    auto pageY = [&](long double depth) { return Pixel((depth - upper) * scale + 0.1L * ph); };
    auto pageX = [&](long double x) { return Pixel(0.5L * pw + x * scale); };
    const int left = Pixel(0.1L * pw);
    const int right = Pixel(0.9L * pw);

    for (size_t i = 0; i < view.Layers.size(); ++i) {
        const TProfileLayer& layer = view.Layers[i];
        if (i == 0) {
            const int ground = pageY(0);
            out.Lines.push_back({{left, ground}, {right, ground}});
            // The strokes start from a share of the page height but step by fixed pixels: at
            // height 1000 the first runs from 400 to 415 across and 70 down.
            for (int j = 1; j <= 10; ++j)
                out.Lines.push_back({{Pixel(0.35L * ph) + 50 * j, ground},
                                     {50 * j + Pixel(0.365L * ph), ground + 70}});
        }
        out.Lines.push_back({{left, pageY(layer.Bottom)}, {right, pageY(layer.Bottom)}});
        out.Labels.push_back(
            {LayerLabel(layer), {Pixel(0.15L * ph), pageY(layer.Top) + textHeight}});
    }
    for (const TPileOutline& o : view.Outlines) {
        std::array<TViewPixel, 4> corners;
        for (size_t k = 0; k < 4; ++k) corners[k] = {pageX(o[k].X), pageY(o[k].Y)};
        out.Piles.push_back(corners);
    }
    return out;
}
