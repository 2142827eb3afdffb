#include "win32/registry/registry_names.h"

#include "win32/codepage.h"

namespace win32::registry_names {

std::string FoldName(std::string_view ansi) {
    // ASCII bytes are the same characters on every page and in UTF-8: an
    // ASCII name's key is its ASCII upper case, made without conversions.
    std::string folded(ansi);
    for (char& c : folded) {
        if (static_cast<unsigned char>(c) >= 0x80) return AnsiToUtf8(CharUpper(std::string(ansi)));
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}

}  // namespace win32::registry_names
