/*
 * Computes and paints a gradient backdrop: BackdropBands turns a direction, two colours and a size
 * into a list of coloured rectangles, and Paint fills them in order. LayoutOf maps each direction
 * to which colour the gradient starts from, which axis the bands follow and whether each step is
 * mirrored. The setters store a value and invalidate only when it differs, so the next paint
 * recomputes the bands. The main-backdrop mark is kept by TMainMark through the constructor,
 * destructor and SetTag.
 */
#include "decoration/cmp_TBackdrop.h"

#include "decoration/routines_MainMark.h"
#include "win32/mul_div.h"

namespace {

using Mark = TMainMark<TBackdrop>;

struct Layout {
    bool fromStart;  // From is StartColor (else EndColor)
    bool vertical;   // bands run along the height
    // When set, each colour step fills two bands, one counted from each end, so both halves meet
    // in the middle.
    bool mirror;
};

Layout LayoutOf(TDirection direction) {
    switch (direction) {
        case bdUp: return {true, true, false};
        case bdDown: return {false, true, false};
        case bdLeft: return {true, false, false};
        case bdRight: return {false, false, false};
        case bdHorzIn: return {false, true, true};
        case bdHorzOut: return {true, true, true};
        case bdVertIn: return {true, false, true};
        case bdVertOut: return {false, false, true};
    }
    // A value outside the enum paints as bdUp.
    return {true, true, false};
}

// In 0x00BBGGRR, shift 0 is red, 8 green and 16 blue.
int32_t Channel(int32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

}  // namespace

std::vector<TBackdropBand> BackdropBands(TDirection direction, TColor startColor, TColor endColor, int32_t width,
                                         int32_t height) {
    const Layout layout = LayoutOf(direction);
    const int32_t from = ColorToRGB(layout.fromStart ? startColor : endColor);
    const int32_t to = ColorToRGB(layout.fromStart ? endColor : startColor);
    // Mirrored steps n = 0..127 give 128 pairs, 256 bands in all, the same count as the 256
    // unmirrored steps.
    const int32_t steps = layout.mirror ? 127 : 255;
    const int32_t extent = layout.vertical ? height : width;
    auto band = [&](int32_t first, int32_t last, TColor color) {
        const TRect rect = layout.vertical ? TRect{0, first, width, last} : TRect{first, 0, last, height};
        return TBackdropBand{rect, color};
    };
    std::vector<TBackdropBand> bands;
    bands.reserve(256);
    for (int32_t n = 0; n <= steps; ++n) {
        TColor color = 0;
        for (int shift : {0, 8, 16}) {
            // At n = 0 the channel equals From, and at n = steps it equals To, so the colours stay
            // within the two end colours.
            const int32_t value = Channel(from, shift) + win32::MulDiv(n, Channel(to, shift) - Channel(from, shift), steps);
            color |= value << shift;
        }
        // With extent 512, band n spans 2n to 2n + 2; when mirrored, n = 0 also fills 510 to 512
        // in the same colour.
        bands.push_back(band(win32::MulDiv(n, extent, 256), win32::MulDiv(n + 1, extent, 256), color));
        if (layout.mirror)
            bands.push_back(band(win32::MulDiv(255 - n, extent, 256), win32::MulDiv(256 - n, extent, 256), color));
    }
    return bands;
}

// Client alignment makes the backdrop fill its parent; Created may make it the main backdrop in a
// designer.
TBackdrop::TBackdrop(TComponent* owner) : TCustomControl(owner) {
    SetAlign(alClient);
    Mark::Created(this, owner);
}

TBackdrop::~TBackdrop() { Mark::Destroyed(this); }

void TBackdrop::SetDirection(TDirection direction) {
    if (direction == direction_) return;
    direction_ = direction;
    Invalidate();
}

void TBackdrop::SetStartColor(TColor color) {
    if (color == startColor_) return;
    startColor_ = color;
    Invalidate();
}

void TBackdrop::SetEndColor(TColor color) {
    if (color == endColor_) return;
    endColor_ = color;
    Invalidate();
}

void TBackdrop::SetTag(int32_t tag) { Mark::SetTag(this, tag); }

// A source that is not a backdrop is passed to the base class; each setter invalidates only when
// its value changes.
void TBackdrop::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TBackdrop*>(source);
    if (other == nullptr) return TCustomControl::Assign(source);
    SetDirection(other->Direction());
    SetEndColor(other->EndColor());
    SetStartColor(other->StartColor());
    SetAlign(other->Align());
}

// Bands are recomputed from the current client size on every paint, so a resize needs no cached
// state.
void TBackdrop::Paint(TCanvas& canvas) {
    canvas.Brush()->SetStyle(bsSolid);
    for (const TBackdropBand& band : BackdropBands(direction_, startColor_, endColor_, ClientWidth(), ClientHeight())) {
        canvas.Brush()->SetColor(band.Color);
        canvas.FillRect(band.Rect);
    }
}

TBackdrop* MainBackdrop() { return Mark::Main(); }
