#pragma once
// The indexes of a help file's topics, each a B+ tree of 2 KB pages:
// - |CONTEXT: the hash of each topic ID and the topic's offset, in order of
//   the hash taken as a signed number;
// - |TTLBTREE: each topic's offset and title, in order of the offset;
// - |KWBTREE: each keyword (K footnotes; keywords that differ only in case
//   are one), how many topics name it and where their offsets start in
//   |KWDATA, in order ignoring case; |KWDATA: those topic offsets;
//   |KWMAP: a 16-bit count, then for each leaf page of |KWBTREE the number
//   of its first keyword (32 bits) and the page number (16 bits).

#include <cstdint>
#include <string>
#include <vector>

#include "topic_model.h"

namespace hlp {

struct TIndexFiles {
    std::string context, titles;
    std::string keywords, keywordData, keywordMap;  // empty without keywords
    std::vector<std::string> problems;               // topic IDs whose hashes collide
};

TIndexFiles BuildIndexFiles(const std::vector<TTopic>& topics, const std::vector<uint32_t>& topicOffsets);

}  // namespace hlp
