#pragma once
// The first entry of a list whose name equals a name, ignoring case with
// the system's locale-aware comparison (as SameName compares), found by a
// binary search over the names sorted once: n log n comparisons to build,
// log n for each lookup, where a scan of the list would cost n.

#include <string_view>
#include <vector>

class TStringList;

class TNameLookup {
public:
    // `names` must not change while the lookup is used.
    explicit TNameLookup(const TStringList& names);

    // The index of the first entry named `name`, or -1.
    int Find(std::string_view name) const;

private:
    const TStringList& names_;
    // Entry indexes in the order of their names; equal names in list order.
    std::vector<int> sorted_;
};
