// Windows' own name rules on the machine: reserved device names, trailing
// dots and blanks, and a file name followed by "\".

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support/fresh_machine.h"
#include "win32/attributes.h"
#include "win32/device_names.h"
#include "win32/directories.h"
#include "win32/errors.h"
#include "win32/file_times.h"
#include "win32/files.h"

using namespace win32;
using testsupport::FreshMachine;

namespace {

// Opens for reading and writing with no sharing and returns the raw handle, which the caller must
// close; a refused path comes back as INVALID_HANDLE_VALUE with the reason in GetLastError.
HANDLE Open(const std::string& path, uint32_t disposition) {
    return CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The names in the host folder of C:\Work.
size_t EntriesInWork(const FreshMachine& machine) {
    // Counts only the top level of the host folder, so a subfolder counts as one entry; the tests
    // use the count to show that device names and refused paths leave nothing on disk.
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(machine.HostPath("C:\\Work"))) {
        (void)entry;
        ++count;
    }
    return count;
}

// The cases expect the device only when the part before the first dot, with trailing blanks
// dropped, is exactly a device name in any case: "Con .txt" gives CON, while COM0, LPT10, xCON,
// .nul and the empty name give "".
TEST(WindowsNames, ReservedDeviceNames) {
    const struct {
        const char* name;
        const char* device;
    } cases[] = {
        {"CON", "CON"},       {"nul", "NUL"},         {"Prn", "PRN"},      {"aux", "AUX"},
        {"COM1", "COM1"},     {"com9", "COM9"},       {"LPT1", "LPT1"},    {"lpt9", "LPT9"},
        {"CON.txt", "CON"},   {"nul.tar.gz", "NUL"},  {"Con .txt", "CON"}, {"COM0", ""},
        {"LPT10", ""},        {"CONSOLE", ""},        {"nul1", ""},        {"xCON", ""},
        {".nul", ""},         {"COM", ""},            {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ReservedDeviceName(c.name), c.device) << c.name;
}

// The device is found even under a folder that does not exist and as a bare relative name, and no
// entry is ever made for it.
TEST(WindowsNames, NulIsTheNullDeviceInEveryFolder) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectory("C:\\Work", nullptr));
    for (const char* path : {"C:\\Work\\NUL", "C:\\Work\\nul.txt", "C:\\Missing\\Nul", "nul"}) {
        SCOPED_TRACE(path);
        const HANDLE file = Open(path, CREATE_ALWAYS);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
        uint32_t written = 0;
        EXPECT_TRUE(WriteFile(file, "hello", 5, &written, nullptr));
        EXPECT_EQ(written, 5u);
        char buffer[8];
        // Starts above the buffer size, so a ReadFile that left it untouched cannot pass the check
        // for 0.
        uint32_t read = 9;
        EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
        EXPECT_EQ(read, 0u);
        FILETIME time{};
        // The null device keeps no times, so setting one fails while writes report every byte
        // taken.
        EXPECT_FALSE(SetFileTime(file, nullptr, nullptr, &time));
        EXPECT_TRUE(CloseHandle(file));
    }
    EXPECT_EQ(EntriesInWork(machine), 0u);
}

// For the other devices, opening reports ERROR_FILE_NOT_FOUND, while making a folder or asking for
// attributes reports ERROR_INVALID_NAME.
TEST(WindowsNames, OtherDevicesAndDeviceNamesOnDiskAreRefused) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectory("C:\\Work", nullptr));
    for (const char* name : {"CON", "prn.log", "Aux", "COM1", "lpt9.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("C:\\Work\\") + name;
        EXPECT_EQ(Open(path, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), uint32_t(ERROR_FILE_NOT_FOUND));
        EXPECT_FALSE(CreateDirectory(path, nullptr));
        EXPECT_EQ(GetLastError(), uint32_t(ERROR_INVALID_NAME));
        EXPECT_EQ(GetFileAttributes(path), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), uint32_t(ERROR_INVALID_NAME));
        // A device is no folder to go through.
        EXPECT_EQ(Open(path + "\\inside.txt", CREATE_ALWAYS), INVALID_HANDLE_VALUE);
        // A path that goes on past a device name is reported as a missing folder, not as a bad
        // name.
        EXPECT_EQ(GetLastError(), uint32_t(ERROR_PATH_NOT_FOUND));
    }
    EXPECT_EQ(EntriesInWork(machine), 0u);
    // Names that only look like devices are ordinary files.
    for (const char* name : {"COM0", "LPT10", "CONSOLE", "nul1.txt"}) {
        // CREATE_NEW fails if the name already exists, so each of the four must end up as its own
        // new file on disk.
        const HANDLE file = Open(std::string("C:\\Work\\") + name, CREATE_NEW);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << name;
        EXPECT_TRUE(CloseHandle(file));
    }
    // Exactly the four look-alike names; the refused device names above added nothing.
    EXPECT_EQ(EntriesInWork(machine), 4u);
}

// Dots and blanks are dropped from the end of every path component: "Work. ." makes Work and
// "name. . " makes name.
TEST(WindowsNames, TrailingDotsAndBlanksAreDropped) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectory("C:\\Work. .", nullptr));
    const HANDLE file = Open("C:\\Work\\name. . ", CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_TRUE(std::filesystem::is_regular_file(machine.HostPath("C:\\Work\\name")));
    for (const char* path : {"C:\\Work\\name", "C:\\Work\\NAME...", "C:\\Work \\name  "}) {
        // "NAME..." and "Work \\name  " reach the same file, so the trimming also applies on
        // lookup and case is ignored; a new file carries only the archive attribute.
        EXPECT_EQ(GetFileAttributes(path), uint32_t(FILE_ATTRIBUTE_ARCHIVE)) << path;
    }
    EXPECT_EQ(EntriesInWork(machine), 1u);
}

TEST(WindowsNames, AFileNameFollowedByABackslashIsRefused) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectory("C:\\Work", nullptr));
    const HANDLE file = Open("C:\\Work\\f.txt", CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
    for (const uint32_t disposition : {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS, CREATE_NEW}) {
        SCOPED_TRACE(disposition);
        // The forward-slash form is refused like the backslash form, and new.txt checks that
        // CREATE_NEW and CREATE_ALWAYS make nothing for a name that does not exist yet.
        for (const char* path : {"C:\\Work\\f.txt\\", "C:/Work/f.txt/", "C:\\Work\\new.txt\\"}) {
            EXPECT_EQ(Open(path, disposition), INVALID_HANDLE_VALUE) << path;
            EXPECT_EQ(GetLastError(), uint32_t(ERROR_INVALID_NAME)) << path;
        }
    }
    EXPECT_EQ(GetFileAttributes("C:\\Work\\f.txt\\"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), uint32_t(ERROR_INVALID_NAME));
    // Only f.txt exists, so none of the refused opens created anything.
    EXPECT_EQ(EntriesInWork(machine), 1u);
    // Folders may be named with the backslash.
    EXPECT_EQ(GetFileAttributes("C:\\Work\\"), uint32_t(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(CreateDirectory("C:\\Work\\Sub\\", nullptr));
    EXPECT_EQ(GetFileAttributes("C:\\Work\\Sub"), uint32_t(FILE_ATTRIBUTE_DIRECTORY));
}

}  // namespace
