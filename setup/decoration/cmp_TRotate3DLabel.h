#pragma once
// TRotate3DLabel: a label that draws its caption with a three-dimensional
// effect and, if wanted, rotated by an angle; the product name on the setup
// program's main window.
//
// TLabelStyle holds the effect: A3dRaised draws a highlight up-left and a
// shadow down-right of the text, A3dResit the reverse (sunken), A3dShadowed
// a shadow at (AHShadeOffSet, AVShadeOffSet), A3dNormal the text alone.
// A label that is not transparent (MyTransparent false) fills a rotated
// rectangle around its text with its Color and from then on draws as
// A3dNormal: painting it switches its style to A3dNormal for good.
//
// Tag -1 marks the form's main label (one at a time).

#include <cmath>
#include <cstdint>
#include <vector>

#include "vcl/classes/events.h"
#include "vcl/canvas/custom_controls.h"
#include "vcl/forms/std_controls.h"

enum T3DEffectShort { A3dNormal, A3dResit, A3dRaised, A3dShadowed };

class TLabelStyle : public TPersistent {
public:
    std::string ClassName() const override { return "TLabelStyle"; }

    // Degrees counter-clockwise, 0 to 359; another value is stored as 0.
    int32_t Angle() const { return angle_; }
    void SetAngle(int32_t angle);
    T3DEffectShort AStyle3D() const { return style_; }
    void SetAStyle3D(T3DEffectShort style);
    TColor AShadeRightBottom() const { return shadeRightBottom_; }
    void SetAShadeRightBottom(TColor color);
    // Ignored while AShadeLTSet is true.
    TColor AShadeLeftTop() const { return shadeLeftTop_; }
    void SetAShadeLeftTop(TColor color);
    // True fixes the highlight to white (the colour before is kept and
    // returns when it is set false again).
    bool AShadeLTSet() const { return shadeLTSet_; }
    void SetAShadeLTSet(bool set);
    // The shadow's offset for A3dShadowed.
    int32_t AHShadeOffSet() const { return hOffset_; }
    void SetAHShadeOffSet(int32_t offset);
    int32_t AVShadeOffSet() const { return vOffset_; }
    void SetAVShadeOffSet(int32_t offset);

    // Called after a change that shows (the owning label repaints).
    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

    // Copies every value of another style (one OnChange).
    void Assign(const TPersistent* source) override;

private:
    void Changed();
    // Whether the highlight is drawn (raised or sunken styles).
    bool DrawsHighlight() const { return style_ == A3dResit || style_ == A3dRaised; }

    int32_t angle_ = 0;
    T3DEffectShort style_ = A3dRaised;
    TColor shadeRightBottom_ = clGray;
    TColor shadeLeftTop_ = clWhite;
    bool shadeLTSet_ = false;
    TColor savedLeftTop_ = clWhite;
    int32_t hOffset_ = 5;
    int32_t vOffset_ = -5;
    TNotifyEvent onChange_;
};

// Where a label draws: the text's top left corner (X, Y), each pass of the
// text in order (the effect's passes, then the text in its own colour) and,
// when the label is not transparent, the rotated rectangle it fills first.
struct TRotatedLabelLayout {
    struct Pass {
        int32_t X, Y;
        TColor Color;
        friend bool operator==(const Pass&, const Pass&) = default;
    };
    int32_t X = 0, Y = 0;
    std::vector<TPoint> Backing;
    std::vector<Pass> Passes;
};

// The layout of a caption `textWidth` × `textHeight` in a `width` ×
// `height` label with `style` (as painted: A3dNormal when not transparent).
TRotatedLabelLayout LayOutRotatedLabel(const TLabelStyle& style, TAlignment alignment, bool transparent, int32_t width,
                                       int32_t height, int32_t textWidth, int32_t textHeight, TColor textColor);

class TRotate3DLabel : public TGraphicControl {
public:
    // Transparent, no auto-size, bold Arial, the style's defaults.
    explicit TRotate3DLabel(TComponent* owner);
    ~TRotate3DLabel() override;
    std::string ClassName() const override { return "TRotate3DLabel"; }

    TLabelStyle* LabelStyle() { return &style_; }
    void SetLabelStyle(const TLabelStyle* style) { style_.Assign(style); }
    bool MyTransparent() const { return transparent_; }
    // False keeps the colour the label shows as its own colour.
    void SetMyTransparent(bool transparent);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    // Kept for declarations; the label never sizes itself.
    bool AutoSize() const { return false; }
    void SetAutoSize(bool) {}
    // -1 makes this the main label; another value on the main one clears
    // the mark.
    void SetTag(int32_t tag);
    // The cosine and sine of the angle last painted (1 and 0 before).
    double CachedCos() const { return cos_; }
    double CachedSin() const { return sin_; }

    // Copies caption, style, font, Align, bounds and MyTransparent of
    // another label.
    void Assign(const TPersistent* source) override;

protected:
    void Paint(TCanvas& canvas) override;

private:
    TLabelStyle style_;
    bool transparent_ = true;
    TAlignment alignment_ = taLeftJustify;
    double cos_ = 1;
    double sin_ = 0;
};

// The label whose Tag is -1, or nullptr.
TRotate3DLabel* MainRotatedLabel();
