#pragma once
// |FONT: the face names (32 bytes each, NUL-padded) and the font
// descriptors that topic text selects by number. A descriptor (11 bytes)
// holds the attributes (bold 1, italic 2, underline 4, strike-through 8,
// double underline 0x10, small capitals 0x20), the size in half points, the
// family, the face number and the text colour (red, green, blue) followed by
// three unused background bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "topic_model.h"

namespace hlp {

class TFontTable {
public:
    // The descriptor number of `format`, added when new.
    uint16_t Descriptor(const TCharFormat& format);
    size_t Count() const { return descriptors_.size(); }
    // The internal file; a table with no descriptor gets the default format,
    // since readers need at least one.
    std::string Bytes() const;

private:
    std::vector<std::string> faces_;
    std::vector<TCharFormat> descriptors_;
};

}  // namespace hlp
