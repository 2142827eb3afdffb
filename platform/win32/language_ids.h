#pragma once
// Language identifiers of the machine: the user's and the system's default
// language, and the macros that take identifiers apart and put them
// together. A language identifier holds the primary language in its low 10
// bits and the sub-language in the 6 bits above (0x0407: German, Germany).
//
// Both defaults are the language the machine was created with (`machine
// create --language`), English (United States) unless chosen otherwise.

#include <cstdint>

namespace win32 {

using LANGID = uint16_t;

constexpr LANGID MAKELANGID(unsigned primary, unsigned sub) {
    return static_cast<LANGID>((sub << 10) | (primary & 0x3FF));
}
constexpr unsigned PRIMARYLANGID(LANGID id) { return id & 0x3FFu; }
constexpr unsigned SUBLANGID(LANGID id) { return id >> 10; }

// The current machine's user default language.
LANGID GetUserDefaultLangID();
// The current machine's system default language (the same language here).
LANGID GetSystemDefaultLangID();

}  // namespace win32
