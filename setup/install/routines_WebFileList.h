#pragma once
// The web file list "filelist.lst" of a net distribution: what the build
// wrote about every file it compressed, so that a net install can compare
// the files before it downloads them.
//
// Layout (little-endian): a 32-bit signed count, then that many 80-byte
// records:
//    0 int32   Size
//    4 4 bytes reserved (not read)
//    8 double  Date (TDateTime)
//   16 40 bytes the install file's component name, NUL-terminated
//   56 24 bytes Version, NUL-terminated (at most 20 characters)

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/system/datetime.h"

inline constexpr size_t kWebFileRecordSize = 80;

struct TWebFileRecord {
    int32_t Size = 0;
    TDateTime Date = 0;
    std::string Name;     // at most 39 characters are stored
    std::string Version;  // at most 20 characters are stored
    bool operator==(const TWebFileRecord&) const = default;
};

using TWebFileRecordBytes = std::array<char, kWebFileRecordSize>;
TWebFileRecordBytes EncodeWebFileRecord(const TWebFileRecord& record);
TWebFileRecord DecodeWebFileRecord(const TWebFileRecordBytes& bytes);

// Every record of the list at `path`. A count that does not match the
// file's length (negative, more or fewer records than the file holds)
// raises the file layer's EInOutError "Read beyond end of file".
std::vector<TWebFileRecord> ReadWebFileList(const std::string& path);

// Writes the list (count and records) to `path`, replacing any old file.
void WriteWebFileList(const std::string& path, const std::vector<TWebFileRecord>& records);
