/*
 * Records, finds and removes file moves that Windows performs at its next start, using WININIT.INI
 * on the 9x family and the PendingFileRenameOperations list otherwise. WriteWininitRename only
 * writes the INI, while DelayedReplaceRecorded and ForgetDelayedMoves branch on CurrentOS and
 * compare names with SameText, so case never matters. On the INI side, a written line and a later
 * lookup match only because both build the key with ShortPath and the value with WininitSource.
 */
#include "objects/routines_DelayedMoves.h"

#include <algorithm>
#include <vector>

#include "support/routines_API.h"
#include "support/routines_Strings.h"
#include "vcl/classes/strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/inifile.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "win32/delayed_moves.h"

namespace {

constexpr char kRename[] = "Rename";

std::string WininitPath() { return AddTrailingBackslash(GetWindowsDir()) + "WININIT.INI"; }

// How a [Rename] line names `source`: the source need not exist yet, so its
// folder's short path and its own name.
std::string WininitSource(const std::string& source) {
    // Only the folder is shortened: the folder part becomes its short form and the file name is
    // appended unchanged.
    return AddTrailingBackslash(ShortPath(ExtractFileDir(source))) + ExtractFileName(source);
}

}  // namespace

void WriteWininitRename(const std::string& target, const std::string& source) {
    TIniFile(WininitPath()).WriteString(kRename, ShortPath(target), WininitSource(source));
}

bool DelayedReplaceRecorded(const std::string& source, const std::string& target) {
    if (Is9xFamily(CurrentOS())) {
        const TIniFile wininit(WininitPath());
        // A line keyed by the target whose value names a different source answers false, as does a
        // missing line, because the default is empty.
        return SameText(wininit.ReadString(kRename, ShortPath(target), ""), WininitSource(source));
    }
    const std::vector<win32::PendingMove> moves = win32::PendingFileRenameOperations();
    return std::any_of(moves.begin(), moves.end(), [&](const win32::PendingMove& move) {
        // Both ends of a pair must match; a move of the same source onto another target does not
        // count.
        return SameText(move.source, source) && SameText(move.destination, target);
    });
}

void ForgetDelayedMoves(const std::string& source) {
    if (Is9xFamily(CurrentOS())) {
        const std::string path = WininitPath();
        if (!FileExists(path)) return;
        TIniFile wininit(path);
        const std::string named = WininitSource(source);
        TStringList lines;
        wininit.ReadSectionValues(kRename, lines);
        bool changed = false;
        try {
            for (int i = 0; i < lines.Count(); ++i)
                if (SameText(lines.ValueFromIndex(i), named)) {
                    wininit.DeleteKey(kRename, lines.Names(i));
                    changed = true;
                }
            // When no line named the source, the file is left as it was.
            if (!changed) return;
            if (!wininit.SectionExists(kRename)) wininit.EraseSection(kRename);
        } catch (const EIniFileException&) {
            return;
        }
        TStringList sections;
        wininit.ReadSections(sections);
        // The file is deleted only when no section of any kind remains, so other sections keep it.
        if (sections.Count() == 0) DeleteFile(path);
        return;
    }
    std::vector<win32::PendingMove> moves = win32::PendingFileRenameOperations();
    // erase_if returns how many pairs went; the list is written back only when at least one pair
    // named the source, whatever its destination.
    if (std::erase_if(moves, [&](const win32::PendingMove& move) { return SameText(move.source, source); }) > 0)
        win32::SetPendingFileRenameOperations(moves);
}
