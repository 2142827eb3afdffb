/*
 * Turns a program argument into a Windows path: text shaped like "X:\..." is only recoded to the
 * machine's code page, and any other text is mapped as a host path.
 */
#include "win32/path_arguments.h"

#include <cctype>

#include "win32/codepage.h"
#include "win32/paths.h"

namespace win32 {

bool IsFullWindowsPath(const std::string& text) {
    return text.size() > 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
           (text[2] == '\\' || text[2] == '/');
}

std::string PathArgument(const std::string& utf8) {
    return IsFullWindowsPath(utf8) ? Utf8ToAnsi(utf8) : HostToWindowsPath(utf8);
}

}  // namespace win32
