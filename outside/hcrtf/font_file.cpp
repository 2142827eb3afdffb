/*
 * Collects the distinct character formats used by topic text and writes them as the |FONT internal
 * file. Descriptor hands out numbers in order of first use. Bytes then derives the face name list
 * from those descriptors, so faces are numbered by their first appearance among them.
 */
#include "font_file.h"

#include <algorithm>

#include "byte_writer.h"

namespace hlp {

namespace {

constexpr size_t kFaceSize = 32;
constexpr size_t kHeaderSize = 8;

}  // namespace

uint16_t TFontTable::Descriptor(const TCharFormat& format) {
    // A linear search over all descriptors, so equal formats share one number.
    const auto found = std::find(descriptors_.begin(), descriptors_.end(), format);
    if (found != descriptors_.end()) return static_cast<uint16_t>(found - descriptors_.begin());
    descriptors_.push_back(format);
    return static_cast<uint16_t>(descriptors_.size() - 1);
}

std::string TFontTable::Bytes() const {
    std::vector<TCharFormat> descriptors = descriptors_;
    if (descriptors.empty()) descriptors.emplace_back();
    std::vector<std::string> faces;
    std::vector<uint16_t> faceOf;
    for (const TCharFormat& format : descriptors) {
        // Names are cut to 31 bytes so a NUL always ends them in the 32-byte field; names that
        // agree in their first 31 bytes share one face.
        const std::string face = format.face.substr(0, kFaceSize - 1);
        auto found = std::find(faces.begin(), faces.end(), face);
        if (found == faces.end()) found = faces.insert(faces.end(), face);
        faceOf.push_back(static_cast<uint16_t>(found - faces.begin()));
    }
    TBytes out;
    out.U16(static_cast<uint32_t>(faces.size()));
    out.U16(static_cast<uint32_t>(descriptors.size()));
    out.U16(kHeaderSize);
    // Offsets of the face list and the descriptor list: with 2 faces the descriptors start at 8 +
    // 2 * 32 = 72.
    out.U16(static_cast<uint32_t>(kHeaderSize + faces.size() * kFaceSize));
    for (const std::string& face : faces) out.Fixed(face, kFaceSize);
    for (size_t i = 0; i < descriptors.size(); ++i) {
        const TCharFormat& f = descriptors[i];
        out.U8((f.bold ? 0x01 : 0) | (f.italic ? 0x02 : 0) | (f.underline ? 0x04 : 0) | (f.strike ? 0x08 : 0) |
               (f.doubleUnderline ? 0x10 : 0) | (f.smallCaps ? 0x20 : 0));
        // Sizes beyond one byte are clamped to 1..255 half points.
        out.U8(static_cast<uint32_t>(std::clamp(f.halfPoints, 1, 255)));
        out.U8(static_cast<uint8_t>(f.family));
        out.U16(faceOf[i]);
        // The colour's low byte goes first as red, then green, then blue.
        out.U8(f.color & 0xFF);
        out.U8((f.color >> 8) & 0xFF);
        out.U8((f.color >> 16) & 0xFF);
        out.Zeros(3);
    }
    return out.Take();
}

}  // namespace hlp
