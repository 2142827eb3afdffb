#include "helpsource/NameLookup.h"

#include "helpsource/SameName.h"
#include "vcl/classes/strings.h"

TNameLookup::TNameLookup(const TStringList& names) {
    first_.reserve(static_cast<size_t>(names.Count()));
    // The first entry of a key stays; later ones of the same key are not taken.
    for (int i = 0; i < names.Count(); ++i) first_.emplace(NameKey(names.StringAt(i)), i);
}

TNameLookup::TNameLookup(const std::vector<std::string>& names) {
    first_.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) first_.emplace(NameKey(names[i]), static_cast<int>(i));
}

int TNameLookup::Find(std::string_view name) const {
    const auto found = first_.find(NameKey(name));
    return found == first_.end() ? -1 : found->second;
}
