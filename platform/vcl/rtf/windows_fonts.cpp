/*
 * Holds a fixed table of 28 families in alphabetical order. WindowsFonts exposes the whole table,
 * and FindWindowsFont searches it by name. The pointer it returns points into static storage, so
 * it stays valid for the whole run of the program.
 */
#include "vcl/rtf/windows_fonts.h"

#include <array>
#include <strings.h>

namespace {

using F = TRichFontFamily;

// Kept in alphabetical order, as WindowsFonts promises. Symbol, Webdings, Wingdings and Wingdings
// 2 carry charset 2.
constexpr std::array<TWindowsFont, 28> kFonts{{
    {"Arial", F::ffSwiss, 0, true},
    {"Arial Black", F::ffSwiss, 0, true},
    {"Calibri", F::ffSwiss, 0, false},
    {"Cambria", F::ffRoman, 0, false},
    {"Comic Sans MS", F::ffScript, 0, true},
    {"Consolas", F::ffModern, 0, false},
    {"Courier", F::ffModern, 0, true},
    {"Courier New", F::ffModern, 0, true},
    {"Georgia", F::ffRoman, 0, true},
    {"Helvetica", F::ffSwiss, 0, false},
    {"Impact", F::ffSwiss, 0, true},
    {"Lucida Console", F::ffModern, 0, true},
    {"Lucida Sans Unicode", F::ffSwiss, 0, true},
    {"Microsoft Sans Serif", F::ffSwiss, 0, true},
    {"MS Sans Serif", F::ffSwiss, 0, true},
    {"MS Serif", F::ffRoman, 0, true},
    {"Palatino Linotype", F::ffRoman, 0, true},
    {"Segoe UI", F::ffSwiss, 0, false},
    {"Symbol", F::ffTech, 2, true},
    {"System", F::ffSwiss, 0, false},
    {"Tahoma", F::ffSwiss, 0, true},
    {"Times", F::ffRoman, 0, false},
    {"Times New Roman", F::ffRoman, 0, true},
    {"Trebuchet MS", F::ffSwiss, 0, true},
    {"Verdana", F::ffSwiss, 0, true},
    {"Webdings", F::ffRoman, 2, true},
    {"Wingdings", F::ffNil, 2, true},
    {"Wingdings 2", F::ffRoman, 2, false},
}};

}  // namespace

std::span<const TWindowsFont> WindowsFonts() { return kFonts; }

const TWindowsFont* FindWindowsFont(std::string_view name) {
    for (const TWindowsFont& font : kFonts) {
        // Lengths are compared first because strncasecmp looks at only name.size() bytes, so a
        // shorter name would otherwise match a prefix. For the same reason, the string_view needs
        // no terminator.
        if (font.Name.size() == name.size() && strncasecmp(font.Name.data(), name.data(), name.size()) == 0) return &font;
    }
    return nullptr;
}
