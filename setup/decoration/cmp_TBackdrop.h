#pragma once
// TBackdrop: a panel painted with a colour gradient from StartColor to
// EndColor, the background of the setup program's main window.
//
// The gradient is 256 bands (128 mirrored pairs for the In and Out
// directions) along the height or width:
//
//   bdUp      Start at the top, End at the bottom    bdDown     the reverse
//   bdLeft    Start at the left, End at the right    bdRight    the reverse
//   bdHorzOut Start at top and bottom, End across the middle; bdHorzIn the reverse
//   bdVertIn  Start at left and right, End down the middle;   bdVertOut the reverse
//
// Tag -1 marks the form's main backdrop (one at a time; marking another
// clears the mark of the previous one).

#include <cstdint>
#include <vector>

#include "vcl/canvas/custom_controls.h"

enum TDirection { bdUp, bdDown, bdLeft, bdRight, bdHorzIn, bdHorzOut, bdVertIn, bdVertOut };

// One band of the gradient: its rectangle (right and bottom edges not
// filled) and its colour as 0x00BBGGRR.
struct TBackdropBand {
    TRect Rect;
    TColor Color;
    friend bool operator==(const TBackdropBand&, const TBackdropBand&) = default;
};

// The bands that paint a `width` × `height` backdrop, in painting order:
// for n = 0 to D (127 mirrored, 255 otherwise) the colour From + MulDiv(n,
// To - From, D) per channel fills MulDiv(n, extent, 256) to MulDiv(n + 1,
// extent, 256), and when mirrored also MulDiv(255 - n, extent, 256) to
// MulDiv(256 - n, extent, 256). Bands may be empty.
std::vector<TBackdropBand> BackdropBands(TDirection direction, TColor startColor, TColor endColor, int32_t width,
                                         int32_t height);

class TBackdrop : public TCustomControl {
public:
    explicit TBackdrop(TComponent* owner);
    ~TBackdrop() override;
    std::string ClassName() const override { return "TBackdrop"; }

    TDirection Direction() const { return direction_; }
    void SetDirection(TDirection direction);
    TColor StartColor() const { return startColor_; }
    void SetStartColor(TColor color);
    TColor EndColor() const { return endColor_; }
    void SetEndColor(TColor color);
    // -1 makes this the main backdrop; another value on the main one
    // clears the mark.
    void SetTag(int32_t tag);

    // Copies Direction, EndColor, StartColor and Align of another backdrop.
    void Assign(const TPersistent* source) override;

protected:
    void Paint(TCanvas& canvas) override;

private:
    TDirection direction_ = bdUp;
    TColor startColor_ = clBlue;
    TColor endColor_ = clBlack;
};

// The backdrop whose Tag is -1, or nullptr.
TBackdrop* MainBackdrop();
