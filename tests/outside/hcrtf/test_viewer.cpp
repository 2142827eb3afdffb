// The machine's viewer for help files (outside/winhlp32.exe) without Wine's
// help viewer to hand over to: what it says is missing. (With Wine it is
// run in test_winhlp32.cpp.)

#include <gtest/gtest.h>

#include <filesystem>

#include "outside/hcrtf/program_run.h"
#include "test_support/fresh_machine.h"

namespace {

TEST(Viewer, SaysWhatIsMissing) {
    testsupport::FreshMachine machine;
    std::filesystem::create_directories(machine.HostPath("C:\\Help"));
    testsupport::WriteHostFile(machine.HostPath("C:\\Help\\Quillery Help.hlp"), "help");
    const struct {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"", "usage: winhlp32.exe [options] HELPFILE"},
        {"'C:\\Help\\gone.hlp'", "the help file C:\\Help\\gone.hlp does not exist"},
        // An unquoted name with blanks comes in pieces; options are left out.
        {"-i Overview C:\\\\Help\\\\Quillery Help.hlp",
         "Wine's help viewer (winhlp32) is needed to show C:\\Help\\Quillery Help.hlp, and Wine is not installed"},
    };
    for (const auto& c : cases) {
        // A PATH without Wine.
        const testsupport::ToolRun run = testsupport::RunProgramProcess(
            "PATH=/nonexistent QUILLERY_MACHINE=" + testsupport::ShellWord(machine.Folder().string()) + " " +
            testsupport::ShellWord(std::string(QUILLERY_BINARY_DIR) + "/outside/winhlp32.exe") + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    }
}

}  // namespace
