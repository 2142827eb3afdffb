/*
 * Gives TBitBtn its standard kinds and its glyph. SetKind looks up a kind's caption and modal
 * result in a fixed table and sets Default and Cancel to match. The glyph's change event hands the
 * picture to the QPushButton as its icon.
 */
#include "vcl/forms/bit_button.h"

#include <QIcon>
#include <QPushButton>

namespace {
struct KindDefaults {
    const char* caption;
    TModalResult result;
};

KindDefaults DefaultsOf(TBitBtnKind kind) {
    switch (kind) {
        case bkOK: return {"OK", mrOk};
        case bkCancel: return {"Cancel", mrCancel};
        case bkHelp: return {"&Help", mrNone};
        case bkYes: return {"&Yes", mrYes};
        case bkNo: return {"&No", mrNo};
        case bkClose: return {"&Close", mrNone};
        case bkAbort: return {"Abort", mrAbort};
        case bkRetry: return {"&Retry", mrRetry};
        case bkIgnore: return {"&Ignore", mrIgnore};
        case bkAll: return {"&All", mrAll};
        case bkCustom: break;
    }
    // bkCustom, and any value outside the enum, yields an empty caption and mrNone; SetKind
    // returns before reaching this for bkCustom.
    return {"", mrNone};
}
}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
    // The picture's change event keeps the button's icon in step with the glyph.
    glyph_.SetOnChange(TNotifyEvent(this, [this](TObject*) { GlyphChanged(); }));
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == bkCustom) return;
    const KindDefaults defaults = DefaultsOf(kind);
    // Every standard kind sets both flags, so switching from bkOK to bkClose clears Default again.
    SetDefault(kind == bkOK || kind == bkYes);
    SetCancel(kind == bkCancel || kind == bkNo);
    // A declaration's own caption stays.
    if (!Loading() || Caption().empty()) SetCaption(defaults.caption);
    SetModalResult(defaults.result);
}

void TBitBtn::SetLayout(TButtonLayout layout) {
    layout_ = layout;
    Widget()->setLayoutDirection(layout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void TBitBtn::GlyphChanged() {
    auto* button = static_cast<QPushButton*>(Widget());
    if (glyph_.Empty()) {
        button->setIcon(QIcon());
        return;
    }
    button->setIcon(QIcon(glyph_.Pixmap()));
    // Shows the icon at the pixmap's own size rather than at the style's default icon size.
    button->setIconSize(glyph_.Pixmap().size());
}
