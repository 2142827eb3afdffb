/*
 * Carries out a shell verb on a target by choosing one way to start a process. Open tries these in
 * order: an address goes to its protocol's class command; a missing bare name is searched as a
 * program; a program file is started directly under "open"; a ".LNK" is resolved once through
 * OpenLink; any other file uses its extension's class command, with a ".URL" falling back to its
 * stored address. Each path ends in Start, which fills the shared Request with the process handle
 * when the caller asked to keep it.
 */
#include "win32/shell/shell_execute.h"

#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/errors.h"
#include "win32/host_names.h"
#include "win32/process/command_line.h"
#include "win32/process/processes.h"
#include "win32/process/program_search.h"
#include "win32/profile_files.h"
#include "win32/registry/registry.h"
#include "win32/shell/shell_link.h"

namespace win32 {

namespace {

// Start's success value; ShellExecuteEx compares hInstApp with 32.
constexpr intptr_t kStarted = 42;  // any value above 32 means success

// The extension is compared upper-case, so callers pass UpperFileExtension's result; an empty one
// counts as a program, so a file without extension is started directly.
bool IsProgramExtension(const std::string& ext) {
    return ext.empty() || ext == ".EXE" || ext == ".COM" || ext == ".BAT" || ext == ".CMD";
}

// Any error not listed here becomes SE_ERR_OOM.
intptr_t ErrorResult(uint32_t error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND: return SE_ERR_FNF;
        case ERROR_PATH_NOT_FOUND: case ERROR_DIRECTORY: return SE_ERR_PNF;
        case ERROR_ACCESS_DENIED: return SE_ERR_ACCESSDENIED;
        case ERROR_BAD_EXE_FORMAT: return SE_ERR_BAD_FORMAT;
        case ERROR_SHARING_VIOLATION: return SE_ERR_SHARE;
        default: return SE_ERR_OOM;
    }
}

// One request being carried out: where the started process goes.
struct Request {
    // A reference: a Request must not outlive the string it was built from.
    const std::string& directory;
    int32_t showCmd;
    // When true, Start leaves the process handle in `process` for the caller to close; else Start
    // closes it at once.
    bool keepProcess;
    HANDLE process = nullptr;
};

intptr_t Start(const std::string& commandLine, Request& request) {
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<uint16_t>(request.showCmd);
    PROCESS_INFORMATION pi;
    if (!CreateProcess("", commandLine, nullptr, nullptr, false, NORMAL_PRIORITY_CLASS, nullptr, request.directory,
                       startup, pi))
        return ErrorResult(GetLastError());
    // The thread handle is closed on every success; only the process handle can reach the caller.
    CloseHandle(pi.hThread);
    if (request.keepProcess) request.process = pi.hProcess;
    else CloseHandle(pi.hProcess);
    return kStarted;
}

// The default value of a key of HKEY_CLASSES_ROOT; empty when missing.
std::string ClassesValue(const std::string& subKey) {
    std::string value;
    // A failed query and an empty default value both give an empty string, which callers read as
    // "no class" or "no command".
    return RegQueryValue(HKEY_CLASSES_ROOT, subKey, value) == ERROR_SUCCESS ? value : std::string();
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes past the inserted text, so a replacement that itself contains `what` is
    // not replaced again: "a %1" with "%1" -> "x%1" gives "a x%1", and the next search starts
    // after it.
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

// The command line of `verb` for a class, filled with the target; empty
// when the class has no such command.
std::string ClassCommand(const std::string& className, const std::string& verb, const std::string& target,
                         const std::string& parameters) {
    if (className.empty()) return {};
    std::string command = ClassesValue(className + "\\shell\\" + verb + "\\command");
    if (command.empty()) return {};
    // Decided before the replacements, which remove the markers this looks for.
    const bool hasTarget = command.find("%1") != std::string::npos || command.find("%L") != std::string::npos ||
                           command.find("%l") != std::string::npos;
    ReplaceAll(command, "%1", target);
    ReplaceAll(command, "%L", target);
    ReplaceAll(command, "%l", target);
    ReplaceAll(command, "%*", parameters);
    // A command such as "viewer.exe" with target C:\a.txt becomes "viewer.exe " followed by the
    // quoted path.
    if (!hasTarget) command += " " + QuoteCommandLineWord(target);
    return command;
}

bool IsAddress(const std::string& file) {
    const std::string upper = UpperName(file);
    return upper.rfind("HTTP://", 0) == 0 || upper.rfind("HTTPS://", 0) == 0 || upper.rfind("FTP://", 0) == 0 ||
           upper.rfind("MAILTO:", 0) == 0;
}

intptr_t OpenAddress(const std::string& verb, const std::string& address, Request& request) {
    // The text before the first colon names the class: "mailto:someone" looks up
    // HKEY_CLASSES_ROOT\mailto.
    const std::string protocol = address.substr(0, address.find(':'));
    const std::string command = ClassCommand(protocol, verb, address, "");
    return command.empty() ? SE_ERR_NOASSOC : Start(command, request);
}

// Declared ahead because OpenLink and Open call each other.
intptr_t Open(const std::string& verb, const std::string& file, const std::string& parameters, Request& request,
              bool followLinks);

// "open" of a shell link: its target with the link's arguments, working
// directory and show state.
intptr_t OpenLink(const std::string& linkFile, Request& request) {
    ShellLink link;
    if (link.Load(linkFile, 0) != S_OK) return SE_ERR_FNF;
    const ShellLinkData& data = link.Data();
    if (data.path.empty()) return SE_ERR_FNF;
    // The link's working directory wins when set; the call's own parameters are dropped and the
    // link's show state replaces the caller's.
    Request target{data.workingDirectory.empty() ? request.directory : data.workingDirectory, data.showCommand,
                   request.keepProcess};
    // followLinks false: a link whose target is another link gets SE_ERR_NOASSOC.
    const intptr_t result = Open("open", data.path, data.arguments, target, false);
    // The target used its own Request, so its handle is copied back.
    request.process = target.process;
    return result;
}

intptr_t Open(const std::string& verb, const std::string& file, const std::string& parameters, Request& request,
              bool followLinks) {
    // Checked first, so an address never reaches GetFullPathName.
    if (IsAddress(file)) return OpenAddress(verb, file, request);
    // Any backslash, slash or colon means the name has a folder part; only bare names are searched
    // for.
    const bool hasFolder = file.find_first_of("\\/:") != std::string::npos;
    const std::string full = GetFullPathName(file);
    if (full.empty()) return SE_ERR_FNF;
    const uint32_t attributes = GetFileAttributes(full);
    const std::string ext = UpperFileExtension(full);

    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Kept before FindProgram runs, so the code returned is the attribute lookup's error.
        const uint32_t missing = GetLastError();
        // A bare program name is searched for.
        if (!hasFolder && IsProgramExtension(ext) && FindProgram("", QuoteCommandLineWord(file)))
            return Start(QuoteCommandLineWord(file) + (parameters.empty() ? "" : " " + parameters), request);
        return ErrorResult(missing);
    }
    // Checked before the extension, so a folder named "tool.exe" is not started.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return SE_ERR_NOASSOC;
    if (IsProgramExtension(ext) && SameName(verb, "open"))
        return Start(QuoteCommandLineWord(full) + (parameters.empty() ? "" : " " + parameters), request);
    // A link under any verb other than "open" falls through to the class lookup.
    if (ext == ".LNK" && SameName(verb, "open")) return followLinks ? OpenLink(full, request) : SE_ERR_NOASSOC;

    const std::string command = ClassCommand(ClassesValue(ext), verb, full, parameters);
    if (!command.empty()) return Start(command, request);
    // Only after no class command for ".URL" was found.
    if (ext == ".URL") {
        const std::string address = GetPrivateProfileString("InternetShortcut", "URL", "", full);
        if (!address.empty()) return OpenAddress(verb, address, request);
    }
    return SE_ERR_NOASSOC;
}

}  // namespace

bool ShellExecuteEx(SHELLEXECUTEINFO& info) {
    Request request{info.lpDirectory, info.nShow, (info.fMask & SEE_MASK_NOCLOSEPROCESS) != 0};
    // Cleared first, so a failed call leaves no handle.
    info.hProcess = nullptr;
    // The top-level call follows links; an empty verb means "open".
    info.hInstApp = Open(info.lpVerb.empty() ? "open" : info.lpVerb, info.lpFile, info.lpParameters, request, true);
    info.hProcess = request.process;
    return info.hInstApp > 32;
}

intptr_t ShellExecute(void* /*hwnd*/, const std::string& operation, const std::string& file,
                      const std::string& parameters, const std::string& directory, int32_t showCmd) {
    SHELLEXECUTEINFO info;
    info.lpVerb = operation;
    info.lpFile = file;
    info.lpParameters = parameters;
    info.lpDirectory = directory;
    info.nShow = showCmd;
    ShellExecuteEx(info);
    // The value above 32 or error code; ShellExecuteEx's bool is not needed here.
    return info.hInstApp;
}

}  // namespace win32
