#pragma once
// Pages found by name the way the help build looks them up: the first page
// of the page list whose name equals the name, ignoring case with the
// system's locale-aware comparison. Built once per build from the pages'
// names and topic IDs (it keeps its own copies, not the pages), so that a
// project of many pages with many links is looked up in constant time, a
// name no page has (a link to a missing page) included.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "helpsource/NameLookup.h"

class TPageIndex {
public:
    // Room for `pages` pages without growing.
    explicit TPageIndex(int pages = 0);

    // The next page of the list. Not while the index is looked up in.
    void Add(std::string_view name, std::string_view topicID);

    // The topic ID of the first page named `name`, or null when no page has
    // that name. Safe from several threads at once.
    const std::string* TopicID(std::string_view name) const;

private:
    // Pages are kept under the upper-case form of their names (in the ANSI
    // code page), in an open-addressed table: one slot for each form, its
    // pages chained in list order.
    struct Slot {
        uint64_t hash = 0;
        int first = -1;  // -1: an empty slot
        int last = -1;
    };
    uint64_t UpperHash(std::string_view name) const;
    bool SameUpper(std::string_view a, std::string_view b) const;
    // The slot of `name`'s upper-case form, or of the empty slot it would take.
    size_t SlotOf(std::string_view name, uint64_t hash) const;
    // Makes the table `size` slots large (a power of two) and fills it anew.
    void Rehash(size_t size);
    void Place(int page);

    std::array<char, 256> upper_{};
    std::vector<std::string> names_;
    std::vector<std::string> topicIDs_;
    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::vector<int> next_;    // the next page of the same form, -1 at the end
    // For names the table does not hold: made at the first such name (by
    // whichever thread of the build asks first).
    mutable std::once_flag byNameMade_;
    mutable std::optional<TNameLookup> byName_;
};
