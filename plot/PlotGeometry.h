// PlotGeometry: what a plot window computes from its data without drawing: ranges, ticks,
// data-pixel mapping, layout rectangles, unit labels, colours, markers and soil-layer boxes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "PltData.h"

// A rectangle in pixels; Right and Bottom are the last columns and rows that
// belong to it in the plot window's drawing model (the frame is drawn from
// Left, Top to Right + 1, Bottom + 1).
struct TPlotRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TPlotRect&) const = default;
};

struct TPixel {
    int X = 0;
    int Y = 0;
    bool operator==(const TPixel&) const = default;
};

// The data window of a plot.
struct TPlotRange {
    long double XMin = 0;
    long double XMax = 0;
    long double YMin = 0;
    long double YMax = 0;
};

// Nearest integer with halves to the even neighbour. Not-a-number gives 0 and
// values beyond the drawing coordinates are held at +-1e9, so data of any
// size can be mapped without failing.
int RoundPixel(long double value);

// Rounds a range end outward to a whole number of steps (away from zero);
// values within floating noise of a step stay on it.
long double RoundAwayToStep(long double value, long double step);

// The full range of a plot: from (0, 0) extended by every point of every
// curve of the first panel, active or not (layer lines do not count), then
// each axis widened to whole steps of its decade (or a tenth of it when the
// span's mantissa is below 3). A flat axis becomes -0.01 .. 0.01 first.
// Values that are not finite are left out and values beyond +-1e300 are held
// there, so the range is always finite and not empty.
TPlotRange ComputeDataRange(const TGraphPlot& plot);
// The same rule for one axis, from its data minimum and maximum.
std::pair<long double, long double> RoundAxisRange(long double lo, long double hi);

// Data to pixels and back within a plot rectangle. With XOnTop y grows
// downward (depth plots).
TPixel DataToPixel(long double x, long double y, const TPlotRange& range, const TPlotRect& plot,
                   bool xOnTop);
int DataToPixelX(long double x, const TPlotRange& range, const TPlotRect& plot);
int DataToPixelY(long double y, const TPlotRange& range, const TPlotRect& plot, bool xOnTop);
// A pixel x outside the plot rectangle gives (0, 0).
TFloatPoint PixelToData(int px, int py, const TPlotRange& range, const TPlotRect& plot,
                        bool xOnTop);

// Font height of the plot's texts: |surface font height x SizeFont / 10|, truncated.
int PlotFontHeight(int surfaceFontHeight, int sizeFont);

// The surface a layout is made for.
enum class TPlotSurfaceKind { Window, Paper, Bitmap };

struct TPlotLayout {
    TPlotRect Plot;
    TPlotRect Strip;  // soil-layer strip; empty when layers are not shown
};

// Plot rectangle and layer strip inside the area for a surface with P x Q
// pixels per inch and text height fh.
TPlotLayout ComputeLayout(TPlotSurfaceKind kind, const TPlotRect& area, int P, int Q, int fh,
                          bool xOnTop, bool hasTitle, bool titleAtTop, bool showLayers);

// Ticks of one axis: minor step and the lowest and highest minor index.
struct TAxisTicks {
    long double MinorStep = 0;
    int Lowest = 0;
    int Highest = 0;
};

struct TPlotTicks {
    bool Valid = false;  // false: no grid, ticks or labels are drawn
    TAxisTicks X;
    TAxisTicks Y;
};

// Major step for a raw step (span / tick count): 1, 2, 5 or 10 times its decade.
long double MajorStep(long double raw);
// The minor indices of an axis with the given minor step over lo .. hi.
TAxisTicks AxisTicks(long double lo, long double hi, long double minorStep);
// Ticks of a plot: one major tick per 6 text heights of plot side at most.
TPlotTicks ComputeTicks(const TPlotRange& range, const TPlotRect& plot, int fh);

// Tick label: shortest general form, at most 4 significant digits.
std::string TickLabel(long double value);

// A units code expanded for the axis title by the plot's unit system
// (F1/L2^2 in English units is kips/ft^2; with 3 the code stays as it is).
std::string ExpandUnits(const std::string& code, int units);
// Axis title: the caption, followed by " (", the expanded units and ")" when
// there is a units code.
std::string AxisTitle(const std::string& caption, const std::string& unitsCode, int units);

// The seventeen curve colours as 0xRRGGBB, and the choice by active position.
constexpr int PlotColorCount = 17;
uint32_t PlotColor(int index);
uint32_t CurveColor(int activePosition);
// Marker shape number 1 .. 10 of a curve at an active position.
int MarkerShape(int activePosition);
// Corners of a marker around (x0, y0) with radius P/32 across and Q/32 down.
std::vector<TPixel> MarkerVertices(int shape, int x0, int y0, int P, int Q);

// Whether a curve's point j carries a marker.
bool HasMarker(int j, int markers);

// One box of the soil-layer strip.
struct TLayerBox {
    TPlotRect Box;    // outline, right and bottom exclusive as drawn
    int TextTop = 0;  // the layer's own pixel span before the cut at the plot
    int TextBottom = 0;
    int Pattern = 0;
    std::string Name;
};
std::vector<TLayerBox> LayerBoxes(const TGraphPlot& plot, const TPlotRange& range,
                                  const TPlotRect& plotRect, const TPlotRect& strip);

// Everything the drawing routine needs about its surface.
struct TPlotDrawState {
    TPlotRect Area;
    TPlotLayout Layout;
    TPlotRange Range;
    int P = 96;  // pixels per inch across
    int Q = 96;  // pixels per inch down
    int SurfaceFontHeight = 14;
    bool ToBitmap = false;
    bool ToPaper = false;
    bool ToPrinter = false;
    // The legend rows (one per active curve, in order) and where the legend
    // list stands in the window, for the legend box on paper.
    std::vector<std::string> LegendRows;
    TPlotRect LegendList;
    int WindowOuterWidth = 0;
    int WindowOuterHeight = 0;
    // The legend list stands at the plot's lower right corner: the box goes
    // to that corner too.
    bool LegendAtCorner = false;
};

// Base font height of a surface: 14 pixels at 96 pixels per inch.
int SurfaceFontHeight(int Q);

// The drawing state of a window-like surface (the window itself, or a bitmap
// laid out like it) of the given area and resolution: the plot's layout with
// its font height, title and layer strip.
TPlotDrawState WindowDrawState(const TGraphPlot& plot, const TPlotRange& range,
                               const TPlotRect& area, int P, int Q,
                               TPlotSurfaceKind kind = TPlotSurfaceKind::Window);

// The active curves in order, as indices into Curves.
std::vector<int> ActiveCurves(const TGraphPlot& plot);
// Makes every curve active, then, with ActiveLimit, the 21st on inactive.
void ActivateCurves(TGraphPlot& plot);
