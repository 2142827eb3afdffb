/*
 * Checks FindFirstFile and FindNextFile against folders set up on a fresh machine: which names a
 * wildcard pattern matches, the order they come in, and the size and attributes reported for a
 * match.
 */
#include <gtest/gtest.h>

#include "test_support/fresh_machine.h"
#include "support_files.h"
#include "win32/attributes.h"
#include "win32/errors.h"
#include "win32/find_files.h"

using namespace win32;
using namespace machinetest;
using testsupport::FreshMachine;

namespace {
// Collects every name a search returns, in order. If the search cannot start, it returns a single
// "error N" entry holding GetLastError. The loop ends when FindNextFile returns false, which must
// leave ERROR_NO_MORE_FILES.
std::vector<std::string> Find(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    const HANDLE search = FindFirstFile(pattern, data);
    if (search == INVALID_HANDLE_VALUE) return {"error " + std::to_string(GetLastError())};
    do names.push_back(data.cFileName);
    while (FindNextFile(search, data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return names;
}
}  // namespace

TEST(FindFiles, WildcardsAsWindowsMatchesThem) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectoryForTest("C:\\data\\sub"));
    for (const char* name : {"b.txt", "A.TXT", "readme", "notes.text", "ab.txt", "Long Name.txt"})
        MakeFile(std::string("C:\\data\\") + name, "12345");
    using Names = std::vector<std::string>;
    struct Case {
        const char* pattern;
        Names names;
    };
    // Names come in case-insensitive order, with . and .. first for *.*. *.txt does not match
    // notes.text, *.* also matches readme, which has no dot, and a short name such as LONGNA~1.TXT
    // finds the long name.
    const Case cases[] = {
        {"C:\\data\\*.txt", {"A.TXT", "ab.txt", "b.txt", "Long Name.txt"}},
        {"c:\\DATA\\?.txt", {"A.TXT", "b.txt"}},
        {"C:\\data\\*.*", {".", "..", "A.TXT", "ab.txt", "b.txt", "Long Name.txt", "notes.text", "readme", "sub"}},
        {"C:\\data\\readme.*", {"readme"}},
        {"C:\\data\\*.te?t", {"notes.text"}},
        {"C:\\data\\LONGNA~1.TXT", {"Long Name.txt"}},
        {"C:\\data\\sub", {"sub"}},
        {"C:\\data\\*.doc", {"error 2"}},
        {"C:\\nodata\\*.*", {"error 3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(c.pattern), c.names) << c.pattern;
}

TEST(FindFiles, ReportsSizesAndAttributes) {
    FreshMachine machine;
    MakeFile("C:\\WINDOWS\\hidden.sys", std::string(70000, 'h'));
    SetFileAttributes("C:\\WINDOWS\\hidden.sys", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    WIN32_FIND_DATA data;
    const HANDLE search = FindFirstFile("C:\\WINDOWS\\HIDDEN.SYS", data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // Attributes come back exactly as set, with nothing added. No alternate name is given for a
    // name that already fits 8.3.
    EXPECT_EQ(data.nFileSizeLow, 70000u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(data.cAlternateFileName, "");
    FindClose(search);
    // After FindClose the handle is no longer valid for FindNextFile.
    EXPECT_FALSE(FindNextFile(search, data));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}
