// PlotGeometry: what a plot window computes from its data without drawing: ranges, ticks,
// data-pixel mapping, layout rectangles, unit labels, colours, markers and soil-layer boxes.
#include "PlotGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Data beyond this magnitude is held here and data below its inverse counts
// as 0, so every span, step and ratio stays finite.
constexpr long double DataLimit = 1.0e300L;
constexpr long double DataFloor = 1.0e-300L;
// A billion still fits a 32-bit int, with room to add a rectangle edge to the rounded offset
// without overflow.
constexpr long double PixelLimit = 1.0e9L;

// An infinity is held at the limit, but NaN fails both comparisons and passes through, so callers
// drop it beforehand.
long double Tame(long double v) {
    if (std::fabs(v) < DataFloor) return 0;
    return std::clamp(v, -DataLimit, DataLimit);
}

long double Pow10(long double e) { return std::pow(10.0L, e); }

bool Contains(const std::string& text, const std::string& sub) {
    return text.find(sub) != std::string::npos;
}

}  // namespace

// Casting NaN or a huge value to int is undefined, hence the test and the clamp before the cast.
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundPixel(long double value) {
    if (std::isnan(value)) return 0;
    value = std::clamp(value, -PixelLimit, PixelLimit);
    return static_cast<int>(std::nearbyint(value));
}

// Rounds to a multiple of step, away from zero: -0.37 with step 0.1 has quotient -3.7, becomes -4
// and gives -0.4. This widens a range at both ends only when lo <= 0 <= hi, as in
// ComputeDataRange. The step must not be 0.
long double RoundAwayToStep(long double value, long double step) {
    const long double q = value / step;
    const long double nearest = std::nearbyint(q);
    // A quotient a hair off a whole number is floating noise of the division
    // (0.01 / 0.001 is not exactly 10), not a reason to add a step.
    if (std::fabs(q - nearest) <= 1.0e-9L * std::max(1.0L, std::fabs(q))) return step * nearest;
    return step * (q > 0 ? std::ceil(q) : std::floor(q));
}

// The step is the decade of the span, or a tenth of it when the span is less than three decades'
// units. For 0 to 47 the step is 10 and the range ends at 50; for 0 to 25.3 it is 1 and the range
// ends at 26.
std::pair<long double, long double> RoundAxisRange(long double lo, long double hi) {
    lo = Tame(lo);
    hi = Tame(hi);
    // An empty span would put log10(0) into the step; a plot with no data gets -0.01 to 0.01
    // instead.
    if (hi == lo) {
        hi += 0.01L;
        lo -= 0.01L;
    }
    const long double span = std::log10(hi - lo);
    long double step = Pow10(std::floor(span));
    if (span - std::floor(span) < std::log10(3.0L)) step /= 10;
    return {RoundAwayToStep(lo, step), RoundAwayToStep(hi, step)};
}

// The extremes start at 0, so the origin is always inside the range. Inactive curves count too, so
// showing or hiding a curve does not change the result.
TPlotRange ComputeDataRange(const TGraphPlot& plot) {
    long double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (const TLine* line : plot.Curves)
        for (const TFloatPoint* p : line->Points) {
            // One bad coordinate drops the whole point, so its good half cannot stretch the other
            // axis.
            if (!std::isfinite(p->X) || !std::isfinite(p->Y)) continue;
            const long double x = Tame(p->X), y = Tame(p->Y);
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
    TPlotRange r;
    std::tie(r.YMin, r.YMax) = RoundAxisRange(yMin, yMax);
    std::tie(r.XMin, r.XMax) = RoundAxisRange(xMin, xMax);
    return r;
}

// The range must have a span. Values outside it are not clipped but map beyond the rectangle. With
// a range of 0 to 50 and edges 40 and 240, x = 25 gives 100 + 40 = 140.
int DataToPixelX(long double x, const TPlotRange& range, const TPlotRect& plot) {
    return RoundPixel((x - range.XMin) / (range.XMax - range.XMin) * (plot.Right - plot.Left)) +
           plot.Left;
}

// With the x axis on top, y grows downwards from Top, else upwards from Bottom. For a range of 0
// to 10 between rows 20 and 120, y = 2.5 is row 45 or row 95.
int DataToPixelY(long double y, const TPlotRange& range, const TPlotRect& plot, bool xOnTop) {
    const int c =
        RoundPixel((y - range.YMin) / (range.YMax - range.YMin) * (plot.Bottom - plot.Top));
    return xOnTop ? plot.Top + c : plot.Bottom - c;
}

TPixel DataToPixel(long double x, long double y, const TPlotRange& range, const TPlotRect& plot,
                   bool xOnTop) {
    return {DataToPixelX(x, range, plot), DataToPixelY(y, range, plot, xOnTop)};
}

// Inverse of DataToPixel, up to pixel rounding. A column outside the plot, or a plot without width
// or height, returns a default point; a row outside is not refused and extrapolates y.
TFloatPoint PixelToData(int px, int py, const TPlotRange& range, const TPlotRect& plot,
                        bool xOnTop) {
    TFloatPoint p;
    if (px < plot.Left || px > plot.Right || plot.Right == plot.Left || plot.Bottom == plot.Top)
        return p;
    p.X = range.XMin + static_cast<long double>(px - plot.Left) / (plot.Right - plot.Left) *
                           (range.XMax - range.XMin);
    const long double e =
        xOnTop ? static_cast<long double>(py - plot.Top) / (plot.Bottom - plot.Top)
               : static_cast<long double>(plot.Bottom - py) / (plot.Bottom - plot.Top);
    p.Y = range.YMin + e * (range.YMax - range.YMin);
    return p;
}

// sizeFont counts tenths of the surface height: 14 at size 12 is 16.8, cut to 16. The absolute
// value lets a negative font height work as well.
int PlotFontHeight(int surfaceFontHeight, int sizeFont) {
    return static_cast<int>(std::fabs(static_cast<double>(surfaceFontHeight) * sizeFont / 10.0));
}

// P and Q are pixels per inch across and down, fh the font height. For a window of 800 by 600 at
// 96 per inch, fh 14, x axis at the bottom and no title or layers, integer division gives Left 41,
// Right 769, Top 31 and Bottom 559.
TPlotLayout ComputeLayout(TPlotSurfaceKind kind, const TPlotRect& area, int P, int Q, int fh,
                          bool xOnTop, bool hasTitle, bool titleAtTop, bool showLayers) {
    TPlotLayout out;
    TPlotRect& r = out.Plot;
    r.Left = area.Left + 2 * fh + P / 8 + fh / 8;
    // Paper runs to the area's edge on the sides without an axis; a window or bitmap keeps a
    // quarter inch and half a font height free there.
    if (kind == TPlotSurfaceKind::Paper) {
        r.Right = area.Right;
        if (xOnTop) {
            r.Top = area.Top + 2 * fh + Q / 8 + fh / 8;
            r.Bottom = area.Bottom;
        } else {
            r.Top = area.Top;
            r.Bottom = area.Bottom - 2 * fh - Q / 8 - fh / 8;
        }
        if (hasTitle) {
            if (titleAtTop)
                r.Top += Q / 4;
            else
                r.Bottom -= Q / 2;
        }
    } else {
        r.Right = area.Right - P / 4 - fh / 2;
        if (xOnTop) {
            r.Top = area.Top + 2 * fh + Q / 8 + fh / 8;
            r.Bottom = area.Bottom - Q / 4 - fh / 2;
        } else {
            r.Top = area.Top + fh / 2 + Q / 4;
            r.Bottom = area.Bottom - 2 * fh - Q / 8 - fh / 8;
        }
        if (hasTitle) {
            if (titleAtTop)
                r.Top += fh / 8 + fh;
            else
                r.Bottom -= fh;
        }
    }
    // Comes after the title has taken its room, because the strip copies the final Top and Bottom.
    // In the 800 pixel example Right becomes 673 and the strip spans 692 to 769.
    if (showLayers) {
        const int oldRight = r.Right;
        // An inch, the same on every surface: the strip is wide enough for
        // the layer names at the surface font, which is not scaled.
        r.Right -= P;
        out.Strip = {r.Right + P / 5, r.Top, oldRight, r.Bottom};
    }
    return out;
}

// Picks 1, 2, 5 or 10 times the decade of raw, which must be positive: 3.7 gives 2, 7.2 gives 5,
// 9.3 gives 10.
long double MajorStep(long double raw) {
    const long double g = Pow10(std::floor(std::log10(raw)));
    // The quotient of a round raw step by its decade can come out a hair
    // below the whole number it stands for.
    const long double t = std::trunc(raw / g * (1 + 1.0e-12L));
    if (t < 2) return g;
    if (t <= 4) return 2 * g;
    if (t <= 8) return 5 * g;
    return 10 * g;
}

// Counts minor steps outwards from zero, so ticks are whole multiples of the step wherever the
// range begins. For -0.4 to 2.5 with step 0.5 the indices are 0 to 5. For 10 to 20 with step 1
// they are 0 to 20, so they can include multiples outside the range.
TAxisTicks AxisTicks(long double lo, long double hi, long double minorStep) {
    TAxisTicks t;
    t.MinorStep = minorStep;
    if (!(minorStep > 0) || !std::isfinite(minorStep)) return t;
    // Bounded even when the step is tiny beside the values (a deep zoom far
    // from zero): the count stops when the sum no longer moves.
    constexpr int MaxCount = 1000000;
    long double v = 0;
    while (t.Lowest > -MaxCount) {
        const long double next = v - minorStep;
        if (next < lo || next == v) break;
        v = next;
        --t.Lowest;
    }
    v = 0;
    while (t.Highest < MaxCount) {
        const long double next = v + minorStep;
        if (next > hi || next == v) break;
        v = next;
        ++t.Highest;
    }
    return t;
}

// Aims at one major step per six font heights. A width of 632 with fh 14 allows 7; a span of 50
// then gives raw 7.14, major step 5 and minor step 1. Every early return leaves Valid unset.
TPlotTicks ComputeTicks(const TPlotRange& range, const TPlotRect& plot, int fh) {
    TPlotTicks out;
    if (fh <= 0) return out;
    const int nx = std::abs(plot.Right - plot.Left) / (6 * fh);
    const int ny = std::abs(plot.Bottom - plot.Top) / (6 * fh);
    if (nx == 0 || ny == 0) return out;
    const long double xSpan = range.XMax - range.XMin, ySpan = range.YMax - range.YMin;
    // Written as negated comparisons so that a NaN span is refused too.
    if (!(xSpan > 0) || !(ySpan > 0) || !std::isfinite(xSpan) || !std::isfinite(ySpan)) return out;
    // Five minor steps make one major, so tick indices divisible by 5 fall on major steps.
    const long double xMinor = MajorStep(xSpan / nx) / 5;
    const long double yMinor = MajorStep(ySpan / ny) / 5;
    if (!(xMinor > 0) || !(yMinor > 0) || !std::isfinite(xMinor) || !std::isfinite(yMinor))
        return out;
    out.X = AxisTicks(range.XMin, range.XMax, xMinor);
    out.Y = AxisTicks(range.YMin, range.YMax, yMinor);
    out.Valid = true;
    return out;
}

std::string TickLabel(long double value) {
    // k x step leaves noise such as 0.30000000000000004; four digits hide it.
    return FormatGeneral(value, 4, 2);
}

// The numbered codes are tested before the bare letter, else "F2" would turn into "kN2". Only one
// force form and one length form is replaced per code. "F1/L2" becomes "kips/ft" for units 1 and
// "kN/m" for others, except 3, which keeps the code.
std::string ExpandUnits(const std::string& code, int units) {
    if (units == 3) return code;
    const bool english = units == 1;
    std::string s = code;
    if (Contains(s, "F2"))
        s = ReplaceAll(s, "F2", english ? "tons" : "kN");
    else if (Contains(s, "F1"))
        s = ReplaceAll(s, "F1", english ? "kips" : "kN");
    else
        s = ReplaceAll(s, "F", english ? "lbs" : "kN");
    if (Contains(s, "L2"))
        s = ReplaceAll(s, "L2", english ? "ft" : "m");
    else if (Contains(s, "L1"))
        s = ReplaceAll(s, "L1", english ? "in" : "mm");
    else
        s = ReplaceAll(s, "L", english ? "in" : "m");
    return s;
}

std::string AxisTitle(const std::string& caption, const std::string& unitsCode, int units) {
    if (unitsCode.empty()) return caption;
    return caption + " (" + ExpandUnits(unitsCode, units) + ")";
}

uint32_t PlotColor(int index) {
    // Grey and silver each stand twice.
    static constexpr uint32_t Table[PlotColorCount] = {
        0x000000, 0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x800000, 0x000080, 0xFF00FF, 0x808000,
        0x008080, 0x808080, 0x00FF00, 0x808080, 0xC0C0C0, 0xC0C0C0, 0xFFFF00, 0x00FFFF};
    // The remainder keeps the sign of a negative index, so it is shifted back into the table: -1
    // picks the last entry.
    index %= PlotColorCount;
    if (index < 0) index += PlotColorCount;
    return Table[index];
}

uint32_t CurveColor(int activePosition) { return PlotColor(activePosition % PlotColorCount); }

// Shapes run from 1 to 10 and repeat: position 0 gives 1, 9 gives 10, 10 gives 1 again.
int MarkerShape(int activePosition) { return (activePosition % 10 + 10) % 10 + 1; }

// Angles run clockwise from straight up. Shape 1 is a triangle pointing down, shape 2 an upright
// square, and from 3 on a regular polygon with that many corners, the first on top. Separate
// radii, 3 pixels at 96 per inch, keep the form where P and Q differ.
std::vector<TPixel> MarkerVertices(int shape, int x0, int y0, int P, int Q) {
    constexpr long double pi = std::numbers::pi_v<long double>;
    std::vector<long double> angles;
    if (shape == 1) {
        angles = {pi, pi + 2 * pi / 3, pi + 4 * pi / 3};
    } else if (shape == 2) {
        angles = {pi / 4, 3 * pi / 4, 5 * pi / 4, 7 * pi / 4};
    } else {
        for (int i = 0; i < shape; ++i) angles.push_back(2 * pi * i / shape);
    }
    const int rx = P / 32, ry = Q / 32;
    std::vector<TPixel> out;
    for (long double a : angles)
        out.push_back({x0 + RoundPixel(std::sin(a) * rx), y0 - RoundPixel(std::cos(a) * ry)});
    return out;
}

// Marks point 0 and then every markers-th one: 5 marks 0, 5, 10. The first test also keeps zero
// out of the remainder.
bool HasMarker(int j, int markers) { return markers > 0 && (j == 0 || j % markers == 0); }

// Each layer line carries its data in its first point: Y is the layer's bottom, X its pattern
// number. A layer's top is the bottom of the one before, so the lines must stand in depth order.
std::vector<TLayerBox> LayerBoxes(const TGraphPlot& plot, const TPlotRange& range,
                                  const TPlotRect& plotRect, const TPlotRect& strip) {
    std::vector<TLayerBox> out;
    const int count = plot.GetNumLayers();
    if (count == 0 || plot.GetNumLayerPoints() == 0) return out;
    // Wall lines at the end of the list are not layers.
    const int layers = std::max(0, count - std::max(0, plot.WallLineCount));
    int previous = DataToPixelY(plot.LayerTopDepth, range, plotRect, plot.XOnTop);
    for (int i = 0; i < layers; ++i) {
        const TLine* line = plot.GetLayer(i);
        // previous stays as it is here, so the next layer's box also covers the skipped one's
        // stretch.
        if (line->GetNumPoints() == 0) continue;
        const TFloatPoint& p = line->GetPoint(0);
        const int bottom = DataToPixelY(p.Y, range, plotRect, plot.XOnTop);
        TLayerBox box;
        // The text limits keep the unclipped bottom, while the drawn box stops at the plot's edge.
        box.TextTop = previous;
        box.TextBottom = bottom;
        int drawnBottom = std::min(bottom, plotRect.Bottom);
        // Neighbours share their border line.
        if (i < layers - 1) drawnBottom += 1;
        box.Box = {strip.Left, previous, strip.Right - 1, drawnBottom};
        box.Pattern = std::isfinite(p.X) ? RoundPixel(p.X) : 0;
        box.Name = line->GetName();
        out.push_back(box);
        previous = bottom;
    }
    return out;
}

// 14 pixels at 96 per inch, scaled to the surface: 600 per inch gives 87.5, rounded to 88.
int SurfaceFontHeight(int Q) { return RoundPixel(14.0L * Q / 96); }

TPlotDrawState WindowDrawState(const TGraphPlot& plot, const TPlotRange& range,
                               const TPlotRect& area, int P, int Q, TPlotSurfaceKind kind) {
    TPlotDrawState s;
    s.Area = area;
    s.Range = range;
    s.P = P;
    s.Q = Q;
    s.SurfaceFontHeight = SurfaceFontHeight(Q);
    s.ToBitmap = kind == TPlotSurfaceKind::Bitmap;
    // A bitmap sets this flag as well as ToBitmap, though ComputeLayout gives it the margins of a
    // window.
    s.ToPaper = kind != TPlotSurfaceKind::Window;
    const int fh = PlotFontHeight(s.SurfaceFontHeight, plot.SizeFont);
    s.Layout = ComputeLayout(kind, area, P, Q, fh, plot.XOnTop, !plot.Title.empty(),
                             plot.TitleAtTop, plot.ShowLayers);
    for (int i : ActiveCurves(plot)) s.LegendRows.push_back(plot.GetLine(i)->GetName());
    return s;
}

// Indices come in list order, so entry k is the curve behind legend row k.
std::vector<int> ActiveCurves(const TGraphPlot& plot) {
    std::vector<int> out;
    for (int i = 0; i < plot.GetNumLines(); ++i)
        if (plot.GetLine(i)->Active) out.push_back(i);
    return out;
}

// Overwrites every flag, including choices made earlier. With ActiveLimit set only curves 0 to 19
// start active.
void ActivateCurves(TGraphPlot& plot) {
    for (int i = 0; i < plot.GetNumLines(); ++i)
        plot.GetLine(i)->Active = !(plot.ActiveLimit && i >= 20);
}
