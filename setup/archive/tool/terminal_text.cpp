#include "terminal_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cstdio>
#include <vector>

#include "win32/codepage.h"

namespace {

std::string Codeset() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && *codeset ? codeset : "ANSI_X3.4-1968";
}

bool IsUtf8(const std::string& codeset) { return codeset == "UTF-8" || codeset == "utf8"; }

// `text` from one character set to another; characters the target lacks
// become "?" (iconv's transliteration where it knows one).
std::string Convert(const std::string& text, const std::string& from, const std::string& to) {
    iconv_t cd = iconv_open((to + "//TRANSLIT").c_str(), from.c_str());
    if (cd == iconv_t(-1)) return text;
    std::string out;
    std::vector<char> buffer(4 * text.size() + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* next = buffer.data();
        size_t outLeft = buffer.size();
        const size_t result = iconv(cd, &in, &inLeft, &next, &outLeft);
        out.append(buffer.data(), size_t(next - buffer.data()));
        if (result == size_t(-1) && inLeft > 0) {
            // Skip one character the target cannot hold (one UTF-8 sequence).
            size_t skip = 1;
            while (skip < inLeft && (uint8_t(in[skip]) & 0xC0) == 0x80) ++skip;
            in += skip;
            inLeft -= skip;
            out += '?';
        }
    }
    iconv_close(cd);
    return out;
}

// Appends the UTF-8 of `codepoint`.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string TerminalText(const std::string& ansi) {
    // Through UTF-16 so that every character can be looked at: controls
    // (C0, DEL, C1) and the stand-ins for bytes the code page leaves
    // undefined (U+F700 + byte) are written as their byte.
    std::string utf8;
    const std::u16string wide = win32::MultiByteToWideChar(win32::CP_ACP, ansi);
    for (char16_t c : wide) {
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        const bool undefined = c >= 0xF700 && c <= 0xF7FF;
        if (control || undefined) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "<%02X>", unsigned(undefined ? c - 0xF700 : c));
            utf8 += escaped;
        } else {
            AppendUtf8(utf8, c);  // the supported pages hold no characters beyond the BMP
        }
    }
    const std::string codeset = Codeset();
    return IsUtf8(codeset) ? utf8 : Convert(utf8, "UTF-8", codeset);
}

std::string AnsiArgument(const std::string& argument) {
    const std::string codeset = Codeset();
    return win32::Utf8ToAnsi(IsUtf8(codeset) ? argument : Convert(argument, codeset, "UTF-8"));
}
