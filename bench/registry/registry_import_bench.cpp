// Importing a registry file of 100,000 values against the sqlite3 tool
// inserting the same key and value rows in one transaction, in the same
// run. Both databases use the write-ahead log with full synchronisation, so
// every committed write is durable in both. Times are wall-clock (the tool
// is another process) per import into a new database.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "win32/registry/registry_file.h"
#include "win32/registry/registry_names.h"
#include "win32/registry/registry_store.h"

namespace {

namespace fs = std::filesystem;

// With 1,000 keys of 100 values each, both the registry file and the SQL script hold 100,000
// values, the count ReportRows reports as items per import.
constexpr int kKeys = 1000;
constexpr int kValuesPerKey = 100;

// A folder of its own for the run's databases, removed at the end.
class BenchFolder {
public:
    // The process id in the folder name keeps two runs at once from sharing or removing each
    // other's databases.
    BenchFolder() : path_(fs::temp_directory_path() / ("registry_bench_" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~BenchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    void RemoveDatabase(const std::string& name) const {
        // Removes the database together with its write-ahead log and shared-memory files, so the
        // next import starts on a new database; a missing file is no error for fs::remove.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ / (name + suffix));
    }

private:
    fs::path path_;
};

std::string KeyName(int k) { return "Key" + std::to_string(k); }
std::string ValueName(int v) { return "Value" + std::to_string(v); }
std::string ValueData(int k, int v) { return "C:\\Program Files\\Bench\\" + std::to_string(k) + "\\file" + std::to_string(v) + ".dat"; }

std::string RegistryFileText() {
    std::string text = "REGEDIT4\r\n\r\n";
    for (int k = 0; k < kKeys; ++k) {
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bench\\" + KeyName(k) + "]\r\n";
        for (int v = 0; v < kValuesPerKey; ++v) {
            std::string data;
            // Backslashes in the data are doubled for the quoted string syntax of the file, so
            // C:\Program becomes C:\\Program in the text.
            for (const char c : ValueData(k, v)) data += c == '\\' ? std::string("\\\\") : std::string(1, c);
            text += "\"" + ValueName(v) + "\"=\"" + data + "\"\r\n";
        }
        text += "\r\n";
    }
    return text;
}

// Makes an SQL string literal by doubling single quotes, so O'Neil becomes 'O''Neil'.
std::string SqlText(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// The same rows as the import stores (hive, SOFTWARE, Bench, the keys and
// their values, names with their folded forms), as one script for the tool.
std::string SqlScript() {
    std::string sql =
        "PRAGMA journal_mode=WAL;\nPRAGMA synchronous=FULL;\n"
        "CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name BLOB NOT NULL, fold TEXT NOT NULL,"
        " read_only INTEGER NOT NULL DEFAULT 0, volatile INTEGER NOT NULL DEFAULT 0);\n"
        "CREATE UNIQUE INDEX keys_by_name ON keys(parent, fold);\n"
        "CREATE TABLE key_values(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, name BLOB NOT NULL, fold TEXT NOT NULL,"
        " type INTEGER NOT NULL, data BLOB NOT NULL);\n"
        "CREATE UNIQUE INDEX values_by_name ON key_values(key, fold);\n"
        "BEGIN;\n"
        "INSERT INTO keys(id, parent, name, fold) VALUES(1, 0, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE');\n"
        "INSERT INTO keys(id, parent, name, fold) VALUES(2, 1, 'SOFTWARE', 'SOFTWARE');\n"
        "INSERT INTO keys(id, parent, name, fold) VALUES(3, 2, 'Bench', 'BENCH');\n";
    for (int k = 0; k < kKeys; ++k) {
        // Ids 1 to 3 are taken by the hive, SOFTWARE and Bench rows, so key k gets id 4 + k (Key0
        // is 4, Key999 is 1003), each with parent 3.
        const int id = 4 + k;
        sql += "INSERT INTO keys(id, parent, name, fold) VALUES(" + std::to_string(id) + ", 3, " + SqlText(KeyName(k)) +
               ", " + SqlText(win32::registry_names::FoldName(KeyName(k))) + ");\n";
        for (int v = 0; v < kValuesPerKey; ++v) {
            // The id is left out so that SQLite assigns it; the fold column comes from the same
            // FoldName the registry code uses, so the unique (key, fold) index sees the same
            // names.
            sql += "INSERT INTO key_values(key, name, fold, type, data) VALUES(" + std::to_string(id) + ", " +
                   SqlText(ValueName(v)) + ", " + SqlText(win32::registry_names::FoldName(ValueName(v))) + ", 1, " +
                   SqlText(ValueData(k, v)) + ");\n";
        }
    }
    // One BEGIN and COMMIT enclose all 101,003 inserts (3 fixed keys, 1,000 keys, 100,000 values),
    // making a single durable transaction.
    return sql + "COMMIT;\n";
}

void ReportRows(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * int64_t{kKeys} * kValuesPerKey);
}

void BM_ImportRegistryFile(benchmark::State& state) {
    BenchFolder folder;
    const std::string file = RegistryFileText();
    const std::string database = (folder.path() / "import.db").string();
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting the last iteration's database happens while timing is paused.
        folder.RemoveDatabase("import.db");
        {
            // The store is constructed before timing resumes and destroyed at the block's end
            // while it is paused again, so only ImportRegistry's work is measured.
            win32::RegistryStore store(database);
            state.ResumeTiming();
            win32::ImportRegistry(store, file);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    ReportRows(state);
}

void BM_Sqlite3ToolSameRows(benchmark::State& state) {
    BenchFolder folder;
    const fs::path script = folder.path() / "rows.sql";
    std::ofstream(script, std::ios::binary) << SqlScript();
    const fs::path database = folder.path() / "tool.db";
    // The script goes to the tool on standard input and its output is discarded; the paths are
    // single-quoted for the shell.
    const std::string command = "sqlite3 '" + database.string() + "' < '" + script.string() + "' > /dev/null";
    for (auto _ : state) {
        state.PauseTiming();
        folder.RemoveDatabase("tool.db");
        // Unlike the import, the timed span here includes starting the process and opening the
        // database and creating its tables, since the tool does all of it.
        state.ResumeTiming();
        // A nonzero status from std::system, whether the shell cannot find sqlite3 or the script
        // fails, ends the loop at once.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the sqlite3 tool failed (is it installed?)");
            break;
        }
    }
    ReportRows(state);
}

}  // namespace

// Wall time is the measure, and each benchmark runs until at least two seconds of it have passed.
BENCHMARK(BM_ImportRegistryFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Sqlite3ToolSameRows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
