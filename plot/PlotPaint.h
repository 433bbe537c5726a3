// PlotPaint: the one drawing routine of a plot, for the window, a printer page and a bitmap alike.
#pragma once

#include <QColor>
#include <QImage>

#include "PlotGeometry.h"

class QPainter;

// The serif face that stands in for Times New Roman (same metrics).
constexpr const char* PlotFontFamily = "Liberation Serif";

QColor ToQColor(uint32_t rgb);

// Fill pattern of a soil-layer box (black on white); an empty image for the
// codes drawn with a hatch or without a fill. Printer pages use the larger
// variant of each image.
QImage LayerPatternImage(int code, bool forPrinter);

// Paints the plot on the surface described by the state: white area, axis
// titles and graph title, ticks with grid and labels, curves with markers,
// the legend box on paper and bitmaps, the soil-layer strip, the frame.
// Draws nothing but the white area on a surface smaller than an inch.
void PaintPlot(QPainter& canvas, const TGraphPlot& plot, const TPlotDrawState& state);

// The plot painted into a new white image of the given size at P x Q pixels
// per inch, laid out as on the window (legend box included).
QImage RenderPlotImage(const TGraphPlot& plot, const TPlotRange& range, int width, int height,
                       int P, int Q);
