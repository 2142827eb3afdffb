#pragma once
// TCanvas: the drawing surface a control paints on in its Paint method,
// with the class library's brush and font.
//
// - FillRect fills the rectangle without its right and bottom edges, as
//   Windows does; Polygon fills the polygon with the brush (no outline).
// - TextOut draws with the top left corner of the text at (x, y), in the
//   font's colour, on the brush's colour unless the brush is bsClear. With
//   a font escapement (tenths of a degree, counter-clockwise) the text is
//   rotated around (x, y). Text bytes are read in the font's character set.
// - A canvas exists only while its control paints.

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/forms/control.h"
#include "vcl/forms/graphics.h"

class QPainter;

struct TPoint {
    int32_t X = 0, Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TPersistent {
public:
    std::string ClassName() const override { return "TBrush"; }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style) { style_ = style; }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

class TCanvas {
public:
    explicit TCanvas(QPainter& painter);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush* Brush() { return &brush_; }
    TFont* Font() { return &font_; }
    // The rotation of text, in tenths of a degree counter-clockwise.
    int32_t FontEscapement() const { return escapement_; }
    void SetFontEscapement(int32_t tenths) { escapement_ = tenths; }

    void FillRect(const TRect& rect);
    void Polygon(const std::vector<TPoint>& points);
    void TextOut(int32_t x, int32_t y, const std::string& text);
    // The size of `text` in the font, unrotated.
    int32_t TextWidth(const std::string& text) const;
    int32_t TextHeight(const std::string& text) const;

private:
    QPainter& painter_;
    TBrush brush_;
    TFont font_;
    int32_t escapement_ = 0;
};
