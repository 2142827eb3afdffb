// quillery-make run as a real process: the same files as the build
// function writes in the window, its messages one per line and its exit
// status.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "helpsource/MakeHelpFile.h"
#include "helptool/helpsource/support_helpsource.h"
#include "model/HelpProject.h"
#include "model/LinkObject.h"
#include "model/PageObject.h"
#include "model/ProjectFile.h"
#include "model/TOCObject.h"
#include "outside/hcrtf/program_run.h"
#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"
#include "win32/paths.h"

using buildtest::RecordedMessages;
using testsupport::ReadHostFile;
using testsupport::RunBuiltProgram;
using testsupport::ShellWord;

namespace {

class QuilleryMakeTest : public ::testing::Test {
protected:
    QuilleryMakeTest() {
        std::filesystem::create_directories(machine.HostPath("C:\\Proj"));
        project.Globals.HelpFileName = "guide";
        project.Globals.WindowWidth = 500;
        TPageObject* page = project.CreatePage("Caf\xe9");
        page->TopicID = "IDH_CAFE";
        page->TopicTitle = "Caf\xe9";
        for (const char* line :
             {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}", "{\\colortbl ;\\red0\\green128\\blue0;}",
              "\\pard\\f0 Back to \\cf1\\ul\\protect ##Self##\\cf0\\ulnone\\protect0 \\par", "}"})
            page->Content.Add(line);
        auto* link = new TLinkObject("Self");
        link->PageName = "caf\xc9";
        link->Text = "this page";
        page->Links.AddObject("Self", link);
        auto* entry = new TTocObject("Start", false);
        entry->PageName = "Caf\xe9";
        project.Globals.TocList.AddObject("Start", entry);
    }

    // Saves the project as C:\Proj\guide.qpx and runs quillery-make on it.
    testsupport::ToolRun SaveAndMake(const std::string& options = "--no-compile") {
        WriteProjectFile(project, "C:\\Proj\\guide.qpx");
        return RunBuiltProgram("helptool/quillery-make",
                               options + " " + ShellWord(machine.HostPath("C:\\Proj\\guide.qpx").string()),
                               machine.Folder());
    }
    std::string Generated(const std::string& extension) const {
        return ReadHostFile(machine.HostPath("C:\\Proj\\guide" + extension));
    }

    testsupport::FreshMachine machine;
    THelpProject project;
};

TEST_F(QuilleryMakeTest, WritesTheWindowsBytesAndSucceeds) {
    const testsupport::ToolRun run = SaveAndMake();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "The file was created successfully.\n");
    const std::string made[] = {Generated(".qrt"), Generated(".cnt"), Generated(".qhp")};

    // The build function in this process, as the window runs it, on the
    // same project.
    project.Globals.ProjectFileName = "C:\\Proj\\guide.qpx";
    RecordedMessages messages;
    TMakeOptions options;
    options.StartCompiler = false;
    ASSERT_EQ(MakeHelpFile(project, messages, options), TMakeResult::Succeeded);
    EXPECT_EQ(made[0], Generated(".qrt"));
    EXPECT_EQ(made[1], Generated(".cnt"));
    EXPECT_EQ(made[2], Generated(".qhp"));
    EXPECT_NE(made[0].find("${\\footnote Caf\\'e9}"), std::string::npos) << made[0];
}

TEST_F(QuilleryMakeTest, TakesTheProjectAsAWindowsPathOfTheMachine) {
    WriteProjectFile(project, "C:\\Proj\\guide.qpx");
    const testsupport::ToolRun run =
        RunBuiltProgram("helptool/quillery-make", "--no-compile 'C:\\Proj\\guide.qpx'", machine.Folder());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "The file was created successfully.\n");
    EXPECT_NE(Generated(".qhp").find("guide"), std::string::npos) << Generated(".qhp");
}

TEST_F(QuilleryMakeTest, PrintsEveryMessageAndFailsOnErrors) {
    // The link renamed: the marker in the text no longer names it.
    project.PageAt(0)->Links.SetStrings(0, "Other");
    LinkAt(project.PageAt(0)->Links, 0)->Name = "Other";
    const testsupport::ToolRun run = SaveAndMake();
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out,
              "Illegal link found in file.\nError on page - Caf\xc3\xa9\n"
              "The file had errors and was not created successfully.\n");
}

TEST_F(QuilleryMakeTest, CannotRunWithoutHelpFileNameProjectOrArguments) {
    project.Globals.HelpFileName = "";
    const testsupport::ToolRun unnamed = SaveAndMake();
    EXPECT_EQ(unnamed.exitCode, 2);
    EXPECT_EQ(unnamed.out, "You must set the Help File Name for the project before you can make the help file.\n");

    const testsupport::ToolRun missing = RunBuiltProgram("helptool/quillery-make", "'/nonexistent/x.qpx'", machine.Folder());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("quillery-make: "), std::string::npos) << missing.err;

    for (const char* arguments : {"", "--no-compile", "--bogus a.qpx", "a.qpx b.qpx"}) {
        const testsupport::ToolRun bad = RunBuiltProgram("helptool/quillery-make", arguments, machine.Folder());
        EXPECT_EQ(bad.exitCode, 2) << arguments;
        EXPECT_NE(bad.err.find("usage: quillery-make PROJECT.qpx [--no-compile | --no-wait]"), std::string::npos)
            << arguments;
    }
}

// A file that is no project, or a damaged one, is named with the line where
// reading stopped, as the window names it, and nothing is built.
TEST_F(QuilleryMakeTest, NamesTheFileAndTheLineOfAProjectItCannotRead) {
    const struct {
        const char* file;
        const char* bytes;  // none: the file does not exist
        const char* where;
    } cases[] = {
        {"C:\\Proj\\notes.qpx", "Shopping\r\nmilk\r\nbread\r\n", ", line 2: Invalid numeric input"},
        {"C:\\Proj\\short.qpx", "Half\r\n255\r\n", ", line 3: Read beyond end of file"},
        {"C:\\Proj\\none.qpx", nullptr, ": File not found"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path host = machine.HostPath(c.file);
        if (c.bytes) testsupport::WriteHostFile(host, c.bytes);
        const testsupport::ToolRun run =
            RunBuiltProgram("helptool/quillery-make", "--no-compile " + ShellWord(host.string()), machine.Folder());
        EXPECT_EQ(run.exitCode, 2) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        EXPECT_EQ(run.err, "quillery-make: " + win32::HostToWindowsPath(host.string()) + c.where + "\n") << c.file;
    }
    EXPECT_FALSE(std::filesystem::exists(machine.HostPath("C:\\Proj\\guide.qrt")));
}

// By default the compiler is waited for and its report printed after the
// build's own final message.
TEST_F(QuilleryMakeTest, WaitsForTheCompilerAndPrintsItsReport) {
    const testsupport::ToolRun run = SaveAndMake("");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = ReadHostFile(machine.HostPath("C:\\Proj\\guide.log"));
    std::string lines = log;
    for (size_t at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at)) lines.erase(at, 1);
    EXPECT_EQ(run.out, "The file was created successfully.\n" + lines);
    EXPECT_NE(log.find("\r\n0 errors\r\n"), std::string::npos) << log;
}

// Sources the build writes without complaint can still fail the compiler
// (here a picture that does not exist): the final message stays the
// build's, the report shows the error and the exit status says so.
TEST_F(QuilleryMakeTest, FailsWhenTheCompilerFindsErrors) {
    project.PageAt(0)->Content.SetStrings(2, "\\pard\\f0 A \\ul\\protect #C:\\\\missing.bmp#\\ulnone\\protect0 \\par");
    const testsupport::ToolRun run = SaveAndMake("");
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("The file was created successfully.\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\nError: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("missing.bmp"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n1 error\n"), std::string::npos) << run.out;
}

TEST_F(QuilleryMakeTest, WithNoWaitStartsTheCompilerAndReturns) {
    const testsupport::ToolRun run = SaveAndMake("--no-wait");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "The file was created successfully.\n");
    // The stand-in is not waited for; its report appears when it is done.
    const std::filesystem::path log = machine.HostPath("C:\\Proj\\guide.log");
    for (int i = 0; i < 600 && !std::filesystem::exists(log); ++i) usleep(50000);
    ASSERT_TRUE(std::filesystem::exists(log));
    EXPECT_NE(ReadHostFile(log).find("\r\n0 errors\r\n"), std::string::npos) << ReadHostFile(log);
}

}  // namespace
