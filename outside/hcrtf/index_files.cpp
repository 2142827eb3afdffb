/*
 * Builds the index subfiles of a help file, with topicOffsets holding each topic's offset at the
 * topic's index. Each index gathers its key and value bytes, sorts them as its tree needs, and
 * passes them with its header values to BuildBTree. The keyword part also lays out the offset
 * lists and builds the map from the leaf starts BuildBTree reports. With no keywords it returns
 * before that part, leaving those three strings empty.
 */
#include "index_files.h"

#include <algorithm>
#include <map>

#include "btree.h"
#include "byte_writer.h"
#include "context_hash.h"
#include "win32/codepage.h"

namespace hlp {

namespace {

constexpr size_t kLongestText = 1000;  // titles and keywords longer than this are cut in the indexes

std::string U32(uint32_t value) {
    TBytes bytes;
    bytes.U32(value);
    return bytes.Take();
}

std::string Z(const std::string& text) { return text.substr(0, kLongestText) + '\0'; }

}  // namespace

TIndexFiles BuildIndexFiles(const std::vector<TTopic>& topics, const std::vector<uint32_t>& topicOffsets) {
    TIndexFiles files;
    // |CONTEXT
    std::map<int32_t, std::pair<std::string, uint32_t>> hashes;  // signed order
    // Keying the map by int32_t gives the signed order, so negative hashes come first.
    for (size_t t = 0; t < topics.size(); ++t) {
        for (const std::string& id : topics[t].ids) {
            const auto [at, added] = hashes.emplace(ContextHash(id), std::make_pair(id, topicOffsets[t]));
            // On a repeated hash the first ID's offset stays. The same ID in another case passes
            // silently, while two different IDs are a problem.
            if (!added && win32::lstrcmpi(at->second.first, id) != 0)
                files.problems.push_back("the topic IDs " + at->second.first + " and " + id +
                                         " have the same hash: jumps to " + id + " reach " + at->second.first);
        }
    }
    std::vector<TBTreeEntry> context;
    for (const auto& [hash, target] : hashes) context.push_back({U32(static_cast<uint32_t>(hash)), U32(target.second)});
    files.context = BuildBTree({0x0002, 0x0800, "L4"}, context);
    // |TTLBTREE
    std::vector<TBTreeEntry> titles;
    for (size_t t = 0; t < topics.size(); ++t) titles.push_back({U32(topicOffsets[t]), Z(topics[t].title)});
    // Keys are compared as four bytes read lowest first, which gives numeric offset order.
    std::stable_sort(titles.begin(), titles.end(), [](const TBTreeEntry& a, const TBTreeEntry& b) {
        auto value = [](const std::string& key) {
            return static_cast<uint32_t>(static_cast<unsigned char>(key[0])) |
                   static_cast<uint32_t>(static_cast<unsigned char>(key[1])) << 8 |
                   static_cast<uint32_t>(static_cast<unsigned char>(key[2])) << 16 |
                   static_cast<uint32_t>(static_cast<unsigned char>(key[3])) << 24;
        };
        return value(a.key) < value(b.key);
    });
    files.titles = BuildBTree({0x0002, 0x0800, "Lz"}, titles);
    // |KWBTREE, |KWDATA, |KWMAP
    struct Keyword {
        std::string text;
        std::vector<uint32_t> offsets;
    };
    std::vector<Keyword> keywords;
    for (size_t t = 0; t < topics.size(); ++t)
        for (const std::string& keyword : topics[t].keywords) keywords.push_back({keyword.substr(0, kLongestText), {topicOffsets[t]}});
    if (keywords.empty()) return files;
    std::stable_sort(keywords.begin(), keywords.end(),
                     [](const Keyword& a, const Keyword& b) { return win32::lstrcmpi(a.text, b.text) < 0; });
    std::vector<Keyword> merged;
    for (Keyword& keyword : keywords) {
        // After the stable sort, keywords equal ignoring case merge into the first spelling, and
        // offsets already listed are not added again. Example: "Print" at 10 and 40 plus "print"
        // at 10 give one "Print" with 10 and 40.
        if (!merged.empty() && win32::lstrcmpi(merged.back().text, keyword.text) == 0) {
            if (std::find(merged.back().offsets.begin(), merged.back().offsets.end(), keyword.offsets[0]) ==
                merged.back().offsets.end())
                merged.back().offsets.push_back(keyword.offsets[0]);
        } else {
            merged.push_back(std::move(keyword));
        }
    }
    TBytes data;
    std::vector<TBTreeEntry> entries;
    for (const Keyword& keyword : merged) {
        TBytes value;
        value.U16(static_cast<uint32_t>(keyword.offsets.size()));
        // This is where the keyword's offsets begin in data. A first keyword with two offsets
        // points at 0, and the next points at 8.
        value.U32(static_cast<uint32_t>(data.Size()));
        for (uint32_t offset : keyword.offsets) data.U32(offset);
        entries.push_back({keyword.text + '\0', value.Take()});
    }
    std::vector<size_t> leafStarts;
    files.keywords = BuildBTree({0x0002, 0x0800, "F24"}, entries, &leafStarts);
    files.keywordData = data.Take();
    TBytes map;
    map.U16(static_cast<uint32_t>(leafStarts.size()));
    for (size_t page = 0; page < leafStarts.size(); ++page) {
        map.U32(static_cast<uint32_t>(leafStarts[page]));
        map.U16(static_cast<uint32_t>(page));
    }
    files.keywordMap = map.Take();
    return files;
}

}  // namespace hlp
