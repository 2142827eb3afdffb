// The floppy path as processes: on a build machine "QuilleryInstall -b"
// builds the self-extracting setup.exe; on a Windows 98 machine
// "setup.exe *TODISK" copies the installation onto floppies (the loader and
// setup.1 on the first disk, files.1 split over it and the next ones), and
// "A:\setup.exe -q" installs from them. Each disk prompt is answered as a
// user answers it: by putting the next disk into drive A: with the machine
// tool while the program waits. The clean-up batch of the install runs
// without a word.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <thread>

#include "outside/machine_tool_process.h"
#include "test_support/build_machine.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/product_files.h"
#include "test_support/temp_dir.h"
#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/floppy.h"

using testsupport::ToolRun;
namespace fs = std::filesystem;

extern char** environ;

namespace {

const std::string kBin = QUILLERY_BINARY_DIR;
const std::string kApp = "C:\\Program Files\\Tamsel Technologies\\Quillery";
const std::string kDistribution = "C:\\Quillery\\Distribution";

ToolRun Tool(const fs::path& machine, const std::string& arguments) {
    return testsupport::RunMachineTool(testsupport::MachineOption(machine) + arguments);
}

// Bytes that do not compress, so that the archive spans several disks.
std::string MadeBytes(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x >> 24);
    }
    return bytes;
}

size_t ProductFileSize(int32_t id) {
    static const size_t sizes[] = {200000, 1200000, 300000, 700000, 250000, 2000, 15000};  // by unique ID
    return sizes[id];
}

int32_t Int32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
    return int32_t(v);
}

int64_t WholeSectors(int64_t bytes) {
    return (bytes + win32::kFloppySectorSize - 1) / win32::kFloppySectorSize * win32::kFloppySectorSize;
}

// The machine tool run in the background, its output kept in files.
class BackgroundTool {
public:
    BackgroundTool(const fs::path& machine, const std::string& arguments, const fs::path& work)
        : out_(work / "out.txt"), err_(work / "err.txt") {
        const std::string command = "exec " + kBin + "/outside/machine " + testsupport::MachineOption(machine) +
                                    arguments + " >" + testsupport::ShellWord(out_.string()) + " 2>" +
                                    testsupport::ShellWord(err_.string()) + " </dev/null";
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    }
    ~BackgroundTool() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    BackgroundTool(const BackgroundTool&) = delete;
    BackgroundTool& operator=(const BackgroundTool&) = delete;

    bool Started() const { return pid_ > 0; }
    // The exit code once the tool has ended.
    std::optional<int> Ended() {
        int status = 0;
        if (!ended_ && waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return ended_ ? std::optional<int>(code_) : std::nullopt;
    }
    std::string Out() const { return fs::exists(out_) ? testsupport::ReadHostFile(out_) : ""; }
    std::string Err() const { return fs::exists(err_) ? testsupport::ReadHostFile(err_) : ""; }

private:
    fs::path out_, err_;
    pid_t pid_ = 0;
    bool ended_ = false;
    int code_ = -1;
};

bool Started(const BackgroundTool& run) {
    EXPECT_TRUE(run.Started());
    return run.Started();
}

struct PromptedRun {
    int exitCode = -1;
    std::string out, err;
    std::vector<int> disks;  // the disk numbers asked for, in order
};

// Runs `machine run ARGUMENTS` and answers each prompt on its standard
// error (`prompt`, a pattern whose group is the disk number N) by putting
// the disk labelled DISKN into drive A:.
PromptedRun RunAnsweringDiskPrompts(const fs::path& m, const std::string& arguments, const std::string& prompt) {
    testsupport::TempDir work;
    BackgroundTool run(m, "run " + arguments, work.path());
    PromptedRun result;
    if (!Started(run)) return result;
    const std::regex asked(prompt);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!run.Ended()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "no end after ten minutes: " << run.Err();
            return result;
        }
        const std::string err = run.Err();
        size_t seen = 0;
        for (auto it = std::sregex_iterator(err.begin(), err.end(), asked); it != std::sregex_iterator(); ++it, ++seen)
            if (seen == result.disks.size()) {
                result.disks.push_back(std::stoi((*it)[1]));
                const ToolRun insert = Tool(m, "floppy insert DISK" + std::to_string(result.disks.back()));
                EXPECT_EQ(insert.exitCode, 0) << insert.err;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    result.exitCode = *run.Ended();
    result.out = run.Out();
    result.err = run.Err();
    return result;
}

// Folders the loader left in the machine's temporary folder.
std::vector<std::string> TemporaryFolders() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(testsupport::HostOf(win32::GetTempPath())))
        if (entry.is_directory()) names.push_back(entry.path().filename());
    return names;
}

// One test: the distribution is built once (the setup program compresses
// itself into setup.1, which takes a while in a sanitizer build).
TEST(FloppyPath, ToDiskCopiesTheInstallationOntoSeveralFloppiesAndTheyInstallIt) {
    setenv("LSAN_OPTIONS", "suppressions=" QUILLERY_TEST_DIR "/../install/lsan.supp", 1);
    // The product's tree on the build machine holds bytes that do not
    // compress, so that files.1 spans several disks.
    const testsupport::TempDir buildDir("quillery-build-machine");
    const testsupport::BuildMachine builder(buildDir / "m", kDistribution);
    for (const testsupport::ProductFile& file : testsupport::kProductFiles)
        testsupport::WriteHostFile(builder.HostPath(std::string(file.source) + "\\" + file.name),
                                   MadeBytes(ProductFileSize(file.id), uint32_t(file.id)));
    const ToolRun build = builder.Build();
    ASSERT_EQ(build.exitCode, 0) << build.out << build.err;
    const std::string setup = testsupport::ReadHostFile(builder.HostPath(kDistribution + "\\setup.exe"));

    // The user's machine, current here too, with the downloaded setup.exe
    // and a first disk just large enough for the loader, setup.1 and the
    // start of files.1 (the loader and the setup program are large in a
    // sanitizer build); the next disks are 1.44 MB floppies.
    const testsupport::FreshMachine user("98");
    const fs::path u = user.Folder();
    testsupport::PlaceBytes(setup, "C:\\Downloads\\setup.exe");
    const std::string trailer = setup.substr(setup.size() - 56);
    const int32_t setup1Start = Int32At(trailer, 16), setup1End = Int32At(trailer, 20);
    const int64_t files1OnDisk1 = 256 * 1024;
    win32::InsertFloppy("DISK1", WholeSectors(setup1Start + 56) + WholeSectors(setup1End - setup1Start + 1) +
                                     files1OnDisk1);
    const std::vector<std::string> temporaryBefore = TemporaryFolders();

    const PromptedRun transfer =
        RunAnsweringDiskPrompts(u, "'C:\\Downloads\\setup.exe' '*TODISK'", "Please insert disk (\\d+)");
    ASSERT_EQ(transfer.exitCode, 0) << transfer.out << transfer.err;
    EXPECT_EQ(transfer.disks, (std::vector<int>{2, 3, 1})) << "the first disk again for the table of the members: "
                                                          << transfer.err;
    EXPECT_EQ(TemporaryFolders(), temporaryBefore) << "the loader removed the setup program's copy";
    win32::InsertFloppy("DISK1");
    EXPECT_EQ(testsupport::MachineFileBytes("A:\\setup.1"),
              setup.substr(size_t(setup1Start), size_t(setup1End - setup1Start + 1)));
    const std::string loader = testsupport::MachineFileBytes("A:\\setup.exe");
    EXPECT_EQ(loader.substr(0, size_t(setup1Start)), setup.substr(0, size_t(setup1Start)));
    EXPECT_EQ(loader.substr(size_t(setup1Start)), std::string("\x0eNOTSELFEXTRACT", 15) + std::string(41, '\0'));
    win32::InsertFloppy("DISK3");
    EXPECT_TRUE(win32::GetFileAttributes("A:\\files.3") != win32::INVALID_FILE_ATTRIBUTES) << "the last volume";

    // The install from the floppies, unattended: the disks are asked for
    // in turn; the clean-up batch (which always erases a file that is not
    // there) says nothing.
    win32::InsertFloppy("DISK1");
    const PromptedRun install = RunAnsweringDiskPrompts(u, "'A:\\setup.exe' -q", "Please insert disk #(\\d+)");
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    EXPECT_EQ(install.disks, (std::vector<int>{2, 3})) << install.err;
    for (const testsupport::ProductFile& file : testsupport::kProductFiles)
        EXPECT_TRUE(testsupport::MachineFileBytes(kApp + file.destination) ==
                    MadeBytes(ProductFileSize(file.id), uint32_t(file.id)))
            << file.destination;
    EXPECT_EQ(install.err.find("File not found"), std::string::npos) << install.err;
    EXPECT_EQ(install.err.find("Could Not Find"), std::string::npos) << install.err;
    EXPECT_EQ(TemporaryFolders(), temporaryBefore) << "the install removed its temporary copy";
}

}  // namespace
