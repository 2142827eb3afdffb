// quillery-make on a large generated project (50,000 pages, about 120 MB
// of .qpx), run as the real program: its wall time and its peak resident
// memory against the size of the project file ("peak_over_file"). The
// program holds the project once and never the file's bytes beside it;
// what remains above the file's size is the project model itself (a
// string and a list entry per line), which the goal of 1.5 times the file
// does not leave room for yet.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench_support/generated_project.h"
#include "model/ProjectFile.h"
#include "test_support/fresh_machine.h"

namespace {

struct Run {
    double seconds;
    double peakBytes;
};

// Runs quillery-make on `project` (a host path) with the machine in
// `machineFolder`, without starting the compiler.
Run RunQuilleryMake(const std::filesystem::path& machineFolder, const std::filesystem::path& project) {
    const std::string program = std::string(QUILLERY_BINARY_DIR) + "/helptool/quillery-make";
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        setenv("QUILLERY_MACHINE", machineFolder.c_str(), 1);
        freopen("/dev/null", "w", stdout);
        execl(program.c_str(), program.c_str(), "--no-compile", project.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error("wait failed");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("quillery-make failed: status " + std::to_string(status));
    return {seconds, 1024.0 * static_cast<double>(usage.ru_maxrss)};
}

void BM_QuilleryMakeLargeProject(benchmark::State& state) {
    testsupport::FreshMachine machine;
    WriteProjectFile(*benchsupport::GenerateProject(static_cast<int>(state.range(0))), "C:\\Large.qpx");
    const std::filesystem::path project = machine.HostPath("C:\\Large.qpx");
    const double fileBytes = static_cast<double>(std::filesystem::file_size(project));
    double peak = 0;
    for (auto _ : state) {
        const Run run = RunQuilleryMake(machine.Folder(), project);
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakBytes);
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_over_file"] = peak / fileBytes;
}

BENCHMARK(BM_QuilleryMakeLargeProject)->Arg(50000)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace
