/*
 * Builds the |SYSTEM internal file from a TSystemInfo. It writes a fixed header, then typed
 * records, each framed by Record. The title, language and character-set records are always
 * written. The contents topic, window and contents file records are written only when TSystemInfo
 * gives them.
 */
#include "system_file.h"

#include <algorithm>

#include "byte_writer.h"

namespace hlp {

namespace {

void Record(TBytes& out, uint16_t type, const std::string& data) {
    out.U16(type);
    // The length is written before the bytes, so a reader can step over a record whose type it
    // does not know.
    out.U16(static_cast<uint32_t>(data.size()));
    out.Raw(data);
}

std::string StringData(const std::string& text) {
    TBytes data;
    data.StringZ(text);
    return data.Take();
}

uint32_t Coordinate(const std::optional<int>& value) {
    // An absent value becomes 0. The value is clamped to the signed 16-bit range and its bits are
    // kept as unsigned, so -1 is written as 0xFFFF and 40000 as 0x7FFF.
    return static_cast<uint16_t>(std::clamp(value.value_or(0), -0x8000, 0x7FFF));
}

std::string WindowData(const TWindowDefinition& window) {
    uint32_t flags = 0;
    // A flag bit marks a field as given, but every field slot is written whether or not its flag
    // is set. The type bit 0x0001 is never set, and the type slot stays zeros.
    if (!window.name.empty()) flags |= 0x0002;
    if (!window.caption.empty()) flags |= 0x0004;
    if (window.left) flags |= 0x0008;
    if (window.top) flags |= 0x0010;
    if (window.width) flags |= 0x0020;
    if (window.height) flags |= 0x0040;
    if (window.scrollingColor) flags |= 0x0100;
    if (window.nonScrollingColor) flags |= 0x0200;
    TBytes data;
    data.U16(flags);
    data.Fixed("", 10);
    // The name is cut to 8 characters and the caption to 50, so each leaves at least one byte of
    // its slot after the text.
    data.Fixed(window.name.substr(0, 8), 9);
    data.Fixed(window.caption.substr(0, 50), 51);
    data.U16(Coordinate(window.left));
    data.U16(Coordinate(window.top));
    data.U16(Coordinate(window.width));
    data.U16(Coordinate(window.height));
    data.U16(0);
    // An absent colour is written as 0xFFFFFF, which is white in 0x00BBGGRR.
    data.U32(window.scrollingColor.value_or(0xFFFFFF));
    data.U32(window.nonScrollingColor.value_or(0xFFFFFF));
    return data.Take();
}

}  // namespace

std::string SystemFileBytes(const TSystemInfo& info) {
    TBytes out;
    out.U16(0x036C);
    out.U16(33);
    out.U16(1);
    out.U32(info.time);
    out.U16(info.compressed ? 4 : 0);
    Record(out, 1, StringData(info.title));
    if (info.contentsTopic) {
        TBytes offset;
        offset.U32(*info.contentsTopic);
        Record(out, 3, offset.Str());
    }
    if (info.window) Record(out, 6, WindowData(*info.window));
    TBytes language;
    language.U16(0x0409);
    // The language record is a 16-bit code followed by 8 zero bytes, 10 bytes in all.
    language.Zeros(8);
    Record(out, 9, language.Str());
    if (!info.contentsFile.empty()) Record(out, 10, StringData(info.contentsFile));
    TBytes charset;
    charset.U16(0);  // ANSI
    Record(out, 11, charset.Str());
    return out.Take();
}

}  // namespace hlp
