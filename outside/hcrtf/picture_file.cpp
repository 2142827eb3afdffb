/*
 * Turns a Windows bitmap file into a help picture file that holds a device-independent bitmap,
 * stored uncompressed. PictureFileBytes checks the header fields it needs, puts top-down rows into
 * bottom-up order, writes a header of packed numbers, copies the palette and appends the pixels.
 * For any bitmap it rejects, it returns nullopt with the reason in problem.
 */
#include "picture_file.h"

#include <cstdint>

#include "byte_writer.h"

namespace hlp {

namespace {

uint32_t Get(std::string_view bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<std::string> PictureFileBytes(std::string_view bmp, std::string& problem) {
    constexpr size_t kFileHeader = 14;
    // The 14 bytes of file header and 40 of info header cover every fixed read below; the last
    // read ends at byte 50.
    if (bmp.size() < kFileHeader + 40 || bmp.substr(0, 2) != "BM") {
        problem = "not a Windows bitmap file";
        return std::nullopt;
    }
    const uint32_t pixelsAt = Get(bmp, 10, 4);
    const uint32_t infoSize = Get(bmp, 14, 4);
    const int32_t width = static_cast<int32_t>(Get(bmp, 18, 4));
    const int32_t rawHeight = static_cast<int32_t>(Get(bmp, 22, 4));
    const uint32_t planes = Get(bmp, 26, 2);
    const uint32_t bits = Get(bmp, 28, 2);
    const uint32_t compression = Get(bmp, 30, 4);
    uint32_t colors = Get(bmp, 46, 4);
    if (infoSize < 40 || infoSize > bmp.size() - kFileHeader) {
        problem = "a bitmap header this compiler does not read";
        return std::nullopt;
    }
    if (compression != 0 || planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        problem = "only uncompressed bitmaps of 1, 4, 8, 24 or 32 bits per pixel can be used";
        return std::nullopt;
    }
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || width > 0x7FFF || rawHeight > 0x7FFF ||
        rawHeight < -0x7FFF) {
        problem = "the bitmap's size is not usable";
        return std::nullopt;
    }
    const uint32_t height = static_cast<uint32_t>(rawHeight < 0 ? -rawHeight : rawHeight);
    // A count of 0, or one above 2^bits, means the full palette: 4 bits with 0 give 16 entries.
    if (bits <= 8 && (colors == 0 || colors > (1u << bits))) colors = 1u << bits;
    if (bits > 8) colors = 0;
    const size_t paletteAt = kFileHeader + infoSize;
    // Rows are padded to four bytes: 10 pixels of 4 bits take 8 bytes.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    const size_t pixelSize = stride * height;
    if (paletteAt + colors * 4 > bmp.size() || pixelsAt > bmp.size() || bmp.size() - pixelsAt < pixelSize) {
        problem = "the bitmap file is cut short";
        return std::nullopt;
    }
    std::string pixels;
    if (rawHeight > 0) {
        pixels = std::string(bmp.substr(pixelsAt, pixelSize));
    } else {
        // A negative height means top-down rows, and copying them last first gives bottom-up
        // order.
        for (size_t row = height; row-- > 0;) pixels.append(bmp.substr(pixelsAt + row * stride, stride));
    }
    TBytes head;
    head.U8(6);  // device-independent bitmap
    head.U8(0);  // stored
    head.PackedU32(96);
    head.PackedU32(96);
    head.PackedU16(1);
    head.PackedU16(bits);
    head.PackedU32(static_cast<uint32_t>(width));
    head.PackedU32(height);
    head.PackedU32(colors);
    head.PackedU32(0);
    head.PackedU32(static_cast<uint32_t>(pixels.size()));
    head.PackedU32(0);
    // The packed fields vary in length, so the pixel offset is known only now. It is the header so
    // far, plus 8 for this and the next field, plus 4 for each palette entry.
    const uint32_t pixelsOffset = static_cast<uint32_t>(head.Size() + 8 + colors * 4);
    head.U32(pixelsOffset);
    head.U32(0);
    for (uint32_t c = 0; c < colors; ++c) {
        head.Raw(bmp.substr(paletteAt + c * 4, 3));
        head.U8(0);
    }
    TBytes file;
    file.U16(0x506C);
    file.U16(1);
    // The record begins right after these 8 bytes.
    file.U32(8);
    file.Raw(head.Str());
    file.Raw(pixels);
    return file.Take();
}

}  // namespace hlp
