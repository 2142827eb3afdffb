/*
 * Keeps page names in a TNameLookup and topic IDs in a parallel vector, so the index that Find
 * returns also selects the topic ID.
 */
#include "helpsource/PageIndex.h"

TPageIndex::TPageIndex(int pages) { topicIDs_.reserve(pages > 0 ? static_cast<size_t>(pages) : 0); }

void TPageIndex::Add(std::string_view name, std::string_view topicID) {
    names_.Add(name);
    topicIDs_.emplace_back(topicID);
}

const std::string* TPageIndex::TopicID(std::string_view name) const {
    const int page = names_.Find(name);
    return page < 0 ? nullptr : &topicIDs_[static_cast<size_t>(page)];
}
