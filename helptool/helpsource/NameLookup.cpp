#include "helpsource/NameLookup.h"

#include <algorithm>
#include <numeric>

#include "vcl/classes/strings.h"
#include "vcl/system/ansistrings.h"

TNameLookup::TNameLookup(const TStringList& names) : names_(names), sorted_(static_cast<size_t>(names.Count())) {
    std::iota(sorted_.begin(), sorted_.end(), 0);
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [&](int a, int b) { return AnsiCompareText(names_.StringAt(a), names_.StringAt(b)) < 0; });
}

int TNameLookup::Find(std::string_view name) const {
    const auto first = std::lower_bound(sorted_.begin(), sorted_.end(), name, [&](int entry, std::string_view wanted) {
        return AnsiCompareText(names_.StringAt(entry), wanted) < 0;
    });
    if (first == sorted_.end() || AnsiCompareText(names_.StringAt(*first), name) != 0) return -1;
    return *first;
}
