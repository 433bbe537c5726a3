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

// The example sections of a noncircular pile: the section, the dimensions of L1
// (across, below it) and L2 (down, right of it), and the labels its formulas name.
constexpr double ExampleLeft = 24, ExampleTop = 8, ExampleL1 = 44, ExampleL2 = 44;
constexpr double ExampleW1 = 6, ExampleW2 = 6;

void DrawExample(QPainter& p, TPileSketch s, const QColor& ink, const QColor& mark,
                 const QColor& fill) {
    const double x0 = ExampleLeft, y0 = ExampleTop, l1 = ExampleL1, l2 = ExampleL2;
    const TExampleSketch sketch = ExampleSketch(s, QFontMetricsF(p.font()));
    p.setPen(QPen(ink, 1));
    p.fillPath(sketch.Section, fill);
    p.drawPath(sketch.Section);
    if (s == TPileSketch::BoxedHSection) {
        p.setPen(QPen(ink, 1, Qt::DashLine));
        p.drawRect(QRectF(x0, y0, l1, l2));
    }
    p.setPen(QPen(mark, 1));
    Dimension(p, QPointF(x0, y0 + l2 + 6), QPointF(x0 + l1, y0 + l2 + 6));
    Dimension(p, QPointF(x0 + l1 + 6, y0), QPointF(x0 + l1 + 6, y0 + l2));
    if (s == TPileSketch::HSection) {
        // The flange's thickness between two short extension lines left of it.
        for (double y : {y0, y0 + ExampleW1}) p.drawLine(QPointF(x0 - 4, y), QPointF(x0 - 1, y));
    }
    const QFontMetricsF fm(p.font());
    for (const TSketchLabel& label : sketch.Labels)
        p.drawText(QPointF(label.Box.left(), label.Box.top() + fm.ascent()), label.Text);
}

}  // namespace

TExampleSketch ExampleSketch(TPileSketch s, const QFontMetricsF& fm) {
    const double x0 = ExampleLeft, y0 = ExampleTop, l1 = ExampleL1, l2 = ExampleL2;
    const double w1 = ExampleW1, w2 = ExampleW2;
    TExampleSketch out;
    if (s == TPileSketch::SquareSection) {
        out.Section.addRect(x0, y0, l1, l2);
    } else {
        QPainterPath h;
        h.addRect(x0, y0, l1, w1);
        h.addRect(x0, y0 + l2 - w1, l1, w1);
        h.addRect(x0 + l1 / 2 - w2 / 2, y0 + w1, w2, l2 - 2 * w1);
        h.setFillRule(Qt::WindingFill);
        out.Section = h.simplified();
    }
    // A label with its left end at x and its baseline at y, or centred on
    // the point (cx, cy).
    auto at = [&](const char* text, double x, double baseline) {
        const QString t = QString::fromLatin1(text);
        out.Labels.push_back(
            {t, QRectF(x, baseline - fm.ascent(), fm.horizontalAdvance(t), fm.height())});
    };
    auto centred = [&](const char* text, double cx, double cy) {
        const QString t = QString::fromLatin1(text);
        const double w = fm.horizontalAdvance(t);
        out.Labels.push_back({t, QRectF(cx - w / 2, cy - fm.height() / 2, w, fm.height())});
    };
    // L1 under its dimension, L2 right of its dimension.
    centred("L1", x0 + l1 / 2, y0 + l2 + 8 + fm.height() / 2);
    at("L2", x0 + l1 + 10, y0 + l2 / 2 + fm.ascent() / 2);
    if (s == TPileSketch::HSection) {
        // W1 left of the top flange's extension lines, W2 right of the web.
        const QString w1Text("W1");
        const double width = fm.horizontalAdvance(w1Text);
        centred("W1", x0 - 6 - width / 2, y0 + w1 / 2);
        at("W2", x0 + l1 / 2 + w2 / 2 + 3, y0 + l2 / 2 + fm.ascent() / 2);
    }
    return out;
}

TPilePicture::TPilePicture(TPileSketch sketch, QWidget* parent, QWidget* field)
    : QWidget(parent), Sketch(sketch), Field(field) {
    if (field) setCursor(Qt::PointingHandCursor);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
}

QSize TPilePicture::sizeHint() const {
    if (IsExample(Sketch)) return {96, 76};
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
    // The click chose the field, not a place in its text: the field is
    // entered with its value selected, as by Tab.
    if (Field && event->button() == Qt::LeftButton) Field->setFocus(Qt::OtherFocusReason);
    QWidget::mousePressEvent(event);
}
