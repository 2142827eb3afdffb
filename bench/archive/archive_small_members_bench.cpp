// Extracting 5,000 small members (1-20 KB of mixed data) one ExtractFiles
// run each, as an installation extracts its files, into a new folder of a
// fresh machine; beside the plain zlib loop that inflates the same members
// into another new folder (plain_zlib.h), alternating which goes first. The
// reported time is the engine's; the counter "ratio" is the engine's time
// over the plain loop's: what the engine and the machine's file layer add
// to each file (its lookups, the archive's opening, the file written
// without a name and named once complete).
//
//   archive_small_members_bench --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "archive/cmp_TQrvlCompress.h"
#include "plain_comparison.h"
#include "support_archive.h"
#include "test_support/fresh_machine.h"
#include "vcl/files/file_routines.h"

namespace {

constexpr int kMembers = 5000;
const char* const kArchive = "C:\\dist\\files.1";

// The machine and its archive, made once for the run.
struct Members {
    Members() {
        std::mt19937 random(2001);
        TQrvlCompress engine(nullptr);
        engine.SetCompressedFile(kArchive);
        engine.SetCompressionLevel(colDefault);
        for (int i = 0; i < kMembers; ++i) {
            const size_t size = 1024 + random() % (19 * 1024);
            const std::string name = "C:\\src\\file" + std::to_string(i) + ".dat";
            archivetest::Place(archivetest::MixedBytes(size, static_cast<unsigned>(i)), name);
            engine.FilesToProcess()->Add(name);
        }
        engine.AddFiles(lzcOverwrite, 1);
        for (int i = 0; i < engine.MemberCount(); ++i) members.push_back(engine.GetFileStats(i).Header);
    }
    testsupport::FreshMachine machine;
    std::vector<TFileHeaderRecord> members;
};

Members& TheMembers() {
    static Members members;
    return members;
}

void BM_ExtractSmallMembers(benchmark::State& state) {
    Members& all = TheMembers();
    TQrvlCompress engine(nullptr);
    engine.SetCompressedFile(kArchive);
    std::string folder;
    archivebench::CompareWithPlainInflate(
        state, all.machine.HostPath(kArchive), all.members, all.machine.HostPath("C:\\plain"),
        [&](int run) { folder = "C:\\out\\Run" + std::to_string(run); },
        // Each file as an install file extracts itself: its folder made
        // (mostly there already), then one run of the engine.
        [&] {
            for (const TFileHeaderRecord& member : all.members) {
                ForceDirectories(folder);
                engine.SetExtractDirectory(folder);
                engine.FilesToProcess()->Add(member.Name);
                engine.ExtractFiles();
            }
        });
}

BENCHMARK(BM_ExtractSmallMembers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
