/*
 * Gives host files 8.3 short names kept in an extended attribute of each file. ShortNameOf returns
 * an 8.3 name upper-cased, else the stored attribute, else makes one with NewShortName and stores
 * it. NewShortName builds base and extension with ShortParts and takes the lowest "~n" free among
 * the folder's names and stored short names. LongNameOfShort maps back by scanning the folder's
 * attributes, and ForgetShortName drops them.
 */
#include "win32/short_names.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "win32/directory_listings.h"
#include "win32/host_names.h"

namespace win32 {

namespace fs = std::filesystem;

namespace {
constexpr const char* kAttribute = "user.quillery.shortname";

// Bytes from 0x80 up pass unchanged; only ASCII is filtered.
bool IsShortChar(unsigned char c) {
    if (c >= 0x80) return true;
    if (std::isalnum(c)) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// The short name an entry of the folder has now, without making one.
std::optional<std::string> CurrentShortName(const fs::path& dir, const std::string& longName) {
    if (IsShortName(longName)) return UpperName(longName);
    return StoredShortName(dir / AnsiToHostName(longName));
}

// Base and extension of a new short name, before the "~n" is added.
std::pair<std::string, std::string> ShortParts(const std::string& longName) {
    std::string name = UpperName(longName);
    // Leading dots are dropped: ".profile" has base "PROFILE" and no extension.
    name.erase(0, name.find_first_not_of('.'));
    const size_t dot = name.rfind('.');
    std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    auto clean = [](const std::string& text, size_t limit) {
        std::string out;
        for (unsigned char c : text) {
            // Spaces and dots vanish rather than becoming "_": "Program Files" gives base
            // "PROGRAMF".
            if (c == ' ' || c == '.') continue;
            out += IsShortChar(c) ? static_cast<char>(c) : '_';
            if (out.size() == limit) break;
        }
        return out;
    };
    base = clean(base, 8);
    ext = clean(ext, 3);
    // A base with nothing left, as in " .txt", becomes "_".
    if (base.empty()) base = "_";
    return {base, ext};
}
}  // namespace

std::optional<std::string> StoredShortName(const fs::path& file) {
    // 32 bytes exceed any 8.3 name (at most 12); a longer attribute fails to read and counts as
    // none.
    char buffer[32];
    const ssize_t size = lgetxattr(file.c_str(), kAttribute, buffer, sizeof buffer);
    // An empty attribute counts as none too.
    if (size <= 0) return std::nullopt;
    return std::string(buffer, static_cast<size_t>(size));
}

bool IsShortName(const std::string& name) {
    // Only the first dot splits, so "a.b.c" has extension "b.c", whose dot fails IsShortChar.
    if (name.empty() || name == "." || name == "..") return false;
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    // A trailing dot, as in "NAME.", is not 8.3.
    if (dot != std::string::npos && ext.empty()) return false;
    return std::all_of(base.begin(), base.end(), [](char c) { return IsShortChar(static_cast<unsigned char>(c)); }) &&
           std::all_of(ext.begin(), ext.end(), [](char c) { return IsShortChar(static_cast<unsigned char>(c)); });
}

std::optional<std::string> NewShortName(const fs::path& dir, const std::string& longName) {
    if (IsShortName(longName)) return std::nullopt;
    // The names and short names of the folder's entries, from its kept
    // listing, else read here once.
    std::optional<std::set<std::string>> read;
    // Asks the kept listing while it has an answer; otherwise reads the folder once, upper-cased,
    // and every later call uses that set.
    const auto taken = [&](const std::string& name) {
        if (!read) {
            if (const auto known = NameOrShortNameTaken(dir, name)) return *known;
            read.emplace();
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(dir, error)) {
                read->insert(UpperName(HostNameToAnsi(entry.path().filename().string())));
                if (auto shortName = StoredShortName(entry.path())) read->insert(UpperName(*shortName));
            }
        }
        return read->contains(name);
    };
    const auto [base, ext] = ShortParts(longName);
    std::string made;
    for (int n = 1; n < 1000000; ++n) {
        const std::string tail = "~" + std::to_string(n);
        // Longer numbers leave less base: "~1" keeps six characters ("PROGRA~1"), "~10" five
        // ("PROGR~10").
        made = base.substr(0, 8 - tail.size()) + tail + (ext.empty() ? "" : "." + ext);
        if (!taken(made)) break;
    }
    return made;
}

std::string ShortNameOf(const fs::path& dir, const std::string& longName) {
    if (auto current = CurrentShortName(dir, longName)) return *current;
    // Never nullopt here: 8.3 names were already answered by CurrentShortName.
    const std::string made = *NewShortName(dir, longName);
    const fs::path file = dir / AnsiToHostName(longName);
    // The result is unchecked; where the host refuses, nothing is stored and the next request
    // makes the name again.
    lsetxattr(file.c_str(), kAttribute, made.data(), made.size(), 0);
    return made;
}

// Works on a descriptor, so an unnamed file gets its short name before it appears in a folder.
bool StoreShortName(int fd, const std::string& shortName) {
    return fsetxattr(fd, kAttribute, shortName.data(), shortName.size(), 0) == 0;
}

std::optional<std::string> LongNameOfShort(const fs::path& dir, const std::string& shortName) {
    // Every stored short name is a valid 8.3 name: another name ("~App.exe.qrv")
    // is nobody's, and the folder is not read for it.
    if (!IsShortName(shortName)) return std::nullopt;
    std::error_code error;
    // Reads every entry's attribute and returns the first match.
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        if (auto stored = StoredShortName(entry.path()); stored && SameName(*stored, shortName))
            return HostNameToAnsi(entry.path().filename().string());
    }
    return std::nullopt;
}

void ForgetShortName(const fs::path& hostFile) { lremovexattr(hostFile.c_str(), kAttribute); }

void ForgetShortName(int fd) { fremovexattr(fd, kAttribute); }

}  // namespace win32
