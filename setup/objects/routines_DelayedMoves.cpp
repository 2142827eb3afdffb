#include "objects/routines_DelayedMoves.h"

#include <algorithm>
#include <vector>

#include "support/routines_API.h"
#include "support/routines_Strings.h"
#include "vcl/classes/strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/inifile.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "win32/registry/registry.h"

namespace {

constexpr char kRename[] = "Rename";
constexpr char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr char kPendingMoves[] = "PendingFileRenameOperations";
constexpr std::string_view kObjectPrefix = "\\??\\";

std::string WininitPath() { return AddTrailingBackslash(GetWindowsDir()) + "WININIT.INI"; }

// How a [Rename] line names `source`: the source need not exist yet, so its
// folder's short path and its own name.
std::string WininitSource(const std::string& source) {
    return AddTrailingBackslash(ShortPath(ExtractFileDir(source))) + ExtractFileName(source);
}

// The NT family's list as its strings, read by the value's length (a
// deletion's empty target is an empty string inside the list).
std::vector<std::string> PendingStrings() {
    std::vector<std::string> strings;
    win32::HKEY key = 0;
    if (win32::RegOpenKeyEx(win32::HKEY_LOCAL_MACHINE, kSessionManager, 0, win32::KEY_QUERY_VALUE, &key) !=
        win32::ERROR_SUCCESS)
        return strings;
    uint32_t size = 0;
    std::string data;
    if (win32::RegQueryValueEx(key, kPendingMoves, nullptr, nullptr, nullptr, &size) == win32::ERROR_SUCCESS) {
        data.resize(size);
        if (win32::RegQueryValueEx(key, kPendingMoves, nullptr, nullptr, reinterpret_cast<uint8_t*>(data.data()),
                                   &size) != win32::ERROR_SUCCESS)
            size = 0;
        data.resize(size);
    }
    win32::RegCloseKey(key);
    if (!data.empty() && data.back() == '\0') data.pop_back();  // the list's end mark
    for (size_t start = 0; start < data.size();) {
        const size_t end = std::min(data.find('\0', start), data.size());
        strings.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

void WritePendingStrings(const std::vector<std::string>& strings) {
    win32::HKEY key = 0;
    if (win32::RegOpenKeyEx(win32::HKEY_LOCAL_MACHINE, kSessionManager, 0, win32::KEY_SET_VALUE, &key) !=
        win32::ERROR_SUCCESS)
        return;
    if (strings.empty()) {
        win32::RegDeleteValue(key, kPendingMoves);
    } else {
        std::string data;
        for (const std::string& s : strings) data += s + '\0';
        data += '\0';
        win32::RegSetValueEx(key, kPendingMoves, 0, win32::REG_MULTI_SZ, reinterpret_cast<const uint8_t*>(data.data()),
                             static_cast<uint32_t>(data.size()));
    }
    win32::RegCloseKey(key);
}

// A path of the list without the replace mark and the object prefix.
std::string ListedPath(std::string text) {
    if (!text.empty() && text[0] == '!') text.erase(0, 1);
    if (text.rfind(kObjectPrefix, 0) == 0) text.erase(0, kObjectPrefix.size());
    return text;
}

}  // namespace

void WriteWininitRename(const std::string& target, const std::string& source) {
    TIniFile(WininitPath()).WriteString(kRename, ShortPath(target), WininitSource(source));
}

bool DelayedReplaceRecorded(const std::string& source, const std::string& target) {
    if (Is9xFamily(CurrentOS())) {
        const TIniFile wininit(WininitPath());
        return SameText(wininit.ReadString(kRename, ShortPath(target), ""), WininitSource(source));
    }
    const std::vector<std::string> strings = PendingStrings();
    for (size_t i = 0; i + 1 < strings.size(); i += 2)
        if (SameText(ListedPath(strings[i]), source) && SameText(ListedPath(strings[i + 1]), target)) return true;
    return false;
}

void ForgetDelayedMoves(const std::string& source) {
    if (Is9xFamily(CurrentOS())) {
        const std::string path = WininitPath();
        if (!FileExists(path)) return;
        TIniFile wininit(path);
        const std::string named = WininitSource(source);
        TStringList lines;
        wininit.ReadSectionValues(kRename, lines);
        bool changed = false;
        try {
            for (int i = 0; i < lines.Count(); ++i)
                if (SameText(lines.ValueFromIndex(i), named)) {
                    wininit.DeleteKey(kRename, lines.Names(i));
                    changed = true;
                }
            if (!changed) return;
            if (!wininit.SectionExists(kRename)) wininit.EraseSection(kRename);
        } catch (const EIniFileException&) {
            return;
        }
        TStringList sections;
        wininit.ReadSections(sections);
        if (sections.Count() == 0) DeleteFile(path);
        return;
    }
    const std::vector<std::string> strings = PendingStrings();
    std::vector<std::string> kept;
    for (size_t i = 0; i + 1 < strings.size(); i += 2) {
        if (SameText(ListedPath(strings[i]), source)) continue;
        kept.push_back(strings[i]);
        kept.push_back(strings[i + 1]);
    }
    if (strings.size() % 2 != 0) kept.push_back(strings.back());
    if (kept.size() < strings.size()) WritePendingStrings(kept);
}
