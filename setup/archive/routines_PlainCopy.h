#pragma once
// The plain copy of the archive engine: a file copied as it is, in blocks
// of 8192 bytes, with progress after every block and the source's date on
// the copy. The engine's CopyPlainFile decides first whether to copy at
// all (routines_Overwrite.h) and runs this with its own hooks.

#include <cstdint>
#include <functional>
#include <string>

#include "archive/cmp_TlzhFileStats.h"
#include "vcl/classes/stream.h"

inline constexpr int32_t kCopyBlock = 8192;  // split and plain copies

struct TPlainCopyHooks {
    std::function<bool()> Aborted;  // checked before every block: stop quietly
    // Writes a block to the copy (the engine's disk-full rule).
    std::function<void(TStream& stream, const void* data, int32_t count)> Write;
    std::function<void()> Status;  // progress, after every block and once done
};

// Copies `source` to `destination` (created, or emptied). `stats` starts
// anew with FileName = source and FileSize its length; BytesDone and
// TotalBytesDone count the copied bytes, both percentages follow the file.
// A copy stopped through Aborted stays as far as it got. EQrvlCompress
// "Cannot open the file %s" (also for a source of 2 GB or more, which
// the engine's 32-bit sizes cannot hold), "Cannot create the file %s",
// "Cannot set the date of the file just extracted."; EUserAbortInstall
// "Creating Install Aborted!" when the build is cancelled.
void CopyPlainBytes(const std::string& source, const std::string& destination, TlzhFileStats& stats,
                    const TPlainCopyHooks& hooks);
