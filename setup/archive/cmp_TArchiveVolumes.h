#pragma once
// The volumes of an archive: the one file of a single-file archive, or the
// numbered files of a split one ("files.1", "files.2", ...), each opened
// as a byte source from the archive's offset; a member's stream read
// across them; and a split archive's volumes written one after the other.
//
// A volume that is not where its name says is asked for through a disk
// request (the engine's OnNewDisk): the folder to look in comes back in
// `path`.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "archive/cmp_TByteSource.h"
#include "archive/cmp_TFileHeader.h"

// Asks for volume `disk`; `path` holds the folder where it was looked for
// and comes back with the folder to use. Empty: nobody can be asked.
using TDiskRequest = std::function<void(int32_t disk, std::string& path)>;

inline constexpr int kMaxVolume = 255;  // the disk numbers of a header are bytes

// ".1", ".2", ...: the extension of a split archive's volume.
std::string VolumeExtension(int disk);

// Opens volume `disk` of the archive named by `fileName` (in a split
// archive its extension becomes "." + disk), with the archive starting at
// `offset`. A missing file is asked for through `request`, up to four
// attempts; `fileName` becomes the path that was opened. EQrvlCompress
// "Could not open the correct disk file %d" when nobody can be asked,
// "Cannot open the compressed file %s" when the file cannot be opened or
// four attempts found none. `mode` opens an existing file (not fmCreate).
std::unique_ptr<TByteSource> OpenArchiveVolume(std::string& fileName, int disk, uint16_t mode, bool spanned,
                                               int64_t offset, const TDiskRequest& request);

// Reads one member's zlib stream: from its data start in its start volume
// to its end position in its end volume, each further volume from its
// position 0 once the previous one has ended. Disk number 0 is read as 1.
class TMemberReader {
public:
    using TOpener = std::function<std::unique_ptr<TByteSource>(int disk)>;

    // The member's fields are checked first: EQrvlCompress with the
    // corrupt-archive text for positions or disks that cannot describe a
    // stream. Opens the start volume.
    TMemberReader(const TFileHeaderRecord& member, TOpener open);

    // Up to `count` bytes of the stream; 0 at its end (or where the volume
    // set ends early).
    int32_t Read(uint8_t* buffer, int32_t count);
    int Disk() const { return disk_; }

private:
    TFileHeaderRecord member_;
    TOpener open_;
    std::unique_ptr<TByteSource> volume_;
    int disk_, endDisk_;
};

// Writes a split archive's volumes: volume 1 is DestDir\ + the name part
// of `fileName`; when a block does not fit, what was written stays, the
// next volume is asked for (in DestDir at first, then where the previous
// answer said), created as that folder\ + the name with the extension
// "." + disk, and the rest of the block goes there.
class TVolumeWriter {
public:
    // Creates volume 1: EQrvlCompress "Cannot create the file %s".
    TVolumeWriter(const std::string& destDir, std::string fileName, TDiskRequest request);

    // EQrvlCompress "There was no event handler for the OnNewDisk event,
    // therefore no new disk could be inserted" without a request, "Cannot
    // create the file %s" for a volume that cannot be made, "There is too
    // little space on this disk to operate" when the rest of a block does
    // not fit on a new volume either.
    void Write(const void* data, int32_t count);
    TStream& Stream() { return *volume_; }
    int Disk() const { return disk_; }
    const std::string& FirstVolume() const { return firstVolume_; }
    void Close() { volume_.reset(); }

private:
    std::string fileName_, diskPath_, firstVolume_;
    TDiskRequest request_;
    std::unique_ptr<TByteSource> volume_;
    int disk_ = 1;
};
