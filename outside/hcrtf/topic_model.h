#pragma once
// What the compiler reads from a topic file: topics with their footnotes
// (topic IDs, title, keywords) and their paragraphs, each a run of text in
// character formats, line breaks, tabs, hotspots (jumps, popups, macros)
// and pictures.

#include <cstdint>
#include <string>
#include <vector>

namespace hlp {

// Font families as the help file numbers them.
enum class TFontFamily : uint8_t { Modern = 1, Roman = 2, Swiss = 3, Script = 4, Decorative = 5 };

struct TCharFormat {
    std::string face = "Arial";
    TFontFamily family = TFontFamily::Swiss;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool doubleUnderline = false;
    bool strike = false;
    bool smallCaps = false;
    uint32_t color = 0;  // 0x00BBGGRR
    bool operator==(const TCharFormat&) const = default;
};

// Indents and spacing in twips, as the RTF gives them.
struct TParagraphFormat {
    int spaceBefore = 0;
    int spaceAfter = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    char align = 'l';     // l, c, r
    bool keepn = false;   // part of the topic's non-scrolling region
    bool operator==(const TParagraphFormat&) const = default;
};

struct THotspot {
    enum Kind { Jump, Popup, Macro };
    Kind kind = Jump;
    std::string target;  // a topic ID, or the macro
    std::string text;    // what the reader clicks, for messages
};

struct TInline {
    enum Kind { Text, LineBreak, Tab, NonBreakingSpace, HotspotBegin, HotspotEnd, Picture };
    Kind kind = Text;
    std::string text;      // Text: ANSI bytes; Picture: the bitmap's file name
    TCharFormat format;    // Text
    THotspot hotspot;      // HotspotBegin
    char pictureAlign = 'c';  // Picture: c (in line), l, r
};

struct TParagraph {
    TParagraphFormat format;
    std::vector<TInline> inlines;
};

struct TTopic {
    std::vector<std::string> ids;       // # footnotes
    std::string title;                  // $ footnote
    std::vector<std::string> keywords;  // K footnotes, split at ";"
    std::vector<TParagraph> paragraphs;
    // How messages name the topic: its first ID and its title.
    std::string Name() const;
};

}  // namespace hlp
