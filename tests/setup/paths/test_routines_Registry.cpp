// The registry routines over a fresh machine: RunOnce numbering per
// Windows family, key trees, and keys the user may read but not write.

#include <gtest/gtest.h>

#include "paths/routines_Registry.h"
#include "test_support/fresh_machine.h"

namespace {

class RunOnceTest : public ::testing::TestWithParam<std::pair<const char*, win32::HKEY>> {};

TEST_P(RunOnceTest, UniqueNamesTakeTheNextFreeNumber) {
    testsupport::FreshMachine machine{GetParam().first};
    const TRootKeys root = HandleToRootKey(GetParam().second, hkUsers);
    const std::string key = "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "a.exe", true));
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "b.exe", true));
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "c.exe", true));
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel", ""), "a.exe");
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel1", ""), "b.exe");
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel2", ""), "c.exe");
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "d.exe", false));
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel", ""), "d.exe");
}

INSTANTIATE_TEST_SUITE_P(Families, RunOnceTest,
                         ::testing::Values(std::make_pair("XP", win32::HKEY_CURRENT_USER),
                                           std::make_pair("98", win32::HKEY_LOCAL_MACHINE)));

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
    EXPECT_EQ(ReadRegistryInteger(hkLocalMachine, "\\Software\\Locked", "Name", 7), 7) << "a string is no integer";
    ASSERT_EQ(win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE, "Software\\Locked", true), 0);
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(OpenRegistryKey(registry, "\\Software\\Locked", false));
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, "\\Software\\Locked", "Name", "default"), "default");
    try {
        WriteRegistryString(hkLocalMachine, "\\Software\\Locked", "Name", "new");
        FAIL();
    } catch (const EIRCannotWriteValue& e) {
        EXPECT_STREQ(e.what(), "Cannot install into registry. Key: \\Software\\Locked Ident: Name Value new");
    }
    EXPECT_THROW(WriteRegistryInteger(hkLocalMachine, "\\Software\\Locked", "N", 1), EIRCannotWriteValue);
}

}  // namespace
