/*
 * Converts the file list between records and their fixed 80-byte little-endian form, and reads or
 * writes the whole list as a count followed by that many encoded records. Encoding and decoding
 * work byte by byte, so the layout does not depend on the host's byte order.
 */
#include "install/routines_WebFileList.h"

#include <algorithm>
#include <cstring>

#include "vcl/files/files.h"
#include "vcl/files/inout_error.h"
#include "win32/errors.h"

namespace {

// The text up to the first NUL of a fixed field.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

TWebFileRecordBytes EncodeWebFileRecord(const TWebFileRecord& record) {
    // Zero-filled, so the reserved bytes 4 to 7 and the unused ends of both text fields are zero;
    // storing at most 39 name characters keeps byte 55 as the name's terminator.
    TWebFileRecordBytes bytes{};
    const uint32_t size = static_cast<uint32_t>(record.Size);
    // Example: a Size of 1000 is written as E8 03 00 00.
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = char((size >> (8 * i)) & 0xFF);
    uint64_t date;
    // The double's bit pattern is copied into an integer and written lowest byte first.
    std::memcpy(&date, &record.Date, sizeof date);
    for (int i = 0; i < 8; ++i) bytes[size_t(8 + i)] = char((date >> (8 * i)) & 0xFF);
    std::memcpy(bytes.data() + 16, record.Name.data(), std::min<size_t>(record.Name.size(), 39));
    std::memcpy(bytes.data() + 56, record.Version.data(), std::min<size_t>(record.Version.size(), 20));
    return bytes;
}

TWebFileRecord DecodeWebFileRecord(const TWebFileRecordBytes& bytes) {
    TWebFileRecord record;
    uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = (size << 8) | static_cast<unsigned char>(bytes[size_t(i)]);
    record.Size = static_cast<int32_t>(size);
    uint64_t date = 0;
    for (int i = 7; i >= 0; --i) date = (date << 8) | static_cast<unsigned char>(bytes[size_t(8 + i)]);
    std::memcpy(&record.Date, &date, sizeof date);
    // strnlen stops at the first NUL or after 39 bytes, so a name field without a terminator still
    // decodes.
    record.Name = FieldText(bytes.data() + 16, 39);
    record.Version = FieldText(bytes.data() + 56, 20);
    return record;
}

std::vector<TWebFileRecord> ReadWebFileList(const std::string& path) {
    TBinaryFile file(path, TFileMode::Read);
    unsigned char countBytes[4];
    file.ReadExact(countBytes, sizeof countBytes);
    const auto count = static_cast<int32_t>(uint32_t(countBytes[0]) | uint32_t(countBytes[1]) << 8 |
                                            uint32_t(countBytes[2]) << 16 | uint32_t(countBytes[3]) << 24);
    // A count that does not match the records the file holds lies: the
    // list is refused rather than read short or with bytes left over.
    if (count < 0 || file.Size() != 4 + int64_t(count) * int64_t(kWebFileRecordSize))
        RaiseInOutError(win32::IOERROR_READ_BEYOND_END);
    std::vector<TWebFileRecord> records;
    for (int32_t i = 0; i < count; ++i) {
        TWebFileRecordBytes bytes;
        file.ReadExact(bytes.data(), bytes.size());
        records.push_back(DecodeWebFileRecord(bytes));
    }
    return records;
}

void WriteWebFileList(const std::string& path, const std::vector<TWebFileRecord>& records) {
    std::string bytes;
    const auto count = static_cast<uint32_t>(records.size());
    for (int i = 0; i < 4; ++i) bytes += char((count >> (8 * i)) & 0xFF);
    for (const TWebFileRecord& record : records) {
        const TWebFileRecordBytes encoded = EncodeWebFileRecord(record);
        bytes.append(encoded.data(), encoded.size());
    }
    // The whole list is built in memory and written in one call.
    WriteWholeFile(path, bytes);
}
