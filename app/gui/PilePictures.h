// PilePictures: the small explanatory drawings of the pile properties dialogs. Each shows one
// dimension of the pile or one example section; a click on a dimension's drawing moves the focus
// to the field it explains.
#pragma once

#include <QPointer>
#include <QWidget>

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
