/*
 * Reads a product's uninstall records from HKEY_LOCAL_MACHINE into an UninstallRecords value.
 * ReadUninstallRecords first settles which uninstall key to use: the exact product name, or else a
 * key whose name matches once blanks are trimmed and case is folded. It then reads the display
 * name, the numbered Files lists, the ActiveX list and the registry records below that key. Each
 * list is driven by Count on its key's "Entries" value. Unusable ActiveX kinds and registry roots
 * are reported in `problems` and skipped.
 */
#include "uninstall_records.h"

#include <cstdlib>

#include "registry_key.h"
#include "win32/host_names.h"

namespace uninstall {

namespace {

// Indexed by the single digit in a registry record's "Root" value, so this order must match the
// 0..5 list in uninstall_records.h.
constexpr win32::HKEY kRoots[] = {win32::HKEY_CLASSES_ROOT, win32::HKEY_CURRENT_CONFIG, win32::HKEY_CURRENT_USER,
                                  win32::HKEY_DYN_DATA,     win32::HKEY_LOCAL_MACHINE,  win32::HKEY_USERS};

// A key of HKEY_LOCAL_MACHINE opened for reading.
class Key : public RegistryKey {
public:
    explicit Key(const std::string& path) : RegistryKey(win32::HKEY_LOCAL_MACHINE, path, win32::KEY_READ) {}
};

// The decimal count in "Entries"; 0 when missing or not a number.
int Count(const Key& key) {
    const auto text = key.Text("Entries");
    if (!text || text->empty()) return 0;
    char* end = nullptr;
    const long count = std::strtol(text->c_str(), &end, 10);
    // The whole text must be digits: "12" gives 12, while "12x" or "-3" gives 0. A count of a
    // million or more also gives 0, which keeps the read loops bounded.
    return *end == '\0' && count > 0 && count < 1000000 ? static_cast<int>(count) : 0;
}

const char* const kUninstallKeys = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Only spaces are trimmed, so tabs stay; a name made only of spaces becomes empty.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The uninstall key whose name is the product's with blanks around it: the
// setup program names the key after the untrimmed product name but passes
// the trimmed one on the command line.
std::optional<std::string> KeyNamedAfter(const std::string& productName) {
    win32::HKEY keys = 0;
    if (win32::RegOpenKeyEx(win32::HKEY_LOCAL_MACHINE, kUninstallKeys, 0, win32::KEY_READ, &keys) != win32::ERROR_SUCCESS)
        return std::nullopt;
    std::optional<std::string> found;
    std::string name;
    // The first subkey whose trimmed, uppercased name equals the trimmed, uppercased product name
    // wins. Its untrimmed name is kept so that the key can be opened exactly as named.
    for (uint32_t i = 0; !found && win32::RegEnumKeyEx(keys, i, name) == win32::ERROR_SUCCESS; ++i)
        if (win32::UpperName(Trimmed(name)) == win32::UpperName(Trimmed(productName))) found = name;
    win32::RegCloseKey(keys);
    return found;
}

std::string WithoutLeadingBackslash(const std::string& key) { return !key.empty() && key[0] == '\\' ? key.substr(1) : key; }

}  // namespace

std::string UninstallKeyOf(const std::string& productName) { return std::string(kUninstallKeys) + "\\" + productName; }

std::optional<UninstallRecords> ReadUninstallRecords(const std::string& productName, std::vector<std::string>& problems) {
    UninstallRecords records;
    records.uninstallKey = UninstallKeyOf(productName);
    // The exact name comes first; the subkeys are enumerated only when that key cannot be opened.
    if (!Key(records.uninstallKey).Open()) {
        const auto name = KeyNamedAfter(productName);
        if (!name) return std::nullopt;
        records.uninstallKey = UninstallKeyOf(*name);
    }
    const Key product(records.uninstallKey);
    if (!product.Open()) return std::nullopt;
    records.displayName = product.Text("DisplayName").value_or(productName);

    for (int list = 0;; ++list) {
        // List 0 opens "Files", then "Files1", "Files2" and so on. The first key that cannot be
        // opened ends the loop, so a missing number hides every later list.
        const Key files(records.uninstallKey + "\\Files" + (list == 0 ? "" : std::to_string(list)));
        if (!files.Open()) break;
        const int count = Count(files);
        for (int i = 1; i <= count; ++i) {
            // Empty paths are dropped, so `files` never holds an empty string.
            if (const auto path = files.Text("File" + std::to_string(i)); path && !path->empty())
                records.files.push_back(*path);
        }
    }

    const Key activeX(records.uninstallKey + "\\ActiveX");
    for (int i = 1, count = Count(activeX); i <= count; ++i) {
        const auto entry = activeX.Text("File" + std::to_string(i));
        if (!entry) continue;
        // The last semicolon separates path from kind, so a path that contains semicolons stays
        // whole: "C:\a;b.ocx;1" gives the path "C:\a;b.ocx" and the kind Program.
        const size_t semicolon = entry->rfind(';');
        const std::string kind = semicolon == std::string::npos ? "" : entry->substr(semicolon + 1);
        if (kind != "0" && kind != "1" && kind != "2") {
            problems.push_back("ActiveX record \"" + *entry + "\" has no kind 0, 1 or 2");
            continue;
        }
        records.activeX.push_back({entry->substr(0, semicolon), static_cast<ActiveXKind>(kind[0] - '0')});
    }

    const std::string registryKeys = records.uninstallKey + "\\RegistryKeys";
    for (int i = 1, count = Count(Key(registryKeys)); i <= count; ++i) {
        const std::string recordKey = registryKeys + "\\RegistryKey" + std::to_string(i);
        const Key record(recordKey);
        const auto key = record.Text("Key");
        const auto root = record.Text("Root");
        // A record that lacks "Key" or "Root" is skipped without a problem entry.
        if (!key || !root) continue;
        // Only one digit from 0 to 5 is accepted: "4" gives 4 (HKEY_LOCAL_MACHINE), while "04" or
        // "6" gives -1.
        const int rootIndex = root->size() == 1 && (*root)[0] >= '0' && (*root)[0] <= '5' ? (*root)[0] - '0' : -1;
        if (rootIndex < 0) {
            problems.push_back("registry record " + recordKey + " has the unknown root \"" + *root + "\"");
            continue;
        }
        // Each value name under the record's "Entries" sub-key stands for one value the
        // installation wrote under that key.
        records.registryKeys.push_back({kRoots[rootIndex], WithoutLeadingBackslash(*key), Key(recordKey + "\\Entries").ValueNames()});
    }
    return records;
}

}  // namespace uninstall
