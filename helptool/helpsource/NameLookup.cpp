/*
 * Keeps the names packed in one string with start offsets, plus a power-of-two open-addressed
 * table. Each slot stands for one upper-case form and heads a chain, linked through next_, of the
 * names with that form in insertion order. Add appends and links a name, growing the table to keep
 * it at most half full. Find probes for the form and compares each chained name with SameName.
 */
#include "helpsource/NameLookup.h"

#include "helpsource/SameName.h"
#include "vcl/classes/strings.h"
#include "win32/codepage.h"

namespace {

constexpr size_t kFewestSlots = 16;

}  // namespace

// starts_ begins with 0 so that name i spans starts_[i] to starts_[i + 1]. upper_ maps each byte
// to its upper-case byte once, for hashing and for SameUpper.
TNameLookup::TNameLookup() : starts_{0}, slots_(kFewestSlots) {
    for (size_t byte = 0; byte < upper_.size(); ++byte) upper_[byte] = win32::CharUpper(static_cast<char>(byte));
}

TNameLookup::TNameLookup(const TStringList& names) : TNameLookup() {
    for (int i = 0; i < names.Count(); ++i) Add(names.StringAt(i));
}

int TNameLookup::Add(std::string_view name) {
    text_ += name;
    starts_.push_back(text_.size());
    next_.push_back(-1);
    hashes_.push_back(UpperHash(name));
    const int index = Count() - 1;
    // next_ already counts the new name. With 16 slots, the 8th name is placed directly (16 <=
    // 16); the 9th doubles the table to 32, and Rehash places it along with the rest.
    if (2 * next_.size() <= slots_.size())
        Place(index);
    else
        Rehash(2 * slots_.size());
    return index;
}

void TNameLookup::Reserve(int names) {
    if (names <= 0) return;
    const auto wanted = static_cast<size_t>(names);
    starts_.reserve(wanted + 1);
    next_.reserve(wanted);
    hashes_.reserve(wanted);
    // Doubles from the current size until the table is at least twice the number of names. For
    // example, 100 names turn 16 slots into 256.
    size_t size = slots_.size();
    while (size < 2 * wanted) size *= 2;
    if (size != slots_.size()) Rehash(size);
}

void TNameLookup::Rehash(size_t size) {
    slots_.assign(size, Slot{});
    for (int& next : next_) next = -1;
    for (int i = 0; i < Count(); ++i) Place(i);
}

int TNameLookup::Find(std::string_view name) const {
    const Slot& slot = slots_[SlotOf(name, UpperHash(name))];
    for (int i = slot.first; i >= 0; i = next_[static_cast<size_t>(i)])
        if (SameName(NameAt(i), name)) return i;
    return -1;
}

std::string_view TNameLookup::NameAt(int index) const {
    const size_t start = starts_[static_cast<size_t>(index)];
    return std::string_view(text_).substr(start, starts_[static_cast<size_t>(index) + 1] - start);
}

void TNameLookup::Place(int index) {
    const uint64_t hash = hashes_[static_cast<size_t>(index)];
    Slot& slot = slots_[SlotOf(NameAt(index), hash)];
    if (slot.first < 0) {
        slot = {hash, index, index};
    } else {
        // Appending at the chain's tail keeps list order, so Find meets the first equal name
        // first.
        next_[static_cast<size_t>(slot.last)] = index;
        slot.last = index;
    }
}

uint64_t TNameLookup::UpperHash(std::string_view name) const {
    uint64_t hash = 14695981039346656037u;  // FNV-1a
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(upper_[static_cast<uint8_t>(c)]);
        hash *= 1099511628211u;
    }
    return hash;
}

bool TNameLookup::SameUpper(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper_[static_cast<uint8_t>(a[i])] != upper_[static_cast<uint8_t>(b[i])]) return false;
    return true;
}

size_t TNameLookup::SlotOf(std::string_view name, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.first < 0 || (slot.hash == hash && SameUpper(NameAt(slot.first), name))) return i;
    }
}
