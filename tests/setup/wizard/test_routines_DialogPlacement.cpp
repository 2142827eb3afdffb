// Window placement: every position of the table, truncated halves for the
// wizard window and halves rounded to even for the progress windows.
#include <gtest/gtest.h>

#include "wizard/routines_DialogPlacement.h"

namespace {

TEST(DialogPlacement, EveryPositionOfTheTable) {
    // A 1025 × 769 screen with an 18-pixel caption and a 478 × 395 window:
    // the halves are 273.5 and 187, so truncating and rounding differ.
    const TScreenSize screen{1025, 769, 18};
    struct Case {
        TQuorvelDialogPosition position;
        TWindowPlace place;
    };
    const std::vector<Case> cases = {
        {qdpCenterLeft, {7, 198}},   {qdpCenter, {280, 198}},   {qdpCenterRight, {540, 198}},
        {qdpBottomLeft, {7, 345}},   {qdpBottomCenter, {280, 345}}, {qdpBottomRight, {540, 345}},
        {qdpTopLeft, {7, 11}},       {qdpTopCenter, {280, 11}}, {qdpTopRight, {540, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(PlaceWindow(c.position, screen, 478, 395, 7, 11, TPlacementRounding::Truncate), c.place);
    }
    // 1025/2 - 478/2 = 273.5: truncated 273, rounded to even 274; 769/2 -
    // 395/2 = 187 either way; 1024/2 - 475/2 = 274.5 rounds to 274.
    EXPECT_EQ(PlaceWindow(qdpCenter, screen, 478, 395, 0, 0, TPlacementRounding::Truncate), (TWindowPlace{273, 187}));
    EXPECT_EQ(PlaceWindow(qdpCenter, screen, 478, 395, 0, 0, TPlacementRounding::RoundHalfEven), (TWindowPlace{274, 187}));
    EXPECT_EQ(PlaceWindow(qdpCenter, {1024, 768, 18}, 475, 146, 0, 0, TPlacementRounding::RoundHalfEven),
              (TWindowPlace{274, 311}));
    // The copy window's defaults: 30 pixels and a caption above the bottom.
    EXPECT_EQ(PlaceWindow(qdpBottomCenter, {1024, 768, 18}, 474, 146, 0, 30, TPlacementRounding::RoundHalfEven),
              (TWindowPlace{275, 574}));
    // Halves of a window wider than the screen go negative and truncate
    // toward zero.
    EXPECT_EQ(PlaceWindow(qdpCenter, {100, 100, 18}, 301, 100, 0, 0, TPlacementRounding::Truncate),
              (TWindowPlace{-100, 0}));
}

}  // namespace
