// PilePictures: the small explanatory drawings of the pile properties dialogs.
#include "PilePictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

bool IsSection(TPileSketch s) {
    return s == TPileSketch::OuterDiameter || s == TPileSketch::InnerDiameter ||
           s == TPileSketch::EndSectionID;
}

bool IsExample(TPileSketch s) {
    return s == TPileSketch::SquareSection || s == TPileSketch::HSection ||
           s == TPileSketch::BoxedHSection;
}

// A dimension line from a to b with an arrowhead at each end.
void Dimension(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0.0) return;
    const QPointF u = d / length;         // along
    const QPointF n(-u.y(), u.x());       // across
    const double head = 4.0, half = 2.0;  // pixels
    for (const auto& [tip, dir] : {std::pair{a, u}, std::pair{b, -u}}) {
        QPainterPath arrow;
        arrow.moveTo(tip);
        arrow.lineTo(tip + dir * head + n * half);
        arrow.lineTo(tip + dir * head - n * half);
        arrow.closeSubpath();
        p.fillPath(arrow, p.pen().color());
    }
}

void Label(QPainter& p, QPointF at, const char* text) { p.drawText(at, QString::fromLatin1(text)); }

// The pile standing in the ground, with one span along it marked.
void DrawElevation(QPainter& p, TPileSketch s, const QColor& ink, const QColor& mark,
                   const QColor& fill) {
    const double ground = 18, head = 6, tip = 58, left = 20, right = 28;
    const double endTop = 44, frictionEnd = 34;
    // The ground: its line and a hatch below it.
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(4, ground), QPointF(46, ground));
    for (double x = 6; x <= 44; x += 6) p.drawLine(QPointF(x, ground), QPointF(x - 4, ground + 4));
    // The pile; the span in question shaded.
    const QRectF pile(QPointF(left, head), QPointF(right, tip));
    p.fillRect(pile, Qt::white);
    if (s == TPileSketch::ZeroFrictionLength)
        p.fillRect(QRectF(QPointF(left, ground), QPointF(right, frictionEnd)), fill);
    if (s == TPileSketch::EndSectionLength)
        p.fillRect(QRectF(QPointF(left, endTop), QPointF(right, tip)), fill);
    p.drawRect(pile);

    double from = head, to = tip;
    const char* text = "TL";
    switch (s) {
        case TPileSketch::StickupLength:
            to = ground;
            text = "PSL";
            break;
        case TPileSketch::ZeroFrictionLength:
            from = ground;
            to = frictionEnd;
            text = "ZFL";
            break;
        case TPileSketch::EndSectionLength:
            from = endTop;
            text = "ESL";
            break;
        default:
            break;
    }
    // Extension lines from the pile to the dimension, then the dimension.
    p.setPen(QPen(mark, 1));
    const double x = 38;
    for (double y : {from, to}) p.drawLine(QPointF(right + 1, y), QPointF(x + 3, y));
    Dimension(p, QPointF(x, from), QPointF(x, to));
    Label(p, QPointF(x + 5, (from + to) / 2 + 4), text);
}

// A round pile's section, one diameter marked.
void DrawSection(QPainter& p, TPileSketch s, const QColor& ink, const QColor& mark,
                 const QColor& fill) {
    const QPointF c(26, 34);
    const double outer = 20;
    const double inner = s == TPileSketch::EndSectionID ? 11 : 15;
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    ring.addEllipse(c, inner, inner);
    p.fillPath(ring, fill);
    p.setPen(QPen(ink, 1));
    p.drawEllipse(c, outer, outer);
    p.drawEllipse(c, inner, inner);
    const double r = s == TPileSketch::OuterDiameter ? outer : inner;
    p.setPen(QPen(mark, 1));
    Dimension(p, QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    const char* text = s == TPileSketch::OuterDiameter   ? "OD"
                       : s == TPileSketch::InnerDiameter ? "ID"
                                                         : "EID";
    Label(p, QPointF(40, 11), text);
}

// The example sections of a noncircular pile, with the sizes their formulas name.
void DrawExample(QPainter& p, TPileSketch s, const QColor& ink, const QColor& mark,
                 const QColor& fill) {
    const double x0 = 14, y0 = 8, l1 = 44, l2 = 44, w1 = 6, w2 = 6;
    p.setPen(QPen(ink, 1));
    if (s == TPileSketch::SquareSection) {
        const QRectF square(x0, y0, l1, l2);
        p.fillRect(square, fill);
        p.drawRect(square);
    } else {
        QPainterPath h;
        h.addRect(x0, y0, l1, w1);
        h.addRect(x0, y0 + l2 - w1, l1, w1);
        h.addRect(x0 + l1 / 2 - w2 / 2, y0 + w1, w2, l2 - 2 * w1);
        h.setFillRule(Qt::WindingFill);
        p.fillPath(h.simplified(), fill);
        p.drawPath(h.simplified());
        if (s == TPileSketch::BoxedHSection) {
            p.setPen(QPen(ink, 1, Qt::DashLine));
            p.drawRect(QRectF(x0, y0, l1, l2));
        }
    }
    p.setPen(QPen(mark, 1));
    Dimension(p, QPointF(x0, y0 + l2 + 6), QPointF(x0 + l1, y0 + l2 + 6));
    Label(p, QPointF(x0 + l1 / 2 - 6, y0 + l2 + 18), "L1");
    Dimension(p, QPointF(x0 + l1 + 6, y0), QPointF(x0 + l1 + 6, y0 + l2));
    Label(p, QPointF(x0 + l1 + 10, y0 + l2 / 2 + 4), "L2");
    if (s == TPileSketch::HSection) {
        Label(p, QPointF(0, y0 + w1 + 1), "W1");
        Label(p, QPointF(x0 + l1 / 2 + w2, y0 + l2 / 2 + 4), "W2");
    }
}

}  // namespace

TPilePicture::TPilePicture(TPileSketch sketch, QWidget* parent, QWidget* field)
    : QWidget(parent), Sketch(sketch), Field(field) {
    if (field) setCursor(Qt::PointingHandCursor);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
}

QSize TPilePicture::sizeHint() const {
    if (IsExample(Sketch)) return {90, 74};
    if (IsSection(Sketch)) return {62, 58};
    return {62, 62};
}

void TPilePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor ink = palette().color(group, QPalette::WindowText);
    // The dimension in dark blue, the material in a pale one; grey when disabled.
    const QColor mark = isEnabled() ? QColor(0, 0, 160) : ink;
    const QColor fill = isEnabled() ? QColor(200, 212, 240) : palette().color(group, QPalette::Mid);
    if (IsSection(Sketch))
        DrawSection(p, Sketch, ink, mark, fill);
    else if (IsExample(Sketch))
        DrawExample(p, Sketch, ink, mark, fill);
    else
        DrawElevation(p, Sketch, ink, mark, fill);
}

void TPilePicture::mousePressEvent(QMouseEvent* event) {
    if (Field && event->button() == Qt::LeftButton) Field->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}
