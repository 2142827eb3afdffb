/*
 * Lays out and paints a caption rotated by an angle with a three-dimensional look. TLabelStyle
 * holds the angle, effect, shade colours and offsets, and calls OnChange only when a change can
 * alter the drawing; the label's constructor wires that event to Invalidate. Paint sets up a
 * rotated font, measures the caption, asks LayOutRotatedLabel where to draw, then fills the
 * backing polygon if there is one and draws each text pass in order, so later passes cover earlier
 * ones. The main-label mark lives in TMainMark.
 */
#include "decoration/cmp_TRotate3DLabel.h"

#include "decoration/routines_MainMark.h"
#include <numbers>

namespace {

using Mark = TMainMark<TRotate3DLabel>;

// The cast truncates toward zero, so -2.7 gives -2 and 2.7 gives 2; layout positions depend on
// this rather than on rounding.
int32_t Trunc(double value) { return static_cast<int32_t>(value); }

}  // namespace

// TLabelStyle

void TLabelStyle::Changed() {
    if (onChange_) onChange_(this);
}

void TLabelStyle::SetAngle(int32_t angle) {
    // Out-of-range angles are not wrapped: 360 and -90 both become 0.
    if (angle < 0 || angle > 359) angle = 0;
    if (angle == angle_) return;
    angle_ = angle;
    Changed();
}

void TLabelStyle::SetAStyle3D(T3DEffectShort style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TLabelStyle::SetAShadeRightBottom(TColor color) {
    if (color == shadeRightBottom_) return;
    shadeRightBottom_ = color;
    Changed();
}

void TLabelStyle::SetAShadeLeftTop(TColor color) {
    // While the highlight is fixed to white, a new colour is dropped entirely, not kept for when
    // the fix is released.
    if (shadeLTSet_ || color == shadeLeftTop_) return;
    shadeLeftTop_ = color;
    Changed();
}

void TLabelStyle::SetAShadeLTSet(bool set) {
    if (set == shadeLTSet_) return;
    if (set) {
        savedLeftTop_ = shadeLeftTop_;
        shadeLeftTop_ = clWhite;
    } else {
        shadeLeftTop_ = savedLeftTop_;
    }
    shadeLTSet_ = set;
    // The drawn highlight changes only when the kept colour is not white.
    if (DrawsHighlight() && savedLeftTop_ != clWhite) Changed();
}

// The offsets are drawn only by A3dShadowed, so other styles skip the repaint.
void TLabelStyle::SetAHShadeOffSet(int32_t offset) {
    if (offset == hOffset_) return;
    hOffset_ = offset;
    if (style_ == A3dShadowed) Changed();
}

void TLabelStyle::SetAVShadeOffSet(int32_t offset) {
    if (offset == vOffset_) return;
    vOffset_ = offset;
    if (style_ == A3dShadowed) Changed();
}

// Fields are copied directly, bypassing the setters' range check and per-field notifications; one
// Changed follows even when nothing differs.
void TLabelStyle::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TLabelStyle*>(source);
    if (other == nullptr) return TPersistent::Assign(source);
    angle_ = other->angle_;
    style_ = other->style_;
    shadeRightBottom_ = other->shadeRightBottom_;
    shadeLeftTop_ = other->shadeLeftTop_;
    shadeLTSet_ = other->shadeLTSet_;
    savedLeftTop_ = other->savedLeftTop_;
    hOffset_ = other->hOffset_;
    vOffset_ = other->vOffset_;
    Changed();
}

// Layout

TRotatedLabelLayout LayOutRotatedLabel(const TLabelStyle& style, TAlignment alignment, bool transparent, int32_t width,
                                       int32_t height, int32_t textWidth, int32_t textHeight, TColor textColor) {
    // Angle 90 gives c = 0 and s = 1.
    const double radians = style.Angle() * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const T3DEffectShort effect = transparent ? style.AStyle3D() : A3dNormal;
    int32_t highlight = 0, shadow = 0;
    // Raised puts the highlight one pixel up-left and the shadow one down-right; sunken swaps
    // them.
    if (effect == A3dRaised) {
        highlight = -1;
        shadow = 1;
    } else if (effect == A3dResit) {
        highlight = 1;
        shadow = -1;
    }
    const double w = textWidth, h = textHeight;
    const int32_t cx = width / 2, cy = height / 2;
    TRotatedLabelLayout layout;
    // Only centring accounts for the rotation; an alignment not listed leaves X at 0.
    switch (alignment) {
        case taLeftJustify: layout.X = 0; break;
        case taRightJustify: layout.X = width - textWidth; break;
        // Angle 0, width 200, text 80 wide: X = 100 - 40 - 0 = 60.
        case taCenter: layout.X = cx - Trunc(w / 2 * c) - Trunc(h / 2 * s); break;
    }
    // Angle 0, height 40, text 20 high: Y = 0 + 20 - 10 = 10.
    layout.Y = Trunc(w / 2 * s) + cy - Trunc(h / 2 * c);
    if (!transparent) {
        // The backing is the text box padded by 10 across and 7 down, its half sizes rotated about
        // the label centre; at angle 0 with an 80 × 20 text, bw = 45 and bh = 13.5, so the first
        // corner is (cx - 45, cy - 13).
        const double bw = (w + 10) / 2, bh = (h + 7) / 2;
        layout.Backing = {
            {cx - Trunc(bw * c) - Trunc(bh * s), cy + Trunc(bw * s) - Trunc(bh * c)},
            {cx + Trunc(bw * c) - Trunc(bh * s), cy - Trunc(bw * s) - Trunc(bh * c)},
            {cx + Trunc(bw * c) + Trunc(bh * s), cy - Trunc(bw * s) + Trunc(bh * c)},
            {cx - Trunc(bw * c) + Trunc(bh * s), cy + Trunc(bw * s) + Trunc(bh * c)},
        };
    }
    const int32_t x = layout.X, y = layout.Y;
    if (effect == A3dResit || effect == A3dRaised) {
        layout.Passes.push_back({x + highlight, y + highlight, style.AShadeLeftTop()});
        layout.Passes.push_back({x + shadow, y + shadow, style.AShadeRightBottom()});
    } else if (effect == A3dShadowed) {
        layout.Passes.push_back({x + style.AHShadeOffSet(), y + style.AVShadeOffSet(), style.AShadeRightBottom()});
    }
    // The text in its own colour goes last so it lies over the effect passes.
    layout.Passes.push_back({x, y, textColor});
    return layout;
}

// TRotate3DLabel

TRotate3DLabel::TRotate3DLabel(TComponent* owner) : TGraphicControl(owner) {
    Font()->SetName("Arial");
    Font()->SetStyle(TFontStyles{fsBold});
    // Any visible style change repaints the label.
    style_.SetOnChange(TNotifyEvent(this, [this](TObject*) { Invalidate(); }));
    Mark::Created(this, owner);
}

TRotate3DLabel::~TRotate3DLabel() { Mark::Destroyed(this); }

void TRotate3DLabel::SetMyTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    if (!transparent) SetColor(Color());
    Invalidate();
}

void TRotate3DLabel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Invalidate();
}

void TRotate3DLabel::SetTag(int32_t tag) { Mark::SetTag(this, tag); }

// The style copy fires one OnChange, which invalidates this label; MyTransparent is applied last.
void TRotate3DLabel::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TRotate3DLabel*>(source);
    if (other == nullptr) return TGraphicControl::Assign(source);
    SetCaption(other->Caption());
    style_.Assign(&other->style_);
    Font()->Assign(other->Font());
    SetAlign(other->Align());
    SetBounds(other->Left(), other->Top(), other->Width(), other->Height());
    SetMyTransparent(other->MyTransparent());
}

void TRotate3DLabel::Paint(TCanvas& canvas) {
    // Caches the cosine and sine for CachedCos and CachedSin; the layout computes its own.
    const double radians = style_.Angle() * std::numbers::pi / 180.0;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
    // This goes through the setter, so when it changes the style it also fires OnChange and
    // invalidates the label.
    if (!transparent_) style_.SetAStyle3D(A3dNormal);
    canvas.Font()->Assign(Font());
    // Font escapement is in tenths of a degree: 45 becomes 450.
    canvas.SetFontEscapement(style_.Angle() * 10);
    canvas.Brush()->SetStyle(bsClear);
    const TRotatedLabelLayout layout =
        LayOutRotatedLabel(style_, alignment_, transparent_, Width(), Height(), canvas.TextWidth(Caption()),
                           canvas.TextHeight(Caption()), Font()->Color());
    // The brush returns to clear after the fill so the text passes draw no background boxes over
    // the backing.
    if (!layout.Backing.empty()) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Color());
        canvas.Polygon(layout.Backing);
        canvas.Brush()->SetStyle(bsClear);
    }
    for (const TRotatedLabelLayout::Pass& pass : layout.Passes) {
        canvas.Font()->SetColor(pass.Color);
        canvas.TextOut(pass.X, pass.Y, Caption());
    }
}

TRotate3DLabel* MainRotatedLabel() { return Mark::Main(); }
