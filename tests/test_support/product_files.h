#pragma once
// The product's files as its declaration (setup/driver/MainUnit.dfm.in)
// takes them, for whole-path tests that place, pack and install them.

#include <cstdint>

namespace testsupport {

struct ProductFile {
    const char* name;         // file name
    const char* source;       // folder the declaration takes it from
    int32_t id;               // unique ID in the archive
    const char* destination;  // place below the installation folder
};

inline constexpr ProductFile kProductFiles[] = {
    {"uninstall.exe", "C:\\Quorvel", 0, "\\Uninstall\\uninstall.exe"},
    {"Quillery.exe", "C:\\Quillery", 1, "\\Quillery.exe"},
    {"hwdll.dll", "C:\\Quillery\\Tools", 2, "\\Tools\\hwdll.dll"},
    {"hcrtf.exe", "C:\\Quillery\\Tools", 3, "\\Tools\\hcrtf.exe"},
    {"QUILLERY HELP.HLP", "C:\\Quillery\\Help", 4, "\\Help\\QUILLERY HELP.HLP"},
    {"Quillery Help.cnt", "C:\\Quillery\\Help", 5, "\\Help\\Quillery Help.cnt"}};

}  // namespace testsupport
