// The font dialog built as the Windows one: worked through the scripted
// dialogs service, looked at in a screenshot, and its Windows family names
// carried into the rich text.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <filesystem>
#include <functional>

#include "vcl/forms/common_dialogs.h"
#include "vcl/forms/font_dialog_form.h"
#include "vcl/forms/font_faces.h"
#include "vcl/forms/rich_edit.h"
#include "vcl/forms/screenshot.h"
#include "vcl/forms/scripted_dialogs.h"
#include "vcl/forms/std_controls.h"
#include "vcl/system/strutils.h"

namespace {

// Test double: a scripted service that shows the real font dialog and lets
// its script work the form, where the plain scripted service answers the
// font question itself.
class TFontFormScriptedDialogs : public TScriptedDialogs {
public:
    // Shows the real font form instead of answering, so AnswerForm scripts work on its controls.
    bool ChooseFont(TFont& font) override { return ExecuteFontDialogForm(font); }
};

struct FontSpec {
    std::string name;
    int32_t size;
    TColor color;
    TFontStyles style;

    // Copies all four parts of the spec into the font.
    void To(TFont& font) const {
        font.SetName(name);
        font.SetSize(size);
        font.SetColor(color);
        font.SetStyle(style);
    }
};

FontSpec MakeFont(const std::string& name, int32_t size, TColor color, TFontStyles style) {
    return {name, size, color, style};
}

// A font made from a spec, for the places that take a TFont.
class TSpecFont : public TFont {
public:
    explicit TSpecFont(const FontSpec& spec) { spec.To(*this); }
};

// dynamic_cast on a reference throws std::bad_cast if the shown form is not the font dialog.
TFontDialogForm& Dialog(TForm& form) { return dynamic_cast<TFontDialogForm&>(form); }

class FontDialogForm : public ::testing::Test {
protected:
    TFontFormScriptedDialogs dialogs;
    TDialogServiceScope use{dialogs};
};

TEST_F(FontDialogForm, WhatTheAuthorChoosesComesBackWithTheWindowsNames) {
    struct Case {
        const char* what;
        FontSpec start;
        std::function<void(TFontDialogForm&)> choose;
        FontSpec chosen;
    };
    const Case cases[] = {
        {"a name typed in any case comes back as the list spells it", MakeFont("Arial", 10, clWindowText, {}),
         [](TFontDialogForm& d) {
             // Typing the start of a name selects the matching list entry; the full name in lower
             // case then comes back spelled as the list has it.
             d.edtFont->SetText("times n");
             EXPECT_EQ(d.lstFont->ItemIndex(), d.lstFont->Items()->IndexOf("Times New Roman"));
             d.edtFont->SetText("times new roman");
         },
         MakeFont("Times New Roman", 10, clWindowText, {})},
        {"every part changed", MakeFont("Arial", 10, clWindowText, {}),
         [](TFontDialogForm& d) {
             d.lstFont->SetItemIndex(d.lstFont->Items()->IndexOf("Courier New"));
             d.lstFont->Click();
             // Index 3 is "Bold Italic" in the style list order Regular, Italic, Bold, Bold
             // Italic.
             d.lstStyle->SetItemIndex(3);
             d.lstStyle->Click();
             d.edtSize->SetText("14");
             d.chkUnderline->SetChecked(true);
             d.chkStrikeOut->SetChecked(true);
             d.cmbColor->SetItemIndex(d.cmbColor->Items()->IndexOf("Red"));
         },
         MakeFont("Courier New", 14, clRed, {fsBold, fsItalic, fsUnderline, fsStrikeOut})},
        {"nothing changed: name as spelled, automatic colour", MakeFont("arial", 10, clWindowText, {fsBold}),
         [](TFontDialogForm&) {}, MakeFont("arial", 10, clWindowText, {fsBold})},
        {"a font of no list is kept", MakeFont("Garamond", 13, 0x123456, {fsItalic}),
         [](TFontDialogForm& d) { d.edtStyle->SetText("bold"); },
         MakeFont("Garamond", 13, 0x123456, {fsBold})},
        {"a colour chosen over an automatic one", MakeFont("Tahoma", 8, clWindowText, {}),
         [](TFontDialogForm& d) { d.cmbColor->SetItemIndex(d.cmbColor->Items()->IndexOf("Black")); },
         MakeFont("Tahoma", 8, clWindowText, {})},
        {"Navy over automatic", MakeFont("Tahoma", 8, clWindowText, {}),
         [](TFontDialogForm& d) { d.cmbColor->SetItemIndex(d.cmbColor->Items()->IndexOf("Navy")); },
         MakeFont("Tahoma", 8, clNavy, {})},
    };
    for (const Case& c : cases) {
        TFontDialog dialog(nullptr);
        c.start.To(*dialog.Font());
        // The script runs while the form is shown, and clicking OK makes Execute return true.
        dialogs.AnswerForm([&](TForm& form) {
            c.choose(Dialog(form));
            Dialog(form).btnOK->Click();
        });
        ASSERT_TRUE(dialog.Execute()) << c.what;
        const TFont& got = *dialog.Font();
        EXPECT_EQ(got.Name(), c.chosen.name) << c.what;
        EXPECT_EQ(got.Size(), c.chosen.size) << c.what;
        EXPECT_EQ(got.Color(), c.chosen.color) << c.what;
        // Styles are compared with == inside EXPECT_TRUE, so only a pass or fail is reported.
        EXPECT_TRUE(got.Style() == c.chosen.style) << c.what;
    }
}

TEST_F(FontDialogForm, ListsTheWindowsFamiliesAndTheStandardColours) {
    // Garamond is no Windows family in the list, yet it appears because the font starts with it;
    // its colour is no standard one, so the colour box shows Custom, index 16.
    TFontDialogForm form(TSpecFont(MakeFont("Garamond", 10, 0x123456, {})));
    TStrings* fonts = form.lstFont->Items();
    for (const char* name : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif", "Tahoma", "Verdana", "Symbol",
                             "Wingdings", "Comic Sans MS", "Garamond"}) {
        EXPECT_GE(fonts->IndexOf(name), 0) << name;
    }
    // Each name sorts strictly after the one before it under CompareText, so the list is sorted
    // without regard to case and holds no duplicates.
    for (int i = 1; i < fonts->Count(); ++i) EXPECT_LT(CompareText(fonts->Strings(i - 1), fonts->Strings(i)), 0);
    // Host family names are not offered.
    for (const char* host : {"Sans Serif", "DejaVu Sans", "Liberation Sans"}) EXPECT_EQ(fonts->IndexOf(host), -1);
    EXPECT_EQ(form.lstStyle->Items()->CommaText(), "Regular,Italic,Bold,\"Bold Italic\"");
    EXPECT_EQ(form.cmbColor->Items()->CommaText(),
              "Black,Maroon,Green,Olive,Navy,Purple,Teal,Gray,Silver,Red,Lime,Yellow,Blue,Fuchsia,Aqua,White,Custom");
    EXPECT_EQ(form.cmbColor->ItemIndex(), 16);
    EXPECT_EQ(form.ActiveControl(), form.edtFont);
}

TEST_F(FontDialogForm, OkRefusesWhatIsNoFontAndKeepsTheDialogOpen) {
    struct Case {
        std::function<void(TFontDialogForm&)> enter;
        const char* message;
    };
    const Case cases[] = {
        {[](TFontDialogForm& d) { d.edtFont->SetText("Sans Serif"); },
         "Font: There is no font with that name.\nChoose a font from the list of fonts."},
        {[](TFontDialogForm& d) { d.edtStyle->SetText("Heavy"); },
         "Font: There is no style of this font by that name.\nChoose a style from the list of styles."},
        {[](TFontDialogForm& d) { d.edtSize->SetText("ten"); }, "Font: Size must be a number."},
        {[](TFontDialogForm& d) { d.edtSize->SetText("0"); }, "Font: Size must be between 1 and 1638 points."},
        {[](TFontDialogForm& d) { d.edtSize->SetText("1639"); }, "Font: Size must be between 1 and 1638 points."},
    };
    for (const Case& c : cases) {
        TScriptedDialogs script;
        TDialogServiceScope scripted(script);
        TSpecFont font(MakeFont("Arial", 10, clWindowText, {}));
        // The first form answer enters a bad value and clicks OK; the warning is answered mrOk;
        // the form is then still shown and is cancelled, so the result is false and the font keeps
        // its name.
        script
            .AnswerForm([&](TForm& form) {
                c.enter(Dialog(form));
                Dialog(form).btnOK->Click();
            })
            .Answer(mrOk)
            .AnswerForm([](TForm& form) {
                EXPECT_TRUE(form.Visible());
                Dialog(form).btnCancel->Click();
            });
        EXPECT_FALSE(ExecuteFontDialogForm(font));
        EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{c.message});
        // Asked(1) is the second question, the warning that came after the first showing of the
        // form.
        EXPECT_EQ(script.Asked(1).DlgType, mtWarning);
        EXPECT_EQ(font.Name(), "Arial");
    }
}

TEST_F(FontDialogForm, TheRichTextNamesTheWindowsFamilyChosen) {
    TRichEdit edit(nullptr);
    edit.Font()->SetName("Arial");
    edit.Font()->SetSize(10);
    // The text is typed in Arial 10; characters 6 to 10 select "words".
    edit.SetSelText("plain words");
    edit.SetSelStart(6);
    edit.SetSelLength(5);
    dialogs.AnswerForm([](TForm& form) {
        Dialog(form).edtFont->SetText("Times New Roman");
        Dialog(form).edtSize->SetText("12");
        Dialog(form).btnOK->Click();
    });
    TFontDialog dialog(nullptr);
    // The dialog starts from the selection's attributes, and its result is copied back to the
    // selection only.
    dialog.Font()->Assign(edit.SelAttributes());
    ASSERT_TRUE(dialog.Execute());
    edit.SelAttributes()->Assign(dialog.Font());
    // Times New Roman joins the font table as \f1 of the roman family next to Arial as \f0.
    EXPECT_EQ(edit.RtfLines().front(),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
              "{\\f1\\froman\\fcharset0 Times New Roman;}}");
    // Sizes are in half-points: 10 points gives \fs20 and 12 points \fs24.
    EXPECT_EQ(edit.RtfLines()[1], "\\viewkind4\\uc1\\pard\\f0\\fs20 plain \\f1\\fs24 words\\par");
}

TEST(FontFaces, WindowsFamiliesAreShownWithTheirStandIns) {
    // Must run first so that HostFaceOf and Qt's own font lookup both resolve the Windows names;
    // "Microsoft Sans Serif" ends at the same face as "MS Sans Serif".
    InstallWindowsFontFaces();
    struct Case {
        const char* windowsName;
        const char* face;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},  {"MS Sans Serif", "MS Sans Serif"},
        {"Tahoma", "Tahoma"},                {"Symbol", "Symbol"},
        {"Wingdings", "Wingdings"},          {"Microsoft Sans Serif", "MS Sans Serif"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostFaceOf(c.windowsName), c.face) << c.windowsName;
        EXPECT_EQ(QFontInfo(QFont(c.windowsName)).family().toStdString(), c.face) << c.windowsName;
    }
}

TEST_F(FontDialogForm, Screenshot) {
    TFontDialogForm form(TSpecFont(MakeFont("Times New Roman", 12, clNavy, {fsBold, fsUnderline})));
    const std::string path = std::string(QUILLERY_BINARY_DIR) + "/screenshots/font_dialog.png";
    // An old screenshot is removed so that a stale file cannot pass the size checks.
    std::filesystem::remove(path);
    form.Show();
    ASSERT_TRUE(SaveScreenshot(form, path));
    const QImage image(QString::fromStdString(path));
    // The image is saved at the form's own size.
    EXPECT_EQ(image.width(), form.Width());
    EXPECT_EQ(image.height(), form.Height());
}

}  // namespace
