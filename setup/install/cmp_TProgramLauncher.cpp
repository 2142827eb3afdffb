/*
 * Starts a program with CreateProcess from the launcher's file name, parameters and show mode,
 * then waits until it is idle for input and releases its handles. A start that fails becomes
 * EProgramLauncherFailed. Its message comes from ProgramLauncherErrorText, and the same table
 * decides which system codes the exception keeps and which become 0.
 */
#include "install/cmp_TProgramLauncher.h"

#include "win32/errors.h"
#include "win32/process/command_line.h"
#include "win32/process/processes.h"
#include "win32/process/show_commands.h"

// Several codes share one text (0 and 8, 12 and 13, 14 and 31); Execute compares the result with
// "Unknown error" to tell whether a code is named.
std::string ProgramLauncherErrorText(int32_t errorCode) {
    switch (errorCode) {
        case 0:
        case 8: return "Out of memory";
        case 2: return "File not found";
        case 3: return "Path not found";
        case 5: return "Sharing violation";
        case 6: return "Library/Segment error";
        case 10: return "Incorrect version of windows";
        case 11: return "Invalid file";
        case 12:
        case 13: return "Invalid DOS version";
        case 14:
        case 31: return "File type has no association";
        case 15: return "Cannot load a Real-mode application";
        case 16: return "Invalid attempt to launch second instance";
        case 19: return "Cannot load a compressed executable file";
        case 20: return "Invalid dynamic link library";
        case 21: return "Application requires Win32";
        default: return "Unknown error";
    }
}

EProgramLauncherFailed::EProgramLauncherFailed(int32_t errorCode)
    : EProgramLauncher(ProgramLauncherErrorText(errorCode)), errorCode_(errorCode) {}

namespace {

// smNormal and any value outside the four names fall through to SW_SHOWNORMAL.
uint16_t ShowCommand(TplShowMode mode) {
    switch (mode) {
        case smMaximized: return win32::SW_SHOWMAXIMIZED;
        case smMinimized: return win32::SW_SHOWMINIMIZED;
        case smHide: return win32::SW_HIDE;
        case smNormal: break;
    }
    return win32::SW_SHOWNORMAL;
}

}  // namespace

void TProgramLauncher::Execute() {
    win32::STARTUPINFO startup;
    // Windows honours wShowWindow only when STARTF_USESHOWWINDOW is set; STARTF_FORCEONFEEDBACK
    // shows the busy cursor while the program starts.
    startup.dwFlags = win32::STARTF_USESHOWWINDOW | win32::STARTF_FORCEONFEEDBACK;
    startup.wShowWindow = ShowCommand(showMode_);
    // Quoting keeps a path with spaces as one word, so the parameters that follow are not read as
    // part of the program name.
    std::string commandLine = win32::QuoteCommandLineWord(fileName_);
    if (!parameters_.empty()) commandLine += " " + parameters_;
    win32::PROCESS_INFORMATION process;
    if (!win32::CreateProcess(fileName_, commandLine, nullptr, nullptr, false, win32::NORMAL_PRIORITY_CLASS, nullptr,
                              "", startup, process)) {
        // The system's reason, where the code table names it: a missing
        // program is "File not found", not "Out of memory".
        // (a file that is no program, ERROR_BAD_EXE_FORMAT, is the table's
        // "Invalid file").
        uint32_t error = win32::GetLastError();
        if (error == 193) error = 11;
        // Example: error 2 is named, so the exception keeps 2 and says "File not found"; an
        // unnamed code such as 87 becomes 0, which the table reads as "Out of memory".
        throw EProgramLauncherFailed(ProgramLauncherErrorText(int32_t(error)) == "Unknown error" ? 0 : int32_t(error));
    }
    win32::WaitForInputIdle(process.hProcess, win32::INFINITE);
    // Closing the handles does not end the started program; the launcher keeps no hold on it after
    // Execute returns.
    win32::CloseHandle(process.hThread);
    win32::CloseHandle(process.hProcess);
}
