// Installing 5,000 small files (1-20 KB: text, tables and random bytes)
// from their directory's archive onto a fresh Windows XP machine through
// the install objects: the overwrite decision, the extraction by the shared
// archive engine, the notifications and the uninstall record of every file.
// Every iteration also runs a plain zlib loop that inflates the same
// members into another folder (plain_zlib.h), alternating which goes first;
// the reported time is the install's, and the counter "ratio" is the
// install's time over the plain loop's (at most 2 is the aim).
//
//   install_files_bench --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "archive/cmp_TQrvlCompress.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "plain_comparison.h"
#include "support_archive.h"
#include "support_install_tree.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"

namespace {

constexpr int kFiles = 5000;
const char* const kArchive = "C:\\dist\\files.1";

// The machine, the declared tree and its archive, made once for the run.
struct Installation {
    Installation() {
        RegisterTestClasses();
        install = new TTestInstall(&form);
        install->SetDestDirType(nullptr);
        install->SetDestDir("C:\\Program Files");
        install->SetArchiveFile(kArchive);
        directory = new TInstallDirectory(&form);
        directory->SetContainer(install);
        std::mt19937 random(2001);
        for (int i = 0; i < kFiles; ++i) {
            const size_t size = 1024 + random() % (19 * 1024);
            const std::string name = "file" + std::to_string(i) + ".dat";
            testsupport::PlaceBytes(archivetest::MixedBytes(size, static_cast<unsigned>(i)), "C:\\src\\" + name);
            auto* file = new TInstallFile(&form);
            file->SetIncludeFromDir("C:\\src");
            file->SetFileName(name);
            file->SetContainer(directory);
        }
        install->Compress({coForceNetFilesLocal});
        TQrvlCompress engine(nullptr);
        engine.SetCompressedFile(kArchive);
        for (int i = 0; i < engine.MemberCount(); ++i) members.push_back(engine.GetFileStats(i).Header);
    }
    testsupport::FreshMachine machine;
    TSetupForm form{nullptr};
    TTestInstall* install;
    TInstallDirectory* directory;
    std::vector<TFileHeaderRecord> members;
};

Installation& TheInstallation() {
    static Installation installation;
    return installation;
}

void BM_InstallSmallFiles(benchmark::State& state) {
    Installation& installation = TheInstallation();
    archivebench::CompareWithPlainInflate(
        state, installation.machine.HostPath(kArchive), installation.members,
        installation.machine.HostPath("C:\\plain"),
        [&](int run) { installation.directory->SetDestDir("\\Run" + std::to_string(run)); },
        [&] { installation.directory->InstallObjects(); });
}

BENCHMARK(BM_InstallSmallFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
