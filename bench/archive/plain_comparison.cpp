/*
 * Times a piece of work beside a plain zlib inflate loop, swapping which side goes first on each
 * iteration. TimeAlternately is the shared timer: it runs prepare outside both sums, times each
 * side through Seconds, and gives the benchmark only the work's time. CompareWithPlainInflate
 * builds on it, giving every run its own numbered plain folder and turning the summed times into
 * per-file rates.
 */
#include "plain_comparison.h"

#include <chrono>
#include <string>

#include "plain_zlib.h"

namespace archivebench {

namespace {

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

AlternatingTimes TimeAlternately(benchmark::State& state, const std::function<void()>& prepare,
                                 const std::function<void()>& work, const std::function<void()>& plain) {
    AlternatingTimes total;
    bool workFirst = true;
    for (auto _ : state) {
        prepare();
        double w = 0, p = 0;
        if (workFirst) {
            w = Seconds(work);
            p = Seconds(plain);
        } else {
            p = Seconds(plain);
            w = Seconds(work);
        }
        // With three iterations the work goes first in the first and third, the plain loop in the
        // second.
        workFirst = !workFirst;
        total.work += w;
        total.plain += p;
        // Only the work's time becomes the iteration's manual time; the plain side feeds nothing
        // but the sums.
        state.SetIterationTime(w);
    }
    return total;
}

void CompareWithPlainInflate(benchmark::State& state, const std::filesystem::path& archive,
                             const std::vector<TFileHeaderRecord>& members, const std::filesystem::path& plainRoot,
                             const std::function<void(int run)>& prepare, const std::function<void()>& work) {
    int run = 0;
    std::filesystem::path plainFolder;
    const AlternatingTimes times = TimeAlternately(
        state,
        [&] {
            // The count rises before use, so the first iteration writes into Run1, the same number
            // the caller's prepare receives.
            prepare(++run);
            plainFolder = plainRoot / ("Run" + std::to_string(run));
            std::filesystem::create_directories(plainFolder);
        },
        work,
        [&] {
            for (const TFileHeaderRecord& member : members)
                PlainInflate(archive, member.DataStart, member.CompressedSize,
                             plainFolder / member.Name.substr(member.Name.rfind('\\') + 1));
        });
    const double files = double(members.size()) * double(state.iterations());
    state.counters["files/s"] = files / times.work;
    state.counters["plain_files/s"] = files / times.plain;
    // The ratio is work time over plain time: 2.0 s against 1.0 s gives 2, the work taking twice
    // as long.
    state.counters["ratio"] = times.work / times.plain;
}

}  // namespace archivebench
