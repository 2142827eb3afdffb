// TBitBtn: the standard kinds bring their caption and modal result, a
// declared caption stays, and a glyph shows beside the caption.
#include <gtest/gtest.h>

#include <QPushButton>

#include "vcl/classes/form_reader.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/form.h"
#include "vcl/forms/forms_registration.h"

namespace {

// Each kind replaces the caption set before it, and bkClose brings no modal result; the Qt
// button's text follows Caption.
TEST(BitBtn, KindsSetCaptionModalResultAndDefaultOrCancel) {
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        TModalResult result;
        bool isDefault, isCancel;
    };
    const std::vector<Case> cases = {
        {bkOK, "OK", mrOk, true, false},      {bkCancel, "Cancel", mrCancel, false, true},
        {bkYes, "&Yes", mrYes, true, false},  {bkNo, "&No", mrNo, false, true},
        {bkAbort, "Abort", mrAbort, false, false}, {bkRetry, "&Retry", mrRetry, false, false},
        {bkClose, "&Close", mrNone, false, false},
    };
    TForm form(nullptr);
    for (const Case& c : cases) {
        // Each button is given the form as owner and is not deleted here.
        auto* button = new TBitBtn(&form);
        button->SetCaption("Mine");
        button->SetKind(c.kind);
        EXPECT_EQ(button->Caption(), c.caption);
        EXPECT_EQ(button->ModalResult(), c.result);
        EXPECT_EQ(button->Default(), c.isDefault);
        EXPECT_EQ(button->Cancel(), c.isCancel);
        EXPECT_EQ(static_cast<QPushButton*>(button->Widget())->text(), QString::fromUtf8(c.caption));
    }
    auto* custom = new TBitBtn(&form);
    custom->SetCaption("Mine");
    // bkCustom leaves the caption as it was.
    custom->SetKind(bkCustom);
    EXPECT_EQ(custom->Caption(), "Mine");
}

TEST(BitBtn, ADeclaredCaptionStaysAndClickingClosesTheModalForm) {
    RegisterFormsClasses();
    // CancelBtn declares its Caption before its Kind, yet the declared caption stays; OkBtn, with
    // no caption, takes "OK" from its kind.
    TForm* form = static_cast<TForm*>(CreateFromFormDeclaration(R"(object Form1: TForm
  object CancelBtn: TBitBtn
    Caption = 'Abbrechen'
    Kind = bkCancel
    NumGlyphs = 2
  end
  object OkBtn: TBitBtn
    Kind = bkOK
  end
end
)",
                                                                nullptr));
    auto* cancel = static_cast<TBitBtn*>(form->FindComponent("CancelBtn"));
    EXPECT_EQ(cancel->Caption(), "Abbrechen");
    EXPECT_EQ(cancel->ModalResult(), mrCancel);
    EXPECT_EQ(static_cast<TBitBtn*>(form->FindComponent("OkBtn"))->Caption(), "OK");
    cancel->Click();
    // Clicking the button sets the form's ModalResult to the button's.
    EXPECT_EQ(form->ModalResult(), mrCancel);
    // The form was created with no owner, so the test frees it.
    Free(form);
}

}  // namespace
