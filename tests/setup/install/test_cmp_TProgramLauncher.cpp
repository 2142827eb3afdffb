// The program launcher: a program of the machine started with its
// parameters, and the code table of a start that fails.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "install/cmp_TProgramLauncher.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "vcl/files/file_routines.h"

namespace {

TEST(ProgramLauncher, StartsAProgramOfTheMachineWithItsParameters) {
    testsupport::FreshMachine machine("XP");
    // The script writes each argument in brackets, so the grouping of the parameters can be
    // checked. The space in its file name tests that the path is passed as a whole.
    testsupport::PlaceBytes("#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$0.args\"\n",
                            "C:\\Program Files\\App\\show args.sh");
    TProgramLauncher launcher(nullptr);
    launcher.SetFileName("C:\\Program Files\\App\\show args.sh");
    launcher.SetParameters("one \"two words\"");
    launcher.Execute();
    const std::string args = "C:\\Program Files\\App\\show args.sh.args";
    // The launched program runs on its own, so the test polls for up to about 5 seconds.
    for (int i = 0; i < 100 && !FileExists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The quotes in the parameters group "two words" into a single argument.
    EXPECT_EQ(testsupport::MachineFileBytes(args), "[one]\n[two words]\n");
}

TEST(ProgramLauncher, AProgramThatCannotStartRaisesWithTheSystemsReason) {
    testsupport::FreshMachine machine("XP");
    testsupport::PlaceBytes("not a program", "C:\\data.txt");
    struct Case {
        std::string file;
        int32_t code;
        std::string message;
    };
    // Each case pairs a file with the code and message the launcher is expected to raise: a
    // missing file, a missing folder, and a file that is no program.
    for (const Case& c : {Case{"C:\\missing.exe", 2, "File not found"}, Case{"C:\\no folder\\a.exe", 3, "Path not found"},
                          Case{"C:\\data.txt", 11, "Invalid file"}}) {
        TProgramLauncher launcher(nullptr);
        launcher.SetFileName(c.file);
        try {
            launcher.Execute();
            ADD_FAILURE() << c.file << " started";
        } catch (const EProgramLauncherFailed& e) {
            EXPECT_EQ(e.ErrorCode(), c.code) << c.file;
            EXPECT_EQ(e.Message(), c.message) << c.file;
        }
    }
}

TEST(ProgramLauncher, TheCodeTableNamesEveryCodeItKnows) {
    // Several codes share a text (0 and 8, 12 and 13, 14 and 31), and codes outside the table,
    // such as 1 and 32, give "Unknown error".
    const std::pair<int32_t, const char*> table[] = {
        {0, "Out of memory"}, {8, "Out of memory"}, {2, "File not found"}, {3, "Path not found"},
        {5, "Sharing violation"}, {6, "Library/Segment error"}, {10, "Incorrect version of windows"},
        {11, "Invalid file"}, {12, "Invalid DOS version"}, {13, "Invalid DOS version"},
        {14, "File type has no association"}, {31, "File type has no association"},
        {15, "Cannot load a Real-mode application"}, {16, "Invalid attempt to launch second instance"},
        {19, "Cannot load a compressed executable file"}, {20, "Invalid dynamic link library"},
        {21, "Application requires Win32"}, {1, "Unknown error"}, {32, "Unknown error"}};
    for (const auto& [code, text] : table) EXPECT_EQ(ProgramLauncherErrorText(code), text) << code;
}

}  // namespace
