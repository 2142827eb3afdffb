#pragma once
// |TOPIC: the topics as a chain of records ("topic links") laid into
// 4 KB blocks, stored as they are or LZ77-compressed. Each block starts
// with 12 bytes: the position of the last record begun in an earlier block,
// of the first record begun in this one, and of the last topic header begun
// in an earlier block (-1 where there is none); its other 4084 bytes carry
// the record chain: stored, records run on into the next block.
//
// A position of a record ("TOPICPOS") is block * 0x4000 + 12 + the offset in
// the block's data. A topic offset ("TOPICOFFSET"), by which the indexes and
// jumps find a topic, is block * 0x8000 + the text length of the paragraph
// records begun earlier in that block.
//
// Every record has a 21-byte head: its size, the size of its second part,
// the positions of the previous and next record (-1 at the ends), the size
// of its head and first part, and its type. A topic starts with a topic
// header record (type 2: size of the topic, previous and next topic in a
// browse sequence (none: -1), topic number, position of the non-scrolling
// and scrolling regions, next topic header; its second part the title),
// then one paragraph record (type 0x20) per paragraph: the first part holds
// the packed text length, the paragraph's format and the commands (font
// change 0x80, line break 0x81, paragraph end 0x82, tab 0x83, picture 0x86
// to 0x88, hotspot end 0x89, non-breaking space 0x8B, macro 0xC8, popup
// 0xE2, jump 0xE3, end 0xFF), the second part the NUL-terminated strings
// shown before each command.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "font_file.h"
#include "topic_model.h"

namespace hlp {

constexpr uint32_t kTopicBlockSize = 0x1000;
constexpr uint32_t kTopicBlockData = kTopicBlockSize - 12;

struct TTopicLayout {
    std::string bytes;                   // the internal file
    std::vector<uint32_t> topicOffsets;  // the topic offset of each topic
    bool compressed = false;             // the blocks are LZ77-compressed
};

enum class TTopicCompression { None, Lz77 };

// `pictureNumber` gives the number of the internal picture file of a picture
// name, or -1 for a picture that is left out.
// With LZ77, each block holds whole records (at most 0x4000 bytes of them)
// compressed into its 4084 bytes; a topic with a record too large for that
// makes the whole file stored instead.
TTopicLayout WriteTopicFile(const std::vector<TTopic>& topics, TFontTable& fonts,
                            const std::function<int(const std::string&)>& pictureNumber,
                            TTopicCompression compression = TTopicCompression::Lz77);

// The position of byte `offset` of the record chain.
uint32_t TopicPosition(uint32_t offset);

}  // namespace hlp
