/*
 * Finds, opens, reads and writes the volumes of an archive. OpenArchiveVolume turns a disk number
 * into a file name and opens it through OpenIfThere, asking the disk request for a folder while
 * the volume is missing. TMemberReader gets each volume from the opener it is given and moves to
 * the next only when the current one is used up. TVolumeWriter creates volume 1 at once, and each
 * further volume when a write falls short.
 */
#include "archive/cmp_TArchiveVolumes.h"

#include "archive/cmp_EQrvlCompress.h"
#include "support/routines_Strings.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/convert.h"
#include "vcl/system/file_name_parts.h"

// Disk 3 gives "3", then ".3", so ChangeFileExt turns "files.1" into "files.3".
std::string VolumeExtension(int disk) {
    // Built without `"." + string`, which GCC 12 wrongly warns about at -O2.
    std::string extension = IntToStr(disk);
    extension.insert(extension.begin(), '.');
    return extension;
}

namespace {

// The volume `fileName` opened, or nullptr when there is no such file;
// EQrvlCompress "Cannot open the compressed file %s" when there is one that
// cannot be opened.
std::unique_ptr<TByteSource> OpenIfThere(const std::string& fileName, uint16_t mode, int64_t offset) {
    try {
        return OpenByteSource(fileName, mode, offset);
    } catch (const EStreamError&) {
        if (FileExists(fileName)) throw EQrvlCompress("Cannot open the compressed file %s", {fileName});
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<TByteSource> OpenArchiveVolume(std::string& fileName, int disk, uint16_t mode, bool spanned,
                                               int64_t offset, const TDiskRequest& request) {
    // Opened at once: mostly the volume is where its name says, and asking
    // whether it is there first would cost a second look at every member.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (spanned) fileName = ChangeFileExt(fileName, VolumeExtension(disk));
        if (auto volume = OpenIfThere(fileName, mode, offset)) return volume;
        if (!request) throw EQrvlCompress("Could not open the correct disk file %d", {disk});
        std::string path = ExtractFileDir(fileName);
        // The request may change `path`, and the name part is joined to whatever folder comes
        // back. Each attempt costs up to two opens, eight in all.
        request(disk, path);
        fileName = AddTrailingBackslash(path) + ExtractFileName(fileName);
        if (auto volume = OpenIfThere(fileName, mode, offset)) return volume;
    }
    // fileName holds the last path tried, so the message names the folder the request returned
    // last.
    throw EQrvlCompress("Cannot open the compressed file %s", {fileName});
}

TMemberReader::TMemberReader(const TFileHeaderRecord& member, TOpener open)
    : member_(member), open_(std::move(open)), disk_(std::max<int>(member.StartDisk, 1)),
      endDisk_(std::max<int>(member.EndDisk, 1)) {
    // On one volume the positions fix the length: DataStart 181 and CompressedSize 20 require
    // EndPosition 200, since 200 + 1 - 181 = 20.
    const bool oneVolume = disk_ == endDisk_;
    if (member_.DataStart < 0 || member_.EndPosition < 0 || member_.Size < 0 || member_.CompressedSize < 0 ||
        endDisk_ < disk_ || (oneVolume && int64_t(member_.EndPosition) + 1 - member_.DataStart != member_.CompressedSize))
        throw EQrvlCompress(kCorruptArchiveMessage);
    volume_ = open_(disk_);
    // A lone volume must hold the whole stream; a start volume must at least reach DataStart.
    if (volume_->Size() < (oneVolume ? int64_t(member_.EndPosition) + 1 : int64_t(member_.DataStart)))
        throw EQrvlCompress(kCorruptArchiveMessage);
    volume_->SetPosition(member_.DataStart);
}

int32_t TMemberReader::Read(uint8_t* buffer, int32_t count) {
    for (;;) {
        int64_t want = count;
        if (disk_ == endDisk_)
            want = std::clamp<int64_t>(int64_t(member_.EndPosition) + 1 - volume_->Position(), 0, want);
        const int32_t n = want > 0 ? volume_->Read(buffer, int32_t(want)) : 0;
        // A 0 before the end disk means this volume is used up; on the end disk it is the stream's
        // end.
        if (n > 0 || disk_ >= endDisk_) return n;
        // The used volume is closed before the next is opened, so only one is held at a time.
        volume_.reset();
        volume_ = open_(++disk_);
        volume_->SetPosition(0);
    }
}

TVolumeWriter::TVolumeWriter(const std::string& destDir, std::string fileName, TDiskRequest request)
    : fileName_(std::move(fileName)), diskPath_(destDir),
      firstVolume_(AddTrailingBackslash(destDir) + ExtractFileName(fileName_)), request_(std::move(request)) {
    try {
        volume_ = OpenByteSource(firstVolume_, fmCreate);
    } catch (const EStreamError&) {
        throw EQrvlCompress("Cannot create the file %s", {firstVolume_});
    }
}

void TVolumeWriter::Write(const void* data, int32_t count) {
    const char* bytes = static_cast<const char*>(data);
    const int32_t written = volume_->Write(bytes, count);
    // The bytes already written stay: with count 1000 and 600 written, the other 400 go to the
    // next volume.
    if (written == count) return;
    volume_.reset();
    if (++disk_ > kMaxVolume) throw EQrvlCompress("A split archive cannot have more than %d volumes", {kMaxVolume});
    if (!request_)
        throw EQrvlCompress("There was no event handler for the OnNewDisk event, therefore no new disk could be inserted");
    // diskPath_ keeps what the request returns, so later volumes follow the last answer.
    request_(disk_, diskPath_);
    const std::string volume =
        AddTrailingBackslash(diskPath_) + ChangeFileExt(ExtractFileName(fileName_), VolumeExtension(disk_));
    try {
        volume_ = OpenByteSource(volume, fmCreate);
    } catch (const EStreamError&) {
        throw EQrvlCompress("Cannot create the file %s", {volume});
    }
    // One spill per call: if the remainder does not fit on the fresh volume either, the write
    // fails rather than asking again.
    if (volume_->Write(bytes + written, count - written) != count - written)
        throw EQrvlCompress("There is too little space on this disk to operate");
}
