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
    const char* component;    // the file's component in the declaration
    const char* container;    // the folder component that holds it
};

// In the declaration's order, which is the order the build packs them in.
inline constexpr ProductFile kProductFiles[] = {
    {"uninstall.exe", "C:\\Quorvel", 0, "\\Uninstall\\uninstall.exe", "IFifUninstallEXE_", "idMiscellaneous"},
    {"Quillery.exe", "C:\\Quillery", 1, "\\Quillery.exe", "IFQuillery_exe", "Directory"},
    {"FileIcon.ico", "C:\\Quillery", 6, "\\FileIcon.ico", "IFFileIcon_ico", "Directory"},
    {"hwdll.dll", "C:\\Quillery\\Tools", 2, "\\Tools\\hwdll.dll", "IFhwdll_dll", "Directory1"},
    {"hcrtf.exe", "C:\\Quillery\\Tools", 3, "\\Tools\\hcrtf.exe", "IFhcrtf_exe", "Directory1"},
    {"QUILLERY HELP.HLP", "C:\\Quillery\\Help", 4, "\\Help\\QUILLERY HELP.HLP", "IFQUILLERY_HELP_HLP",
     "Directory2"},
    {"Quillery Help.cnt", "C:\\Quillery\\Help", 5, "\\Help\\Quillery Help.cnt", "IFQuillery_Help_cnt",
     "Directory2"}};

}  // namespace testsupport
