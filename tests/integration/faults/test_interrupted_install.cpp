// The product's own setup killed (SIGKILL) at points of an unattended run
// on fresh 98 and XP machines: while it extracts, makes links and writes
// keys, as its steps' lines say, and while it waits for the restart it
// asked for. Nothing half-written is left in a destination, and running the
// same setup again (and restarting, when a restart was asked for)
// completes the installation: the machine then equals the one a clean run
// makes, apart from the setup's log. The setup runs with the product's
// declaration beside it, in which the help compiler's library is a shared
// DLL, so that its use count is compared too: a killed run and the run
// that completes it count the library once.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "outside/machine_tool_process.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/product_archive.h"
#include "test_support/product_files.h"
#include "test_support/temp_dir.h"
#include "win32/attributes.h"
#include "win32/file_operations.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/machine.h"

extern char** environ;

namespace {

const std::string kApp = "C:\\Program Files\\Tamsel Technologies\\Quillery";
const std::filesystem::path kDriver = std::filesystem::path(QUILLERY_BINARY_DIR) / "setup/driver";
// The count of the shared library, as the machine tool exports it.
const std::string kLibraryCounted =
    "\"C:\\\\Program Files\\\\Tamsel Technologies\\\\Quillery\\\\Tools\\\\hwdll.dll\"=dword:00000001";

using testsupport::ProductFile;
constexpr const auto& kFiles = testsupport::kProductFiles;

// A file's content: large enough that extracting it takes a while, and
// incompressible.
std::string Content(const ProductFile& file) {
    std::mt19937 random(uint32_t(file.id) + 1);
    std::string bytes = std::string("the new ") + file.name + "\n";
    bytes.resize(400 * 1024);
    for (size_t i = 64; i < bytes.size(); ++i) bytes[i] = char(random());
    return bytes;
}

// The machine's files (host paths below the machine folder, without the
// setup's log) with their bytes, and its whole registry as text.
struct MachineState {
    std::map<std::string, std::string> files;
    std::string registry;
};

class InterruptedInstall : public ::testing::TestWithParam<const char*> {
protected:
    InterruptedInstall() {
        // The setup program is started from here: its leak checker leaves
        // the font library's caches alone, and it runs unattended.
        setenv("LSAN_OPTIONS", "suppressions=" QUILLERY_TEST_DIR "/../install/lsan.supp", 1);
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
    }

    // A fresh machine with the distribution: files.1 in C:\dist. The setup
    // program runs from a host folder (seen through Z:); it is large under
    // the sanitizers, and only read.
    std::unique_ptr<testsupport::FreshMachine> NewMachine() {
        auto machine = std::make_unique<testsupport::FreshMachine>(GetParam(), "Ann");
        if (archive_.empty()) {
            testsupport::PackProductFiles("C:\\dist\\files.1", Content, colFastest);
            archive_ = testsupport::MachineFileBytes("C:\\dist\\files.1");
            for (const ProductFile& file : kFiles) win32::DeleteFile(std::string(file.source) + "\\" + file.name);
        } else {
            testsupport::PlaceBytes(archive_, "C:\\dist\\files.1");
        }
        return machine;
    }

    // Runs the setup (-q from C:\dist) on the current machine; it is killed
    // once it has printed `killAfter` lines (when that is >= 0) or a line
    // holding `killAt` (when that is not empty), unless it ends first.
    // Returns its lines and exit code (-1 killed). The leak checker looks at
    // the end of a clean run only: at every end it takes a second of the
    // sanitizers' time, and the runs after a kill go the same way.
    std::pair<std::vector<std::string>, int> RunSetup(int killAfter, const std::string& killAt = "",
                                                      bool checkLeaks = false) const {
        const std::string& program = program_;
        const std::string machineVariable =
            "QUILLERY_MACHINE=" + std::filesystem::absolute(win32::CurrentMachine().Folder()).string();
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("QUILLERY_MACHINE=", 0) == 0) continue;
            // The last setting of an option counts.
            env.push_back(entry.rfind("ASAN_OPTIONS=", 0) == 0 && !checkLeaks ? entry + ":detect_leaks=0" : entry);
        }
        env.push_back(machineVariable);
        std::vector<std::string> argv = {program, "-sC:\\dist", "-q"};
        std::vector<char*> argvPointers, envPointers;
        for (std::string& a : argv) argvPointers.push_back(a.data());
        for (std::string& e : env) envPointers.push_back(e.data());
        argvPointers.push_back(nullptr);
        envPointers.push_back(nullptr);

        int pipeFds[2];
        if (pipe(pipeFds) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addchdir_np(&actions, testsupport::HostOf("C:\\dist").c_str());
        pid_t pid = 0;
        const int error =
            posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (error != 0) throw std::runtime_error("the setup program cannot be started");

        std::vector<std::string> lines;
        std::string pending;
        bool killed = false;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
            pending.append(buffer, size_t(n));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                lines.push_back(pending.substr(0, end));
                const bool point = (killAfter >= 0 && int(lines.size()) >= killAfter) ||
                                   (!killAt.empty() && lines.back().find(killAt) != std::string::npos);
                if (!killed && point) {
                    kill(pid, SIGKILL);
                    killed = true;
                }
            }
        }
        close(pipeFds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        return {lines, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

    MachineState State() const {
        MachineState state;
        const std::filesystem::path folder = win32::CurrentMachine().Folder();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string relative = entry.path().lexically_relative(folder).string();
            if (!entry.is_regular_file() || relative.ends_with("Quillery Setup.log")) continue;
            // The machine's own bookkeeping (registry database, locks) is
            // compared through what it holds, below.
            if (relative.find("drive_") != 0 || relative.find("drive_c/dist/") == 0) continue;
            state.files[relative] = testsupport::ReadHostFile(entry.path());
        }
        state.registry = testsupport::RunMachineTool(testsupport::MachineOption(folder) + "reg export").out;
        return state;
    }

    // The files of `state` that differ from those of `clean`, or that only
    // one of them has.
    static std::vector<std::string> Differing(const MachineState& state, const MachineState& clean) {
        std::vector<std::string> differing;
        for (const auto& [path, bytes] : state.files)
            if (!clean.files.contains(path) || clean.files.at(path) != bytes) differing.push_back(path);
        for (const auto& [path, bytes] : clean.files)
            if (!state.files.contains(path)) differing.push_back(path);
        return differing;
    }

    // Temporary files a killed extraction could leave in the destination.
    static std::vector<std::string> StrayFiles(const MachineState& state) {
        std::vector<std::string> stray;
        for (const auto& [path, bytes] : state.files)
            if (path.find("Tamsel Technologies") != std::string::npos && (path.ends_with(".qrv") || path.ends_with(".tmp")))
                stray.push_back(path);
        return stray;
    }

    std::string archive_;
    // The setup program (a link to the built one, or a copy) with the
    // declaration beside it.
    testsupport::TempDir programDir_{"quillery-faults-setup"};
    const std::string program_ = PlaceProgram(programDir_.path());

private:
    static std::string PlaceProgram(const std::filesystem::path& dir) {
        const std::filesystem::path program = dir / "QuilleryInstall";
        std::error_code linkError;
        std::filesystem::create_hard_link(kDriver / "QuilleryInstall", program, linkError);
        if (linkError) std::filesystem::copy_file(kDriver / "QuilleryInstall", program);
        std::string declaration = testsupport::ReadHostFile(kDriver / "MainUnit.dfm");
        const std::string library = "    FileName = 'hwdll.dll'\r\n";
        const size_t at = declaration.find(library);
        if (at == std::string::npos) throw std::runtime_error("the declaration has no hwdll.dll");
        declaration.insert(at + library.size(), "    UpdateDLLCounter = True\r\n");
        testsupport::WriteHostFile(dir / "QuilleryInstall.dfm", declaration);
        return program.string();
    }
};

TEST_P(InterruptedInstall, ARunKilledAnywhereIsCompletedByRunningTheSetupAgain) {
    MachineState clean;
    std::vector<std::string> steps;
    {
        const auto machine = NewMachine();
        const auto [lines, exitCode] = RunSetup(-1, "", true);
        ASSERT_EQ(exitCode, 0);
        steps = lines;
        clean = State();
        ASSERT_NE(clean.registry.find(kLibraryCounted), std::string::npos) << clean.registry;
        for (const ProductFile& file : kFiles)
            ASSERT_EQ(testsupport::MachineFileBytes(kApp + file.destination), Content(file)) << file.name;
    }
    ASSERT_GE(steps.size(), 8u);
    // Kill points spread over the run: while it extracts the first files,
    // while it makes links, while it writes the last keys.
    const int count = int(steps.size());
    for (const int killAfter : {3, count / 2, count - 2}) {
        SCOPED_TRACE("killed after \"" + steps[size_t(killAfter - 1)] + "\"");
        const auto machine = NewMachine();
        const auto [killedLines, killedExit] = RunSetup(killAfter);
        (void)killedLines;
        (void)killedExit;
        const MachineState interrupted = State();
        EXPECT_EQ(StrayFiles(interrupted), std::vector<std::string>{});
        for (const ProductFile& file : kFiles) {
            const std::string path = kApp + file.destination;
            if (win32::GetFileAttributes(path) != win32::INVALID_FILE_ATTRIBUTES) {
                EXPECT_EQ(testsupport::MachineFileBytes(path), Content(file)) << "whole or absent: " << file.name;
            }
        }
        const auto [lines, exitCode] = RunSetup(-1);
        EXPECT_EQ(exitCode, 0) << (lines.empty() ? "" : lines.back());
        const MachineState after = State();
        EXPECT_EQ(after.registry, clean.registry);
        EXPECT_EQ(Differing(after, clean), std::vector<std::string>{});
    }

    // A run that found the program in use asked for a restart and was
    // killed while it waited for it; the user runs the setup again instead
    // of restarting, and restarts later: the resumed run the first one
    // registered finds nothing left to do.
    {
        SCOPED_TRACE("killed while it waits for the restart");
        const auto machine = NewMachine();
        testsupport::PlaceBytes("the old program", kApp + "\\Quillery.exe");
        const win32::HANDLE held = win32::CreateFile(kApp + "\\Quillery.exe", win32::GENERIC_READ, 0, nullptr,
                                                     win32::OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, win32::INVALID_HANDLE_VALUE);
        const auto [waiting, waitingExit] = RunSetup(-1, "restart requested");
        win32::CloseHandle(held);
        (void)waitingExit;
        ASSERT_TRUE(std::any_of(waiting.begin(), waiting.end(), [](const std::string& line) {
            return line.find("restart requested") != std::string::npos;
        }));
        const auto [lines, exitCode] = RunSetup(-1);
        EXPECT_EQ(exitCode, 0) << (lines.empty() ? "" : lines.back());
        // The file that waited beside the program for the restart went with
        // its move: the program was written in place.
        EXPECT_EQ(win32::GetFileAttributes(kApp + "\\Quillery.1"), win32::INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(testsupport::MachineFileBytes(kApp + "\\Quillery.exe"), Content(kFiles[1])) << kFiles[1].name;
        const testsupport::ToolRun boot =
            testsupport::RunMachineTool(testsupport::MachineOption(win32::CurrentMachine().Folder()) + "reboot");
        EXPECT_EQ(boot.exitCode, 0) << boot.out << boot.err;
        const MachineState after = State();
        EXPECT_EQ(after.registry, clean.registry);
        EXPECT_EQ(Differing(after, clean), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, InterruptedInstall, ::testing::Values("98", "XP"));

}  // namespace
