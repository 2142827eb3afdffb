#pragma once
// Per-file work measured beside the plain zlib loop that inflates the same
// archive members into a new host folder (plain_zlib.h), alternating which
// of the two goes first so that neither always meets the warmer disk cache.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "archive/cmp_TFileHeaders.h"

namespace archivebench {

// The summed times of the two sides over all iterations, in seconds.
struct AlternatingTimes {
    double work = 0, plain = 0;
};

// For each iteration of `state`: `prepare()` (not timed), then `work()` and
// `plain()`, alternating which goes first; the iteration's time is the
// work's.
AlternatingTimes TimeAlternately(benchmark::State& state, const std::function<void()>& prepare,
                                 const std::function<void()>& work, const std::function<void()>& plain);

// For each iteration of `state`: `prepare(run)` (run counts from 1; not
// timed), then `work()` and the plain loop inflating `members` of the host
// file `archive` into the host folder `plainRoot`/Run<run>. The iteration's
// time is the work's; the counters are "files/s" and "plain_files/s" (one
// file per member) and "ratio", the work's time over the plain loop's.
void CompareWithPlainInflate(benchmark::State& state, const std::filesystem::path& archive,
                             const std::vector<TFileHeaderRecord>& members, const std::filesystem::path& plainRoot,
                             const std::function<void(int run)>& prepare, const std::function<void()>& work);

}  // namespace archivebench
