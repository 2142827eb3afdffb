// The canvas: rectangles without their right and bottom edges, polygons,
// and text where Windows puts it, rotated by the font's escapement.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "vcl/canvas/canvas.h"
#include "vcl/forms/application.h"

namespace {

// Paints on a white 100 × 100 image.
template <class Paint>
QImage Painted(Paint paint) {
    // Runs before the QPainter is made. Each call paints a fresh white image, so one test never
    // sees another's drawing.
    EnsureQtApplication();
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    paint(canvas);
    // The painter is ended before the image is returned, so all drawing is finished in the copy
    // the caller gets.
    painter.end();
    return image;
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// The bounding box of the pixels that are not white.
QRect Inked(const QImage& image) {
    // Starts as a null QRect. Uniting single-pixel rects grows it, so an all-white image gives an
    // empty box, which the clear-brush polygon check relies on.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(Canvas, FillRectLeavesTheRightAndBottomEdges) {
    const QImage image = Painted([](TCanvas& canvas) {
        canvas.Brush()->SetColor(clRed);
        canvas.FillRect({10, 20, 30, 25});
        canvas.FillRect({50, 50, 50, 60});  // empty
    });
    // FillRect({10, 20, 30, 25}) covers x 10 to 29 and y 20 to 24: width 30 − 10 = 20 and height
    // 25 − 20 = 5, so column 30 and row 25 stay white. The second rect has equal left and right
    // and adds nothing.
    EXPECT_EQ(Inked(image), QRect(10, 20, 20, 5));
    EXPECT_EQ(At(image, 10, 20), QColor(Qt::red));
}

TEST(Canvas, PolygonsFillWithTheBrushUnlessItIsClear) {
    const QImage filled = Painted([](TCanvas& canvas) {
        canvas.Brush()->SetColor(clBlue);
        canvas.Polygon({{10, 10}, {90, 10}, {90, 90}, {10, 90}});
    });
    EXPECT_EQ(At(filled, 50, 50), QColor(Qt::blue));
    const QImage clear = Painted([](TCanvas& canvas) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.Polygon({{10, 10}, {90, 10}, {90, 90}});
    });
    // With bsClear the test expects no ink at all from the polygon, so the box of non-white pixels
    // stays empty.
    EXPECT_TRUE(Inked(clear).isEmpty());
}

TEST(Canvas, TextStartsAtItsTopLeftCornerAndTurnsWithTheEscapement) {
    auto text = [](int32_t escapement) {
        return Painted([escapement](TCanvas& canvas) {
            canvas.Brush()->SetStyle(bsClear);
            canvas.Font()->SetName("Arial");
            canvas.Font()->SetHeight(-20);
            canvas.Font()->SetColor(clBlack);
            canvas.SetFontEscapement(escapement);
            canvas.TextOut(20, 60, "HHHH");
        });
    };
    const QRect flat = Inked(text(0));
    EXPECT_GE(flat.left(), 20);
    EXPECT_GE(flat.top(), 60);
    EXPECT_GT(flat.width(), flat.height());
    const QRect up = Inked(text(900));  // 90 degrees counter-clockwise: the text runs upwards from (20, 60)
    // Turned text keeps its start as the lower left: the ink stays right of x 20 and no lower than
    // y 60, and the box is taller than wide.
    EXPECT_LE(up.bottom(), 60);
    EXPECT_GE(up.left(), 20);
    EXPECT_GT(up.height(), up.width());

    const QImage boxed = Painted([](TCanvas& canvas) {
        canvas.Brush()->SetColor(clYellow);
        canvas.Font()->SetColor(clBlack);
        canvas.TextOut(5, 5, "x");
        // Measuring happens inside the paint callback, while the canvas still has its painter;
        // four x's must measure more than twice one.
        EXPECT_GT(canvas.TextWidth("xxxx"), 2 * canvas.TextWidth("x"));
        EXPECT_GT(canvas.TextHeight("x"), 5);
    });
    EXPECT_EQ(At(boxed, 5, 5), QColor(Qt::yellow));  // an opaque brush fills behind the text
}

}  // namespace
