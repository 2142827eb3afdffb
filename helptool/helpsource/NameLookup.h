#pragma once
// The first entry of a list whose name equals a name, ignoring case with
// the system's locale-aware comparison (as SameName compares), found
// through a hash table of the names' keys (NameKey): linear to build,
// constant for each lookup, where a scan of the list would cost n.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TStringList;

class TNameLookup {
public:
    explicit TNameLookup(const TStringList& names);
    explicit TNameLookup(const std::vector<std::string>& names);

    // The index of the first entry named `name`, or -1.
    int Find(std::string_view name) const;

private:
    std::unordered_map<std::string, int> first_;  // by NameKey
};
