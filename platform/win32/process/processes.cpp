/*
 * Runs the machine's programs on the host. CreateProcess finds the program and checks the current
 * directory, then either starts a host process with posix_spawn or runs a batch file to its end on
 * the spot. The result is one shared ProcessState behind two handles, a process handle and a
 * thread handle. Waits, exit-code queries and termination all go through ProcessState::Poll, which
 * reaps the host child with waitpid and remembers that it ended. A state dropped while its child
 * still runs passes the pid to a list that the next CreateProcess reaps without blocking. The show
 * state reaches the child in an environment variable that GetStartupInfo reads back.
 */
#include "win32/process/processes.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "win32/attributes.h"
#include "win32/codepage.h"
#include "win32/directories.h"
#include "win32/errors.h"
#include "win32/machine.h"
#include "win32/paths.h"
#include "win32/process/batch_interpreter.h"
#include "win32/process/command_line.h"
#include "win32/process/program_search.h"
#include "win32/process/show_commands.h"

extern char** environ;

namespace win32 {

namespace {

// HostEnvironment strips both names from the caller's environment before setting them again, so a
// child never inherits a parent's stale value.
constexpr const char* kMachineVariable = "QUILLERY_MACHINE";
constexpr const char* kShowWindowVariable = "QUILLERY_SHOW_WINDOW";

// Host processes whose handles were closed while they still ran; reaped
// when they have ended, so that none stays a zombie.
std::vector<pid_t>& Orphans() {
    // Function-local static, so the list exists before the first ProcessState destructor can use
    // it.
    static std::vector<pid_t> orphans;
    return orphans;
}

void ReapOrphans() {
    auto& orphans = Orphans();
    // With WNOHANG, waitpid returns 0 while the child runs, and such a child stays listed. It
    // returns the pid once the child has ended and -1 once the child is no longer ours; either way
    // the entry is dropped.
    std::erase_if(orphans, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// A normal exit gives its status byte. A signal gives 128 plus its number, so SIGKILL (9) gives
// 137. Any other status gives 1.
uint32_t ExitCodeOf(int status) {
    if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128u + static_cast<uint32_t>(WTERMSIG(status));
    return 1;
}

// What the process and thread handles of one started program share.
struct ProcessState {
    // A batch state is created with ended already true, so Poll never calls waitpid with this 0.
    pid_t pid = 0;  // the host process; 0 for a batch run
    bool ended = false;
    // Stays STILL_ACTIVE until Poll sees the end, or until TerminateProcess overwrites it.
    uint32_t exitCode = STILL_ACTIVE;

    ~ProcessState() {
        // Runs when the last handle sharing the state goes. A child still running after one
        // non-blocking poll is left to ReapOrphans rather than waited for here.
        if (!ended && pid > 0 && !Poll(false)) Orphans().push_back(pid);
    }

    // Whether the process has ended, waiting for it with `block`.
    bool Poll(bool block) {
        if (ended) return true;
        int status = 0;
        // Once ended is set, later calls return at once and never call waitpid again for a pid
        // that is already reaped.
        const pid_t r = waitpid(pid, &status, block ? 0 : WNOHANG);
        if (r == pid) {
            ended = true;
            exitCode = ExitCodeOf(status);
        } else if (r < 0) {
            ended = true;  // no longer ours to wait for
            exitCode = 1;
        }
        return ended;
    }
};

class ProcessObject : public KernelObject {
public:
    explicit ProcessObject(std::shared_ptr<ProcessState> s) : state(std::move(s)) {}
    std::shared_ptr<ProcessState> state;
};
// Deriving from ProcessObject lets StateOf accept a thread handle too. WaitForInputIdle tells the
// two kinds apart by testing for ThreadObject.
class ThreadObject : public ProcessObject {
public:
    using ProcessObject::ProcessObject;
};

// Shared by every call on a handle. A handle that is not a process or thread object sets
// ERROR_INVALID_HANDLE and gives null.
std::shared_ptr<ProcessState> StateOf(HANDLE handle) {
    ProcessObject* object = HandleObject<ProcessObject>(handle);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return object->state;
}

// Turns posix_spawn's errno into a Windows code; any errno not listed becomes
// ERROR_NOT_ENOUGH_MEMORY.
uint32_t SpawnErrorCode(int error) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case EACCES: case EPERM: return ERROR_ACCESS_DENIED;
        case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
        case E2BIG: return ERROR_INVALID_PARAMETER;
        default: return ERROR_NOT_ENOUGH_MEMORY;
    }
}

// A file of the machine's own drives is a program by its content, as on
// Windows: it gets the host's execute permission when it lacks it. Host
// files seen through Z: are left as they are.
void MakeExecutableInsideMachine(const std::filesystem::path& host) {
    // A file the host already lets us execute is left alone.
    if (access(host.c_str(), X_OK) == 0) return;
    std::error_code ec;
    // Both sides go through weakly_canonical so that links and ".." are resolved before the
    // relative-path test below.
    const auto machine = std::filesystem::weakly_canonical(CurrentMachine().Folder(), ec);
    const auto file = std::filesystem::weakly_canonical(host, ec);
    const auto rel = file.lexically_relative(machine);
    // An error, an empty relative path, or one that climbs out with ".." means the file is not
    // placed inside the machine's folder, so its mode is kept.
    if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return;
    struct stat st;
    // Adds execute for user, group and others on top of the existing mode.
    if (stat(host.c_str(), &st) == 0) chmod(host.c_str(), st.st_mode | S_IXUSR | S_IXGRP | S_IXOTH);
}

std::vector<std::string> HostEnvironment(const STARTUPINFO& startupInfo) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != kMachineVariable && name != kShowWindowVariable) env.push_back(entry);
    }
    // Made absolute because the child runs in a different working directory.
    env.push_back(std::string(kMachineVariable) + "=" +
                  std::filesystem::absolute(CurrentMachine().Folder()).string());
    // Set only when the caller gave STARTF_USESHOWWINDOW, as a decimal SW_ value that
    // GetStartupInfo parses back.
    if (startupInfo.dwFlags & STARTF_USESHOWWINDOW)
        env.push_back(std::string(kShowWindowVariable) + "=" + std::to_string(startupInfo.wShowWindow));
    return env;
}

// Null-terminated pointer array for posix_spawn. The pointers are valid only while `texts` lives
// and is not resized.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::shared_ptr<ProcessState> StartHostProgram(const Program& program, const std::vector<std::string>& args,
                                               const std::filesystem::path& hostDirectory,
                                               const STARTUPINFO& startupInfo) {
    MakeExecutableInsideMachine(program.host);
    // argv[0] is the host path. The arguments are converted from ANSI to UTF-8.
    std::vector<std::string> argv = {program.host.string()};
    for (const std::string& arg : args) argv.push_back(AnsiToUtf8(arg));
    std::vector<std::string> env = HostEnvironment(startupInfo);
    std::vector<char*> argvPointers = Pointers(argv), envPointers = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sets the child's working directory without touching ours.
    posix_spawn_file_actions_addchdir_np(&actions, hostDirectory.c_str());
    // Closes descriptors 3 and up in the child, so only standard input, output and error pass to
    // it.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::fflush(nullptr);  // nothing buffered is written twice
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.host.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        SetLastError(SpawnErrorCode(error));
        return nullptr;
    }
    // A state exists only for a process that actually started.
    auto state = std::make_shared<ProcessState>();
    state->pid = pid;
    return state;
}

// A batch started hidden (SW_HIDE) runs in a console nobody sees: its
// echoes and its commands' messages go nowhere.
std::shared_ptr<ProcessState> RunBatch(const Program& program, const std::vector<std::string>& args,
                                       const WindowsPath& directory, const STARTUPINFO& startupInfo) {
    // The batch sees `directory` as its current directory; the caller's setting is restored once
    // the run returns.
    std::optional<WindowsPath> previous = SwapCurrentDirectoryPath(directory);
    // The prompt gives a batch file its arguments with their quotes.
    std::vector<std::string> quoted;
    for (const std::string& arg : args) quoted.push_back(QuoteCommandLineWord(arg));
    // Blocks until the whole batch has run; its output is gathered in `run` and shown only
    // afterwards.
    const BatchRun run = RunBatchFile(program.path, quoted);
    SwapCurrentDirectoryPath(std::move(previous));
    // Hidden only when the flag is set and the value is SW_HIDE. A bare SW_HIDE without the flag
    // still shows output.
    const bool hidden = (startupInfo.dwFlags & STARTF_USESHOWWINDOW) && startupInfo.wShowWindow == SW_HIDE;
    if (!hidden) {
        for (const std::string& line : run.output) std::printf("%s\n", AnsiToUtf8(line).c_str());
        for (const std::string& error : run.errors) std::fprintf(stderr, "%s\n", AnsiToUtf8(error).c_str());
        std::fflush(nullptr);
    }
    // A batch state is born ended with pid 0, so CreateProcess gives it an id from NextBatchId.
    auto state = std::make_shared<ProcessState>();
    state->ended = true;
    state->exitCode = static_cast<uint32_t>(run.exitCode);
    return state;
}

uint32_t NextBatchId() {
    // The first batch gets 0x40000001. Each run gets a new id, and ids are never reused.
    static uint32_t id = 0x40000000;  // above host process ids
    return ++id;
}

}  // namespace

bool CreateProcess(const std::string& applicationName, const std::string& commandLine, void* processAttributes,
                   void* threadAttributes, bool /*inheritHandles*/, uint32_t /*creationFlags*/, void* environment,
                   const std::string& currentDirectory, const STARTUPINFO& startupInfo,
                   PROCESS_INFORMATION& processInformation) {
    // Security attributes and a custom environment are refused before anything is looked up.
    if (processAttributes != nullptr || threadAttributes != nullptr || environment != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Children dropped before they ended are reaped here, at the next start.
    ReapOrphans();
    const std::optional<Program> program = FindProgram(applicationName, commandLine);
    if (!program) return false;

    const std::string directoryText = currentDirectory.empty() ? GetCurrentDirectory() : GetFullPathName(currentDirectory);
    const std::optional<WindowsPath> directory = ParseWindowsPath(directoryText);
    // GetFileAttributes runs only on a path that parsed. A parse failure makes the attributes
    // invalid, which fails the test below.
    const uint32_t attributes = directory ? GetFileAttributes(directoryText) : INVALID_FILE_ATTRIBUTES;
    const std::optional<std::filesystem::path> hostDirectory = WindowsToHostPath(directoryText);
    // A bad, missing or non-directory path, or one with no host path, all give ERROR_DIRECTORY.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) || !hostDirectory) {
        SetLastError(ERROR_DIRECTORY);
        return false;
    }

    std::vector<std::string> args = CommandLineWords(commandLine);
    // The first word names the program itself and is not passed on.
    if (!args.empty()) args.erase(args.begin());
    const std::shared_ptr<ProcessState> state = program->kind == ProgramKind::Batch
                                                    ? RunBatch(*program, args, *directory, startupInfo)
                                                    : StartHostProgram(*program, args, *hostDirectory, startupInfo);
    if (!state) return false;
    // Host processes use their pid as id; batch runs use ids counted from above the host pid
    // range. The thread id repeats the process id.
    const uint32_t id = state->pid > 0 ? static_cast<uint32_t>(state->pid) : NextBatchId();
    // Both handles own a pointer to the same state. The state, and with it any orphan handling,
    // ends only when the last of them is closed.
    processInformation.hProcess = AddHandle(std::make_unique<ProcessObject>(state));
    processInformation.hThread = AddHandle(std::make_unique<ThreadObject>(state));
    processInformation.dwProcessId = id;
    processInformation.dwThreadId = id;
    SetLastError(ERROR_SUCCESS);
    return true;
}

void Sleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

uint32_t WaitForSingleObject(HANDLE handle, uint32_t milliseconds) {
    const std::shared_ptr<ProcessState> state = StateOf(handle);
    if (!state) return WAIT_FAILED;
    // INFINITE blocks in waitpid. A failing waitpid also ends the wait with WAIT_OBJECT_0.
    if (milliseconds == INFINITE) {
        state->Poll(true);
        return WAIT_OBJECT_0;
    }
    // Other timeouts poll every 2 ms until the deadline. With 0 ms a single poll decides, so a
    // running child gives WAIT_TIMEOUT at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!state->Poll(false)) {
        if (std::chrono::steady_clock::now() >= deadline) return WAIT_TIMEOUT;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WAIT_OBJECT_0;
}

uint32_t WaitForInputIdle(HANDLE process, uint32_t /*milliseconds*/) {
    // A thread handle passes the first test as a ProcessObject, so the second test refuses it
    // explicitly.
    if (HandleObject<ProcessObject>(process) == nullptr || HandleObject<ThreadObject>(process) != nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return 0;
}

bool GetExitCodeProcess(HANDLE process, uint32_t* exitCode) {
    const std::shared_ptr<ProcessState> state = StateOf(process);
    if (!state || exitCode == nullptr) {
        // For a bad handle, StateOf has already set ERROR_INVALID_HANDLE.
        if (state) SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Polls without blocking, so a child that ended since the last call gets its real code.
    state->Poll(false);
    *exitCode = state->ended ? state->exitCode : STILL_ACTIVE;
    return true;
}

bool TerminateProcess(HANDLE process, uint32_t exitCode) {
    const std::shared_ptr<ProcessState> state = StateOf(process);
    if (!state) return false;
    // An ended process is refused with ERROR_ACCESS_DENIED. This always applies to a batch, whose
    // state is created ended.
    if (state->Poll(false)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // After SIGKILL the blocking poll reaps the child and records 137. That code is then replaced
    // by the caller's `exitCode`.
    kill(state->pid, SIGKILL);
    state->Poll(true);
    state->exitCode = exitCode;
    return true;
}

// The value -1 is the Windows pseudo handle for the current process.
HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }

uint32_t GetCurrentProcessId() { return static_cast<uint32_t>(getpid()); }

void GetStartupInfo(STARTUPINFO& startupInfo) {
    // Reset first, so a missing or malformed variable leaves a record with no flags.
    startupInfo = STARTUPINFO{};
    const char* show = std::getenv(kShowWindowVariable);
    if (show == nullptr) return;
    char* end = nullptr;
    const long value = std::strtol(show, &end, 10);
    // The whole text must be a decimal from 0 to 65535. For example "7" gives SW value 7, while
    // "7x" or "-1" leave the record empty.
    if (end == show || *end != '\0' || value < 0 || value > 0xFFFF) return;
    startupInfo.dwFlags = STARTF_USESHOWWINDOW;
    startupInfo.wShowWindow = static_cast<uint16_t>(value);
}

}  // namespace win32
