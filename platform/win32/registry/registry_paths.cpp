/*
 * Maps the predefined handles to their names and to key ids in the store, and turns a
 * backslash-separated sub-key path into names that are walked key by key from a starting key.
 * Lookups go through the store, which remembers root ids and path results while its cache is in
 * use.
 */
#include "win32/registry/registry_paths.h"

#include <algorithm>

#include "win32/registry/registry_names.h"

namespace win32::registry_paths {

namespace {

constexpr size_t kMaxKeyNameLength = 255;

struct RootNames {
    HKEY key;
    const char* name;
    const char* abbreviation;
};

constexpr RootNames kRoots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},
    {HKEY_USERS, "HKEY_USERS", "HKU"},
    {HKEY_PERFORMANCE_DATA, "HKEY_PERFORMANCE_DATA", "HKPD"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", "HKCC"},
    {HKEY_DYN_DATA, "HKEY_DYN_DATA", "HKDD"},
};

}  // namespace

std::optional<HKEY> RootFromName(std::string_view name) {
    // FoldName upper-cases ASCII, so "hklm" becomes "HKLM" and matches the abbreviation; the
    // table's names are already upper case.
    const std::string folded = registry_names::FoldName(name);
    for (const auto& root : kRoots) {
        if (folded == root.name || folded == root.abbreviation) return root.key;
    }
    return std::nullopt;
}

std::string RootName(HKEY root) {
    for (const auto& entry : kRoots) {
        if (entry.key == root) return entry.name;
    }
    return "";
}

// Relies on RootName answering "" for every handle missing from kRoots.
bool IsPredefined(HKEY key) { return !RootName(key).empty(); }

namespace {

std::optional<int64_t> FindRootKey(RegistryStore& store, HKEY root) {
    switch (root) {
        case HKEY_LOCAL_MACHINE:
        case HKEY_USERS:
        case HKEY_CURRENT_CONFIG:
        case HKEY_DYN_DATA:
            return store.HiveId(RootName(root));
        case HKEY_CLASSES_ROOT:
            // Reached through CreateKeyPath, so merely asking for HKEY_CLASSES_ROOT or
            // HKEY_CURRENT_USER can add keys to the store.
            return CreateKeyPath(store, store.HiveId(RootName(HKEY_LOCAL_MACHINE)), {"SOFTWARE", "Classes"});
        case HKEY_CURRENT_USER:
            return CreateKeyPath(store, store.HiveId(RootName(HKEY_USERS)), {store.CurrentUserKey()});
        // HKEY_PERFORMANCE_DATA has a name in kRoots but lands here, so it has no store key.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<int64_t> RootKeyId(RegistryStore& store, HKEY root) {
    // A remembered id skips the walk; RememberRoot keeps the new one only while the store's cache
    // is in use.
    if (const auto known = store.KnownRoot(root)) return known;
    const auto id = FindRootKey(store, root);
    if (id) store.RememberRoot(root, *id);
    return id;
}

int64_t RootDepth(HKEY root) {
    if (root == HKEY_CLASSES_ROOT) return 2;
    return root == HKEY_CURRENT_USER ? 1 : 0;
}

LONG SplitKeyPath(std::string_view path, std::vector<std::string>& names) {
    // names is emptied first, but after an error it still holds the names split before the failing
    // one.
    names.clear();
    if (path.empty()) return ERROR_SUCCESS;
    if (path.front() == '\\') return ERROR_BAD_PATHNAME;
    if (path.back() == '\\') path.remove_suffix(1);
    size_t start = 0;
    // Only one trailing backslash is dropped, so a path ending in two keeps an empty last name and
    // fails. Trace for "A\B\": it becomes "A\B"; start 0 finds end 1 and "A"; start 2 finds no
    // backslash, end 3 and "B"; start 4 ends the loop.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('\\', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty()) return ERROR_BAD_PATHNAME;
        if (name.size() > kMaxKeyNameLength || name.find('\0') != std::string_view::npos) return ERROR_INVALID_PARAMETER;
        names.emplace_back(name);
        start = end + 1;
    }
    return ERROR_SUCCESS;
}

std::optional<int64_t> FindKey(RegistryStore& store, int64_t from, const std::vector<std::string>& names) {
    std::optional<int64_t> key = from;
    for (const auto& name : names) {
        key = store.FindSubKey(*key, name);
        if (!key) return std::nullopt;
    }
    return key;
}

LONG FindKeyPath(RegistryStore& store, int64_t from, std::string_view path, int64_t& key) {
    std::optional<int64_t> found;
    // Only a path that split cleanly is remembered; a malformed one is split and rejected again on
    // every call.
    if (const auto known = store.KnownPath(from, path)) {
        found = *known;
    } else {
        std::vector<std::string> names;
        if (const LONG rc = SplitKeyPath(path, names); rc != ERROR_SUCCESS) return rc;
        found = FindKey(store, from, names);
        store.RememberPath(from, path, found);
    }
    if (!found) return ERROR_FILE_NOT_FOUND;
    key = *found;
    return ERROR_SUCCESS;
}

int64_t CreateKeyPath(RegistryStore& store, int64_t from, const std::vector<std::string>& names) {
    int64_t key = from;
    for (const auto& name : names) {
        const auto next = store.FindSubKey(key, name);
        // Each CreateSubKey runs its own store transaction, nested in the caller's when one is
        // open.
        key = next ? *next : store.CreateSubKey(key, name, false);
    }
    return key;
}

}  // namespace win32::registry_paths
