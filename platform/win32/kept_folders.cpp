/*
 * Keeps a process-wide map from a key made of a host root and names to shared, immutable
 * KeptFolder entries, guarded by a single mutex. Callers get a shared_ptr, so an entry stays
 * usable after it is replaced, forgotten or cleared.
 */
#include "win32/kept_folders.h"

#include <mutex>
#include <unordered_map>

namespace win32 {

namespace {

// Enough for every folder of a large installation; past it all are
// dropped and found again as they are used.
constexpr size_t kMaxKeptFolders = 4096;

// Joins the names onto the root with backslashes, in the case given, after reserving the exact
// length: root "/m/c" with {"Windows", "System"} gives "/m/c\Windows\System".
std::string Key(const std::filesystem::path& root, std::span<const std::string> names) {
    size_t size = root.native().size();
    for (const std::string& name : names) size += name.size() + 1;
    std::string key;
    key.reserve(size);
    key = root.native();
    for (const std::string& name : names) {
        key += '\\';
        key += name;
    }
    return key;
}

struct Store {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const KeptFolder>> folders;
};

Store& TheStore() {
    static Store* store = new Store;  // outlives every static user
    return *store;
}

}  // namespace

std::shared_ptr<const KeptFolder> FindKeptFolder(const std::filesystem::path& root, std::span<const std::string> names) {
    const std::string key = Key(root, names);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const auto found = store.folders.find(key);
    if (found == store.folders.end()) return nullptr;
    return found->second;
}

void KeepFolder(const std::filesystem::path& root, std::span<const std::string> names, KeptFolder folder) {
    auto kept = std::make_shared<const KeptFolder>(std::move(folder));
    std::string key = Key(root, names);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // At the limit the whole map is dropped at once instead of evicting single entries.
    if (store.folders.size() >= kMaxKeptFolders) store.folders.clear();
    store.folders.insert_or_assign(std::move(key), std::move(kept));
}

void ForgetKeptFolder(const std::filesystem::path& root, std::span<const std::string> names) {
    const std::string key = Key(root, names);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.folders.erase(key);
}

}  // namespace win32
