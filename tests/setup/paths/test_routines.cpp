// Path expansion, folder routines and registry routines over a fresh
// machine.

#include <gtest/gtest.h>

#include "objects/install_directory.h"
#include "support/routines_API.h"
#include "paths/routines_ExpandPaths.h"
#include "paths/routines_Registry.h"
#include "paths/cmp_TPathSpecifier.h"
#include "test_support/fresh_machine.h"
#include "vcl/classes/component.h"

namespace {

// This key exists under both HKCU and HKLM; the folder routines read its values, and the tests
// delete or rewrite them.
const char* const kShellFolders = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// expected is a function, so each folder is looked up only when the test body runs, with the
// fixture's fresh machine in place, rather than when the parameters are built.
struct MetaCase {
    const char* text;
    std::string (*expected)();
};

class MetaVariablesTest : public ::testing::TestWithParam<MetaCase> {
protected:
    // Each parameter gets its own fresh XP machine, because the machine is a member of the
    // fixture.
    testsupport::FreshMachine machine{"XP"};
};

TEST_P(MetaVariablesTest, ExpandsLetters) {
    // With a null component, only letters that need no component can expand.
    EXPECT_EQ(ExpandMetaVariables(GetParam().text, nullptr), GetParam().expected());
}

// "%%" gives "%", the unknown "%x" gives nothing, and a trailing "%" is dropped. Each folder
// letter maps to one folder routine.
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
    // The form is the directory's owner and outlives it, because it is declared first.
    TInstallDirectory directory(&form);
    directory.SetDestDir("C:\\Apps\\");
    // "%a" gives the destination folder without its trailing backslash: "C:\\Apps\\" followed by
    // "\\x" becomes "C:\\Apps\\x".
    EXPECT_EQ(ExpandMetaVariables("%a\\x", &directory), "C:\\Apps\\x");
    // Each case must throw an IException with exactly this message. "%c" with the directory fails
    // because its Container property is nil, and "%i" fails because no TInstall component is
    // found.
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
            // This is reached only when no exception was thrown, which fails the case and names
            // its text.
            ADD_FAILURE() << c.text;
        } catch (const IException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(PathVariable, ReplacesOnlyP) {
    EXPECT_EQ(TPathSpecifier::ExpandPathVariable("%p", ""), "");
    EXPECT_EQ(TPathSpecifier::ExpandPathVariable("a%b", "X"), "ab");
    EXPECT_EQ(TPathSpecifier::ExpandPathVariable("%%1", "X"), "%1");
    EXPECT_EQ(TPathSpecifier::ExpandPathVariable("%P\\app.exe %", "C:\\App"), "C:\\App\\app.exe ");
}

TEST(FolderRoutines, FallBackToTheirDefaults) {
    testsupport::FreshMachine machine{"XP"};
    EXPECT_EQ(GetProgramFilesDir(), "C:\\Program Files");
    // Once Shell Folders is cleared, only Start Menu is set. Its trailing backslash is dropped
    // ("C:\\Menu\\" becomes "C:\\Menu"), Programs is built on it, and the missing Desktop falls
    // back to the Windows folder.
    DeleteRegistryTree(hkCurrentUser, kShellFolders);
    WriteRegistryString(hkCurrentUser, kShellFolders, "Start Menu", "C:\\Menu\\");
    EXPECT_EQ(GetStartMenuDir(), "C:\\Menu");
    EXPECT_EQ(GetProgramsMenuDir(), "C:\\Menu\\Programs");
    EXPECT_EQ(GetDesktopDir(), GetWindowsDir() + "\\Desktop");
    DeleteRegistryTree(hkCurrentUser, kShellFolders);
    // With no Start Menu value at all, the fallback is the Windows folder plus "\\Startmen".
    EXPECT_EQ(GetStartMenuDir(), GetWindowsDir() + "\\Startmen");
    // Even with CurrentVersion gone from HKLM, both folders keep their fixed defaults.
    DeleteRegistryTree(hkLocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
    EXPECT_EQ(GetProgramFilesDir(), "C:\\Program Files");
    EXPECT_EQ(GetCommonFilesDir(), "C:\\Program Files\\Common Files");
}

// Each parameter pairs a Windows family with the root that holds RunOnce there: HKCU on XP, HKLM
// on 98.
class RunOnceTest : public ::testing::TestWithParam<std::pair<const char*, win32::HKEY>> {};

TEST_P(RunOnceTest, UniqueNamesTakeTheNextFreeNumber) {
    testsupport::FreshMachine machine{GetParam().first};
    const TRootKeys root = HandleToRootKey(GetParam().second, hkUsers);
    const std::string key = "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
    // A unique name takes the bare name first, then "Quorvel1", "Quorvel2" and so on, the next
    // free number each time.
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "a.exe", true));
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "b.exe", true));
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "c.exe", true));
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel", ""), "a.exe");
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel1", ""), "b.exe");
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel2", ""), "c.exe");
    // When the name is not unique, the bare name is overwritten.
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "d.exe", false));
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel", ""), "d.exe");
}

INSTANTIATE_TEST_SUITE_P(Families, RunOnceTest,
                         ::testing::Values(std::make_pair("XP", win32::HKEY_CURRENT_USER),
                                           std::make_pair("98", win32::HKEY_LOCAL_MACHINE)));

// The tree has subkeys three and four levels deep. The first delete returns true; the second
// returns false because the key is already gone.
TEST(RegistryRoutines, DeleteKeyTreeRemovesEveryLevel) {
    testsupport::FreshMachine machine{"XP"};
    for (const char* sub : {"\\Software\\T\\A\\x", "\\Software\\T\\B\\y\\z", "\\Software\\T\\C"})
        WriteRegistryInteger(hkCurrentUser, sub, "v", 1);
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_CURRENT_USER);
    EXPECT_TRUE(DeleteKeyTree(registry, "\\Software\\T"));
    EXPECT_FALSE(RegistryKeyExists(registry, "\\Software\\T"));
    EXPECT_FALSE(DeleteKeyTree(registry, "\\Software\\T"));
}

TEST(RegistryRoutines, ReadOnlyKeysReadAsDefaultAndRefuseWrites) {
    testsupport::FreshMachine machine{"XP"};
    WriteRegistryString(hkLocalMachine, "\\Software\\Locked", "Name", "value");
    // The value is a string, so the integer read gives the default of 7.
    EXPECT_EQ(ReadRegistryInteger(hkLocalMachine, "\\Software\\Locked", "Name", 7), 7) << "a string is no integer";
    ASSERT_EQ(win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE, "Software\\Locked", true), 0);
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    // Once the key is read-only, OpenRegistryKey returns false, and reading a string from it gives
    // the default.
    EXPECT_FALSE(OpenRegistryKey(registry, "\\Software\\Locked", false));
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, "\\Software\\Locked", "Name", "default"), "default");
    try {
        WriteRegistryString(hkLocalMachine, "\\Software\\Locked", "Name", "new");
        FAIL();
    } catch (const EIRCannotWriteValue& e) {
        // The message carries the key, the ident and the value that could not be written.
        EXPECT_STREQ(e.what(), "Cannot install into registry. Key: \\Software\\Locked Ident: Name Value new");
    }
    // Integer writes are refused with the same exception.
    EXPECT_THROW(WriteRegistryInteger(hkLocalMachine, "\\Software\\Locked", "N", 1), EIRCannotWriteValue);
}

}  // namespace
