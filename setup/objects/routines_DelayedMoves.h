#pragma once
// Moves of a file onto another at the next start of Windows, as the setup
// records them and finds them again:
// - Windows 95, 98 and ME: a "target=source" line in the [Rename] section
//   of WININIT.INI in the Windows folder, the target's short path as the
//   key and the source's short folder followed by its name as the value.
// - NT family: a delayed move (MoveFileEx with MOVEFILE_DELAY_UNTIL_REBOOT),
//   which Windows keeps as pairs of "\??\" paths in the multi-string value
//   PendingFileRenameOperations of
//   HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager
//   (the target prefixed with "!" when it is replaced).
// The family is the running Windows version's (CurrentOS).

#include <string>

// The [Rename] line of WININIT.INI that replaces `target` by `source` at
// the next start (9x family). EIniFileException when it cannot be written.
void WriteWininitRename(const std::string& target, const std::string& source);

// Whether a move of `source` onto `target` at the next start is recorded.
bool DelayedReplaceRecorded(const std::string& source, const std::string& target);

// Forgets every move of `source` recorded for the next start: the lines of
// WININIT.INI that name it (the file goes when nothing is left in it) or
// the pairs of the NT family's list (the value goes when it is empty).
// Failures are ignored: a move whose source is gone does nothing.
void ForgetDelayedMoves(const std::string& source);
