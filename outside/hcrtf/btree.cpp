/*
 * Lays out a B+ tree bottom up from entries already in key order. Entries are first packed into as
 * many leaf pages as they need. Each level of index pages is then built from the first keys of the
 * level below, until a single root page remains. Every page is padded to the layout's page size
 * and numbered in the order it is produced, so leaves come first and the root last.
 */
#include "btree.h"

#include "byte_writer.h"

namespace hlp {

namespace {

constexpr uint16_t kNoPage = 0xFFFF;
constexpr size_t kLeafHeader = 8;
constexpr size_t kIndexHeader = 6;

struct Child {
    std::string firstKey;
    uint16_t page;
};

std::string Page(const TBytes& content, uint16_t pageSize) {
    std::string page = content.Str();
    page.resize(pageSize, '\0');
    return page;
}

}  // namespace

std::string BuildBTree(const TBTreeLayout& layout, const std::vector<TBTreeEntry>& entries,
                       std::vector<size_t>* leafStarts) {
    const size_t pageSize = layout.pageSize;
    // Leaves: entries in order, a new page whenever the next entry does not fit.
    std::vector<std::vector<size_t>> leaves(1);
    // The list of leaves starts with one, so an empty entry list still yields a single empty leaf
    // page, which is then also the root; used counts the current leaf's bytes, header included.
    size_t used = kLeafHeader;
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t size = entries[i].key.size() + entries[i].value.size();
        if (kLeafHeader + size > pageSize) throw EBTreeEntryTooLarge("a B+ tree entry is larger than a page");
        // Example: with 1 KB pages and 20-byte entries, 8 + 50 * 20 = 1008 bytes fit, and the 51st
        // entry opens a second leaf.
        if (used + size > pageSize) {
            leaves.emplace_back();
            used = kLeafHeader;
        }
        leaves.back().push_back(i);
        used += size;
    }
    if (leafStarts) {
        leafStarts->clear();
        // Running total of entries in earlier leaves: leaves of 50 and 30 entries give starts 0
        // and 50.
        size_t start = 0;
        for (const auto& leaf : leaves) {
            leafStarts->push_back(start);
            start += leaf.size();
        }
    }
    std::vector<std::string> pages;
    std::vector<Child> children;
    for (size_t p = 0; p < leaves.size(); ++p) {
        TBytes body;
        for (size_t i : leaves[p]) {
            body.Raw(entries[i].key);
            body.Raw(entries[i].value);
        }
        TBytes page;
        // The first header field is the space left unused at the end of the padded page.
        page.U16(static_cast<uint32_t>(pageSize - kLeafHeader - body.Size()));
        page.U16(static_cast<uint32_t>(leaves[p].size()));
        page.U16(p == 0 ? kNoPage : static_cast<uint16_t>(p - 1));
        page.U16(p + 1 == leaves.size() ? kNoPage : static_cast<uint16_t>(p + 1));
        page.Raw(body.Str());
        pages.push_back(Page(page, layout.pageSize));
        // An empty leaf, which occurs only when there are no entries, gets an empty first key.
        children.push_back({leaves[p].empty() ? std::string() : entries[leaves[p].front()].key,
                            static_cast<uint16_t>(p)});
    }
    // Index levels until one page is left: each page names its first child in
    // its header and every further child with that child's first key.
    int levels = 1;
    while (children.size() > 1) {
        ++levels;
        std::vector<Child> above;
        size_t c = 0;
        while (c < children.size()) {
            const Child first = children[c++];
            TBytes body;
            size_t count = 0;
            // Each further child costs its key plus a two-byte page number; the first child goes
            // in the header and costs nothing here.
            while (c < children.size() && kIndexHeader + body.Size() + children[c].firstKey.size() + 2 <= pageSize) {
                body.Raw(children[c].firstKey);
                body.U16(children[c].page);
                ++count;
                ++c;
            }
            // Without this, every index page would hold one child and the level above would be no
            // smaller, so the tree would never reach a single page.
            if (count == 0 && c < children.size())
                throw EBTreeEntryTooLarge("a B+ tree key is larger than an index page");
            TBytes page;
            page.U16(static_cast<uint32_t>(pageSize - kIndexHeader - body.Size()));
            page.U16(static_cast<uint32_t>(count));
            page.U16(first.page);
            page.Raw(body.Str());
            // The page's number is its position in pages, taken before it is appended.
            above.push_back({first.firstKey, static_cast<uint16_t>(pages.size())});
            pages.push_back(Page(page, layout.pageSize));
        }
        children = std::move(above);
    }
    TBytes tree;
    tree.U16(0x293B);
    tree.U16(layout.flags);
    tree.U16(layout.pageSize);
    tree.Fixed(layout.structure, 16);
    tree.U16(0);
    tree.U16(0);
    // The root is the page produced last.
    tree.U16(static_cast<uint32_t>(pages.size() - 1));
    tree.U16(0xFFFF);
    tree.U16(static_cast<uint32_t>(pages.size()));
    tree.U16(static_cast<uint32_t>(levels));
    tree.U32(static_cast<uint32_t>(entries.size()));
    for (const std::string& page : pages) tree.Raw(page);
    return tree.Take();
}

}  // namespace hlp
