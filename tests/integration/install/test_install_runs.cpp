// The setup program run as Windows runs it, through the machine tool: the
// product's declared tree installed from files.1 onto fresh 98 and XP
// machines with a file in use, the restart the run asks for, "machine
// reboot" resuming it with -r until the installation is complete; and a run
// from the loader's temporary copy (-c) that removes the copy at its end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "archive/cmp_TQrvlCompress.h"
#include "outside/machine_tool_process.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/file_contents.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/process/restart.h"
#include "win32/shell/shell_folder_locations.h"
#include "test_support/temp_dir.h"
#include "test_support/product_archive.h"
#include "test_support/product_files.h"
#include "win32/registry/registry.h"

using testsupport::ToolRun;

namespace {

const std::string kApp = "C:\\Program Files\\Tamsel Technologies\\Quillery";
const std::string kProgram = std::string(QUILLERY_BINARY_DIR) + "/setup/driver/QuilleryInstall";
const std::string kLoader = std::string(QUILLERY_BINARY_DIR) + "/outside/loader/QuorvelLoadProgram.exe";

using testsupport::ProductFile;
constexpr const auto& kFiles = testsupport::kProductFiles;

std::string Content(const ProductFile& file) { return std::string("the new ") + file.name; }

class InstallRuns : public ::testing::TestWithParam<const char*> {
protected:
    InstallRuns() {
        // The programs started from here leave the font library's caches
        // to the leak checker as the test executables do.
        setenv("LSAN_OPTIONS", "suppressions=" QUILLERY_TEST_DIR "/lsan.supp", 1);
        // No display: the setup program runs unattended by itself.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
        // The distribution: files.1 in C:\dist, the setup program beside it.
        testsupport::PackProductFiles("C:\\dist\\files.1", Content);
    }
    ToolRun Tool(const std::string& arguments) const {
        return testsupport::RunMachineTool(testsupport::MachineOption(machine.Folder()) + arguments);
    }
    // Places the setup program in the machine under `windowsPath`, copied
    // on the host (it is large in a sanitizer build). A copy, not a link:
    // the machine's share locks follow the host file, and tests running at
    // the same time must not see each other's programs in use.
    void PlaceProgram(const std::string& windowsPath, const std::string& program = kProgram) const {
        testsupport::PlaceBytes("", windowsPath);
        std::filesystem::copy_file(program, testsupport::HostOf(windowsPath),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::string Export(const std::string& key) const { return Tool("reg export '" + key + "'").out; }

    testsupport::FreshMachine machine{GetParam()};
};

TEST_P(InstallRuns, AFileInUseIsReplacedAtTheRestartAndTheResumedRunCompletes) {
    const bool nt = win32::IsNTFamily(machine.Machine().Config().version);
    PlaceProgram("C:\\setup\\QuilleryInstall.exe");
    testsupport::PlaceBytes("the old program", kApp + "\\Quillery.exe");
    const win32::HANDLE held =
        win32::CreateFile(kApp + "\\Quillery.exe", win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, win32::INVALID_HANDLE_VALUE);

    const ToolRun run = Tool("run 'C:\\setup\\QuilleryInstall.exe' '-sC:\\dist'");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    win32::CloseHandle(held);
    // Everything else is in place; the program waits for the restart.
    for (const ProductFile& file : kFiles) {
        if (std::string(file.name) == "Quillery.exe") continue;
        EXPECT_EQ(testsupport::MachineFileBytes(kApp + file.destination), Content(file)) << file.name;
    }
    EXPECT_EQ(testsupport::MachineFileBytes(kApp + "\\Quillery.exe"), "the old program");
    EXPECT_TRUE(win32::PendingRestartRequest().has_value());
    const std::string runOnce = Export(std::string(nt ? "HKCU" : "HKLM") +
                                       "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce");
    EXPECT_NE(runOnce.find("\"QuorvelUnfinished\"=\"\\\"C:\\\\setup\\\\QuilleryInstall.exe\\\" -r \\\"-sC:\\\\dist\\\"\""),
              std::string::npos)
        << runOnce;
    EXPECT_NE(Export("HKLM\\SOFTWARE\\TARN\\Install").find("Unfinished"), std::string::npos);

    const ToolRun boot = Tool("reboot");
    EXPECT_EQ(boot.exitCode, 0) << boot.out << boot.err;
    EXPECT_NE(boot.out.find("QuorvelUnfinished"), std::string::npos) << boot.out;
    EXPECT_EQ(testsupport::MachineFileBytes(kApp + "\\Quillery.exe"), "the new Quillery.exe");
    EXPECT_FALSE(win32::PendingRestartRequest().has_value()) << "the resumed run completes without a restart";
    EXPECT_EQ(Export("HKLM\\SOFTWARE\\TARN").find("Install"), std::string::npos) << "the key is removed";
    // The rest of the installation: the class of .qpx files, the links, the
    // Add/Remove entry written with the uninstaller.
    EXPECT_NE(Export("HKCR\\QuilleryProject\\shell\\open\\command")
                  .find("\\\"C:\\\\Program Files\\\\Tamsel Technologies\\\\Quillery\\\\Quillery.exe\\\" \\\"%1\\\""),
              std::string::npos);
    EXPECT_NE(Export("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery").find("UninstallString"),
              std::string::npos);
    bool linked = false;
    for (int32_t folder : {win32::CSIDL_PROGRAMS, win32::CSIDL_COMMON_PROGRAMS}) {
        std::string programs;
        if (win32::SHGetSpecialFolderPath(nullptr, programs, folder, false))
            linked = linked || win32::GetFileAttributes(programs + "\\Tamsel Technologies\\Quillery\\Quillery.LNK") !=
                                   win32::INVALID_FILE_ATTRIBUTES;
    }
    EXPECT_TRUE(linked) << "the Start-menu link to the program";
}

INSTANTIATE_TEST_SUITE_P(Windows, InstallRuns, ::testing::Values("98", "XP"));

class LoaderCopy : public InstallRuns {};

TEST_P(LoaderCopy, TheTemporaryCopyIsRemovedByTheCleanUpBatch) {
    const std::string copy = win32::GetTempPath() + "qi1";
    PlaceProgram(copy + "\\QuilleryInstall.exe");
    testsupport::PlaceBytes("a presetup file", copy + "\\readme.txt");
    const ToolRun version = Tool("version '" + copy + "\\QuilleryInstall.exe'");
    EXPECT_NE(version.out.find("1.0.0.23"), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("040904E4"), std::string::npos) << version.out;

    const ToolRun run = Tool("run '" + copy + "\\QuilleryInstall.exe' '-sC:\\dist' -c");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(testsupport::MachineFileBytes(kApp + "\\Quillery.exe"), "the new Quillery.exe");
    EXPECT_EQ(win32::GetFileAttributes(copy), win32::INVALID_FILE_ATTRIBUTES)
        << "the copy's folder is gone: " << Tool("ls '" + copy + "'").out << run.err;
    const ToolRun temp = Tool("ls '" + win32::GetTempPath() + "'");
    EXPECT_EQ(temp.out.find(".bat"), std::string::npos) << "the batch removed itself: " << temp.out;
    EXPECT_FALSE(win32::PendingRestartRequest().has_value());
}

INSTANTIATE_TEST_SUITE_P(Windows, LoaderCopy, ::testing::Values("XP"));

class BuiltDistribution : public InstallRuns {};

TEST_P(BuiltDistribution, TheBuildsSetupExeInstallsThroughTheLoader) {
    // The build machine: the product's files where the declaration takes
    // them from (placed by the fixture), the component library with the
    // loader, BUILD.INF beside the setup program.
    PlaceProgram("C:\\setup\\QuilleryInstall.exe");
    testsupport::PlaceBytes("C:\\build\r\n", "C:\\setup\\BUILD.INF");
    testsupport::PlaceBytes("", "C:\\Quorvel\\Q32V52.TXT");
    PlaceProgram("C:\\Quorvel\\QuorvelLoadProgram.exe", kLoader);
    testsupport::PlaceBytes("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\PORV\\Q32V52]\r\n\"RootDir\"=\"C:\\\\Quorvel\"\r\n\r\n"
                            "[HKEY_CURRENT_USER\\Software\\PORV\\Q32V52\\Library]\r\n\"Search Path\"=\"$(Q32V52)\"\r\n",
                            "C:\\library.reg");
    ASSERT_EQ(Tool("reg import 'C:\\library.reg'").exitCode, 0);

    const ToolRun build = Tool("run 'C:\\setup\\QuilleryInstall.exe' -b");
    ASSERT_EQ(build.exitCode, 0) << build.out << build.err;
    const ToolRun setupRun = Tool("run 'C:\\build\\setup.exe'");
    EXPECT_EQ(setupRun.exitCode, 0) << setupRun.out << setupRun.err;
    for (const ProductFile& file : kFiles)
        EXPECT_EQ(testsupport::MachineFileBytes(kApp + file.destination), Content(file)) << file.name;
    const ToolRun temp = Tool("ls '" + win32::GetTempPath() + "'");
    EXPECT_EQ(temp.out.find("QuilleryInstall"), std::string::npos) << "the loader's copy is removed: " << temp.out;
}

INSTANTIATE_TEST_SUITE_P(Windows, BuiltDistribution, ::testing::Values("98"));

}  // namespace
