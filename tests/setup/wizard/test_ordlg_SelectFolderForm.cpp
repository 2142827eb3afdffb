// The Start-menu folder page: the main group's folder and the existing
// program folders, choosing and typing a folder.
#include <gtest/gtest.h>

#include "integration/cmp_TInstallShellLink.h"
#include "paths/routines_ExpandPaths.h"
#include "support_wizard.h"
#include "vcl/files/file_routines.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/screenshot.h"
#include "vcl/forms/std_controls.h"
#include "wizard/dlgcmp_TSelectFolder.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/ordlg_SelectFolderForm.h"

namespace {

// The dialog's container is the main link group, which sits in the install; the two created
// Programs-menu folders give the list at least two entries, with Accessories sorting before Games.
class FolderPageTest : public WizardTest {
protected:
    FolderPageTest() {
        manager = Manager(dmBeforeInstall);
        group = new TMainLinkGroup(owner);
        group->SetContainer(install);
        dialog = new TSelectFolderDlg(owner);
        dialog->SetName("FolderDlg");
        for (const char* folder : {"Games", "Accessories"})
            EXPECT_TRUE(ForceDirectories(GetProgramsMenuDir() + "\\" + folder));
    }
    TDialogManager* manager;
    TMainLinkGroup* group;
    TSelectFolderDlg* dialog;
};

TEST_F(FolderPageTest, ShowsTheGroupsFolderAndSetsTheChosenOrTypedOne) {
    // The dialog was never given a container in the fixture, yet it reports the group.
    EXPECT_EQ(dialog->Container(), group);
    group->SetDestDir("\\Tamsel Technologies");
    Step([&](TBaseFormContainer&, TBaseInstallForm& page) {
        auto& form = dynamic_cast<TSelectFolderForm&>(page);
        // DestDir is held with a leading backslash, and the edit shows it without one.
        EXPECT_EQ(form.FolderEdit()->Text(), "Tamsel Technologies");
        TStrings* items = form.FolderListBox()->Items();
        ASSERT_GE(items->Count(), 2);
        // The existing folders are listed in ascending order.
        for (int i = 1; i < items->Count(); ++i) EXPECT_LT(items->Strings(i - 1), items->Strings(i));
        const int games = items->IndexOf("Games");
        ASSERT_GE(games, 0);
        form.FolderListBox()->SetItemIndex(games);
        // Clicking an item copies it into the edit and into the group's DestDir with a backslash
        // prefix.
        form.FolderListBox()->Click();
        EXPECT_EQ(form.FolderEdit()->Text(), "Games");
        EXPECT_EQ(group->DestDir(), "\\Games");
        form.FolderEdit()->SetText("");
        // An empty edit leaves DestDir as a single backslash.
        EXPECT_EQ(group->DestDir(), "\\");
        form.FolderEdit()->SetText("Tamsel Technologies\\Quillery");
        page.ProceedBtn()->Click();
    });
    manager->RunDialogs();
    EXPECT_EQ(group->DestDir(), "\\Tamsel Technologies\\Quillery");
    // GetDestPath joins the Programs menu folder with DestDir.
    EXPECT_EQ(group->GetDestPath(), GetProgramsMenuDir() + "\\Tamsel Technologies\\Quillery");
}

TEST_F(FolderPageTest, ANestedFolderIsShownWholeAndAnEmptyOneTakesTheFirstExistingFolder) {
    // A nested DestDir with a trailing backslash is shown without its outer backslashes, and an
    // empty one ("\") shows the first listed folder, Accessories; proceeding then stores "\" plus
    // the shown text.
    for (const auto& [destDir, shown] : std::vector<std::pair<std::string, std::string>>{
             {"\\Tamsel Technologies\\Tools\\", "Tamsel Technologies\\Tools"}, {"\\", "Accessories"}}) {
        group->SetDestDir(destDir);
        Step([&](TBaseFormContainer&, TBaseInstallForm& page) {
            EXPECT_EQ(dynamic_cast<TSelectFolderForm&>(page).FolderEdit()->Text(), shown);
            page.ProceedBtn()->Click();
        });
        manager->RunDialogs();
        EXPECT_EQ(group->DestDir(), "\\" + shown);
    }
}

TEST_F(FolderPageTest, TheListShowsManyFoldersInRowsOfFourteenPixels) {
    for (const char* folder : {"Administrative Tools", "Internet Explorer", "Microsoft Office", "Outlook Express",
                               "Startup", "Utilities", "WinZip", "Tamsel Technologies", "Adobe", "Quicken"})
        ASSERT_TRUE(ForceDirectories(GetProgramsMenuDir() + "\\" + folder));
    Step([&](TBaseFormContainer& wizard, TBaseInstallForm& page) {
        TListBox* list = dynamic_cast<TSelectFolderForm&>(page).FolderListBox();
        // Even with twelve folders, each row of the list is 14 pixels high.
        EXPECT_EQ(list->ItemHeight(), 14);
        EXPECT_TRUE(SaveScreenshot(wizard, std::string(QUILLERY_BINARY_DIR) + "/screenshots/wizard_folder_list.png"));
        page.ProceedBtn()->Click();
    });
    manager->RunDialogs();
}

TEST_F(FolderPageTest, AContainerThatIsNoLinkGroupIsRefused) {
    dialog->SetContainer(install);
    try {
        // LinkGroup throws when the container is the install and not a link group.
        dialog->LinkGroup();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "The container for FolderDlg must be a TCustomShellLinkGroup");
    }
    dialog->SetContainer(nullptr);
    dialog->SetDialogManager(nullptr);
    // With neither a container nor a manager, Execute throws.
    EXPECT_THROW(dialog->Execute(), Exception);
}

TEST(ExistingProgramFolders, OnlyOnTheKnownWindowsVersions) {
    // On "98" the created folder is listed, on "unknown" it is not, and "." is never listed on
    // either version.
    for (const auto& [version, listed] : std::vector<std::pair<std::string, bool>>{{"98", true}, {"unknown", false}}) {
        testsupport::FreshMachine machine{version};
        ASSERT_TRUE(ForceDirectories(GetProgramsMenuDir() + "\\Tamsel Technologies"));
        const std::vector<std::string> folders = ExistingProgramFolders();
        EXPECT_EQ(std::find(folders.begin(), folders.end(), "Tamsel Technologies") != folders.end(), listed) << version;
        EXPECT_EQ(std::find(folders.begin(), folders.end(), "."), folders.end());
    }
}

}  // namespace
