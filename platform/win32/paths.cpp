/*
 * Parses Windows path text into a drive and a list of names, then resolves it against the host
 * folders behind the machine's drives. Parsing applies the current directory, ".", "..", trimming
 * and the name and length rules. Resolution finds each name on the disk, case-insensitively or by
 * short name, and records the host path and what exists. It first tries a kept listing of the last
 * name's folder, and otherwise walks from the drive root, keeping listings on the way.
 * HostToWindowsPath maps host paths back onto drive C, A or Z.
 */
#include "win32/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <mutex>

#include "win32/device_names.h"
#include "win32/directory_listings.h"
#include "win32/drives.h"
#include "win32/errors.h"
#include "win32/floppy.h"
#include "win32/host_names.h"
#include "win32/kept_folders.h"
#include "win32/machine.h"
#include "win32/short_names.h"

namespace win32 {

namespace fs = std::filesystem;

namespace {
// Control characters are always forbidden. "*" and "?" pass only when wildcards are allowed, which
// ParseWindowsPath grants to the last name alone.
bool IsForbidden(unsigned char c, bool wildcards) {
    if (c < 32) return true;
    if (wildcards && (c == '*' || c == '?')) return false;
    return std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

// Windows drops trailing spaces and dots of a name ("a. " is "a").
std::string TrimName(const std::string& name) {
    // "." and ".." are returned whole, because trimming would empty them. "a. " gives "a", while
    // "..." or "   " gives "", which the parser then skips.
    if (name == "." || name == "..") return name;
    const size_t end = name.find_last_not_of(" .");
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// Stays empty until CurrentDirectoryPath first reads the host working directory;
// SwapCurrentDirectoryPath can empty it again.
std::optional<WindowsPath>& CurrentSlot() {
    static std::optional<WindowsPath> current;
    return current;
}

// `prefix` contains `path` on the host (both absolute and normal).
std::optional<fs::path> RelativeInside(const fs::path& path, const fs::path& prefix) {
    // Compares name by name: "/m/c/Docs/a" inside "/m/c/" gives "Docs/a". A path equal to the
    // prefix gives an empty path, which is the drive root.
    auto p = path.begin();
    for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
        if (q->empty()) continue;  // the empty name after a trailing "/"
        if (p == path.end() || *p != *q) return std::nullopt;
    }
    fs::path rest;
    for (; p != path.end(); ++p)
        if (!p->empty()) rest /= *p;
    return rest;
}

std::string JoinOnDrive(char drive, const fs::path& relative) {
    WindowsPath path;
    path.drive = drive;
    // Each host name is converted to the machine's ANSI code page, so the result is in the same
    // encoding that ParseWindowsPath works in.
    for (const auto& part : relative) path.names.push_back(HostNameToAnsi(part.string()));
    return path.Text();
}
}  // namespace

std::string WindowsPath::Text() const {
    // A root is "C:\", and names follow it joined by backslashes: drive 'C' with names {"A", "b"}
    // gives "C:\A\b".
    std::string text{drive, ':', '\\'};
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += '\\';
        text += names[i];
    }
    return text;
}

WindowsPath WindowsPath::Parent() const {
    WindowsPath parent = *this;
    // The parent of a root is the root itself.
    if (!parent.names.empty()) parent.names.pop_back();
    return parent;
}

WindowsPath WindowsPath::Child(const std::string& name) const {
    WindowsPath child = *this;
    child.names.push_back(name);
    return child;
}

std::optional<WindowsPath> ParseWindowsPath(const std::string& text, bool wildcards) {
    std::string path = text;
    // Slashes are turned into backslashes first, so the network-path check below also catches
    // "//server".
    for (char& c : path)
        if (c == '/') c = '\\';
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        SetLastError(ERROR_BAD_NETPATH);
        return std::nullopt;
    }
    WindowsPath result;
    size_t pos = 0;
    // "D:x", a drive without a backslash, is relative to the current directory only when D is the
    // current drive; otherwise it starts at D's root.
    const bool hasDrive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    const WindowsPath& current = CurrentDirectoryPath();
    if (hasDrive) {
        result.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        pos = 2;
        if (pos >= path.size() || path[pos] != '\\') {
            if (current.drive == result.drive) result.names = current.names;
        }
    } else {
        result.drive = current.drive;
        // A leading backslash means the root of the current drive.
        if (path[0] != '\\') result.names = current.names;
    }
    std::vector<std::string> parts;
    // The "<=" makes the loop emit a final part even when the path ends in a backslash or is only
    // "C:". That empty part is skipped below, like those from doubled backslashes.
    for (size_t start = pos; start <= path.size();) {
        const size_t end = std::min(path.find('\\', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const std::string name = TrimName(parts[i]);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            // ".." at a root stays at the root. With the current directory C:\A\B, the text
            // "..\c." drops B, trims "c." to "c" and gives C:\A\c.
            if (!result.names.empty()) result.names.pop_back();
            continue;
        }
        for (unsigned char c : name) {
            if (IsForbidden(c, wildcards && last)) {
                SetLastError(ERROR_INVALID_NAME);
                return std::nullopt;
            }
        }
        // The 255-character limit applies to each name; the whole text, "C:\" included, must stay
        // under MAX_PATH.
        if (name.size() > 255) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return std::nullopt;
        }
        result.names.push_back(name);
    }
    if (result.Text().size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    return result;
}

namespace {
// One name looked up in an existing host folder.
struct Step {
    // Empty when no entry matched; a present entry keeps the disk's spelling, which may differ in
    // case from the wanted name.
    std::optional<std::string> name;  // the entry's name on the disk
    bool viaShortName = false;        // found as another entry's short name
    bool present = false, isDirectory = false, isLink = false;
    uint32_t mode = 0;  // host mode, links followed; 0 for a link that leads nowhere
};

// Looks `wanted` up in the existing host folder `dir`: in `listed` (the
// folder's kept listing's answer) when there is one, else on the disk; a
// name with "~" not found as such may be a short name.
Step LookUpName(const fs::path& dir, const std::string& wanted, const std::optional<ListedEntry>& listed) {
    // Tries the kept listing's answer first, then the exact name on the disk (symlink_status, so a
    // dangling link still counts), then a case-insensitive match, and last a short name when the
    // name has "~".
    Step step;
    std::error_code error;
    if (listed) {
        step.name = listed->name;
    } else if (fs::exists(fs::symlink_status(dir / AnsiToHostName(wanted), error))) {
        step.name = wanted;
    } else {
        step.name = FindEntryIgnoringCase(dir, wanted);
    }
    if (!step.name && wanted.find('~') != std::string::npos) {
        step.name = LongNameOfShort(dir, wanted);
        step.viaShortName = step.name.has_value();
    }
    struct stat info {};
    // lstat comes first so a link is recognised as one, and stat then follows it. A dangling link
    // stays present, with isDirectory false and mode 0.
    if (!step.name || lstat((dir / AnsiToHostName(*step.name)).c_str(), &info) != 0) return step;
    step.present = true;
    step.isLink = S_ISLNK(info.st_mode);
    if (step.isLink && stat((dir / AnsiToHostName(*step.name)).c_str(), &info) != 0) return step;
    step.isDirectory = S_ISDIR(info.st_mode);
    step.mode = info.st_mode;
    return step;
}

// Takes `step` (the `index`th name of `path`) into `resolved`, whose folder
// so far exists when `present`; returns whether the name exists.
bool TakeStep(const WindowsPath& path, size_t index, const Step& step, bool present, ResolvedPath& resolved) {
    // Uses the state before this step: the folder holding this name exists only when every earlier
    // name was present and the last one is a directory.
    resolved.parentExists = present && resolved.isDirectory;
    // A found name takes the disk's spelling. A missing one keeps the spelling asked for, so a
    // file about to be created under "NEW.txt" keeps that name.
    const std::string name = step.name && step.present ? *step.name : path.names[index];
    resolved.path.names.push_back(name);
    resolved.host /= AnsiToHostName(name);
    resolved.isDirectory = step.present && step.isDirectory;
    resolved.hostMode = step.present ? step.mode : 0;
    return step.present;
}

// Resolves the last name of `path` in the kept folder of the names before
// it; false when that folder is not kept or may have changed.
bool ResolveInKeptFolder(const fs::path& root, const struct stat& rootInfo, const WindowsPath& path,
                         ResolvedPath& resolved) {
    // Every name but the last identifies the folder; ResolvePath calls this only when there is at
    // least one name.
    const std::span<const std::string> folderNames(path.names.data(), path.names.size() - 1);
    const auto kept = FindKeptFolder(root, folderNames);
    if (!kept) return false;
    // Kept data is used only while the drive root is still the same device and inode and the marks
    // still hold; otherwise it is dropped, and the full walk builds it anew.
    const auto listed = kept->rootDevice == rootInfo.st_dev && kept->rootInode == rootInfo.st_ino
                            ? FindWhileMarksHold(kept->marks, path.names.back())
                            : std::nullopt;
    if (!listed) {
        ForgetKeptFolder(root, folderNames);
        return false;
    }
    // The kept folder supplies the disk spelling and host path of every name before the last, so
    // only the last name is looked up.
    resolved.path.names = kept->names;
    resolved.host = kept->host;
    resolved.exists = TakeStep(path, path.names.size() - 1, LookUpName(kept->host, path.names.back(), listed), true,
                               resolved);
    return true;
}

// Resolves `path` name by name from its drive's root `root`, keeping each
// folder passed whose listing can be kept.
void ResolveFromRoot(const fs::path& root, const struct stat& rootInfo, const WindowsPath& path,
                     ResolvedPath& resolved) {
    // present tracks whether every folder so far exists; keeping tracks whether listings have been
    // found unbroken from the root.
    bool present = resolved.isDirectory;
    bool keeping = present;
    std::vector<ListingMark> marks;
    for (size_t i = 0; i < path.names.size(); ++i) {
        const std::string& wanted = path.names[i];
        Step step;
        if (present && resolved.isDirectory) {
            std::optional<ListedEntry> listed;
            if (keeping) listed = FindListedEntry(resolved.host, wanted);
            keeping = listed.has_value();
            if (keeping) {
                // Kept under the names before index i, with the marks of the folders above plus a
                // copy of this folder's own mark whose upper name is cleared.
                KeptFolder folder{resolved.host, resolved.path.names, marks, rootInfo.st_dev, rootInfo.st_ino};
                folder.marks.push_back(listed->mark);
                folder.marks.back().upper.clear();
                KeepFolder(root, std::span<const std::string>(path.names.data(), i), std::move(folder));
            }
            step = LookUpName(resolved.host, wanted, listed);
            if (keeping) {
                marks.push_back(listed->mark);
                // A short-name hit adds a second copy of the mark that carries the upper-case form
                // of the long name found.
                if (step.viaShortName) {
                    marks.push_back(listed->mark);
                    marks.back().upper = UpperName(*step.name);
                }
            }
            // Keeping stops at a missing name or a link, since a link's target folder lies
            // elsewhere on the host.
            keeping = keeping && step.present && !step.isLink;
        }
        // After a missing name, the later names are appended as given without being looked up, and
        // present stays false.
        present = TakeStep(path, i, step, present, resolved);
    }
    resolved.exists = present;
}
}  // namespace

std::optional<ResolvedPath> ResolvePath(const WindowsPath& path) {
    const auto root = DriveHostRoot(path.drive);
    if (!root) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    for (size_t i = 0; i < path.names.size(); ++i) {
        // A device is neither a file nor a folder on the disk.
        if (!ReservedDeviceName(path.names[i]).empty()) {
            // A device name as the last name is an invalid name; as a folder it makes the path not
            // found.
            SetLastError(i + 1 == path.names.size() ? ERROR_INVALID_NAME : ERROR_PATH_NOT_FOUND);
            return std::nullopt;
        }
    }
    ResolvedPath resolved;
    resolved.path.drive = path.drive;
    resolved.host = *root;
    struct stat rootInfo {};
    // A root that is missing or not a directory leaves every name below it reported as missing.
    const bool present = stat(root->c_str(), &rootInfo) == 0 && S_ISDIR(rootInfo.st_mode);
    resolved.parentExists = present;
    resolved.isDirectory = present;
    resolved.hostMode = present ? rootInfo.st_mode : 0;
    if (path.names.empty()) {
        resolved.exists = present;
        return resolved;
    }
    // ResolveInKeptFolder leaves resolved untouched when it returns false; the walk then starts
    // from the root state set above.
    if (present && ResolveInKeptFolder(*root, rootInfo, path, resolved)) return resolved;
    resolved.path.names.clear();
    resolved.host = *root;
    resolved.isDirectory = present;
    ResolveFromRoot(*root, rootInfo, path, resolved);
    return resolved;
}

std::optional<ResolvedPath> ResolveWindowsPath(const std::string& path, bool wildcards) {
    const auto parsed = ParseWindowsPath(path, wildcards);
    if (!parsed) return std::nullopt;
    auto resolved = ResolvePath(*parsed);
    // path.back() is defined here because empty text already failed in parsing. A root such as
    // "C:\" needs no folder check.
    if (!resolved || parsed->IsRoot() || (path.back() != '\\' && path.back() != '/')) return resolved;
    // "name\" names a folder: a file of that name is refused.
    if (resolved->exists && !resolved->isDirectory) {
        SetLastError(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    resolved->namesFolder = true;
    return resolved;
}

std::optional<ResolvedPath> ResolveExisting(const std::string& path) {
    auto resolved = ResolveWindowsPath(path);
    if (!resolved) return std::nullopt;
    if (!resolved->exists) {
        // A missing name inside an existing folder is a missing file; a missing folder on the way
        // is a missing path.
        SetLastError(resolved->parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    return resolved;
}

const WindowsPath& CurrentDirectoryPath() {
    auto& current = CurrentSlot();
    if (!current) {
        std::error_code error;
        const fs::path here = fs::current_path(error);
        WindowsPath start;
        start.drive = 'C';
        if (!error) {
            const std::string text = HostToWindowsPath(here);
            // HostToWindowsPath always gives "X:\..." text, so the drive is at index 0 and the
            // names start at 3. A failed getcwd leaves C:\.
            start.drive = text[0];
            for (size_t s = 3; s < text.size();) {
                const size_t e = std::min(text.find('\\', s), text.size());
                start.names.push_back(text.substr(s, e - s));
                s = e + 1;
            }
        }
        current = start;
    }
    return *current;
}

void SetCurrentDirectoryPath(const WindowsPath& path) { CurrentSlot() = path; }

std::optional<WindowsPath> SwapCurrentDirectoryPath(std::optional<WindowsPath> path) {
    // Returns the previous slot. Passing nullopt makes the next CurrentDirectoryPath read the host
    // working directory again.
    std::swap(CurrentSlot(), path);
    return path;
}

std::string HostToWindowsPath(const fs::path& host) {
    std::error_code error;
    // absolute and lexically_normal remove "." and ".." without touching the disk, so links in
    // `full` stay unresolved.
    const fs::path full = fs::absolute(host, error).lexically_normal();
    const Machine& machine = CurrentMachine();
    // Drive C is matched twice, against its folder with links resolved and against its folder as
    // configured, because `full` keeps links as written.
    const fs::path driveC = fs::weakly_canonical(machine.DriveCFolder(), error);
    if (auto inside = RelativeInside(full, driveC)) return JoinOnDrive('C', *inside);
    if (auto inside = RelativeInside(full, machine.DriveCFolder().lexically_normal()))
        return JoinOnDrive('C', *inside);
    if (auto inside = RelativeInside(full, InsertedFloppyFolder().lexically_normal()))
        return JoinOnDrive('A', *inside);
    return JoinOnDrive('Z', full.relative_path());
}

std::optional<fs::path> WindowsToHostPath(const std::string& path) {
    const auto resolved = ResolveWindowsPath(path);
    // The host path is returned even when the file does not exist, as long as the text parses and
    // its drive has a root.
    if (!resolved) return std::nullopt;
    return resolved->host;
}

}  // namespace win32
