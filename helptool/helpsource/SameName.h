#pragma once
// Names, fonts and colours compared the way the help build compares them:
// ignoring case with the system's locale-aware comparison. Equal bytes are
// equal under any comparison, so they are taken at once: that is the usual
// case (names the window wrote), and the locale-aware comparison is costly.

#include <string>
#include <string_view>

#include "vcl/system/ansistrings.h"
#include "win32/codepage.h"

inline bool SameName(std::string_view a, std::string_view b) { return a == b || AnsiSameText(a, b); }

// The key of `name` under that comparison (the locale's sort key ignoring
// case): two names are the same exactly when their keys are equal, so a
// list keyed so is searched by hashing instead of comparing.
inline std::string NameKey(std::string_view name) {
    return win32::LCMapSortKey(win32::LOCALE_USER_DEFAULT, win32::LCMAP_SORTKEY | win32::NORM_IGNORECASE, name);
}
