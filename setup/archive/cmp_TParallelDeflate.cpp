#include "archive/cmp_TParallelDeflate.h"

#include <algorithm>
#include <memory>

#include "archive/cmp_EQrvlCompress.h"
#include "vcl/classes/filestream.h"

namespace {

// Thrown through DeflateSource to drop a job when the threads stop.
struct Stopped {};

}  // namespace

int CompressionThreadCount(int wanted) {
    if (wanted > 0) return wanted;
    return std::max(1, int(std::thread::hardware_concurrency()));
}

TParallelDeflate::TParallelDeflate(std::vector<TDeflateJob> jobs, int threads) {
    jobs_.resize(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) jobs_[i].Work = std::move(jobs[i]);
    const int count = std::min<int>(std::max(threads, 1), int(jobs_.size()));
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
}

TParallelDeflate::~TParallelDeflate() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void TParallelDeflate::Work() {
    for (;;) {
        size_t index;
        {
            std::lock_guard lock(mutex_);
            if (stop_ || next_ >= jobs_.size()) return;
            index = next_++;
        }
        try {
            Produce(index);
        } catch (const Stopped&) {
            return;
        } catch (...) {
            std::lock_guard lock(mutex_);
            jobs_[index].Error = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            jobs_[index].Done = true;
        }
        changed_.notify_all();
    }
}

void TParallelDeflate::Produce(size_t index) {
    Job& job = jobs_[index];
    std::unique_ptr<TFileStream> source;
    try {
        source = std::make_unique<TFileStream>(job.Work.Path, fmOpenRead | fmShareDenyNone);
    } catch (const EStreamError&) {
        throw EQrvlCompress("Cannot open the file %s", {job.Work.Path});
    }
    DeflateSource(*source, job.Work.Size, job.Work.Level, job.Work.Path, [&](const TDeflatedBlock& made) {
        Block block;
        block.Bytes.assign(made.Bytes.begin(), made.Bytes.end());
        block.SourceRead = made.SourceRead;
        block.SourcePosition = made.SourcePosition;
        block.Last = made.Last;
        const auto size = int64_t(block.Bytes.size());
        std::unique_lock lock(mutex_);
        // The member being written waits only for the writer; the ones
        // ahead of it wait while they hold more than their share.
        changed_.wait(lock, [&] {
            if (stop_) return true;
            if (index == writing_) return job.Queue.size() < kQueuedBlocks;
            return index < writing_ || ahead_ + size <= kAheadBytes || job.Queue.empty();
        });
        if (stop_) throw Stopped();
        if (index != writing_) ahead_ += size;
        job.Queue.push_back(std::move(block));
        lock.unlock();
        changed_.notify_all();
    });
}

void TParallelDeflate::Take(size_t index, const std::function<void(const TDeflatedBlock&)>& sink) {
    Job& job = jobs_.at(index);
    {
        std::lock_guard lock(mutex_);
        writing_ = index;
        // What this job queued ahead now belongs to the member being written.
        for (const Block& block : job.Queue) ahead_ -= int64_t(block.Bytes.size());
    }
    changed_.notify_all();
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
