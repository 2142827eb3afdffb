#pragma once
// Pages found by name the way the help build looks them up: the first page
// of the page list whose name equals the name, ignoring case with the
// system's locale-aware comparison (TNameLookup). Built once per build from
// the pages' names and topic IDs (it keeps its own copies, not the pages),
// so that a project of many pages with many links is looked up in constant
// time, a name no page has (a link to a missing page) included.

#include <string>
#include <string_view>
#include <vector>

#include "helpsource/NameLookup.h"

class TPageIndex {
public:
    // Room for `pages` pages' topic IDs without growing.
    explicit TPageIndex(int pages = 0);

    // The next page of the list. Not while the index is looked up in.
    void Add(std::string_view name, std::string_view topicID);

    // The topic ID of the first page named `name`, or null when no page has
    // that name. Safe from several threads at once.
    const std::string* TopicID(std::string_view name) const;

private:
    TNameLookup names_;
    std::vector<std::string> topicIDs_;
};
