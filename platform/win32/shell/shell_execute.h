#pragma once
// ShellExecute: the shell's "open" (and other verbs) on a program, a
// document or an address.
//
// - A program (".exe", ".com", ".bat", ".cmd", or a file without extension)
//   is started with `parameters` (processes.h); a bare name is searched as
//   CreateProcess searches it.
// - A document is opened by its registered class: HKEY_CLASSES_ROOT\.ext
//   names the class, whose shell\<verb>\command holds the command line;
//   "%1" and "%L" become the document's full path, "%*" the parameters; a
//   command without "%1" gets the quoted path appended.
// - An address ("http://...", "ftp://...", "mailto:...") is opened by the
//   command of its protocol's class (HKEY_CLASSES_ROOT\http, ...).
// - An internet shortcut (".URL") without a registered class opens the
//   address of its [InternetShortcut] URL value.
// - A shell link (".LNK") opened with "open" is resolved: its target is
//   opened in turn (a program started, a document opened by its class) with
//   the link's arguments, in the link's working directory (else
//   `directory`) and with the link's show state; the call's own parameters
//   do not reach the target, as in Windows. A link that cannot be read is
//   SE_ERR_FNF; a link to a link is not followed further.
// - A folder has no browser here: SE_ERR_NOASSOC.
// The verb is "open" when empty. The show state reaches the program's
// start-up record. The started program is not waited for.
//
// Returns a value above 32 on success, else one of the codes below.

#include <cstdint>
#include <string>

#include "win32/handles.h"

namespace win32 {

enum : intptr_t {
    SE_ERR_FNF = 2,
    SE_ERR_PNF = 3,
    SE_ERR_ACCESSDENIED = 5,
    SE_ERR_OOM = 8,
    SE_ERR_BAD_FORMAT = 11,  // ERROR_BAD_FORMAT: not a program this machine can run
    SE_ERR_SHARE = 26,
    SE_ERR_ASSOCINCOMPLETE = 27,
    SE_ERR_NOASSOC = 31,
};

// ShellExecuteEx's record: what to open, and with SEE_MASK_NOCLOSEPROCESS
// the handle of the started process after a success (a batch file's
// handle has already ended).
enum : uint32_t { SEE_MASK_NOCLOSEPROCESS = 0x00000040 };

struct SHELLEXECUTEINFO {
    uint32_t fMask = 0;
    std::string lpVerb;
    std::string lpFile;
    std::string lpParameters;
    std::string lpDirectory;
    int32_t nShow = 1;
    intptr_t hInstApp = 0;     // the ShellExecute result
    HANDLE hProcess = nullptr;  // closed by the caller with CloseHandle
};

// True when the file was opened; else false with hInstApp holding the code.
bool ShellExecuteEx(SHELLEXECUTEINFO& info);

intptr_t ShellExecute(void* hwnd, const std::string& operation, const std::string& file, const std::string& parameters,
                      const std::string& directory, int32_t showCmd);

}  // namespace win32
