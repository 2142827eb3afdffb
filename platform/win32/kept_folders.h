#pragma once
// The folders that path resolution (paths.h) found, kept so that the next
// path in the same folder is not walked down from its drive's root again.
//
// A folder is kept with the marks (directory_listings.h) of the names that
// led to it from the drive's root: it is the same folder while each of
// those names stands unchanged in its folder's kept listing, which the
// kernel's change notifications keep true for every process's changes.
// The root itself is checked on the host at each use (a drive's folder
// that was replaced or moved is not trusted). Only folders reached without
// symbolic links are kept: a link's target may change without a
// notification in the folders watched.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "win32/directory_listings.h"

namespace win32 {

struct KeptFolder {
    std::filesystem::path host;      // the folder on the host
    std::vector<std::string> names;  // its names below the root, with their case
    std::vector<ListingMark> marks;  // the name of each step, then the folder's own listing
    uint64_t rootDevice = 0, rootInode = 0;  // the root's identity when the folder was found
};

// The folder kept for the names `names` below the host root `root`, null
// when none is (not yet checked: see FindWhileMarksHold). Folders are kept by the
// names as they were asked for: in another case they may name another
// folder (the one of exactly that name).
std::shared_ptr<const KeptFolder> FindKeptFolder(const std::filesystem::path& root, std::span<const std::string> names);

// Keeps `folder`, found below `root` for the names `names`.
void KeepFolder(const std::filesystem::path& root, std::span<const std::string> names, KeptFolder folder);

// Forgets the folder kept for `names` below `root` (its marks no longer hold).
void ForgetKeptFolder(const std::filesystem::path& root, std::span<const std::string> names);

}  // namespace win32
