// The machine tool's commands for making and inspecting a machine, run as a
// real process.

#include <gtest/gtest.h>

#include <algorithm>

#include "outside/machine_tool_process.h"
#include "test_support/temp_dir.h"

using testsupport::ReadHostFile;
using testsupport::TempDir;
using testsupport::ToolRun;
using testsupport::WriteHostFile;

namespace {
// Without a fixture, each test builds its own --machine option. Machine(dir) names dir/m, which
// does not exist until a create succeeds.
ToolRun Tool(const std::string& arguments) { return testsupport::RunMachineTool(arguments); }
std::string Machine(const TempDir& dir) { return testsupport::MachineOption(dir / "m"); }
}  // namespace

TEST(MachineTool, CreateInfoAndList) {
    TempDir dir;
    // A version, a user name and a language are chosen here so that info can show them back.
    const ToolRun created = Tool(Machine(dir) + "create --version 98 --user Ann --language 0x0419");
    EXPECT_EQ(created.exitCode, 0) << created.err;
    EXPECT_NE(created.out.find("Created a Windows 98 machine"), std::string::npos);

    const ToolRun info = Tool(Machine(dir) + "info");
    EXPECT_EQ(info.exitCode, 0) << info.out;
    // info aligns its values in one column after the labels, so the expected texts include the
    // padding blanks.
    EXPECT_NE(info.out.find("Windows:       98 (platform 1, version 4.10."), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("User:          Ann"), std::string::npos);
    EXPECT_NE(info.out.find("Language:      0419"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Windows dir:   C:\\WINDOWS"), std::string::npos);

    const ToolRun root = Tool(Machine(dir) + "ls 'C:\\'");
    EXPECT_EQ(root.exitCode, 0) << root.out;
    // Directory listings show the short name next to the long one.
    EXPECT_NE(root.out.find("<DIR>  PROGRA~1      Program Files"), std::string::npos) << root.out;
    EXPECT_NE(root.out.find("WINDOWS"), std::string::npos);

    // The file is written straight into the host folder behind drive C:, then read through the
    // tool by a Windows path with different letter case.
    WriteHostFile(dir / "m" / "drive_c" / "WINDOWS" / "hello.txt", "Hello\r\n");
    const ToolRun cat = Tool(Machine(dir) + "cat 'c:\\windows\\HELLO.TXT'");
    EXPECT_EQ(cat.exitCode, 0);
    EXPECT_EQ(cat.out, "Hello\r\n");
    // Forward slashes are accepted too; the 7 is the file's size, five letters plus CR LF.
    const ToolRun file = Tool(Machine(dir) + "ls 'C:/Windows/hello.txt'");
    EXPECT_NE(file.out.find("           7                hello.txt"), std::string::npos) << file.out;
}

TEST(MachineTool, FloppyDisksCanBeChanged) {
    TempDir dir;
    ASSERT_EQ(Tool(Machine(dir) + "create").exitCode, 0);
    // The first insert is numbered 2, so the machine already has a disk 1 after create. An insert
    // without a label gives a new disk (3), and a known label, regardless of letter case, brings
    // back the same disk.
    EXPECT_EQ(Tool(Machine(dir) + "floppy insert DISK2").out, "Disk 2 \"DISK2\" is in drive A:\n");
    EXPECT_EQ(Tool(Machine(dir) + "floppy insert").out, "Disk 3 is in drive A:\n");
    EXPECT_EQ(Tool(Machine(dir) + "floppy insert disk2").out, "Disk 2 \"DISK2\" is in drive A:\n");
    // A new disk gets 1457664 bytes when no capacity is given.
    EXPECT_NE(Tool(Machine(dir) + "info").out.find("disk 2 label \"DISK2\", 0 of 1457664 bytes used"),
              std::string::npos);
    // A disk of another capacity keeps it when it is inserted again; the
    // capacity of a new disk is whole sectors.
    EXPECT_EQ(Tool(Machine(dir) + "floppy insert --capacity 737280 HALF").out, "Disk 4 \"HALF\" is in drive A:\n");
    ASSERT_EQ(Tool(Machine(dir) + "floppy insert DISK2").exitCode, 0);
    ASSERT_EQ(Tool(Machine(dir) + "floppy insert HALF").exitCode, 0);
    EXPECT_NE(Tool(Machine(dir) + "info").out.find("disk 4 label \"HALF\", 0 of 737280 bytes used"), std::string::npos);
    // Each refused insert exits with 2 and names its problem: a capacity that is not whole
    // sectors, is zero or is not a plain number, an option without its value, or more than one
    // label.
    const std::pair<const char*, const char*> refused[] = {{"--capacity 1000", "invalid capacity \"1000\""},
                                                           {"--capacity 0", "invalid capacity \"0\""},
                                                           {"--capacity 1.44M", "invalid capacity \"1.44M\""},
                                                           {"A --capacity", "usage: machine floppy insert"},
                                                           {"A B", "usage: machine floppy insert"}};
    for (const auto& [arguments, message] : refused) {
        const ToolRun run = Tool(Machine(dir) + "floppy insert " + arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find(message), std::string::npos) << arguments << ": " << run.err;
    }
    // HALF was in the drive before the refused inserts, so finding it still there shows that none
    // of them took effect.
    EXPECT_NE(Tool(Machine(dir) + "info").out.find("disk 4 label"), std::string::npos)
        << "a refused insert changes nothing";
}

TEST(MachineTool, ClearErrorsAndNoDamage) {
    TempDir dir;
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Every command but create needs an existing machine folder, and bad create options are
    // refused before anything is made. Each case gives one line of error, and afterwards dir/m
    // must still not exist.
    const Case missing[] = {
        {"info", "machine: no machine folder"},
        {"ls 'C:\\'", "machine: no machine folder"},
        {"frobnicate", "machine: unknown command \"frobnicate\""},
        {"", "usage: machine"},
        {"create --version 3.1", "unknown Windows version \"3.1\""},
        {"create --language 12345", "invalid language identifier \"12345\""},
        {"create --language German", "invalid language identifier \"German\""},
        {"create --language 0x0000", "invalid language identifier \"0x0000\""},
        {"create --language", "usage: machine create"},
        {"reg export", "machine: no machine folder"},
        {"reboot", "machine: no machine folder"},
        {"version 'C:\\WINDOWS\\x.exe'", "machine: no machine folder"},
        {"run 'C:\\WINDOWS\\x.exe'", "machine: no machine folder"},
        {"reg", "usage: machine reg export"},
    };
    for (const Case& c : missing) {
        const ToolRun run = Tool(Machine(dir) + c.arguments);
        // Only a nonzero exit is checked, because the cases mix usage errors and missing folders.
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "m"));

    ASSERT_EQ(Tool(Machine(dir) + "create").exitCode, 0);
    // Overwrites the configuration with one the tool calls corrupt. info then fails with 1, and
    // create refuses to overwrite it, leaving the file byte for byte as written.
    WriteHostFile(dir / "m" / "machine.ini", "[Machine]\r\nFormat=1\r\n");
    const ToolRun corrupt = Tool(Machine(dir) + "info");
    EXPECT_EQ(corrupt.exitCode, 1);
    EXPECT_NE(corrupt.err.find("corrupt machine configuration"), std::string::npos) << corrupt.err;
    EXPECT_NE(Tool(Machine(dir) + "create").exitCode, 0);
    EXPECT_EQ(ReadHostFile(dir / "m" / "machine.ini"), "[Machine]\r\nFormat=1\r\n");

    // A second, clean machine n is used here because m's configuration was replaced above. A
    // missing file gives exit code 2 and the Windows error text.
    ASSERT_EQ(Tool("--machine '" + (dir / "n").string() + "' create").exitCode, 0);
    const ToolRun absent = Tool("--machine '" + (dir / "n").string() + "' cat 'C:\\nothing.txt'");
    EXPECT_EQ(absent.exitCode, 2);
    EXPECT_EQ(absent.err, "machine: C:\\nothing.txt: The system cannot find the file specified.\n");
}

TEST(MachineTool, QuilleryMachineNamesTheMachineAndHostPathsAreRelativeToTheWorkingDirectory) {
    TempDir dir;
    // before is shell text placed ahead of the tool: a cd into the temporary folder and
    // QUILLERY_MACHINE set to dir/env. No --machine option is given, so env is the machine used.
    const std::string before = "cd " + testsupport::ShellWord(dir.path().string()) +
                               " && QUILLERY_MACHINE=" + testsupport::ShellWord((dir / "env").string());
    ASSERT_EQ(testsupport::RunMachineTool("create --version NT4", before).exitCode, 0);
    EXPECT_NE(testsupport::RunMachineTool("info", before).out.find("Windows:       NT4"), std::string::npos);

    WriteHostFile(dir / "keys.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARN]\r\n\"A\"=\"1\"\r\n");
    // keys.reg is a relative host path, found in the folder the cd moved to.
    const ToolRun imported = testsupport::RunMachineTool("reg import keys.reg", before);
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(testsupport::RunMachineTool("reg export 'HKLM\\SOFTWARE\\TARN' --regedit4", before).out,
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARN]\r\n\"A\"=\"1\"\r\n\r\n");
}
