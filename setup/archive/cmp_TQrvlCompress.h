#pragma once
// TQrvlCompress: the engine that writes, reads, extracts, splits and copies
// the setup program's archives (cmp_TFileHeaders.h describes the format).
//
//   TQrvlCompress engine(nullptr);
//   engine.SetCompressedFile("C:\\build\\files.1");
//   engine.FilesToProcess()->Add("C:\\src\\Quillery.exe");
//   engine.AddFiles(lzcOverwrite, 17);         // a new archive
//   engine.FilesToProcess()->Add("C:\\src\\Quillery.exe");
//   engine.SetExtractDirectory("C:\\Program Files\\Quillery");
//   engine.ExtractFiles();                      // by member name
//
// The component keeps the properties, events and progress; its parts are
// units of their own: the zlib codec (cmp_TZlibCodec.h), the archive as a
// byte source (cmp_TByteSource.h), volumes and disk requests
// (cmp_TArchiveVolumes.h), the overwrite decision (routines_Overwrite.h),
// the plain copy (routines_PlainCopy.h), files replaced only when complete
// (cmp_TReplacingFile.h), and the members of an add compressed on all
// cores (cmp_TParallelDeflate.h).
//
// Every operation clears Abort when it starts and stops between blocks
// when it is set (EqcAborted, reported through OnAborted), and right after
// an OnNewDisk handler that set it (a cancelled disk prompt); pending window
// messages run once per block (support/routines_API.h), which is how a
// Cancel button reaches Abort. Block sizes: compressed output 64 KB;
// inflate input 64 KB and output 4096 bytes; split and plain copies 8192
// bytes. Sizes and positions are 32-bit: archives and members stay below
// 2 GB.
//
// What a failure leaves: an extraction never touches the file at its
// destination until the member is complete and of its recorded size (it is
// inflated into a temporary file beside it); a failed or stopped add
// leaves the archive as it was; a failed split leaves the volumes written
// so far.
//
// Adds one at a time (a build adds each file on its own): an add behind
// the members of the archive the engine's previous add wrote takes the
// table from memory instead of reading it again, when the file still has
// the length, count and last header that add left (else it is read), so
// an add costs the same however many members lie before it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "archive/cmp_TArchiveVolumes.h"
#include "archive/cmp_TByteSource.h"
#include "archive/cmp_TFileHeaders.h"
#include "archive/cmp_TParallelDeflate.h"
#include "archive/cmp_TlzhFileStats.h"
#include "support/cmp_TVersion.h"
#include "vcl/classes/component.h"
#include "vcl/classes/events.h"
#include "vcl/classes/strings.h"

class TQrvlCompress;

enum TCompressionLevel { colNone, colFastest, colDefault, colMax };
// How AddFiles treats an existing archive: start anew, or add behind.
enum TlzhCommand { lzcOverwrite, lzcOnlyAdd };

using TlzhFileStatsEvent = TMethod<TQrvlCompress* /*QrvlCompress*/, const TlzhFileStats& /*FileStats*/>;
using TlzhNewDiskEvent = TMethod<TQrvlCompress* /*QrvlCompress*/, const int32_t /*DiskNumber*/, std::string& /*Path*/>;

// zlib's level for a compression level: 0, 1, -1 (its default) or 9.
int ZlibLevel(TCompressionLevel level);

// The name under which a member is extracted when no other is given: the
// file-name part of its name ("/" counts as a delimiter too, so that no
// member reaches outside the extract directory).
std::string MemberFileName(const std::string& name);

inline constexpr int kUniqueIDCount = 2000;  // unique IDs 0..1999 are indexed

class TQrvlCompress : public TComponent {
public:
    explicit TQrvlCompress(TComponent* owner);
    ~TQrvlCompress() override;
    std::string ClassName() const override { return "TQrvlCompress"; }

    // Published properties.
    bool Abort() const { return abort_; }
    void SetAbort(bool abort) { abort_ = abort; }
    const std::string& CompressedFile() const { return compressedFile_; }
    // Another volume of the same split archive (the same name with another
    // extension, ignoring case) keeps the loaded headers; another archive
    // drops them.
    void SetCompressedFile(const std::string& value);
    TCompressionLevel CompressionLevel() const { return compressionLevel_; }
    void SetCompressionLevel(TCompressionLevel level) { compressionLevel_ = level; }
    const std::string& ExtractDirectory() const { return extractDirectory_; }
    void SetExtractDirectory(const std::string& directory) { extractDirectory_ = directory; }
    TStrings* FilesToProcess() const { return filesToProcess_; }
    // Copies `value` without its blank entries (which are removed from
    // `value` itself).
    void SetFilesToProcess(TStrings* value);
    int32_t Offset() const { return offset_; }
    // A new offset is a new archive: its table is read again.
    void SetOffset(int32_t offset) {
        if (offset != offset_) {
            headersLoaded_ = false;
            mode_ = Mode::None;
        }
        offset_ = offset;
    }
    TOverwriteType Overwrite() const { return overwrite_; }
    void SetOverwrite(TOverwriteType overwrite) { overwrite_ = overwrite; }

    TNotifyEvent OnAborted() const { return onAborted_; }
    void SetOnAborted(TNotifyEvent e) { onAborted_ = e; }
    TlzhFileStatsEvent OnAfterAdding() const { return onAfterAdding_; }
    void SetOnAfterAdding(TlzhFileStatsEvent e) { onAfterAdding_ = e; }
    TlzhFileStatsEvent OnBeforeAdding() const { return onBeforeAdding_; }
    void SetOnBeforeAdding(TlzhFileStatsEvent e) { onBeforeAdding_ = e; }
    TlzhFileStatsEvent OnBeforeExtracting() const { return onBeforeExtracting_; }
    void SetOnBeforeExtracting(TlzhFileStatsEvent e) { onBeforeExtracting_ = e; }
    TNotifyEvent OnFullDisk() const { return onFullDisk_; }
    void SetOnFullDisk(TNotifyEvent e) { onFullDisk_ = e; }
    TlzhFileStatsEvent OnListing() const { return onListing_; }
    void SetOnListing(TlzhFileStatsEvent e) { onListing_ = e; }
    TlzhNewDiskEvent OnNewDisk() const { return onNewDisk_; }
    void SetOnNewDisk(TlzhNewDiskEvent e) { onNewDisk_ = e; }
    TlzhFileStatsEvent OnReplace() const { return onReplace_; }
    void SetOnReplace(TlzhFileStatsEvent e) { onReplace_ = e; }
    TlzhFileStatsEvent OnStatus() const { return onStatus_; }
    void SetOnStatus(TlzhFileStatsEvent e) { onStatus_ = e; }

    // Threads that compress the members of an add: 0 (the default) for one
    // per core. The archive is the same whatever the number.
    int CompressionThreads() const { return compressionThreads_; }
    void SetCompressionThreads(int threads) { compressionThreads_ = threads; }

    // Members compressed ahead for a series of adds (a build adds its files
    // one at a time): an add takes a member from `ahead` when a job after
    // the last one taken has the member's source, size and level (the jobs
    // before it are dropped), and compresses it itself otherwise. The
    // caller keeps `ahead` alive while it is set; nullptr ends it.
    TParallelDeflate* DeflateAhead() const { return deflateAhead_; }
    void SetDeflateAhead(TParallelDeflate* ahead) {
        deflateAhead_ = ahead;
        aheadNext_ = 0;
    }

    // The name under which the next member is extracted; blank means the
    // member's own file name. Every extraction empties it again.
    const std::string& ExtractAsName() const { return extractAsName_; }
    void SetExtractAsName(const std::string& name) { extractAsName_ = name; }

    // Loads the header table of CompressedFile at Offset. EQrvlCompress
    // "Cannot open the compressed file %s", or the corrupt-archive text.
    void ReadHeaders();
    // Loads the headers first when needed (not after an add).
    int MemberCount();
    // A member's statistics with the archive totals. EQrvlCompress "Tried
    // to access the %dth file. This file is not defined".
    TlzhFileStats GetFileStats(int index);
    // The member carrying `id`, -1 for none or an ID outside 0..1999.
    int IndexOfUniqueID(int id);
    // OnListing once per member, in order.
    void ListFiles();
    // Adds every path of FilesToProcess as a member tagged with `uniqueID`,
    // to a new archive or (lzcOnlyAdd, when it exists) behind the members
    // of the existing one. The progress totals count the files being added.
    // Refused before anything is written: a source that is the archive
    // itself, and adding to a split archive.
    void AddFiles(TlzhCommand appendMode, int32_t uniqueID);
    // Extracts every member named in FilesToProcess into ExtractDirectory
    // under the Overwrite rule, with the member's date.
    void ExtractFiles();
    // Copies the single-file archive CompressedFile into a split archive:
    // volume 1 is DestDir\ + the name part of `fileName` (which carries the
    // extension ".1"), the next ones are asked for through OnNewDisk.
    void SpanToDisks(const std::string& destDir, const std::string& fileName);
    // Copies a plain file under the Overwrite rule, with progress and the
    // source's date.
    void CopyPlainFile(const std::string& source, const std::string& dest);

    // Closes `stream` and opens volume `diskNumber` of the archive named by
    // `fileName` (in a split archive its extension becomes the number) from
    // Offset, asking OnNewDisk for a missing one up to four times;
    // `fileName` becomes the path that was opened.
    void OpenVolume(std::unique_ptr<TByteSource>& stream, int diskNumber, uint16_t mode, std::string& fileName);
    // OnFullDisk when assigned, else EqcDiskFull "The disk is full".
    void DiskFull();

    // The header table as loaded (for tools and tests).
    const TFileHeaders& Headers() const { return headers_; }

private:
    enum class Mode { None, Adding, Extracting };

    void LoadHeadersWhenNeeded();
    void StatsFromHeader(const TFileHeaderRecord& header);
    void FireStatus(const TlzhFileStatsEvent& event);
    void CheckAbort();
    TDiskRequest DiskRequest();
    // Writes all of `data` (a short write goes to DiskFull, then once more).
    void WriteAll(TStream& stream, const void* data, int32_t count);
    void RefuseSelfAdd(const std::string& archive) const;
    // The archive (its full name) and length the last add left, while
    // headers_ is still its table.
    struct KeptTable {
        bool Valid = false;
        std::string Archive;
        int64_t Length = 0;
    };
    // Takes the table the last add left in memory (`kept`) for an add
    // behind the members of the same archive, when `file` still has the
    // length, count and last header that add wrote; false when the table
    // must be read.
    bool ReuseKeptTable(const KeptTable& kept, const std::string& archive, TStream& file);
    void AddMembers(int32_t uniqueID);
    // Compresses one member into the archive behind its header: from what
    // `deflater` gives (job `job`), called once the header is written, when
    // the members are compressed on several threads, else here.
    void CompressMember(TFileHeader& header, const std::function<TParallelDeflate*()>& deflater, size_t job);
    void AddStatus(int64_t sourceBytesRead, int64_t sourcePosition);
    void ExtractMember(const TFileHeaderRecord& header, const std::string& destination);
    void InflateMember(const TFileHeaderRecord& header, TMemberReader& reader, TStream& destination);
    void SpanMember(TFileHeaderRecord& header, TStream& source, TVolumeWriter& volumes);

    bool abort_ = false;
    std::string compressedFile_;
    TCompressionLevel compressionLevel_ = colMax;
    std::string extractDirectory_;
    TStrings* filesToProcess_;
    int32_t offset_ = 0;
    TOverwriteType overwrite_ = owAlways;
    TNotifyEvent onAborted_, onFullDisk_;
    TlzhFileStatsEvent onAfterAdding_, onBeforeAdding_, onBeforeExtracting_, onListing_, onReplace_, onStatus_;
    TlzhNewDiskEvent onNewDisk_;

    Mode mode_ = Mode::None;
    int currentDisk_ = 0;
    TStream* dest_ = nullptr;  // the archive being added to
    bool headersLoaded_ = false;
    TlzhFileStats stats_;
    std::array<int, kUniqueIDCount> uniqueIndex_;
    std::string extractAsName_;
    TFileHeaders headers_;
    KeptTable kept_;  // the table of a build's adds, kept from one to the next
    int compressionThreads_ = 0;
    TParallelDeflate* deflateAhead_ = nullptr;
    size_t aheadNext_ = 0;  // the first job of deflateAhead_ not yet passed
};

// Declares TQrvlCompress to the class registry.
void RegisterQrvlCompressClasses();
