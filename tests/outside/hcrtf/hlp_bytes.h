#pragma once
// Reading little-endian values back from help file bytes, for the tests
// that check the compiler's internal files against the format.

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

}  // namespace hlptest
