/*
 * Copies a file in 8192-byte blocks, reporting progress through the hooks after each block, then
 * gives the copy the source's date.
 */
#include "archive/routines_PlainCopy.h"

#include <limits>
#include <memory>
#include <vector>

#include "archive/cmp_EQrvlCompress.h"
#include "support/routines_BuildCancel.h"
#include "support/routines_API.h"
#include "support/routines_FileSystem.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"

void CopyPlainBytes(const std::string& source, const std::string& destination, TlzhFileStats& stats,
                    const TPlainCopyHooks& hooks) {
    // The reset makes the totals count this file alone, so the total percentage equals the file's
    // percentage.
    stats = TlzhFileStats();
    stats.FileName = source;
    const std::optional<TDateTime> date = ReadFileDate(source);
    std::unique_ptr<TFileStream> in;
    try {
        in = std::make_unique<TFileStream>(source, fmOpenRead | fmShareDenyNone);
    } catch (const EStreamError&) {
        throw EQrvlCompress("Cannot open the file %s", {source});
    }
    // A source with no readable date gets the same error as one that cannot be opened. Sizes past
    // int32_t are refused because FileSize is int32_t.
    if (!date || in->Size() > std::numeric_limits<int32_t>::max())
        throw EQrvlCompress(date ? "The file %s is 2 GB or larger; an archive holds only smaller files"
                                 : "Cannot open the file %s",
                            {source});
    stats.FileSize = static_cast<int32_t>(in->Size());
    const std::string dir = ExtractFileDir(destination);
    if (!dir.empty()) ForceDirectories(dir);
    std::unique_ptr<TFileStream> out;
    try {
        out = std::make_unique<TFileStream>(destination, fmCreate);
    } catch (const EStreamError&) {
        throw EQrvlCompress("Cannot create the file %s", {destination});
    }
    std::vector<char> block(kCopyBlock);
    for (;;) {
        // An abort returns without setting the date, Done or a final status, so a partial copy is
        // left behind.
        if (hooks.Aborted()) return;
        if (BuildCancelled()) throw EUserAbortInstall("Creating Install Aborted!");
        const int32_t n = in->Read(block.data(), kCopyBlock);
        hooks.Write(*out, block.data(), n);
        stats.BytesDone += n;
        stats.TotalBytesDone += n;
        stats.FilePercentDone = stats.TotalPercentDone = PercentByte(stats.BytesDone, stats.FileSize);
        hooks.Status();
        ProcessPendingMessages();
        // A short read ends the copy. A 16384-byte file reads 8192, 8192 and then 0, and that last
        // zero-length block is still written and reported.
        if (n < kCopyBlock) break;
    }
    out.reset();
    in.reset();
    // The date is set only after both streams are closed.
    if (!WriteFileDate(destination, *date)) throw EQrvlCompress("Cannot set the date of the file just extracted.");
    stats.Done = true;
    hooks.Status();
}
