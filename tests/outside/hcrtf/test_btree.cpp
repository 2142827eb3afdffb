// The B+ trees of the help file: page bytes against the format, and a
// reader's walk from the root to every key through trees of one and several
// levels.

#include <gtest/gtest.h>

#include "btree.h"
#include "byte_writer.h"
#include "hlp_bytes.h"

using hlptest::Bytes;
using hlptest::U16;
using hlptest::U32;
using hlptest::Z;

namespace {

// The size of the tree header in bytes. Page n starts at kHeader + n * pageSize, which is how Find
// and the tests below locate pages.
constexpr size_t kHeader = 38;

// Each key is "|f" plus four zero-padded digits, so keys sort in the same order as i. With its NUL
// a key is 7 bytes, and with its 4-byte value a leaf entry is 11 bytes.
std::vector<hlp::TBTreeEntry> NamedEntries(int count) {
    std::vector<hlp::TBTreeEntry> entries;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "|f%04d", i);
        hlp::TBytes value;
        value.U32(static_cast<uint32_t>(1000 + i));
        // The key keeps its terminating NUL, so callers that want the bare name strip it with Z.
        entries.push_back({std::string(name) + '\0', value.Take()});
    }
    return entries;
}

// Finds `name` the way a reader does: down the index pages (the child before
// the first key above the name), then along the leaf.
std::optional<uint32_t> Find(const std::string& tree, const std::string& name) {
    // Header fields: the page size is at 4, the root page at 26 and the level count at 32. The
    // level count includes the leaf level, so the loop goes down through levels minus one index
    // pages.
    const uint32_t pageSize = U16(tree, 4);
    uint32_t page = U16(tree, 26);
    for (uint32_t level = U16(tree, 32); level > 1; --level) {
        const size_t at = kHeader + page * pageSize;
        // An index page has a 6-byte header that ends with the child before its first key. Each
        // index entry is a NUL-terminated key followed by a 2-byte child, so it takes the key size
        // plus 3 bytes.
        uint32_t child = U16(tree, at + 4);
        size_t entry = at + 6;
        for (uint32_t i = 0; i < U16(tree, at + 2); ++i) {
            const std::string key = Z(tree, entry);
            // A key equal to the name still moves to that key's child, so a name that opens a leaf
            // is looked for in that leaf and not in the leaf to its left.
            if (key > name) break;
            child = U16(tree, entry + key.size() + 1);
            entry += key.size() + 3;
        }
        page = child;
    }
    const size_t at = kHeader + page * pageSize;
    // A leaf has an 8-byte header of free bytes, count, previous leaf and next leaf. Each entry is
    // a key, its NUL and a 4-byte value.
    size_t entry = at + 8;
    for (uint32_t i = 0; i < U16(tree, at + 2); ++i) {
        const std::string key = Z(tree, entry);
        if (key == name) return U32(tree, entry + key.size() + 1);
        entry += key.size() + 5;
    }
    return std::nullopt;
}

TEST(BTree, OneLeafPageHoldsTheEntriesAfterTheHeader) {
    // The keys are built with explicit lengths so that their NUL bytes stay in the strings.
    const std::string tree = hlp::BuildBTree({0x0402, 0x0400, "z4"}, {{std::string("|SYSTEM\0", 8), Bytes({0x10, 0, 0, 0})},
                                                                        {std::string("|TOPIC\0", 7), Bytes({0x20, 1, 0, 0})}});
    ASSERT_EQ(tree.size(), kHeader + 0x400);
    const std::string header = Bytes({0x3B, 0x29, 0x02, 0x04, 0x00, 0x04, 'z', '4', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 1, 0, 1, 0, 2, 0, 0, 0});
    EXPECT_EQ(tree.substr(0, kHeader), header);
    const std::string entries = std::string("|SYSTEM\0", 8) + Bytes({0x10, 0, 0, 0}) + std::string("|TOPIC\0", 7) +
                                Bytes({0x20, 1, 0, 0});
    // The two entries take 8 + 4 + 7 + 4 = 23 bytes, leaving 1024 - 8 - 23 = 993 (0x3E1) free. A
    // lone leaf has 0xFFFF for both neighbours.
    const uint32_t unused = 0x400 - 8 - static_cast<uint32_t>(entries.size());
    EXPECT_EQ(tree.substr(kHeader, 8),
              Bytes({static_cast<int>(unused & 0xFF), static_cast<int>(unused >> 8), 2, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(tree.substr(kHeader + 8, entries.size()), entries);
    EXPECT_EQ(tree.find_first_not_of('\0', kHeader + 8 + entries.size()), std::string::npos);
}

TEST(BTree, AnEmptyTreeIsOneEmptyLeaf) {
    const std::string tree = hlp::BuildBTree({0x0002, 0x0800, "L4"}, {});
    ASSERT_EQ(tree.size(), kHeader + 0x800);
    EXPECT_EQ(U16(tree, 30), 1u);  // pages
    EXPECT_EQ(U16(tree, 32), 1u);  // levels
    // With no entries, 0x800 - 8 = 0x7F8 bytes are free and the count is zero.
    EXPECT_EQ(tree.substr(kHeader, 8), Bytes({0xF8, 0x07, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(BTree, ManyEntriesMakeLinkedLeavesUnderIndexLevelsAndEveryKeyIsFound) {
    struct Case {
        int entries;
        uint16_t pageSize;
        uint32_t levels;
    };
    // 11 bytes per entry: 5 leaf entries in a 64-byte page, 6 index entries.
    for (const Case& c : {Case{5, 64, 1}, Case{6, 64, 2}, Case{30, 64, 2}, Case{40, 64, 3}, Case{400, 64, 4},
                          Case{300, 1024, 2}}) {
        const std::vector<hlp::TBTreeEntry> entries = NamedEntries(c.entries);
        std::vector<size_t> leafStarts;
        const std::string tree = hlp::BuildBTree({0x0002, c.pageSize, "z4"}, entries, &leafStarts);
        const uint32_t pages = U16(tree, 30);
        ASSERT_EQ(tree.size(), kHeader + pages * c.pageSize) << c.entries;
        // A 64-byte leaf has 56 bytes after its header, room for five 11-byte entries. Six entries
        // therefore need two leaves under an index root.
        EXPECT_EQ(U16(tree, 32), c.levels) << c.entries;
        EXPECT_EQ(U32(tree, 34), static_cast<uint32_t>(c.entries));
        EXPECT_EQ(U16(tree, 26), pages - 1) << "the root is the last page";
        // The leaves are pages 0.. in order, linked both ways, holding every entry once.
        uint32_t seen = 0;
        for (size_t leaf = 0; leaf < leafStarts.size(); ++leaf) {
            const size_t at = kHeader + leaf * c.pageSize;
            EXPECT_EQ(U16(tree, at + 4), leaf == 0 ? 0xFFFFu : leaf - 1);
            EXPECT_EQ(U16(tree, at + 6), leaf + 1 == leafStarts.size() ? 0xFFFFu : leaf + 1);
            EXPECT_EQ(leafStarts[leaf], seen);
            const uint32_t count = U16(tree, at + 2);
            // For a full 64-byte leaf of five entries this is 64 - 8 - 55 = 1.
            EXPECT_EQ(U16(tree, at), c.pageSize - 8 - count * 11) << "free bytes";
            seen += count;
        }
        EXPECT_EQ(seen, static_cast<uint32_t>(c.entries));
        for (int i = 0; i < c.entries; ++i)
            EXPECT_EQ(Find(tree, Z(entries[i].key, 0)), std::optional<uint32_t>(1000 + i)) << c.entries << " " << i;
        // "|f" sorts before every key and "|zzz" after every key, so both ends of the leaf chain
        // are searched and neither finds a match.
        EXPECT_EQ(Find(tree, "|f"), std::nullopt);
        EXPECT_EQ(Find(tree, "|zzz"), std::nullopt);
    }
}

TEST(BTree, AnEntryLargerThanAPageIsRefused) {
    // The 61 key bytes and 4 value bytes exceed the 56 bytes a 64-byte leaf has after its header.
    EXPECT_THROW(hlp::BuildBTree({0x0002, 64, "z4"}, {{std::string(60, 'x') + '\0', "1234"}}), hlp::EBTreeEntryTooLarge);
}

}  // namespace
