// The dialog component: its translation steps, the theme picture its page
// shows, the folder dialog running alone on its group's broadcast, and the
// change-disk path of the manager.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "integration/cmp_TInstallShellLink.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_parameters.h"
#include "support/routines_Translation.h"
#include "support_wizard.h"
#include "vcl/classes/list.h"
#include "vcl/forms/bit_button.h"
#include "wizard/dlgcmp_TSelectFolder.h"
#include "wizard/dlgcmp_TWelcomeDlg.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/ordlg_SelectFolderForm.h"

namespace {

// The PNG bytes follow a header naming `TPngImage`, in the form `SetData` reads here. The width
// alone tells the tests' pictures apart.
std::string PictureData(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string("\x09TPngImage") + png.toStdString();
}

TEST_F(WizardTest, ADialogTranslatesItsFormFontsFirst) {
    TRecordingTranslatorDouble translator;
    // The double is swapped in for the whole test, and the previous translator is put back at the
    // end.
    TMainTranslator* previous = SetMainTranslator(&translator);
    auto* dialog = Dialog<TWelcomeDlg>("Welcome");
    dialog->SetTranslateIntoLanguage(qlFrench);
    struct Case {
        bool autoSetFont, autoTranslate, overrideMain;
        std::vector<std::string> calls;
    };
    // qlEnglish 5, qlFrench 6, qlGerman 7; the dialog keeps the language
    // its form's texts are in.
    const std::vector<Case> cases = {{true, true, false, {"fonts", "texts 5"}},
                                     {true, true, true, {"fonts into 6", "texts 7 into 6"}},
                                     {false, true, false, {"texts 6"}},
                                     {true, false, true, {"fonts into 6"}}};
    for (const Case& c : cases) {
        dialog->SetAutoSetFont(c.autoSetFont);
        dialog->SetAutoTranslate(c.autoTranslate);
        dialog->SetOverrideMainTranslator(c.overrideMain);
        translator.calls.clear();
        // The answer runs inside `RunDialog`, so capturing `c` by reference is sound.
        dialogs.AnswerForm([&](TForm& form) {
            auto& page = dynamic_cast<TBaseInstallForm&>(form);
            EXPECT_EQ(page.AutoSetFont(), c.autoSetFont);
            EXPECT_EQ(page.OverrideMainTranslator(), c.overrideMain);
            EXPECT_EQ(page.TranslateIntoLanguage(), qlFrench);
            EXPECT_EQ(page.InstallObject(), install);
            page.ProceedBtn()->Click();
        });
        EXPECT_TRUE(dialog->RunDialog());
        EXPECT_EQ(translator.calls, c.calls);
    }
    SetMainTranslator(previous);
}

// `Own` brings its own 60-wide picture. `Inherited` has none and falls back to the install's
// 117-wide one.
TEST_F(WizardTest, APageShowsItsDialogsPictureElseTheInstalls) {
    TDialogManager* manager = Manager(dmBeforeInstall);
    install->themeBitmap.SetData(PictureData(117, 290));
    auto* own = Dialog<TWelcomeDlg>("Own");
    own->ThemeBitmap()->SetData(PictureData(60, 80));
    // Order 20 makes this dialog run second, matching the order of the expected widths.
    Dialog<TWelcomeDlg>("Inherited")->SetOrder(20);
    std::vector<int32_t> widths;
    for (int i = 0; i < 2; ++i)
        Step([&](TBaseFormContainer&, TBaseInstallForm& page) {
            widths.push_back(page.ThemeImage()->Picture()->Width());
            page.ProceedBtn()->Click();
        });
    manager->RunDialogs();
    EXPECT_EQ(widths, (std::vector<int32_t>{60, 117}));
}

TEST_F(WizardTest, AFolderDialogWithoutManagerRunsWhenItsGroupMakesItsFolder) {
    auto* group = new TMainLinkGroup(owner);
    group->SetContainer(install);
    group->SetDestDir("\\Tamsel Technologies");
    auto* dialog = new TSelectFolderDlg(owner);
    // With no manager, only the group's broadcast can start this dialog.
    EXPECT_EQ(dialog->DialogManager(), nullptr);
    dialogs.AnswerForm([](TForm& form) {
        auto& page = dynamic_cast<TSelectFolderForm&>(form);
        // Running alone, the page has no earlier page, so Back is hidden.
        EXPECT_FALSE(page.BackBtn()->Visible());
        page.FolderEdit()->SetText("Quillery");
        page.ProceedBtn()->Click();
    });
    group->SendToHelpers(group, hmBeforeLinkFolder, nullptr);
    // The typed folder replaces the group's destination folder.
    EXPECT_EQ(group->DestDir(), "\\Quillery");
}

// A change-disk form as this program has none: a test double.
class TTestDoubleChangeDiskForm : public TBaseInstallForm, public TChangeDiskReceiver {
public:
    explicit TTestDoubleChangeDiskForm(TComponent* owner) : TBaseInstallForm(owner, dmChangeDisk, 0) {}
    void SetDiskParameter(TCustomInstallFile* file, TDiskParameter* disk) override {
        asked = file->Name() + " disk " + std::to_string(disk->DiskNumber);
    }
    // The field is static, so the test can read it after the form is gone.
    static inline std::string asked;
};

TEST_F(WizardTest, ChangeDiskShowsTheRegisteredFormWithAWellFormedRequest) {
    TDialogManager* manager = Manager(dmChangeDisk, "DiskManager");
    auto* file = new TInstallFile(owner);
    file->SetName("HelpFile");
    TDiskParameter disk;
    disk.DiskNumber = 2;
    TMessageParameter other;
    TList list;
    // Before any form is registered, a new-disk broadcast shows nothing and raises nothing.
    install->SendToHelpers(install, hmNewDisk, nullptr);  // no form registered: nothing to show

    static const TFormClass formClass = MakeFormClass<TTestDoubleChangeDiskForm>("TTestDoubleChangeDiskForm");
    ChangeDiskFormRegistry().Add(formClass, nullptr);
    // The lambda returns the raised message, or the sentinel when `ChangeDisk` raises nothing.
    auto message = [&](TObject* po) {
        try {
            manager->ChangeDisk(po);
        } catch (const Exception& e) {
            return e.Message();
        }
        return std::string("(nothing raised)");
    };
    // The checks run in this order: a null object, not a list, fewer than two items, a first item
    // that is not an install file, then a second item that is not disk data.
    EXPECT_EQ(message(nullptr), "The ParameterObject is Nil in the TDialogManager. Cannot show the change disk form");
    EXPECT_EQ(message(&other), "TChangeDiskDlg--PO is not a TList object");
    list.Add(&other);
    EXPECT_EQ(message(&list), "TChangeDiskDlg--Not engouh parameters for status event");
    list.Add(&disk);
    EXPECT_EQ(message(&list), "TChangeDiskDlg says bad first parameter");
    list.SetItems(0, static_cast<TObject*>(file));
    list.SetItems(1, static_cast<TObject*>(&other));
    EXPECT_EQ(message(&list), "TChangeDiskDlg says bad second parameter");
    list.SetItems(1, static_cast<TObject*>(&disk));
    dialogs.AnswerForm([](TForm& form) { form.SetModalResult(mrOk); });
    // With a valid list the form gets the file name and disk 2 before it is shown.
    install->SendToHelpers(install, hmNewDisk, &list);
    EXPECT_EQ(TTestDoubleChangeDiskForm::asked, "HelpFile disk 2");
    dialogs.AnswerForm([](TForm& form) { form.SetModalResult(mrCancel); });
    // Cancelling the form is turned into a user abort.
    EXPECT_THROW(manager->ChangeDisk(&list), EAIUserAbort);
    // Unregistering keeps the form class out of later tests.
    ChangeDiskFormRegistry().Remove(formClass, nullptr);
}

}  // namespace
