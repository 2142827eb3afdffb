// Processes: host programs started by Windows path, with the machine's
// environment, their arguments and show state; batch files through the
// interpreter; the Windows error codes of programs that cannot run.

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"
#include "win32/directories.h"
#include "win32/errors.h"
#include "win32/file_contents.h"
#include "win32/paths.h"
#include "win32/process/processes.h"
#include "win32/process/show_commands.h"

using namespace win32;

namespace {

// Each test gets its own fixture and so its own machine. Install copies the host report program
// into it, Run starts a program and waits for it, and Report reads what the program wrote.
class ProcessTest : public ::testing::Test {
protected:
    testsupport::FreshMachine machine{"XP"};

    // Installs the report program into the machine (as a plain file, without
    // the host's execute permission, the way an installer writes it).
    std::string Install(const std::string& windowsPath) {
        // The program's folders, such as ...\Program Files\Tool, are made before the file is
        // written into them.
        std::filesystem::create_directories(machine.HostPath(windowsPath).parent_path());
        testsupport::WriteHostFile(machine.HostPath(windowsPath), testsupport::ReadHostFile(REPORT_PROGRAM));
        return windowsPath;
    }

    // An empty string means no report exists, which is how the failure cases show that nothing
    // ran.
    std::string Report() const {
        const auto file = machine.Folder() / "report.txt";
        return std::filesystem::exists(file) ? testsupport::ReadHostFile(file) : std::string();
    }

    // Starts and waits; the exit code, or -1 when the start failed (the
    // last error tells why).
    static int64_t Run(const std::string& app, const std::string& commandLine, const std::string& dir = "",
                       STARTUPINFO startup = {}) {
        // pi is read only after a successful start; on failure Run returns before touching it.
        PROCESS_INFORMATION pi;
        if (!CreateProcess(app, commandLine, nullptr, nullptr, false, NORMAL_PRIORITY_CLASS, nullptr, dir, startup, pi))
            return -1;
        EXPECT_EQ(WaitForInputIdle(pi.hProcess, INFINITE), 0u);
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
        uint32_t code = 0;
        EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
        EXPECT_TRUE(CloseHandle(pi.hThread));
        EXPECT_TRUE(CloseHandle(pi.hProcess));
        // The uint32_t code is widened to int64_t, so a real exit code of 4294967295 stays
        // distinct from the -1 failure marker.
        return code;
    }
};

TEST_F(ProcessTest, ProgramByWindowsPathGetsArgumentsDirectoryShowStateAndMachine) {
    const std::string program = Install("C:\\Program Files\\Tool\\report.exe");
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;
    EXPECT_EQ(Run("", "\"" + program + "\" one \"two words\" C:\\dir\\ exit=7", "C:\\WINDOWS", startup), 7);
    const std::string expected = "run\ncwd=" + machine.HostPath("C:\\WINDOWS").string() +
                                 "\nshow=2\narg=one\narg=two words\narg=C:\\dir\\\narg=exit=7\n";
    EXPECT_EQ(Report(), expected);
    EXPECT_EQ(GetCurrentDirectory(), "C:\\") << "the caller's directory stays";
}

TEST_F(ProcessTest, ApplicationNameIsTakenAsItIsAndTheCommandLineAsTheProgramSeesIt) {
    Install("C:\\Tool\\report.exe");
    ASSERT_TRUE(SetCurrentDirectory("C:\\Tool"));
    // The command line's first word is the program's own name, not an argument.
    EXPECT_EQ(Run("report.exe", "/REGSERVER exit=3"), 3);
    EXPECT_EQ(Report(), "run\ncwd=" + machine.HostPath("C:\\Tool").string() + "\nshow=none\narg=exit=3\n");
    EXPECT_EQ(Run("report", ""), -1) << "no extension is added to an application name";
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(ProcessTest, CommandLinesAreSearchedTheWayWindowsSearches) {
    Install("C:\\Program Files\\Tool\\report.exe");
    Install("C:\\WINDOWS\\system32\\sysreport.exe");
    // Unquoted with blanks: "C:\Program" fails, then "C:\Program Files\Tool\report" + ".exe".
    EXPECT_EQ(Run("", "C:\\Program Files\\Tool\\report exit=4"), 4);
    // A bare name is found in the system folder, with ".exe" added.
    EXPECT_EQ(Run("", "sysreport exit=5"), 5);
    // A host program on Z: without extension runs by its name.
    EXPECT_EQ(Run("", "\"" + HostToWindowsPath(REPORT_PROGRAM) + "\" exit=6"), 6);
}

TEST_F(ProcessTest, ProgramsThatCannotRunFailWithTheWindowsCode) {
    // This file is 64 bytes: the 4 given bytes and 60 zeros. It is expected to fail with
    // ERROR_BAD_EXE_FORMAT both by its full name and as "C:\pe" with ".exe" added.
    ASSERT_TRUE(WriteWholeFile("C:\\pe.exe", std::string("MZ\x90\0", 4) + std::string(60, '\0')));
    ASSERT_TRUE(WriteWholeFile("C:\\readme.txt", "just text"));
    // A folder named like a program fails with ERROR_ACCESS_DENIED rather than a format error.
    ASSERT_TRUE(CreateDirectory("C:\\folder.exe", nullptr));
    const std::string program = Install("C:\\Tool\\report.exe");
    struct Case {
        std::string app, commandLine, dir;
        uint32_t error;
    };
    // The two missing files differ: a missing file gives ERROR_FILE_NOT_FOUND, while a missing
    // folder in the path gives ERROR_PATH_NOT_FOUND. An empty name and an empty command line give
    // ERROR_INVALID_PARAMETER, and a good program with a missing start folder gives
    // ERROR_DIRECTORY.
    for (const Case& c : {Case{"", "C:\\missing.exe", "", ERROR_FILE_NOT_FOUND},
                          Case{"", "\"C:\\no folder\\missing.exe\"", "", ERROR_PATH_NOT_FOUND},
                          Case{"", "nosuchprogram -x", "", ERROR_FILE_NOT_FOUND},
                          Case{"C:\\pe.exe", "", "", ERROR_BAD_EXE_FORMAT},
                          Case{"", "C:\\pe", "", ERROR_BAD_EXE_FORMAT},
                          Case{"C:\\readme.txt", "", "", ERROR_BAD_EXE_FORMAT},
                          Case{"C:\\folder.exe", "", "", ERROR_ACCESS_DENIED},
                          Case{"", "", "", ERROR_INVALID_PARAMETER},
                          Case{program, "", "C:\\no such dir", ERROR_DIRECTORY}}) {
        // Clearing the code keeps an error left by the previous case from satisfying this case's
        // check.
        SetLastError(0);
        EXPECT_EQ(Run(c.app, c.commandLine, c.dir), -1) << c.app << "|" << c.commandLine;
        EXPECT_EQ(GetLastError(), c.error) << c.app << "|" << c.commandLine;
    }
    EXPECT_EQ(Report(), "") << "nothing ran";
}

TEST_F(ProcessTest, RunningProcessIsStillActiveUntilItEnds) {
    const std::string program = Install("C:\\Tool\\report.exe");
    const auto flag = machine.Folder() / "go";
    PROCESS_INFORMATION pi;
    // The program waits until the flag file exists, so it is certainly still running during the
    // checks below.
    ASSERT_TRUE(CreateProcess(program, "report wait-for=" + flag.string() + " exit=9", nullptr, nullptr, false, 0,
                              nullptr, "", STARTUPINFO{}, pi));
    EXPECT_NE(pi.dwProcessId, 0u);
    uint32_t code = 0;
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_TIMEOUT);
    // Creating the flag file lets the program finish. Waiting on its thread handle is enough to
    // see the exit code afterwards.
    testsupport::WriteHostFile(flag, "");
    EXPECT_EQ(WaitForSingleObject(pi.hThread, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 9u);
    EXPECT_FALSE(TerminateProcess(pi.hProcess, 1)) << "an ended process cannot be terminated";
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

TEST_F(ProcessTest, TerminatedProcessEndsWithTheGivenCode) {
    const std::string program = Install("C:\\Tool\\report.exe");
    PROCESS_INFORMATION pi;
    // The "never" file is never created, so only TerminateProcess ends this program.
    ASSERT_TRUE(CreateProcess(program, "report wait-for=" + (machine.Folder() / "never").string(), nullptr, nullptr,
                              false, 0, nullptr, "", STARTUPINFO{}, pi));
    ASSERT_TRUE(TerminateProcess(pi.hProcess, 42));
    uint32_t code = 0;
    // The given code is readable at once, with no wait after the termination.
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 42u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

TEST_F(ProcessTest, BatchFilesRunThroughTheInterpreterInTheirOwnDirectory) {
    ASSERT_TRUE(CreateDirectory("C:\\work", nullptr));
    ASSERT_TRUE(WriteWholeFile("C:\\work\\source.txt", "data"));
    // %1 is the batch's first argument, so copy.txt becomes made\copy.txt. The relative names md
    // and copy resolve in the start folder C:\work, and "exit 4" becomes the exit code.
    ASSERT_TRUE(WriteWholeFile("C:\\tidy.bat", "@echo off\r\nmd made\r\ncopy source.txt made\\%1\r\nexit 4\r\n"));
    EXPECT_EQ(Run("", "C:\\tidy.bat copy.txt", "C:\\work"), 4);
    EXPECT_EQ(ReadWholeFile("C:\\work\\made\\copy.txt"), "data");
    EXPECT_EQ(GetCurrentDirectory(), "C:\\");
    // A bare batch name is found with its extension.
    ASSERT_TRUE(SetCurrentDirectory("C:\\"));
    EXPECT_EQ(Run("", "tidy.bat again.txt", "C:\\work"), 4);
    EXPECT_EQ(ReadWholeFile("C:\\work\\made\\again.txt"), "data");
}

TEST_F(ProcessTest, AHiddenBatchShowsNeitherItsOutputNorItsFailedLines) {
    ASSERT_TRUE(WriteWholeFile("C:\\tidy.bat", "echo tidying\r\nERASE C:\\gone.PIF\r\n"));
    struct Case {
        uint32_t flags;
        uint16_t show;
        bool seen;
    };
    // With flags 0 the show value is ignored, so even SW_HIDE leaves the output visible. Only
    // STARTF_USESHOWWINDOW together with SW_HIDE hides it.
    for (const Case c : {Case{0, SW_HIDE, true}, Case{STARTF_USESHOWWINDOW, SW_SHOWMINIMIZED, true},
                         Case{STARTF_USESHOWWINDOW, SW_HIDE, false}}) {
        STARTUPINFO startup;
        startup.dwFlags = c.flags;
        startup.wShowWindow = c.show;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // The echo line reaches this process's stdout, and the failed ERASE of a missing file
        // reaches stderr, naming gone.PIF.
        const int64_t code = Run("", "C:\\tidy.bat", "C:\\", startup);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_GE(code, 0) << "the batch ran";
        EXPECT_EQ(out.find("tidying") != std::string::npos, c.seen) << out;
        EXPECT_EQ(err.find("gone.PIF") != std::string::npos, c.seen) << err;
    }
}

TEST_F(ProcessTest, CallsOnHandlesThatAreNoProcessesFail) {
    // The handle value is one that no call here has returned.
    const HANDLE bogus = reinterpret_cast<HANDLE>(static_cast<intptr_t>(0x7777));
    EXPECT_EQ(WaitForSingleObject(bogus, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForInputIdle(bogus, 0), WAIT_FAILED);
    uint32_t code;
    EXPECT_FALSE(GetExitCodeProcess(bogus, &code));
    // A non-null third argument makes the call fail with ERROR_INVALID_PARAMETER. The temporary
    // unique_ptr supplies a PROCESS_INFORMATION for the reference and frees it at the end of the
    // statement.
    EXPECT_FALSE(CreateProcess("", "x", reinterpret_cast<void*>(1), nullptr, false, 0, nullptr, "", STARTUPINFO{},
                               *std::make_unique<PROCESS_INFORMATION>()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// GetStartupInfo takes the show state from QUILLERY_SHOW_WINDOW. An unset or non-numeric value
// gives dwFlags 0, and "3" gives STARTF_USESHOWWINDOW with SW_SHOWMAXIMIZED.
TEST(StartupInfo, ShowStateComesFromTheStarter) {
    ::unsetenv("QUILLERY_SHOW_WINDOW");
    STARTUPINFO info;
    GetStartupInfo(info);
    EXPECT_EQ(info.dwFlags, 0u);
    ::setenv("QUILLERY_SHOW_WINDOW", "3", 1);
    GetStartupInfo(info);
    EXPECT_EQ(info.dwFlags, STARTF_USESHOWWINDOW);
    EXPECT_EQ(info.wShowWindow, SW_SHOWMAXIMIZED);
    ::setenv("QUILLERY_SHOW_WINDOW", "junk", 1);
    GetStartupInfo(info);
    EXPECT_EQ(info.dwFlags, 0u);
    ::unsetenv("QUILLERY_SHOW_WINDOW");
}

}  // namespace
