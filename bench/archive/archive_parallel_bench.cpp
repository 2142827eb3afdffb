// Adding many members at level 9 with one thread and with every core:
// 500 mixed files (text, random bytes and zeros, 1 KB to 200 KB), and the
// product's own programs from this build tree (Quillery, the help compiler
// stand-in, the archive tool, the machine tool, the loader). The archives
// are byte-identical whatever the number of threads; the counter "ratio"
// of a run with more threads is its time over the one-thread run's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "archive/cmp_TQrvlCompress.h"
#include "support_archive.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"

namespace {

std::map<std::string, double> oneThreadSeconds;  // per corpus

// Places the corpus on the machine; returns the member paths and their
// total size.
std::pair<std::vector<std::string>, int64_t> PlaceCorpus(const std::string& corpus) {
    std::vector<std::string> paths;
    int64_t total = 0;
    if (corpus == "mixed500") {
        for (uint32_t i = 0; i < 500; ++i) {
            const size_t size = 1024 + (size_t(i) * 104729u) % (200 * 1024);
            const std::string path = "C:\\src\\f" + std::to_string(i) + ".bin";
            archivetest::Place(archivetest::MixedBytes(size, i), path);
            paths.push_back(path);
            total += int64_t(size);
        }
    } else {
        const std::filesystem::path build = QUILLERY_BINARY_DIR;
        for (const char* program : {"helptool/Quillery", "helptool/Tools/hcrtf.exe",
                                    "setup/archive/tool/quillery-archive", "outside/machine",
                                    "outside/loader/QuorvelLoadProgram.exe"}) {
            if (!std::filesystem::exists(build / program)) continue;
            const std::string path = "C:\\product\\" + std::filesystem::path(program).filename().string();
            archivetest::Place(testsupport::ReadHostFile(build / program), path);
            paths.push_back(path);
            total += int64_t(std::filesystem::file_size(build / program));
        }
    }
    return {paths, total};
}

void BM_AddMembers(benchmark::State& state, const std::string& corpus) {
    const int threads = int(state.range(0));
    testsupport::FreshMachine machine;
    const auto [paths, total] = PlaceCorpus(corpus);
    std::string first;
    double seconds = 0;
    for (auto _ : state) {
        TQrvlCompress engine(nullptr);
        engine.SetCompressionLevel(colMax);
        engine.SetCompressionThreads(threads);
        engine.SetCompressedFile("C:\\build\\files.1");
        for (const std::string& path : paths) engine.FilesToProcess()->Add(path);
        const auto start = std::chrono::steady_clock::now();
        engine.AddFiles(lzcOverwrite, 1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string archive = testsupport::MachineFileBytes("C:\\build\\files.1");
        if (first.empty()) first = archive;
        if (archive != first) state.SkipWithError("the archives differ");
    }
    seconds /= double(state.iterations());
    if (threads == 1) oneThreadSeconds[corpus] = seconds;
    if (oneThreadSeconds.count(corpus)) state.counters["ratio"] = seconds / oneThreadSeconds[corpus];
    state.counters["members"] = double(paths.size());
    state.SetBytesProcessed(total * state.iterations());
}

BENCHMARK_CAPTURE(BM_AddMembers, mixed500, std::string("mixed500"))
    ->Arg(1)->Arg(2)->Arg(0)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_AddMembers, product, std::string("product"))
    ->Arg(1)->Arg(2)->Arg(0)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
