/*
 * Resolves the office suite's folders for the setup program's path specifiers. Most GetPath calls
 * first ask GetWordVersion, which reads the document class's CurVer text under the classes root
 * and requires its server file to exist. A version from 7 to 19 then selects a per-user registry
 * key through VersionKey; any other result, -1 included, goes straight to a fallback under Program
 * Files. ReadOfficePath reads the value from the current user's hive and strips a trailing
 * backslash from whatever comes back, fallback included. Nothing is cached, so each request
 * rereads the registry.
 */
#include "paths/pathSpecifiers_Office.h"

#include "support/routines_Strings.h"
#include "support/routines_API.h"
#include "paths/routines_ExpandPaths.h"
#include "paths/routines_Registry.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"

namespace {

// These are the versions VersionKey has a key for, so callers consult the registry only inside
// this range and otherwise return their fallback.
bool IsSuiteVersion(int version) { return version >= 7 && version <= 19; }

// The key of `tail` for `version`: the suite's own key for 7 and 8, the
// policies key for 9 to 19, empty otherwise.
std::string VersionKey(int version, const std::string& tail) {
    // Worked example: version 9 with tail "\Word\Options" gives
    // "\Software\Policies\Microsoft\Office\9.0\Word\Options".
    const std::string v = std::to_string(version) + ".0";
    if (version == 7 || version == 8) return "\\Software\\Microsoft\\Office\\" + v + tail;
    if (version >= 9 && version <= 19) return "\\Software\\Policies\\Microsoft\\Office\\" + v + tail;
    return {};
}

std::string UnderProgramFiles(const std::string& folder) {
    return AddTrailingBackslash(GetProgramFilesDir()) + folder;
}

std::string ReadOfficePath(const std::string& key, const std::string& valueName, const std::string& fallback) {
    // The fallback also passes through ExcludeTrailingBackslash, so registry and default paths
    // come back in the same form.
    return ExcludeTrailingBackslash(ReadRegistryString(hkCurrentUser, key, valueName, fallback));
}

// Reads the default value of the version's LocalTemplates key; an unregistered or out-of-range
// version yields Program Files + "Microsoft Office\Templates".
std::string UserTemplatesPath() {
    const int version = GetWordVersion();
    const std::string fallback = UnderProgramFiles("Microsoft Office\\Templates");
    if (!IsSuiteVersion(version)) return fallback;
    return ReadOfficePath(VersionKey(version, "\\Common\\FileNew\\LocalTemplates"), "", fallback);
}

}  // namespace

// Trace: a CurVer value of "Word.Document.8" splits at its two dots into version text "8". The
// server key under "\Word.Document.8\protocol\StdFileEditing\server" must name an existing file,
// and then "8" parses fully and 8 is returned.
int GetWordVersion() {
    try {
        TRegistry registry;
        registry.SetRootKey(win32::HKEY_CLASSES_ROOT);
        if (!registry.OpenKey("\\Word.Document\\CurVer", false)) return -1;
        const std::string curVer = registry.ReadString("");
        const auto first = curVer.find('.');
        if (first == std::string::npos) return -1;
        const auto second = curVer.find('.', first + 1);
        if (second == std::string::npos) return -1;
        // Everything after the second dot is kept, so "A.B.8.1" gives "8.1". stoi stops after "8",
        // used is 1 of 3, and the result is -1.
        const std::string versionText = curVer.substr(second + 1);
        // The server check runs before parsing, so a version is returned only when the registered
        // server file is present.
        if (!registry.OpenKey("\\" + curVer + "\\protocol\\StdFileEditing\\server", false)) return -1;
        const std::string server = registry.ReadString("");
        if (server.empty() || !FileExists(server)) return -1;
        size_t used = 0;
        const int version = std::stoi(versionText, &used);
        return used == versionText.size() ? version : -1;
    } catch (const std::exception&) {
        // stoi throws for text with no leading number or one out of int range, e.g. the empty
        // version text from "A.B."; this reads as -1.
        return -1;
    }
}

TpsOfficeUserTemplates::TpsOfficeUserTemplates(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psOfficeUserTemplates");
}
std::string TpsOfficeUserTemplates::GetPath(TComponent* object) {
    (void)object;
    return UserTemplatesPath();
}

TpsOfficeWorkgroupTemplates::TpsOfficeWorkgroupTemplates(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psOfficeWorkgroupTemplates");
}
std::string TpsOfficeWorkgroupTemplates::GetPath(TComponent* object) {
    (void)object;
    // The user templates path is computed first and reused as the fallback. A missing
    // SharedTemplates value therefore yields the user templates folder, which may itself be the
    // Program Files default.
    const std::string fallback = UserTemplatesPath();
    const int version = GetWordVersion();
    if (!IsSuiteVersion(version)) return fallback;
    return ReadOfficePath(VersionKey(version, "\\Common\\FileNew\\SharedTemplates"), "", fallback);
}

TpsWordOptionFolder::TpsWordOptionFolder(TComponent* owner, const Rule& rule)
    : TStandardPathSpecifier(owner), rule_(rule) {
    // The Rule is copied, but its char pointers are copied as pointers, so the texts they point to
    // must outlive the object; the subclasses pass string literals.
    SetDefaultName(rule.defaultName);
}
std::string TpsWordOptionFolder::GetPath(TComponent* object) {
    (void)object;
    // Subclasses differ only in rule_: valueName picks the value under the version's Word\Options
    // key, and defaultFolder is appended to Program Files when there is no suite version or no
    // value.
    const std::string fallback = UnderProgramFiles(rule_.defaultFolder);
    const int version = GetWordVersion();
    if (!IsSuiteVersion(version)) return fallback;
    return ReadOfficePath(VersionKey(version, "\\Word\\Options"), rule_.valueName, fallback);
}

// Rule fields in order: component name, description, short name, option value name, and default
// folder under Program Files.
TpsOfficeClipartDirectory::TpsOfficeClipartDirectory(TComponent* owner)
    : TpsWordOptionFolder(owner, {"psOfficeClipartDirectory", "Path to the MS Office Clipart directory",
                                  "Office Clipart dir", "PICTURE-PATH", "Microsoft Office\\Clipart"}) {}

TpsOfficeStartupDirectory::TpsOfficeStartupDirectory(TComponent* owner)
    : TpsWordOptionFolder(owner, {"psOfficeStartupDirectory", "Path to the MS Office Startup directory",
                                  "Office Startup dir", "STARTUP-PATH", "Microsoft Office\\Office\\Startup"}) {}

TpsOfficeToolsDirectory::TpsOfficeToolsDirectory(TComponent* owner)
    : TpsWordOptionFolder(owner, {"psOfficeToolsDirectory", "Path to the MS Office Tools directory",
                                  "Office Tools dir", "TOOLS-PATH", "Microsoft Office\\Office"}) {}

TpsOfficeFavoritesDirectory::TpsOfficeFavoritesDirectory(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psOfficeFavoritesDirectory");
}
std::string TpsOfficeFavoritesDirectory::GetPath(TComponent* object) {
    (void)object;
    // Not tied to the suite version: reads the current user's Favorites shell folder and defaults
    // to the Windows folder + "Favorites".
    return ExcludeTrailingBackslash(
        ReadRegistryString(hkCurrentUser, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                           "Favorites", AddTrailingBackslash(GetWindowsDir()) + "Favorites"));
}
