#pragma once
// TParallelDeflate: members compressed on several threads ahead of the
// thread that writes the archive (the members of one add, or of a whole
// build that adds its files one at a time). A member is one piece of work,
// or, when it is large, one piece per chunk (cmp_TZlibCodec.h), so that
// the threads share a large member too. Each member is still one zlib
// stream made by the same calls on the same input as DeflateSource makes
// it, and the writer takes the members in their declared order, so the
// archive is the same, byte for byte, whatever the number of threads.
//
//   TParallelDeflate deflate(jobs, 2);
//   for (size_t i = 0; i < jobs.size(); ++i) deflate.Take(i, [&](const TDeflatedBlock& b) { write(b); });
//
// Memory stays bounded: the member being written queues at most a few
// blocks (or chunks), the members ahead of it at most kAheadBytes
// together; a thread whose piece would pass that waits.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "archive/cmp_TZlibCodec.h"

class TFileStream;

struct TDeflateJob {
    std::string Path;  // the source file, opened for reading with others allowed to read and write
    int64_t Size = 0;  // the size its header records
    int Level = 9;     // zlib's level
};

class TParallelDeflate {
public:
    static constexpr int64_t kAheadBytes = 16 << 20;
    static constexpr size_t kQueuedBlocks = 4;  // of the member being written
    static constexpr size_t kQueuedChunks = 8;  // of a large member being written

    // Starts `threads` threads (at least one) on `jobs`.
    TParallelDeflate(std::vector<TDeflateJob> jobs, int threads);
    // Stops the threads (a piece in progress is dropped) and waits for them.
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
    void Take(size_t index, const TDeflateSink& sink);

    size_t JobCount() const { return jobs_.size(); }
    // The first job at `from` or after it with the path, size and level of
    // `wanted`.
    std::optional<size_t> Find(const TDeflateJob& wanted, size_t from) const;

    // Whether `jobs` give the threads more than one piece to share: worth
    // starting them.
    static bool WorthSharing(const std::vector<TDeflateJob>& jobs);

private:
    // A thread's piece of work: a whole member, or chunk `Chunk` of one.
    struct Piece {
        size_t Job = 0;
        int64_t Chunk = -1;  // -1: the whole member
    };
    struct Block {
        std::vector<uint8_t> Bytes;
        int64_t SourceRead = 0, SourcePosition = 0;
        bool Last = false;
    };
    struct Chunk {
        bool Ready = false;  // made, or failed
        TDeflatedChunk Made;
        std::exception_ptr Error;
    };
    struct Job {
        TDeflateJob Work;
        std::deque<Block> Queue;    // a whole member's blocks not yet written
        std::vector<Chunk> Chunks;  // a large member's chunks, by number
        size_t NextChunk = 0;       // the chunk the writer waits for
        int64_t AheadBytes = 0;     // of Queue or Chunks, counted in ahead_
        bool Done = false;          // a whole member made, or failed
        bool Dropped = false;
        std::exception_ptr Error;   // a whole member's
    };
    // A thread's own: the source it read last, kept open for that member's
    // next chunk, and its chunk deflater.
    struct Worker {
        size_t Job = 0;
        std::unique_ptr<TFileStream> Source;
        TChunkDeflater Deflater;
    };

    void Work();
    void ProduceWhole(size_t index);
    void ProduceChunk(size_t index, int64_t number, Worker& worker);
    void TakeWhole(Job& job, const TDeflateSink& sink);
    void TakeChunks(Job& job, const TDeflateSink& sink);
    // With the lock held.
    void Drop(Job& job);

    std::vector<Job> jobs_;
    std::vector<Piece> pieces_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t next_ = 0;     // the next piece a thread takes
    size_t writing_ = 0;  // the job the writer takes blocks from (or took last)
    int64_t ahead_ = 0;   // bytes queued ahead of what the writer waits for
    bool stop_ = false;
    // Buffers of chunks the writer took, for the next chunks (a few; so
    // that a large member does not allocate a buffer per chunk).
    std::vector<std::vector<uint8_t>> spare_;
};

// The number of threads for compressing: `wanted`, or all cores for 0.
int CompressionThreadCount(int wanted);
