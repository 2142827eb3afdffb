// quillery-make on a large generated project (50,000 pages, about 120 MB
// of .qpx), run as the real program: its wall time and its peak resident
// memory against the size of the project file ("peak_over_file", to stay
// below 1.5). quillery-make reads the pages from the file a run at a time
// on each of the build's two passes and never holds the project whole, so
// its peak is a small part of the file's size (about a fifth); a build
// that held the project in memory peaked at 2.2 times the file.
//
// The project is generated in a child process of its own: a child forked
// from a process that held it would start with that process's memory,
// which its peak would count.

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

// Writes a generated project of `pages` pages as `fileName`, in a child
// process, so that this process never holds it.
void WriteGeneratedProject(int pages, const std::string& fileName) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        try {
            WriteProjectFile(*benchsupport::GenerateProject(pages), fileName);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the project could not be generated");
}

void BM_QuilleryMakeLargeProject(benchmark::State& state) {
    testsupport::FreshMachine machine;
    WriteGeneratedProject(static_cast<int>(state.range(0)), "C:\\Large.qpx");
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
