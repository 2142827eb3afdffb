// The folder browser: the machine's drives and folders (not the host's),
// the answer with and without the path edit, typed folders that do not
// exist yet, and the create-folder button.
#include <gtest/gtest.h>

#include "test_support/fresh_machine.h"
#include "vcl/files/file_routines.h"
#include "vcl/forms/dialog_service.h"
#include "vcl/forms/screenshot.h"
#include "vcl/forms/scripted_dialogs.h"
#include "vcl/forms/std_controls.h"
#include "vcl/forms/tree_view.h"
#include "wizard/cmp_TOpenFolderDialog.h"
#include "wizard/ordlg_BrowseFolderForm.h"

namespace {

class FolderBrowserTest : public ::testing::Test {
protected:
    FolderBrowserTest() {
        EXPECT_TRUE(ForceDirectories("C:\\Data\\Old"));
        EXPECT_TRUE(ForceDirectories("C:\\Data\\New"));
    }
    // Queues the user's work in the browser window.
    void Browse(std::function<void(TBrowseFolderForm&)> action) {
        dialogs.AnswerForm([action](TForm& form) { action(dynamic_cast<TBrowseFolderForm&>(form)); });
    }
    static void Type(TBrowseFolderForm& browser, const std::string& text) {
        browser.PathEdit()->SetText(text);
        uint16_t key = 0;
        browser.PathEdit()->OnKeyUp()(browser.PathEdit(), key, TShiftState{});
    }
    testsupport::FreshMachine machine{"XP"};
    TScriptedDialogs dialogs;
    TDialogServiceScope scope{dialogs};
    TOpenFolderDialog browser{nullptr};
};

TEST_F(FolderBrowserTest, ShowsTheMachinesFoldersAndAnswersTheSelection) {
    browser.SetDirectory("C:\\Data\\Missing\\Deeper");
    browser.SetShowPathEdit(false);
    browser.SetShowCreateButton(false);
    Browse([](TBrowseFolderForm& window) {
        std::vector<std::string> drives;
        for (TTreeNode* root : window.FolderTree()->Items()->Roots()) drives.push_back(root->Text());
        EXPECT_EQ(drives, (std::vector<std::string>{"A:", "C:"}));
        EXPECT_EQ(window.SelectedPath(), "C:\\Data");  // the deepest existing folder
        TTreeNode* data = window.FolderTree()->Selected();
        ASSERT_EQ(data->Count(), 2);
        EXPECT_EQ(data->Item(0)->Text(), "New");
        EXPECT_FALSE(window.PathEdit()->Visible());
        EXPECT_FALSE(window.CreateFolderButton()->Visible());
        EXPECT_FALSE(window.SelectPath("Z:\\tmp"));  // the host's files are not offered
        window.FolderTree()->SetSelected(data->Item(1));
        window.OKButton()->Click();
    });
    EXPECT_TRUE(browser.Execute());
    EXPECT_EQ(browser.Directory(), "C:\\Data\\Old");

    Browse([](TBrowseFolderForm& window) {
        window.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(browser.Execute());
    EXPECT_EQ(browser.Directory(), "C:\\Data\\Old");
}

TEST_F(FolderBrowserTest, ATypedFolderIsCreatedWhenConfirmed) {
    browser.SetDirectory("C:\\Data");
    Browse([](TBrowseFolderForm& window) {
        EXPECT_EQ(window.PathEdit()->Text(), "C:\\Data");
        Type(window, "C:\\Data\\Old\\Sub\\Deep");
        EXPECT_EQ(window.SelectedPath(), "C:\\Data\\Old");  // the typed path selects what exists of it
        EXPECT_EQ(window.PathEdit()->Text(), "C:\\Data\\Old\\Sub\\Deep");  // and stays as typed
        EXPECT_TRUE(SaveScreenshot(window, std::string(QUILLERY_BINARY_DIR) + "/screenshots/wizard_folder_browser.png"));
        window.OKButton()->Click();
    });
    EXPECT_TRUE(browser.Execute());
    EXPECT_EQ(browser.Directory(), "C:\\Data\\Old\\Sub\\Deep");
    EXPECT_TRUE(DirectoryExists("C:\\Data\\Old\\Sub\\Deep"));
}

TEST_F(FolderBrowserTest, TheCreateButtonMakesAFolderAndOpensTheBrowserOnIt) {
    browser.SetDirectory("C:\\Data\\New");
    // The edit holds an existing folder: a name is asked for and appended.
    Browse([](TBrowseFolderForm& window) {
        EXPECT_TRUE(window.CreateFolderButton()->Visible());
        window.CreateFolderButton()->Click();
    });
    dialogs.AnswerInput("Reports");
    Browse([](TBrowseFolderForm& window) {
        EXPECT_EQ(window.SelectedPath(), "C:\\Data\\New\\Reports");
        // A typed folder that does not exist is created as typed, unasked.
        Type(window, "C:\\Data\\Typed");
        window.CreateFolderButton()->Click();
    });
    Browse([](TBrowseFolderForm& window) {
        EXPECT_EQ(window.SelectedPath(), "C:\\Data\\Typed");
        // Cancelling the name question does nothing more.
        window.CreateFolderButton()->Click();
        EXPECT_EQ(window.ModalResult(), mrNone);
        window.OKButton()->Click();
    });
    dialogs.CancelInput();
    EXPECT_TRUE(browser.Execute());
    EXPECT_EQ(browser.Directory(), "C:\\Data\\Typed");
    EXPECT_TRUE(DirectoryExists("C:\\Data\\New\\Reports"));
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
}

}  // namespace
