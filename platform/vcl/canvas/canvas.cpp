/*
 * Carries out the canvas's drawing calls on the QPainter it was built over. Each call turns the
 * class library's brush and font into Qt colours and fonts.
 */
#include "vcl/canvas/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "vcl/forms/qt_graphics.h"
#include "vcl/forms/qt_text.h"

TCanvas::TCanvas(QPainter& painter) : painter_(painter) {}

void TCanvas::FillRect(const TRect& rect) {
    // Empty or inverted rectangles draw nothing; otherwise Width() by Height() pixels are filled
    // from (Left, Top).
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    painter_.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), ToQColor(brush_.Color()));
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    if (brush_.Style() == bsClear || points.empty()) return;
    QPolygon polygon;
    for (const TPoint& p : points) polygon << QPoint(p.X, p.Y);
    // restore undoes the pen and brush changes, so later drawing on the shared painter keeps its
    // own settings.
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(brush_.Color()));
    painter_.drawPolygon(polygon);
    painter_.restore();
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
    const QFont qfont = ToQFont(font_);
    const QFontMetrics metrics(qfont);
    const QString shown = ToQString(text, font_.Charset());
    painter_.save();
    painter_.translate(x, y);
    // Qt turns positive angles clockwise on screen, so the counter-clockwise escapement is
    // negated: 900 tenths gives rotate(-90), and the text runs upward.
    painter_.rotate(-escapement_ / 10.0);
    if (brush_.Style() != bsClear)
        painter_.fillRect(QRect(0, 0, metrics.horizontalAdvance(shown), metrics.height()), ToQColor(brush_.Color()));
    painter_.setFont(qfont);
    painter_.setPen(ToQColor(font_.Color()));
    // drawText places the baseline at its y, so drawing at the ascent puts the text's top at y.
    painter_.drawText(0, metrics.ascent(), shown);
    painter_.restore();
}

int32_t TCanvas::TextWidth(const std::string& text) const {
    return QFontMetrics(ToQFont(font_)).horizontalAdvance(ToQString(text, font_.Charset()));
}

int32_t TCanvas::TextHeight(const std::string& text) const {
    (void)text;
    // The font's line height, the same for any text.
    return QFontMetrics(ToQFont(font_)).height();
}
