#include "archive/cmp_TParallelDeflate.h"

#include <algorithm>
#include <memory>

#include "archive/cmp_EQrvlCompress.h"
#include "vcl/classes/filestream.h"

namespace {

// Thrown through DeflateSource to leave a job when the threads stop or
// the job was dropped.
struct Stopped {};
struct DroppedJob {};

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
            if (jobs_[index].Dropped) {
                jobs_[index].Done = true;
                continue;
            }
        }
        try {
            Produce(index);
        } catch (const Stopped&) {
            return;
        } catch (const DroppedJob&) {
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
            if (stop_ || job.Dropped) return true;
            if (index == writing_) return job.Queue.size() < kQueuedBlocks;
            return ahead_ + size <= kAheadBytes || job.Queue.empty();
        });
        if (stop_) throw Stopped();
        if (job.Dropped) throw DroppedJob();
        if (index != writing_) {
            ahead_ += size;
            job.AheadBytes += size;
        }
        job.Queue.push_back(std::move(block));
        lock.unlock();
        changed_.notify_all();
    });
}

void TParallelDeflate::Take(size_t index, const std::function<void(const TDeflatedBlock&)>& sink) {
    Job& job = jobs_.at(index);
    {
        std::lock_guard lock(mutex_);
        for (size_t passed = writing_; passed < index; ++passed) Drop(jobs_[passed]);
        writing_ = index;
        // What this job queued ahead now belongs to the member being written.
        ahead_ -= job.AheadBytes;
        job.AheadBytes = 0;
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

void TParallelDeflate::Drop(Job& job) {
    if (job.Done && job.Queue.empty()) return;  // taken whole
    job.Dropped = true;
    ahead_ -= job.AheadBytes;
    job.AheadBytes = 0;
    job.Queue.clear();
}

std::optional<size_t> TParallelDeflate::Find(const TDeflateJob& wanted, size_t from) const {
    for (size_t i = from; i < jobs_.size(); ++i) {
        const TDeflateJob& job = jobs_[i].Work;
        if (job.Path == wanted.Path && job.Size == wanted.Size && job.Level == wanted.Level) return i;
    }
    return std::nullopt;
}
