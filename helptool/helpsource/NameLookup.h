#pragma once
// Names looked up the way the help build compares them (SameName: ignoring
// case with the system's locale-aware comparison): the first name of a list
// equal to a name, in constant time where a scan of the list would cost n.
//
// Names that compare equal ignoring case have the same upper-case form in
// the machine's code page (the comparison takes no two distinct strings as
// equal unless they differ in case alone), so the names are kept in a hash
// table of their upper-case forms, each form's names chained in list order,
// and a name is compared only with the names of its form. The converse does
// not hold (final sigma, Turkish dotless i), which is why each candidate is
// still compared. No sort keys are made: a table of thousands of fonts or
// links is indexed and searched at the cost of hashing its bytes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TStringList;

class TNameLookup {
public:
    TNameLookup();
    // The strings of `names`, in list order.
    explicit TNameLookup(const TStringList& names);

    // Appends `name` (a copy is kept); its index is the number of names
    // before it.
    int Add(std::string_view name);
    int Count() const { return static_cast<int>(next_.size()); }
    // Room for `names` names in all without growing the table.
    void Reserve(int names);

    // The index of the first name equal to `name`, or -1. Safe from several
    // threads at once while nothing is added.
    int Find(std::string_view name) const;

private:
    struct Slot {
        uint64_t hash = 0;
        int first = -1;  // -1: an empty slot
        int last = -1;
    };
    std::string_view NameAt(int index) const;
    uint64_t UpperHash(std::string_view name) const;
    bool SameUpper(std::string_view a, std::string_view b) const;
    // The slot of `name`'s upper-case form, or the empty slot it would take.
    size_t SlotOf(std::string_view name, uint64_t hash) const;
    void Place(int index);
    // Makes the table `size` slots large (a power of two) and fills it anew.
    void Rehash(size_t size);

    std::array<char, 256> upper_{};
    std::string text_;             // the names one after the other
    std::vector<size_t> starts_;   // where each name begins in text_, and the end
    std::vector<Slot> slots_;      // a power of two in size, at most half full
    std::vector<int> next_;        // the next name of the same form, -1 at the end
    std::vector<uint64_t> hashes_;  // of each name's upper-case form
};
