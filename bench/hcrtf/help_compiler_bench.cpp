// Compiling a generated project's help sources (written once by the help
// build) into a help file: reading and checking the sources, laying out the
// topics and indexes, and saving the file. Sizes are in pages; the time
// should grow linearly.

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_support/generated_project.h"
#include "helpsource/BuildMessages.h"
#include "helpsource/MakeHelpFile.h"
#include "help_compiler.h"
#include "test_support/fresh_machine.h"

namespace {

class Quiet : public IBuildMessages {
public:
    void Show(const std::string&) override {}
};

void BM_CompileHelpFile(benchmark::State& state) {
    testsupport::FreshMachine machine;
    auto project = benchsupport::GenerateProject(static_cast<int>(state.range(0)));
    project->Globals.ProjectFileName = "C:\\Bench.qpx";
    Quiet quiet;
    TMakeOptions options;
    options.StartCompiler = false;
    if (MakeHelpFile(*project, quiet, options) != TMakeResult::Succeeded) throw std::runtime_error("help build failed");
    uint32_t size = 0;
    for (auto _ : state) {
        const THelpCompileResult result = CompileHelpProject("C:\\Bench.qhp");
        if (!result.written || !result.sources.Errors.empty())
            throw std::runtime_error("compile failed: " + CompileReport(result));
        size = result.size;
    }
    state.counters["topics_per_s"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["help_file_bytes"] = size;
}
BENCHMARK(BM_CompileHelpFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
