// ElevationGeometry: the elevation view's drawing worked out without a window: the pile outline and
// the soil layers in world units, the view's bounds, the world-window mapping, the depth read-out
// and the lines, labels and pile of the window and of the printed profile in pixels.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DataUnit.h"

// World coordinates: x across the pile (0 on its axis), y the depth below
// the ground line growing downward; ft (English) or m (SI).
struct TWorldPoint {
    long double X = 0;
    long double Y = 0;
};

// A pile outline in drawing order: head left, head right, tip right, tip left.
using TPileOutline = std::array<TWorldPoint, 4>;

struct TViewBounds {
    long double XMin = -10;
    long double XMax = 10;
    long double YMin = 0;
    long double YMax = 10;
};

struct TProfileLayer {
    int Type = SoilSand;  // 1 sand, 2 clay, 3 silt
    long double Top = 0;
    long double Bottom = 0;
    std::string TopText;  // the depths as the soil table shows them
    std::string BottomText;
};

// What the view shows of a project.
struct TElevation {
    std::vector<TProfileLayer> Layers;
    std::vector<TPileOutline> Outlines;  // none without soil layers
    TViewBounds BaseBounds;              // the default bounds without soil layers
    long double PileWidth = 0;           // W at the head, ft or m
    long double PileLength = 0;
    long double StickupLength = 0;
};

// The layers of the soil table and the pile outline: the head W wide at
// -StickupLength, the tip narrowed by the taper at PileLength -
// StickupLength. W is the outside diameter, or a quarter of the perimeter
// when the diameter is below 0.0001 (a noncircular section), in ft or m.
// The base bounds take the outline and the deepest layer, widened by 5 %.
TElevation BuildElevation(const TProgramData& data);

// The base bounds widened to the window's aspect ratio: sideways when the
// window is wider than the profile, downward and upward when it is taller.
// A window without width or height, or bounds without extent, leave them as
// they are.
TViewBounds FitBounds(const TViewBounds& base, int width, int height);

struct TViewPixel {
    int X = 0;
    int Y = 0;
    bool operator==(const TViewPixel&) const = default;
};

// World to window pixels (rounded, halves to even); nothing for a window
// without width or height or bounds without extent.
std::optional<TViewPixel> WorldToWindow(const TViewBounds& b, int width, int height, long double x,
                                        long double y);
// Window pixels to world; nothing where WorldToWindow gives nothing.
std::optional<TWorldPoint> WindowToWorld(const TViewBounds& b, int width, int height, int px,
                                         int py);

// The caption while the pointer is over the view: "  Depth: " and the depth
// with one decimal.
std::string DepthReadout(long double depth);

// "depth= 0 - 20; Sand" ("; Clay", "; Silt").
std::string LayerLabel(const TProfileLayer& layer);

struct TPixelLine {
    TViewPixel A, B;
};

struct TPixelText {
    std::string Text;
    TViewPixel TopLeft;
};

struct TPixelRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Where the window's parts go: a bar along the top holds the "Pile Geometry"
// label and, beside it, the "Print" button, both clear of each other; the
// drawing takes the client area below the bar (empty when nothing is left).
struct TSideViewLayout {
    TPixelRect Label;
    TPixelRect Button;
    TPixelRect Drawing;
};
TSideViewLayout SideViewLayout(int width, int height, int labelWidth, int labelHeight,
                               int buttonWidth, int buttonHeight);

// The primitives of one drawing, in drawing order: the background, the
// lines (ground, its hatch strokes, layer bottoms), the labels and the
// filled pile outlines.
struct TProfileDrawing {
    TPixelRect Background;
    std::vector<TPixelLine> Lines;
    std::vector<TPixelText> Labels;
    std::vector<std::array<TViewPixel, 4>> Piles;
};

// The window's drawing for a client area of width x height pixels and the
// fitted bounds. A sand or clay layer is labelled at the left edge one text
// height below its top line; a silt layer by the word "Silt" at its top line.
TProfileDrawing WindowDrawing(const TElevation& view, const TViewBounds& bounds, int width,
                              int height, int textHeight);

// The printed profile on a page of width x height pixels: the profile in the
// middle 80 % of the page height, from the higher of the ground line and the
// pile head down to the deeper of the last layer's bottom and the pile tip;
// the pile outline with its stick-up and taper at that scale, centred across
// the page. Without layers, or with a profile without depth, the background
// alone.
TProfileDrawing PrintDrawing(const TElevation& view, int width, int height, int textHeight);
