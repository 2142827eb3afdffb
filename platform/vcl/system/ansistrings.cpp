#include "vcl/system/ansistrings.h"

#include "win32/codepage.h"

std::string AnsiUpperCase(std::string_view text) { return win32::CharUpper(std::string(text)); }
std::string AnsiLowerCase(std::string_view text) { return win32::CharLower(std::string(text)); }

int AnsiCompareStr(std::string_view a, std::string_view b) {
    return win32::CompareString(win32::LOCALE_USER_DEFAULT, 0, a, b) - win32::CSTR_EQUAL;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    return win32::CompareString(win32::LOCALE_USER_DEFAULT, win32::NORM_IGNORECASE, a, b) - win32::CSTR_EQUAL;
}

bool AnsiSameStr(std::string_view a, std::string_view b) { return AnsiCompareStr(a, b) == 0; }
bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }
namespace {

// Texts of ASCII characters other than the hyphen and the apostrophe
// compare ignoring case as their ASCII lower case does, and never equal a
// text with any other character: their key is that lower case behind a
// first byte no sort key begins with (a sort key's first byte is 0).
bool IsPlainText(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '-' || c == '\'') return false;
    return true;
}

}  // namespace

std::string AnsiTextKey(std::string_view text) {
    if (!IsPlainText(text))
        return win32::LCMapSortKey(win32::LOCALE_USER_DEFAULT, win32::LCMAP_SORTKEY | win32::NORM_IGNORECASE, text);
    std::string key(text.size() + 1, '\x01');
    for (size_t i = 0; i < text.size(); ++i)
        key[i + 1] = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    return key;
}
