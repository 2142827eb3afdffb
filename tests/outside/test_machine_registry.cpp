// "machine reg export" and "machine reg import", run as a real process:
// the key forms people type, both file versions, and bad files that name
// their line and change nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "outside/machine_tool_process.h"
#include "test_support/temp_dir.h"

using testsupport::ShellWord;
using testsupport::ToolRun;
using testsupport::WriteHostFile;

namespace {

// Each Import overwrites the same in.reg in the temporary folder, outside the machine, so the tool
// reaches it by its host path, which it reports as a Z: path. Export returns only the tool's
// standard output, so a failed export shows up as a text mismatch rather than an exit code.
class MachineRegistryTool : public testsupport::MachineToolTest {
protected:
    ToolRun Import(const std::string& fileText) const {
        WriteHostFile(dir / "in.reg", fileText);
        return Tool("reg import " + ShellWord((dir / "in.reg").string()));
    }
    std::string Export(const std::string& key) const { return Tool("reg export " + ShellWord(key)).out; }
};

// The first line of every version-5 export, followed by the empty line that separates it from the
// first key; all lines end in CR LF, as in a Windows .reg file.
const std::string kVersion5 = "Windows Registry Editor Version 5.00\r\n\r\n";
const std::string kInstallKey =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARN\\Install]\r\n"
    "\"Path\"=\"C:\\\\Program Files\\\\Quillery\"\r\n"
    "\"Count\"=dword:00000002\r\n\r\n";
// Importing this and exporting the key back must give the same bytes.
const std::string kTarnKey = kVersion5 + kInstallKey;

TEST_F(MachineRegistryTool, KeysAreNamedByFullOrShortRootAndExportedInEitherVersion) {
    const ToolRun imported = Import(kTarnKey);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // rfind with position 0 can only match at the start, so this checks a prefix: the host file is
    // reported as a Z: path ending in in.reg.
    EXPECT_EQ(imported.out.rfind("Imported Z:\\", 0), 0u) << imported.out;
    EXPECT_TRUE(imported.out.ends_with("\\in.reg\n")) << imported.out;

    EXPECT_EQ(Export("HKEY_LOCAL_MACHINE\\SOFTWARE\\TARN\\Install"), kTarnKey);
    EXPECT_EQ(Export("hklm\\software\\tarn\\install"), kTarnKey) << "names match without regard to case";
    // Exporting the parent writes the parent first, with no values, then its subkey, each followed
    // by an empty line.
    EXPECT_EQ(Export("HKLM\\SOFTWARE\\TARN"), kVersion5 + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARN]\r\n\r\n" + kInstallKey);

    const ToolRun regedit4 = Tool("reg export 'HKLM\\SOFTWARE\\TARN\\Install' --regedit4");
    EXPECT_EQ(regedit4.exitCode, 0);
    // Only the header changes between the two versions for this key; the key and value lines stay
    // identical.
    EXPECT_EQ(regedit4.out, "REGEDIT4\r\n\r\n" + kInstallKey);

    // The whole registry holds the machine's defaults and the new key.
    const std::string whole = Tool("reg export").out;
    EXPECT_EQ(whole.rfind("Windows Registry Editor Version 5.00\r\n", 0), 0u);
    EXPECT_NE(whole.find("\"ProgramFilesDir\"=\"C:\\\\Program Files\"\r\n"), std::string::npos);
    EXPECT_NE(whole.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARN\\Install]\r\n"), std::string::npos);
}

TEST_F(MachineRegistryTool, ImportTakesWindowsPaths) {
    WriteHostFile(DriveC() / "keys.reg", kTarnKey);
    const ToolRun imported = Tool("reg import 'c:\\KEYS.REG'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "Imported c:\\KEYS.REG\n");
    EXPECT_EQ(Export("HKLM\\SOFTWARE\\TARN\\Install"), kTarnKey);
}

TEST_F(MachineRegistryTool, BadFilesNameTheirLineAndChangeNothing) {
    // Snapshot of the whole registry, compared at the end to show that none of the failing imports
    // left anything behind.
    const std::string before = Tool("reg export").out;
    std::string deepKey = "[HKEY_CURRENT_USER\\Software";
    // Twenty thousand levels, far past the 512-level limit named in the expected message.
    for (int i = 0; i < 20000; ++i) deepKey += "\\k";
    struct Case {
        std::string file;
        const char* message;
    };
    const Case cases[] = {
        {"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n\"x\"=\"1\"\r\n"
         "\"y\"=bogus\r\n",
         "Line 5: "},
        {"REGEDIT4\r\n\r\n[HKEY_NOWHERE\\Software]\r\n", "Line 3: "},
        {"[HKEY_CURRENT_USER\\Software\\A]\r\n\"x\"=\"1\"\r\n", "Line 1: "},
        {"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n\"b\"=hex:01,zz\r\n", "Line 4: "},
        {"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n\"s\"=\"no end\r\n", "Line 4: "},
        {"REGEDIT4\r\n\r\n" + deepKey + "]\r\n", "Line 3: the key lies deeper than 512 levels\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Import(c.file);
        EXPECT_EQ(run.exitCode, 1) << c.file;
        // Exit code 1 marks a bad file, and the message begins with the file's host path in its Z:
        // form.
        EXPECT_EQ(run.err.rfind("machine: Z:", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(std::string("in.reg: ") + c.message), std::string::npos) << c.file << run.err;
        // Each error is exactly one line, even for the 20000-level key.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    // The first case has a valid value x before the bad one, so an unchanged export shows that a
    // file is applied whole or not at all.
    EXPECT_EQ(Tool("reg export").out, before);
}

// Requests the tool cannot carry out exit with 2, unlike the bad file contents above (1). The
// expected messages are prefixes because the usage text goes on; a bad import or delete request
// also prints usage that starts with the export form.
TEST_F(MachineRegistryTool, WrongRequestsAreRefused) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"reg export 'HKLM\\SOFTWARE\\Nowhere'", "machine: The registry key \"HKLM\\SOFTWARE\\Nowhere\" does not exist\n"},
        {"reg export 'HKEY_NOWHERE\\x'", "machine: \"HKEY_NOWHERE\\x\" does not begin with a root key\n"},
        {"reg export HKLM HKCU", "machine: usage: machine reg export"},
        {"reg export --regedit5", "machine: usage: machine reg export"},
        {"reg import", "machine: usage: machine reg export"},
        {"reg delete HKLM", "machine: usage: machine reg export"},
        {"reg import 'C:\\missing.reg'", "machine: C:\\missing.reg: The system cannot find the file specified.\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << c.arguments << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
