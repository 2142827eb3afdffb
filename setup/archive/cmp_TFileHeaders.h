#pragma once
// TFileHeaders: the header table of an archive in memory, and its reading
// and writing.
//
// Single-file archive: count (int32) and spanned flag 0 at the start, then
// each header directly followed by its member's data; the next header
// position of each header says where the next one starts. Split archive
// (flag 1): all headers one after the other from offset 5 of the first
// volume, then the members' data over the volumes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/cmp_TFileHeader.h"
#include "archive/cmp_TlzhFileStats.h"
#include "vcl/classes/strings.h"

class TFileHeaders {
public:
    int Count() const { return static_cast<int>(headers_.size()); }
    // EQrvlCompress "%d is an invalid TFileHeader index in
    // TFileHeaders.GetFileHeaders" outside 0..Count-1.
    TFileHeader& GetFileHeaders(int index);
    const TFileHeader& GetFileHeaders(int index) const;

    // Only a valid header is added: EQrvlCompress "Tried to add an invalid
    // file header". A header's name is what it was made or read with: the
    // table is never renamed through GetFileHeaders (FindByName's index).
    void Add(TFileHeader header);
    void Clear();
    // Headers made from source entries, numbered 1, 2, ... in every call;
    // without `keepExisting` the table is emptied first.
    void AddSourceEntries(const TStrings& entries, bool keepExisting);
    // The first member named like the entry's path (its first 100
    // characters, as names are stored), ignoring case; -1 when none is.
    int FindByName(const std::string& entry) const;

    // Sizes, compressed sizes and their ratio into `stats`; its running
    // totals and done flag are reset. The sums are kept between calls while
    // no header is reached through the non-const GetFileHeaders.
    void Totals(TlzhFileStats& stats) const;
    int64_t TotalSize() const;
    int64_t TotalCompressedSize() const;

    // Reads the table of the archive at `offset` of `stream`. A count or a
    // header position that does not fit the stream (or points backwards),
    // and in a single-file archive a member whose stream does not lie
    // between its header and the next one with its compressed size, raise
    // EQrvlCompress with the corrupt-archive text: a table that lies is
    // refused before anything is extracted, and the table is left empty.
    void ReadTable(TStream& stream, int64_t offset);
    // Count and flag at position 0, and in a split archive every header,
    // each with its next header position set to its own position + 176.
    void WriteTable(TStream& stream);

    bool Spanned = false;

private:
    // The `count` headers after the count and flag (ReadTable's loop).
    void ReadHeaders(TStream& stream, int64_t offset, int32_t count);

    std::vector<TFileHeader> headers_;
    // The first header of each name, by AnsiTextKey of the name: the
    // lookup of one member among thousands is not a comparison with each.
    std::unordered_map<std::string, int> firstByName_;
    // The same index by each name exactly as it is stored.
    std::unordered_map<std::string, int> byExactName_;
    // Sizes and compressed sizes summed, until a header may have changed.
    struct Sums {
        int64_t size = 0;
        int64_t compressed = 0;
    };
    const Sums& KnownSums() const;
    mutable std::optional<Sums> sums_;
};
