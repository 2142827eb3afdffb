/*
 * Builds the help compiler's path and its "-x" argument line. It runs the compiler either through
 * the shell's "open", returning at once, or as a child process whose end and exit code are
 * awaited. The report path is the help project's path with ".log" in place of its extension.
 */
#include "helpsource/HelpCompiler.h"

#include "vcl/system/file_name_parts.h"
#include "win32/process/command_line.h"
#include "win32/process/processes.h"
#include "win32/scoped_handle.h"
#include "win32/process/show_commands.h"
#include "win32/shell/shell_execute.h"

std::string HelpCompilerPath(const std::string& programFolder) { return programFolder + "\\Tools\\hcrtf.exe"; }

std::string HelpCompilerParameters(const std::string& helpProjectPath) {
    return "-x " + win32::QuoteCommandLineWord(helpProjectPath);
}

bool StartHelpCompiler(void* owner, const std::string& programFolder, const std::string& helpProjectPath) {
    // The shell reports a successful start with a value above 32, so any value at or below 32
    // counts as not started.
    return win32::ShellExecute(owner, "open", HelpCompilerPath(programFolder), HelpCompilerParameters(helpProjectPath),
                               "", win32::SW_SHOW) > 32;
}

bool WaitForHelpCompiler(const std::string& programFolder, const std::string& helpProjectPath, uint32_t& exitCode) {
    const std::string program = HelpCompilerPath(programFolder);
    win32::STARTUPINFO startup;
    win32::PROCESS_INFORMATION started;
    // The command line begins with the quoted program path, which is the conventional first
    // argument, and is followed by the same parameters the shell start uses.
    if (!win32::CreateProcess(program,
                              win32::QuoteCommandLineWord(program) + " " + HelpCompilerParameters(helpProjectPath),
                              nullptr, nullptr, false, win32::NORMAL_PRIORITY_CLASS, nullptr, "", startup, started))
        return false;
    const win32::ScopedHandle process(started.hProcess);
    const win32::ScopedHandle thread(started.hThread);
    return win32::WaitForSingleObject(process.Get(), win32::INFINITE) == win32::WAIT_OBJECT_0 &&
           win32::GetExitCodeProcess(process.Get(), &exitCode);
}

std::string HelpCompilerReportPath(const std::string& helpProjectPath) { return ChangeFileExt(helpProjectPath, ".log"); }
