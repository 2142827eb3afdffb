#pragma once
// Finding an entry of a host folder without regard to case, the lookup
// under every path resolution (paths.h).
//
// The host's file system tells names apart by case, Windows does not, so a
// name that is not on the host as written is looked for among all entries
// of its folder. Reading the whole folder for each such lookup makes filling
// one folder quadratic, so the listings (upper-cased name -> names on the
// host) are kept per folder and kept true by the kernel's change
// notifications (inotify) on that folder: every entry made, moved or
// removed, by this process or any other, reaches the listing before the
// next lookup trusts it. A folder is known by its device and inode, so a
// folder removed and made again, or reached by another path, is read anew.
// A lost notification (a full queue) drops every listing.
//
// Listings are kept only on local file systems, whose notifications cover
// every change (not on network, FUSE or kernel file systems), for a bounded
// number of recently used folders. Where no notification can be had (no
// inotify instance or watch left), the folder is read on every lookup, as
// before. A process made by fork() starts with no listings.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace win32 {

// The name (ANSI) of the entry of the host folder `dir` that is `name`
// (ANSI) without regard to case; nullopt when there is none or `dir` cannot
// be read.
std::optional<std::string> FindEntryIgnoringCase(const std::filesystem::path& dir, const std::string& name);

// Whether an entry of the host folder `dir` is named `upperName` (an
// upper-cased ANSI name) or has it as its stored short name (short_names.h),
// the question of each new short name. The folder's short names are read
// once and then only those of entries made, moved in or changed since;
// nullopt when no listing can be kept for `dir` (the caller reads it).
std::optional<bool> NameOrShortNameTaken(const std::filesystem::path& dir, const std::string& upperName);

// Where a name stood in a kept listing when it was looked up: the listing
// (its watch and the serial of that reading of the folder), the name
// upper-cased (empty: only the listing itself) and the moment. A mark
// holds while its listing is kept and no entry of that name (in any case)
// was made, removed, moved, or changed since. Path resolution keeps the
// folders it found with the marks of the names that led there
// (kept_folders.h).
struct ListingMark {
    int watch = -1;
    uint64_t serial = 0;
    std::string upper;
    uint64_t tick = 0;
};

struct ListedEntry {
    std::optional<std::string> name;  // the entry (ANSI), the exact name first; nullopt: none
    ListingMark mark;                 // of the name looked for, in the folder's listing
};

// Looks `name` (ANSI) up in the kept listing of the host folder `dir`,
// reading the folder when it is not kept yet; nullopt when no listing can
// be kept for it (or `dir` is no folder).
std::optional<ListedEntry> FindListedEntry(const std::filesystem::path& dir, const std::string& name);

// When every mark of `marks` still holds: `name` looked up in the listing
// of the last mark, without looking at the host. Nullopt when a mark no
// longer holds.
std::optional<ListedEntry> FindWhileMarksHold(const std::vector<ListingMark>& marks, const std::string& name);

// How many folders' listings are held now (for tests).
size_t CachedListingCount();

}  // namespace win32
