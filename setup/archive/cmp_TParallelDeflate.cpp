/*
 * Compresses archive members on worker threads while one writer thread takes them in their
 * declared order. The constructor turns each job into pieces: one per small member, or one per
 * chunk of a large one. Threads claim pieces in that order under a single mutex. A whole member's
 * blocks go to a per-job queue; a chunk goes to its numbered slot. Take moves writing_ forward,
 * drops the jobs it passes, and drains the queue or the chunks. Every change is announced on
 * changed_: producers wait there for room under kQueuedBlocks, kQueuedChunks and kAheadBytes, and
 * the writer waits there for data.
 */
#include "archive/cmp_TParallelDeflate.h"

#include <algorithm>

#include "archive/cmp_EQrvlCompress.h"
#include "vcl/classes/filestream.h"

namespace {

// Thrown through a piece to leave it when the threads stop or its job was
// dropped.
struct Stopped {};
struct DroppedJob {};

// Opens the source so that others may still read and write it, and turns a stream error into the
// archive's own message naming the path.
std::unique_ptr<TFileStream> OpenJobSource(const std::string& path) {
    try {
        return std::make_unique<TFileStream>(path, fmOpenRead | fmShareDenyNone);
    } catch (const EStreamError&) {
        throw EQrvlCompress("Cannot open the file %s", {path});
    }
}

}  // namespace

int CompressionThreadCount(int wanted) {
    if (wanted > 0) return wanted;
    // hardware_concurrency may report 0, so at least one thread is returned.
    return std::max(1, int(std::thread::hardware_concurrency()));
}

bool TParallelDeflate::WorthSharing(const std::vector<TDeflateJob>& jobs) {
    // A small member is one piece no matter how many threads there are, so a single job is only
    // worth sharing when it is split into chunks.
    return jobs.size() > 1 || (jobs.size() == 1 && DeflatedInChunks(jobs[0].Size));
}

// Pieces are listed job by job and chunk by chunk, in the order the writer needs them. For
// example, a small job 0 and a three-chunk job 1 give {0,-1}, {1,0}, {1,1}, {1,2}.
TParallelDeflate::TParallelDeflate(std::vector<TDeflateJob> jobs, int threads) {
    jobs_.resize(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        Job& job = jobs_[i];
        job.Work = std::move(jobs[i]);
        if (!DeflatedInChunks(job.Work.Size)) {
            pieces_.push_back({i, -1});
            continue;
        }
        const int64_t count = DeflateChunkCount(job.Work.Size);
        job.Chunks.resize(size_t(count));
        for (int64_t k = 0; k < count; ++k) pieces_.push_back({i, k});
    }
    // There are never more threads than pieces: 8 wanted for 2 pieces starts 2. With no jobs, no
    // thread starts.
    const int count = std::min<int>(std::max(threads, 1), int(pieces_.size()));
    // jobs_ and pieces_ are complete before any thread starts and are never resized afterwards, so
    // the threads' references into them stay valid.
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
}

TParallelDeflate::~TParallelDeflate() {
    {
        std::lock_guard lock(mutex_);
        // stop_ is set under the lock so that no producer checking its wait condition misses it.
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void TParallelDeflate::Work() {
    Worker worker;
    for (;;) {
        Piece piece;
        {
            std::lock_guard lock(mutex_);
            // next_ only grows, so each piece is claimed by exactly one thread.
            if (stop_ || next_ >= pieces_.size()) return;
            piece = pieces_[next_++];
            // The pieces of a dropped job are skipped without any work; the lock is released as
            // the loop goes on.
            if (jobs_[piece.Job].Dropped) continue;
        }
        // A source is kept open only from one chunk of its member to the next.
        if (piece.Chunk < 0 || piece.Job != worker.Job) worker.Source.reset();
        try {
            if (piece.Chunk < 0)
                ProduceWhole(piece.Job);
            else
                ProduceChunk(piece.Job, piece.Chunk, worker);
        } catch (const Stopped&) {
            return;
        } catch (const DroppedJob&) {
        } catch (...) {
            std::lock_guard lock(mutex_);
            Job& job = jobs_[piece.Job];
            if (piece.Chunk < 0) {
                job.Error = std::current_exception();
            } else {
                job.Chunks[size_t(piece.Chunk)].Error = std::current_exception();
                job.Chunks[size_t(piece.Chunk)].Ready = true;
            }
        }
        // A whole member is marked Done however its piece ended, so TakeWhole stops waiting for
        // it.
        if (piece.Chunk < 0) {
            std::lock_guard lock(mutex_);
            jobs_[piece.Job].Done = true;
        }
        changed_.notify_all();
    }
}

void TParallelDeflate::ProduceWhole(size_t index) {
    Job& job = jobs_[index];
    const std::unique_ptr<TFileStream> source = OpenJobSource(job.Work.Path);
    DeflateSource(*source, job.Work.Size, job.Work.Level, job.Work.Path, [&](const TDeflatedBlock& made) {
        Block block;
        // The block's bytes are copied into an owned vector because the block stays queued after
        // the callback returns.
        block.Bytes.assign(made.Bytes.begin(), made.Bytes.end());
        block.SourceRead = made.SourceRead;
        block.SourcePosition = made.SourcePosition;
        block.Last = made.Last;
        const auto size = int64_t(block.Bytes.size());
        std::unique_lock lock(mutex_);
        // The member being written waits only for the writer; the ones
        // ahead of it wait while they hold more than their share.
        changed_.wait(lock, [&] {
            if (stop_ || job.Dropped) return true;
            if (index == writing_) return job.Queue.size() < kQueuedBlocks;
            // A member ahead of the writer may always hold one block even when that block alone is
            // over budget. For example, with ahead_ at 15 MiB and a 2 MiB block, it waits only if
            // its queue is not empty.
            return ahead_ + size <= kAheadBytes || job.Queue.empty();
        });
        if (stop_) throw Stopped();
        if (job.Dropped) throw DroppedJob();
        // Blocks of the member being written are not counted in ahead_; whatever it queued while
        // ahead is taken off in Take.
        if (index != writing_) {
            ahead_ += size;
            job.AheadBytes += size;
        }
        job.Queue.push_back(std::move(block));
        lock.unlock();
        changed_.notify_all();
    });
}

void TParallelDeflate::ProduceChunk(size_t index, int64_t number, Worker& worker) {
    Job& job = jobs_[index];
    if (!worker.Source) {
        worker.Source = OpenJobSource(job.Work.Path);
        worker.Job = index;
    }
    TDeflatedChunk made;
    {
        std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            made.Bytes = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    // Deflating runs outside the lock; only the spare buffer and the results are shared.
    worker.Deflater.Deflate(*worker.Source, 0, job.Work.Size, number, job.Work.Level, job.Work.Path, made);
    // After its member's last chunk the source is closed, because no later piece of that member
    // exists.
    if (number + 1 == int64_t(job.Chunks.size())) worker.Source.reset();
    const auto size = int64_t(made.Bytes.size());
    std::unique_lock lock(mutex_);
    // The member being written queues a few chunks past the one the writer
    // waits for (which always goes in, so that it can go on); the ones
    // ahead of it wait while the queues hold more than their share.
    changed_.wait(lock, [&] {
        if (stop_ || job.Dropped) return true;
        // With NextChunk 3, chunks 3 through 10 go in and chunk 11 waits.
        if (index == writing_) return size_t(number) < job.NextChunk + kQueuedChunks;
        return ahead_ + size <= kAheadBytes;
    });
    if (stop_) throw Stopped();
    if (job.Dropped) throw DroppedJob();
    // Unlike whole blocks, chunk bytes are counted even for the member being written; TakeChunks
    // removes them as it takes each chunk.
    ahead_ += size;
    job.AheadBytes += size;
    Chunk& chunk = job.Chunks[size_t(number)];
    chunk.Made = std::move(made);
    chunk.Ready = true;
    lock.unlock();
    changed_.notify_all();
}

void TParallelDeflate::Take(size_t index, const TDeflateSink& sink) {
    // at() throws for an unknown index before any state changes.
    Job& job = jobs_.at(index);
    {
        std::lock_guard lock(mutex_);
        // For example, with writing_ at 2, Take(5) drops jobs 2, 3 and 4. Drop leaves alone any of
        // them that were already fully taken.
        for (size_t passed = writing_; passed < index; ++passed) Drop(jobs_[passed]);
        writing_ = index;
        if (job.Chunks.empty()) {
            // What this member queued ahead now belongs to the member being
            // written.
            ahead_ -= job.AheadBytes;
            job.AheadBytes = 0;
        }
    }
    // Wakes the producers of dropped jobs, which then throw DroppedJob, and the producer of the
    // member now being written, whose limit has changed.
    changed_.notify_all();
    if (job.Chunks.empty())
        TakeWhole(job, sink);
    else
        TakeChunks(job, sink);
}

// The sink runs outside the lock so the threads keep working while it writes. An error is raised
// only after the queue is empty, so the blocks made before it are still written.
void TParallelDeflate::TakeWhole(Job& job, const TDeflateSink& sink) {
    for (;;) {
        Block block;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !job.Queue.empty() || job.Done; });
            if (job.Queue.empty()) {
                if (job.Error) std::rethrow_exception(job.Error);
                return;
            }
            block = std::move(job.Queue.front());
            job.Queue.pop_front();
        }
        changed_.notify_all();
        TDeflatedBlock out;
        out.Bytes = std::span<const uint8_t>(block.Bytes.data(), block.Bytes.size());
        out.SourceRead = block.SourceRead;
        out.SourcePosition = block.SourcePosition;
        out.Last = block.Last;
        sink(out);
    }
}

void TParallelDeflate::TakeChunks(Job& job, const TDeflateSink& sink) {
    TDeflateJoiner joiner(sink);
    for (size_t k = 0; k < job.Chunks.size(); ++k) {
        TDeflatedChunk made;
        {
            std::unique_lock lock(mutex_);
            // Chunks are waited for strictly in number order; a failed chunk raises its error when
            // its turn comes.
            changed_.wait(lock, [&] { return job.Chunks[k].Ready; });
            Chunk& chunk = job.Chunks[k];
            if (chunk.Error) std::rethrow_exception(chunk.Error);
            made = std::move(chunk.Made);
            chunk.Made = {};
            ahead_ -= int64_t(made.Bytes.size());
            job.AheadBytes -= int64_t(made.Bytes.size());
            // Advancing NextChunk lets the producer of chunk k+kQueuedChunks go on.
            job.NextChunk = k + 1;
        }
        changed_.notify_all();
        joiner.Add(made);
        std::lock_guard lock(mutex_);
        // At most kQueuedChunks plus the thread count buffers are kept for reuse; any beyond that
        // are freed.
        if (spare_.size() < kQueuedChunks + threads_.size()) spare_.push_back(std::move(made.Bytes));
    }
    joiner.Finish();
}

void TParallelDeflate::Drop(Job& job) {
    // A job counts as taken when its queue is finished and empty, or when all of its chunks have
    // been consumed; such a job is left as it is.
    const bool taken = job.Chunks.empty() ? job.Done && job.Queue.empty() : job.NextChunk == job.Chunks.size();
    if (taken) return;
    // Dropped makes waiting producers throw DroppedJob and makes Work skip the job's remaining
    // pieces.
    job.Dropped = true;
    ahead_ -= job.AheadBytes;
    job.AheadBytes = 0;
    job.Queue.clear();
    for (Chunk& chunk : job.Chunks) chunk.Made = {};
}

// Searches linearly from `from`, so repeated calls with an advancing start match identical jobs in
// order.
std::optional<size_t> TParallelDeflate::Find(const TDeflateJob& wanted, size_t from) const {
    for (size_t i = from; i < jobs_.size(); ++i) {
        const TDeflateJob& job = jobs_[i].Work;
        if (job.Path == wanted.Path && job.Size == wanted.Size && job.Level == wanted.Level) return i;
    }
    return std::nullopt;
}
