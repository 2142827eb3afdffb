#pragma once
// The B+ trees of a help file: the internal directory and the indexes of
// topics (|CONTEXT, |TTLBTREE, |KWBTREE) are each one header followed by
// fixed-size pages, leaf pages holding the entries in key order and index
// pages above them leading to the leaf where a key lies.
//
// Header (38 bytes): magic 0x293B, flags, page size, a 16-byte description
// of the entries, 0, page splits (0), root page, 0xFFFF, page count, level
// count, entry count.
// Leaf page: free bytes at its end, entry count, previous and next leaf
// (0xFFFF at either end), then each entry's key and value.
// Index page: free bytes, entry count, the first child page, then for each
// further child its first key and its page number.
// Leaves are numbered first, then each index level upwards; the root is the
// last page.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace hlp {

struct TBTreeEntry {
    std::string key;    // the key as stored (a NUL-terminated name, a 32-bit number, ...)
    std::string value;  // the rest of the leaf entry
};

struct TBTreeLayout {
    uint16_t flags = 0x0002;
    uint16_t pageSize = 0x0800;
    std::string structure;  // the entry description, such as "z4" or "L4"
};

// An entry larger than a page.
class EBTreeEntryTooLarge : public std::length_error {
public:
    using std::length_error::length_error;
};

// The tree of `entries`, which must already be in the tree's key order.
// `leafStarts`, when given, receives the number of the first entry of each
// leaf page (leaf pages are pages 0, 1, ...).
std::string BuildBTree(const TBTreeLayout& layout, const std::vector<TBTreeEntry>& entries,
                       std::vector<size_t>* leafStarts = nullptr);

}  // namespace hlp
