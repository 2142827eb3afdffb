#pragma once
// Removing what an installation recorded (uninstall_records.h), in this
// order:
// 1. ActiveX files unregister themselves: a library through its
//    DllUnregisterServer, a program started with "/UNREGSERVER" (and waited
//    for), a type library's TypeLib entries. A file that cannot be
//    unregistered is kept.
// 2. Files and links, ActiveX files included. A shared library (a count
//    under HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs, by its
//    short or long path) has its count decreased and goes only when the
//    count reaches zero. A help file's value under
//    HKLM\SOFTWARE\Microsoft\Windows\Help goes with it. A file in use (and the running uninstaller
//    itself) is deleted at the next restart through the delayed moves.
// 3. Every recorded registry value, then its key and the keys above it that
//    are left empty (never a root).
// 4. The folders of the removed files and links that are left empty, and
//    the empty folders above them, stopping at the machine's standard
//    folders (Program Files, the Start menu, Programs, Windows, ...).
//    Folders that still hold files deleted at restart go at restart too.
// 5. The uninstall key itself; then the shell is told that file types
//    changed.

#include <string>
#include <vector>

#include "uninstall_records.h"

namespace uninstall {

struct RemovalReport {
    std::vector<std::string> done;       // removed, unregistered, counts decreased
    std::vector<std::string> atRestart;  // deleted at the next restart
    std::vector<std::string> failed;     // what stayed, with the reason
};

void RemoveInstallation(const UninstallRecords& records, RemovalReport& report);

}  // namespace uninstall
