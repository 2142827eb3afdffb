// The gradient backdrop: its bands, exactly; what the user sees; the main
// backdrop mark and copies.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "decoration/cmp_TBackdrop.h"
#include "decoration/routines_RegisterDecoration.h"
#include "vcl/classes/form_reader.h"
#include "vcl/forms/form.h"
#include "vcl/forms/screenshot.h"

namespace {

// Shifts the value into the third byte of a TColor, the byte Distance reads as blue. Red is the
// low byte.
TColor Blue(int32_t value) { return value << 16; }

// From start to end the blue component steps down by one per band, from 255 in band 0 to 0 in band
// 255. The bands' bottoms grow so that together they tile 100 rows, with band 128 empty at row 50.
TEST(BackdropBands, UpRunsFromStartToEndIn256Bands) {
    const auto bands = BackdropBands(bdUp, clBlue, clBlack, 50, 100);
    ASSERT_EQ(bands.size(), 256u);
    EXPECT_EQ(bands.front(), (TBackdropBand{{0, 0, 50, 0}, clBlue}));  // the first band is empty
    EXPECT_EQ(bands[1], (TBackdropBand{{0, 0, 50, 1}, Blue(254)}));
    EXPECT_EQ(bands[128], (TBackdropBand{{0, 50, 50, 50}, Blue(127)}));
    EXPECT_EQ(bands[254], (TBackdropBand{{0, 99, 50, 100}, Blue(1)}));
    EXPECT_EQ(bands.back(), (TBackdropBand{{0, 100, 50, 100}, clBlack}));
    // Together the bands cover every row once, in order.
    int32_t row = 0;
    for (const TBackdropBand& band : bands) {
        EXPECT_EQ(band.Rect.Top, row);
        row = band.Rect.Bottom;
    }
    EXPECT_EQ(row, 100);
}

// For bdUp, bands[1] = 0x01FE is one step from red toward lime. bdDown steps from the other end
// (0xFE01). bdLeft and bdRight use columns where the others use rows.
TEST(BackdropBands, EachDirectionPicksItsColoursAxisAndMirror) {
    struct Case {
        TDirection direction;
        TBackdropBand first;   // bands[1]
        TBackdropBand second;  // bands[2]
        size_t count;
    };
    // Red (0x0000FF) and green (0x00FF00) make the two ends easy to tell;
    // 512 × 512 gives every band two rows or columns.
    const std::vector<Case> cases = {
        {bdUp, {{0, 2, 512, 4}, 0x01FE}, {{0, 4, 512, 6}, 0x02FD}, 256},
        {bdDown, {{0, 2, 512, 4}, 0xFE01}, {{0, 4, 512, 6}, 0xFD02}, 256},
        {bdLeft, {{2, 0, 4, 512}, 0x01FE}, {{2, 0, 4, 512}, 0x01FE}, 256},
        {bdRight, {{2, 0, 4, 512}, 0xFE01}, {{2, 0, 4, 512}, 0xFE01}, 256},
        {bdHorzOut, {{0, 510, 512, 512}, 0x00FF}, {{0, 2, 512, 4}, 0x02FD}, 256},
        {bdHorzIn, {{0, 510, 512, 512}, 0xFF00}, {{0, 2, 512, 4}, 0xFD02}, 256},
        {bdVertIn, {{510, 0, 512, 512}, 0x00FF}, {{2, 0, 4, 512}, 0x02FD}, 256},
        {bdVertOut, {{510, 0, 512, 512}, 0xFF00}, {{2, 0, 4, 512}, 0xFD02}, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        const auto bands = BackdropBands(c.direction, clRed, clLime, 512, 512);
        ASSERT_EQ(bands.size(), c.count);
        EXPECT_EQ(bands[1], c.first);
        // Mirrored directions alternate a band and its mirror image.
        EXPECT_EQ(bands[c.direction >= bdHorzIn ? 2 : 1], c.direction >= bdHorzIn ? c.second : c.first);
    }
}

// Each colour is painted on a pair of bands, one on each side, so the colour steps by two per
// pair. For example, bands 2 and 3 are Blue(253) on the first and last rows. The pairs meet in
// empty black bands at row 50.
TEST(BackdropBands, HorzOutHasStartAtBothEdgesAndEndInTheMiddle) {
    const auto bands = BackdropBands(bdHorzOut, clBlue, clBlack, 10, 100);
    ASSERT_EQ(bands.size(), 256u);
    EXPECT_EQ(bands[0], (TBackdropBand{{0, 0, 10, 0}, clBlue}));
    EXPECT_EQ(bands[1], (TBackdropBand{{0, 100, 10, 100}, clBlue}));  // its mirror image, empty as well
    EXPECT_EQ(bands[2], (TBackdropBand{{0, 0, 10, 1}, Blue(253)}));    // the first row
    EXPECT_EQ(bands[3], (TBackdropBand{{0, 99, 10, 100}, Blue(253)}));  // the last row
    EXPECT_EQ(bands[254], (TBackdropBand{{0, 50, 10, 50}, clBlack}));
    EXPECT_EQ(bands[255], (TBackdropBand{{0, 50, 10, 50}, clBlack}));
    EXPECT_EQ(bands[253], (TBackdropBand{{0, 50, 10, 51}, Blue(2)}));  // the row below the middle
}

// The system colour clBtnFace reaches the bands through ColorToRGB. A 0 × 0 backdrop still yields
// bands, but every one has zero area.
TEST(BackdropBands, SystemColoursAreResolvedAndEmptyBackdropsHaveOnlyEmptyBands) {
    const auto bands = BackdropBands(bdUp, clBtnFace, clWhite, 4, 256);
    EXPECT_EQ(bands.front().Color, ColorToRGB(clBtnFace));
    EXPECT_EQ(bands.back().Color, clWhite);
    for (const TBackdropBand& band : BackdropBands(bdVertOut, clBlue, clBlack, 0, 0))
        EXPECT_EQ(band.Rect.Width() * band.Rect.Height(), 0);
}

// Adds up the absolute per-channel differences, so the tolerances below allow a few levels of
// rendering error in total.
int Distance(QRgb a, TColor b) {
    return std::abs(qRed(a) - (b & 0xFF)) + std::abs(qGreen(a) - ((b >> 8) & 0xFF)) + std::abs(qBlue(a) - ((b >> 16) & 0xFF));
}

// The backdrop fills a 200 × 256 client area in bdHorzOut, so the screenshot should show blue on
// the top and bottom rows and black in the middle. Row h/4 should be about half blue (0x800000).
TEST(Backdrop, PaintsItsBandsOnTheForm) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 256);
    form.SetClientHeight(256);
    auto* backdrop = new TBackdrop(&form);
    backdrop->SetParent(&form);
    // A new backdrop is aligned to the client area without being told to.
    EXPECT_EQ(backdrop->Align(), alClient);
    backdrop->SetDirection(bdHorzOut);
    const std::string path = std::string(QUILLERY_BINARY_DIR) + "/screenshots/decoration_backdrop_horzout.png";
    ASSERT_TRUE(SaveScreenshot(*backdrop, path));
    const QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.height(), backdrop->Height());
    const int h = image.height();
    EXPECT_LE(Distance(image.pixel(100, 0), clBlue), 4);
    EXPECT_LE(Distance(image.pixel(100, h - 1), clBlue), 4);
    EXPECT_LE(Distance(image.pixel(100, h / 2), clBlack), 6);
    EXPECT_LE(Distance(image.pixel(100, h / 4), 0x800000), 6);
}

// Setting Tag to -1 makes a backdrop the main one. Only one holds that role, so setting the second
// one's Tag resets the first one's Tag to 0. Moving the main backdrop's Tag away from -1, or
// freeing it, leaves no main backdrop.
TEST(Backdrop, OneMainBackdropAndCopies) {
    TForm form(nullptr);
    auto* first = new TBackdrop(&form);
    auto* second = new TBackdrop(&form);
    EXPECT_EQ(MainBackdrop(), nullptr);
    first->SetTag(-1);
    EXPECT_EQ(MainBackdrop(), first);
    second->SetTag(-1);
    EXPECT_EQ(MainBackdrop(), second);
    EXPECT_EQ(first->Tag(), 0);
    second->SetTag(3);
    EXPECT_EQ(MainBackdrop(), nullptr);
    first->SetTag(-1);
    Free(first);
    EXPECT_EQ(MainBackdrop(), nullptr);

    // Assign copies the direction, both colours and the alignment.
    second->SetDirection(bdVertIn);
    second->SetStartColor(clRed);
    second->SetEndColor(clYellow);
    second->SetAlign(alTop);
    TBackdrop copy(nullptr);
    copy.Assign(second);
    EXPECT_EQ(copy.Direction(), bdVertIn);
    EXPECT_EQ(copy.StartColor(), clRed);
    EXPECT_EQ(copy.EndColor(), clYellow);
    EXPECT_EQ(copy.Align(), alTop);
}

// $00FFFF has full red and green bytes, which makes it clYellow. Align is not declared, so it
// stays alClient. Tag = -1 makes the backdrop the main one, and freeing the form frees the
// backdrop and clears that role.
TEST(Backdrop, IsDeclaredInAForm) {
    RegisterDecorationClasses();
    TForm* form = static_cast<TForm*>(CreateFromFormDeclaration(R"(object Form1: TForm
  object Backdrop1: TBackdrop
    Direction = bdLeft
    StartColor = clNavy
    EndColor = $00FFFF
    Tag = -1
  end
end
)",
                                                                nullptr));
    auto* backdrop = static_cast<TBackdrop*>(form->FindComponent("Backdrop1"));
    EXPECT_EQ(backdrop->Direction(), bdLeft);
    EXPECT_EQ(backdrop->StartColor(), clNavy);
    EXPECT_EQ(backdrop->EndColor(), clYellow);
    EXPECT_EQ(backdrop->Align(), alClient);
    EXPECT_EQ(MainBackdrop(), backdrop);
    Free(form);
    EXPECT_EQ(MainBackdrop(), nullptr);
}

}  // namespace
