// MainIcons: theme icons and small drawn pictures for the tool bar, each with a faded disabled
// look.
#include "MainIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {

// Turns an icon kind into a QIcon that holds two pixmaps, a normal one and a faded one for the
// disabled state. ToolBarIcon chooses the source: Standard asks the desktop theme and falls back
// to the widget style, while the drawing functions paint their picture through Drawn. Either
// result then passes through WithFadedDisabled, which has Faded make the second pixmap. No state
// is kept between calls, so each call builds its icon anew. Since it works with QPixmap, it needs
// a running QGuiApplication.
constexpr int kSize = 32;

// A picture at kSize x kSize pixels, drawn by `draw` on a clear background.
template <class Draw>
QPixmap Drawn(Draw draw) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap starts with undefined pixels, so it has to be cleared before the painter draws
    // on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pixmap;
}

// Soil layers: three strata of different soils, as in a boring log.
QPixmap SoilLayers() {
    return Drawn([](QPainter& p) {
        const QColor bands[] = {QColor(0xc8, 0xa0, 0x5a), QColor(0x8a, 0x6a, 0x4a),
                                QColor(0xd9, 0xc2, 0x7a)};
        // The bands start at y 4, 12 and 20 and are 8 high, so they meet without a gap and end at
        // 28.
        for (int i = 0; i < 3; ++i) p.fillRect(QRect(3, 4 + 8 * i, 26, 8), bands[i]);
        p.setPen(QPen(QColor(0x40, 0x30, 0x20), 1));
        // A stroked rectangle comes out larger than its size by the pen width, so 25 x 23 frames
        // the 26 x 24 area filled above.
        p.drawRect(QRect(3, 4, 25, 23));
        p.drawLine(3, 12, 28, 12);
        p.drawLine(3, 20, 28, 20);
    });
}

// Soil profile: the pile driven through the strata.
QPixmap SoilProfile() {
    return Drawn([](QPainter& p) {
        const QColor bands[] = {QColor(0xc8, 0xa0, 0x5a), QColor(0x8a, 0x6a, 0x4a),
                                QColor(0xd9, 0xc2, 0x7a)};
        for (int i = 0; i < 3; ++i) p.fillRect(QRect(2, 8 + 8 * i, 28, 8), bands[i]);
        // Painted after the strata so that it covers them. It runs from y 2 to 26 while the strata
        // run from 8 to 32, so the pile stands 6 above the ground line and ends inside the third
        // band.
        p.fillRect(QRect(13, 2, 6, 24), QColor(0x50, 0x50, 0x58));
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
        p.drawLine(2, 8, 30, 8);
    });
}

// Plot axes: depth or load along the top, the other quantity downwards.
void Axes(QPainter& p) {
    p.fillRect(QRect(3, 3, 26, 26), Qt::white);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    // Painter y grows downwards, so the origin sits at the top left and larger depths lie lower.
    // The axis pen stays set on return; callers choose their own before drawing a curve.
    p.drawLine(QPointF(5, 5), QPointF(28, 5));
    p.drawLine(QPointF(5, 5), QPointF(5, 28));
}

// Capacity against depth: several curves growing with depth.
QPixmap CombinedPlot() {
    return Drawn([](QPainter& p) {
        Axes(p);
        const QColor colors[] = {QColor(0xd0, 0x20, 0x20), QColor(0x20, 0x60, 0xd0),
                                 QColor(0x20, 0x90, 0x30)};
        for (int i = 0; i < 3; ++i) {
            QPainterPath curve(QPointF(6, 6));
            // The end points for i = 0, 1, 2 are (14, 27), (20, 27) and (26, 27), so the curves
            // fan out from one start and stay inside the white square.
            curve.cubicTo(QPointF(8 + 4 * i, 16), QPointF(12 + 5 * i, 22), QPointF(14 + 6 * i, 27));
            p.setPen(QPen(colors[i], 2));
            p.drawPath(curve);
        }
    });
}

// t-z curves: friction rising with movement to a plateau.
QPixmap TZCurves() {
    return Drawn([](QPainter& p) {
        p.fillRect(QRect(3, 3, 26, 26), Qt::white);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
        p.drawLine(QPointF(5, 27), QPointF(28, 27));
        p.drawLine(QPointF(5, 27), QPointF(5, 4));
        const QColor colors[] = {QColor(0xd0, 0x20, 0x20), QColor(0x20, 0x60, 0xd0)};
        for (int i = 0; i < 2; ++i) {
            const double top = 8 + 8 * i;
            QPainterPath curve(QPointF(6, 26));
            // Both control points share the height of the end point, which makes the curve rise
            // steeply and arrive flat. The plateaus lie at y 8 and 16, the first curve being the
            // higher.
            curve.cubicTo(QPointF(9, top), QPointF(12, top), QPointF(27, top));
            p.setPen(QPen(colors[i], 2));
            p.drawPath(curve);
        }
    });
}

// Load against settlement: settlement growing ever faster with the load.
QPixmap LoadSettlement() {
    return Drawn([](QPainter& p) {
        Axes(p);
        QPainterPath curve(QPointF(6, 6));
        curve.cubicTo(QPointF(18, 8), QPointF(24, 12), QPointF(26, 27));
        p.setPen(QPen(QColor(0x20, 0x60, 0xd0), 2.5));
        p.drawPath(curve);
        // Set only after the curve is drawn, because drawPath with a brush would also fill the
        // area the open curve encloses.
        p.setBrush(QColor(0x20, 0x60, 0xd0));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(22, 24), QPointF(30, 24), QPointF(26, 30)}));
    });
}

// The disabled state: the same picture, grey and faint.
QPixmap Faded(const QPixmap& normal) {
    // The loop below reads each pixel as a QRgb with separate alpha, which holds for this format
    // but not for a premultiplied one.
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Halving and adding 128 lifts the grey into 128 to 255: black gives 128, white 128 +
            // 127 = 255. Alpha drops to 35 percent, so opaque 255 becomes 89 and clear pixels stay
            // clear.
            const int gray = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(gray, gray, gray, qAlpha(line[x]) * 35 / 100);
        }
    }
    QPixmap faded = QPixmap::fromImage(image);
    // Keeps both pictures the same logical size on dense screens: at ratio 2, 64 pixels count as
    // 32.
    faded.setDevicePixelRatio(normal.devicePixelRatio());
    return faded;
}

QIcon WithFadedDisabled(const QPixmap& normal) {
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(Faded(normal), QIcon::Disabled);
    return icon;
}

QPixmap Standard(const char* themeName, QStyle::StandardPixmap fallback, const QStyle& style) {
    QIcon icon = QIcon::fromTheme(themeName);
    if (icon.isNull()) icon = style.standardIcon(fallback);
    return icon.pixmap(QSize(kSize, kSize));
}

}  // namespace

QIcon ToolBarIcon(TToolIcon kind, const QStyle& style) {
    switch (kind) {
        case TToolIcon::NewFile:
            return WithFadedDisabled(Standard("document-new", QStyle::SP_FileIcon, style));
        case TToolIcon::OpenFile:
            return WithFadedDisabled(Standard("document-open", QStyle::SP_DialogOpenButton, style));
        case TToolIcon::SaveFile:
            return WithFadedDisabled(Standard("document-save", QStyle::SP_DialogSaveButton, style));
        case TToolIcon::Run:
            return WithFadedDisabled(Standard("system-run", QStyle::SP_MediaPlay, style));
        case TToolIcon::ViewOutput:
            return WithFadedDisabled(
                Standard("document-preview", QStyle::SP_FileDialogContentsView, style));
        case TToolIcon::SoilLayers:
            return WithFadedDisabled(SoilLayers());
        case TToolIcon::SoilProfile:
            return WithFadedDisabled(SoilProfile());
        case TToolIcon::CombinedPlot:
            return WithFadedDisabled(CombinedPlot());
        case TToolIcon::TZCurves:
            return WithFadedDisabled(TZCurves());
        case TToolIcon::LoadSettlement:
            return WithFadedDisabled(LoadSettlement());
    }
    // Reached only by a value outside the cases. Without a default label, compilers that check
    // enum switches can report a new kind that has no case.
    return {};
}
