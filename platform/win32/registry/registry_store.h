#pragma once
// The registry's database: one SQLite file holding keys, values and the few
// settings of the registry itself.
//
// Keys form a tree under the stored hives (HKEY_LOCAL_MACHINE, HKEY_USERS,
// HKEY_CURRENT_CONFIG, HKEY_DYN_DATA); each key has a numeric id. Names are
// stored as given and found by their folded form (registry_names.h).
//
// Every change runs in its own transaction (or inside the caller's
// Transaction) in write-ahead-log mode with full synchronisation, so a
// completed change survives the process being killed and is on the disk
// when it returns. Inside a transaction (of either kind) the store keeps
// what it learnt of key names and paths, key marks and settings
// (registry_key_cache.h) and looks each up once; what another connection
// or process commits is seen at the start of the next transaction, which
// forgets everything when the database's data version moved. Statements
// run outside any transaction keep nothing and see every commit at once. With SetSyncDeferred a run of changes is committed one
// by one as before (seen by other processes at once, kept when the process
// is killed) but reaches the disk only at the next Flush, one wait for the
// disk instead of one per change. Statements are
// compiled once per store and kept. Several processes may
// open the same file: a busy database is waited for (up to 30 seconds)
// before a call gives up with ERROR_CANTWRITE or ERROR_CANTREAD.
//
// Errors are thrown as RegistryStoreError carrying the Windows error code
// the calling Reg* function returns and a message for people, never the
// database's own statements: ERROR_DISK_FULL when the database finds the
// disk full, ERROR_BADDB for a damaged database, ERROR_CANTWRITE or
// ERROR_CANTREAD for anything else that fails while writing or reading (a
// write the system refuses, such as a file grown past the size the process
// may write, is ERROR_CANTWRITE: "... the disk refused the data (it may be
// full).").

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "win32/registry/registry.h"
#include "win32/registry/registry_key_cache.h"

struct sqlite3;

namespace win32 {

class RegistryStoreError : public std::runtime_error {
public:
    RegistryStoreError(LONG code, const std::string& message) : std::runtime_error(message), code_(code) {}
    LONG Code() const { return code_; }

private:
    LONG code_;
};

struct RegistryValue {
    std::string name;
    uint32_t type = REG_NONE;
    std::string data;  // the bytes as stored
};

struct RegistryKeyEntry {
    int64_t id = 0;
    std::string name;
};

class RegistryStore {
public:
    // Opens (or creates) the database at the host path `path`.
    explicit RegistryStore(const std::string& path);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // Settings kept in the database.
    RegistryFamily Family();
    void SetFamily(RegistryFamily family);
    // The key under HKEY_USERS that HKEY_CURRENT_USER stands for.
    std::string CurrentUserKey();
    void SetCurrentUserKey(const std::string& name);

    // The id of a stored hive ("HKEY_LOCAL_MACHINE", ...), created when
    // missing.
    int64_t HiveId(const std::string& hiveName);
    // The stored hive names, in the order they were created.
    std::vector<RegistryKeyEntry> Hives();

    bool KeyExists(int64_t key);
    std::optional<int64_t> FindSubKey(int64_t parent, const std::string& name);
    // Creates the sub-key (which must not exist) and returns its id.
    int64_t CreateSubKey(int64_t parent, const std::string& name, bool isVolatile);
    // Sub-keys in the family's listing order.
    std::vector<RegistryKeyEntry> SubKeys(int64_t key);
    int64_t SubKeyCount(int64_t key);
    std::string KeyName(int64_t key);
    std::optional<int64_t> ParentOf(int64_t key);
    // How many keys lie between the key and its hive, the key included (0
    // for a hive).
    int64_t KeyDepth(int64_t key);
    bool IsReadOnly(int64_t key);
    bool IsVolatile(int64_t key);
    // True when the key or any key below it is read-only.
    bool TreeHasReadOnlyKey(int64_t key);
    // Sets or clears the read-only mark of the key and all keys below it.
    void SetReadOnly(int64_t key, bool readOnly);
    // Deletes the key with all its sub-keys and values.
    void DeleteTree(int64_t key);
    // Deletes every key created as volatile (what a restart does).
    void DeleteVolatileKeys();

    // The key found along the sub-key path `path` (spelt exactly so) from
    // `from`, and the key a predefined handle stands for, as an earlier
    // call found them while nothing changed since (registry_key_cache.h).
    // KnownPath: nothing when not known or outside a transaction, else the
    // key or (an empty optional) that a key on the way was missing.
    // Remembering outside a transaction keeps nothing.
    std::optional<std::optional<int64_t>> KnownPath(int64_t from, std::string_view path);
    void RememberPath(int64_t from, std::string_view path, std::optional<int64_t> key);
    std::optional<int64_t> KnownRoot(HKEY root);
    void RememberRoot(HKEY root, int64_t key);

    // Values in the order they were created.
    std::vector<RegistryValue> Values(int64_t key);
    std::optional<RegistryValue> FindValue(int64_t key, const std::string& name);
    // Replaces the value's type and data, keeping its place and the case of
    // its name; a new value goes last.
    void SetValue(int64_t key, const std::string& name, uint32_t type, const std::string& data);
    bool DeleteValue(int64_t key, const std::string& name);

    // Whether commits wait for the disk (false, the default) or reach it at
    // the next Flush (true). Ending the deferral flushes.
    void SetSyncDeferred(bool deferred);
    // Puts every committed change on the disk; nothing to do when no commit
    // was deferred. ERROR_CANTWRITE when the disk refuses.
    void Flush();

    // What a Transaction may do: read only, or read and change.
    enum class Access { Read, Write };

    // Thrown when a change is begun inside a read transaction, before
    // anything is changed: a read transaction cannot safely become a write
    // transaction once another process may have written since it began, so
    // the caller ends it and runs its work again in a write transaction.
    struct WriteNeeded {};

    // Groups changes into one transaction: all of them are stored when the
    // outermost Transaction commits, none when it is destroyed uncommitted.
    // An inner Transaction opens nothing of its own; when one is abandoned
    // after it changed something, the outermost one cannot commit any more:
    // its Commit rolls everything back and throws ERROR_CANTWRITE.
    //
    // An outermost Transaction with Access::Read groups reads instead: they
    // see the database as it was at the first of them and take its locks
    // once. A write Transaction opened inside one throws WriteNeeded.
    class Transaction {
    public:
        explicit Transaction(RegistryStore& store, Access access = Access::Write);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();
        // Whether an inner Transaction was abandoned after a change, so
        // that Commit can only roll back and fail.
        bool Spoilt() const;

    private:
        RegistryStore& store_;
        bool outermost_;
        int64_t changesAtStart_;
        bool done_ = false;
    };

private:
    friend class Transaction;
    class Statement;

    class StatementCache;

    void Execute(const std::string& sql);
    // Runs a transaction's control statement (kept compiled); failures are
    // those of a write when `writing`, else of a read.
    void Control(const char* sql, bool writing);
    // Starts the outermost transaction's use of the cache: reads the data
    // version inside it and forgets the cache when the version moved.
    void BeginCacheUse();
    // The marks of a key, from the cache inside a transaction; nothing
    // when the key does not exist.
    std::optional<RegistryKeyFlags> Flags(int64_t key);
    void CreateSchema();
    std::string Setting(const std::string& name, const std::string& fallback);
    void SetSetting(const std::string& name, const std::string& value);

    sqlite3* db_ = nullptr;
    std::unique_ptr<StatementCache> statements_;
    int transactionDepth_ = 0;
    bool readTransaction_ = false;  // the outermost Transaction only reads
    RegistryKeyCache cache_;
    bool cacheInUse_ = false;  // a transaction is open and the cache was validated in it
    bool syncDeferred_ = false;
    bool unsynced_ = false;  // a commit was made without waiting for the disk
    // Set when an inner Transaction was abandoned with changes made.
    bool transactionSpoilt_ = false;
};

// The process's current registry, opened by OpenMachineRegistry or
// OpenRegistryFile (registry.h); throws RegistryStoreError with
// ERROR_CANTOPEN when none is open.
RegistryStore& CurrentRegistryStore();

}  // namespace win32
