// Building the distribution (TInstall's BuildDistribution: setup.1 with the
// setup program, the tree into files.1, the self-extracting setup.exe) at
// level 9 with one thread and with two, on a fresh machine:
//   mixed500  500 mixed files (text, random bytes and zeros, 1 KB to
//             200 KB) and a 1 MB setup program
//   product   the product's tree from this build folder: Quillery, the help
//             compiler and its library, the help file and contents, the
//             uninstaller, with the setup program QuilleryInstall
// The setup.exe is byte-identical whatever the number of threads (else the
// run fails); the counter "ratio" of the two-thread run is its time over
// the best one-thread run's (at most 0.6 is the aim on two cores), "cpu"
// the CPU time of all threads over the wall time (how much of the machine
// the build had: below the thread count on a loaded machine).
//
//   build_distribution_bench --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "archive/cmp_TQrvlCompress.h"
#include "install/cmp_TInstall.h"
#include "objects/cmp_TInstallContainer_directory.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/routines_Registry.h"
#include "support_archive.h"
#include "support_install_host.h"
#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBuild = QUILLERY_BINARY_DIR;

std::map<std::string, double> oneThreadSeconds;  // the best one-thread run, per corpus

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A build machine with the component library, the setup program and the
// tree of `corpus`, declared on an install of its own.
class BuildMachine {
public:
    explicit BuildMachine(const std::string& corpus) {
        RegisterInstallTestClasses();
        WriteRegistryString(hkLocalMachine, "\\Software\\PORV\\Q32V52", "RootDir", "C:\\Quorvel");
        WriteRegistryString(hkCurrentUser, "\\Software\\PORV\\Q32V52\\Library", "Search Path", "$(Q32V52)");
        testsupport::PlaceBytes("", "C:\\Quorvel\\Q32V52.TXT");
        testsupport::PlaceBytes(testsupport::ReadHostFile(kBuild / "outside/loader/QuorvelLoadProgram.exe"),
                                "C:\\Quorvel\\QuorvelLoadProgram.exe");
        form_ = new TFormDouble(nullptr);
        host_.mainForm = form_;
        install_ = new TInstall(form_);
        auto* directory = new TInstallDirectory(form_);
        directory->SetContainer(install_);
        const auto declare = [&](const std::string& folder, const std::string& name) {
            auto* file = new TInstallFile(form_);
            file->SetIncludeFromDir(folder);
            file->SetFileName(name);
            file->SetContainer(directory);
        };
        if (corpus == "mixed500") {
            testsupport::PlaceBytes(archivetest::MixedBytes(1 << 20, 9999), setupProgram);
            for (uint32_t i = 0; i < 500; ++i) {
                const size_t size = 1024 + (size_t(i) * 104729u) % (200 * 1024);
                const std::string name = "f" + std::to_string(i) + ".bin";
                testsupport::PlaceBytes(archivetest::MixedBytes(size, i), "C:\\src\\" + name);
                declare("C:\\src", name);
            }
        } else {
            testsupport::PlaceBytes(testsupport::ReadHostFile(kBuild / "setup/driver/QuilleryInstall"), setupProgram);
            const std::pair<const char*, const char*> tree[] = {
                {"outside/uninstall/uninstall.exe", "uninstall.exe"},
                {"helptool/Quillery", "Quillery.exe"},
                {"helptool/Tools/hwdll.dll", "hwdll.dll"},
                {"helptool/Tools/hcrtf.exe", "hcrtf.exe"},
                {"helptool/Help/Quillery Help.hlp", "QUILLERY HELP.HLP"},
                {"helptool/Help/Quillery Help.cnt", "Quillery Help.cnt"}};
            for (const auto& [built, name] : tree) {
                if (!fs::exists(kBuild / built)) continue;
                testsupport::PlaceBytes(testsupport::ReadHostFile(kBuild / built), std::string("C:\\product\\") + name);
                declare("C:\\product", name);
            }
        }
    }
    ~BuildMachine() { Free(form_); }

    // Builds C:\build\setup.exe; returns the seconds it took.
    double Build() {
        const auto start = std::chrono::steady_clock::now();
        install_->BuildDistribution(setupProgram, "C:\\build", true);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    const std::string setupProgram = "C:\\setup\\QuilleryInstall.exe";

private:
    testsupport::FreshMachine machine_;
    TInstallHostDouble host_;
    TFormDouble* form_;
    TInstall* install_;
};

void BM_BuildDistribution(benchmark::State& state, const std::string& corpus) {
    const int threads = int(state.range(0));
    BuildMachine machine(corpus);
    SharedArchiveEngine().SetCompressionThreads(threads);
    std::string first;
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        seconds += machine.Build();
        cpu += ProcessCpuSeconds() - cpuBefore;
        const std::string setup = testsupport::MachineFileBytes("C:\\build\\setup.exe");
        if (first.empty()) first = setup;
        if (setup != first) state.SkipWithError("the setup.exe differs between builds");
    }
    SharedArchiveEngine().SetCompressionThreads(0);
    state.counters["cpu"] = cpu / seconds;
    seconds /= double(state.iterations());
    if (threads == 1)
        oneThreadSeconds[corpus] = oneThreadSeconds.count(corpus) ? std::min(oneThreadSeconds[corpus], seconds) : seconds;
    if (oneThreadSeconds.count(corpus)) state.counters["ratio"] = seconds / oneThreadSeconds[corpus];
    state.counters["setup.exe MB"] = double(first.size()) / 1e6;
}

BENCHMARK_CAPTURE(BM_BuildDistribution, mixed500, std::string("mixed500"))
    ->Arg(1)->Arg(2)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BuildDistribution, product, std::string("product"))
    ->Arg(1)->Arg(2)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
