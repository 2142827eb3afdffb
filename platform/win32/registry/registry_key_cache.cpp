/*
 * Remembers what the store has looked up, so repeated lookups skip the database: which key a
 * folded child name or an exact path leads to, each key's marks, the settings and the keys of
 * predefined handles, each in its own hash map. Found and missing results are both kept, so each
 * Find call answers nullptr for never asked and an empty optional for known to be missing.
 * Validate runs before the maps are trusted, and a changed data version empties them all.
 */
#include "win32/registry/registry_key_cache.h"

#include <functional>

namespace win32 {

size_t RegistryKeyCache::ChildNameHash::operator()(const ChildName& name) const {
    // Mixes the folded name's hash with the parent id, so one name below different parents lands
    // in different buckets.
    return std::hash<std::string>()(name.fold) * 31 + std::hash<int64_t>()(name.parent);
}

size_t RegistryKeyCache::PathFromHash::Hash(int64_t from, std::string_view path) {
    return std::hash<std::string_view>()(path) * 31 + std::hash<int64_t>()(from);
}

void RegistryKeyCache::Validate(int64_t dataVersion) {
    // The first call always clears, because dataVersion_ starts empty and so equals no version.
    if (dataVersion_ == dataVersion) return;
    Clear();
    dataVersion_ = dataVersion;
}

void RegistryKeyCache::Clear() {
    children_.clear();
    flags_.clear();
    settings_.clear();
    paths_.clear();
    missingPaths_.clear();
    roots_.clear();
}

const std::optional<int64_t>* RegistryKeyCache::FindChild(int64_t parent, const std::string& fold) const {
    const auto found = children_.find(ChildName{parent, fold});
    return found == children_.end() ? nullptr : &found->second;
}

void RegistryKeyCache::SetChild(int64_t parent, const std::string& fold, std::optional<int64_t> child) {
    children_.insert_or_assign(ChildName{parent, fold}, child);
}

const RegistryKeyFlags* RegistryKeyCache::FindFlags(int64_t key) const {
    const auto found = flags_.find(key);
    return found == flags_.end() ? nullptr : &found->second;
}

void RegistryKeyCache::SetFlags(int64_t key, RegistryKeyFlags flags) { flags_.insert_or_assign(key, flags); }

void RegistryKeyCache::ForgetFlags() { flags_.clear(); }

const std::optional<std::string>* RegistryKeyCache::FindSetting(const std::string& name) const {
    const auto found = settings_.find(name);
    return found == settings_.end() ? nullptr : &found->second;
}

void RegistryKeyCache::SetSetting(const std::string& name, std::optional<std::string> value) {
    settings_.insert_or_assign(name, std::move(value));
}

const std::optional<int64_t>* RegistryKeyCache::FindPath(int64_t from, std::string_view path) const {
    // Looks in the found paths first, then in the missing ones; the transparent hash and equality
    // let a string_view probe both maps without building a string.
    for (const PathMap* map : {&paths_, &missingPaths_}) {
        const auto found = map->find(AskedPath{from, path});
        if (found != map->end()) return &found->second;
    }
    return nullptr;
}

// A path that led to a key goes to paths_ and one that led nowhere to missingPaths_, so
// ForgetMissingPaths can drop just the latter.
void RegistryKeyCache::SetPath(int64_t from, std::string_view path, std::optional<int64_t> key) {
    (key ? paths_ : missingPaths_).insert_or_assign(KeptPath{from, std::string(path)}, key);
}

void RegistryKeyCache::ForgetMissingPaths() { missingPaths_.clear(); }

const int64_t* RegistryKeyCache::FindRoot(uint32_t root) const {
    const auto found = roots_.find(root);
    return found == roots_.end() ? nullptr : &found->second;
}

void RegistryKeyCache::SetRoot(uint32_t root, int64_t key) { roots_.insert_or_assign(root, key); }

void RegistryKeyCache::ForgetRoots() { roots_.clear(); }

}  // namespace win32
