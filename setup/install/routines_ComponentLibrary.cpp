/*
 * Walks the development environment's library search path entry by entry and returns the first
 * directory that holds the marker file. It expands each entry's placeholder with the root
 * directory, which is read once.
 */
#include "install/routines_ComponentLibrary.h"

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "paths/routines_Registry.h"
#include "support/routines_Strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"

std::string ComponentLibraryDirectory(bool raiseErrors) {
    const std::string searchPath =
        ReadRegistryString(hkCurrentUser, std::string(kComponentLibraryKey) + "\\Library", "Search Path", "");
    const std::string root = ReadRegistryString(hkLocalMachine, kComponentLibraryKey, "RootDir", "");
    size_t start = 0;
    // A blank path skips the loop. Moving start past the size ends it after the last entry, and a
    // trailing ";" only adds one empty entry, which is skipped.
    while (!Trim(searchPath).empty() && start <= searchPath.size()) {
        const size_t end = std::min(searchPath.find(';', start), searchPath.size());
        const std::string entry =
            ExcludeTrailingBackslash(StringReplace(Trim(searchPath.substr(start, end - start)), "$(Q32V52)",
                                                   ExcludeTrailingBackslash(root), rfReplaceAll | rfIgnoreCase));
        if (!entry.empty() && FileExists(AddTrailingBackslash(entry) + "Q32V52.TXT")) return entry;
        start = end + 1;
    }
    if (raiseErrors) throw IENoQuorvelPath("Cannot find the the Quorvel directory on the VCL library search path");
    return "";
}
