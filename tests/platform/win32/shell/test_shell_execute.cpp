// ShellExecute: programs with parameters, documents by their registered
// class, addresses and internet shortcuts, and the Windows result codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"
#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/file_contents.h"
#include "win32/paths.h"
#include "win32/process/show_commands.h"
#include "win32/profile_files.h"
#include "win32/process/processes.h"
#include "win32/registry/registry.h"
#include "win32/shell/shell_execute.h"
#include "win32/shell/shell_link.h"

using namespace win32;

namespace {

// Each test gets a fresh XP machine whose folder backs the machine registry. The registry is
// opened in the constructor and closed in the destructor, so class associations set by one test
// don't reach the next.
class ShellExecuteTest : public ::testing::Test {
protected:
    ShellExecuteTest() { OpenMachineRegistry(machine.Folder().string()); }
    ~ShellExecuteTest() override { CloseMachineRegistry(); }

    // Sets the default value of a HKEY_CLASSES_ROOT key. An ASSERT failing inside this void helper
    // ends only the helper, not the test.
    static void SetClass(const std::string& key, const std::string& value) {
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, key, REG_SZ, value), ERROR_SUCCESS);
    }
    static bool Exists(const std::string& path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

    // The report of the started host program, once it has written `lines`
    // lines (the program is not waited for by ShellExecute).
    std::string ReportOf(size_t lines) const {
        const auto file = machine.Folder() / "report.txt";
        // Polls every 10 ms for up to 3000 tries, about 30 seconds, until the report file holds at
        // least `lines` newlines. For example, ReportOf(6) waits for six lines, so a half-written
        // report is never compared.
        for (int tries = 0; tries < 3000; ++tries) {
            if (std::filesystem::exists(file)) {
                const std::string text = testsupport::ReadHostFile(file);
                if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) return text;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A fixed text that matches no expected report, so a timeout shows up as an ordinary
        // mismatch.
        return "<no report>";
    }

    // Saves a shell link to `target` with `arguments` and `workingDirectory`.
    static void MakeLink(const std::string& linkFile, const std::string& target, const std::string& arguments,
                         const std::string& workingDirectory, int32_t showCmd = SW_SHOWNORMAL) {
        ShellLink link;
        ASSERT_EQ(link.SetPath(target), S_OK);
        ASSERT_EQ(link.SetArguments(arguments), S_OK);
        ASSERT_EQ(link.SetWorkingDirectory(workingDirectory), S_OK);
        ASSERT_EQ(link.SetShowCmd(showCmd), S_OK);
        ASSERT_EQ(link.Save(linkFile, true), S_OK);
    }

    // Initialised before the constructor body runs, so OpenMachineRegistry can use its folder.
    testsupport::FreshMachine machine{"XP"};
};

TEST_F(ShellExecuteTest, ProgramGetsItsParametersAndShowState) {
    ASSERT_TRUE(CreateDirectory("C:\\Quillery", nullptr));
    ASSERT_TRUE(CreateDirectory("C:\\Quillery\\Tools", nullptr));
    // The host program REPORT_PROGRAM is copied in under the tool's name. Once started, it writes
    // the report that ReportOf reads back.
    testsupport::WriteHostFile(machine.HostPath("C:\\Quillery\\Tools\\hcrtf.exe"),
                               testsupport::ReadHostFile(REPORT_PROGRAM));
    // A result above 32 means success. The parameters are split at spaces, so the unquoted "C:\My
    // Help\help.qhp" arrives as two arguments. SW_SHOW reports as show=5, and the empty folder
    // argument gives a start folder of C:\.
    EXPECT_GT(ShellExecute(nullptr, "open", "C:\\Quillery\\Tools\\hcrtf.exe", "-x C:\\My Help\\help.qhp", "", SW_SHOW),
              32);
    EXPECT_EQ(ReportOf(6), "run\ncwd=" + machine.HostPath("C:\\").string() +
                               "\nshow=5\narg=-x\narg=C:\\My\narg=Help\\help.qhp\n");
}

TEST_F(ShellExecuteTest, DocumentOpensThroughItsRegisteredClass) {
    // The batch file copies its first argument and makes C:\one-arg only when there is no second
    // argument, so a quoted path with a space must arrive whole.
    ASSERT_TRUE(WriteWholeFile("C:\\open.bat", "@echo off\r\ncopy %1 C:\\opened.qpx\r\nif \"%2\"==\"\" md C:\\one-arg\r\n"));
    SetClass(".qpx", "QuilleryProject");
    SetClass("QuilleryProject\\shell\\open\\command", "C:\\open.bat \"%1\"");
    ASSERT_TRUE(CreateDirectory("C:\\My Help", nullptr));
    ASSERT_TRUE(WriteWholeFile("C:\\My Help\\guide.QPX", "project"));
    // An empty verb uses the class's open command, and the upper-case extension still finds the
    // ".qpx" class.
    EXPECT_GT(ShellExecute(nullptr, "", "C:\\My Help\\guide.QPX", "", "", SW_SHOWNORMAL), 32);
    EXPECT_EQ(ReadWholeFile("C:\\opened.qpx"), "project");
    EXPECT_TRUE(Exists("C:\\one-arg")) << "the quoted path is one argument";
}

TEST_F(ShellExecuteTest, AddressesAndInternetShortcutsOpenByTheirProtocol) {
    // browse.bat makes C:\visited only when its first argument is exactly the address, so the
    // checks below show that the URL got through unchanged.
    ASSERT_TRUE(WriteWholeFile("C:\\browse.bat", "@echo off\r\nif \"%1\"==\"http://www.example.com/help\" md C:\\visited\r\n"));
    SetClass("http\\shell\\open\\command", "C:\\browse.bat %1");
    ASSERT_TRUE(WritePrivateProfileString("InternetShortcut", std::string("URL"),
                                          std::string("http://www.example.com/help"), "C:\\Maker.URL"));
    // The .URL file is opened through the http protocol class named by its URL entry.
    EXPECT_GT(ShellExecute(nullptr, "open", "C:\\Maker.URL", "", "", SW_SHOWNORMAL), 32);
    EXPECT_TRUE(Exists("C:\\visited"));
    // Removed so that the next check can pass only through the bare address.
    ASSERT_TRUE(RemoveDirectory("C:\\visited"));
    EXPECT_GT(ShellExecute(nullptr, "open", "http://www.example.com/help", "", "", SW_SHOWNORMAL), 32);
    EXPECT_TRUE(Exists("C:\\visited"));
    // No ftp class is registered, so there is no association.
    EXPECT_EQ(ShellExecute(nullptr, "open", "ftp://files.example.com/", "", "", SW_SHOWNORMAL), SE_ERR_NOASSOC);
}

TEST_F(ShellExecuteTest, LinkStartsItsTargetWithTheLinksArgumentsFolderAndShowState) {
    for (const char* folder : {"C:\\App", "C:\\Work", "C:\\Links"}) ASSERT_TRUE(CreateDirectory(folder, nullptr));
    testsupport::WriteHostFile(machine.HostPath("C:\\App\\report.exe"), testsupport::ReadHostFile(REPORT_PROGRAM));
    MakeLink("C:\\Links\\App.lnk", "C:\\App\\report.exe", "-x \"two words\"", "C:\\Work", SW_SHOWMAXIMIZED);
    SHELLEXECUTEINFO info;
    // Asks for the process handle so that the test can wait for the program to finish.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = "C:\\Links\\App.lnk";
    // The link's own arguments, folder and show state win, so these parameters and this folder are
    // not what the report shows.
    info.lpParameters = "not passed on";
    info.lpDirectory = "C:\\";
    ASSERT_TRUE(ShellExecuteEx(info)) << info.hInstApp;
    ASSERT_NE(info.hProcess, nullptr);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 30000), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    // show=3 is SW_SHOWMAXIMIZED from the link, the folder is the link's C:\Work, and the quoted
    // "two words" arrives as one argument.
    EXPECT_EQ(ReportOf(5), "run\ncwd=" + machine.HostPath("C:\\Work").string() + "\nshow=3\narg=-x\narg=two words\n");
}

TEST_F(ShellExecuteTest, LinkToADocumentOpensItThroughItsClass) {
    ASSERT_TRUE(WriteWholeFile("C:\\open.bat", "@echo off\r\ncopy %1 C:\\opened.qpx\r\n"));
    SetClass(".qpx", "QuilleryProject");
    SetClass("QuilleryProject\\shell\\open\\command", "C:\\open.bat \"%1\"");
    ASSERT_TRUE(CreateDirectory("C:\\My Help", nullptr));
    ASSERT_TRUE(WriteWholeFile("C:\\My Help\\guide.qpx", "project"));
    // A link's target can be a document, which is then opened through its class as if it had been
    // opened directly.
    MakeLink("C:\\guide.lnk", "C:\\My Help\\guide.qpx", "", "C:\\My Help");
    EXPECT_GT(ShellExecute(nullptr, "open", "C:\\guide.lnk", "", "", SW_SHOWNORMAL), 32);
    EXPECT_EQ(ReadWholeFile("C:\\opened.qpx"), "project");
}

TEST_F(ShellExecuteTest, LinksThatCannotBeFollowed) {
    ASSERT_TRUE(WriteWholeFile("C:\\garbage.lnk", "not a shell link"));
    MakeLink("C:\\gone.lnk", "C:\\gone\\app.exe", "", "C:\\gone");
    MakeLink("C:\\missing.lnk", "C:\\missing.exe", "", "");
    MakeLink("C:\\twice.lnk", "C:\\missing.lnk", "", "");
    struct Case {
        const char* link;
        intptr_t result;
    };
    // A file that is not a link gives SE_ERR_FNF, and so does a link to a missing program. A
    // target in a missing folder gives SE_ERR_PNF. A link whose target is another link gives
    // SE_ERR_NOASSOC rather than the inner link's result.
    for (const Case& c : {Case{"C:\\garbage.lnk", SE_ERR_FNF}, Case{"C:\\gone.lnk", SE_ERR_PNF},
                          Case{"C:\\missing.lnk", SE_ERR_FNF}, Case{"C:\\twice.lnk", SE_ERR_NOASSOC}})
        EXPECT_EQ(ShellExecute(nullptr, "open", c.link, "", "", SW_SHOWNORMAL), c.result) << c.link;
}

TEST_F(ShellExecuteTest, FailuresGiveTheWindowsCodes) {
    ASSERT_TRUE(WriteWholeFile("C:\\notes.xyz", "x"));
    // A four-byte .exe that cannot be started, expected to give SE_ERR_BAD_FORMAT.
    ASSERT_TRUE(WriteWholeFile("C:\\pe.exe", std::string("MZ\x90\0", 4)));
    ASSERT_TRUE(WriteWholeFile("C:\\half.hlf", "x"));
    SetClass(".hlf", "HalfClass");  // a class without commands
    SetClass(".lost", "LostClass");
    SetClass("LostClass\\shell\\open\\command", "C:\\gone\\viewer.exe %1");
    ASSERT_TRUE(WriteWholeFile("C:\\doc.lost", "x"));
    struct Case {
        const char* verb;
        const char* file;
        intptr_t result;
    };
    // A missing folder in the path gives SE_ERR_PNF and a missing file gives SE_ERR_FNF. A class
    // without the verb gives SE_ERR_NOASSOC, but a command whose program lies in a missing folder
    // gives SE_ERR_PNF. A folder has no association.
    for (const Case& c : {Case{"open", "C:\\missing.exe", SE_ERR_FNF},
                          Case{"open", "C:\\no folder\\missing.txt", SE_ERR_PNF},
                          Case{"open", "nosuchprogram", SE_ERR_FNF},
                          Case{"open", "C:\\notes.xyz", SE_ERR_NOASSOC},
                          Case{"open", "C:\\half.hlf", SE_ERR_NOASSOC},
                          Case{"print", "C:\\doc.lost", SE_ERR_NOASSOC},
                          Case{"open", "C:\\doc.lost", SE_ERR_PNF},
                          Case{"open", "C:\\pe.exe", SE_ERR_BAD_FORMAT},
                          Case{"open", "C:\\WINDOWS", SE_ERR_NOASSOC}})
        EXPECT_EQ(ShellExecute(nullptr, c.verb, c.file, "", "", SW_SHOWNORMAL), c.result) << c.verb << " " << c.file;
}

}  // namespace
