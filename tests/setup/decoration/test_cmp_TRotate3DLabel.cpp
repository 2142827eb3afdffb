// The rotated three-dimensional label: where it draws each pass, its
// style's rules, and what the user sees.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "decoration/cmp_TRotate3DLabel.h"
#include "decoration/cmp_TBackdrop.h"
#include "decoration/routines_RegisterDecoration.h"
#include "vcl/classes/form_reader.h"
#include "vcl/forms/form.h"
#include "vcl/forms/screenshot.h"

namespace {

using Pass = TRotatedLabelLayout::Pass;

// Builds a style with only the 3D effect and angle set, so every other value stays at its default;
// the shadowed case below relies on the default offsets of 5 horizontal and -5 vertical.
std::unique_ptr<TLabelStyle> Style(T3DEffectShort effect, int32_t angle) {
    auto style = std::make_unique<TLabelStyle>();
    style->SetAStyle3D(effect);
    style->SetAngle(angle);
    return style;
}

// Every case lays out a 100 × 20 caption in a 200 × 60 transparent label. Centred gives x = (200 −
// 100) / 2 = 50 and y = (60 − 20) / 2 = 20, while right-justified gives x = 200 − 100 = 100.
// Raised draws white one pixel up-left, then grey one pixel down-right, then the red text; sunken
// swaps the two shades. At 90 degrees the label's centre (100, 30) gives x = 100 − 20 / 2 = 90 and
// y = 30 + 100 / 2 = 80. At 180 degrees it gives x = 100 + 50 = 150 and y = 30 + 10 = 40.
TEST(RotatedLabelLayout, EachEffectAlignmentAndAngleDrawsWhereItShould) {
    struct Case {
        const char* name;
        T3DEffectShort effect;
        int32_t angle;
        TAlignment alignment;
        int32_t x, y;
        std::vector<Pass> passes;
    };
    // A 100 × 20 caption in a 200 × 60 label; text colour red.
    const std::vector<Case> cases = {
        {"raised, left", A3dRaised, 0, taLeftJustify, 0, 20, {{-1, 19, clWhite}, {1, 21, clGray}, {0, 20, clRed}}},
        {"sunken, right", A3dResit, 0, taRightJustify, 100, 20, {{101, 21, clWhite}, {99, 19, clGray}, {100, 20, clRed}}},
        {"shadowed, centred: 5 right and 5 above", A3dShadowed, 0, taCenter, 50, 20, {{55, 15, clGray}, {50, 20, clRed}}},
        {"normal, centred, 90 degrees", A3dNormal, 90, taCenter, 90, 80, {{90, 80, clRed}}},
        {"normal, centred, 180 degrees", A3dNormal, 180, taCenter, 150, 40, {{150, 40, clRed}}},
        {"normal, left, 45 degrees", A3dNormal, 45, taLeftJustify, 0, 58, {{0, 58, clRed}}},
    };
    for (const Case& c : cases) {
        // All cases share one loop, so the trace names the failing case in each message.
        SCOPED_TRACE(c.name);
        // The fourth argument true lays the label out as transparent; the opaque test below passes
        // false.
        const TRotatedLabelLayout layout =
            LayOutRotatedLabel(*Style(c.effect, c.angle), c.alignment, true, 200, 60, 100, 20, clRed);
        EXPECT_EQ(layout.X, c.x);
        EXPECT_EQ(layout.Y, c.y);
        EXPECT_EQ(layout.Passes, c.passes);
        // A transparent label leaves its background alone, so no backing polygon is produced in
        // any case.
        EXPECT_TRUE(layout.Backing.empty());
    }
}

// The caption rectangle 50..150 × 20..40 is grown by 5 along the text and by 3 across it, giving
// 45..155 × 17..43. Only the plain red pass is drawn, even though the style is raised. At 90
// degrees the same padding turns with the text around the centre (100, 30): 100 ± 13 across and 30
// ± 55 along, so 87..113 × −25..85.
TEST(RotatedLabelLayout, AnOpaqueLabelFillsARotatedRectangleAndDrawsPlainText) {
    const TRotatedLabelLayout flat = LayOutRotatedLabel(*Style(A3dRaised, 0), taCenter, false, 200, 60, 100, 20, clRed);
    EXPECT_EQ(flat.Backing, (std::vector<TPoint>{{45, 17}, {155, 17}, {155, 43}, {45, 43}}));
    EXPECT_EQ(flat.Passes, (std::vector<Pass>{{50, 20, clRed}}));
    const TRotatedLabelLayout upright = LayOutRotatedLabel(*Style(A3dRaised, 90), taCenter, false, 200, 60, 100, 20, clRed);
    EXPECT_EQ(upright.Backing, (std::vector<TPoint>{{87, 85}, {87, -25}, {113, -25}, {113, 85}}));
}

TEST(LabelStyle, ValuesAndTheirChangeNotices) {
    TLabelStyle style;
    int changes = 0;
    // The handler counts each change notice, so the counts below show which setters notify and
    // which stay silent.
    style.SetOnChange(TNotifyEvent(nullptr, [&](TObject*) { ++changes; }));
    EXPECT_EQ(style.AStyle3D(), A3dRaised);
    EXPECT_FALSE(style.AShadeLTSet());
    EXPECT_EQ(style.AHShadeOffSet(), 5);
    EXPECT_EQ(style.AVShadeOffSet(), -5);

    // Angles are kept within 0..359: 45 and 359 are stored as given, while 360, −1 and 720 all
    // become 0 rather than wrapping.
    for (const auto& [set, stored] : std::vector<std::pair<int32_t, int32_t>>{{45, 45}, {359, 359}, {360, 0}, {-1, 0}, {720, 0}}) {
        style.SetAngle(set);
        EXPECT_EQ(style.Angle(), stored) << set;
    }
    changes = 0;
    style.SetAHShadeOffSet(7);  // not shadowed: nothing to show
    EXPECT_EQ(changes, 0);
    // Making the style shadowed and then changing the vertical offset each send a notice, giving
    // the count of 2.
    style.SetAStyle3D(A3dShadowed);
    style.SetAVShadeOffSet(2);
    EXPECT_EQ(changes, 2);

    style.SetAStyle3D(A3dRaised);
    style.SetAShadeLeftTop(clYellow);
    changes = 0;
    // Turning the flag on pins the left-top shade to white but keeps the yellow set earlier, which
    // returns when the flag is turned off; the ignored aqua adds no notice.
    style.SetAShadeLTSet(true);
    EXPECT_EQ(style.AShadeLeftTop(), clWhite);
    style.SetAShadeLeftTop(clAqua);  // ignored while fixed to white
    EXPECT_EQ(style.AShadeLeftTop(), clWhite);
    style.SetAShadeLTSet(false);
    EXPECT_EQ(style.AShadeLeftTop(), clYellow);
    EXPECT_EQ(changes, 2);  // white on and yellow back both show

    // Assign carries over the stored colour, both offsets and the effect, including the horizontal
    // offset set while the style was not shadowed.
    TLabelStyle copy;
    copy.Assign(&style);
    EXPECT_EQ(copy.AShadeLeftTop(), clYellow);
    EXPECT_EQ(copy.AVShadeOffSet(), 2);
    EXPECT_EQ(copy.AHShadeOffSet(), 7);
    EXPECT_EQ(copy.AStyle3D(), A3dRaised);
}

TEST(Rotate3DLabel, ShowsTheProductNameRaisedOnTheBackdrop) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 480, 200);
    auto* backdrop = new TBackdrop(&form);
    backdrop->SetParent(&form);
    auto* label = new TRotate3DLabel(backdrop);
    label->SetParent(backdrop);
    EXPECT_EQ(label->Font()->Name(), "Arial");
    EXPECT_TRUE(label->Font()->Style().Contains(fsBold));
    EXPECT_TRUE(label->MyTransparent());
    // The cached cosine and sine start at those of angle 0.
    EXPECT_EQ(label->CachedCos(), 1);
    EXPECT_EQ(label->CachedSin(), 0);
    label->SetAlign(alTop);
    label->SetHeight(60);
    label->SetCaption("Quillery 1.0.0.23");
    label->Font()->SetHeight(-37);
    label->Font()->SetColor(clYellow);
    const std::string path = std::string(QUILLERY_BINARY_DIR) + "/screenshots/decoration_main_window.png";
    ASSERT_TRUE(SaveScreenshot(form, path));
    const QImage image(QString::fromStdString(path));
    // Only the label's top-left 300 × 60 area is scanned. High red and green with low blue counts
    // as the yellow text, and all three channels high counts as the raised effect's white
    // highlight.
    int yellow = 0, white = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 80) ++yellow;
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200) ++white;
        }
    EXPECT_GT(yellow, 200);  // the text
    EXPECT_GT(white, 20);    // its highlight
    // Below the label the backdrop shows through.
    EXPECT_GT(image.pixelColor(240, 100).blue(), 60);

    // Rotated by 90 degrees the text runs upwards.
    label->LabelStyle()->SetAngle(90);
    // With alTop still set the bounds would follow the parent's top edge, so alignment is dropped
    // first to let the 80 × 200 bounds stand.
    label->SetAlign(alNone);
    label->SetBounds(0, 0, 80, 200);
    ASSERT_TRUE(SaveScreenshot(form, std::string(QUILLERY_BINARY_DIR) + "/screenshots/decoration_label_90.png"));
    // The sine is read after the screenshot's paint, by which point the cache follows the new
    // angle.
    EXPECT_NEAR(label->CachedSin(), 1, 1e-9);
}

TEST(Rotate3DLabel, AnOpaqueLabelPaintsPlainFromThenOn) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    auto* label = new TRotate3DLabel(&form);
    label->SetParent(&form);
    label->SetBounds(0, 0, 300, 100);
    label->SetCaption("Setup");
    label->SetColor(clWhite);
    // Once transparency is off, the style reads A3dNormal after the paint. Turning transparency
    // back on does not restore the raised effect.
    label->SetMyTransparent(false);
    EXPECT_EQ(label->Color(), clWhite);
    ASSERT_TRUE(SaveScreenshot(form, std::string(QUILLERY_BINARY_DIR) + "/screenshots/decoration_label_opaque.png"));
    EXPECT_EQ(label->LabelStyle()->AStyle3D(), A3dNormal);
    label->SetMyTransparent(true);
    EXPECT_EQ(label->LabelStyle()->AStyle3D(), A3dNormal);
}

TEST(Rotate3DLabel, MainLabelCopiesAndDeclarations) {
    // Registration lets the declaration reader build a TRotate3DLabel from its class name.
    RegisterDecorationClasses();
    TForm* form = static_cast<TForm*>(CreateFromFormDeclaration(R"(object Form1: TForm
  object Label1: TRotate3DLabel
    Align = alTop
    Caption = 'Quillery 1.0.0.23'
    Font.Height = -37
    LabelStyle.AStyle3D = A3dShadowed
    LabelStyle.Angle = 370
    MyTransparent = False
    Tag = -1
  end
end
)",
                                                                nullptr));
    auto* label = static_cast<TRotate3DLabel*>(form->FindComponent("Label1"));
    EXPECT_EQ(label->LabelStyle()->AStyle3D(), A3dShadowed);
    // The declared angle of 370 is out of range and is stored as 0, as SetAngle would store it.
    EXPECT_EQ(label->LabelStyle()->Angle(), 0);
    EXPECT_FALSE(label->MyTransparent());
    // The label read from the declaration becomes the main rotated label. The copy made by Assign
    // does not replace it, and freeing the form resets it to nullptr.
    EXPECT_EQ(MainRotatedLabel(), label);
    TRotate3DLabel copy(nullptr);
    copy.Assign(label);
    EXPECT_EQ(copy.Caption(), "Quillery 1.0.0.23");
    EXPECT_EQ(copy.LabelStyle()->AStyle3D(), A3dShadowed);
    EXPECT_EQ(copy.Font()->Height(), -37);
    EXPECT_EQ(copy.Align(), alTop);
    EXPECT_FALSE(copy.MyTransparent());
    EXPECT_EQ(MainRotatedLabel(), label);
    Free(form);
    EXPECT_EQ(MainRotatedLabel(), nullptr);
}

}  // namespace
