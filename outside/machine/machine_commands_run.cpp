// run: starts a program of the machine as CreateProcess does and passes on
// its exit code. A document or a shell link is opened as the shell opens it
// (its class's command, the link's target), and the program that opens it
// is waited for.

#include <cstdint>
#include <string>

#include "machine_commands.h"
#include "win32/handles.h"
#include "win32/process/command_line.h"
#include "win32/process/processes.h"
#include "win32/process/program_search.h"
#include "win32/shell/shell_execute.h"

namespace machinetool {

int RunCommand(const Invocation& call, std::ostream&) {
    if (call.rest.empty()) throw ToolError("usage: machine run WINPATH [ARGS...]");
    OpenMachine(call.folder);
    const std::string file = Typed(call.rest[0]);
    std::string arguments;
    for (size_t i = 1; i < call.rest.size(); ++i)
        arguments += (arguments.empty() ? "" : " ") + win32::QuoteCommandLineWord(Typed(call.rest[i]));
    const std::string ext = win32::UpperFileExtension(file);
    const bool program = ext.empty() || ext == ".EXE" || ext == ".COM" || ext == ".BAT" || ext == ".CMD";
    win32::HANDLE process = nullptr;
    if (program) {
        win32::PROCESS_INFORMATION started;
        const std::string commandLine = win32::QuoteCommandLineWord(file) + (arguments.empty() ? "" : " " + arguments);
        if (!win32::CreateProcess("", commandLine, nullptr, nullptr, false, win32::NORMAL_PRIORITY_CLASS, nullptr, "",
                                  win32::STARTUPINFO{}, started))
            throw ToolError(LastErrorText(file));
        win32::CloseHandle(started.hThread);
        process = started.hProcess;
    } else {
        win32::SHELLEXECUTEINFO info;
        info.fMask = win32::SEE_MASK_NOCLOSEPROCESS;
        info.lpFile = file;
        info.lpParameters = arguments;
        if (!win32::ShellExecuteEx(info))
            throw ToolError(file + ": the shell cannot open it (code " + std::to_string(info.hInstApp) + ")");
        process = info.hProcess;
    }
    win32::WaitForSingleObject(process, win32::INFINITE);
    uint32_t exitCode = 0;
    win32::GetExitCodeProcess(process, &exitCode);
    win32::CloseHandle(process);
    return static_cast<int>(exitCode & 0xFF);
}

}  // namespace machinetool
