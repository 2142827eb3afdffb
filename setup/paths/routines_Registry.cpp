/*
 * Wraps the registry for the setup program's reads, writes and deletes. Each public routine
 * creates its own TqrvlRegistry, sets a root from a TRootKeys value or a handle, opens a key
 * through OpenRegistryKey and works on CurrentKey, except that the open-key routines use the
 * registry passed to them. A key text starting with a backslash is taken from the root; any other
 * key text starts from the open key when there is one. Reads fall back to the caller's default,
 * writes throw EIRCannotWriteValue, and deletes are best effort.
 */
#include "paths/routines_Registry.h"

#include <optional>
#include <vector>

#include "support/routines_API.h"

using namespace win32;

namespace {

// Opening first asks for read, set-value and create-subkey rights; full access is requested only
// when a missing key has to be created.
constexpr uint32_t kOpenAccess = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

struct KeyPlace {
    HKEY base;
    std::string subKey;
};

// The handle a key text starts from and the rest of the text.
KeyPlace PlaceOf(const TqrvlRegistry& registry, const std::string& key) {
    // Example: "\Software\X" gives the root handle and "Software\X", while "X" gives the open
    // key's handle (or the root when none is open) and "X" unchanged.
    if (!key.empty() && key.front() == '\\') return {registry.RootKey(), key.substr(1)};
    return {registry.CurrentKey() != 0 ? registry.CurrentKey() : registry.RootKey(), key};
}

// Collects all child names before deleting any, then deletes the children depth first. The
// children's results are ignored: the return value only reports whether this key itself was
// removed.
bool DeleteTreeBelow(HKEY base, const std::string& subKey) {
    HKEY opened = 0;
    if (RegOpenKeyEx(base, subKey, 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) return false;
    std::vector<std::string> names;
    std::string name;
    for (uint32_t i = 0; RegEnumKeyEx(opened, i, name) == ERROR_SUCCESS; ++i) names.push_back(name);
    for (const std::string& child : names) DeleteTreeBelow(opened, child);
    RegCloseKey(opened);
    return RegDeleteKey(base, subKey) == ERROR_SUCCESS;
}

}  // namespace

// An enum value outside the listed cases falls through to the current user's hive.
HKEY RootKeyToHandle(TRootKeys root) {
    switch (root) {
        case hkClassesRoot:
            return HKEY_CLASSES_ROOT;
        case hkCurrentConfig:
            return HKEY_CURRENT_CONFIG;
        case hkCurrentUser:
            return HKEY_CURRENT_USER;
        case hkDynData:
            return HKEY_DYN_DATA;
        case hkLocalMachine:
            return HKEY_LOCAL_MACHINE;
        case hkUsers:
            return HKEY_USERS;
    }
    return HKEY_CURRENT_USER;
}

// Reverse mapping by comparing handles; an unrecognised handle returns defaultRoot.
TRootKeys HandleToRootKey(HKEY handle, TRootKeys defaultRoot) {
    for (TRootKeys root : {hkClassesRoot, hkCurrentConfig, hkCurrentUser, hkDynData, hkLocalMachine, hkUsers})
        if (RootKeyToHandle(root) == handle) return root;
    return defaultRoot;
}

bool RegistryKeyExists(TqrvlRegistry& registry, const std::string& key) {
    const KeyPlace place = PlaceOf(registry, key);
    HKEY opened = 0;
    if (RegOpenKeyEx(place.base, place.subKey, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    if (opened != place.base) RegCloseKey(opened);
    return true;
}

bool OpenRegistryKey(TqrvlRegistry& registry, const std::string& key, bool create) {
    registry.SetAccess(kOpenAccess);
    if (registry.OpenKey(key, false)) return true;
    // A key that exists but cannot be opened so (a read-only one) stays
    // unopened; only a missing one is made.
    if (!create || key.empty() || RegistryKeyExists(registry, key)) return false;
    // Full access is set only for the creating call and stays set on registry afterwards.
    registry.SetAccess(KEY_ALL_ACCESS);
    return registry.OpenKey(key, true);
}

bool DeleteKeyTree(TqrvlRegistry& registry, const std::string& key) {
    const KeyPlace place = PlaceOf(registry, key);
    // An empty sub-key, as from "\" or from "" with no key open, is refused, so a root or the open
    // key itself is never deleted.
    return !place.subKey.empty() && DeleteTreeBelow(place.base, place.subKey);
}

namespace {

// Opens `key` of `root` in `registry` for reading; false when any step fails.
bool OpenForReading(TqrvlRegistry& registry, TRootKeys root, const std::string& key, const std::string& name) {
    registry.SetRootKey(RootKeyToHandle(root));
    // Checking ValueExists first lets a missing value return the default without reaching
    // ReadInteger.
    return OpenRegistryKey(registry, key, false) && registry.ValueExists(name);
}

// The value `name` of the open `key` as TRegistry::ReadString reads it (the
// text up to its first zero; "" for an empty value of any type), asked for
// once when it fits the first buffer; nothing when it is missing or holds
// no text.
std::optional<std::string> QueryText(HKEY key, const std::string& name) {
    // Trace: a 300-byte value fails the 256-byte read with ERROR_MORE_DATA and size 300. The
    // buffer grows to 300 and is read again, the resize trims to the bytes returned, and the cut
    // at the first zero drops the terminator.
    std::string data(256, '\0');
    uint32_t type = REG_NONE;
    auto size = static_cast<uint32_t>(data.size());
    LONG rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<uint8_t*>(data.data()), &size);
    if (rc == ERROR_MORE_DATA) {
        data.resize(size);
        rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<uint8_t*>(data.data()), &size);
    }
    if (rc != ERROR_SUCCESS) return std::nullopt;
    if (size == 0) return std::string();
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    data.resize(size);
    return data.substr(0, data.find('\0'));
}

}  // namespace

// A missing key, a missing value or a non-text value returns defaultValue; an empty value returns
// "" rather than the default.
std::string ReadRegistryString(TRootKeys root, const std::string& key, const std::string& name,
                               const std::string& defaultValue) {
    TqrvlRegistry registry;
    registry.SetRootKey(RootKeyToHandle(root));
    if (!OpenRegistryKey(registry, key, false)) return defaultValue;
    return QueryText(registry.CurrentKey(), name).value_or(defaultValue);
}

// The caller must already have opened a key in registry; the result is empty when the value is
// missing or not text.
std::optional<std::string> ReadOpenKeyString(TqrvlRegistry& registry, const std::string& name) {
    return QueryText(registry.CurrentKey(), name);
}

int32_t ReadRegistryInteger(TRootKeys root, const std::string& key, const std::string& name, int32_t defaultValue) {
    try {
        TqrvlRegistry registry;
        // OpenForReading sets the root itself, so the new registry object needs no setup here.
        if (OpenForReading(registry, root, key, name)) return registry.ReadInteger(name);
    } catch (const Exception&) {
        // An unreadable value reads as the default.
    }
    return defaultValue;
}

bool WriteOpenKeyStrings(TqrvlRegistry& registry, const RegistryStrings& values) {
    std::vector<RegistryValueWrite> writes;
    writes.reserve(values.size());
    // Each value is written as REG_SZ with an explicit trailing zero, and all values go in one
    // RegSetValuesEx call on the open key.
    for (const auto& [name, value] : values) writes.push_back({name, REG_SZ, value + '\0'});
    return RegSetValuesEx(registry.CurrentKey(), writes) == ERROR_SUCCESS;
}

void WriteRegistryString(TRootKeys root, const std::string& key, const std::string& name, const std::string& value) {
    WriteRegistryStrings(root, key, {{name, value}});
}

void WriteRegistryStrings(TRootKeys root, const std::string& key, const RegistryStrings& values) {
    TqrvlRegistry registry;
    registry.SetRootKey(RootKeyToHandle(root));
    // The key is created when missing. On failure the message names the key and only the first
    // pair, or an empty name and value when the list was empty.
    if (OpenRegistryKey(registry, key, true) && WriteOpenKeyStrings(registry, values)) return;
    const auto [name, value] = values.empty() ? std::pair<std::string, std::string>() : values.front();
    throw EIRCannotWriteValue("Cannot install into registry. Key: " + key + " Ident: " + name + " Value " + value);
}

void WriteRegistryInteger(TRootKeys root, const std::string& key, const std::string& name, int32_t value) {
    TqrvlRegistry registry;
    registry.SetRootKey(RootKeyToHandle(root));
    try {
        if (!OpenRegistryKey(registry, key, true)) throw EIRCannotWriteValue(key);
        registry.WriteInteger(name, value);
    } catch (const ERegistryException&) {
        // A registry exception from opening or writing is rethrown as EIRCannotWriteValue carrying
        // only the key, so callers see a single error type for integer writes.
        throw EIRCannotWriteValue(key);
    }
}

void DeleteRegistryTree(TRootKeys root, const std::string& key) {
    try {
        TqrvlRegistry registry;
        registry.SetRootKey(RootKeyToHandle(root));
        if (!OpenRegistryKey(registry, key, false)) return;
        std::vector<std::string> names;
        registry.GetKeyNames(names);
        registry.CloseKey();
        // The key is closed before recursing, and each child is deleted by its full path first;
        // DeleteKeyTree then removes whatever remains of key.
        for (const std::string& name : names) DeleteRegistryTree(root, key + "\\" + name);
        DeleteKeyTree(registry, key);
    } catch (const Exception&) {
        // Deleting is best effort: whatever remains stays.
    }
}

bool RegisterRunOnce(const std::string& name, const std::string& command, bool unique) {
    TqrvlRegistry registry;
    // NT-family versions use the current user's RunOnce key, and other versions the local
    // machine's.
    registry.SetRootKey(IsNTFamily(CurrentOS()) ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE);
    if (!OpenRegistryKey(registry, "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", true)) return false;
    try {
        std::string suffix;
        // With unique set, a taken name gets 1, 2 and so on appended until a free one is found,
        // e.g. "Setup" taken gives "Setup1"; without it an existing value is overwritten.
        for (int n = 1; unique && registry.ValueExists(name + suffix); ++n) suffix = std::to_string(n);
        registry.WriteString(name + suffix, command);
        // Lazy write is turned off before the key is closed; any Exception during the write
        // returns false instead of propagating.
        registry.SetLazyWrite(false);
        registry.CloseKey();
        return true;
    } catch (const Exception&) {
        return false;
    }
}
