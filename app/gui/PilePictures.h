// PilePictures: the small explanatory drawings of the pile properties dialogs. Each shows one
// dimension of the pile or one example section; a click on a dimension's drawing moves the focus
// to the field it explains.
#pragma once

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

enum class TPileSketch {
    // sections of a round pile, the dimension across
    OuterDiameter,
    InnerDiameter,
    EndSectionID,
    // the pile in the ground, the dimension along it
    TotalLength,
    EndSectionLength,
    ZeroFrictionLength,
    StickupLength,
    // example sections of a noncircular pile
    SquareSection,
    HSection,
    BoxedHSection,
};

// A text of a drawing and the box it is written in (its left end on the
// baseline at Box.left(), Box.top() + ascent).
struct TSketchLabel {
    QString Text;
    QRectF Box;
};

// An example section as drawn: the outline of its material and its labels,
// placed for the drawing font's metrics clear of the material.
struct TExampleSketch {
    QPainterPath Section;
    std::vector<TSketchLabel> Labels;
};
TExampleSketch ExampleSketch(TPileSketch sketch, const QFontMetricsF& metrics);

class TPilePicture : public QWidget {
public:
    // `field` takes the focus when the drawing is clicked (none for the examples).
    TPilePicture(TPileSketch sketch, QWidget* parent, QWidget* field = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TPileSketch Sketch;
    QPointer<QWidget> Field;
};
