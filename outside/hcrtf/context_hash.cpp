#include "context_hash.h"

namespace hlp {

namespace {

// The weight of a byte of a topic ID, as the help compilers' table gives it
// (read as a signed byte): control bytes and most punctuation weigh
// 0xD1..0xFF, "0" weighs 10 and "1".."9" their values, letters 0x11..0x2A
// in either case, bytes from 0x80 up their value less 0x30, with the
// exceptions listed first.
int8_t Weight(unsigned char c) {
    switch (c) {
    case '!': return 0x0B;
    case '.': return 0x0C;
    case '0': return 0x0A;
    case '[': return 0x0B;
    case '\\': return 0x0C;
    case ']': return 0x0D;
    case '^': return 0x0E;
    case '_': return 0x0D;
    case 0xB4: return 0x0B;
    default: break;
    }
    if (c == 0) return 0;
    if (c < 0x30) return static_cast<int8_t>(c + 0xD0);
    if (c < 0x60) return static_cast<int8_t>(c - 0x30);
    if (c < 0x80) return static_cast<int8_t>(c - 0x50);
    return static_cast<int8_t>(c - 0x30);
}

}  // namespace

int32_t ContextHash(std::string_view topicId) {
    if (topicId.empty()) return 1;
    uint32_t hash = 0;
    for (unsigned char c : topicId) hash = hash * 43 + static_cast<uint32_t>(static_cast<int32_t>(Weight(c)));
    return static_cast<int32_t>(hash);
}

}  // namespace hlp
