#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "helpsource/NameLookup.h"
#include "helpsource/SameName.h"
#include "vcl/classes/strings.h"
#include "win32/codepage.h"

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

// The lookup compares a name only with the names of its upper-case form:
// in every code page of the machine it finds what a scan with the locale
// comparison finds, for every single character (its upper and lower case,
// the final sigma, the Turkish dotless i, ligatures) and for names that
// differ by a hyphen, an apostrophe, a ligature or an accent.
TEST(NameLookup, FindsWhatTheLocaleComparisonFindsInEveryCodePage) {
    const std::vector<std::string> words = {"ae", "AE", "\xe6", "\xc6", "strasse", "STRA\xdf" "E", "stra\xdf" "e",
                                            "co-op", "coop", "CO'OP", "cafe", "CAF\xc9", "caf\xe9", "\xd3\xd2", "\xf3\xf2"};
    for (const uint32_t page : {1252u, 1250u, 1251u, 1253u, 1254u, 1257u}) {
        win32::SetACP(page);
        TStringList names;
        for (int byte = 1; byte < 256; ++byte) names.Add(std::string(1, static_cast<char>(byte)));
        for (const std::string& word : words) names.Add(word);
        const TNameLookup lookup(names);
        std::vector<std::string> asked(words);
        for (int byte = 1; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            for (const char variant : {c, win32::CharUpper(c), win32::CharLower(c)})
                asked.push_back(std::string(1, variant) + "x");
            asked.push_back(std::string(1, c));
        }
        // Two strings compare equal exactly when their sort keys are equal.
        const auto key = [](const std::string& text) {
            return win32::LCMapSortKey(win32::LOCALE_USER_DEFAULT, win32::LCMAP_SORTKEY | win32::NORM_IGNORECASE, text);
        };
        std::vector<std::string> keys;
        for (int i = 0; i < names.Count(); ++i) keys.push_back(key(names.StringAt(i)));
        for (const std::string& name : asked) {
            const auto first = std::find(keys.begin(), keys.end(), key(name));
            const int expected = first == keys.end() ? -1 : static_cast<int>(first - keys.begin());
            EXPECT_EQ(lookup.Find(name), expected) << "code page " << page << ", name " << name;
        }
    }
    win32::SetACP(1252);
}

// Names added one by one, past the table's first size, are found as those
// of a list; what was given may go.
TEST(NameLookup, GrowsAsNamesAreAdded) {
    TNameLookup lookup;
    for (int i = 0; i < 1000; ++i) {
        std::string name = "Name " + std::to_string(i);
        EXPECT_EQ(lookup.Add(name), i);
    }
    EXPECT_EQ(lookup.Count(), 1000);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(lookup.Find("NAME " + std::to_string(i)), i) << i;
    EXPECT_EQ(lookup.Add("name 7"), 1000);
    EXPECT_EQ(lookup.Find("Name 7"), 7);  // the first of the two
    EXPECT_EQ(lookup.Find("Name 1000"), -1);
}

}  // namespace
