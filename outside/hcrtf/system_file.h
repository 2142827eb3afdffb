#pragma once
// |SYSTEM: a 12-byte header (magic 0x036C, format 33 for Windows 95 help
// files, 1, the time of the build in seconds since 1970, flags: 0 for
// topic blocks of 4 KB stored as they are, 4 for LZ77-compressed ones), then
// records of type, size and data:
// 1 the title, 3 the offset of the contents topic, 6 a window definition,
// 9 the language (10 bytes), 10 the contents file, 11 the character set.
//
// A window definition (90 bytes): flags of the fields that are given (type
// 1, name 2, caption 4, left 8, top 0x10, width 0x20, height 0x40, the
// scrolling region's colour 0x100, the non-scrolling region's 0x200), type
// (10 bytes), name (9), caption (51), left, top, width, height (0..1023 of
// the screen), how it shows, and the two colours (0x00BBGGRR).

#include <cstdint>
#include <optional>
#include <string>

namespace hlp {

struct TWindowDefinition {
    std::string name;     // "main" for the main window
    std::string caption;  // empty: the title
    std::optional<int> left, top, width, height;
    std::optional<uint32_t> scrollingColor, nonScrollingColor;
};

struct TSystemInfo {
    std::string title;
    std::string contentsFile;                  // empty: none
    std::optional<uint32_t> contentsTopic;     // topic offset
    std::optional<TWindowDefinition> window;
    uint32_t time = 0;
    bool compressed = false;  // LZ77-compressed topic blocks (flags 4)
};

std::string SystemFileBytes(const TSystemInfo& info);

}  // namespace hlp
