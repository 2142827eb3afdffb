/*
 * Keeps the registry in an SQLite database: a settings table, a keys table linking each key to its
 * parent id, and a values table, with names matched without regard to case through a folded column
 * under unique indexes. Every change runs in a Transaction; nested ones only count depth, and the
 * outermost one begins, commits or rolls back, refusing to commit when an abandoned inner part had
 * already written rows. While a transaction is open, lookups are answered from the
 * RegistryKeyCache, validated against the database's data version at each start.
 */
#include "win32/registry/registry_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include <string_view>
#include <unordered_map>

#include "win32/registry/registry_names.h"

namespace win32 {

namespace {

// How long a call waits for another connection's lock before it fails as busy.
constexpr int kBusyTimeoutMs = 30000;

// Hives have no parent key; their parent column holds this id, which no key
// has.
constexpr int64_t kNoParent = 0;

// The Windows error code and a readable message for a failed database call
// (`writing`: the call was to change the registry). The database's own
// words and statements stay inside.
RegistryStoreError DatabaseError(int sqliteCode, bool writing) {
    const LONG failed = writing ? ERROR_CANTWRITE : ERROR_CANTREAD;
    const std::string action = writing ? "written" : "read";
    // Extended result codes are switched on in the constructor, so the low byte is taken to reach
    // the primary code (an extended I/O error still lands in SQLITE_IOERR).
    switch (sqliteCode & 0xFF) {
        case SQLITE_FULL:
            return {ERROR_DISK_FULL, "The registry could not be written: there is not enough space on the disk."};
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {ERROR_BADDB, "The registry database is damaged."};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {failed, "The registry could not be " + action + ": another program kept it in use."};
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return {failed, "The registry could not be " + action + ": its file cannot be written."};
        case SQLITE_IOERR:
            // A write the system refused: a file grown past what its disk
            // or the process may hold ends here as well as a failing disk.
            if (writing) return {failed, "The registry could not be written: the disk refused the data (it may be full)."};
            return {failed, "The registry could not be read: the disk reported an error."};
        case SQLITE_NOMEM:
            return {ERROR_OUTOFMEMORY, "The registry could not be " + action + ": not enough memory."};
        default:
            return {failed, "The registry could not be " + action + "."};
    }
}

// The text stored in the "family" setting; Family treats anything other than "9x" as NT.
std::string FamilyText(RegistryFamily family) { return family == RegistryFamily::Win9x ? "9x" : "NT"; }

}  // namespace

// The store's compiled statements, one per SQL text, kept until the store
// closes. A statement still in use when its text is asked for again (a
// query running while another call needs the same one) is compiled afresh
// for that use and finalized after it.
class RegistryStore::StatementCache {
public:
    // Entries are keyed by a string_view of the SQL text, so the text must outlive the cache;
    // lookups compare the text, not the pointer.
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache() {
        for (auto& [sql, entry] : entries_) sqlite3_finalize(entry.statement);
    }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement for `sql` (a text that lives as long as the program);
    // nullptr when it does not compile. `kept` says whether it is the
    // cached one.
    sqlite3_stmt* Acquire(const char* sql, bool& kept) {
        // Trace: a first use compiles and keeps the statement marked in use; a second use while
        // the first runs finds it busy, compiles a private copy (kept false) that Release
        // finalizes; a use after release gets the kept one again.
        const auto found = entries_.find(sql);
        if (found != entries_.end() && !found->second.inUse) {
            found->second.inUse = true;
            kept = true;
            return found->second.statement;
        }
        sqlite3_stmt* statement = nullptr;
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times.
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return nullptr;
        }
        kept = found == entries_.end();
        if (kept) entries_.emplace(sql, Entry{statement, true});
        return statement;
    }

    // A kept statement is reset and its bindings cleared so the next Acquire starts with no
    // leftover row or parameter.
    void Release(const char* sql, sqlite3_stmt* statement, bool kept) {
        if (!kept) {
            sqlite3_finalize(statement);
            return;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        entries_.find(sql)->second.inUse = false;
    }

private:
    struct Entry {
        sqlite3_stmt* statement;
        bool inUse;
    };
    sqlite3* db_;
    std::unordered_map<std::string_view, Entry> entries_;
};

// One use of a compiled statement; step errors become RegistryStoreError.
class RegistryStore::Statement {
public:
    Statement(RegistryStore& store, const char* sql) : store_(store), sql_(sql) {
        stmt_ = store.statements_->Acquire(sql, kept_);
        // A text that does not compile is reported as a read failure with the connection's last
        // error code.
        if (!stmt_) throw DatabaseError(sqlite3_errcode(store.db_), false);
        // A statement that can change the database counts as a write when its step fails.
        writing_ = !sqlite3_stmt_readonly(stmt_);
    }
    ~Statement() { store_.statements_->Release(sql_, stmt_, kept_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& BindText(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as FoldName's result
        // may be bound.
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindBlob(int index, const std::string& value) {
        // A zero-length blob must still be a blob, not NULL.
        sqlite3_bind_blob(stmt_, index, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }

    // Failures count as those of a write (or not) whatever the statement
    // is: a transaction's COMMIT changes nothing by itself.
    Statement& FailAsWrite(bool writing) {
        writing_ = writing;
        return *this;
    }

    // True while a row is available.
    bool Step() {
        // A failing step throws, so callers only see rows or the end of them.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw DatabaseError(rc, writing_);
    }
    void Run() {
        while (Step()) {
        }
    }

    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    // The blob pointer is fetched before its size; a NULL column gives an empty string.
    std::string Bytes(int column) const {
        const void* data = sqlite3_column_blob(stmt_, column);
        const int size = sqlite3_column_bytes(stmt_, column);
        return data ? std::string(static_cast<const char*>(data), size) : std::string();
    }

private:
    RegistryStore& store_;
    const char* sql_;
    sqlite3_stmt* stmt_ = nullptr;
    bool kept_ = false;
    bool writing_ = false;
};

RegistryStore::RegistryStore(const std::string& path) {
    // Even a failed open can leave a handle carrying the error text; it is read and then closed.
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw RegistryStoreError(ERROR_CANTOPEN, "Cannot open the registry " + path + ": " + reason);
    }
    // Must exist before CreateSchema, whose Transaction compiles statements through it.
    statements_ = std::make_unique<StatementCache>(db_);
    try {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db_, 1);
        // Write-ahead logging with FULL syncing puts each commit on the disk before the commit
        // returns.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
        CreateSchema();
    } catch (...) {
        // Statements are finalized before the connection closes, since SQLite will not fully close
        // a connection with live statements.
        statements_.reset();
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// Flushes changes committed under deferred syncing before closing.
RegistryStore::~RegistryStore() {
    try {
        Flush();
    } catch (const RegistryStoreError&) {
        // The changes stay committed in the log; the next checkpoint syncs them.
    }
    statements_.reset();
    sqlite3_close(db_);
}

// In write-ahead mode NORMAL skips the sync at each commit; turning deferral off first flushes
// what was committed meanwhile.
void RegistryStore::SetSyncDeferred(bool deferred) {
    if (deferred == syncDeferred_) return;
    if (!deferred) Flush();
    Execute(deferred ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    syncDeferred_ = deferred;
}

void RegistryStore::Flush() {
    // The log file is found by name and synced directly; a missing log (ENOENT) means there is
    // nothing to sync.
    if (!unsynced_) return;
    // Committed changes not yet on the disk are all in the write-ahead log
    // (a checkpoint syncs what it copies into the database).
    const char* log = sqlite3_filename_wal(sqlite3_db_filename(db_, "main"));
    const int fd = log != nullptr ? open(log, O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0 && errno != ENOENT)
        throw RegistryStoreError(ERROR_CANTWRITE, "Cannot put the registry's changes on the disk");
    const bool synced = fd < 0 || fdatasync(fd) == 0;
    if (fd >= 0) close(fd);
    if (!synced) throw RegistryStoreError(ERROR_CANTWRITE, "Cannot put the registry's changes on the disk");
    unsynced_ = false;
}

void RegistryStore::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        throw DatabaseError(sqlite3_errcode(db_), true);
    }
}

void RegistryStore::Control(const char* sql, bool writing) { Statement(*this, sql).FailAsWrite(writing).Run(); }

// data_version changes only when another connection commits, so the cache survives across this
// store's own transactions.
void RegistryStore::BeginCacheUse() {
    Statement query(*this, "PRAGMA data_version");
    query.Step();
    cache_.Validate(query.Int(0));
    cacheInUse_ = true;
}

void RegistryStore::CreateSchema() {
    Transaction transaction(*this);
    // IF NOT EXISTS lets an existing database open unchanged. The unique indexes on (parent, fold)
    // and (key, fold) make names differing only in case collide.
    Execute(
        "CREATE TABLE IF NOT EXISTS settings(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS keys("
        "  id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name BLOB NOT NULL, fold TEXT NOT NULL,"
        "  read_only INTEGER NOT NULL DEFAULT 0, volatile INTEGER NOT NULL DEFAULT 0);"
        "CREATE UNIQUE INDEX IF NOT EXISTS keys_by_name ON keys(parent, fold);"
        "CREATE TABLE IF NOT EXISTS key_values("
        "  id INTEGER PRIMARY KEY, key INTEGER NOT NULL, name BLOB NOT NULL, fold TEXT NOT NULL,"
        "  type INTEGER NOT NULL, data BLOB NOT NULL);"
        "CREATE UNIQUE INDEX IF NOT EXISTS values_by_name ON key_values(key, fold);");
    transaction.Commit();
}

std::string RegistryStore::Setting(const std::string& name, const std::string& fallback) {
    // The cache is consulted only inside a transaction; a missing setting is cached as an empty
    // optional and answered with the fallback.
    if (cacheInUse_) {
        if (const auto* known = cache_.FindSetting(name)) return known->value_or(fallback);
    }
    Statement query(*this, "SELECT value FROM settings WHERE name = ?1");
    query.BindText(1, name);
    const std::optional<std::string> value = query.Step() ? std::optional(query.Bytes(0)) : std::nullopt;
    if (cacheInUse_) cache_.SetSetting(name, value);
    return value.value_or(fallback);
}

void RegistryStore::SetSetting(const std::string& name, const std::string& value) {
    Transaction transaction(*this);
    Statement(*this, "INSERT OR REPLACE INTO settings(name, value) VALUES(?1, ?2)").BindText(1, name).BindText(2, value).Run();
    // Cache entries change before the commit; a rollback clears the whole cache anyway.
    cache_.SetSetting(name, value);
    // RootKeyId resolves HKEY_CURRENT_USER through the current_user setting, so remembered root
    // ids may be stale.
    cache_.ForgetRoots();  // HKEY_CURRENT_USER follows a setting
    transaction.Commit();
}

RegistryFamily RegistryStore::Family() {
    return Setting("family", FamilyText(RegistryFamily::NT)) == FamilyText(RegistryFamily::Win9x)
               ? RegistryFamily::Win9x
               : RegistryFamily::NT;
}

void RegistryStore::SetFamily(RegistryFamily family) { SetSetting("family", FamilyText(family)); }

std::string RegistryStore::CurrentUserKey() { return Setting("current_user", ".DEFAULT"); }

void RegistryStore::SetCurrentUserKey(const std::string& name) { SetSetting("current_user", name); }

// Hives are keys whose parent is kNoParent; the first request for a hive creates it.
int64_t RegistryStore::HiveId(const std::string& hiveName) {
    if (const auto id = FindSubKey(kNoParent, hiveName)) return *id;
    return CreateSubKey(kNoParent, hiveName, false);
}

std::vector<RegistryKeyEntry> RegistryStore::Hives() {
    std::vector<RegistryKeyEntry> hives;
    // Ordered by id, that is, in the order the hives were made.
    Statement query(*this, "SELECT id, name FROM keys WHERE parent = ?1 ORDER BY id");
    query.Bind(1, kNoParent);
    while (query.Step()) hives.push_back({query.Int(0), query.Bytes(1)});
    return hives;
}

bool RegistryStore::KeyExists(int64_t key) { return Flags(key).has_value(); }

// No row means no key, which KeyExists relies on; existing keys' marks are cached.
std::optional<RegistryKeyFlags> RegistryStore::Flags(int64_t key) {
    if (cacheInUse_) {
        if (const RegistryKeyFlags* known = cache_.FindFlags(key)) return *known;
    }
    Statement query(*this, "SELECT read_only, volatile FROM keys WHERE id = ?1");
    if (!query.Bind(1, key).Step()) return std::nullopt;
    const RegistryKeyFlags flags{query.Int(0) != 0, query.Int(1) != 0};
    if (cacheInUse_) cache_.SetFlags(key, flags);
    return flags;
}

std::optional<int64_t> RegistryStore::FindSubKey(int64_t parent, const std::string& name) {
    const std::string fold = registry_names::FoldName(name);
    if (cacheInUse_) {
        if (const auto* known = cache_.FindChild(parent, fold)) return *known;
    }
    Statement query(*this, "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
    query.Bind(1, parent).BindText(2, fold);
    // A missing child is cached too, as an empty optional.
    const std::optional<int64_t> child = query.Step() ? std::optional(query.Int(0)) : std::nullopt;
    if (cacheInUse_) cache_.SetChild(parent, fold, child);
    return child;
}

// A name whose fold already exists below the parent breaks the keys_by_name index and throws as a
// failed write.
int64_t RegistryStore::CreateSubKey(int64_t parent, const std::string& name, bool isVolatile) {
    Transaction transaction(*this);
    const std::string fold = registry_names::FoldName(name);
    // A key's id is never given again, not even that of the newest key
    // after it was deleted: a handle still open on a deleted key must not
    // reach a key made later. The highest id ever given is kept among the
    // settings.
    Statement(*this,
              "INSERT INTO keys(id, parent, name, fold, volatile) VALUES(1 + max("
              "(SELECT coalesce(max(id), 0) FROM keys), "
              "(SELECT coalesce(max(CAST(value AS INTEGER)), 0) FROM settings WHERE name = 'last_key_id')), "
              "?1, ?2, ?3, ?4)")
        .Bind(1, parent)
        .BindBlob(2, name)
        .BindText(3, fold)
        .Bind(4, isVolatile ? 1 : 0)
        .Run();
    const int64_t id = sqlite3_last_insert_rowid(db_);
    // Example: keys 1 to 5 exist and last_key_id is 7 after keys 6 and 7 were deleted; the new key
    // gets 1 + max(5, 7) = 8, and 8 is recorded here.
    Statement(*this, "INSERT OR REPLACE INTO settings(name, value) VALUES('last_key_id', ?1)")
        .BindText(1, std::to_string(id))
        .Run();
    cache_.SetChild(parent, fold, id);
    cache_.SetFlags(id, RegistryKeyFlags{false, isVolatile});
    // A path that led nowhere may now reach the new key.
    cache_.ForgetMissingPaths();
    transaction.Commit();
    return id;
}

// Outer empty means not known; an inner empty optional means the path is known to lead to no key.
std::optional<std::optional<int64_t>> RegistryStore::KnownPath(int64_t from, std::string_view path) {
    if (!cacheInUse_) return std::nullopt;
    const std::optional<int64_t>* known = cache_.FindPath(from, path);
    if (!known) return std::nullopt;
    return std::optional<std::optional<int64_t>>(*known);
}

void RegistryStore::RememberPath(int64_t from, std::string_view path, std::optional<int64_t> key) {
    if (cacheInUse_) cache_.SetPath(from, path, key);
}

std::optional<int64_t> RegistryStore::KnownRoot(HKEY root) {
    if (!cacheInUse_) return std::nullopt;
    const int64_t* known = cache_.FindRoot(root);
    return known ? std::optional(*known) : std::nullopt;
}

void RegistryStore::RememberRoot(HKEY root, int64_t key) {
    if (cacheInUse_) cache_.SetRoot(root, key);
}

std::vector<RegistryKeyEntry> RegistryStore::SubKeys(int64_t key) {
    // NT lists sub-keys by folded name, 9x in creation order (ids never go back).
    const char* sql = Family() == RegistryFamily::NT ? "SELECT id, name FROM keys WHERE parent = ?1 ORDER BY fold"
                                                     : "SELECT id, name FROM keys WHERE parent = ?1 ORDER BY id";
    std::vector<RegistryKeyEntry> keys;
    Statement query(*this, sql);
    query.Bind(1, key);
    while (query.Step()) keys.push_back({query.Int(0), query.Bytes(1)});
    return keys;
}

int64_t RegistryStore::SubKeyCount(int64_t key) {
    Statement query(*this, "SELECT count(*) FROM keys WHERE parent = ?1");
    query.Bind(1, key).Step();
    return query.Int(0);
}

// An empty name for a key that does not exist.
std::string RegistryStore::KeyName(int64_t key) {
    Statement query(*this, "SELECT name FROM keys WHERE id = ?1");
    return query.Bind(1, key).Step() ? query.Bytes(0) : std::string();
}

std::optional<int64_t> RegistryStore::ParentOf(int64_t key) {
    Statement query(*this, "SELECT parent FROM keys WHERE id = ?1");
    // Hives and missing keys both give nothing.
    if (!query.Bind(1, key).Step() || query.Int(0) == kNoParent) return std::nullopt;
    return query.Int(0);
}

int64_t RegistryStore::KeyDepth(int64_t key) {
    // Walks up from the key, stopping below the hive. Trace for HKEY_LOCAL_MACHINE\A\B: B at 0, A
    // at 1, the hive at 2; the hive's parent 0 is not followed, so the answer is 2. A hive, or a
    // missing id, gives 0.
    Statement query(*this,
                    "WITH RECURSIVE up(id, depth) AS (SELECT ?1, 0 UNION ALL "
                    "SELECT keys.parent, up.depth + 1 FROM keys JOIN up ON keys.id = up.id WHERE keys.parent <> 0) "
                    "SELECT max(depth) FROM up");
    query.Bind(1, key).Step();
    return query.Int(0);
}

bool RegistryStore::IsReadOnly(int64_t key) {
    const auto flags = Flags(key);
    return flags && flags->readOnly;
}

bool RegistryStore::IsVolatile(int64_t key) {
    const auto flags = Flags(key);
    return flags && flags->isVolatile;
}

bool RegistryStore::TreeHasReadOnlyKey(int64_t key) {
    // The recursive tree holds the key itself and all keys below it.
    Statement query(*this,
                    "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
                    "SELECT 1 FROM keys WHERE id IN tree AND read_only <> 0 LIMIT 1");
    return query.Bind(1, key).Step();
}

void RegistryStore::SetReadOnly(int64_t key, bool readOnly) {
    Transaction transaction(*this);
    Statement(*this,
              "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
              "UPDATE keys SET read_only = ?2 WHERE id IN tree")
        .Bind(1, key)
        .Bind(2, readOnly ? 1 : 0)
        .Run();
    // A whole subtree changed, so every cached mark is dropped rather than patched.
    cache_.ForgetFlags();
    transaction.Commit();
}

void RegistryStore::DeleteTree(int64_t key) {
    Transaction transaction(*this);
    // Values go first: once the key rows are gone, the recursive tree can no longer find the keys
    // whose values must go.
    Statement(*this,
              "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
              "DELETE FROM key_values WHERE key IN tree")
        .Bind(1, key)
        .Run();
    Statement(*this,
              "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
              "DELETE FROM keys WHERE id IN tree")
        .Bind(1, key)
        .Run();
    // Children, paths and marks of any deleted key may be cached, so everything is forgotten.
    cache_.Clear();
    transaction.Commit();
}

void RegistryStore::DeleteVolatileKeys() {
    Transaction transaction(*this);
    std::vector<int64_t> volatileKeys;
    {
        // The ids are collected and the query closed before any deleting starts. A volatile key
        // below another is already gone when its turn comes, and its DeleteTree removes nothing.
        Statement query(*this, "SELECT id FROM keys WHERE volatile <> 0");
        while (query.Step()) volatileKeys.push_back(query.Int(0));
    }
    for (const int64_t key : volatileKeys) DeleteTree(key);
    transaction.Commit();
}

std::vector<RegistryValue> RegistryStore::Values(int64_t key) {
    std::vector<RegistryValue> values;
    // Ordered by id: a value keeps its place when SetValue replaces it, since the upsert updates
    // the same row.
    Statement query(*this, "SELECT name, type, data FROM key_values WHERE key = ?1 ORDER BY id");
    query.Bind(1, key);
    while (query.Step()) values.push_back({query.Bytes(0), static_cast<uint32_t>(query.Int(1)), query.Bytes(2)});
    return values;
}

std::optional<RegistryValue> RegistryStore::FindValue(int64_t key, const std::string& name) {
    // Matched by folded name; the stored spelling is returned.
    Statement query(*this, "SELECT name, type, data FROM key_values WHERE key = ?1 AND fold = ?2");
    query.Bind(1, key).BindText(2, registry_names::FoldName(name));
    if (!query.Step()) return std::nullopt;
    return RegistryValue{query.Bytes(0), static_cast<uint32_t>(query.Int(1)), query.Bytes(2)};
}

void RegistryStore::SetValue(int64_t key, const std::string& name, uint32_t type, const std::string& data) {
    Transaction transaction(*this);
    Statement(*this,
              "INSERT INTO key_values(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
              "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data")
        .Bind(1, key)
        .BindBlob(2, name)
        .BindText(3, registry_names::FoldName(name))
        .Bind(4, type)
        .BindBlob(5, data)
        .Run();
    transaction.Commit();
}

bool RegistryStore::DeleteValue(int64_t key, const std::string& name) {
    Transaction transaction(*this);
    Statement(*this, "DELETE FROM key_values WHERE key = ?1 AND fold = ?2")
        .Bind(1, key)
        .BindText(2, registry_names::FoldName(name))
        .Run();
    // Counts only the rows of the last statement, so this is false when no value matched.
    const bool deleted = sqlite3_changes(db_) > 0;
    transaction.Commit();
    return deleted;
}

namespace {

// Ends the store's open transaction by rolling it back; the cache may hold
// keys that the rollback undid.
void RollBack(sqlite3* db, RegistryKeyCache& cache) {
    // Cleared first, as the rollback may undo keys the cache already knows.
    cache.Clear();
    // When this fails nothing more can be undone: the database discards
    // an unfinished transaction itself.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace

RegistryStore::Transaction::Transaction(RegistryStore& store, Access access)
    : store_(store), outermost_(store.transactionDepth_ == 0), changesAtStart_(sqlite3_total_changes64(store.db_)) {
    if (!outermost_) {
        // A nested write cannot run inside an outer read transaction, which could not take the
        // write lock safely.
        if (access == Access::Write && store_.readTransaction_) throw WriteNeeded{};
        ++store_.transactionDepth_;
        return;
    }
    const bool writing = access == Access::Write;
    // BEGIN IMMEDIATE takes the write lock at once; a read transaction starts deferred.
    store_.Control(writing ? "BEGIN IMMEDIATE" : "BEGIN", writing);
    store_.readTransaction_ = !writing;
    store_.transactionSpoilt_ = false;
    ++store_.transactionDepth_;
    try {
        store_.BeginCacheUse();
    } catch (...) {
        --store_.transactionDepth_;
        store_.cacheInUse_ = false;
        RollBack(store_.db_, store_.cache_);
        throw;
    }
}

RegistryStore::Transaction::~Transaction() {
    if (done_) return;
    --store_.transactionDepth_;
    if (!outermost_) {
        // An inner part abandoned after writing rows cannot be undone alone, so the outermost
        // commit will refuse.
        if (sqlite3_total_changes64(store_.db_) != changesAtStart_) store_.transactionSpoilt_ = true;
        return;
    }
    store_.cacheInUse_ = false;
    RollBack(store_.db_, store_.cache_);
}

bool RegistryStore::Transaction::Spoilt() const { return store_.transactionSpoilt_; }

void RegistryStore::Transaction::Commit() {
    if (!outermost_) {
        --store_.transactionDepth_;
        done_ = true;
        return;
    }
    // Rolls back and throws instead of committing a change of which only some parts were done.
    if (store_.transactionSpoilt_) {
        --store_.transactionDepth_;
        done_ = true;
        store_.cacheInUse_ = false;
        RollBack(store_.db_, store_.cache_);
        throw RegistryStoreError(ERROR_CANTWRITE, "Registry change abandoned half-way; nothing of it was stored");
    }
    // If COMMIT throws, done_ stays false and the destructor rolls back and restores the depth.
    store_.Control("COMMIT", !store_.readTransaction_);
    // Only a write committed under deferred syncing leaves work for Flush.
    if (store_.syncDeferred_ && !store_.readTransaction_) store_.unsynced_ = true;
    --store_.transactionDepth_;
    store_.cacheInUse_ = false;
    done_ = true;
}

}  // namespace win32
