#include "archive/cmp_TFileHeaders.h"

#include "archive/cmp_EQrvlCompress.h"
#include "support/routines_Strings.h"
#include "vcl/system/ansistrings.h"

namespace {

// In a single-file archive a member's stream follows its header at
// `position`, ends before the next header at `next` and inside the archive
// of `size` bytes, and is as long as its compressed size says.
bool MemberLiesInPlace(const TFileHeaderRecord& r, int64_t position, int64_t next, int64_t size) {
    const int64_t start = r.DataStart, end = r.EndPosition;
    return r.Size >= 0 && r.CompressedSize >= 0 && start >= position + kFileHeaderSize &&
           end == start + r.CompressedSize - 1 && end < next && end < size;
}

}  // namespace

TFileHeader& TFileHeaders::GetFileHeaders(int index) {
    if (index < 0 || index >= Count())
        throw EQrvlCompress("%d is an invalid TFileHeader index in TFileHeaders.GetFileHeaders", {index});
    sums_.reset();  // the caller may change the sizes
    return headers_[static_cast<size_t>(index)];
}

const TFileHeader& TFileHeaders::GetFileHeaders(int index) const {
    if (index < 0 || index >= Count())
        throw EQrvlCompress("%d is an invalid TFileHeader index in TFileHeaders.GetFileHeaders", {index});
    return headers_[static_cast<size_t>(index)];
}

void TFileHeaders::Add(TFileHeader header) {
    if (!header.Valid()) throw EQrvlCompress("Tried to add an invalid file header");
    const int first = firstByName_.try_emplace(AnsiTextKey(header.Record.Name), Count()).first->second;
    byExactName_.try_emplace(header.Record.Name, first);
    if (sums_) {
        sums_->size += header.Record.Size;
        sums_->compressed += header.Record.CompressedSize;
    }
    headers_.push_back(std::move(header));
}

void TFileHeaders::Clear() {
    headers_.clear();
    firstByName_.clear();
    byExactName_.clear();
    sums_.reset();
}

void TFileHeaders::AddSourceEntries(const TStrings& entries, bool keepExisting) {
    // Made first and added together, so that a missing file leaves the
    // table as it was.
    std::vector<TFileHeader> made;
    for (int i = 0; i < entries.Count(); ++i) {
        made.push_back(TFileHeader::FromSource(entries.Strings(i)));
        made.back().Record.FileNumber = i + 1;
        if (!made.back().Valid()) throw EQrvlCompress("Tried to add an invalid file header");
    }
    if (!keepExisting) Clear();
    for (TFileHeader& header : made) Add(std::move(header));
}

int TFileHeaders::FindByName(const std::string& entry) const {
    // Names are stored cut to their first 100 characters: a longer path
    // finds its member by that part.
    const std::string name = EntryPath(entry).substr(0, kMaxMemberName);
    // Mostly the entry is the name as it was written: its sort key is
    // made only for another spelling.
    if (const auto exact = byExactName_.find(name); exact != byExactName_.end()) return exact->second;
    const auto found = firstByName_.find(AnsiTextKey(name));
    return found == firstByName_.end() ? -1 : found->second;
}

const TFileHeaders::Sums& TFileHeaders::KnownSums() const {
    if (!sums_) {
        sums_.emplace();
        for (const TFileHeader& h : headers_) {
            sums_->size += h.Record.Size;
            sums_->compressed += h.Record.CompressedSize;
        }
    }
    return *sums_;
}

int64_t TFileHeaders::TotalSize() const { return KnownSums().size; }

int64_t TFileHeaders::TotalCompressedSize() const { return KnownSums().compressed; }

void TFileHeaders::Totals(TlzhFileStats& stats) const {
    // The record's fields are 32-bit: the engine keeps archives below 2 GB.
    stats.TotalUnpackedSize = static_cast<int32_t>(TotalSize());
    stats.TotalPackedSize = static_cast<int32_t>(TotalCompressedSize());
    stats.TotalPackRatio = PercentByte(TotalCompressedSize(), TotalSize());
    stats.TotalBytesDone = 0;
    stats.TotalPercentDone = 0;
    stats.Done = false;
}

void TFileHeaders::ReadTable(TStream& stream, int64_t offset) {
    Clear();
    stream.SetPosition(offset);
    uint8_t start[5];
    if (stream.Read(start, 5) != 5) throw EQrvlCompress("Could not read the file header count for the compressed file");
    const int32_t count = int32_t(uint32_t(start[0]) | uint32_t(start[1]) << 8 | uint32_t(start[2]) << 16 |
                                  uint32_t(start[3]) << 24);
    Spanned = start[4] != 0;
    // Every header takes 176 bytes after the first five: a count that the
    // stream cannot hold is refused before anything is read.
    const int64_t available = stream.Size() - offset - 5;
    if (count < 0 || count > available / kFileHeaderSize) throw EQrvlCompress(kCorruptArchiveMessage);
    headers_.reserve(static_cast<size_t>(count));
    try {
        ReadHeaders(stream, offset, count);
    } catch (...) {
        Clear();  // a table that cannot be read whole is not half kept
        throw;
    }
}

void TFileHeaders::ReadHeaders(TStream& stream, int64_t offset, int32_t count) {
    int64_t position = 5;
    for (int32_t i = 0; i < count; ++i) {
        stream.SetPosition(offset + position);
        TFileHeader header;
        header.ReadFrom(stream);
        Add(std::move(header));
        // The next header lies at or after the end of this one, and inside
        // the stream (the last one may point at the very end).
        const int64_t next = headers_.back().Record.NextHeader;
        if (next < position + kFileHeaderSize || offset + next > stream.Size())
            throw EQrvlCompress(kCorruptArchiveMessage);
        if (!Spanned && !MemberLiesInPlace(headers_.back().Record, position, next, stream.Size() - offset))
            throw EQrvlCompress(kCorruptArchiveMessage);
        position = next;
    }
}

void TFileHeaders::WriteTable(TStream& stream) {
    stream.SetPosition(0);
    const int32_t count = Count();
    const uint8_t start[5] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24),
                              uint8_t(Spanned ? 1 : 0)};
    if (stream.Write(start, 5) != 5) throw EQrvlCompress("Could not write the file headers for the compressed file");
    if (!Spanned) return;
    for (int i = 0; i < count; ++i) {
        headers_[size_t(i)].Record.NextHeader = 5 + (i + 1) * kFileHeaderSize;
        headers_[size_t(i)].WriteTo(stream);
    }
}
