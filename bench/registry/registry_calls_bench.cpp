// Single Reg* calls on a registry of a few thousand keys, as an install
// makes them for each file it records: opening a key seven levels below
// HKEY_LOCAL_MACHINE by its path, reading a value of an open key, and
// setting one (committed at once, its disk sync deferred as during an
// install, and synced at each write), and an uninstall record's entry and
// count set by two calls or by one. Each benchmark also reports the calls
// (records) per second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "win32/registry/registry.h"

namespace {

namespace fs = std::filesystem;
using namespace win32;

const char* const kList = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bench\\Files";

// A registry file of its own with 2,000 other keys beside the list's key,
// open for the benchmark and removed at the end.
class BenchRegistry {
public:
    BenchRegistry() : folder_(fs::temp_directory_path() / ("registry_calls_bench_" + std::to_string(getpid()))) {
        fs::create_directories(folder_);
        OpenRegistryFile((folder_ / "registry.db").string());
        const DeferredRegistryFlush deferred;
        for (int k = 0; k < 2000; ++k) {
            HKEY key = 0;
            RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor" + std::to_string(k % 50) + "\\Product" + std::to_string(k),
                         &key);
            RegCloseKey(key);
        }
        RegCreateKey(HKEY_LOCAL_MACHINE, kList, &list_);
        Set(list_, "Entries", "1");
    }
    ~BenchRegistry() {
        RegCloseKey(list_);
        CloseMachineRegistry();
        fs::remove_all(folder_);
    }
    HKEY List() const { return list_; }

    static LONG Set(HKEY key, const std::string& name, const std::string& text) {
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const uint8_t*>(text.c_str()),
                             static_cast<uint32_t>(text.size() + 1));
    }

private:
    fs::path folder_;
    HKEY list_ = 0;
};

void CountCalls(benchmark::State& state) {
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OpenKeyByPath(benchmark::State& state) {
    const BenchRegistry registry;
    for (auto _ : state) {
        HKEY key = 0;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kList, 0, KEY_READ, &key) != ERROR_SUCCESS) state.SkipWithError("open");
        RegCloseKey(key);
    }
    CountCalls(state);
}

void BM_QueryValue(benchmark::State& state) {
    const BenchRegistry registry;
    char data[64];
    for (auto _ : state) {
        uint32_t size = sizeof data;
        if (RegQueryValueEx(registry.List(), "Entries", nullptr, nullptr, reinterpret_cast<uint8_t*>(data), &size) !=
            ERROR_SUCCESS)
            state.SkipWithError("query");
    }
    CountCalls(state);
}

// Sets a new value of the list's key at each iteration.
void SetValues(benchmark::State& state, const BenchRegistry& registry) {
    int n = 0;
    for (auto _ : state) {
        if (BenchRegistry::Set(registry.List(), "File" + std::to_string(++n), "C:\\Program Files\\Bench\\file.dat") !=
            ERROR_SUCCESS)
            state.SkipWithError("set");
    }
    CountCalls(state);
}

void BM_SetValueSyncDeferred(benchmark::State& state) {
    const BenchRegistry registry;
    const DeferredRegistryFlush deferred;
    SetValues(state, registry);
}

void BM_SetValueSynced(benchmark::State& state) {
    const BenchRegistry registry;
    SetValues(state, registry);
}

// An uninstall record, its disk sync deferred: the entry and the list's
// count set by two RegSetValueEx calls, or together by one RegSetValuesEx.
void BM_RecordByTwoCalls(benchmark::State& state) {
    const BenchRegistry registry;
    const DeferredRegistryFlush deferred;
    int n = 0;
    for (auto _ : state) {
        ++n;
        if (BenchRegistry::Set(registry.List(), "File" + std::to_string(n), "C:\\Program Files\\Bench\\file.dat") !=
                ERROR_SUCCESS ||
            BenchRegistry::Set(registry.List(), "Entries", std::to_string(n)) != ERROR_SUCCESS)
            state.SkipWithError("set");
    }
    CountCalls(state);
}

void BM_RecordByOneCall(benchmark::State& state) {
    const BenchRegistry registry;
    const DeferredRegistryFlush deferred;
    int n = 0;
    for (auto _ : state) {
        ++n;
        const std::vector<RegistryValueWrite> values = {
            {"File" + std::to_string(n), REG_SZ, std::string("C:\\Program Files\\Bench\\file.dat") + '\0'},
            {"Entries", REG_SZ, std::to_string(n) + '\0'}};
        if (RegSetValuesEx(registry.List(), values) != ERROR_SUCCESS) state.SkipWithError("set");
    }
    CountCalls(state);
}

BENCHMARK(BM_OpenKeyByPath);
BENCHMARK(BM_QueryValue);
BENCHMARK(BM_SetValueSyncDeferred);
BENCHMARK(BM_SetValueSynced)->Iterations(200);
BENCHMARK(BM_RecordByTwoCalls);
BENCHMARK(BM_RecordByOneCall);

}  // namespace
