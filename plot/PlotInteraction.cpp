// PlotInteraction: the arithmetic behind a plot window's mouse, menu and output commands (zoom,
// read-out, legend rows, printed page area, bitmap size), without windows.
#include "PlotInteraction.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis of a band zoom: lo .. hi from the band, widened to 1/20 of the
// full range when narrower, kept inside the full range.
void BandAxis(long double a, long double b, long double fullMin, long double fullMax,
              long double& outMin, long double& outMax) {
    long double lo = std::min(a, b), hi = std::max(a, b);
    // With a full range of 0 .. 100 the least width is 5: a band of 1 .. 2 is centred on 1.5,
    // becomes -1 .. 4, sticks out below and ends as 0 .. 5.
    const long double least = (fullMax - fullMin) / 20;
    if (hi - lo < least) {
        const long double centre = (lo + hi) / 2;
        lo = centre - least / 2;
        hi = centre + least / 2;
        if (lo < fullMin) {
            lo = fullMin;
            hi = fullMin + least;
        }
        if (hi > fullMax) {
            hi = fullMax;
            lo = fullMax - least;
        }
    }
    outMin = lo;
    outMax = hi;
}

// One axis of a zoom-out around v.
void OutAxis(long double v, long double curMin, long double curMax, long double fullMin,
             long double fullMax, long double& outMin, long double& outMax) {
    // The present width serves as the new half-width, which doubles the window; the cap at half
    // the full span keeps the result no wider than the full range.
    const long double h = std::min(curMax - curMin, (fullMax - fullMin) / 2);
    // The centre is moved rather than the ends, so the width survives near an edge. With full 0 ..
    // 100 and a window of 40 .. 60, h is 20 and a click at 10 moves to 20, giving 0 .. 40. The
    // inner max keeps the bounds in order, which std::clamp requires, when rounding makes them
    // cross at full width.
    v = std::clamp(v, fullMin + h, std::max(fullMin + h, fullMax - h));
    outMin = v - h;
    outMax = v + h;
}

}  // namespace

TPixel ClampToPlot(TPixel p, const TPlotRect& plot) {
    return {std::clamp(p.X, plot.Left, std::max(plot.Left, plot.Right)),
            std::clamp(p.Y, plot.Top, std::max(plot.Top, plot.Bottom))};
}

bool InsidePlot(TPixel p, const TPlotRect& plot) {
    return p.X >= plot.Left && p.X <= plot.Right && p.Y >= plot.Top && p.Y <= plot.Bottom;
}

std::optional<TPlotRange> ZoomToBand(TPixel press, TPixel release, const TPlotRange& range,
                                     const TPlotRange& full, const TPlotRect& plot, bool xOnTop) {
    // Tested on the raw release point. If clamping later puts the release on the press's column or
    // row, the band still counts and BandAxis widens that axis to its least width.
    if (release.X == press.X || release.Y == press.Y) return std::nullopt;
    // PixelToData answers (0, 0) for an x outside the plot, so a drag past the edge must be pulled
    // back before it is converted.
    release = ClampToPlot(release, plot);
    const TFloatPoint a = PixelToData(press.X, press.Y, range, plot, xOnTop);
    const TFloatPoint b = PixelToData(release.X, release.Y, range, plot, xOnTop);
    TPlotRange out;
    BandAxis(a.X, b.X, full.XMin, full.XMax, out.XMin, out.XMax);
    BandAxis(a.Y, b.Y, full.YMin, full.YMax, out.YMin, out.YMax);
    return out;
}

TPlotRange ZoomOutAt(TPixel at, const TPlotRange& range, const TPlotRange& full,
                     const TPlotRect& plot, bool xOnTop) {
    const TFloatPoint p = PixelToData(at.X, at.Y, range, plot, xOnTop);
    TPlotRange out;
    OutAxis(p.X, range.XMin, range.XMax, full.XMin, full.XMax, out.XMin, out.XMax);
    OutAxis(p.Y, range.YMin, range.YMax, full.YMin, full.YMax, out.YMin, out.YMax);
    return out;
}

std::string ReadOutCaption(const std::string& caption, long double x, long double y) {
    return caption + " X: " + FormatGeneral(x, 5) + " Y: " + FormatGeneral(y, 5);
}

std::vector<TLegendRow> LegendRowsOf(const TGraphPlot& plot) {
    std::vector<TLegendRow> rows;
    for (int i : ActiveCurves(plot)) rows.push_back({i, plot.GetLine(i)->GetName()});
    return rows;
}

TPlotRect MarginPixels(const TPageMargins& m, const TPrinterPage& page) {
    auto px = [](int32_t thousandths, int dpi, int offset) {
        // At 600 pixels per inch a margin of 1000 gives 600 pixels; one of 100 gives 60 and is
        // raised to an offset of 100.
        return std::max(RoundPixel(static_cast<long double>(thousandths) * dpi / 1000), offset);
    };
    return {px(m.Left, page.P, page.OffsetX), px(m.Top, page.Q, page.OffsetY),
            px(m.Right, page.P, page.OffsetX), px(m.Bottom, page.Q, page.OffsetY)};
}

TPlotRect PrintArea(const TPageMargins& margins, const TPrinterPage& page) {
    const TPlotRect m = MarginPixels(margins, page);
    // Coordinates start at the printable corner, and the far edges assume the same offset on both
    // sides. Printable width 4900, offset 50 and margins of 600 give 550 .. 4350.
    return {m.Left - page.OffsetX, m.Top - page.OffsetY,
            page.PrintableWidth + page.OffsetX - m.Right,
            page.PrintableHeight + page.OffsetY - m.Bottom};
}

TBitmapSize BitmapSizeFor(long double heightInches, long double widthInches,
                          long double pixelsPerInch) {
    // Held below what 64 bits count, so an absurd entry is refused rather
    // than wrapped round to a small size.
    auto side = [](long double v) -> int64_t {
        // Zero marks an unusable side, which BitmapSizeAllowed then refuses.
        if (!std::isfinite(v) || v <= 0) return 0;
        v = std::nearbyint(v);
        return v >= 9.0e18L ? INT64_MAX : static_cast<int64_t>(v);
    };
    return {side(pixelsPerInch * widthInches), side(pixelsPerInch * heightInches)};
}

bool BitmapSizeAllowed(const TBitmapSize& s) {
    if (s.Width <= 0 || s.Height <= 0) return false;
    // The sides are checked before the product, so a side of INT64_MAX cannot overflow the
    // multiplication below. 8192 x 8192 pixels fill the byte limit exactly and still pass.
    if (s.Width > MaxBitmapSide || s.Height > MaxBitmapSide) return false;
    return s.Width * s.Height * 4 <= MaxBitmapBytes;
}

std::string ToggledState(const std::string& state) {
    return state == ActiveYes ? ActiveNo : ActiveYes;
}

std::string ActiveRowText(const std::string& state, const std::string& name) {
    return state + "   " + name;
}
