/*
 * Checks the 8.3 short names made for long names, and the way back from them. Names are
 * uppercased, spaces are dropped and + and = become _, the base is cut to six characters plus ~N,
 * and the extension is taken after the last dot. A name that already fits 8.3 simply becomes
 * uppercase. GetLongPathName, reads and FindFirstFile accept the short form, and the names stay
 * the same after the machine is reopened.
 */
#include <gtest/gtest.h>

#include "test_support/fresh_machine.h"
#include "support_files.h"
#include "win32/errors.h"
#include "win32/find_files.h"
#include "win32/machine.h"
#include "win32/short_paths.h"

using namespace win32;
using namespace machinetest;
using testsupport::FreshMachine;

TEST(ShortNames, MadeAsWindowsMakesThemAndLeadBack) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectoryForTest("C:\\Program Files\\My Application"));
    struct Case {
        const char* name;
        const char* shortName;
    };
    // Read Me.txt and Readme file.txt both shorten to README, so the second gets ~2.
    // archive.tar.gz keeps only its last extension, and .profile has nothing before its dot, so it
    // becomes PROFIL~1 with no extension.
    const Case cases[] = {
        {"setup.config", "SETUP~1.CON"},
        {"Setup.ini", "SETUP.INI"},
        {"Read Me.txt", "README~1.TXT"},
        {"Readme file.txt", "README~2.TXT"},
        {"a+b=c.txt", "A_B_C~1.TXT"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {".profile", "PROFIL~1"},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("C:\\Program Files\\My Application\\") + c.name;
        MakeFile(path);
        EXPECT_EQ(GetShortPathName(path), std::string("C:\\PROGRA~1\\MYAPPL~1\\") + c.shortName) << c.name;
        EXPECT_EQ(GetLongPathName(std::string("c:\\progra~1\\myappl~1\\") + c.shortName), path) << c.name;
        EXPECT_EQ(Content(std::string("C:\\PROGRA~1\\MYAPPL~1\\") + c.shortName), "") << c.name;
    }
    // User already fits 8.3, so it becomes USER with no ~1.
    EXPECT_EQ(GetShortPathName("C:\\Documents and Settings\\User\\Start Menu"), "C:\\DOCUME~1\\USER\\STARTM~1");
    EXPECT_EQ(GetShortPathName("C:\\nothing here"), "");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// SwapCurrentMachine puts a newly opened machine for the same folder in place. The matching names
// show that ~1 and ~2 do not change when the machine is reopened.
TEST(ShortNames, StableAcrossRunsOfTheMachine) {
    FreshMachine machine;
    MakeFile("C:\\Long File Name One.txt");
    MakeFile("C:\\Long File Name Two.txt");
    const std::string second = GetShortPathName("C:\\Long File Name Two.txt");
    EXPECT_EQ(second, "C:\\LONGFI~2.TXT");
    // Reopening the machine (a new run) finds the same names.
    SwapCurrentMachine(Machine::Open(machine.Folder()));
    EXPECT_EQ(GetShortPathName("C:\\long file name two.txt"), second);
    EXPECT_EQ(GetLongPathName("C:\\LONGFI~1.TXT"), "C:\\Long File Name One.txt");
    WIN32_FIND_DATA data;
    const HANDLE search = FindFirstFile("C:\\LONGFI~2.TXT", data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // A search by short name reports the long name in cFileName and the short one in
    // cAlternateFileName.
    EXPECT_EQ(data.cFileName, "Long File Name Two.txt");
    EXPECT_EQ(data.cAlternateFileName, "LONGFI~2.TXT");
    FindClose(search);
}
