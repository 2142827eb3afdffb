#pragma once
// The Windows font families that pages name: the core fonts of Windows that
// the font dialog offers, and the other common families that rich text
// written on Windows names, each with what a font table says of it (its
// family word and character set). Names are the Windows names, which is
// what rich text keeps; how this machine shows them is the display's
// business (vcl/forms/font_faces.h).

#include <cstdint>
#include <span>
#include <string_view>

#include "vcl/rtf/rich_attributes.h"

struct TWindowsFont {
    std::string_view Name;
    TRichFontFamily Family;
    int32_t Charset;  // 0 ANSI, 2 symbol
    bool Offered;     // listed by the font dialog
};

// Every known family, in alphabetical order.
std::span<const TWindowsFont> WindowsFonts();
// The family of that name, ignoring case; nullptr for an unknown one.
const TWindowsFont* FindWindowsFont(std::string_view name);
