// Translating forms: labels and buttons by their numbers, every other text
// by its content, the language's fonts, and what the user sees (screenshots
// of a page in German and Russian in the build tree).
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "test_support/fresh_machine.h"
#include "translation/cmp_TTranslateControls.h"
#include "translation/cmp_TTranslator.h"
#include "translation/routines_RegisterTranslation.h"
#include "vcl/classes/form_reader.h"
#include "vcl/forms/form.h"
#include "vcl/forms/screenshot.h"
#include "win32/codepage.h"
#include "win32/paths.h"

namespace {

// The language files are read from the source tree, found relative to the test directory.
const std::string kLanguageDir = std::string(QUILLERY_TEST_DIR) + "/../../../setup/translation/languages/";

// The welcome page as a form declaration: the three labels and the Back and Next buttons carry
// GLIDs 10, 11, 12, 4 and 5, while the Cancel button, the group box and the edit have none and are
// matched by their text.
const char* const kPage = R"(object WelcomeForm: TForm
  BorderStyle = bsDialog
  Caption = 'Welcome'
  ClientWidth = 470
  ClientHeight = 230
  Font.Name = 'Arial'
  Font.Size = 8
  object Welcome: TTranslateLabel
    Left = 16
    Top = 16
    Caption = 'This program will install the software on your computer.'
    GLID = 10
  end
  object Advice: TTranslateLabel
    Left = 16
    Top = 40
    Width = 438
    Height = 56
    AutoSize = False
    WordWrap = True
    Caption = 'It is strongly recommended that you exit all Windows programs before running this setup. If you need to close any programs, click Cancel to quit the setup and then close the programs.'
    GLID = 11
  end
  object ClickNext: TTranslateLabel
    Left = 16
    Top = 100
    Caption = 'Click Next to continue with the installation.'
    GLID = 12
  end
  object gbDirectory: TGroupBox
    Left = 16
    Top = 124
    Width = 438
    Height = 52
    Caption = 'Destination Directory'
    object edDestDir: TEdit
      Left = 12
      Top = 20
      Width = 410
      Text = 'C:\Program Files\Tamsel Technologies\Quillery'
    end
  end
  object BackBtn: TTranslateBitBtn
    Left = 130
    Top = 192
    Width = 100
    Caption = '< Previous'
    GLID = 4
  end
  object ProceedBtn: TTranslateBitBtn
    Left = 240
    Top = 192
    Width = 100
    Caption = 'Next >'
    Default = True
    GLID = 5
  end
  object CancelBtn: TTranslateBitBtn
    Left = 354
    Top = 192
    Width = 100
    Caption = 'Cancel'
    Hint = 'Cancel'
    Kind = bkCancel
  end
end
)";

// Captions hold narrow code page bytes while Qt widgets show Unicode, so expected on-screen texts
// are written as UTF-8 literals and converted here.
QString Unicode(const char* utf8) { return QString::fromUtf8(utf8); }
// Reads what the Qt widget behind a control displays, a label's or button's text and otherwise the
// window title, so tests check what the user sees and not just the stored Caption.
QString Shown(TControl* control) {
    if (auto* label = qobject_cast<QLabel*>(control->Widget())) return label->text();
    if (auto* button = qobject_cast<QPushButton*>(control->Widget())) return button->text();
    return control->Widget()->windowTitle();
}

class TranslatedPage : public ::testing::Test {
protected:
    TranslatedPage() {
        // Registration comes first because the form declaration names TTranslateLabel and
        // TTranslateBitBtn, which CreateFromFormDeclaration has to know.
        RegisterTranslatorClasses();
        for (TQrvlLanguage language : {qlEnglish, qlGerman, qlRussian}) {
            TLanguage* lang = translator.Language(language);
            // English, German and Russian are loaded here; each language names its own file, and
            // the host path is turned into a Windows path before LoadFromFile.
            lang->Strings()->LoadFromFile(win32::HostToWindowsPath(kLanguageDir + lang->FileName()));
        }
        form = static_cast<TForm*>(CreateFromFormDeclaration(kPage, nullptr));
    }
    // The form has no owner, so the fixture frees it; this runs before the translator and machine
    // members are destroyed.
    ~TranslatedPage() override { Free(form); }
    TControl* Control(const char* name) const { return static_cast<TControl*>(form->FindComponent(name)); }
    // Writes, for example, screenshots/translation_welcome_de.png under the build tree; a failed
    // save counts as a failure but does not stop the test.
    void Screenshot(const std::string& name) const {
        EXPECT_TRUE(SaveScreenshot(*form, std::string(QUILLERY_BINARY_DIR) + "/screenshots/translation_" + name + ".png"));
    }

    testsupport::FreshMachine machine;
    TTranslator translator{nullptr};
    TForm* form = nullptr;
};

TEST_F(TranslatedPage, InGermanAndRussianWithTheirFonts) {
    Screenshot("welcome_en");
    // The width is taken before translating so the later check can show the auto-sized label grew
    // to the German text.
    const int englishWidth = Control("Welcome")->Width();

    // Fonts are set before translating; with German's table loaded, passing false still gives the
    // labels German's MS Sans Serif, as the checks below show.
    translator.SetControlFontsInto(qlGerman, form, false);
    // The return value is the language the form's texts are now in.
    EXPECT_EQ(translator.TranslateComponentInto(qlEnglish, qlGerman, form), qlGerman);
    EXPECT_EQ(form->Caption(), "Willkommen");
    EXPECT_EQ(Control("Welcome")->Caption(), "Dieses Programm installiert die Software auf Ihrem Computer.");
    EXPECT_EQ(Control("BackBtn")->Caption(), "< Zur\xFC" "ck");
    EXPECT_EQ(Control("CancelBtn")->Caption(), "Abbrechen");  // GLID 0: by its text
    EXPECT_EQ(Control("CancelBtn")->Hint(), "Abbrechen");
    EXPECT_EQ(Control("gbDirectory")->Caption(), "Zielverzeichnis");
    // The edit's path has no entry in the German table, so it stays unchanged.
    EXPECT_EQ(Control("edDestDir")->Caption(), "C:\\Program Files\\Tamsel Technologies\\Quillery");
    EXPECT_EQ(Control("Welcome")->Font()->Name(), "MS Sans Serif");
    // German's charset 0 also reaches the edit, which has no GLID.
    EXPECT_EQ(Control("edDestDir")->Font()->Charset(), 0);
    EXPECT_EQ(Shown(Control("BackBtn")), Unicode("< Zurück"));
    EXPECT_GT(Control("Welcome")->Width(), englishWidth);  // the label took the longer text's size
    // Translating keeps the declared AutoSize: Welcome may resize, while Advice keeps its fixed
    // 438 by 56 box and wraps.
    EXPECT_TRUE(static_cast<TLabel*>(Control("Welcome"))->AutoSize());
    EXPECT_FALSE(static_cast<TLabel*>(Control("Advice"))->AutoSize());
    EXPECT_TRUE(Control("Welcome")->Visible());
    Screenshot("welcome_de");

    // From German on into Russian: numbers still rule, texts are looked up
    // in German now.
    translator.SetControlFontsInto(qlRussian, form, false);
    // The captions are German texts at this point, so German has to be the source for the lookups
    // by content.
    EXPECT_EQ(translator.TranslateComponentInto(qlGerman, qlRussian, form), qlRussian);
    EXPECT_EQ(Shown(Control("Welcome")), Unicode("Эта программа установит программное обеспечение на ваш компьютер."));
    EXPECT_EQ(Shown(Control("CancelBtn")), Unicode("Отмена"));
    EXPECT_EQ(Shown(Control("ProceedBtn")), Unicode("Далее >"));
    EXPECT_EQ(form->Widget()->windowTitle(), Unicode("Добро пожаловать"));
    // The Russian font, Arial with charset 204, is set on translated and untranslated controls
    // alike, the edit included.
    EXPECT_EQ(Control("Welcome")->Font()->Charset(), 204);
    EXPECT_EQ(Control("Welcome")->Font()->Name(), "Arial");
    EXPECT_EQ(Control("edDestDir")->Font()->Charset(), 204);
    Screenshot("welcome_ru");

    // The same bytes in a Western font read as Latin letters, as on Windows.
    Control("Welcome")->Font()->SetCharset(0);
    EXPECT_EQ(Shown(Control("Welcome")).left(3), Unicode("Ýòà"));
}

TEST_F(TranslatedPage, ALanguageWithoutLinesLeavesTextsAndTakesTheEnglishFont) {
    translator.Language(qlGerman)->Strings()->Clear();
    Control("Welcome")->Font()->SetName("Courier New");
    // Returning qlEnglish signals that nothing changed language: both the numbered label and the
    // Cancel button keep their English texts.
    EXPECT_EQ(translator.TranslateComponentInto(qlEnglish, qlGerman, form), qlEnglish);
    EXPECT_EQ(Control("CancelBtn")->Caption(), "Cancel");
    EXPECT_EQ(Control("Welcome")->Caption(), "This program will install the software on your computer.");
    // With false and an empty German table the control gets the English font back, Arial with
    // charset 0, replacing the Courier New set above; true applies German's MS Sans Serif anyway.
    translator.SetControlFontsInto(qlGerman, form, false);
    EXPECT_EQ(Control("Welcome")->Font()->Name(), "Arial");
    EXPECT_EQ(Control("Welcome")->Font()->Charset(), 0);
    translator.SetControlFontsInto(qlGerman, form, true);
    EXPECT_EQ(Control("Welcome")->Font()->Name(), "MS Sans Serif");
}

TEST_F(TranslatedPage, FontsKeepLargerSizesAndAnOverrideIsCopied) {
    // Russian's minimum size is 8: the label at 12 keeps its size, the one at 6 is raised to 8.
    Control("Welcome")->Font()->SetSize(12);
    Control("Advice")->Font()->SetSize(6);
    translator.SetControlFontsInto(qlRussian, form, false);
    EXPECT_EQ(Control("Welcome")->Font()->Size(), 12);
    EXPECT_EQ(Control("Advice")->Font()->Size(), 8);

    TLanguage* german = translator.Language(qlGerman);
    // With the override on, the language's whole font, face, size and style, is copied onto each
    // listed control, the form itself included, instead of just face and minimum size.
    german->SetFontOverride(true);
    german->Font()->SetName("Times New Roman");
    german->Font()->SetSize(10);
    german->Font()->SetStyle(TFontStyles{fsBold});
    translator.SetControlFontsInto(qlGerman, form, false);
    for (const char* name : {"WelcomeForm", "Welcome", "gbDirectory", "edDestDir", "CancelBtn"}) {
        // FindComponent searches the form's components, so the form itself is taken directly for
        // its own name.
        TControl* control = name == std::string("WelcomeForm") ? form : Control(name);
        EXPECT_TRUE(*control->Font() == *german->Font()) << name;
    }
}

TEST_F(TranslatedPage, HebrewAndTheUserValueHaveNoFont) {
    for (TQrvlLanguage language : {qlHebrew, static_cast<TQrvlLanguage>(22)}) {
        // The one Hebrew line keeps its table from being empty, unlike German's in the test above.
        translator.Language(qlHebrew)->Strings()->SetText("6;\xE1\xE8\xEC\r\n");
        try {
            // Hebrew has a language entry but no font face, so the font request throws; for the
            // value 22 the loop accepts either a throw or no call effect.
            translator.SetControlFontsInto(language, form, true);
            if (language == qlHebrew) ADD_FAILURE() << "no error for Hebrew";
        } catch (const EUnrecognizedLanguage& e) {
            EXPECT_EQ(e.Message(), "Unrecognized language");
        }
    }
    // A value beyond the languages has no TLanguage, so nothing happens.
    EXPECT_EQ(Control("Welcome")->Font()->Name(), "Arial");
}

TEST_F(TranslatedPage, OnlyTheRightPartsAreTranslated) {
    auto* hidden = static_cast<TTranslateLabel*>(Control("ClickNext"));
    // A hidden label is still translated and stays hidden.
    hidden->SetVisible(false);
    auto* fixed = static_cast<TTranslateBitBtn*>(Control("BackBtn"));
    // GLID -1 keeps this button's caption out of translation, although German has a text for its
    // former number 4.
    fixed->SetGLID(-1);
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    memo->Lines()->SetText("Cancel\r\nNext >\r\n");
    auto* list = new TListBox(form);
    list->SetParent(form);
    list->Items()->SetText("Finish\r\nnot a known text\r\n");
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->Items()->SetText("Processing\r\n");
    // This form is owned by the page but has no parent; its Cancel caption stays English, so it is
    // not translated with the page.
    auto* owned = new TForm(form);
    owned->SetCaption("Cancel");
    // Memo 900 holds the lines Cancel and Next >; the memo control's two lines match it as a
    // whole, so they are replaced by German's Erste and Zweite rather than translated one by one.
    // The text after the semicolon on German's #900 line is not part of the memo.
    translator.Language(qlEnglish)->Strings()->Add("#900");
    translator.Language(qlEnglish)->Strings()->Add("Cancel");
    translator.Language(qlEnglish)->Strings()->Add("Next >");
    translator.Language(qlEnglish)->Strings()->Add("#");
    translator.Language(qlGerman)->Strings()->Add("#900;Zwei Zeilen");
    translator.Language(qlGerman)->Strings()->Add("Erste");
    translator.Language(qlGerman)->Strings()->Add("Zweite");
    translator.Language(qlGerman)->Strings()->Add("#");

    translator.TranslateComponentInto(qlEnglish, qlGerman, form);
    EXPECT_FALSE(hidden->Visible());
    EXPECT_EQ(hidden->Caption(), "Klicken Sie auf \"Weiter\", um mit der Installation fortzufahren.");
    EXPECT_EQ(fixed->Caption(), "< Previous");
    EXPECT_EQ(memo->Lines()->Text(), "Erste\r\nZweite\r\n");
    // List items are translated line by line by content, and a line with no entry is kept.
    EXPECT_EQ(list->Items()->Text(), "Fertig stellen\r\nnot a known text\r\n");
    EXPECT_EQ(combo->Items()->Strings(0), "Verarbeitung");
    EXPECT_EQ(owned->Caption(), "Cancel");
    EXPECT_EQ(Control("Welcome")->Name(), "Welcome");  // the name is never a text
}

}  // namespace
