// Quillery as a user starts it, as real processes: its setup installs the
// product's tree onto fresh 98 and XP machines, then "machine run" opens
// the Start-menu link and a .qpx document (through the class the setup
// registered) on a virtual display. The process that shows Quillery's
// about box must be the installed program, started from its link in its
// folder, and with the document on its command line; the main window after
// the about box shows the document's project, so it differs from the one
// started without a document. Both windows are saved as screenshots in the
// build tree (screenshots/shell/).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "outside/machine_tool_process.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/product_archive.h"
#include "test_support/program_process.h"
#include "test_support/temp_dir.h"
#include "win32/attributes.h"
#include "win32/shell/shell_folder_locations.h"

using testsupport::ToolRun;

namespace {

const std::string kApp = "C:\\Program Files\\Tamsel Technologies\\Quillery";
const std::string kBuild = QUILLERY_BINARY_DIR;
const std::string kDocument = "C:\\My Help\\sample.qpx";

// What the session script saw of the process that showed the about box.
struct StartedProcess {
    std::filesystem::path program;        // its program file
    std::filesystem::path folder;         // its working folder
    std::vector<std::string> arguments;   // after the program's name
    std::vector<std::string> windows;     // the names of its windows at the end
};

StartedProcess ReadProcess(const std::filesystem::path& out) {
    std::istringstream in(testsupport::ReadHostFile(out / "process.txt"));
    StartedProcess process;
    std::string line;
    std::getline(in, line);
    process.program = line;
    std::getline(in, line);
    process.folder = line;
    std::getline(in, line);  // the program's name
    while (std::getline(in, line)) process.arguments.push_back(line);
    std::istringstream windows(testsupport::ReadHostFile(out / "windows.txt"));
    while (std::getline(windows, line)) process.windows.push_back(line);
    return process;
}

class ShellStart : public ::testing::TestWithParam<const char*> {
protected:
    ShellStart() {
        // The setup program leaves the font library's caches to the leak
        // checker as the test executables do.
        setenv("LSAN_OPTIONS", "suppressions=" QUILLERY_TEST_DIR "/../install/lsan.supp", 1);
        // No display: the setup program runs unattended by itself.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
        // The distribution: the built Quillery and stand-ins for the other
        // files, stored without compression (the program is large in a
        // sanitizer build).
        testsupport::PackProductFiles(
            "C:\\dist\\files.1",
            [](const testsupport::ProductFile& file) {
                return std::string(file.name) == "Quillery.exe" ? testsupport::ReadHostFile(kBuild + "/helptool/Quillery")
                                                                : std::string("the new ") + file.name;
            },
            colNone);
        PlaceProgram(kBuild + "/setup/driver/QuilleryInstall", "C:\\setup\\QuilleryInstall.exe");
        for (const char* name : {"sample.qpx", "sample.bmp"})
            std::filesystem::copy_file(std::string(QUILLERY_TEST_DIR "/../../../examples/") + name,
                                       testsupport::HostOf(testsupport::PlaceBytes("", "C:\\My Help\\" + std::string(name))),
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // A copy, not a link: the machine's share locks follow the host file.
    static void PlaceProgram(const std::string& hostProgram, const std::string& windowsPath) {
        testsupport::PlaceBytes("", windowsPath);
        std::filesystem::copy_file(hostProgram, testsupport::HostOf(windowsPath),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    ToolRun Tool(const std::string& arguments) const {
        return testsupport::RunMachineTool(testsupport::MachineOption(machine.Folder()) + arguments);
    }

    // Opens `target` on a virtual display as the shell does; what the
    // session saw goes to `out`.
    ToolRun Session(const std::filesystem::path& out, const std::string& target) const {
        return testsupport::RunProgramProcess(
            "timeout 130 " +
            testsupport::OnOwnDisplay(
                testsupport::ShellWord(QUILLERY_TEST_DIR "/quillery_session.sh") + " " +
                testsupport::ShellWord(out.string()) + " " + testsupport::ShellWord(kBuild + "/outside/machine") + " " +
                testsupport::ShellWord(machine.Folder().string()) + " " + testsupport::ShellWord(target)));
    }

    // The Start-menu link to the program (the user's Programs folder or,
    // where the system puts it, the one of all users).
    std::string ProgramLink() const {
        for (int32_t folder : {win32::CSIDL_PROGRAMS, win32::CSIDL_COMMON_PROGRAMS}) {
            std::string programs;
            if (!win32::SHGetSpecialFolderPath(nullptr, programs, folder, false)) continue;
            const std::string link = programs + "\\Tamsel Technologies\\Quillery\\Quillery.LNK";
            if (win32::GetFileAttributes(link) != win32::INVALID_FILE_ATTRIBUTES) return link;
        }
        return "";
    }

    // The number of pixels two screenshots differ in.
    static long Differ(const std::filesystem::path& a, const std::filesystem::path& b) {
        const ToolRun run = testsupport::RunProgramProcess("compare -metric AE " + testsupport::ShellWord(a.string()) +
                                                           " " + testsupport::ShellWord(b.string()) + " null:");
        return std::atol(run.err.c_str());
    }

    testsupport::FreshMachine machine{GetParam()};
    const std::filesystem::path shots = std::filesystem::path(kBuild) / "screenshots" / "shell" / GetParam();
};

TEST_P(ShellStart, TheLinkAndADocumentStartTheInstalledQuillery) {
    const ToolRun setup = Tool("run 'C:\\setup\\QuilleryInstall.exe' '-sC:\\dist'");
    ASSERT_EQ(setup.exitCode, 0) << setup.out << setup.err;
    const std::filesystem::path installed = std::filesystem::canonical(testsupport::HostOf(kApp + "\\Quillery.exe"));
    const std::string link = ProgramLink();
    ASSERT_FALSE(link.empty()) << "no Start-menu link";

    const ToolRun fromLink = Session(shots / "link", link);
    ASSERT_EQ(fromLink.exitCode, 0) << fromLink.out << fromLink.err;
    const StartedProcess linked = ReadProcess(shots / "link");
    EXPECT_EQ(linked.program, installed);
    EXPECT_EQ(linked.folder, installed.parent_path()) << "the link's working folder";
    EXPECT_TRUE(linked.arguments.empty());
    const std::vector<std::string> mainWindowOnly{"Windows Quillery"};
    EXPECT_EQ(linked.windows, mainWindowOnly);

    const ToolRun fromDocument = Session(shots / "document", kDocument);
    ASSERT_EQ(fromDocument.exitCode, 0) << fromDocument.out << fromDocument.err;
    const StartedProcess opened = ReadProcess(shots / "document");
    EXPECT_EQ(opened.program, installed);
    EXPECT_EQ(opened.arguments, std::vector<std::string>{kDocument});
    EXPECT_EQ(opened.windows, mainWindowOnly) << "no message about the document";
    EXPECT_GT(Differ(shots / "link" / "main.png", shots / "document" / "main.png"), 0)
        << "the main window shows the document's project";
}

INSTANTIATE_TEST_SUITE_P(Windows, ShellStart, ::testing::Values("98", "XP"));

}  // namespace
