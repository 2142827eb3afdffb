// The Reg* calls over the process's current registry store.

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "win32/registry/registry.h"
#include "win32/registry/registry_paths.h"
#include "win32/registry/registry_store.h"

namespace win32 {

namespace {

// Rights that change a key, its values or its sub-keys.
constexpr uint32_t kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;

// The longest value name Windows stores.
constexpr size_t kMaxValueNameLength = 16383;

// Handles of opened keys count up from here in steps of 4, as Windows
// handles do; they never collide with the predefined values.
constexpr HKEY kFirstHandle = 0x100;

// A handle's entry: the store id of the key and the rights granted when it was opened.
struct OpenedKey {
    int64_t id;
    uint32_t access;
};

struct RegistryState {
    // Recursive because RegOpenKeyEx and RegCreateKeyEx take the lock and then call WithStore,
    // which takes it again.
    std::recursive_mutex mutex;
    std::unique_ptr<RegistryStore> store;
    // Maps each non-predefined handle to its key. Entries stay until RegCloseKey, or until the
    // store is reopened or closed.
    std::map<HKEY, OpenedKey> handles;
    HKEY nextHandle = kFirstHandle;
    int deferredFlushes = 0;  // live DeferredRegistryFlush scopes
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

// The key a handle stands for, with the handle's rights.
LONG Resolve(RegistryStore& store, HKEY hKey, OpenedKey& opened) {
    // Predefined handles are looked up in the store on every call and always carry KEY_ALL_ACCESS.
    // A root the store cannot give is ERROR_INVALID_HANDLE.
    if (registry_paths::IsPredefined(hKey)) {
        const auto id = registry_paths::RootKeyId(store, hKey);
        if (!id) return ERROR_INVALID_HANDLE;
        opened = {*id, KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    const auto it = State().handles.find(hKey);
    if (it == State().handles.end()) return ERROR_INVALID_HANDLE;
    // A handle whose key was deleted after it was opened stays in the map, but every call on it
    // gives ERROR_KEY_DELETED.
    if (!store.KeyExists(it->second.id)) return ERROR_KEY_DELETED;
    opened = it->second;
    return ERROR_SUCCESS;
}

using Access = RegistryStore::Access;

// Runs `call` in one transaction of the store: its statements see one state
// of the database and take its locks once. A change in it is kept unless
// the call failed after a part of it was abandoned, when all of it is
// rolled back.
template <typename Call>
LONG InTransaction(RegistryStore& store, Access access, Call& call) {
    RegistryStore::Transaction transaction(store, access);
    const LONG rc = call(store);
    if (rc != ERROR_SUCCESS && transaction.Spoilt()) return rc;
    // A failure that spoilt nothing still commits. An example is a refusal made before any write.
    transaction.Commit();
    return rc;
}

// Runs `call` with the current store under the registry's lock, in a read
// transaction or (`access` Write: a call that changes the registry) a
// write transaction, turning store errors into the code they carry. A
// reading call that turns out to change something (a predefined key made
// on first use) runs again in a write transaction.
template <typename Call>
LONG WithStore(Access access, Call&& call) {
    // The lock covers the whole call, including a second run after WriteNeeded.
    std::lock_guard lock(State().mutex);
    if (!State().store) return ERROR_CANTOPEN;
    RegistryStore& store = *State().store;
    try {
        try {
            return InTransaction(store, access, call);
        } catch (const RegistryStore::WriteNeeded&) {
            // The call runs again from its start in a write transaction. Anything it wrote into
            // captured variables on the first run is written again.
            return InTransaction(store, Access::Write, call);
        }
    } catch (const RegistryStoreError& error) {
        // Store errors thrown anywhere in either run become their Windows code.
        return error.Code();
    }
}

// WithStore for a call on an opened key that needs `rights` on its handle.
template <typename Call>
LONG WithKey(HKEY hKey, uint32_t rights, Access access, Call&& call) {
    return WithStore(access, [&](RegistryStore& store) -> LONG {
        OpenedKey opened{};
        if (const LONG rc = Resolve(store, hKey, opened); rc != ERROR_SUCCESS) return rc;
        // Every right asked for must be held. A handle with KEY_READ asked for KEY_SET_VALUE gives
        // ERROR_ACCESS_DENIED. A `rights` of 0 passes any handle that resolves.
        if ((opened.access & rights) != rights) return ERROR_ACCESS_DENIED;
        return call(store, opened.id);
    });
}

// A new handle for the key; the caller holds the registry's lock, so that
// the handle belongs to the store its key was found in.
HKEY NewHandle(int64_t id, uint32_t access) {
    auto& state = State();
    const HKEY handle = state.nextHandle;
    // Handles go 0x100, 0x104, 0x108 and so on. A closed handle's number is never handed out
    // again.
    state.nextHandle += 4;
    state.handles[handle] = {id, access};
    return handle;
}

// The rights a handle gets: what was asked for, or for MAXIMUM_ALLOWED all
// that the key allows; nothing (ERROR_ACCESS_DENIED) when a read-only key
// is asked for a write right.
LONG GrantedRights(RegistryStore& store, int64_t id, uint32_t samDesired, uint32_t& granted) {
    const bool readOnly = store.IsReadOnly(id);
    if (samDesired & MAXIMUM_ALLOWED) {
        // MAXIMUM_ALLOWED gives KEY_READ on a read-only key and KEY_ALL_ACCESS otherwise.
        granted = readOnly ? KEY_READ : KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    // On a read-only key, any write right in the request refuses the whole open. Otherwise exactly
    // the requested rights are granted.
    if (readOnly && (samDesired & kWriteRights)) return ERROR_ACCESS_DENIED;
    granted = samDesired;
    return ERROR_SUCCESS;
}

// Copies `bytes` into the caller's buffer the way RegQueryValueEx does.
LONG ReturnData(const std::string& bytes, uint8_t* data, uint32_t* cbData) {
    const auto size = static_cast<uint32_t>(bytes.size());
    // With no buffer, only the needed size is reported.
    if (!data) {
        if (cbData) *cbData = size;
        return ERROR_SUCCESS;
    }
    if (!cbData) return ERROR_INVALID_PARAMETER;
    const uint32_t room = *cbData;
    *cbData = size;
    // A short buffer gets the needed size and nothing copied. For a 10-byte value and an 8-byte
    // buffer, *cbData becomes 10 and the result is ERROR_MORE_DATA.
    if (room < size) return ERROR_MORE_DATA;
    if (size > 0) std::memcpy(data, bytes.data(), size);
    return ERROR_SUCCESS;
}

// RegSetValueEx's checks of its arguments, made before the registry is
// reached.
LONG CheckValueArguments(const std::string& valueName, const uint8_t* data, uint32_t cbData) {
    // A null buffer is allowed only with a zero length. A name is refused when it is too long or
    // holds an embedded NUL.
    if (!data && cbData > 0) return ERROR_INVALID_PARAMETER;
    if (valueName.size() > kMaxValueNameLength || valueName.find('\0') != std::string::npos) return ERROR_INVALID_PARAMETER;
    return ERROR_SUCCESS;
}

// RegSetValueEx's check of the key whose values are set, beyond the rights
// of its handle: a read-only key refuses.
LONG CheckValuesCanBeSet(RegistryStore& store, int64_t key) {
    return store.IsReadOnly(key) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

void OpenStore(const std::string& hostPath) {
    // The new store is built before the lock is taken. A failure to open it leaves the current
    // store in place.
    auto store = std::make_unique<RegistryStore>(hostPath);
    std::lock_guard lock(State().mutex);
    // A DeferredRegistryFlush scope still live keeps deferring syncs on the new store as well.
    if (State().deferredFlushes > 0) store->SetSyncDeferred(true);
    // Existing handles are dropped because their ids belong to the previous store.
    State().handles.clear();
    State().store = std::move(store);
}

}  // namespace

void OpenMachineRegistry(const std::string& hostFolder) {
    OpenStore((std::filesystem::path(hostFolder) / "registry.db").string());
}

void OpenRegistryFile(const std::string& hostPath) { OpenStore(hostPath); }

void CloseMachineRegistry() {
    std::lock_guard lock(State().mutex);
    State().handles.clear();
    State().store.reset();
}

bool MachineRegistryIsOpen() {
    std::lock_guard lock(State().mutex);
    return State().store != nullptr;
}

DeferredRegistryFlush::DeferredRegistryFlush() {
    std::lock_guard lock(State().mutex);
    // Only the first live scope turns deferral on. Scopes opened while no store exists change
    // nothing on a store opened later, except through OpenStore's check.
    if (State().deferredFlushes++ == 0 && State().store) State().store->SetSyncDeferred(true);
}

DeferredRegistryFlush::~DeferredRegistryFlush() {
    std::lock_guard lock(State().mutex);
    // Only the last scope to end turns syncing back on.
    if (--State().deferredFlushes > 0 || !State().store) return;
    try {
        State().store->SetSyncDeferred(false);
    } catch (const RegistryStoreError&) {
        // The changes stay committed; the database's next checkpoint syncs them.
    }
}

RegistryStore& CurrentRegistryStore() {
    std::lock_guard lock(State().mutex);
    // Throws rather than returning a code, so callers of these helpers get a RegistryStoreError.
    if (!State().store) throw RegistryStoreError(ERROR_CANTOPEN, "No machine registry is open");
    return *State().store;
}

RegistryFamily GetRegistryFamily() { return CurrentRegistryStore().Family(); }

void SetRegistryFamily(RegistryFamily family) { CurrentRegistryStore().SetFamily(family); }

LONG RegistrySetKeyReadOnly(HKEY root, const std::string& subKey, bool readOnly) {
    // Needs no rights on `root`; a predefined root always resolves with full access.
    return WithKey(root, 0, Access::Write, [&](RegistryStore& store, int64_t base) -> LONG {
        std::vector<std::string> names;
        if (const LONG rc = registry_paths::SplitKeyPath(subKey, names); rc != ERROR_SUCCESS) return rc;
        const auto key = registry_paths::FindKey(store, base, names);
        if (!key) return ERROR_FILE_NOT_FOUND;
        store.SetReadOnly(*key, readOnly);
        return ERROR_SUCCESS;
    });
}

LONG RegOpenKeyEx(HKEY hKey, const std::string& subKey, uint32_t /*options*/, uint32_t samDesired, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = 0;
    // Held across the lookup and NewHandle, so the handle is made for the same store the key was
    // found in.
    std::lock_guard lock(State().mutex);
    OpenedKey found{};
    const LONG rc = WithKey(hKey, 0, Access::Read, [&](RegistryStore& store, int64_t base) -> LONG {
        if (const LONG rc = registry_paths::FindKeyPath(store, base, subKey, found.id); rc != ERROR_SUCCESS) return rc;
        return GrantedRights(store, found.id, samDesired, found.access);
    });
    // The handle is made only after the transaction has ended successfully.
    if (rc == ERROR_SUCCESS) *result = NewHandle(found.id, found.access);
    return rc;
}

LONG RegOpenKey(HKEY hKey, const std::string& subKey, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    // An empty sub-key gives back hKey itself, after checking that it resolves. No new handle is
    // made, so closing the result closes the caller's handle.
    if (subKey.empty()) {
        *result = 0;
        const LONG rc = WithKey(hKey, 0, Access::Read, [](RegistryStore&, int64_t) -> LONG { return ERROR_SUCCESS; });
        if (rc == ERROR_SUCCESS) *result = hKey;
        return rc;
    }
    // Any other sub-key opens a new handle with MAXIMUM_ALLOWED.
    return RegOpenKeyEx(hKey, subKey, 0, MAXIMUM_ALLOWED, result);
}

LONG RegCreateKeyEx(HKEY hKey, const std::string& subKey, uint32_t /*reserved*/, const std::string& /*className*/,
                    uint32_t options, uint32_t samDesired, HKEY* result, uint32_t* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = 0;
    std::lock_guard lock(State().mutex);
    OpenedKey opened{};
    OpenedKey made{};
    bool created = false;
    const LONG rc = WithStore(Access::Write, [&](RegistryStore& store) -> LONG {
        if (const LONG rc = Resolve(store, hKey, opened); rc != ERROR_SUCCESS) return rc;
        std::vector<std::string> names;
        if (const LONG rc = registry_paths::SplitKeyPath(subKey, names); rc != ERROR_SUCCESS) return rc;
        // The base key's depth plus the number of names must stay within kMaxKeyDepth, whether the
        // names exist or not.
        if (!names.empty() && store.KeyDepth(opened.id) + static_cast<int64_t>(names.size()) > registry_paths::kMaxKeyDepth) {
            return ERROR_INVALID_PARAMETER;
        }
        // A return before Commit abandons this inner transaction. That spoils the outer one, so
        // InTransaction rolls back any keys already made.
        RegistryStore::Transaction transaction(store);
        int64_t key = opened.id;
        created = false;
        for (const auto& name : names) {
            if (const auto next = store.FindSubKey(key, name)) {
                key = *next;
                continue;
            }
            // The create right and a writable parent are needed only where a name is missing.
            // Opening a path that fully exists needs neither.
            if (!(opened.access & KEY_CREATE_SUB_KEY) || store.IsReadOnly(key)) return ERROR_ACCESS_DENIED;
            const bool isVolatile = (options & REG_OPTION_VOLATILE) != 0;
            // A non-volatile key cannot be made under a volatile one; a volatile key can be made
            // under either kind.
            if (!isVolatile && store.IsVolatile(key)) return ERROR_CHILD_MUST_BE_VOLATILE;
            key = store.CreateSubKey(key, name, isVolatile);
            created = true;
        }
        made.id = key;
        // Rights are checked on the final key, so a read-only existing key asked for write rights
        // undoes the keys made on the way.
        if (const LONG rc = GrantedRights(store, key, samDesired, made.access); rc != ERROR_SUCCESS) return rc;
        transaction.Commit();
        return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS) return rc;
    *result = NewHandle(made.id, made.access);
    // Reports a new key if any name along the path was created.
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegCreateKey(HKEY hKey, const std::string& subKey, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    // An empty sub-key opens hKey itself. Anything else creates a non-volatile key with
    // MAXIMUM_ALLOWED.
    if (subKey.empty()) return RegOpenKey(hKey, subKey, result);
    return RegCreateKeyEx(hKey, subKey, 0, "", REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED, result, nullptr);
}

LONG RegCloseKey(HKEY hKey) {
    // Closing a predefined handle always succeeds and changes nothing.
    if (registry_paths::IsPredefined(hKey)) return ERROR_SUCCESS;
    std::lock_guard lock(State().mutex);
    return State().handles.erase(hKey) > 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegFlushKey(HKEY hKey) {
    // Any handle that resolves may flush, whatever its rights.
    return WithKey(hKey, 0, Access::Read, [](RegistryStore& store, int64_t) -> LONG {
        store.Flush();
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueEx(HKEY hKey, const std::string& valueName, uint32_t* reserved, uint32_t* type, uint8_t* data,
                     uint32_t* cbData) {
    // A non-null `reserved` is refused before the registry is reached.
    if (reserved) return ERROR_INVALID_PARAMETER;
    return WithKey(hKey, KEY_QUERY_VALUE, Access::Read, [&](RegistryStore& store, int64_t key) -> LONG {
        const auto value = store.FindValue(key, valueName);
        if (!value) return ERROR_FILE_NOT_FOUND;
        if (type) *type = value->type;
        return ReturnData(value->data, data, cbData);
    });
}

LONG RegSetValueEx(HKEY hKey, const std::string& valueName, uint32_t /*reserved*/, uint32_t type, const uint8_t* data,
                   uint32_t cbData) {
    if (const LONG rc = CheckValueArguments(valueName, data, cbData); rc != ERROR_SUCCESS) return rc;
    return WithKey(hKey, KEY_SET_VALUE, Access::Write, [&](RegistryStore& store, int64_t key) -> LONG {
        if (const LONG rc = CheckValuesCanBeSet(store, key); rc != ERROR_SUCCESS) return rc;
        // A zero length stores empty data, even when `data` is null.
        const std::string bytes = cbData > 0 ? std::string(reinterpret_cast<const char*>(data), cbData) : std::string();
        store.SetValue(key, valueName, type, bytes);
        return ERROR_SUCCESS;
    });
}

LONG RegSetValuesEx(HKEY hKey, const std::vector<RegistryValueWrite>& values) {
    // The first value refused decides the error. The key's own refusals are
    // the first value's, so a value refused by its arguments goes before
    // them only when it is the first.
    const auto argumentsRefused = [](const RegistryValueWrite& value) -> LONG {
        // Data longer than fits a 32-bit length is refused before CheckValueArguments sees the
        // truncated size.
        if (value.data.size() > UINT32_MAX) return ERROR_INVALID_PARAMETER;
        return CheckValueArguments(value.name, reinterpret_cast<const uint8_t*>(value.data.data()),
                                   static_cast<uint32_t>(value.data.size()));
    };
    LONG refused = ERROR_SUCCESS;
    // Checking stops at the first refused value. That value's error is returned at once only when
    // it is the first one; a later refusal is kept for after the key's checks.
    for (size_t i = 0; i < values.size() && refused == ERROR_SUCCESS; ++i) {
        refused = argumentsRefused(values[i]);
        if (refused != ERROR_SUCCESS && i == 0) return refused;
    }
    return WithKey(hKey, KEY_SET_VALUE, Access::Write, [&](RegistryStore& store, int64_t key) -> LONG {
        if (const LONG rc = CheckValuesCanBeSet(store, key); rc != ERROR_SUCCESS) return rc;
        // For example, a read-only key with a bad second value gives ERROR_ACCESS_DENIED, not
        // ERROR_INVALID_PARAMETER.
        if (refused != ERROR_SUCCESS) return refused;
        // All values are written in the one write transaction, and only after every check has
        // passed.
        for (const RegistryValueWrite& value : values) store.SetValue(key, value.name, value.type, value.data);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValue(HKEY hKey, const std::string& valueName) {
    return WithKey(hKey, KEY_SET_VALUE, Access::Write, [&](RegistryStore& store, int64_t key) -> LONG {
        // A read-only key keeps its values even for a handle holding KEY_SET_VALUE.
        if (store.IsReadOnly(key)) return ERROR_ACCESS_DENIED;
        return store.DeleteValue(key, valueName) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegDeleteKey(HKEY hKey, const std::string& subKey) {
    return WithKey(hKey, 0, Access::Write, [&](RegistryStore& store, int64_t base) -> LONG {
        // An empty sub-key under a predefined handle would name the root itself, so it is refused.
        if (subKey.empty() && registry_paths::IsPredefined(hKey)) return ERROR_ACCESS_DENIED;
        std::vector<std::string> names;
        if (const LONG rc = registry_paths::SplitKeyPath(subKey, names); rc != ERROR_SUCCESS) return rc;
        RegistryStore::Transaction transaction(store);
        const auto key = registry_paths::FindKey(store, base, names);
        if (!key) return ERROR_FILE_NOT_FOUND;
        // The keys that predefined handles stand for stay.
        for (const HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER}) {
            if (registry_paths::RootKeyId(store, root) == *key) return ERROR_ACCESS_DENIED;
        }
        // A key without a parent is a root and is refused.
        if (!store.ParentOf(*key)) return ERROR_ACCESS_DENIED;
        // Nothing is deleted when any key in the tree is read-only.
        if (store.TreeHasReadOnlyKey(*key)) return ERROR_ACCESS_DENIED;
        // The NT family refuses a key that has sub-keys. Any other family deletes the whole tree.
        if (store.SubKeyCount(*key) > 0 && store.Family() == RegistryFamily::NT) return ERROR_ACCESS_DENIED;
        store.DeleteTree(*key);
        transaction.Commit();
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyEx(HKEY hKey, uint32_t index, std::string& name) {
    return WithKey(hKey, KEY_ENUMERATE_SUB_KEYS, Access::Read, [&](RegistryStore& store, int64_t key) -> LONG {
        const auto keys = store.SubKeys(key);
        // The index counts in the order SubKeys returns the keys; one past the end gives
        // ERROR_NO_MORE_ITEMS.
        if (index >= keys.size()) return ERROR_NO_MORE_ITEMS;
        name = keys[index].name;
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValue(HKEY hKey, uint32_t index, std::string& name, uint32_t* type, uint8_t* data, uint32_t* cbData) {
    return WithKey(hKey, KEY_QUERY_VALUE, Access::Read, [&](RegistryStore& store, int64_t key) -> LONG {
        const auto values = store.Values(key);
        // Same indexing over Values. The data goes through ReturnData, so a short buffer still
        // sets the name and type before ERROR_MORE_DATA.
        if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
        const auto& value = values[index];
        name = value.name;
        if (type) *type = value.type;
        return ReturnData(value.data, data, cbData);
    });
}

LONG RegQueryInfoKey(HKEY hKey, uint32_t* subKeys, uint32_t* maxSubKeyLen, uint32_t* values,
                     uint32_t* maxValueNameLen, uint32_t* maxValueLen) {
    return WithKey(hKey, KEY_QUERY_VALUE, Access::Read, [&](RegistryStore& store, int64_t key) -> LONG {
        const auto keys = store.SubKeys(key);
        const auto valueList = store.Values(key);
        // Lengths are byte counts of the stored names and data. An empty key reports all zeros.
        size_t longestKey = 0, longestName = 0, longestData = 0;
        for (const auto& entry : keys) longestKey = std::max(longestKey, entry.name.size());
        for (const auto& value : valueList) {
            longestName = std::max(longestName, value.name.size());
            longestData = std::max(longestData, value.data.size());
        }
        // Any output pointer may be null and is then skipped.
        if (subKeys) *subKeys = static_cast<uint32_t>(keys.size());
        if (maxSubKeyLen) *maxSubKeyLen = static_cast<uint32_t>(longestKey);
        if (values) *values = static_cast<uint32_t>(valueList.size());
        if (maxValueNameLen) *maxValueNameLen = static_cast<uint32_t>(longestName);
        if (maxValueLen) *maxValueLen = static_cast<uint32_t>(longestData);
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValue(HKEY hKey, const std::string& subKey, std::string& value) {
    // Cleared first, so every failure and a missing default value both leave an empty string.
    value.clear();
    return WithKey(hKey, 0, Access::Read, [&](RegistryStore& store, int64_t base) -> LONG {
        std::vector<std::string> names;
        if (const LONG rc = registry_paths::SplitKeyPath(subKey, names); rc != ERROR_SUCCESS) return rc;
        const auto key = registry_paths::FindKey(store, base, names);
        if (!key) return ERROR_FILE_NOT_FOUND;
        const auto stored = store.FindValue(*key, "");
        // A key without a default value succeeds with an empty string.
        if (!stored) return ERROR_SUCCESS;
        if (stored->type != REG_SZ && stored->type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
        // Cut at the first NUL, so stored "abc\0" gives "abc".
        value = stored->data.substr(0, stored->data.find('\0'));
        return ERROR_SUCCESS;
    });
}

LONG RegSetValue(HKEY hKey, const std::string& subKey, uint32_t type, const std::string& value) {
    // Only REG_SZ is accepted.
    if (type != REG_SZ) return ERROR_INVALID_PARAMETER;
    HKEY key = 0;
    if (const LONG rc = RegCreateKey(hKey, subKey, &key); rc != ERROR_SUCCESS) return rc;
    // A terminating NUL is added, so "abc" is stored as 4 bytes.
    const std::string data = value + '\0';
    const LONG rc = RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const uint8_t*>(data.data()),
                                  static_cast<uint32_t>(data.size()));
    // With an empty sub-key RegCreateKey returned hKey itself, which must stay open; only a new
    // handle is closed.
    if (key != hKey) RegCloseKey(key);
    return rc;
}

}  // namespace win32
