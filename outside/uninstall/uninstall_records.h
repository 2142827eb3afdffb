#pragma once
// What an installation recorded for its uninstaller, read from the
// product's uninstall key
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\<product>:
//
//   Files, Files1, Files2, ...  "Entries" = n, "File1" .. "Filen": installed
//                               files and Start-menu links (full paths)
//   ActiveX                     "Entries" = n, "Filek" = path;kind with kind
//                               0 a self-registering library, 1 a program
//                               ("/REGSERVER"), 2 a type library
//   RegistryKeys                "Entries" = n; "RegistryKeyk" holds "Key"
//                               (from the root), "Root" (0 HKEY_CLASSES_ROOT,
//                               1 HKEY_CURRENT_CONFIG, 2 HKEY_CURRENT_USER,
//                               3 HKEY_DYN_DATA, 4 HKEY_LOCAL_MACHINE,
//                               5 HKEY_USERS) and, in its "Entries" sub-key,
//                               one value per written value, named alike
//   DisplayName                 the product's name as Add/Remove shows it
//
// "Entries" values are decimal text. The numbered "Files" keys are read in
// order until one is missing; a count that is not a number counts as 0.

#include <optional>
#include <string>
#include <vector>

#include "win32/registry/registry.h"

namespace uninstall {

enum class ActiveXKind { Library = 0, Program = 1, TypeLibrary = 2 };

struct ActiveXRecord {
    std::string path;
    ActiveXKind kind = ActiveXKind::Library;
};

struct RegistryRecord {
    win32::HKEY root = win32::HKEY_LOCAL_MACHINE;
    std::string key;                 // without a leading backslash
    std::vector<std::string> values; // value names ("" the default value)
};

struct UninstallRecords {
    std::string uninstallKey;  // below HKEY_LOCAL_MACHINE
    std::string displayName;
    std::vector<std::string> files;
    std::vector<ActiveXRecord> activeX;
    std::vector<RegistryRecord> registryKeys;
};

// The key name of a product's records (below HKEY_LOCAL_MACHINE).
std::string UninstallKeyOf(const std::string& productName);

// The records of `productName`; nothing when the product has no uninstall
// key. A key named after the product with blanks around it (the setup
// program keeps a trailing blank of the product name in the key's name, not
// on the command line) is the product's too. Records that cannot be used (a bad ActiveX kind, a root outside the
// list) are named in `problems` and left out.
std::optional<UninstallRecords> ReadUninstallRecords(const std::string& productName, std::vector<std::string>& problems);

}  // namespace uninstall
