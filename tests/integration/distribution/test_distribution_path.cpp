// The distribution's whole path as processes: on a build machine whose
// component library holds the loader and the uninstaller, "QuilleryInstall
// -b" builds one self-extracting setup.exe (a progress line per file); its
// trailer and archives read back by quillery-archive, its members inflated
// by Python's zlib; setup.exe run unattended (-q) on fresh 98 and XP
// machines with a file in use (exit code 3, "machine reboot" completes the
// installation quietly), then removed with the Add/Remove entry's command;
// and a failing unattended install whose log names the cause.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>

#include "outside/machine_tool_process.h"
#include "test_support/build_machine.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"
#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/process/restart.h"

using testsupport::ToolRun;
namespace fs = std::filesystem;

namespace {

const std::string kBin = QUILLERY_BINARY_DIR;
const std::string kApp = "C:\\Program Files\\Tamsel Technologies\\Quillery";
const std::string kDistribution = "C:\\Quillery\\Distribution";

int32_t Int32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
    return int32_t(v);
}

// One member as quillery-archive lists it.
struct Member {
    std::string name;
    int64_t size, dataStart, endPosition;
};

std::vector<Member> ListMembers(const fs::path& machine, const std::string& archive, int32_t offset) {
    const ToolRun list = testsupport::RunProgramProcess(
        "QUILLERY_MACHINE=" + testsupport::ShellWord(machine.string()) + " " + kBin +
        "/setup/archive/tool/quillery-archive list " + testsupport::ShellWord(archive) + " --offset " +
        std::to_string(offset));
    EXPECT_EQ(list.exitCode, 0) << list.err;
    std::vector<Member> members;
    for (const std::string& line : testsupport::OutputLines(list.out)) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
        if (fields.size() < 11) {
            ADD_FAILURE() << line;
            continue;
        }
        members.push_back({fields[1], std::stoll(fields[2]), std::stoll(fields[8]), std::stoll(fields[10])});
    }
    return members;
}

// Checks the built setup.exe: the progress lines of the build, the trailer,
// the archives as our reader lists them and their members as Python's zlib
// inflates them.
void CheckBuiltSetup(const testsupport::BuildMachine& m, const ToolRun& build, const fs::path& setupExe) {
    const std::vector<std::string> out = testsupport::OutputLines(build.out);
    const auto packed = [&](const std::string& source, const std::string& archive) {
        return std::find(out.begin(), out.end(), "packed " + source + " into " + kDistribution + "\\" + archive) !=
               out.end();
    };
    EXPECT_TRUE(packed("C:\\Setup\\QuilleryInstall.exe", "setup.1")) << build.out;
    EXPECT_TRUE(packed("C:\\Quorvel\\uninstall.exe", "files.1")) << build.out;
    for (const testsupport::ProductFile& file : testsupport::kProductFiles)
        EXPECT_TRUE(packed(std::string(file.source) + "\\" + file.name, "files.1")) << file.name;
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), "built " + kDistribution + "\\setup.exe");

    // The trailer: the loader, setup.1 and files.1 back to back.
    const std::string setup = testsupport::ReadHostFile(setupExe);
    ASSERT_GT(setup.size(), 56u);
    const std::string trailer = setup.substr(setup.size() - 56);
    EXPECT_EQ(trailer.substr(0, 16), std::string("\x0eSELFEXTRACTING\0", 16));
    const int32_t setup1Start = Int32At(trailer, 16), setup1End = Int32At(trailer, 20);
    const int32_t files1Start = Int32At(trailer, 24), files1End = Int32At(trailer, 28);
    EXPECT_EQ(setup1Start, int32_t(fs::file_size(kBin + "/outside/loader/QuorvelLoadProgram.exe")));
    EXPECT_EQ(files1Start, setup1End + 1);
    EXPECT_EQ(int64_t(files1End) + 1 + 56, int64_t(setup.size()));
    EXPECT_EQ(trailer.substr(32), std::string(24, '\0'));
    EXPECT_EQ(setup.substr(size_t(files1Start), size_t(files1End - files1Start + 1)),
              testsupport::ReadHostFile(m.HostPath(kDistribution + "\\files.1")))
        << "files.1 stays in the build folder as well";

    // Our independent reader lists the appended archives; Python's zlib
    // inflates every member to the file it was made from.
    const std::string windowsSetup = kDistribution + "\\setup.exe";
    const std::vector<Member> setup1 = ListMembers(m.Folder(), windowsSetup, setup1Start);
    ASSERT_EQ(setup1.size(), 1u) << "no presetup files: the setup program alone";
    EXPECT_EQ(setup1[0].name, "C:\\Setup\\QuilleryInstall.exe");
    const std::vector<Member> files1 = ListMembers(m.Folder(), windowsSetup, files1Start);
    ASSERT_EQ(files1.size(), std::size(testsupport::kProductFiles));
    testsupport::TempDir work;
    testsupport::WriteHostFile(work / "inflate.py",
                               "import sys, zlib\n"
                               "data = open(sys.argv[1], 'rb').read()\n"
                               "for spec in sys.argv[2:]:\n"
                               "    start, end, original = spec.split('|')\n"
                               "    member = zlib.decompress(data[int(start):int(end) + 1])\n"
                               "    print('same' if member == open(original, 'rb').read() else 'differs', original)\n");
    std::string command = "python3 " + testsupport::ShellWord((work / "inflate.py").string()) + " " +
                          testsupport::ShellWord(setupExe.string());
    size_t expected = 0;
    const auto add = [&](const Member& member, int32_t offset, const fs::path& original) {
        command += " " + testsupport::ShellWord(std::to_string(offset + member.dataStart) + "|" +
                                                std::to_string(offset + member.endPosition) + "|" + original.string());
        ++expected;
    };
    add(setup1[0], setup1Start, kBin + "/setup/driver/QuilleryInstall");
    for (const Member& member : files1) add(member, files1Start, m.HostPath(member.name));
    const ToolRun inflated = testsupport::RunProgramProcess(command);
    ASSERT_EQ(inflated.exitCode, 0) << inflated.err;
    const std::vector<std::string> verdicts = testsupport::OutputLines(inflated.out);
    EXPECT_EQ(verdicts.size(), expected);
    for (const std::string& verdict : verdicts) EXPECT_EQ(verdict.rfind("same ", 0), 0u) << verdict;
}

// A fresh user machine (current in this process too) with the built
// setup.exe downloaded to C:\Downloads.
class UserMachine {
public:
    UserMachine(const char* windows, const fs::path& setupExe) : machine(windows) {
        testsupport::PlaceProgram(setupExe, machine.HostPath("C:\\Downloads\\setup.exe"));
    }
    ToolRun Run(const std::string& arguments) const {
        return testsupport::RunMachineTool(testsupport::MachineOption(machine.Folder()) + arguments);
    }
    std::string Export(const std::string& key) const { return Run("reg export '" + key + "'").out; }

    testsupport::FreshMachine machine;
};

// setup.exe -q with the program file in use: exit code 3, the restart
// completes the installation quietly; then the Add/Remove entry's command
// removes everything.
void InstallWithAFileInUseAndRemove(const UserMachine& user) {
    const std::string log = win32::GetTempPath() + "Quillery Setup.log";
    testsupport::PlaceBytes("the old program", kApp + "\\Quillery.exe");
    const win32::HANDLE held =
        win32::CreateFile(kApp + "\\Quillery.exe", win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, win32::INVALID_HANDLE_VALUE);
    const ToolRun run = user.Run("run 'C:\\Downloads\\setup.exe' -q");
    win32::CloseHandle(held);
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    const std::vector<std::string> out = testsupport::OutputLines(run.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), "Quillery 1.0.0.23 setup (log " + log + ")");
    EXPECT_NE(run.out.find(kApp + "\\Quillery.exe is in use and is replaced by it at the next start of Windows"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("written " + kApp + "\\Tools\\hcrtf.exe: new file"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("made link "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("made registry key HKEY_CLASSES_ROOT\\.qpx"), std::string::npos) << run.out;
    EXPECT_EQ(out.back(), "installed; Windows must restart to complete the installation");
    EXPECT_TRUE(win32::PendingRestartRequest().has_value());
    EXPECT_EQ(testsupport::MachineFileBytes(kApp + "\\Quillery.exe"), "the old program");

    const ToolRun boot = user.Run("reboot");
    EXPECT_EQ(boot.exitCode, 0) << boot.out << boot.err;
    EXPECT_EQ(boot.err.find("Quillery Install:"), std::string::npos) << "the resumed run is quiet: " << boot.err;
    for (const testsupport::ProductFile& file : testsupport::kProductFiles) {
        if (std::string(file.source) == "C:\\Quorvel") continue;  // the uninstaller is the built program
        EXPECT_EQ(testsupport::MachineFileBytes(kApp + file.destination), testsupport::BuiltContent(file))
            << file.destination;
    }
    const std::string logText = testsupport::MachineFileBytes(log);
    EXPECT_NE(logText.find("completing the installation after the restart"), std::string::npos) << logText;
    EXPECT_EQ(logText.substr(logText.size() - 11), "installed\r\n") << logText;
    EXPECT_FALSE(win32::PendingRestartRequest().has_value());
    // The resumed run removed the loader's temporary copy without a word.
    std::string temp = user.Run("ls " + testsupport::ShellWord(win32::GetTempPath())).out;
    for (char& c : temp) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(temp.find("QLD"), std::string::npos) << temp;
    EXPECT_EQ(boot.out.find("(deleted)"), std::string::npos) << "the program's own name: " << boot.out;
    EXPECT_EQ(user.Export("HKLM\\SOFTWARE\\TARN").find("Install"), std::string::npos)
        << "the installation key is removed";

    const std::string entry = user.Export("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery");
    std::smatch found;
    const std::regex uninstallString(R"re("UninstallString"="(.*)\.exe (.*)")re");
    const bool hasCommand = std::regex_search(entry, found, uninstallString);
    ASSERT_TRUE(hasCommand) << entry;
    const std::string program = std::regex_replace(found[1].str(), std::regex(R"re(\\\\)re"), "\\") + ".exe";
    const ToolRun uninstall =
        user.Run("run " + testsupport::ShellWord(program) + " /Q " + testsupport::ShellWord(found[2]));
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.out << uninstall.err;
    const ToolRun second = user.Run("reboot");
    EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_EQ(win32::GetFileAttributes(kApp), win32::INVALID_FILE_ATTRIBUTES)
        << user.Run("ls '" + kApp + "'").out << uninstall.out << second.out;
    EXPECT_EQ(user.Export("HKCR\\.qpx"), "") << "the file type is gone";
    EXPECT_EQ(user.Export("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery"), "");
}

// One test, so that the distribution is built once: the setup program
// compresses itself into setup.1, which takes a while in a sanitizer build.
TEST(DistributionPath, BuildInstallUnattendedRestartAndRemove) {
    // The programs started from here leave the font library's caches to
    // the leak checker as the test executables do.
    setenv("LSAN_OPTIONS", "suppressions=" QUILLERY_TEST_DIR "/../install/lsan.supp", 1);
    testsupport::TempDir buildDir("quillery-build-machine");
    // The library search path names a folder that is not there before the
    // root directory, which the build passes over.
    const testsupport::BuildMachine m(buildDir / "m", kDistribution, "C:\\Nothing;$(Q32V52)");
    const ToolRun build = m.Build();
    ASSERT_EQ(build.exitCode, 0) << build.out << build.err;
    const fs::path setupExe = m.HostPath(kDistribution + "\\setup.exe");
    {
        SCOPED_TRACE("the built setup.exe");
        CheckBuiltSetup(m, build, setupExe);
    }
    for (const char* windows : {"98", "XP"}) {
        SCOPED_TRACE(windows);
        const UserMachine user(windows, setupExe);
        InstallWithAFileInUseAndRemove(user);
    }
    {
        SCOPED_TRACE("a failing install");
        const UserMachine user("XP", setupExe);
        const ToolRun run = user.Run("run 'C:\\Downloads\\setup.exe' -q '-tQ:\\Nowhere' '-lC:\\setup.log'");
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        const std::vector<std::string> steps = testsupport::OutputLines(testsupport::MachineFileBytes("C:\\setup.log"));
        ASSERT_FALSE(steps.empty());
        EXPECT_NE(steps.back().find("failed: "), std::string::npos) << steps.back();
        EXPECT_NE(steps.back().find("Q:\\Nowhere"), std::string::npos) << steps.back();
    }
}

}  // namespace
