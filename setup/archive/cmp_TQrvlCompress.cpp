/*
 * Archive component that adds files to an archive, extracts members, splits an archive over
 * volumes, lists members and copies plain files. All of these share the header table headers_. It
 * is read lazily through ReadHeaders; headersLoaded_ and mode_ decide when it has to be read
 * again. Each public operation runs inside RunOperation, which applies the abort and error rules
 * and then one cleanup step. Adding writes each member's header, compresses its data, possibly
 * through TParallelDeflate, and then rewrites the header with the final sizes. Progress flows
 * through stats_ to the status events.
 */
#include "archive/cmp_TQrvlCompress.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TReplacingFile.h"
#include "archive/cmp_TZlibCodec.h"
#include "archive/routines_Overwrite.h"
#include "archive/routines_PlainCopy.h"
#include "support/routines_API.h"
#include "support/routines_Strings.h"
#include "vcl/classes/class_builder.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "win32/directories.h"
#include "win32/short_paths.h"

namespace {

// Positions and sizes are kept in 32-bit fields, so no offset in the archive may pass this value.
constexpr int64_t kMaxPosition = std::numeric_limits<int32_t>::max();

// The one spelling of a path: full, with long names, for comparing.
std::string CanonicalPath(const std::string& path) {
    const std::string full = win32::GetFullPathName(path);
    const std::string longName = win32::GetLongPathName(full);
    // When the long-name lookup returns nothing, the full path is used as it is.
    return longName.empty() ? full : longName;
}

EQrvlCompress SizeMismatch(const std::string& member) {
    return EQrvlCompress(
        "The decompressed file's size does not match with the actual size of the file.  The file is %s", {member});
}

// Runs the engine's error rules around an operation: EqcAborted goes to
// OnAborted, EAbort ends quietly (unless `abortIsError`), anything else
// sets Abort and passes on.
template <class Body, class Cleanup>
void RunOperation(TQrvlCompress& engine, bool abortIsError, Body body, Cleanup cleanup) {
    // The cleanup runs exactly once on every path: before OnAborted is called, before returning
    // quietly, and before an exception is rethrown.
    try {
        body();
    } catch (const EqcAborted&) {
        cleanup();
        if (engine.OnAborted()) engine.OnAborted()(&engine);
        return;
    } catch (const EAbort&) {
        cleanup();
        if (!abortIsError) return;
        // Only when abortIsError is set does an EAbort mark the engine aborted and reach the
        // caller.
        engine.SetAbort(true);
        throw;
    } catch (...) {
        cleanup();
        engine.SetAbort(true);
        throw;
    }
    cleanup();
}

}  // namespace

std::string MemberFileName(const std::string& name) {
    std::string part = ExtractFileName(name);
    // Also cuts at forward slashes, which ExtractFileName leaves in place: "dir/sub/a.txt" gives
    // "a.txt".
    return part.substr(part.find_last_of('/') == std::string::npos ? 0 : part.find_last_of('/') + 1);
}

int ZlibLevel(TCompressionLevel level) {
    // Indexed by the level's position, so none, fastest, default and max map to zlib levels 0, 1,
    // -1 (zlib's default) and 9. The level must be one of those four.
    static constexpr int kLevels[] = {0, 1, -1, 9};
    return kLevels[level];
}

TQrvlCompress::TQrvlCompress(TComponent* owner) : TComponent(owner), filesToProcess_(new TStringList) {
    // -1 in uniqueIndex_ means that no member carries that id.
    uniqueIndex_.fill(-1);
}

TQrvlCompress::~TQrvlCompress() { delete filesToProcess_; }

void TQrvlCompress::SetCompressedFile(const std::string& value) {
    if (AnsiSameText(value, compressedFile_)) return;
    // Two names that differ only in extension count as the same archive and keep the loaded table.
    // Otherwise the table is marked stale, and mode_ is reset so that Adding no longer blocks a
    // reload.
    if (!AnsiSameText(ChangeFileExt(value, ".1"), ChangeFileExt(compressedFile_, ".1"))) {
        // The headers in memory, loaded or just written, are another
        // archive's: the new one's table is read when it is needed.
        headersLoaded_ = false;
        mode_ = Mode::None;
    }
    compressedFile_ = value;
}

void TQrvlCompress::SetFilesToProcess(TStrings* value) {
    // Blank entries are deleted from the caller's list itself. The loop walks backwards so that
    // deleting an entry does not shift the ones still to be visited.
    for (int i = value->Count() - 1; i >= 0; --i)
        if (Trim(value->Strings(i)).empty()) value->Delete(i);
    filesToProcess_->Assign(value);
}

void TQrvlCompress::ReadHeaders() {
    // Both flags are cleared first, so a failed read leaves no table marked as loaded or as kept.
    headersLoaded_ = false;
    kept_.Valid = false;
    std::unique_ptr<TByteSource> file;
    try {
        // A missing file is turned into a stream error so that it gets the same message as a file
        // that cannot be opened.
        if (!FileExists(compressedFile_)) throw EFOpenError("missing");
        file = OpenByteSource(compressedFile_, fmOpenRead | fmShareDenyNone, offset_);
    } catch (const EStreamError&) {
        throw EQrvlCompress("Cannot open the compressed file %s", {compressedFile_});
    }
    uniqueIndex_.fill(-1);
    try {
        headers_.ReadTable(*file, 0);
    } catch (const Exception&) {
        // A table that cannot be parsed is cleared and reported with the generic corrupt-archive
        // message.
        headers_.Clear();
        throw EQrvlCompress(kCorruptArchiveMessage);
    }
    for (int i = 0; i < headers_.Count(); ++i) {
        const int32_t id = std::as_const(headers_).GetFileHeaders(i).Record.UniqueID;
        // Ids outside the range are ignored. When two members share an id, the later one wins.
        if (id >= 0 && id < kUniqueIDCount) uniqueIndex_[size_t(id)] = i;
    }
    headersLoaded_ = true;
}

void TQrvlCompress::LoadHeadersWhenNeeded() {
    // While adding, headers_ holds the table being written, so it is not replaced by what is on
    // disk.
    if (!headersLoaded_ && mode_ != Mode::Adding) ReadHeaders();
}

int TQrvlCompress::MemberCount() {
    LoadHeadersWhenNeeded();
    return headers_.Count();
}

TlzhFileStats TQrvlCompress::GetFileStats(int index) {
    LoadHeadersWhenNeeded();
    if (index < 0 || index >= headers_.Count())
        throw EQrvlCompress("Tried to access the %dth file. This file is not defined", {index});
    headers_.Totals(stats_);
    // The totals come from the whole table; the per-file fields come from the requested member.
    StatsFromHeader(std::as_const(headers_).GetFileHeaders(index).Record);
    return stats_;
}

int TQrvlCompress::IndexOfUniqueID(int id) {
    // Unlike LoadHeadersWhenNeeded, this reads the table even during an add if it is not loaded.
    if (!headersLoaded_) ReadHeaders();
    return id >= 0 && id < kUniqueIDCount ? uniqueIndex_[size_t(id)] : -1;
}

void TQrvlCompress::ListFiles() {
    const int count = MemberCount();
    for (int i = 0; i < count; ++i) {
        const TlzhFileStats stats = GetFileStats(i);
        if (onListing_) onListing_(this, stats);
    }
}

void TQrvlCompress::StatsFromHeader(const TFileHeaderRecord& header) {
    stats_.FileName = header.Name;
    stats_.FileSize = header.Size;
    stats_.BytesDone = 0;
    stats_.FilePercentDone = 0;
    stats_.PackedSize = header.CompressedSize;
    stats_.PackRatio = PercentByte(header.CompressedSize, header.Size);
    stats_.Header = header;
}

void TQrvlCompress::FireStatus(const TlzhFileStatsEvent& event) {
    if (event) event(this, stats_);
}

void TQrvlCompress::CheckAbort() {
    // EqcAborted leads RunOperation to call OnAborted instead of treating the abort as an error.
    if (abort_) throw EqcAborted("Operation aborted by user");
}

TDiskRequest TQrvlCompress::DiskRequest() {
    if (!onNewDisk_) return nullptr;
    // A handler that sets Abort (the user cancelled the disk prompt) ends the
    // operation as aborted instead of being asked again.
    return [this](int32_t disk, std::string& path) {
        // The callback may change `path` to point at the volume for `disk`.
        onNewDisk_(this, disk, path);
        CheckAbort();
    };
}

void TQrvlCompress::WriteAll(TStream& stream, const void* data, int32_t count) {
    const char* bytes = static_cast<const char*>(data);
    int32_t written = stream.Write(bytes, count);
    if (written == count) return;
    // A short write gives the full-disk handler one chance. For example, 1000 of 4096 bytes
    // written means the handler runs and the other 3096 are tried once more.
    DiskFull();
    // The handler may have made room; what still does not fit is an error,
    // so that no member is silently cut short.
    if (stream.Write(bytes + written, count - written) != count - written) throw EqcDiskFull("The disk is full");
}

void TQrvlCompress::DiskFull() {
    // Without a handler, a full disk is an error straight away.
    if (!onFullDisk_) throw EqcDiskFull("The disk is full");
    onFullDisk_(this);
}

void TQrvlCompress::OpenVolume(std::unique_ptr<TByteSource>& stream, int diskNumber, uint16_t mode,
                               std::string& fileName) {
    // The old volume is closed before the next one is opened.
    stream.reset();
    stream = OpenArchiveVolume(fileName, diskNumber, mode, headers_.Spanned, offset_, DiskRequest());
}

void TQrvlCompress::RefuseSelfAdd(const std::string& archive) const {
    for (int i = 0; i < filesToProcess_->Count(); ++i)
        if (AnsiSameText(CanonicalPath(EntryPath(filesToProcess_->Strings(i))), archive))
            throw EQrvlCompress("The archive %s cannot be added to itself", {compressedFile_});
}

bool TQrvlCompress::ReuseKeptTable(const KeptTable& kept, const std::string& archive, TStream& file) {
    // Reuses the table in memory only if the file still looks as the last successful add left it:
    // the same archive, the same length, the member count in its first four bytes followed by a
    // zero byte, and a matching last header.
    if (!kept.Valid || !AnsiSameText(kept.Archive, archive) || file.Size() != kept.Length) return false;
    uint8_t start[5];
    file.SetPosition(0);
    if (file.Read(start, 5) != 5) return false;
    // Little-endian count: the bytes 03 00 00 00 give 3.
    const uint32_t count = uint32_t(start[0]) | uint32_t(start[1]) << 8 | uint32_t(start[2]) << 16 |
                           uint32_t(start[3]) << 24;
    if (count != uint32_t(headers_.Count()) || start[4] != 0) return false;
    if (count > 0) {
        // Whoever else wrote the archive changed its end: its last header.
        const TFileHeaderRecord& last = std::as_const(headers_).GetFileHeaders(int(count) - 1).Record;
        TFileHeaderBytes bytes;
        // A member's header sits directly before its data.
        file.SetPosition(int64_t(last.DataStart) - kFileHeaderSize);
        if (file.Read(bytes.data(), kFileHeaderSize) != kFileHeaderSize || bytes != EncodeFileHeader(last))
            return false;
    }
    for (int i = 0; i < headers_.Count(); ++i) {
        TFileHeader& header = headers_.GetFileHeaders(i);
        // Every member already in the archive is marked as loaded, so the add writes it again
        // without compressing it.
        header.Loaded = true;
        header.SourcePath.clear();
    }
    return true;
}

void TQrvlCompress::AddFiles(TlzhCommand appendMode, int32_t uniqueID) {
    abort_ = false;
    mode_ = Mode::Adding;
    offset_ = 0;
    headers_.Spanned = false;
    // kept_ is emptied at once and set again only when the add succeeds, so a failed add never
    // leaves a stale kept table behind.
    const KeptTable kept = std::exchange(kept_, {});
    std::unique_ptr<TByteSource> existing;
    std::unique_ptr<TReplacingFile> fresh;
    RunOperation(
        *this, false,
        [&] {
            const std::string archive = CanonicalPath(compressedFile_);
            RefuseSelfAdd(archive);
            const std::string dir = ExtractFileDir(compressedFile_);
            if (!dir.empty()) ForceDirectories(dir);
            // Only an lzcOnlyAdd on an existing archive appends in place; every other case writes
            // a new file.
            if (appendMode == lzcOnlyAdd && FileExists(compressedFile_)) {
                try {
                    existing = OpenByteSource(compressedFile_, fmOpenReadWrite | fmShareDenyNone);
                } catch (const EStreamError&) {
                    throw EQrvlCompress("Cannot create the file %s", {compressedFile_});
                }
                if (!ReuseKeptTable(kept, archive, *existing)) headers_.ReadTable(*existing, 0);
                if (headers_.Spanned)
                    throw EQrvlCompress("The archive %s is split over volumes; files cannot be added to it",
                                        {compressedFile_});
                headers_.AddSourceEntries(*filesToProcess_, true);
                // On any failure the count and the length go back to what
                // they were, so the archive reads as before the add.
                const int64_t length = existing->Size();
                // The length and the first five bytes (count and flag) are saved so that a failed
                // append can be undone.
                uint8_t start[5];
                existing->SetPosition(0);
                const bool readStart = existing->Read(start, 5) == 5;
                dest_ = existing.get();
                try {
                    AddMembers(uniqueID);
                    // Records the archive's state so that the next add can skip reading the table
                    // again.
                    kept_ = {true, archive, existing->Size()};
                } catch (...) {
                    dest_ = nullptr;
                    // Errors during the rollback are swallowed so that the original failure is the
                    // one that propagates.
                    try {
                        existing->SetSize(length);
                        existing->SetPosition(0);
                        if (readStart) existing->Write(start, 5);
                    } catch (const Exception&) {
                    }
                    throw;
                }
            } else {
                // A new archive is written beside the old one and replaces
                // it only when complete.
                headers_.AddSourceEntries(*filesToProcess_, false);
                fresh = std::make_unique<TReplacingFile>(compressedFile_);
                dest_ = &fresh->Stream();
                AddMembers(uniqueID);
                dest_ = nullptr;
                const int64_t length = fresh->Stream().Size();
                fresh->Commit(std::nullopt);
                kept_ = {true, archive, length};
            }
        },
        [&] {
            // Runs after success or failure alike: streams close, the table is marked stale, and
            // the file list is emptied.
            dest_ = nullptr;
            existing.reset();
            fresh.reset();
            headersLoaded_ = false;
            filesToProcess_->Clear();
        });
}

void TQrvlCompress::AddMembers(int32_t uniqueID) {
    // The table is written first; each new member is then appended, and its header is rewritten
    // later with the final sizes.
    headers_.WriteTable(*dest_);
    dest_->Seek(0, soEnd);
    headers_.Totals(stats_);
    // The progress of an add is that of the files being added.
    int64_t adding = 0;
    for (int i = 0; i < headers_.Count(); ++i)
        if (const TFileHeader& header = std::as_const(headers_).GetFileHeaders(i); !header.Loaded)
            adding += header.Record.Size;
    // The total is clamped to fit the 32-bit progress field.
    stats_.TotalUnpackedSize = static_cast<int32_t>(std::min<int64_t>(adding, kMaxPosition));
    stats_.TotalPackedSize = 0;
    // Several members are compressed ahead on the other cores while this
    // thread writes them in order.
    std::vector<TDeflateJob> jobs;
    // Jobs are listed in the same order as the unloaded headers, so the running `job` index below
    // stays in step with them.
    for (int i = 0; i < headers_.Count(); ++i) {
        const TFileHeader& header = std::as_const(headers_).GetFileHeaders(i);
        if (!header.Loaded)
            jobs.push_back({header.SourcePath.empty() ? header.Record.Name : header.SourcePath, header.Record.Size,
                            ZlibLevel(compressionLevel_)});
    }
    const int threads = CompressionThreadCount(compressionThreads_);
    // Threads are started only when no outside deflater was supplied, more than one thread is
    // allowed, and the jobs give more than one piece.
    const bool share = !deflateAhead_ && threads > 1 && TParallelDeflate::WorthSharing(jobs);
    std::unique_ptr<TParallelDeflate> ahead;
    // The threads start once the first header is written: every source is
    // read after the archive has grown, so that the archive itself, named
    // another way (through Z:, the host's view), is always seen to change.
    const auto shared = [&]() -> TParallelDeflate* {
        if (share && !ahead) ahead = std::make_unique<TParallelDeflate>(jobs, threads);
        return ahead.get();
    };
    size_t job = 0;
    for (int i = 0; i < headers_.Count(); ++i) {
        TFileHeader& header = headers_.GetFileHeaders(i);
        if (header.Loaded) continue;
        // An outside plan is searched from aheadNext_, so identical jobs are matched in order.
        // When no match is found, `shared` returns null, because share is false whenever
        // deflateAhead_ is set, and the member is compressed on this thread.
        const std::optional<size_t> planned = deflateAhead_ ? deflateAhead_->Find(jobs[job], aheadNext_) : std::nullopt;
        if (planned) {
            aheadNext_ = *planned + 1;
            CompressMember(header, [this] { return deflateAhead_; }, *planned);
        } else {
            CompressMember(header, shared, job);
        }
        ++job;
        header.Record.UniqueID = uniqueID;
        if (uniqueID >= 0 && uniqueID < kUniqueIDCount) uniqueIndex_[size_t(uniqueID)] = i;
        const int64_t end = dest_->Position();
        // The header sits kFileHeaderSize bytes before the data. For example, data ending at 5000
        // after 3000 packed bytes starts at 2000, and the header is rewritten just before that.
        dest_->SetPosition(end - header.Record.CompressedSize - kFileHeaderSize);
        header.WriteTo(*dest_);
        dest_->Seek(0, soEnd);
        StatsFromHeader(header.Record);
        FireStatus(onAfterAdding_);
    }
}

void TQrvlCompress::CompressMember(TFileHeader& header, const std::function<TParallelDeflate*()>& deflater,
                                   size_t job) {
    TFileHeaderRecord& r = header.Record;
    const std::string& path = header.SourcePath.empty() ? r.Name : header.SourcePath;
    const int64_t position = dest_->Position();
    // The header is written with the sizes not yet known; DataStart is the offset directly after
    // it.
    header.WriteTo(*dest_);
    r.DataStart = static_cast<int32_t>(dest_->Position());
    // Called only after the header is written, so the first call starts the shared threads after
    // the archive has grown.
    TParallelDeflate* const ahead = deflater();
    std::unique_ptr<TFileStream> source;
    // A source is opened here only when this thread deflates the member itself.
    if (!ahead) {
        try {
            source = std::make_unique<TFileStream>(path, fmOpenRead | fmShareDenyNone);
        } catch (const EStreamError&) {
            throw EQrvlCompress("Cannot open the file %s", {path});
        }
    }
    StatsFromHeader(r);
    stats_.PackedSize = 0;
    FireStatus(onBeforeAdding_);

    int64_t packed = 0;
    const auto write = [&](const TDeflatedBlock& block) {
        const auto count = static_cast<int32_t>(block.Bytes.size());
        // Checked before writing, so no byte of the member lies past kMaxPosition and every
        // recorded offset fits 32 bits.
        if (position + kFileHeaderSize + packed + count > kMaxPosition)
            throw EQrvlCompress("The archive %s would reach 2 GB; an archive must stay smaller", {compressedFile_});
        WriteAll(*dest_, block.Bytes.data(), count);
        packed += count;
        stats_.PackedSize = static_cast<int32_t>(packed);
        AddStatus(block.SourceRead, block.SourcePosition);
    };
    if (ahead)
        ahead->Take(job, write);
    else
        DeflateSource(*source, r.Size, ZlibLevel(compressionLevel_), path, write);
    source.reset();

    stats_.PackRatio = PercentByte(packed, r.Size);
    stats_.Done = true;
    // The final status reports the whole file as read and carries the Done flag.
    AddStatus(0, r.Size);
    stats_.Done = false;
    stats_.TotalPackedSize += static_cast<int32_t>(packed);
    const int64_t after = dest_->Position();
    // EndPosition is the member's last data byte, and NextHeader is the byte right after it.
    r.EndPosition = static_cast<int32_t>(after - 1);
    r.NextHeader = static_cast<int32_t>(after);
    r.CompressedSize = static_cast<int32_t>(packed);
}

void TQrvlCompress::AddStatus(int64_t sourceBytesRead, int64_t sourcePosition) {
    // Every block passes through here, so an abort takes effect between blocks even while a thread
    // deflates ahead.
    CheckAbort();
    ProcessPendingMessages();
    if (!dest_) throw EQrvlCompress("AddStatus has Nil DestFile");
    stats_.TotalBytesDone += static_cast<int32_t>(sourceBytesRead);
    stats_.BytesDone = static_cast<int32_t>(sourcePosition);
    stats_.FilePercentDone = PercentByte(stats_.BytesDone, stats_.FileSize);
    stats_.TotalPercentDone = PercentByte(stats_.TotalBytesDone, stats_.TotalUnpackedSize);
    FireStatus(onStatus_);
}

void TQrvlCompress::ExtractFiles() {
    abort_ = false;
    mode_ = Mode::Extracting;
    RunOperation(
        *this, false,
        [&] {
            if (!headersLoaded_) ReadHeaders();
            currentDisk_ = 0;
            headers_.Totals(stats_);
            // A name that is not in the archive stops the whole operation, including the entries
            // after it.
            for (int e = 0; e < filesToProcess_->Count(); ++e) {
                const std::string entry = filesToProcess_->Strings(e);
                const int index = headers_.FindByName(entry);
                if (index < 0)
                    throw EQrvlCompress("The file <%s> was not found in the archive <%s>", {entry, compressedFile_});
                const TFileHeaderRecord header = std::as_const(headers_).GetFileHeaders(index).Record;
                StatsFromHeader(header);
                // With no name chosen, the member's own name is used; OnBeforeExtracting may
                // change it.
                if (Trim(extractAsName_).empty()) extractAsName_ = MemberFileName(header.Name);
                FireStatus(onBeforeExtracting_);
                // Directory parts are cut off, so the name is always joined onto
                // extractDirectory_.
                extractAsName_ = MemberFileName(extractAsName_);
                std::string destination = AddTrailingBackslash(extractDirectory_) + extractAsName_;
                const bool existed = FileExists(destination);
                const bool write =
                    !existed || DecideMemberOverwrite(header, destination, overwrite_) != TOverwriteDecision::Keep;
                if (existed && write && onReplace_) {
                    FireStatus(onReplace_);
                    // OnReplace may rename the target, so the name is cut down again and the
                    // destination rebuilt.
                    extractAsName_ = MemberFileName(extractAsName_);
                    destination = AddTrailingBackslash(extractDirectory_) + extractAsName_;
                }
                if (write) {
                    ExtractMember(header, destination);
                } else {
                    RemovePartialFile(destination);
                    stats_.Done = true;
                    FireStatus(onStatus_);
                }
                // Reset per member so the next one starts clean.
                stats_.Done = false;
                extractAsName_.clear();
            }
        },
        [&] {
            filesToProcess_->Clear();
            extractAsName_.clear();
        });
}

void TQrvlCompress::ExtractMember(const TFileHeaderRecord& header, const std::string& destination) {
    // The member's fields are checked and its first volume opened before
    // anything is written; the destination is replaced only by a complete
    // member of the recorded size.
    TMemberReader reader(header, [this](int disk) {
        // Volumes are opened as the reader reaches them, and currentDisk_ follows the disk being
        // read.
        currentDisk_ = disk;
        return OpenArchiveVolume(compressedFile_, disk, fmOpenRead | fmShareDenyNone, headers_.Spanned, offset_,
                                 DiskRequest());
    });
    TReplacingFile out(destination);
    InflateMember(header, reader, out.Stream());
    stats_.Done = true;
    FireStatus(onStatus_);
    // A wrong size throws before Commit, so the destination is not replaced.
    if (out.Stream().Size() != header.Size) throw SizeMismatch(header.Name);
    out.Commit(header.Date);
}

void TQrvlCompress::InflateMember(const TFileHeaderRecord& header, TMemberReader& reader, TStream& destination) {
    TZlibInflater inflater(header.Name, [&](uint8_t* buffer, int32_t count) { return reader.Read(buffer, count); });
    for (;;) {
        const std::span<const uint8_t> block = inflater.NextBlock();
        CheckAbort();
        ProcessPendingMessages();
        // A stream that inflates past the recorded size is refused before
        // its excess is written.
        if (int64_t(stats_.BytesDone) + int64_t(block.size()) > header.Size) throw SizeMismatch(header.Name);
        // An empty block marks the end of the inflated data.
        if (block.empty()) break;
        WriteAll(destination, block.data(), static_cast<int32_t>(block.size()));
        stats_.BytesDone += static_cast<int32_t>(block.size());
        stats_.TotalBytesDone += static_cast<int32_t>(block.size());
        stats_.FilePercentDone = PercentByte(stats_.BytesDone, stats_.FileSize);
        stats_.TotalPercentDone = PercentByte(stats_.TotalBytesDone, stats_.TotalUnpackedSize);
        FireStatus(onStatus_);
    }
    if (!inflater.Ended()) {
        // A stream that stops early is reported as a size mismatch when bytes are missing, and as
        // a zlib error when only its checksum is missing.
        if (stats_.BytesDone != header.Size) throw SizeMismatch(header.Name);
        throw EqcZlibError(header.Name, "the stream ends before its checksum");
    }
}

void TQrvlCompress::SpanToDisks(const std::string& destDir, const std::string& fileName) {
    abort_ = false;
    kept_.Valid = false;
    RunOperation(
        *this, true,
        [&] {
            if (!headersLoaded_) ReadHeaders();
            if (headers_.Spanned)
                throw EQrvlCompress("The archive %s is already split over volumes", {compressedFile_});
            currentDisk_ = 1;
            // Spanned is set before the table is written so that every volume's table records it.
            headers_.Spanned = true;
            headers_.Totals(stats_);
            // Only read: the source may be the running self-extracting
            // program.
            std::unique_ptr<TByteSource> source;
            try {
                source = OpenByteSource(compressedFile_, fmOpenRead | fmShareDenyNone, offset_);
            } catch (const EStreamError&) {
                throw EQrvlCompress("Cannot open the compressed file %s", {compressedFile_});
            }
            TVolumeWriter volumes(destDir, fileName, DiskRequest());
            // This first table holds the old positions and takes up the space; it is rewritten on
            // the first volume once SpanMember has set each member's volume positions.
            headers_.WriteTable(volumes.Stream());
            for (int i = 0; i < headers_.Count(); ++i) SpanMember(headers_.GetFileHeaders(i).Record, *source, volumes);
            volumes.Close();
            std::string firstVolume = volumes.FirstVolume();
            const std::unique_ptr<TByteSource> first =
                OpenArchiveVolume(firstVolume, 1, fmOpenReadWrite | fmShareDenyNone, true, 0, DiskRequest());
            headers_.WriteTable(*first);
        },
        // The loaded table now describes the volumes, not CompressedFile.
        [&] { headersLoaded_ = false; });
}

void TQrvlCompress::SpanMember(TFileHeaderRecord& header, TStream& source, TVolumeWriter& volumes) {
    StatsFromHeader(header);
    // DataStart 100 and EndPosition 199 give 100 bytes.
    const int64_t length = int64_t(header.EndPosition) - header.DataStart + 1;
    if (header.DataStart < 0 || length < 0) throw EQrvlCompress(kCorruptArchiveMessage);
    source.SetPosition(header.DataStart);
    header.DataStart = static_cast<int32_t>(volumes.Stream().Position());
    header.StartDisk = static_cast<uint8_t>(volumes.Disk());
    std::vector<char> block(kCopyBlock);
    for (int64_t remaining = length; remaining > 0;) {
        CheckAbort();
        const int32_t n = source.Read(block.data(), int32_t(std::min<int64_t>(kCopyBlock, remaining)));
        ProcessPendingMessages();
        // Running out of source bytes before the member's length is reached means the archive is
        // cut short.
        if (n == 0) throw EQrvlCompress(kCorruptArchiveMessage);  // the archive ends inside the member
        volumes.Write(block.data(), n);
        currentDisk_ = volumes.Disk();
        remaining -= n;
        stats_.BytesDone += n;
        stats_.TotalBytesDone += n;
        // Spanning copies packed bytes, so progress is measured against the packed sizes.
        stats_.FilePercentDone = PercentByte(stats_.BytesDone, stats_.PackedSize);
        stats_.TotalPercentDone = PercentByte(stats_.TotalBytesDone, stats_.TotalPackedSize);
        FireStatus(onStatus_);
    }
    // The member's positions are changed in memory to describe the volumes, which is why the table
    // is marked stale afterwards.
    header.EndPosition = static_cast<int32_t>(volumes.Stream().Position() - 1);
    header.EndDisk = static_cast<uint8_t>(volumes.Disk());
}

void TQrvlCompress::CopyPlainFile(const std::string& source, const std::string& dest) {
    abort_ = false;
    offset_ = 0;
    // These are set so that an OnReplace handler sees the target and may rename it; the
    // destination is rebuilt from them.
    extractDirectory_ = ExtractFileDir(dest);
    extractAsName_ = ExtractFileName(dest);
    std::string destination = dest;
    try {
        const bool existed = FileExists(destination);
        // When the decision is to keep the existing file, nothing is copied and the name is
        // cleared.
        if (DecidePlainOverwrite(source, destination, overwrite_) == TOverwriteDecision::Keep) {
            extractAsName_.clear();
            return;
        }
        if (existed && onReplace_) {
            FireStatus(onReplace_);
            destination = AddTrailingBackslash(extractDirectory_) + extractAsName_;
        }
        TPlainCopyHooks hooks;
        hooks.Aborted = [this] { return abort_; };
        hooks.Write = [this](TStream& stream, const void* data, int32_t count) { WriteAll(stream, data, count); };
        hooks.Status = [this] { FireStatus(onStatus_); };
        CopyPlainBytes(source, destination, stats_, hooks);
    } catch (...) {
        extractAsName_.clear();
        throw;
    }
    extractAsName_.clear();
}

void RegisterQrvlCompressClasses() {
    using C = TQrvlCompress;
    RegisterClass(
        DeclareClass<C, TComponent>("TQrvlCompress")
            .Boolean("Abort", &C::Abort, &C::SetAbort, false)
            .String("CompressedFile", &C::CompressedFile, &C::SetCompressedFile)
            .Enum("CompressionLevel", {"colNone", "colFastest", "colDefault", "colMax"}, &C::CompressionLevel,
                  &C::SetCompressionLevel, colMax)
            .String("ExtractDirectory", &C::ExtractDirectory, &C::SetExtractDirectory)
            .Strings("FilesToProcess", [](C& c) { return c.FilesToProcess(); })
            .Integer("Offset", &C::Offset, &C::SetOffset, 0)
            .Enum("Overwrite", {"owAlways", "owNever", "owVersion", "owDate", "owVersionDate", "owAsk"},
                  &C::Overwrite, &C::SetOverwrite, owAlways)
            .Event<TNotifyEvent>("OnAborted", &C::OnAborted, &C::SetOnAborted)
            .Event<TlzhFileStatsEvent>("OnAfterAdding", &C::OnAfterAdding, &C::SetOnAfterAdding)
            .Event<TlzhFileStatsEvent>("OnBeforeAdding", &C::OnBeforeAdding, &C::SetOnBeforeAdding)
            .Event<TlzhFileStatsEvent>("OnBeforeExtracting", &C::OnBeforeExtracting, &C::SetOnBeforeExtracting)
            .Event<TNotifyEvent>("OnFullDisk", &C::OnFullDisk, &C::SetOnFullDisk)
            .Event<TlzhFileStatsEvent>("OnListing", &C::OnListing, &C::SetOnListing)
            .Event<TlzhNewDiskEvent>("OnNewDisk", &C::OnNewDisk, &C::SetOnNewDisk)
            .Event<TlzhFileStatsEvent>("OnReplace", &C::OnReplace, &C::SetOnReplace)
            .Event<TlzhFileStatsEvent>("OnStatus", &C::OnStatus, &C::SetOnStatus));
}
