// "machine run", run as a real process: batch files and host programs of
// the machine start with their arguments and pass on their exit codes;
// shell links and documents open as the shell opens them.

#include <gtest/gtest.h>

#include "outside/machine_tool_process.h"
#include "test_support/temp_dir.h"
#include "win32/shell/shell_link_format.h"

using testsupport::ReadHostFile;
using testsupport::ToolRun;
using testsupport::WriteHostFile;

namespace {

using MachineRunTool = testsupport::MachineToolTest;

// The batch file lies in a folder with a blank, and its arguments have blanks too, so the copy
// only works if the quoted words reach %1 and %2 whole.
TEST_F(MachineRunTool, BatchFileGetsItsArgumentsAndGivesItsExitCode) {
    WriteHostFile(DriveC() / "Program Files" / "My App" / "copy it.bat",
                  "@ECHO OFF\r\nCOPY %1 %2\r\nIF EXIST C:\\stop.txt EXIT 4\r\nEXIT 0\r\n");
    WriteHostFile(DriveC() / "source file.txt", "payload");

    const ToolRun copied = Tool("run 'C:\\Program Files\\My App\\copy it.bat' 'C:\\source file.txt' 'C:\\copy.txt'");
    EXPECT_EQ(copied.exitCode, 0) << copied.err;
    EXPECT_EQ(ReadHostFile(DriveC() / "copy.txt"), "payload");

    // With C:\stop.txt present, the batch file exits with 4 after copying, and the tool passes
    // that code on as its own.
    WriteHostFile(DriveC() / "stop.txt", "");
    const ToolRun stopped = Tool("run 'C:\\Program Files\\My App\\copy it.bat' 'C:\\source file.txt' 'C:\\again.txt'");
    EXPECT_EQ(stopped.exitCode, 4) << stopped.err;
    EXPECT_EQ(ReadHostFile(DriveC() / "again.txt"), "payload");
}

// Z:\bin\sh reaches the host's /bin/sh. The child sees QUILLERY_MACHINE set to this machine's
// folder, and its exit code 7 becomes the tool's.
TEST_F(MachineRunTool, HostProgramsThroughDriveZ) {
    const ToolRun run = Tool("run 'Z:\\bin\\sh' -c 'echo \"$QUILLERY_MACHINE\"; exit 7'");
    EXPECT_EQ(run.exitCode, 7) << run.err;
    EXPECT_EQ(run.out, Folder().string() + "\n") << "the program sees the same machine";
}

TEST_F(MachineRunTool, LinksAndDocumentsOpenAsTheShellOpensThem) {
    // The program copies its first argument to a file named by its second,
    // relative to its working folder, and exits with 3.
    WriteHostFile(DriveC() / "Program Files" / "My App" / "take.bat", "@ECHO OFF\r\nCOPY %1 %2\r\nEXIT 3\r\n");
    // keep.txt makes C:\Work exist for the link's working folder, and later serves as a document
    // with no registered program.
    WriteHostFile(DriveC() / "Work" / "keep.txt", "");
    WriteHostFile(DriveC() / "source.txt", "payload");
    win32::ShellLinkData link;
    link.path = "C:\\Program Files\\My App\\take.bat";
    link.arguments = "C:\\source.txt linked.txt";
    link.workingDirectory = "C:\\Work";
    WriteHostFile(DriveC() / "Links" / "Take.lnk", win32::EncodeShellLink(link));
    const ToolRun linked = Tool("run 'C:\\Links\\Take.lnk'");
    EXPECT_EQ(linked.exitCode, 3) << linked.err;
    // The relative name linked.txt lands in C:\Work because the link's working folder is used.
    EXPECT_EQ(ReadHostFile(DriveC() / "Work" / "linked.txt"), "payload");

    // Registers .qpx as a file type whose open command runs take.bat with the document in place of
    // %1, so opening guide.qpx copies it to C:\opened.qpx.
    WriteHostFile(dir / "class.reg",
                  "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.qpx]\r\n@=\"QuilleryProject\"\r\n\r\n"
                  "[HKEY_CLASSES_ROOT\\QuilleryProject\\shell\\open\\command]\r\n"
                  "@=\"\\\"C:\\\\Program Files\\\\My App\\\\take.bat\\\" \\\"%1\\\" C:\\\\opened.qpx\"\r\n");
    ASSERT_EQ(Tool("reg import " + testsupport::ShellWord((dir / "class.reg").string())).exitCode, 0);
    WriteHostFile(DriveC() / "My Help" / "guide.qpx", "project");
    const ToolRun document = Tool("run 'C:\\My Help\\guide.qpx'");
    EXPECT_EQ(document.exitCode, 3) << document.err;
    EXPECT_EQ(ReadHostFile(DriveC() / "opened.qpx"), "project");

    // .txt has no open command on this machine, so the tool refuses with exit code 2.
    const ToolRun unknown = Tool("run 'C:\\Work\\keep.txt'");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("cannot open"), std::string::npos) << unknown.err;
}

TEST_F(MachineRunTool, ProgramsThatCannotStart) {
    const ToolRun missing = Tool("run 'C:\\no such\\program.exe'");
    EXPECT_EQ(missing.exitCode, 2);
    // Only the start of the message is checked.
    EXPECT_EQ(missing.err.rfind("machine: C:\\no such\\program.exe: The system cannot find the ", 0), 0u) << missing.err;
    // With no program named, run is a usage error.
    EXPECT_EQ(Tool("run").exitCode, 2);
}

}  // namespace
