#pragma once
// What the registry store has learnt of its keys and settings, so that the
// calls of one process do not look up the same key paths again and again:
// which key a (folded) name stands for below a parent, or that none does;
// each key's marks (read-only, volatile), whose presence also says that the
// key exists; the store's settings, or that one is missing.
//
// The cache holds only while nobody else changed the database. The store
// hands it the database's data version at the start of each of its
// transactions (Validate): a version other than the last one seen means
// that another connection committed, and everything is forgotten. The
// store's own changes it enters itself, or forgets what they touch.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace win32 {

struct RegistryKeyFlags {
    bool readOnly = false;
    bool isVolatile = false;
};

class RegistryKeyCache {
public:
    // Forgets everything when `dataVersion` is not the version seen last.
    void Validate(int64_t dataVersion);
    void Clear();

    // The child named `fold` below `parent` as last seen: nullptr when it
    // was not looked up, an empty optional when there was none.
    const std::optional<int64_t>* FindChild(int64_t parent, const std::string& fold) const;
    void SetChild(int64_t parent, const std::string& fold, std::optional<int64_t> child);

    // The marks of an existing key; nullptr when not known.
    const RegistryKeyFlags* FindFlags(int64_t key) const;
    void SetFlags(int64_t key, RegistryKeyFlags flags);
    // Forgets every key's marks (a subtree's read-only marks changed).
    void ForgetFlags();

    // A setting as last seen: nullptr when not read yet, an empty optional
    // when it was missing.
    const std::optional<std::string>* FindSetting(const std::string& name) const;
    void SetSetting(const std::string& name, std::optional<std::string> value);

private:
    struct ChildName {
        int64_t parent;
        std::string fold;
        bool operator==(const ChildName&) const = default;
    };
    struct ChildNameHash {
        size_t operator()(const ChildName& name) const;
    };

    std::optional<int64_t> dataVersion_;
    std::unordered_map<ChildName, std::optional<int64_t>, ChildNameHash> children_;
    std::unordered_map<int64_t, RegistryKeyFlags> flags_;
    std::unordered_map<std::string, std::optional<std::string>> settings_;
};

}  // namespace win32
