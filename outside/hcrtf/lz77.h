#pragma once
// The LZ77 compression of help files: a flag byte tells, lowest bit first,
// for each of the next eight items whether it is a byte copied as it is (0)
// or a 16-bit back reference (1) whose low 12 bits are the distance less one
// and high 4 bits the length less three (3 to 18 bytes, from a window of the
// last 4096 bytes, overlapping the bytes being made).

#include <cstddef>
#include <string>
#include <string_view>

namespace hlp {

// Compresses as much of `data` from its start as fits in `maxOutput` bytes;
// `consumed` receives how many bytes of `data` the output holds.
std::string Lz77Compress(std::string_view data, size_t maxOutput, size_t& consumed);

}  // namespace hlp
