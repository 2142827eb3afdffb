#pragma once
// What the registry store has learnt of its keys and settings, so that the
// calls of one process do not look up the same key paths again and again:
// which key a (folded) name stands for below a parent, or that none does;
// each key's marks (read-only, volatile), whose presence also says that the
// key exists; the store's settings, or that one is missing; which key a
// sub-key path spelt exactly as a caller spelt it leads to from a key (or
// that it leads to none), and which key a predefined handle stands for, so
// that a path opened again is neither split nor folded again.
//
// The cache holds only while nobody else changed the database. The store
// hands it the database's data version at the start of each of its
// transactions (Validate): a version other than the last one seen means
// that another connection committed, and everything is forgotten. The
// store's own changes it enters itself, or forgets what they touch.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

    // The key found along `path` from `from` as last seen: nullptr when
    // not looked up, an empty optional when a key on the way was missing.
    const std::optional<int64_t>* FindPath(int64_t from, std::string_view path) const;
    void SetPath(int64_t from, std::string_view path, std::optional<int64_t> key);
    // Forgets the paths that led to no key (a key was made).
    void ForgetMissingPaths();

    // The key a predefined handle stands for; nullptr when not known.
    const int64_t* FindRoot(uint32_t root) const;
    void SetRoot(uint32_t root, int64_t key);
    // Forgets the predefined handles' keys (a setting they depend on
    // changed).
    void ForgetRoots();

private:
    struct ChildName {
        int64_t parent;
        std::string fold;
        bool operator==(const ChildName&) const = default;
    };
    struct ChildNameHash {
        size_t operator()(const ChildName& name) const;
    };

    // A path from a key, kept or looked up (then viewing the caller's text).
    template <class Text>
    struct PathFrom {
        int64_t from;
        Text path;
    };
    using KeptPath = PathFrom<std::string>;
    using AskedPath = PathFrom<std::string_view>;
    struct PathFromHash {
        using is_transparent = void;
        size_t operator()(const KeptPath& path) const { return Hash(path.from, path.path); }
        size_t operator()(const AskedPath& path) const { return Hash(path.from, path.path); }
        static size_t Hash(int64_t from, std::string_view path);
    };
    struct PathFromEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.from == b.from && std::string_view(a.path) == std::string_view(b.path);
        }
    };

    std::optional<int64_t> dataVersion_;
    // Paths that led to a key, and (apart, to be forgotten at once) paths
    // that led to none, mapped to an empty optional.
    using PathMap = std::unordered_map<KeptPath, std::optional<int64_t>, PathFromHash, PathFromEqual>;
    PathMap paths_;
    PathMap missingPaths_;
    std::unordered_map<uint32_t, int64_t> roots_;
    std::unordered_map<ChildName, std::optional<int64_t>, ChildNameHash> children_;
    std::unordered_map<int64_t, RegistryKeyFlags> flags_;
    std::unordered_map<std::string, std::optional<std::string>> settings_;
};

}  // namespace win32
