/*
 * Checks that Windows paths are parsed, refused and resolved as Windows treats them on this
 * machine. ParseWindowsPath completes relative paths against the current directory, folds dots,
 * trailing dots and spaces and doubled separators, and uppercases the drive; on failure it returns
 * empty and sets the last error. ResolveWindowsPath matches components to host folders without
 * regard to case. HostToWindowsPath and WindowsToHostPath map drive_c to C: and the host root to
 * Z:, converting between UTF-8 and the machine's code page.
 */
#include <gtest/gtest.h>

#include "test_support/fresh_machine.h"
#include "win32/errors.h"
#include "win32/paths.h"

using namespace win32;
using testsupport::FreshMachine;

TEST(Paths, ParsesAsWindowsDoes) {
    FreshMachine machine;
    // Relative inputs below are completed against this directory, so it must be set before
    // parsing.
    SetCurrentDirectoryPath(*ParseWindowsPath("C:\\WINDOWS\\system32"));
    struct Case {
        const char* input;
        const char* full;
    };
    // A relative path on C: uses C:'s current directory, but A:x lands at the root of A:. Dots
    // above the root stay at the root, and trailing dots and spaces are cut from each component.
    const Case cases[] = {
        {"C:\\a\\b.txt", "C:\\a\\b.txt"},
        {"c:/a/b.txt", "C:\\a\\b.txt"},
        {"C:\\a\\.\\b\\..\\c", "C:\\a\\c"},
        {"C:\\..\\..\\x", "C:\\x"},
        {"C:\\a. \\b.txt. . ", "C:\\a\\b.txt"},
        {"drivers\\etc", "C:\\WINDOWS\\system32\\drivers\\etc"},
        {"..\\Fonts", "C:\\WINDOWS\\Fonts"},
        {"\\TEMP", "C:\\TEMP"},
        {"C:", "C:\\WINDOWS\\system32"},
        {"C:x", "C:\\WINDOWS\\system32\\x"},
        {"A:x", "A:\\x"},
        {"z:\\home\\\\ann\\", "Z:\\home\\ann"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseWindowsPath(c.input);
        ASSERT_TRUE(parsed) << c.input;
        EXPECT_EQ(parsed->Text(), c.full) << c.input;
    }
}

// Cases worth noting: UNC paths give ERROR_BAD_NETPATH, and an empty path gives
// ERROR_PATH_NOT_FOUND. The long one is 3 plus 300, so 303 characters, and gives
// ERROR_FILENAME_EXCED_RANGE.
TEST(Paths, RefusesBadPathsWithTheirErrors) {
    FreshMachine machine;
    struct Case {
        std::string input;
        uint32_t error;
    };
    const Case cases[] = {
        {"\\\\server\\share\\x", ERROR_BAD_NETPATH},
        {"//server/share", ERROR_BAD_NETPATH},
        {"C:\\a<b", ERROR_INVALID_NAME},
        {"C:\\a\\b?c", ERROR_INVALID_NAME},
        {"C:\\a|b\\c", ERROR_INVALID_NAME},
        {"", ERROR_PATH_NOT_FOUND},
        {"C:\\" + std::string(300, 'x'), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(ParseWindowsPath(c.input)) << c.input;
        EXPECT_EQ(GetLastError(), c.error) << c.input;
    }
    // The second argument allows wildcards, but only in the last component; a * in a folder name
    // is still refused.
    EXPECT_TRUE(ParseWindowsPath("C:\\dir\\*.t?t", true));
    EXPECT_FALSE(ParseWindowsPath("C:\\d*r\\x.txt", true));
    SetLastError(0);
    // Resolving on drive Q:, which the fresh machine does not have, fails with
    // ERROR_PATH_NOT_FOUND.
    EXPECT_FALSE(ResolveWindowsPath("Q:\\x"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Paths, ResolvesWithoutRegardToCaseAndKeepsTheCaseOfNewNames) {
    FreshMachine machine;
    const auto found = ResolveWindowsPath("c:\\PROGRAM FILES\\common files\\NewApp\\Readme.TXT");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path.Text(), "C:\\Program Files\\Common Files\\NewApp\\Readme.TXT");
    EXPECT_FALSE(found->exists);
    EXPECT_FALSE(found->parentExists);
    EXPECT_EQ(found->host, machine.Folder() / "drive_c" / "Program Files" / "Common Files" / "NewApp" / "Readme.TXT");

    const auto folder = ResolveWindowsPath("C:\\windows\\SYSTEM32");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->exists);
    EXPECT_TRUE(folder->isDirectory);
    EXPECT_EQ(folder->path.Text(), "C:\\WINDOWS\\system32");
}

// The bytes \xc3\xa9 of a UTF-8 host name become the single byte \xe9 on the Windows side, and the
// reverse holds too.
TEST(Paths, HostPathsAtTheEdges) {
    FreshMachine machine;
    EXPECT_EQ(HostToWindowsPath("/home/ann/x.qpx"), "Z:\\home\\ann\\x.qpx");
    EXPECT_EQ(HostToWindowsPath("/"), "Z:\\");
    EXPECT_EQ(HostToWindowsPath(machine.Folder() / "drive_c" / "WINDOWS" / "a b.txt"), "C:\\WINDOWS\\a b.txt");
    EXPECT_EQ(HostToWindowsPath(machine.Folder() / "drive_c"), "C:\\");
    EXPECT_EQ(HostToWindowsPath("/home/ann/caf\xc3\xa9.qpx"), "Z:\\home\\ann\\caf\xe9.qpx");
    EXPECT_EQ(*WindowsToHostPath("Z:\\home\\ann\\x.qpx"), std::filesystem::path("/home/ann/x.qpx"));
    EXPECT_EQ(*WindowsToHostPath("Z:\\tmp\\caf\xe9"), std::filesystem::path("/tmp/caf\xc3\xa9"));
    EXPECT_EQ(*WindowsToHostPath("c:\\windows"), machine.Folder() / "drive_c" / "WINDOWS");
}
