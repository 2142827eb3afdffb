#include "win32/kept_folders.h"

#include <mutex>
#include <unordered_map>

namespace win32 {

namespace {

// Enough for every folder of a large installation; past it all are
// dropped and found again as they are used.
constexpr size_t kMaxKeptFolders = 4096;

std::string Key(const std::filesystem::path& root, const std::vector<std::string>& names) {
    std::string key = root.string();
    for (const std::string& name : names) {
        key += '\\';
        key += name;
    }
    return key;
}

struct Store {
    std::mutex mutex;
    std::unordered_map<std::string, KeptFolder> folders;
};

Store& TheStore() {
    static Store* store = new Store;  // outlives every static user
    return *store;
}

}  // namespace

std::optional<KeptFolder> FindKeptFolder(const std::filesystem::path& root, const std::vector<std::string>& names) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const auto found = store.folders.find(Key(root, names));
    if (found == store.folders.end()) return std::nullopt;
    return found->second;
}

void KeepFolder(const std::filesystem::path& root, const std::vector<std::string>& names, KeptFolder folder) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (store.folders.size() >= kMaxKeptFolders) store.folders.clear();
    store.folders.insert_or_assign(Key(root, names), std::move(folder));
}

void ForgetKeptFolder(const std::filesystem::path& root, const std::vector<std::string>& names) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.folders.erase(Key(root, names));
}

}  // namespace win32
