// PlotInteraction: the arithmetic behind a plot window's mouse, menu and output commands (zoom,
// read-out, legend rows, printed page area, bitmap size), without windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PlotGeometry.h"

// A point held inside the plot rectangle.
TPixel ClampToPlot(TPixel p, const TPlotRect& plot);
bool InsidePlot(TPixel p, const TPlotRect& plot);

// The range a rubber band from press to release zooms to, or nothing when the
// band has no width or no height. The release point is held inside the plot
// rectangle first. An axis narrower than 1/20 of the full range becomes
// exactly 1/20 of it around the band's centre, moved back inside the full
// range when it sticks out.
std::optional<TPlotRange> ZoomToBand(TPixel press, TPixel release, const TPlotRange& range,
                                     const TPlotRange& full, const TPlotRect& plot, bool xOnTop);

// The range after a right click at a point of the plot: twice as wide around
// the point (at most the full range), held inside the full range.
TPlotRange ZoomOutAt(TPixel at, const TPlotRange& range, const TPlotRange& full,
                     const TPlotRect& plot, bool xOnTop);

// Caption + " X: " + x + " Y: " + y, each at most 5 significant digits.
std::string ReadOutCaption(const std::string& caption, long double x, long double y);

// The legend rows of a plot: one per active curve in curve order, with the
// curve's index and its legend text.
struct TLegendRow {
    int Curve = 0;
    std::string Text;
    bool operator==(const TLegendRow&) const = default;
};
std::vector<TLegendRow> LegendRowsOf(const TGraphPlot& plot);

// What a printer page offers: its resolution, the physical offsets of the
// printable region from the paper's edges and the printable size, in pixels.
struct TPrinterPage {
    int P = 0;  // pixels per inch across
    int Q = 0;  // pixels per inch down
    int OffsetX = 0;
    int OffsetY = 0;
    int PrintableWidth = 0;
    int PrintableHeight = 0;
};

// Page margins in thousandths of an inch.
struct TPageMargins {
    int32_t Left = 1000;
    int32_t Top = 1000;
    int32_t Right = 1000;
    int32_t Bottom = 1000;
};

// Margins in pixels of the page, never inside the physical offsets.
TPlotRect MarginPixels(const TPageMargins& margins, const TPrinterPage& page);
// The drawing area on the page, in the printable region's coordinates.
TPlotRect PrintArea(const TPageMargins& margins, const TPrinterPage& page);

// Bitmap of a saved plot: round(ppi x inches) pixels each way, in 64 bits.
struct TBitmapSize {
    int64_t Width = 0;
    int64_t Height = 0;
};
TBitmapSize BitmapSizeFor(long double heightInches, long double widthInches,
                          long double pixelsPerInch);
// Largest bitmap the program makes: sides up to 32767 pixels and at most
// 256 MiB of 32-bit pixels. Anything larger is refused as out of memory.
constexpr int64_t MaxBitmapSide = 32767;
constexpr int64_t MaxBitmapBytes = int64_t{256} * 1024 * 1024;
bool BitmapSizeAllowed(const TBitmapSize& size);

// The state texts of the "Active Curves" dialog.
inline constexpr const char* ActiveYes = " yes : ";
inline constexpr const char* ActiveNo = " no  : ";
// " yes : " becomes " no  : ", anything else " yes : ".
std::string ToggledState(const std::string& state);
// The row of the dialog: state, three blanks, name.
std::string ActiveRowText(const std::string& state, const std::string& name);
