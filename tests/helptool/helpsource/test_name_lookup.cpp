#include <gtest/gtest.h>

#include <string>

#include "helpsource/NameLookup.h"
#include "helpsource/SameName.h"
#include "vcl/classes/strings.h"

namespace {

// Each name finds the first entry of the list that SameName takes as
// equal, which a scan of the list would find too.
TEST(NameLookup, FindsWhatAScanFinds) {
    TStringList names;
    for (const char* name : {"Intro", "co-op", "INTRO", "Caf\xe9", "coop", "CAF\xc9", "", "b", "B", "a"})
        names.Add(name);
    for (int i = 0; i < 200; ++i) names.Add("Page " + std::to_string(i % 150));
    const TNameLookup lookup(names);
    const auto scan = [&](const std::string& name) {
        for (int i = 0; i < names.Count(); ++i)
            if (SameName(names.StringAt(i), name)) return i;
        return -1;
    };
    const std::string asked[] = {"intro", "INTRO", "Intro", "CO-OP", "Coop", "caf\xe9", "CAF\xc9", "",
                                 "B",     "a",     "A",     "Intr",  "Introx", "page 149", "Page 150", "zzz"};
    for (const std::string& name : asked) EXPECT_EQ(lookup.Find(name), scan(name)) << name;
    for (int i = 0; i < 150; ++i) EXPECT_EQ(lookup.Find("PAGE " + std::to_string(i)), 10 + i) << i;
    EXPECT_EQ(lookup.Find("intro"), 0);
    EXPECT_EQ(lookup.Find("Intr"), -1);

    const TStringList none;
    EXPECT_EQ(TNameLookup(none).Find("x"), -1);
}

}  // namespace
