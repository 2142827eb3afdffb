#include "helpsource/PageIndex.h"

#include "helpsource/SameName.h"
#include "win32/codepage.h"

namespace {

constexpr size_t kFewestSlots = 16;

// A power of two at least twice `pages`.
size_t SlotsFor(size_t pages) {
    size_t size = kFewestSlots;
    while (size < 2 * pages) size *= 2;
    return size;
}

}  // namespace

TPageIndex::TPageIndex(int pages) {
    for (size_t byte = 0; byte < upper_.size(); ++byte) upper_[byte] = win32::CharUpper(static_cast<char>(byte));
    const size_t expected = pages > 0 ? static_cast<size_t>(pages) : 0;
    names_.reserve(expected);
    topicIDs_.reserve(expected);
    next_.reserve(expected);
    slots_.resize(SlotsFor(expected));
}

void TPageIndex::Add(std::string_view name, std::string_view topicID) {
    names_.emplace_back(name);
    topicIDs_.emplace_back(topicID);
    next_.push_back(-1);
    if (2 * names_.size() > slots_.size())
        Rehash(SlotsFor(names_.size()));
    else
        Place(static_cast<int>(names_.size() - 1));
}

void TPageIndex::Rehash(size_t size) {
    slots_.assign(size, Slot{});
    next_.assign(names_.size(), -1);
    for (size_t i = 0; i < names_.size(); ++i) Place(static_cast<int>(i));
}

void TPageIndex::Place(int page) {
    const std::string_view name = names_[static_cast<size_t>(page)];
    const uint64_t hash = UpperHash(name);
    Slot& slot = slots_[SlotOf(name, hash)];
    if (slot.first < 0) {
        slot = {hash, page, page};
    } else {
        next_[static_cast<size_t>(slot.last)] = page;
        slot.last = page;
    }
}

const std::string* TPageIndex::TopicID(std::string_view name) const {
    const Slot& slot = slots_[SlotOf(name, UpperHash(name))];
    for (int i = slot.first; i >= 0; i = next_[static_cast<size_t>(i)])
        if (SameName(names_[static_cast<size_t>(i)], name)) return &topicIDs_[static_cast<size_t>(i)];
    // A name the locale takes as equal to a page name without sharing its
    // upper-case form is rare; so is a name no page has, but a project may
    // link one missing page from every page.
    std::call_once(byNameMade_, [this] { byName_.emplace(names_); });
    const int page = byName_->Find(name);
    return page < 0 ? nullptr : &topicIDs_[static_cast<size_t>(page)];
}

uint64_t TPageIndex::UpperHash(std::string_view name) const {
    uint64_t hash = 14695981039346656037u;  // FNV-1a
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(upper_[static_cast<uint8_t>(c)]);
        hash *= 1099511628211u;
    }
    return hash;
}

bool TPageIndex::SameUpper(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper_[static_cast<uint8_t>(a[i])] != upper_[static_cast<uint8_t>(b[i])]) return false;
    return true;
}

size_t TPageIndex::SlotOf(std::string_view name, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.first < 0 || (slot.hash == hash && SameUpper(names_[static_cast<size_t>(slot.first)], name)))
            return i;
    }
}
