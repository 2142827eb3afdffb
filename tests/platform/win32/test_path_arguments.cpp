// Path arguments: a Windows path, as the machine's shell passes a document,
// stays as it is (in the machine's code page); a host path is seen through
// the machine's drives.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support/fresh_machine.h"
#include "win32/path_arguments.h"

using namespace win32;

TEST(PathArguments, WindowsPathsStayAndHostPathsAreSeenThroughTheDrives) {
    testsupport::FreshMachine machine;
    const std::string cwd = HostToWindowsPath(std::filesystem::current_path());
    struct Case {
        std::string argument;  // UTF-8, as the host gives it
        std::string seen;      // ANSI
    };
    const Case cases[] = {
        {"C:\\My Help\\guide.qpx", "C:\\My Help\\guide.qpx"},
        {"a:/disk/setup.qpx", "a:/disk/setup.qpx"},
        {"C:\\Caf\xc3\xa9\\guide.qpx", "C:\\Caf\xe9\\guide.qpx"},
        {"/home/ann/guide.qpx", "Z:\\home\\ann\\guide.qpx"},
        {(machine.Folder() / "drive_c" / "My Help" / "guide.qpx").string(), "C:\\My Help\\guide.qpx"},
        {"guide.qpx", cwd + "\\guide.qpx"},
        {"C:", cwd + "\\C:"},
    };
    for (const Case& c : cases) EXPECT_EQ(PathArgument(c.argument), c.seen) << c.argument;
    EXPECT_FALSE(IsFullWindowsPath("1:\\x"));
    EXPECT_FALSE(IsFullWindowsPath("C:x"));
}
