/*
 * Writes and reads the 56-byte trailer at the end of a self-extracting setup program, and appends
 * the archives that the trailer describes. EncodeSelfExtractTrailer and DecodeSelfExtractTrailer
 * turn the struct into bytes and back: the signature is a length byte followed by up to 14
 * characters, and the four positions are little-endian int32 values at 16..31, with every other
 * byte left zero. AppendSelfExtractArchives copies setup.1 and then files.1 onto the end of the
 * loader and writes the trailer last, so the positions it records are where the copies actually
 * landed. ReadAppendedArchivesTrailer reads the trailer back and checks it with TrailerFitsFile
 * before anything is read from those positions.
 */
#include "archive/cmp_TSelfExtractTrailer.h"

#include <cstring>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>

#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"

namespace {

// Byte i holds bits 8i..8i+7 of the value, least significant first: 0x12345678 is stored as 78 56
// 34 12.
void PutInt32(TSelfExtractTrailerBytes& b, size_t at, int32_t value) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(uint32_t(value) >> (8 * i));
}

// Rebuilds the value in the same byte order; the cast back to int32_t restores negatives, so FF FF
// FF FF reads as -1.
int32_t GetInt32(const TSelfExtractTrailerBytes& b, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t(b[at + i]) << (8 * i);
    return int32_t(value);
}

// Writes the trailer at the end of `file`.
void WriteTrailer(TStream& file, const TSelfExtractTrailer& trailer, const std::string& path) {
    const TSelfExtractTrailerBytes bytes = EncodeSelfExtractTrailer(trailer);
    // Seeks to the end so that the trailer follows whatever was appended before it.
    file.Seek(0, soEnd);
    if (file.Write(bytes.data(), kSelfExtractTrailerSize) != kSelfExtractTrailerSize)
        throw IESelfExtractTrailer("Cannot add the self-extract info header to %s", {path});
}

// Appends the whole of `archive` to `file`; its first and last positions
// in the file.
std::pair<int32_t, int32_t> AppendArchive(TStream& file, const std::string& archive, const std::string& setupExe) {
    const auto fail = [&] {
        return IESelfExtractTrailer("Cannot create the self-extracting exe because %s could not be loaded onto %s",
                                    {archive, setupExe});
    };
    std::unique_ptr<TFileStream> in;
    try {
        in = std::make_unique<TFileStream>(archive, fmOpenRead | fmShareDenyWrite);
    } catch (const EStreamError&) {
        throw fail();
    }
    // The file's length before the copy is the position of the archive's first byte.
    const int64_t start = file.Seek(0, soEnd);
    const int64_t size = in->Size();
    // Positions are 32-bit, and the trailer itself must fit behind.
    if (start + size + kSelfExtractTrailerSize > std::numeric_limits<int32_t>::max()) throw fail();
    try {
        if (file.CopyFrom(*in, 0) != size) throw fail();
    } catch (const EStreamError&) {
        throw fail();
    }
    // The end position is inclusive: a 500-byte archive copied at 1000 occupies 1000..1499.
    return {static_cast<int32_t>(start), static_cast<int32_t>(start + size - 1)};
}

}  // namespace

TSelfExtractTrailerBytes EncodeSelfExtractTrailer(const TSelfExtractTrailer& t) {
    TSelfExtractTrailerBytes b{};
    // A longer signature is cut to 14 characters; the length byte at 0 records how many characters
    // follow.
    const size_t length = std::min<size_t>(t.Signature.size(), 14);
    b[0] = static_cast<uint8_t>(length);
    std::memcpy(&b[1], t.Signature.data(), length);
    PutInt32(b, 16, t.Setup1Start);
    PutInt32(b, 20, t.Setup1End);
    PutInt32(b, 24, t.Files1Start);
    PutInt32(b, 28, t.Files1End);
    return b;
}

TSelfExtractTrailer DecodeSelfExtractTrailer(const TSelfExtractTrailerBytes& b) {
    TSelfExtractTrailer t;
    // Clamping the stored length to 14 keeps a damaged length byte from reading past the signature
    // field.
    t.Signature.assign(reinterpret_cast<const char*>(&b[1]), std::min<size_t>(b[0], 14));
    t.Setup1Start = GetInt32(b, 16);
    t.Setup1End = GetInt32(b, 20);
    t.Files1Start = GetInt32(b, 24);
    t.Files1End = GetInt32(b, 28);
    return t;
}

TSelfExtractTrailer ReadSelfExtractTrailer(const std::string& path) {
    const auto fail = [&] {
        return IESelfExtractTrailer(
            "Could not read the extraction info from the archive file %s when trying to find the correct offset "
            "into the self extracting file",
            {path});
    };
    std::unique_ptr<TFileStream> file;
    try {
        file = std::make_unique<TFileStream>(path, fmOpenRead | fmShareDenyNone);
    } catch (const EStreamError&) {
        throw fail();
    }
    if (file->Size() < kSelfExtractTrailerSize) throw fail();
    file->Seek(-kSelfExtractTrailerSize, soEnd);
    TSelfExtractTrailerBytes bytes;
    if (file->Read(bytes.data(), kSelfExtractTrailerSize) != kSelfExtractTrailerSize) throw fail();
    return DecodeSelfExtractTrailer(bytes);
}

TSelfExtractTrailer ReadAppendedArchivesTrailer(const std::string& path) {
    const TSelfExtractTrailer trailer = ReadSelfExtractTrailer(path);
    // The size stays -1 when the file cannot be opened, and TrailerFitsFile then fails because its
    // end is negative.
    int64_t size = -1;
    try {
        size = TFileStream(path, fmOpenRead | fmShareDenyNone).Size();
    } catch (const EStreamError&) {
    }
    if (!trailer.SelfExtracting() || !TrailerFitsFile(trailer, size))
        throw IESelfExtractTrailer(
            "Could not read the extraction info from the archive file %s when trying to find the correct offset "
            "into the self extracting file",
            {path});
    return trailer;
}

void AppendNotSelfExtractTrailer(const std::string& path) {
    std::unique_ptr<TFileStream> file;
    try {
        file = std::make_unique<TFileStream>(path, fmOpenReadWrite | fmShareDenyNone);
    } catch (const EStreamError&) {
        throw IESelfExtractTrailer("Cannot add the self-extract info header to %s", {path});
    }
    WriteTrailer(*file, TSelfExtractTrailer(), path);
}

TSelfExtractTrailer AppendSelfExtractArchives(const std::string& setupExe, const std::string& setup1,
                                              const std::string& files1) {
    std::unique_ptr<TFileStream> file;
    try {
        file = std::make_unique<TFileStream>(setupExe, fmOpenReadWrite | fmShareDenyNone);
    } catch (const EStreamError&) {
        throw IESelfExtractTrailer("Cannot create the self-extracting exe because %s could not be loaded onto %s",
                                   {setup1, setupExe});
    }
    TSelfExtractTrailer trailer;
    trailer.Signature = kSelfExtracting;
    std::tie(trailer.Setup1Start, trailer.Setup1End) = AppendArchive(*file, setup1, setupExe);
    // Without files1, its positions stay 0, 0, which TrailerFitsFile accepts as no files.1.
    if (FileExists(files1)) std::tie(trailer.Files1Start, trailer.Files1End) = AppendArchive(*file, files1, setupExe);
    WriteTrailer(*file, trailer, setupExe);
    return trailer;
}

bool TrailerFitsFile(const TSelfExtractTrailer& t, int64_t fileSize) {
    // Example: a 10056-byte file gives an end of 10000, so setup.1 must end at 9999 or earlier.
    const int64_t end = fileSize - kSelfExtractTrailerSize;  // the first byte of the trailer
    // A start of at least 1 keeps at least one byte of loader before setup.1.
    if (t.Setup1Start < 1 || t.Setup1End < t.Setup1Start || t.Setup1End >= end) return false;
    if (t.Files1Start == 0 && t.Files1End == 0) return true;
    // files.1 must begin right after the last byte of setup.1; adding the 1 in int64_t keeps
    // Setup1End + 1 from overflowing.
    return t.Files1Start == int64_t(t.Setup1End) + 1 && t.Files1End >= t.Files1Start && t.Files1End < end;
}
