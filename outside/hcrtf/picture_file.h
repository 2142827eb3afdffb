#pragma once
// The internal picture files (|bm0, |bm1, ...) made from Windows bitmap
// files (.bmp). A picture file starts with magic 0x506C, the number of
// pictures (1) and the position of each; a picture is its type (6, a
// device-independent bitmap), its packing (0, stored), the packed
// resolution (96 dpi), planes, bits per pixel, width, height, colours used
// and important, the size of the pixel data and of the hotspot data (0),
// the positions of the pixel data and of the hotspots (from the type byte),
// the palette (blue, green, red, 0) and the pixel rows, bottom row first.

#include <optional>
#include <string>
#include <string_view>

namespace hlp {

// The picture file of an uncompressed bitmap with 1, 4, 8, 24 or 32 bits per
// pixel; nullopt with `problem` saying why another file cannot be used.
std::optional<std::string> PictureFileBytes(std::string_view bmp, std::string& problem);

}  // namespace hlp
