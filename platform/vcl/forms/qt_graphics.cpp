/*
 * Converts the class library's colours and fonts to Qt's. Colours hold red in the low byte, then
 * green, then blue. ToQColor splits the value from ColorToRGB that way and FromQColor packs it
 * back.
 */
#include "vcl/forms/qt_graphics.h"

#include "vcl/forms/qt_text.h"

QColor ToQColor(TColor color) {
    const int32_t rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

QFont ToQFont(const TFont& font) {
    QFont qfont(ToQString(font.Name(), font.Charset()));
    // A size of zero or less keeps Qt's default point size.
    if (font.Size() > 0) qfont.setPointSize(font.Size());
    qfont.setBold(font.Style().Contains(fsBold));
    qfont.setItalic(font.Style().Contains(fsItalic));
    qfont.setUnderline(font.Style().Contains(fsUnderline));
    qfont.setStrikeOut(font.Style().Contains(fsStrikeOut));
    return qfont;
}
