#pragma once
// Reading help file bytes back, for the tests that check the compiler's
// internal files against the format: little-endian values, strings, LZ77.

#include <cstdint>
#include <string>
#include <string_view>

namespace hlptest {

inline uint32_t U16(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes.at(at)) | static_cast<unsigned char>(bytes.at(at + 1)) << 8;
}
inline uint32_t U32(std::string_view bytes, size_t at) { return U16(bytes, at) | U16(bytes, at + 2) << 16; }
inline std::string Z(std::string_view bytes, size_t at) { return std::string(bytes.substr(at, bytes.find('\0', at) - at)); }

// Bytes written as a list of numbers, for expectations built by hand.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes += static_cast<char>(value);
    return bytes;
}

// Undoes the LZ77 compression of help files, as a reader does.
inline std::string Expand(std::string_view packed) {
    std::string out;
    size_t at = 0;
    while (at < packed.size()) {
        const unsigned flags = static_cast<unsigned char>(packed[at++]);
        for (int item = 0; item < 8 && at < packed.size(); ++item) {
            if (flags & (1u << item)) {
                const uint32_t code = U16(packed, at);
                at += 2;
                const size_t length = 3 + (code >> 12), distance = (code & 0xFFF) + 1;
                if (distance > out.size()) return out + "<bad distance>";
                for (size_t i = 0; i < length; ++i) out += out[out.size() - distance];
            } else {
                out += packed[at++];
            }
        }
    }
    return out;
}

}  // namespace hlptest
