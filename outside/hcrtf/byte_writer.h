#pragma once
// Little-endian byte building for the help file's internal files: fixed
// 8/16/32-bit values, NUL-terminated strings, and the packed numbers of the
// topic records (a value is stored in the smaller of two widths, its lowest
// bit telling which).

#include <cstdint>
#include <string>
#include <string_view>

namespace hlp {

class TBytes {
public:
    void U8(uint32_t value) { bytes_ += static_cast<char>(value & 0xFF); }
    void U16(uint32_t value) {
        U8(value);
        U8(value >> 8);
    }
    void U32(uint32_t value) {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void Raw(std::string_view bytes) { bytes_.append(bytes); }
    void Zeros(size_t count) { bytes_.append(count, '\0'); }
    // The text and its terminating NUL.
    void StringZ(std::string_view text) {
        bytes_.append(text);
        bytes_ += '\0';
    }
    // Exactly `width` bytes: the text cut or padded with NULs.
    void Fixed(std::string_view text, size_t width) {
        const std::string_view part = text.substr(0, width);
        bytes_.append(part);
        Zeros(width - part.size());
    }

    // Unsigned 0..0x7FFF: one byte (value * 2) below 0x80, else two bytes
    // (value * 2 + 1).
    void PackedU16(uint32_t value) {
        if (value < 0x80) U8(value * 2);
        else U16(value * 2 + 1);
    }
    // Signed -0x4000..0x3FFF: one byte ((value + 0x40) * 2) for -0x40..0x3F,
    // else two bytes ((value + 0x4000) * 2 + 1).
    void PackedS16(int32_t value) {
        if (value >= -0x40 && value < 0x40) U8(static_cast<uint32_t>(value + 0x40) * 2);
        else U16(static_cast<uint32_t>(value + 0x4000) * 2 + 1);
    }
    // Unsigned 0..0x7FFFFFFF: two bytes (value * 2) below 0x8000, else four
    // bytes (value * 2 + 1).
    void PackedU32(uint32_t value) {
        if (value < 0x8000) U16(value * 2);
        else U32(value * 2 + 1);
    }
    // Signed -0x40000000..0x3FFFFFFF: two bytes ((value + 0x4000) * 2) for
    // -0x4000..0x3FFF, else four bytes ((value + 0x40000000) * 2 + 1).
    void PackedS32(int32_t value) {
        if (value >= -0x4000 && value < 0x4000) U16(static_cast<uint32_t>(value + 0x4000) * 2);
        else U32(static_cast<uint32_t>(value + 0x40000000) * 2 + 1);
    }

    // Overwrites a 32-bit value written earlier at `at`.
    void PutU32(size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    size_t Size() const { return bytes_.size(); }
    const std::string& Str() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

}  // namespace hlp
