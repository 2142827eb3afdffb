// Path expansion and the folder routines over a fresh machine.

#include <gtest/gtest.h>

#include "objects/cmp_TInstallContainer_directory.h"
#include "paths/routines_ExpandPaths.h"
#include "paths/routines_Registry.h"
#include "support/routines_API.h"
#include "test_support/fresh_machine.h"
#include "vcl/classes/component.h"

namespace {

// The folder routines read this Shell Folders key, which the tests clear and rewrite.
const char* const kShellFolders = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Each folder is looked up only when the test runs, after the fixture's machine exists.
struct MetaCase {
    const char* text;
    std::string (*expected)();
};

class MetaVariablesTest : public ::testing::TestWithParam<MetaCase> {
protected:
    testsupport::FreshMachine machine{"XP"};
};

TEST_P(MetaVariablesTest, ExpandsLetters) {
    // A null component is enough for these letters; none of them needs an install object.
    EXPECT_EQ(ExpandMetaVariables(GetParam().text, nullptr), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MetaVariablesTest,
    ::testing::Values(MetaCase{"%%", [] { return std::string("%"); }}, MetaCase{"%x", [] { return std::string(); }},
                      MetaCase{"100%", [] { return std::string("100"); }},
                      MetaCase{"%W\\notepad.exe", [] { return GetWindowsDir() + "\\notepad.exe"; }},
                      MetaCase{"%s|%p|%f", [] { return GetSystemDir() + "|" + GetProgramFilesDir() + "|" +
                                                       GetCommonFilesDir(); }},
                      MetaCase{"%b %d %m", [] { return GetProgramsMenuDir() + " " + GetDesktopDir() + " " +
                                                       GetStartMenuDir(); }}));

TEST(MetaVariables, MissingObjectsRaiseTheirMessages) {
    testsupport::FreshMachine machine{"XP"};
    TComponent form(nullptr);
    TInstallDirectory directory(&form);
    directory.SetDestDir("C:\\Apps\\");
    // The destination's trailing backslash is not doubled: "C:\\Apps\\" plus "\\x" gives
    // "C:\\Apps\\x".
    EXPECT_EQ(ExpandMetaVariables("%a\\x", &directory), "C:\\Apps\\x");
    const struct {
        const char* text;
        TInstallContainer* component;
        const char* message;
    } cases[] = {
        {"%a", nullptr, "Cannot expand the %a meta variable because the component is Nil"},
        {"%c", nullptr, "Cannot expand the %c meta variable because the component is Nil"},
        {"%c", &directory, "Cannot expand the %c meta variable because the Container property is Nil"},
        {"%i", &directory, "Cannot expand the %i meta variable because there is no TInstall component"},
    };
    for (const auto& c : cases) {
        try {
            ExpandMetaVariables(c.text, c.component);
            // This is reached only when the call did not throw.
            ADD_FAILURE() << c.text;
        } catch (const IException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(FolderRoutines, FallBackToTheirDefaults) {
    testsupport::FreshMachine machine{"XP"};
    EXPECT_EQ(GetProgramFilesDir(), "C:\\Program Files");
    DeleteRegistryTree(hkCurrentUser, kShellFolders);
    // The stored "C:\\Menu\\" comes back as "C:\\Menu", and the Programs folder is built on that.
    WriteRegistryString(hkCurrentUser, kShellFolders, "Start Menu", "C:\\Menu\\");
    EXPECT_EQ(GetStartMenuDir(), "C:\\Menu");
    EXPECT_EQ(GetProgramsMenuDir(), "C:\\Menu\\Programs");
    // The Desktop value is missing, so it falls back to the Windows folder plus "\\Desktop".
    EXPECT_EQ(GetDesktopDir(), GetWindowsDir() + "\\Desktop");
    DeleteRegistryTree(hkCurrentUser, kShellFolders);
    // Without any Start Menu value, the fallback is the Windows folder plus "\\Startmen".
    EXPECT_EQ(GetStartMenuDir(), GetWindowsDir() + "\\Startmen");
    // Program Files and Common Files keep their fixed defaults even when the HKLM key is gone.
    DeleteRegistryTree(hkLocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
    EXPECT_EQ(GetProgramFilesDir(), "C:\\Program Files");
    EXPECT_EQ(GetCommonFilesDir(), "C:\\Program Files\\Common Files");
}

// A backslash is appended only to a folder that is not empty.
TEST(FolderRoutines, AnEmptyStartMenuValueGivesNoRootedProgramsFolder) {
    testsupport::FreshMachine machine{"XP"};
    DeleteRegistryTree(hkCurrentUser, kShellFolders);
    // An empty value is present, which is not the same as the value being missing.
    WriteRegistryString(hkCurrentUser, kShellFolders, "Start Menu", "");
    // The empty value is returned as it is, with no fallback to the Windows folder.
    EXPECT_EQ(GetStartMenuDir(), "");
    // "Programs" is joined to an empty folder, so the result is a relative name.
    EXPECT_EQ(GetProgramsMenuDir(), "Programs");
}

}  // namespace
