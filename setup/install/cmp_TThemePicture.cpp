/*
 * Holds a bitmap file's bytes with its width and height, filled from the embedded theme resource,
 * from raw bytes or from the streamed Data form. Each of these paths ends in LoadFromBitmapFile,
 * which checks the headers before storing anything. Data and SetData wrap the bytes in a
 * length-prefixed class name so that they round-trip.
 */
#include "install/cmp_TThemePicture.h"

#include <cstdlib>
#include <cstring>

#include "vcl/system/strutils.h"

// The program's bitmap resources, embedded at build time.
extern const char kInstallTheme1Bitmap[];
extern const std::size_t kInstallTheme1BitmapSize;

namespace {

// Little-endian, lowest byte first: 28 00 00 00 gives 40. The caller must make sure that the four
// bytes exist.
int32_t ReadInt32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return static_cast<int32_t>(value);
}

const char kBitmapClass[] = "TBitmap";

}  // namespace

void TThemePicture::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TThemePicture*>(source)) {
        bitmap_ = other->bitmap_;
        width_ = other->width_;
        height_ = other->height_;
        return;
    }
    TPersistent::Assign(source);
}

void TThemePicture::LoadFromResourceName(const std::string& name) {
    if (SameText(name, "INSTALLTHEME1")) {
        LoadFromBitmapFile(std::string(kInstallTheme1Bitmap, kInstallTheme1BitmapSize));
        return;
    }
    throw EResNotFound("Resource " + name + " not found");
}

void TThemePicture::LoadFromBitmapFile(const std::string& bytes) {
    // File header (14 bytes) and at least the core of an information header.
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0) throw EInvalidGraphic("Bitmap image is not valid");
    // The information header's size follows the 14-byte file header and tells which header layout
    // comes next.
    const int32_t headerSize = ReadInt32(bytes, 14);
    int32_t width = 0, height = 0;
    if (headerSize == 12) {  // the old core header: 16-bit sizes
        // Two little-endian bytes each: 20 03 gives a width of 800.
        width = static_cast<unsigned char>(bytes[18]) | static_cast<unsigned char>(bytes[19]) << 8;
        height = static_cast<unsigned char>(bytes[20]) | static_cast<unsigned char>(bytes[21]) << 8;
    } else if (headerSize >= 40 && bytes.size() >= 14 + size_t(headerSize)) {
        width = ReadInt32(bytes, 18);
        height = std::abs(ReadInt32(bytes, 22));  // negative: rows top-down
    } else {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    // The pixel data must start after both headers and no later than the end; with a 40-byte
    // header the offset must be at least 54.
    const int32_t dataOffset = ReadInt32(bytes, 10);
    if (width <= 0 || height <= 0 || dataOffset < 14 + headerSize || size_t(dataOffset) > bytes.size())
        throw EInvalidGraphic("Bitmap image is not valid");
    // The members change only after every check has passed.
    bitmap_ = bytes;
    width_ = width;
    height_ = height;
}

void TThemePicture::Clear() {
    bitmap_.clear();
    width_ = height_ = 0;
}

std::string TThemePicture::Data() const {
    // An empty picture streams as empty, and SetData turns that back into Clear.
    if (bitmap_.empty()) return {};
    return std::string(1, char(std::strlen(kBitmapClass))) + kBitmapClass + bitmap_;
}

void TThemePicture::SetData(const std::string& data) {
    if (data.empty()) {
        Clear();
        return;
    }
    const size_t nameLength = static_cast<unsigned char>(data[0]);
    if (data.size() < 1 + nameLength || data.compare(1, nameLength, kBitmapClass) != 0)
        throw EInvalidGraphic("Unknown picture file extension or graphic class");
    LoadFromBitmapFile(data.substr(1 + nameLength));
}
