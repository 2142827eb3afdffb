#pragma once
// TBitBtn: a push button that may show a picture (its glyph) beside its
// caption, and may be one of the standard kinds, which bring their own
// caption and modal result.

#include "vcl/forms/ext_controls.h"
#include "vcl/forms/std_controls.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner);
    std::string ClassName() const override { return "TBitBtn"; }

    // The picture shown beside the caption (none while empty).
    TPicture* Glyph() { return &glyph_; }
    void SetGlyph(const TPicture* glyph) { glyph_.Assign(glyph); }
    // A standard kind sets the kind's caption ("OK", "Cancel", "&Yes", ...;
    // while loading only when the button has none), its modal result, and
    // Default for bkOK and bkYes, Cancel for bkCancel and bkNo; bkCustom
    // changes nothing.
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    // Where the glyph sits; Qt draws it left of the caption, and on the
    // right for blGlyphRight.
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);

private:
    void GlyphChanged();
    TPicture glyph_;
    TBitBtnKind kind_ = bkCustom;
    TButtonLayout layout_ = blGlyphLeft;
};
