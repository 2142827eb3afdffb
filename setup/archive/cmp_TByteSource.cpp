/*
 * Wraps a stream so that position 0 is the archive's first byte: seeks and sizes are shifted by
 * the offset, and an optional length caps reads and Size.
 */
#include "archive/cmp_TByteSource.h"

#include <algorithm>

#include "vcl/classes/filestream.h"

TByteSource::TByteSource(std::unique_ptr<TStream> stream, int64_t offset, std::string name, int64_t length)
    : stream_(std::move(stream)), offset_(offset), name_(std::move(name)), length_(length) {
    stream_->SetPosition(offset_);
}

int32_t TByteSource::Read(void* buffer, int32_t count) {
    // With length 1000, position 990 and count 64, only 10 bytes are read; at or past the length,
    // none are.
    if (length_ >= 0) count = int32_t(std::clamp<int64_t>(length_ - Position(), 0, count));
    return count > 0 ? stream_->Read(buffer, count) : 0;
}

int32_t TByteSource::Write(const void* buffer, int32_t count) { return stream_->Write(buffer, count); }

int64_t TByteSource::Seek(int64_t offset, TSeekOrigin origin) {
    switch (origin) {
    case soBeginning: return stream_->Seek(offset_ + offset, soBeginning) - offset_;
    case soCurrent: return stream_->Seek(offset, soCurrent) - offset_;
    default: return stream_->Seek(offset, soEnd) - offset_;
    }
}

int64_t TByteSource::Size() {
    // A 1000-byte stream with offset 200 gives 800, or 500 for length 500; an offset past the end
    // gives 0, never a negative size.
    const int64_t size = std::max<int64_t>(stream_->Size() - offset_, 0);
    return length_ >= 0 ? std::min(size, length_) : size;
}

void TByteSource::SetSize(int64_t size) { stream_->SetSize(offset_ + size); }

std::unique_ptr<TByteSource> OpenByteSource(const std::string& fileName, uint16_t mode, int64_t offset,
                                            int64_t length) {
    return std::make_unique<TByteSource>(std::make_unique<TFileStream>(fileName, mode), offset, fileName, length);
}
