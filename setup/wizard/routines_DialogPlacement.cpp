/*
 * Computes a window's top-left corner for one of the nine screen positions, and reads the current
 * screen's size.
 */
#include "wizard/routines_DialogPlacement.h"

#include "vcl/forms/screen.h"
#include "vcl/system/rounding.h"

namespace {

// Example: a 1024-pixel screen and a 477-pixel window give 512 - 238.5 = 273.5, which is truncated
// to 273 or rounded to 274, the even neighbour.
int32_t Half(int32_t whole, int32_t part, TPlacementRounding rounding) {
    const double value = whole / 2.0 - part / 2.0;
    return rounding == TPlacementRounding::Truncate ? static_cast<int32_t>(value) : static_cast<int32_t>(Round(value));
}

}  // namespace

TWindowPlace PlaceWindow(TQuorvelDialogPosition position, const TScreenSize& screen, int32_t width, int32_t height,
                         int32_t leftOffset, int32_t topOffset, TPlacementRounding rounding) {
    // The enumerators run in rows of three, so qdpBottomCenter (4) gives column 1 and row 1.
    const int column = position % 3;  // left, centre, right
    const int row = position / 3;     // centre, bottom, top
    TWindowPlace place;
    switch (column) {
        case 0: place.Left = leftOffset; break;
        case 1: place.Left = Half(screen.Width, width, rounding) + leftOffset; break;
        default: place.Left = screen.Width - width - leftOffset; break;
    }
    switch (row) {
        case 0: place.Top = Half(screen.Height, height, rounding) + topOffset; break;
        // Example: H 768, c 19, h 146, T 30 give 768 - 19 - 146 - 30 = 573.
        case 1: place.Top = screen.Height - screen.CaptionHeight - height - topOffset; break;
        default: place.Top = topOffset; break;
    }
    return place;
}

TScreenSize CurrentScreenSize() { return {Screen->Width(), Screen->Height(), Screen->CaptionHeight()}; }
