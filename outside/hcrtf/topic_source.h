#pragma once
// Reads a topic file (RTF as help compilers take it) into topics:
// - "\page" ends a topic; footnotes "#" (topic ID), "$" (title) and "K"
//   (keywords, ";" between them) describe it, and their marks are not text;
// - text in double underline (or strike-through) followed by hidden text is
//   a jump to the topic ID in the hidden text, single underline a popup, a
//   hidden "!macro" a macro hotspot; underlined text without hidden text
//   after it stays underlined text;
// - "{bmc file}", "{bml file}", "{bmr file}" written as text are pictures;
// - "\keepn" paragraphs at a topic's start are its non-scrolling region;
// - each topic starts in the character format in effect where the first
//   topic starts (after the file's prologue), not in the one the previous
//   topic ended with;
// - fonts, sizes, bold, italic, underline, strike-through, small capitals
//   and colours from the font and colour tables make the character format.
// The problems it reports are those of the RTF itself (not RTF, braces).

#include <string>
#include <string_view>
#include <vector>

#include "topic_model.h"

namespace hlp {

struct TTopicFile {
    std::vector<TTopic> topics;
    std::vector<std::string> problems;
};

TTopicFile ReadTopicFile(std::string_view rtf);

}  // namespace hlp
