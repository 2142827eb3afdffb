// The destination page: it shows the install's resolved destination,
// typing makes the typed text the destination, and Browse picks a folder
// of the machine (creating the old destination for the browser and
// removing it again when it stayed empty).
#include <gtest/gtest.h>

#include "paths/routines_ExpandPaths.h"
#include "support_wizard.h"
#include "vcl/files/file_routines.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/std_controls.h"
#include "vcl/forms/tree_view.h"
#include "wizard/dlgcmp_TSelectDestination.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/ordlg_BrowseFolderForm.h"
#include "wizard/ordlg_SelectDestinationForm.h"
#include "wizard/routines_FormParts.h"

namespace {

// dynamic_cast on a reference throws std::bad_cast when the page shown is not the destination
// form, so a step that runs on the wrong page fails the test instead of driving the wrong
// controls.
TSelectDestinationForm& DestinationPage(TBaseInstallForm& page) { return dynamic_cast<TSelectDestinationForm&>(page); }

class DestinationPageTest : public WizardTest {
protected:
    // Each test starts with a before-install manager and the destination dialog declared by name,
    // so RunDialogs in each test shows this page.
    DestinationPageTest() {
        manager = Manager(dmBeforeInstall);
        Dialog<TSelectDestinationDlg>("DestinationDlg");
    }
    const std::string programFiles = GetProgramFilesDir();
    // The expected default destination is built on whatever GetProgramFilesDir returns, so it
    // matches the fresh machine's own Program Files folder.
    const std::string destination = programFiles + "\\Tamsel Technologies\\Quillery";
    TDialogManager* manager;
};

TEST_F(DestinationPageTest, ShowsTheResolvedDestinationAndTypingMakesItAbsolute) {
    Step([&](TBaseFormContainer&, TBaseInstallForm& page) {
        TSelectDestinationForm& form = DestinationPage(page);
        EXPECT_EQ(form.DestDirEdit()->Text(), destination);
        EXPECT_TRUE(form.DirectoryBox()->Visible());
        EXPECT_NE(install->DestDirType(), nullptr);  // showing changed nothing
        // Setting the edit's text acts as typing: the destination type is cleared, so the
        // destination no longer resolves through a type and becomes the literal typed text.
        form.DestDirEdit()->SetText("C:\\Apps\\Quill");
        EXPECT_EQ(install->DestDirType(), nullptr);
        EXPECT_EQ(install->DestDir(), "C:\\Apps\\Quill");
        page.ProceedBtn()->Click();
    });
    manager->RunDialogs();
    // With no type left, GetDestPath returns the typed absolute path unchanged.
    EXPECT_EQ(install->GetDestPath(), "C:\\Apps\\Quill");
}

TEST_F(DestinationPageTest, BrowsingCreatesTheDestinationForTheBrowserAndRemovesItAgain) {
    // The default destination must not exist yet, so seeing it inside the browser proves Browse
    // created it, and its absence at the end proves it was removed.
    ASSERT_FALSE(DirectoryExists(destination));
    Step([&](TBaseFormContainer&, TBaseInstallForm& page) {
        // The browser's answer is queued below with AnswerForm before RunDialogs, so the click
        // returns only after the browser has closed, and the edit already holds the folder chosen
        // there.
        RequirePart<TControl>(page, "BrowseBtn").Click();
        EXPECT_EQ(DestinationPage(page).DestDirEdit()->Text(), "C:\\Apps\\Quill");
        page.ProceedBtn()->Click();
    });
    dialogs.AnswerForm([&](TForm& form) {
        auto& browser = dynamic_cast<TBrowseFolderForm&>(form);
        EXPECT_TRUE(DirectoryExists(destination));
        EXPECT_EQ(browser.SelectedPath(), destination);
        EXPECT_EQ(browser.FolderTree()->Items()->Roots().size(), 2u);  // A: and C:, not the host's Z:
        // The user types a folder that does not exist yet.
        browser.PathEdit()->SetText("C:\\Apps\\Quill");
        // A key-up on the path edit makes the browser select the deepest folder that exists: for
        // "C:\Apps\Quill", where neither Apps nor Quill exists, it selects "C:\", while Directory
        // keeps the whole typed text.
        uint16_t key = 'L';
        browser.PathEdit()->OnKeyUp()(browser.PathEdit(), key, TShiftState{});
        EXPECT_EQ(browser.SelectedPath(), "C:\\");
        EXPECT_EQ(browser.Directory(), "C:\\Apps\\Quill");
        browser.OKButton()->Click();
    });
    manager->RunDialogs();
    EXPECT_EQ(install->DestDirType(), nullptr);
    EXPECT_EQ(install->DestDir(), "C:\\Apps\\Quill");
    EXPECT_TRUE(DirectoryExists("C:\\Apps\\Quill"));  // a typed folder is created
    EXPECT_FALSE(DirectoryExists(destination));       // removed again, being empty
    EXPECT_TRUE(DirectoryExists(programFiles + "\\Tamsel Technologies"));  // its parent stays
}

TEST_F(DestinationPageTest, ACancelledBrowseKeepsTheDestinationAndAFolderInUseStays) {
    // A Tools subfolder makes the destination non-empty, so the page must leave it in place after
    // the cancelled browse.
    ASSERT_TRUE(ForceDirectories(destination + "\\Tools"));
    Step([&](TBaseFormContainer&, TBaseInstallForm& page) {
        RequirePart<TControl>(page, "BrowseBtn").Click();
        EXPECT_EQ(DestinationPage(page).DestDirEdit()->Text(), destination);
        page.ProceedBtn()->Click();
    });
    dialogs.AnswerForm([&](TForm& form) {
        auto& browser = dynamic_cast<TBrowseFolderForm&>(form);
        EXPECT_EQ(browser.SelectedPath(), destination);
        EXPECT_EQ(browser.FolderTree()->Selected()->Count(), 1);  // Tools
        RequirePart<TControl>(browser, "CancelBtn").Click();
    });
    manager->RunDialogs();
    // Cancelling keeps the destination type, so the destination still resolves as before.
    EXPECT_NE(install->DestDirType(), nullptr);
    EXPECT_TRUE(DirectoryExists(destination));
}

// Without a container or dialog manager, Execute throws an Exception whose message names the
// dialog.
TEST_F(DestinationPageTest, ADialogWithoutContainerRefusesToRunAlone) {
    TSelectDestinationDlg lone(owner);
    lone.SetName("Lone");
    lone.SetDialogManager(nullptr);
    try {
        lone.Execute();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot run this dialog Lone with a blank Container property");
    }
}

}  // namespace
