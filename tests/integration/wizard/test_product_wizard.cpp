// The product's setup as a user runs it, in this process under Qt's
// offscreen platform with the scripted dialogs service in the user's
// place: the main window with its backdrop and label, the wizard before
// the installation (the user changes the destination and the Start-menu
// folder), the copy and status windows, and the success page; the files
// land where the user said.

#include <gtest/gtest.h>

#include <QImage>

#include "decoration/cmp_TBackdrop.h"
#include "decoration/cmp_TRotate3DLabel.h"
#include "driver/MainUnit.h"
#include "driver/routines_ApplicationHost.h"
#include "install/cmp_TInstall.h"
#include "paths/routines_ExpandPaths.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/product_archive.h"
#include "vcl/files/file_routines.h"
#include "vcl/forms/application.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/rich_edit.h"
#include "vcl/forms/screenshot.h"
#include "vcl/forms/scripted_dialogs.h"
#include "vcl/forms/std_controls.h"
#include "support/routines_API.h"
#include "wizard/dlgcmp_TDialogManager.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/ordlg_SelectDestinationForm.h"
#include "wizard/ordlg_SelectFolderForm.h"

namespace {

using testsupport::ProductFile;
constexpr const auto& kFiles = testsupport::kProductFiles;

class ProductWizard : public ::testing::Test {
protected:
    ProductWizard() {
        testsupport::PackProductFiles("C:\\dist\\files.1",
                                      [](const ProductFile& file) { return std::string("the new ") + file.name; });
        SetUnattendedRun(false);  // the script plays the user
    }
    ~ProductWizard() override {
        Free(form);
        SetInstallHost(previous);
        Application->ResetTerminated();
    }
    // Queues the user's work on the current page of a wizard.
    void OnPage(const std::string& caption, std::function<void(TBaseInstallForm&)> action) {
        dialogs.AnswerForm([caption, action](TForm& window) {
            auto& wizard = dynamic_cast<TBaseFormContainer&>(window);
            ASSERT_EQ(wizard.Caption(), caption);
            EXPECT_TRUE(SaveScreenshot(wizard, std::string(QUILLERY_BINARY_DIR) + "/screenshots/product_" +
                                                   std::to_string(wizard.CurrentIndex() + 1) + "_" +
                                                   wizard.CurrentPage()->ClassName() + ".png"));
            action(*wizard.CurrentPage());
        });
    }

    testsupport::FreshMachine machine{"XP"};
    TApplicationInstallHost host{{"-sC:\\dist"}};
    TInstallHost* previous = SetInstallHost(&host);
    TScriptedDialogs dialogs;
    TDialogServiceScope scope{dialogs};
    TForm1* form = new TForm1(nullptr);
};

TEST_F(ProductWizard, TheUserChoosesTheDestinationAndTheFolderAndTheFilesLandThere) {
    // The main window: the gradient backdrop and the raised product label.
    ASSERT_EQ(MainBackdrop(), form->FindComponent("Backdrop1"));
    ASSERT_EQ(MainRotatedLabel()->Caption(), "Quillery 1.0.0.23");
    form->SetBounds(0, 0, 696, 480);
    const std::string mainShot = std::string(QUILLERY_BINARY_DIR) + "/screenshots/product_main_window.png";
    ASSERT_TRUE(SaveScreenshot(*form, mainShot));
    const QImage main(QString::fromStdString(mainShot));
    EXPECT_GT(main.pixelColor(300, 100).blue(), 200);   // blue at the top
    EXPECT_LT(main.pixelColor(300, 470).blue(), 30);    // black at the bottom

    OnPage("Welcome", [](TBaseInstallForm& page) { page.ProceedBtn()->Click(); });
    OnPage("Software license agreement", [](TBaseInstallForm& page) {
        auto* agreement = dynamic_cast<TRichEdit*>(page.FindComponent("Agreement"));
        EXPECT_EQ(agreement->Lines()->Strings(0), "Quillery 1.0.0.23 is freeware.");
        page.ProceedBtn()->Click();
    });
    OnPage("Readme information", [](TBaseInstallForm& page) { page.ProceedBtn()->Click(); });
    OnPage("Choose Destination Location", [](TBaseInstallForm& page) {
        auto& destination = dynamic_cast<TSelectDestinationForm&>(page);
        EXPECT_EQ(destination.DestDirEdit()->Text(), "C:\\Program Files\\Tamsel Technologies\\Quillery");
        destination.DestDirEdit()->SetText("C:\\Apps\\Quill");
        page.ProceedBtn()->Click();
    });
    OnPage("Select folder in start menu", [](TBaseInstallForm& page) {
        auto& folder = dynamic_cast<TSelectFolderForm&>(page);
        EXPECT_EQ(folder.FolderEdit()->Text(), "Tamsel Technologies");
        folder.FolderEdit()->SetText("Quill Tools");
        page.ProceedBtn()->Click();
    });
    OnPage("Setup complete", [](TBaseInstallForm& page) { page.FinishBtn()->Click(); });

    auto* install = dynamic_cast<TCustomInstall*>(form->FindComponent("Install1"));
    ASSERT_NE(install, nullptr);
    install->Install();
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
    for (const ProductFile& file : kFiles)
        EXPECT_EQ(testsupport::MachineFileBytes(std::string("C:\\Apps\\Quill") + file.destination),
                  std::string("the new ") + file.name)
            << file.name;
    EXPECT_FALSE(DirectoryExists("C:\\Program Files\\Tamsel Technologies\\Quillery"));
    EXPECT_TRUE(FileExists(GetProgramsMenuDir() + "\\Quill Tools\\Quillery\\Quillery.LNK"));
}

}  // namespace
