// Saving and loading a .qpx project against a minimal plain C++ loop over
// the same bytes in the same run: reading the file, splitting it into lines
// and freeing them; writing the lines with CR LF. Sizes are in pages; both
// should grow linearly. A loaded project is freed outside the timed part.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/HelpProject.h"
#include "model/ProjectFile.h"
#include "bench_support/generated_project.h"
#include "test_support/fresh_machine.h"

namespace {

using benchsupport::GenerateProject;

const char* const kProjectFile = "C:\\bench.qpx";

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of `text`, split at CR LF (a last line without one included).
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.emplace_back(text, start, end - start);
    if (start < text.size()) lines.emplace_back(text, start);
    return lines;
}

// Reports the project file's size and the throughput over it, and the
// size in pages for the complexity fit.
void ReportSize(benchmark::State& state, const testsupport::FreshMachine& machine) {
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(machine.HostPath(kProjectFile)));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(state.range(0));
}

void BM_SaveProject(benchmark::State& state) {
    testsupport::FreshMachine machine;
    const auto project = GenerateProject(static_cast<int>(state.range(0)));
    for (auto _ : state) WriteProjectFile(*project, kProjectFile);
    ReportSize(state, machine);
}

void BM_LoadProject(benchmark::State& state) {
    testsupport::FreshMachine machine;
    WriteProjectFile(*GenerateProject(static_cast<int>(state.range(0))), kProjectFile);
    for (auto _ : state) {
        auto project = std::make_unique<THelpProject>();
        ReadProjectFile(*project, kProjectFile);
        benchmark::DoNotOptimize(project->Pages.Count());
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    ReportSize(state, machine);
}

// The same lines written with CR LF by a plain loop.
void BM_PlainWrite(benchmark::State& state) {
    testsupport::FreshMachine machine;
    WriteProjectFile(*GenerateProject(static_cast<int>(state.range(0))), kProjectFile);
    const std::vector<std::string> lines = SplitLines(ReadWhole(machine.HostPath(kProjectFile)));
    const std::filesystem::path plain = machine.HostPath("C:\\plain.txt");
    for (auto _ : state) {
        std::FILE* out = std::fopen(plain.c_str(), "wb");
        for (const std::string& line : lines) {
            std::fwrite(line.data(), 1, line.size(), out);
            std::fwrite("\r\n", 1, 2, out);
        }
        std::fclose(out);
    }
    ReportSize(state, machine);
}

// The same file read whole, split into lines and freed by a plain loop.
void BM_PlainRead(benchmark::State& state) {
    testsupport::FreshMachine machine;
    WriteProjectFile(*GenerateProject(static_cast<int>(state.range(0))), kProjectFile);
    const std::filesystem::path file = machine.HostPath(kProjectFile);
    for (auto _ : state) {
        std::vector<std::string> lines = SplitLines(ReadWhole(file));
        benchmark::DoNotOptimize(lines.data());
    }
    ReportSize(state, machine);
}

void PageCounts(benchmark::internal::Benchmark* bench) {
    bench->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_SaveProject)->Apply(PageCounts);
BENCHMARK(BM_PlainWrite)->Apply(PageCounts);
BENCHMARK(BM_LoadProject)->Apply(PageCounts);
BENCHMARK(BM_PlainRead)->Apply(PageCounts);

}  // namespace
