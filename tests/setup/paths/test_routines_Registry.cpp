// The registry routines over a fresh machine: RunOnce numbering per
// Windows family, key trees, keys the user may read but not write, and
// strings read from values of every kind and size.

#include <gtest/gtest.h>

#include <string>

#include "paths/routines_Registry.h"
#include "test_support/fresh_machine.h"
#include "win32/registry/registry.h"

namespace {

// The family picks the root where RunOnce entries land: HKCU on XP, HKLM on 98.
class RunOnceTest : public ::testing::TestWithParam<std::pair<const char*, win32::HKEY>> {};

TEST_P(RunOnceTest, UniqueNamesTakeTheNextFreeNumber) {
    testsupport::FreshMachine machine{GetParam().first};
    const TRootKeys root = HandleToRootKey(GetParam().second, hkUsers);
    const std::string key = "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
    // Each unique registration takes the next free name: "Quorvel", then "Quorvel1", then
    // "Quorvel2".
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "a.exe", true));
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "b.exe", true));
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "c.exe", true));
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel", ""), "a.exe");
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel1", ""), "b.exe");
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel2", ""), "c.exe");
    // A registration that is not unique overwrites the bare name rather than numbering it.
    ASSERT_TRUE(RegisterRunOnce("Quorvel", "d.exe", false));
    EXPECT_EQ(ReadRegistryString(root, key, "Quorvel", ""), "d.exe");
}

INSTANTIATE_TEST_SUITE_P(Families, RunOnceTest,
                         ::testing::Values(std::make_pair("XP", win32::HKEY_CURRENT_USER),
                                           std::make_pair("98", win32::HKEY_LOCAL_MACHINE)));

TEST(RegistryRoutines, DeleteKeyTreeRemovesEveryLevel) {
    testsupport::FreshMachine machine{"XP"};
    // The keys are one to three levels below "\\Software\\T", so a delete that stopped at one
    // level would leave some of them.
    for (const char* sub : {"\\Software\\T\\A\\x", "\\Software\\T\\B\\y\\z", "\\Software\\T\\C"})
        WriteRegistryInteger(hkCurrentUser, sub, "v", 1);
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_CURRENT_USER);
    EXPECT_TRUE(DeleteKeyTree(registry, "\\Software\\T"));
    EXPECT_FALSE(RegistryKeyExists(registry, "\\Software\\T"));
    // Deleting a tree that no longer exists returns false.
    EXPECT_FALSE(DeleteKeyTree(registry, "\\Software\\T"));
}

TEST(RegistryRoutines, ReadOnlyKeysReadAsDefaultAndRefuseWrites) {
    testsupport::FreshMachine machine{"XP"};
    WriteRegistryString(hkLocalMachine, "\\Software\\Locked", "Name", "value");
    // A string value does not read as an integer, so the default comes back.
    EXPECT_EQ(ReadRegistryInteger(hkLocalMachine, "\\Software\\Locked", "Name", 7), 7) << "a string is no integer";
    // The key path has no leading backslash here, unlike the paths the routines take.
    ASSERT_EQ(win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE, "Software\\Locked", true), 0);
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    // A read-only key cannot be opened, so reading from it gives the default.
    EXPECT_FALSE(OpenRegistryKey(registry, "\\Software\\Locked", false));
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, "\\Software\\Locked", "Name", "default"), "default");
    try {
        WriteRegistryString(hkLocalMachine, "\\Software\\Locked", "Name", "new");
        FAIL();
    } catch (const EIRCannotWriteValue& e) {
        // The message names the key, the ident and the value that was refused.
        EXPECT_STREQ(e.what(), "Cannot install into registry. Key: \\Software\\Locked Ident: Name Value new");
    }
    EXPECT_THROW(WriteRegistryInteger(hkLocalMachine, "\\Software\\Locked", "N", 1), EIRCannotWriteValue);
}

TEST(RegistryRoutines, StringsReadAsTheirTextUpToTheFirstZero) {
    testsupport::FreshMachine machine{"XP"};
    // RegCreateKey fills in this handle, which is closed before the reads.
    win32::HKEY key = 0;
    ASSERT_EQ(win32::RegCreateKey(win32::HKEY_LOCAL_MACHINE, "Software\\Kinds", &key), 0);
    // data holds the raw bytes stored, including any zero; expected is what the routine must
    // return.
    struct Case {
        const char* name;
        uint32_t type;
        std::string data;
        std::string expected;
    };
    const std::string longText(300, 'x');
    // REG_SZ values are read up to the first zero, or whole when there is none. REG_EXPAND_SZ is
    // returned unexpanded, and lengths of 255, 256 and 300 come back in full. DWORD and long
    // binary data give the default, while empty binary data gives "".
    const Case cases[] = {
        {"text", win32::REG_SZ, std::string("abc\0", 4), "abc"},
        {"unterminated", win32::REG_SZ, "abc", "abc"},
        {"zero inside", win32::REG_SZ, std::string("ab\0cd\0", 6), "ab"},
        {"expandable", win32::REG_EXPAND_SZ, std::string("%TEMP%\0", 7), "%TEMP%"},
        {"255 characters", win32::REG_SZ, std::string(255, 'y') + '\0', std::string(255, 'y')},
        {"256 characters", win32::REG_SZ, std::string(256, 'y') + '\0', std::string(256, 'y')},
        {"300 characters", win32::REG_SZ, longText + '\0', longText},
        {"number", win32::REG_DWORD, std::string("\x07\0\0\0", 4), "default"},
        {"empty binary", win32::REG_BINARY, "", ""},
        {"long binary", win32::REG_BINARY, longText, "default"},
    };
    // RegSetValueEx returns 0 on success, so every value is stored before any read.
    for (const auto& c : cases)
        ASSERT_EQ(win32::RegSetValueEx(key, c.name, 0, c.type, reinterpret_cast<const uint8_t*>(c.data.data()),
                                       static_cast<uint32_t>(c.data.size())),
                  0);
    win32::RegCloseKey(key);
    for (const auto& c : cases)
        EXPECT_EQ(ReadRegistryString(hkLocalMachine, "\\Software\\Kinds", c.name, "default"), c.expected) << c.name;
    // A missing value and a missing key both give the default.
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, "\\Software\\Kinds", "missing", "default"), "default");
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, "\\Software\\Missing", "text", "default"), "default");
}

}  // namespace
