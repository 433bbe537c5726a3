// PlotPaint: the one drawing routine of a plot, for the window, a printer page and a bitmap alike.
#include "PlotPaint.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Coordinates handed to the painter stay well inside what its raster
// arithmetic handles; only points far outside the data window are moved.
constexpr int CoordLimit = 1 << 22;

int Tame(int v) { return std::clamp(v, -CoordLimit, CoordLimit); }
QPoint Pt(const TPixel& p) { return {Tame(p.X), Tame(p.Y)}; }
QString Q(const std::string& s) { return QString::fromStdString(s); }

QFont PlotFont(int pixelHeight, bool bold) {
    QFont f(PlotFontFamily);
    // Qt accepts only pixel sizes above zero, and a truncated font height can reach 0.
    f.setPixelSize(std::max(1, pixelHeight));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setStyleHint(QFont::Serif);
    return f;
}

// The pixels l .. r - 1 by t .. b - 1, for fills and clipping.
QRect FillRect(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }
// An outline drawn over the pixels l .. r - 1 by t .. b - 1 (a one-pixel
// pen draws a rectangle one pixel wider and higher than its size).
QRect OutlineRect(int l, int t, int r, int b) { return QRect(l, t, r - l - 1, b - t - 1); }

// Text written upward (rotated by 90 degrees) with its top at x and its
// middle at cy.
void DrawUpward(QPainter& p, int x, int cy, const QString& text) {
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(text);
    p.save();
    // After the turn by -90 degrees the text runs upward from the origin, so starting half its
    // length below cy centres it. The ascent then shifts the baseline to the right, which leaves
    // the top of the letters at x.
    p.translate(x, cy + w / 2);
    p.rotate(-90);
    p.drawText(0, fm.ascent(), text);
    p.restore();
}

// Text with its top at y, centred on cx.
void DrawCentred(QPainter& p, int cx, int y, const QString& text) {
    const QFontMetrics fm(p.font());
    // drawText places the baseline, not the top, hence the added ascent.
    p.drawText(cx - fm.horizontalAdvance(text) / 2, y + fm.ascent(), text);
}

void DrawMarker(QPainter& p, int shape, const TPixel& at, int P, int Q) {
    const std::vector<TPixel> v = MarkerVertices(shape, at.X, at.Y, P, Q);
    QPolygon poly;
    for (const TPixel& px : v) poly << Pt(px);
    // A polyline does not close itself, so the first corner is repeated at the end. The check is
    // needed because front() on an empty vector is undefined.
    if (!v.empty()) poly << Pt(v.front());
    p.drawPolyline(poly);
}

// Builds one tile of a texture brush by asking the predicate about each pixel. The brush repeats
// the tile, so a pattern joins up at the seams only where its period divides the tile size.
QImage MakePattern(int w, int h, const std::function<bool(int, int)>& black) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, black(x, y) ? 0xFF000000u : 0xFFFFFFFFu);
    return img;
}

void DrawTitles(QPainter& p, const TGraphPlot& plot, const TPlotDrawState& s, int fh) {
    p.setFont(PlotFont(fh, true));
    const QFontMetrics fm(p.font());
    const TPlotRect& a = s.Area;
    const int cx = a.Left + a.Width() / 2;
    const bool title = !plot.Title.empty();
    const QString x = Q(AxisTitle(plot.XCaption, plot.XUnits, plot.GetUnits()));
    if (plot.XOnTop) {
        // The caption gives way only when the title shares its edge: with fh 16 it moves 2 + 16 =
        // 18 pixels inward. The bottom case mirrors this.
        DrawCentred(p, cx, a.Top + (title && plot.TitleAtTop ? fh / 8 + fh : 0), x);
    } else {
        DrawCentred(p, cx, a.Bottom - fm.height() - (title && !plot.TitleAtTop ? fh / 8 + fh : 0),
                    x);
    }
    if (title) {
        if (plot.TitleAtTop)
            DrawCentred(p, cx, a.Top, Q(plot.Title));
        else
            DrawCentred(p, cx, a.Bottom - fm.height(), Q(plot.Title));
    }
    // The y caption is centred on the whole area, not on the plot rectangle, and uses the bold
    // font set above.
    DrawUpward(p, a.Left, a.Top + a.Height() / 2,
               Q(AxisTitle(plot.YCaption, plot.YUnits, plot.GetUnits())));
}

void DrawTicks(QPainter& p, const TGraphPlot& plot, const TPlotDrawState& s, int fh) {
    const TPlotRect& r = s.Layout.Plot;
    // The tick spacing depends on the text height, so the same fh must be used here and for the
    // label font.
    const TPlotTicks ticks = ComputeTicks(s.Range, r, fh);
    if (!ticks.Valid) return;
    p.save();
    p.setFont(PlotFont(fh, false));
    const QFontMetrics fm(p.font());
    const int th = fm.height();
    const QPen solid(Qt::black, 1, Qt::SolidLine);
    const QPen dotted(Qt::black, 1, Qt::DotLine);

    // An axis with a single minor index gets no ticks at all.
    if (ticks.X.Highest > ticks.X.Lowest)
        for (int k = ticks.X.Lowest; k <= ticks.X.Highest; ++k) {
            // Multiplying the index, rather than adding steps up, keeps rounding errors from
            // building and makes index 0 exactly zero.
            const long double v = k * ticks.X.MinorStep;
            const int x = DataToPixelX(v, s.Range, r);
            if (x < r.Left || x > r.Right) continue;
            // Each fifth minor tick is a major one with a grid line and a label. With a minor step
            // of 2, indices -5, 0 and 5 give -10, 0 and 10; the remainder is 0 for negative
            // multiples too.
            if (k % 5 == 0) {
                p.setPen(dotted);
                p.drawLine(x, r.Top, x, r.Bottom);
                p.setPen(solid);
                const QString label = Q(TickLabel(v));
                // Above the plot the text height is subtracted as well, because DrawCentred takes
                // the top of the text.
                DrawCentred(p, x, plot.XOnTop ? r.Top - th - s.Q / 32 : r.Bottom + s.Q / 16, label);
            }
            p.setPen(solid);
            // Ticks point into the plot from the edge that carries the labels.
            if (plot.XOnTop)
                p.drawLine(x, r.Top, x, r.Top + s.Q / 16);
            else
                p.drawLine(x, r.Bottom, x, r.Bottom - s.Q / 16);
        }

    if (ticks.Y.Highest > ticks.Y.Lowest)
        for (int k = ticks.Y.Lowest; k <= ticks.Y.Highest; ++k) {
            const long double v = k * ticks.Y.MinorStep;
            const int y = DataToPixelY(v, s.Range, r, plot.XOnTop);
            if (y < r.Top || y > r.Bottom) continue;
            if (k % 5 == 0) {
                p.setPen(dotted);
                p.drawLine(r.Left, y, r.Right, y);
                p.setPen(solid);
                // DrawUpward's x is the left side of the turned text, so taking off th and a small
                // gap ends the label just short of the frame.
                DrawUpward(p, r.Left - th - s.P / 32, y, Q(TickLabel(v)));
            }
            p.setPen(solid);
            p.drawLine(r.Left, y, r.Left + s.P / 16, y);
        }
    p.restore();
}

void DrawCurves(QPainter& p, const TGraphPlot& plot, const TPlotDrawState& s, int penWidth) {
    if (plot.GetNumLines() == 0 || plot.GetNumPoints() < 2) return;
    const TPlotRect& r = s.Layout.Plot;
    p.save();
    // FillRect excludes its right and bottom ends; the + 1 lets curves reach the last column and
    // row of the plot.
    p.setClipRect(FillRect(r.Left, r.Top, r.Right + 1, r.Bottom + 1));
    int position = 0;
    for (int i = 0; i < plot.GetNumLines(); ++i) {
        const TLine* line = plot.GetLine(i);
        if (!line->Active) continue;
        // The position advances for hidden curves too, before the Visible test. With three active
        // curves and the second hidden, the third keeps position 2, and so its colour and marker.
        // DrawLegendBox counts the same way and has to stay in step.
        const int pos = position++;
        if (!line->Visible) continue;
        const QColor c = ToQColor(CurveColor(pos));
        p.setPen(QPen(c, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(c);
        QPolygon poly;
        // Markers are computed around the unlimited positions; only the points handed to the
        // painter are limited, in Pt.
        std::vector<TPixel> pixels;
        for (int j = 0; j < line->GetNumPoints(); ++j) {
            const TFloatPoint& pt = line->GetPoint(j);
            pixels.push_back(DataToPixel(pt.X, pt.Y, s.Range, r, plot.XOnTop));
            poly << Pt(pixels.back());
        }
        p.drawPolyline(poly);
        if (plot.Markers > 0)
            for (int j = 0; j < static_cast<int>(pixels.size()); ++j)
                if (HasMarker(j, plot.Markers))
                    DrawMarker(p, MarkerShape(pos), pixels[static_cast<size_t>(j)], s.P, s.Q);
    }
    p.restore();
    p.setPen(QPen(Qt::black, penWidth));
    p.setBrush(Qt::white);
}

void DrawLegendBox(QPainter& p, const TGraphPlot& plot, const TPlotDrawState& s, int fh,
                   int penWidth) {
    // Rows of visible curves only, each keeping its row's colour and marker.
    std::vector<std::pair<int, QString>> rows;
    // Counts active curves, hidden ones included, to match both LegendRows and the positions used
    // in DrawCurves. A curve beyond the supplied rows falls back to its own name.
    int row = 0;
    for (int i = 0; i < plot.GetNumLines(); ++i) {
        const TLine* line = plot.GetLine(i);
        if (!line->Active) continue;
        const std::string text = row < static_cast<int>(s.LegendRows.size())
                                     ? s.LegendRows[static_cast<size_t>(row)]
                                     : line->GetName();
        if (line->Visible) rows.emplace_back(row, Q(text));
        ++row;
    }
    if (rows.empty()) return;
    p.save();
    p.setFont(PlotFont(fh, false));
    const QFontMetrics fm(p.font());
    const int th = fm.height();
    int widest = 0;
    for (const auto& r : rows) widest = std::max(widest, fm.horizontalAdvance(r.second));
    // The marker centre sits P/16 from the left edge, the text starts at P/8, and another P/16
    // stays free on the right.
    const int w = widest + 3 * s.P / 16;
    // Each row brings the gap above it, and one more gap closes the box: with Q 96, th 16 and 3
    // rows, 3 x 19 + 3 = 60.
    const int h = static_cast<int>(rows.size()) * (s.Q / 32 + th) + s.Q / 32;
    int left, top;
    if (!s.LegendAtCorner && s.WindowOuterWidth > 0 && s.WindowOuterHeight > 0) {
        // The list's place in the window is carried over in proportion: a Left of 300 in a window
        // 600 wide lands halfway across the area. The product is formed in 64 bits because printer
        // sizes multiplied by window positions can outgrow an int.
        left = s.Area.Left + static_cast<int>(static_cast<long long>(s.LegendList.Left) *
                                              s.Area.Width() / s.WindowOuterWidth);
        top = s.Area.Top + static_cast<int>(static_cast<long long>(s.Area.Height()) *
                                            s.LegendList.Top / s.WindowOuterHeight);
        // The box is sized for the surface, not the window: keep it whole.
        left = std::max(s.Area.Left, std::min(left, s.Area.Right - w));
        top = std::max(s.Area.Top, std::min(top, s.Area.Bottom - h));
    } else {
        // A legend kept at the window plot's corner, or no window to take
        // the place from: the plot's lower right corner.
        left = s.Layout.Plot.Right - w;
        top = s.Layout.Plot.Bottom - h;
    }
    p.setPen(QPen(Qt::black, penWidth));
    p.setBrush(Qt::white);
    p.drawRect(OutlineRect(left, top, left + w, top + h));
    int y = top + s.Q / 32;
    // Here r is the active position stored with the row, not the place in the box, so colours
    // still match when hidden curves are skipped.
    for (const auto& [r, text] : rows) {
        const QColor c = ToQColor(CurveColor(r));
        p.setPen(QPen(c, penWidth));
        p.setBrush(Qt::NoBrush);
        DrawMarker(p, MarkerShape(r), {left + s.P / 16, y + th / 2}, s.P, s.Q);
        p.drawText(left + s.P / 8, y + fm.ascent(), text);
        y += s.Q / 32 + th;
    }
    p.restore();
}

// Codes 2 to 6 use Qt's own hatches; the others ask LayerPatternImage for a tile. A code without a
// tile gives an empty brush, which DrawLayers replaces with white.
QBrush LayerBrush(int code, bool forPrinter) {
    switch (code) {
        case 2:
            return QBrush(Qt::black, Qt::FDiagPattern);
        case 3:
            return QBrush(Qt::black, Qt::CrossPattern);
        case 4:
            return QBrush(Qt::black, Qt::DiagCrossPattern);
        case 5:
            return QBrush(Qt::black, Qt::HorPattern);
        case 6:
            return QBrush(Qt::black, Qt::VerPattern);
        default:
            break;
    }
    const QImage img = LayerPatternImage(code, forPrinter);
    if (img.isNull()) return QBrush(Qt::NoBrush);
    return QBrush(img);
}

void DrawLayers(QPainter& p, const TGraphPlot& plot, const TPlotDrawState& s, int penWidth) {
    const TPlotRect& strip = s.Layout.Strip;
    const std::vector<TLayerBox> boxes = LayerBoxes(plot, s.Range, s.Layout.Plot, strip);
    if (boxes.empty()) return;
    p.save();
    // The strip's right end is exclusive while its bottom row is included, hence the + 1 on one
    // side only.
    p.setClipRect(FillRect(strip.Left, strip.Top, strip.Right, strip.Bottom + 1));
    p.setBackground(Qt::white);
    // In opaque mode Qt paints the background colour in the gaps of hatch brushes and behind text,
    // so layer names stay readable on top of a pattern.
    p.setBackgroundMode(Qt::OpaqueMode);
    // Layer names use the surface's base height, without the SizeFont scaling that titles and tick
    // labels get.
    p.setFont(PlotFont(s.SurfaceFontHeight, false));
    const QFontMetrics fm(p.font());
    for (const TLayerBox& b : boxes) {
        p.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const QBrush fill = LayerBrush(b.Pattern, s.ToPrinter);
        p.setBrush(fill.style() == Qt::NoBrush ? QBrush(Qt::white) : fill);
        // A layer can map far beyond the plot, so its vertical ends are limited before painting.
        p.drawRect(OutlineRect(b.Box.Left, Tame(b.Box.Top), b.Box.Right, Tame(b.Box.Bottom)));
        const QString name = Q(b.Name);
        const int cx = (strip.Left + strip.Right) / 2;
        // The name is centred on the layer's uncut span: a layer from -100 to 300 has its name at
        // 100. When that middle lies outside the strip, the clip hides the name.
        const int cy = (b.TextTop + b.TextBottom) / 2;
        p.setPen(Qt::black);
        p.drawText(cx - fm.horizontalAdvance(name) / 2, Tame(cy - fm.height() / 2 + fm.ascent()),
                   name);
    }
    p.restore();
}

}  // namespace

// For example, 0xFF8000 splits into red 255, green 128 and blue 0.
QColor ToQColor(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QImage LayerPatternImage(int code, bool forPrinter) {
    // Tiles are built pixel by pixel, so each is made once per code and target and then reused.
    // The map is shared between calls without a lock, so painting must stay on one thread at a
    // time.
    static std::map<std::pair<int, bool>, QImage> cache;
    const auto key = std::make_pair(code, forPrinter);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QImage img;
    switch (code) {
        case 1:  // thin diagonal lines falling to the right (clay)
            // x - y is constant along a line falling to the right. The tile sides 96 and 80 are
            // multiples of the spacings 12 and 8, so the lines run on across tile edges.
            img = forPrinter
                      ? MakePattern(96, 96, [](int x, int y) { return (x - y + 96) % 12 == 0; })
                      : MakePattern(80, 80, [](int x, int y) { return (x - y + 80) % 8 == 0; });
            break;
        case 7:  // staggered small dots (sand)
            img = forPrinter ? MakePattern(96, 96,
                                           [](int x, int y) {
                                               // Dots of 2 x 2 pixels stand 12 apart, and odd rows
                                               // shift by 6; the screen tile has single pixels 8
                                               // apart, shifted by 4.
                                               return y % 12 < 2 && (x + (y / 12 % 2) * 6) % 12 < 2;
                                           })
                             : MakePattern(80, 80, [](int x, int y) {
                                   return y % 8 == 0 && (x + (y / 8 % 2) * 4) % 8 == 0;
                               });
            break;
        case 8:  // short dashes in staggered rows
            img = forPrinter
                      ? MakePattern(96, 69,
                                    [](int x, int y) {
                                        // Dashes of 12 pixels repeat every 32, in rows 23 apart.
                                        // In the row at y = 23 the shift of 16 puts the first dash
                                        // at x = 16 .. 27.
                                        return y % 23 == 0 && (x + (y / 23 % 2) * 16) % 32 < 12;
                                    })
                      : MakePattern(30, 42, [](int x, int y) {
                            return y % 14 == 0 && (x + (y / 14 % 2) * 15) % 30 < 10;
                        });
            break;
        case 9:  // small circles
            img = forPrinter ? MakePattern(96, 69,
                                           [](int x, int y) {
                                               const int dx = x % 24 - 12, dy = y % 23 - 11;
                                               // Compares the squared distance from the cell's
                                               // centre with 5 squared. The tolerance admits 20 ..
                                               // 30, which draws a ring about one pixel thick; the
                                               // screen version does the same around 3 squared,
                                               // with 6 .. 12.
                                               return std::abs(dx * dx + dy * dy - 25) < 6;
                                           })
                             : MakePattern(30, 42, [](int x, int y) {
                                   const int dx = x % 15 - 7, dy = y % 14 - 7;
                                   return std::abs(dx * dx + dy * dy - 9) < 4;
                               });
            break;
        case 10:  // dense dots
            img = forPrinter
                      ? MakePattern(96, 69, [](int x, int y) { return x % 6 == 0 && y % 6 == 0; })
                      : MakePattern(30, 42, [](int x, int y) { return x % 5 == 0 && y % 6 == 0; });
            break;
        case 11:  // small crosses
            img = forPrinter
                      ? MakePattern(96, 192,
                                    [](int x, int y) {
                                        // Each arm covers offsets 5 .. 11, seven pixels centred on
                                        // 8; on screen it covers 3 .. 7, centred on 5.
                                        const int dx = x % 16, dy = y % 16;
                                        return (dx == 8 && dy > 4 && dy < 12) ||
                                               (dy == 8 && dx > 4 && dx < 12);
                                    })
                      : MakePattern(80, 80, [](int x, int y) {
                            const int dx = x % 10, dy = y % 10;
                            return (dx == 5 && dy > 2 && dy < 8) || (dy == 5 && dx > 2 && dx < 8);
                        });
            break;
        case 12:  // broken diagonal lines rising to the right
            // The lines are cut by leaving rows blank: the last 8 of each 24 on a printer, the
            // last 6 of each 16 on screen.
            img = forPrinter
                      ? MakePattern(96, 192,
                                    [](int x, int y) { return (x + y) % 12 == 0 && y % 24 < 16; })
                      : MakePattern(80, 80,
                                    [](int x, int y) { return (x + y) % 8 == 0 && y % 16 < 10; });
            break;
        default:
            break;
    }
    // A code without a pattern is stored as well, as a null image, so callers must test isNull.
    cache[key] = img;
    return img;
}

void PaintPlot(QPainter& canvas, const TGraphPlot& plot, const TPlotDrawState& s) {
    const TPlotRect& a = s.Area;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setRenderHint(QPainter::TextAntialiasing, true);
    // Without a pen the fill covers exactly the area; an outline would spill over its right and
    // bottom ends.
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Qt::white);
    canvas.drawRect(FillRect(a.Left, a.Top, a.Right, a.Bottom));

    // Lines thicken with resolution: 96 pixels per inch gives 0 + 1 = 1, and 600 gives 2 + 1 = 3.
    // WidthLine multiplies that and counts as at least 1.
    const int penWidth =
        (RoundPixel(static_cast<long double>(s.P) / 300) + 1) * std::max(1, plot.WidthLine);
    canvas.setPen(QPen(Qt::black, penWidth));
    // An area under one inch either way shows only the white background. The restore is needed
    // here too, to balance the save above.
    if (a.Width() < s.P || a.Height() < s.Q) {
        canvas.restore();
        return;
    }
    const int fh = PlotFontHeight(s.SurfaceFontHeight, plot.SizeFont);
    canvas.setPen(Qt::black);
    DrawTitles(canvas, plot, s, fh);
    DrawTicks(canvas, plot, s, fh);
    // The order decides what covers what: curves go over the grid, and the legend box with its
    // white fill goes over the curves.
    DrawCurves(canvas, plot, s, penWidth);
    if (s.ToPaper) DrawLegendBox(canvas, plot, s, fh, penWidth);
    if (plot.ShowLayers) DrawLayers(canvas, plot, s, penWidth);

    // The frame comes last, so curves running along an edge cannot hide it. The + 1 puts its lines
    // on the plot's Right column and Bottom row.
    const TPlotRect& r = s.Layout.Plot;
    canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(OutlineRect(r.Left, r.Top, r.Right + 1, r.Bottom + 1));
    canvas.restore();
}

QImage RenderPlotImage(const TGraphPlot& plot, const TPlotRange& range, int width, int height,
                       int P, int Q) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Qt stores the resolution per metre; 96 pixels per inch becomes 3779.5, rounded to 3780.
    img.setDotsPerMeterX(static_cast<int>(P / 0.0254 + 0.5));
    img.setDotsPerMeterY(static_cast<int>(Q / 0.0254 + 0.5));
    TPlotDrawState s =
        WindowDrawState(plot, range, {0, 0, width, height}, P, Q, TPlotSurfaceKind::Bitmap);
    QPainter painter(&img);
    PaintPlot(painter, plot, s);
    return img;
}
