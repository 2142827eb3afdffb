// Making the help file of a generated project against loading that project
// from its .qpx file, in the same run. Sizes are in pages; both should grow
// linearly, and making should take at most twice the time of loading.
//
// The make benchmarks load the project afresh before every build, outside
// the timed part, and report that load time too: "make_over_load" is the
// time of the builds over the time of the loads measured beside them.
//
// BM_MakeHelpFile writes each build's files into a new folder, as an
// author's build after an edit finds the last build's files long written
// to disk. BM_RebuildHelpFile builds over the files the build before wrote
// a few milliseconds earlier: on a disk file system, emptying them then
// waits for the kernel to finish writing them out, a wait it shows apart.
//
// BM_MakeHostileProject builds projects made to find quadratic work, each
// against loading the same project: a 10 MB page line of "\f0 a" without a
// font table, 20,000 fonts in one table (each used once), 20,000 link
// markers to 20,000 links on one page, and 20,000 pages that each link a
// page that does not exist. "make_over_load" must stay within a few times
// one, as for the plain projects. The fonts are where it does not yet:
// loading that project reads two long lines (a fraction of a millisecond),
// while making it parses, merges (each font found by hashing its upper-case
// form, no sort keys), renumbers and writes 20,000 entries; the time per
// font there ("make_ns_per_item", the time per word, font, marker or page:
// under a microsecond in a Release build) is what to watch.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench_support/generated_project.h"
#include "helpsource/BuildMessages.h"
#include "helpsource/MakeHelpFile.h"
#include "model/HelpProject.h"
#include "model/LinkObject.h"
#include "model/PageObject.h"
#include "model/ProjectFile.h"
#include "test_support/fresh_machine.h"
#include "win32/directories.h"
#include "win32/paths.h"

namespace {

const char* const kProjectFile = "C:\\Bench.qpx";

// The build must succeed, or the figures would time an aborted build.
class SuccessCheck : public IBuildMessages {
public:
    void Show(const std::string& message) override {
        if (message != "The file was created successfully.") throw std::runtime_error("help build: " + message);
    }
};

void SaveGeneratedProject(int pages) {
    WriteProjectFile(*benchsupport::GenerateProject(pages), kProjectFile);
}

// The hostile projects, by number.
enum Hostile { kLongFontLine, kManyFonts, kManyMarkers, kManyMissingLinks };
const char* const kHostileNames[] = {"10MB_line_of_f0", "20000_fonts", "20000_markers", "20000_missing_links"};
// What each hostile project holds many of: "\f0 a" words, fonts, markers, pages.
const double kHostileItems[] = {2'000'000, 20'000, 20'000, 20'000};

TLinkObject* AddLink(TPageObject& page, const std::string& name, const std::string& target) {
    auto* link = new TLinkObject(name);
    link->PageName = target;
    link->Text = "see " + name;
    page.Links.AddObject(name, link);
    return link;
}

std::unique_ptr<THelpProject> HostileProject(Hostile kind) {
    constexpr int kMany = 20000;
    auto project = std::make_unique<THelpProject>();
    project->Globals.HelpFileName = "Bench";
    TPageObject& page = *project->CreatePage("Hostile");
    page.TopicID = "IDH_HOSTILE";
    std::string line;
    switch (kind) {
    case kLongFontLine:
        page.Content.Add("{\\rtf1\\ansi\\deff0");
        line = "\\pard";
        while (line.size() < 10'000'000) line += "\\f0 a";
        page.Content.Add(line);
        break;
    case kManyFonts:
        line = "{\\rtf1\\ansi\\deff0{\\fonttbl";
        for (int i = 0; i < kMany; ++i) line += "{\\f" + std::to_string(i) + "\\fnil Font " + std::to_string(i) + ";}";
        page.Content.Add(line + "}");
        line = "\\pard";
        for (int i = 0; i < kMany; ++i) line += "\\f" + std::to_string(i) + " a";
        page.Content.Add(line + "\\par }");
        break;
    case kManyMarkers:
        page.Content.Add("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}");
        line = "\\pard\\f0";
        for (int i = 0; i < kMany; ++i) {
            const std::string name = "Link " + std::to_string(i);
            AddLink(page, name, "Hostile");
            line += " \\ul\\protect ##" + name + "##\\ulnone\\protect0";
        }
        page.Content.Add(line + "\\par }");
        break;
    case kManyMissingLinks:
        for (int i = 0; i < kMany; ++i) {
            TPageObject& linking = i == 0 ? page : *project->CreatePage("Page " + std::to_string(i));
            linking.TopicID = "IDH_" + std::to_string(i);
            linking.Content.Add("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}");
            linking.Content.Add("\\pard\\f0 see \\ul\\protect ##Gone##\\ulnone\\protect0 \\par }");
            AddLink(linking, "Gone", "Missing page " + std::to_string(i));
        }
        break;
    }
    return project;
}

// Takes the messages of a build whose pages fail on purpose.
class IgnoredMessages : public IBuildMessages {
public:
    void Show(const std::string&) override {}
};

std::unique_ptr<THelpProject> LoadProject() {
    auto project = std::make_unique<THelpProject>();
    ReadProjectFile(*project, kProjectFile);
    project->Globals.ProjectFileName = kProjectFile;
    return project;
}

// A new, empty folder for the files of build `build`, in place of the one
// the build before used.
std::string FreshBuildFolder(int build) {
    const std::string folder = "C:\\Build" + std::to_string(build % 2);
    std::filesystem::remove_all(*win32::WindowsToHostPath(folder));
    if (!win32::CreateDirectory(folder, nullptr)) throw std::runtime_error("cannot create " + folder);
    return folder;
}

void Make(THelpProject& project) {
    SuccessCheck messages;
    TMakeOptions options;
    options.StartCompiler = false;
    if (MakeHelpFile(project, messages, options) != TMakeResult::Succeeded)
        throw std::runtime_error("help build did not run");
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_LoadProject(benchmark::State& state) {
    testsupport::FreshMachine machine;
    SaveGeneratedProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto project = LoadProject();
        benchmark::DoNotOptimize(project->Pages.Count());
    }
    state.SetComplexityN(state.range(0));
}

void TimeBuilds(benchmark::State& state, bool freshFolders) {
    testsupport::FreshMachine machine;
    SaveGeneratedProject(static_cast<int>(state.range(0)));
    std::chrono::steady_clock::duration loading{};
    std::chrono::steady_clock::duration making{};
    int build = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto loadStart = std::chrono::steady_clock::now();
        auto project = LoadProject();
        loading += std::chrono::steady_clock::now() - loadStart;
        if (freshFolders) project->Globals.ProjectFileName = FreshBuildFolder(build++) + "\\Bench.qpx";
        state.ResumeTiming();

        const auto makeStart = std::chrono::steady_clock::now();
        Make(*project);
        making += std::chrono::steady_clock::now() - makeStart;

        state.PauseTiming();
        project.reset();  // freeing the project is not part of the build
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1000.0 * Seconds(loading) / iterations;
    state.counters["make_ms"] = 1000.0 * Seconds(making) / iterations;
    state.counters["make_over_load"] = Seconds(making) / Seconds(loading);
    state.SetComplexityN(state.range(0));
}

void BM_MakeHostileProject(benchmark::State& state) {
    testsupport::FreshMachine machine;
    const auto kind = static_cast<Hostile>(state.range(0));
    state.SetLabel(kHostileNames[kind]);
    WriteProjectFile(*HostileProject(kind), kProjectFile);
    std::chrono::steady_clock::duration loading{};
    std::chrono::steady_clock::duration making{};
    for (auto _ : state) {
        state.PauseTiming();
        const auto loadStart = std::chrono::steady_clock::now();
        auto project = LoadProject();
        loading += std::chrono::steady_clock::now() - loadStart;
        state.ResumeTiming();

        const auto makeStart = std::chrono::steady_clock::now();
        IgnoredMessages messages;
        TMakeOptions options;
        options.StartCompiler = false;
        if (MakeHelpFile(*project, messages, options) == TMakeResult::NotRun)
            throw std::runtime_error("help build did not run");
        making += std::chrono::steady_clock::now() - makeStart;

        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1000.0 * Seconds(loading) / iterations;
    state.counters["make_ms"] = 1000.0 * Seconds(making) / iterations;
    state.counters["make_over_load"] = Seconds(making) / Seconds(loading);
    state.counters["make_ns_per_item"] = 1e9 * Seconds(making) / iterations / kHostileItems[kind];
}

void BM_MakeHelpFile(benchmark::State& state) { TimeBuilds(state, true); }
void BM_RebuildHelpFile(benchmark::State& state) { TimeBuilds(state, false); }

void PageCounts(benchmark::internal::Benchmark* bench) {
    bench->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_LoadProject)->Apply(PageCounts);
BENCHMARK(BM_MakeHelpFile)->Apply(PageCounts);
BENCHMARK(BM_RebuildHelpFile)->Apply(PageCounts);
BENCHMARK(BM_MakeHostileProject)->DenseRange(kLongFontLine, kManyMissingLinks)->Unit(benchmark::kMillisecond);

}  // namespace
