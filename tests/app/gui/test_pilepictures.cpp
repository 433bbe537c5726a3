// Tests of the pile properties dialogs' drawings: the example sections' labels stand clear of the
// material and of each other, inside the picture.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include "PilePictures.h"

namespace {

TEST(PilePictures, ExampleLabelsStandClearOfTheSectionInsideThePicture) {
    const struct {
        TPileSketch sketch;
        std::vector<QString> labels;
    } cases[] = {
        {TPileSketch::SquareSection, {"L1", "L2"}},
        {TPileSketch::HSection, {"L1", "L2", "W1", "W2"}},
        {TPileSketch::BoxedHSection, {"L1", "L2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sketch));
        TPilePicture picture(c.sketch, nullptr);
        const TExampleSketch sketch = ExampleSketch(c.sketch, QFontMetricsF(picture.font()));
        const QRectF inside(QPointF(0, 0), QSizeF(picture.sizeHint()));
        std::vector<QString> texts;
        for (const TSketchLabel& label : sketch.Labels) {
            SCOPED_TRACE(label.Text.toStdString());
            texts.push_back(label.Text);
            EXPECT_TRUE(inside.contains(label.Box));
            // At least two pixels of paper between a label and the material.
            EXPECT_FALSE(sketch.Section.intersects(label.Box.adjusted(-2, -2, 2, 2)));
            for (const TSketchLabel& other : sketch.Labels) {
                if (&other != &label) {
                    EXPECT_FALSE(label.Box.intersects(other.Box));
                }
            }
        }
        EXPECT_EQ(texts, c.labels);
    }
}

TEST(PilePictures, TheHSectionIsDrawnWithItsLabels) {
    TPilePicture picture(TPileSketch::HSection, nullptr);
    picture.resize(picture.sizeHint());
    const QImage image = picture.grab().toImage();
    const TExampleSketch sketch =
        ExampleSketch(TPileSketch::HSection, QFontMetricsF(picture.font()));
    // Ink in every label's box.
    for (const TSketchLabel& label : sketch.Labels) {
        SCOPED_TRACE(label.Text.toStdString());
        const QRect box = label.Box.toAlignedRect() & image.rect();
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128) ++ink;
        EXPECT_GT(ink, 5);
    }
}

}  // namespace
