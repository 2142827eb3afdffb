#pragma once
// TSelfExtractTrailer: the last 56 bytes of a self-extracting setup.exe,
// which say where the archives appended to the loader program lie.
//
//   0 short string[14] signature: "SELFEXTRACTING" (archives appended) or
//                      "NOTSELFEXTRACT" (the loader alone; positions 0)
//  15 zero
//  16 int32 first byte of setup.1    20 int32 last byte of setup.1
//  24 int32 first byte of files.1    28 int32 last byte of files.1 (0, 0: none)
//  32 zero (24 bytes)
//
// Positions count from the start of setup.exe, little-endian.
//
//   AppendSelfExtractArchives("C:\\build\\setup.exe", "C:\\build\\setup.1", "C:\\build\\files.1");
//   const TSelfExtractTrailer t = ReadSelfExtractTrailer("C:\\build\\setup.exe");
//   engine.SetOffset(t.Files1Start);

#include <array>
#include <cstdint>
#include <string>

#include "support/IException.h"

// The trailer's errors; translated like every IException.
class IESelfExtractTrailer : public IException {
public:
    using IException::IException;
};

inline constexpr int32_t kSelfExtractTrailerSize = 56;
inline constexpr char kSelfExtracting[] = "SELFEXTRACTING";
inline constexpr char kNotSelfExtract[] = "NOTSELFEXTRACT";

struct TSelfExtractTrailer {
    std::string Signature = kNotSelfExtract;  // at most 14 characters
    int32_t Setup1Start = 0;
    int32_t Setup1End = 0;
    int32_t Files1Start = 0;
    int32_t Files1End = 0;

    bool SelfExtracting() const { return Signature == kSelfExtracting; }
    bool operator==(const TSelfExtractTrailer&) const = default;
};

using TSelfExtractTrailerBytes = std::array<uint8_t, kSelfExtractTrailerSize>;
TSelfExtractTrailerBytes EncodeSelfExtractTrailer(const TSelfExtractTrailer& trailer);
TSelfExtractTrailer DecodeSelfExtractTrailer(const TSelfExtractTrailerBytes& bytes);

// The last 56 bytes of `path`; the signature is not examined.
// IESelfExtractTrailer "Could not read the extraction info from the archive
// file %s when trying to find the correct offset into the self extracting
// file" when the file cannot be opened or is shorter than 56 bytes.
TSelfExtractTrailer ReadSelfExtractTrailer(const std::string& path);
// The trailer of a self-extracting file: the same error when it says
// "NOTSELFEXTRACT" or its positions do not describe the file
// (TrailerFitsFile), so that nothing is read from where a damaged trailer
// points.
TSelfExtractTrailer ReadAppendedArchivesTrailer(const std::string& path);

// Appends a "NOTSELFEXTRACT" trailer to `path`. IESelfExtractTrailer
// "Cannot add the self-extract info header to %s" when it cannot be
// written whole.
void AppendNotSelfExtractTrailer(const std::string& path);

// Appends `setup1`, then `files1` when it exists, and the trailer that
// records where they lie, to `setupExe` (the loader program). Returns the
// trailer. IESelfExtractTrailer "Cannot create the self-extracting exe
// because %s could not be loaded onto %s" (the archive, setupExe) when an
// archive cannot be copied whole, or would lie beyond 2 GB; "Cannot add
// the self-extract info header to %s" for the trailer.
TSelfExtractTrailer AppendSelfExtractArchives(const std::string& setupExe, const std::string& setup1,
                                              const std::string& files1);

// Whether the trailer's positions describe a file of `fileSize` bytes:
// setup.1 within the bytes before the trailer and after at least one byte
// of loader, files.1 absent (0, 0) or right after it and before the
// trailer. A trailer whose positions lie fails.
bool TrailerFitsFile(const TSelfExtractTrailer& trailer, int64_t fileSize);
