#pragma once
// TParallelDeflate: members compressed on several threads ahead of the
// thread that writes the archive (the members of one add, or of a whole
// build that adds its files one at a time). Each member is still one zlib
// stream made by the same calls on the same input blocks (DeflateSource),
// and the writer takes the members in their declared order, so the archive
// is the same, byte for byte, whatever the number of threads.
//
//   TParallelDeflate deflate(jobs, 2);
//   for (size_t i = 0; i < jobs.size(); ++i) deflate.Take(i, [&](const TDeflatedBlock& b) { write(b); });
//
// Memory stays bounded: the member being written queues at most a few
// blocks, the members ahead of it at most kAheadBytes together; a thread
// whose member would pass that waits.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "archive/cmp_TZlibCodec.h"

struct TDeflateJob {
    std::string Path;  // the source file, opened for reading with others allowed to read and write
    int64_t Size = 0;  // the size its header records
    int Level = 9;     // zlib's level
};

class TParallelDeflate {
public:
    static constexpr int64_t kAheadBytes = 16 << 20;
    static constexpr size_t kQueuedBlocks = 4;  // of the member being written

    // Starts `threads` threads (at least one) on `jobs`.
    TParallelDeflate(std::vector<TDeflateJob> jobs, int threads);
    // Stops the threads (a job in progress is dropped) and waits for them.
    ~TParallelDeflate();
    TParallelDeflate(const TParallelDeflate&) = delete;
    TParallelDeflate& operator=(const TParallelDeflate&) = delete;

    // Hands the blocks of job `index` to `sink` on the calling thread as
    // they come, the last one flagged. Jobs are taken in increasing order,
    // each once; the jobs passed over (and one whose taking failed) are
    // dropped: their threads stop them and their blocks are freed. The
    // job's own error (EQrvlCompress "Cannot open the file %s", a source
    // that changed) is raised here, after the blocks made before it; an
    // exception from `sink` passes on.
    void Take(size_t index, const std::function<void(const TDeflatedBlock&)>& sink);

    size_t JobCount() const { return jobs_.size(); }
    // The first job at `from` or after it with the path, size and level of
    // `wanted`.
    std::optional<size_t> Find(const TDeflateJob& wanted, size_t from) const;

private:
    struct Block {
        std::vector<uint8_t> Bytes;
        int64_t SourceRead = 0, SourcePosition = 0;
        bool Last = false;
    };
    struct Job {
        TDeflateJob Work;
        std::deque<Block> Queue;
        int64_t AheadBytes = 0;  // of Queue, counted in ahead_
        bool Done = false;
        bool Dropped = false;
        std::exception_ptr Error;
    };

    void Work();
    void Produce(size_t index);
    // With the lock held.
    void Drop(Job& job);

    std::vector<Job> jobs_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t next_ = 0;     // the next job a thread takes
    size_t writing_ = 0;  // the job the writer takes blocks from (or took last)
    int64_t ahead_ = 0;   // bytes queued by jobs after it
    bool stop_ = false;
};

// The number of threads for compressing: `wanted`, or all cores for 0.
int CompressionThreadCount(int wanted);
