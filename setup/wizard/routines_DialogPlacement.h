#pragma once
// Where the setup's windows go on the screen: a row (centre, bottom, top)
// and a column (left, centre, right), moved by two offsets.
//
//   column left: L        centre: (W/2 - w/2) + L        right: W - w - L
//   row  centre: (H/2 - h/2) + T   bottom: H - c - h - T   top: T
//
// W × H is the screen, w × h the window, c the height of a caption bar. The
// halves are taken in floating point, then truncated toward zero (the
// wizard window) or rounded to the nearest integer, halves to even (the
// progress windows).

#include <cstdint>

enum TQuorvelDialogPosition : uint8_t {
    qdpCenterLeft,
    qdpCenter,
    qdpCenterRight,
    qdpBottomLeft,
    qdpBottomCenter,
    qdpBottomRight,
    qdpTopLeft,
    qdpTopCenter,
    qdpTopRight,
};

enum class TPlacementRounding { Truncate, RoundHalfEven };

struct TScreenSize {
    int32_t Width = 0, Height = 0, CaptionHeight = 0;
};

struct TWindowPlace {
    int32_t Left = 0, Top = 0;
    friend bool operator==(const TWindowPlace&, const TWindowPlace&) = default;
};

// The frame of a dialog window as Windows counts it in a window's size: two
// 4-pixel borders, and a 19-pixel caption above the client area. The
// declared sizes of the setup's windows include it; the size of one of our
// windows is its client area (the window system draws the frame around it).
inline constexpr int32_t kDialogFrameWidth = 8;
inline constexpr int32_t kDialogFrameHeight = 27;

TWindowPlace PlaceWindow(TQuorvelDialogPosition position, const TScreenSize& screen, int32_t width, int32_t height,
                         int32_t leftOffset, int32_t topOffset, TPlacementRounding rounding);

// The screen of the running program.
TScreenSize CurrentScreenSize();
