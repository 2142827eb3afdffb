// The declared pages as the user sees them: every page of the product's
// wizards is read from its declaration with its exact texts, translation
// numbers and Order, nothing on it is clipped, and screenshots of each go
// to the build tree.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "integration/cmp_TInstallShellLink.h"
#include "support_wizard.h"
#include "translation/cmp_TTranslateControls.h"
#include "vcl/classes/class_builder.h"
#include "vcl/classes/form_reader.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/rich_edit.h"
#include "vcl/forms/screenshot.h"
#include "wizard/dlgcmp_TBadInstallationDlg.h"
#include "wizard/dlgcmp_TCopyFile.h"
#include "wizard/dlgcmp_TGoodInstallationDlg.h"
#include "wizard/dlgcmp_TLicenseDlg.h"
#include "wizard/dlgcmp_TReadmeDlg.h"
#include "wizard/dlgcmp_TSelectDestination.h"
#include "wizard/dlgcmp_TSelectFolder.h"
#include "wizard/dlgcmp_TWelcomeDlg.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/routines_RegisterWizard.h"

namespace {

// A 117 × 290 picture, as the install's theme picture is.
std::string ThemePictureData() {
    // Paints a vertical blue gradient and encodes it as PNG into an in-memory buffer; PagesTest
    // installs the result as the theme bitmap, so each page's theme image is non-empty.
    QImage image(117, 290, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 290);
    gradient.setColorAt(0, QColor(0, 0, 160));
    gradient.setColorAt(1, QColor(0, 120, 200));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The PNG bytes are returned after a fixed prefix that comes before the image data.
    return std::string("\x09TPngImage") + png.toStdString();
}

// The texts of `form` that do not fit their control, as "name: text".
std::vector<std::string> ClippedTexts(const TForm& form) {
    // Each label is measured in its own font, in a rectangle of the label's width and 10000 pixels
    // height, so wrapped text grows downward; a label counts as clipped when it needs more height
    // than it has, or more width when it does not wrap.
    std::vector<std::string> clipped;
    for (const QLabel* label : form.Widget()->findChildren<QLabel*>()) {
        // isVisibleTo checks visibility relative to the form, so the check works whether or not
        // the window is on screen; labels with no text are skipped.
        if (!label->isVisibleTo(form.Widget()) || label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                                                  label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
        if (needed.height() > label->height() || (!label->wordWrap() && needed.width() > label->width()))
            clipped.push_back(label->objectName().toStdString() + ": " + label->text().toStdString());
    }
    for (const QAbstractButton* button : form.Widget()->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(form.Widget())) continue;
        QString text = button->text();
        // The '&' mnemonic marker is not drawn, so it is left out of the measured width.
        text.remove('&');
        // The text plus 8 pixels must fit the button: a 75-pixel button holds text up to 67 pixels
        // wide.
        if (QFontMetrics(button->font()).horizontalAdvance(text) + 8 > button->width())
            clipped.push_back(text.toStdString());
    }
    return clipped;
}

// One translated control: its component name, its shown caption and its translation number.
struct Label {
    std::string name;
    std::string caption;
    int32_t glid;
};

// The translated texts of a page: its labels, then its buttons.
std::vector<Label> TranslateLabels(const TComponent& page) {
    // Two passes put all labels before all buttons, whatever the component order, and keep
    // component order within each kind.
    std::vector<Label> labels;
    for (int i = 0; i < page.ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TTranslateLabel*>(page.Components(i)))
            labels.push_back({label->Name(), label->Caption(), label->GLID()});
    for (int i = 0; i < page.ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TTranslateBitBtn*>(page.Components(i)))
            labels.push_back({button->Name(), button->Caption(), button->GLID()});
    return labels;
}

// One line per control, "name [glid] caption"; an empty caption gives lines such as "Label4 [0] ".
std::string Described(const std::vector<Label>& labels) {
    std::string text;
    for (const Label& label : labels)
        text += label.name + " [" + std::to_string(label.glid) + "] " + label.caption + "\n";
    return text;
}

class PagesTest : public WizardTest {
protected:
    PagesTest() { install->themeBitmap.SetData(ThemePictureData()); }
};

// Five steps are queued, one for each declared page, and RunDialogs runs them in order on the page
// then shown.
TEST_F(PagesTest, TheWizardBeforeTheInstallation) {
    TDialogManager* manager = Manager(dmBeforeInstall);
    auto* group = new TMainLinkGroup(owner);
    group->SetContainer(install);
    group->SetDestDir("\\Tamsel Technologies");
    Dialog<TWelcomeDlg>("WelcomeDlg");
    Dialog<TLicenseDlg>("LicenseDlg")->LicenseAgreement()->SetText("Quillery is free software.\r\nUse it freely.");
    Dialog<TReadmeDlg>("ReadmeDlg")->ReadmeText()->SetText("Release notes of Quillery 1.0.0.23");
    Dialog<TSelectDestinationDlg>("DestinationDlg");
    (new TSelectFolderDlg(owner))->SetName("FolderDlg");

    std::vector<std::string> pages;
    std::vector<std::string> richTexts;
    for (int i = 0; i < 5; ++i)
        Step([&, i](TBaseFormContainer& wizard, TBaseInstallForm& page) {
            SCOPED_TRACE(page.Caption());
            EXPECT_EQ(ClippedTexts(wizard), std::vector<std::string>{});
            EXPECT_EQ(page.Font()->Name(), "Arial");
            EXPECT_EQ(page.Font()->Height(), -11);
            EXPECT_FALSE(page.ThemeImage()->Picture()->Empty());
            EXPECT_TRUE(SaveScreenshot(wizard, std::string(QUILLERY_BINARY_DIR) + "/screenshots/wizard_before_" +
                                                   std::to_string(i + 1) + ".png"));
            pages.push_back(page.Caption() + " " + std::to_string(page.Order()) + "\n" +
                            Described(TranslateLabels(page)));
            // These rich edits exist only on the license and readme pages; elsewhere FindComponent
            // gives null, and the cast of null stays null.
            for (const char* name : {"Agreement", "Information"})
                if (auto* rich = dynamic_cast<TRichEdit*>(page.FindComponent(name)))
                    richTexts.push_back(rich->Lines()->Text());
            page.ProceedBtn()->Click();
        });
    manager->RunDialogs();
    // ASSERT stops the test here, so the pages are never indexed when fewer than five were shown.
    ASSERT_EQ(pages.size(), 5u);
    // The Order numbers rise from 10 to 60 along the five pages, in the order they were shown.
    EXPECT_EQ(pages[0],
              "Welcome 10\n"
              "Label1 [10] This program will install the software on your computer.\n"
              "Label2 [11] It is strongly recommended that you exit all Windows programs before running this setup. "
              "If you need to close any programs, click Cancel to quit the setup and then close the programs.\n"
              "Label3 [12] Click Next to continue with the installation.\n"
              "Label4 [0] \nLabel5 [0] \n"
              "BackBtn [4] < Previous\nProceedBtn [5] Next >\nCancelBtn [6] Cancel\n");
    EXPECT_EQ(pages[1],
              "Software license agreement 20\n"
              "Label1 [2] Please read the following License Agreement.\n"
              "Label2 [3] By clicking on the Accept button below, you agree to all terms stated in the License "
              "Agreement. You may cancel the installation by clicking on the Cancel button.\n"
              "BackBtn [4] < Previous\nProceedBtn [88] Accept >\nCancelBtn [6] Cancel\n");
    EXPECT_EQ(pages[2],
              "Readme information 30\n"
              "Label1 [8] Please read the information below before you install this software on your computer.\n"
              "BackBtn [4] < Previous\nProceedBtn [5] Next >\nCancelBtn [6] Cancel\n");
    EXPECT_EQ(pages[3],
              "Choose Destination Location 45\n"
              "Label1 [85] Which directory do you want to install this program into?\n"
              "Label2 [86] To install to the directory displayed below, click Next.\n"
              "Label3 [87] To install to a different directory, click Browse and select another directory.\n"
              "BackBtn [4] < Previous\nProceedBtn [5] Next >\nCancelBtn [6] Cancel\nBrowseBtn [26] &Browse\n");
    EXPECT_EQ(pages[4],
              "Select folder in start menu 60\n"
              "TopDescriptionLabel [41] Setup will add program icons to the Program Folder listed below. You may "
              "type a new folder name, or select from the E&xisting Folders list.\n"
              "Spacer1 [0] \nProgramFolders [42] &Program Folder\nSpacer2 [0] \nExistingFolders [43] E&xisting "
              "Folders\nSpacer3 [0] \n"
              "BackBtn [4] < Previous\nProceedBtn [5] Next >\nCancelBtn [6] Cancel\n");
    // Each rich text reads back with a trailing CRLF, even though the texts were set without one.
    EXPECT_EQ(richTexts, (std::vector<std::string>{"Quillery is free software.\r\nUse it freely.\r\n",
                                                   "Release notes of Quillery 1.0.0.23\r\n"}));
}

TEST_F(PagesTest, TheGoodAndBadPages) {
    struct Case {
        TManagerType type;
        int32_t broadcast;
        const char* prefix;
        std::string page;
    };
    // Each case pairs a manager type with the broadcast that shows its page, and the page's
    // expected description.
    const std::vector<Case> cases = {
        {dmAfterGoodInstall, hmAfterGoodInstall, "wizard_good",
         "Setup complete 10\nLabel1 [38] The software has been properly installed. You may start the software by "
         "clicking on the icon.\nBackBtn [4] < Previous\nProceedBtn [5] Next >\nFinishBtn [72] Finish\n"},
        {dmAfterBadInstall, hmAfterBadInstall, "wizard_bad",
         "Setup incomplete 10\nTopLabel [60] This software has not been properly installed and will not work "
         "correctly if you try to use it.\nBackBtn [4] < Previous\nProceedBtn [5] Next >\nFinishBtn [72] Finish\n"},
    };
    // Both after-install managers exist before the dialogs are declared, so each dialog finds a
    // manager for its own case.
    Manager(dmAfterGoodInstall);
    Manager(dmAfterBadInstall);
    Dialog<TGoodInstallationDlg>("GoodDlg");
    Dialog<TBadInstallationDlg>("BadDlg");
    for (const Case& c : cases) {
        // shown is fresh for each case and is filled by the step during SendToHelpers, then
        // compared once the send returns.
        std::string shown;
        Step([&](TBaseFormContainer& wizard, TBaseInstallForm& page) {
            EXPECT_EQ(ClippedTexts(wizard), std::vector<std::string>{});
            EXPECT_TRUE(SaveScreenshot(wizard, std::string(QUILLERY_BINARY_DIR) + "/screenshots/" + c.prefix + ".png"));
            shown = page.Caption() + " " + std::to_string(page.Order()) + "\n" + Described(TranslateLabels(page));
            // These pages end through Finish, not Next.
            page.FinishBtn()->Click();
        });
        install->SendToHelpers(install, c.broadcast, nullptr);
        EXPECT_EQ(shown, c.page);
    }
}

}  // namespace

namespace {

// The product's way of declaring its wizard: managers and dialogs read
// from a form declaration, references resolved once it is read.
TEST(WizardDeclaration, ManagersAndDialogsAreReadFromAForm) {
    testsupport::FreshMachine machine{"XP"};
    // The classes are registered so the form reader can create the declared types by name;
    // TTestDoubleInstall is declared as a TFileContainer.
    RegisterWizardClasses();
    RegisterClass(DeclareClass<TTestDoubleInstall, TFileContainer>("TTestDoubleInstall"));
    // The registry may already hold entries, so the count before reading is kept and the checks
    // below are relative to it.
    const int entries = PageFormRegistry().Count();
    TComponent* form = CreateFromFormDeclaration(R"(object SetupForm: TForm
  object psProgramMenu: TpsProgramMenu
  end
  object Install1: TTestDoubleInstall
  end
  object MainFolder: TMainLinkGroup
    Container = Install1
    DestDir = '\Tamsel Technologies'
  end
  object DialogManager: TDialogManager
    Container = Install1
  end
  object DialogManager3: TDialogManager
    Container = Install1
    ManagerType = dmDuringCopyFiles
  end
  object WelcomeDlg: TWelcomeDlg
    Container = Install1
    DialogManager = DialogManager
  end
  object LicenseDlg: TLicenseDlg
    Container = Install1
    DialogManager = DialogManager
    LicenseAgreement.Strings = (
      'Quillery is free.')
    TranslateIntoLanguage = qlGerman
  end
  object SelectFolderDlg: TSelectFolderDlg
    Container = MainFolder
    DialogManager = DialogManager
  end
  object CopyFileDlg: TCopyFileDlg
    Container = Install1
    DialogManager = DialogManager3
  end
end
)",
                                                  nullptr);
    auto* manager = static_cast<TDialogManager*>(form->FindComponent("DialogManager"));
    auto* license = static_cast<TLicenseDlg*>(form->FindComponent("LicenseDlg"));
    auto* folder = static_cast<TSelectFolderDlg*>(form->FindComponent("SelectFolderDlg"));
    auto* copy = static_cast<TCopyFileDlg*>(form->FindComponent("CopyFileDlg"));
    // DialogManager holds three dialogs (welcome, license and folder); the copy dialog belongs to
    // DialogManager3.
    EXPECT_EQ(manager->Dialogs().size(), 3u);
    // The declaration gives no Order, so 20 comes from the license dialog itself.
    EXPECT_EQ(license->Order(), 20);
    // The one declared string reads back ending in CRLF.
    EXPECT_EQ(license->LicenseAgreement()->Text(), "Quillery is free.\r\n");
    EXPECT_EQ(license->TranslateIntoLanguage(), qlGerman);
    EXPECT_EQ(folder->LinkGroup(), form->FindComponent("MainFolder"));
    EXPECT_EQ(folder->Order(), 60);
    EXPECT_EQ(copy->DialogManager(), form->FindComponent("DialogManager3"));
    // Width and Position are not declared, so both are the copy dialog's defaults.
    EXPECT_EQ(copy->Width(), 474);
    EXPECT_EQ(copy->Position(), qdpBottomCenter);
    // Reading added three registry entries, in declaration order: the welcome dialog first and the
    // folder dialog third.
    ASSERT_EQ(PageFormRegistry().Count(), entries + 3);
    EXPECT_EQ(PageFormRegistry().Items(entries).Dialog, form->FindComponent("WelcomeDlg"));
    EXPECT_EQ(PageFormRegistry().Items(entries + 2).Dialog, folder);
    Free(form);
    // Freeing the form removes its registry entries again.
    EXPECT_EQ(PageFormRegistry().Count(), entries);
}

}  // namespace
