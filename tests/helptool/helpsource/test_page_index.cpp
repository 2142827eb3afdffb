#include <gtest/gtest.h>

#include <string>

#include "helpsource/PageIndex.h"
#include "win32/codepage.h"

namespace {

// The topic ID found for `name`, or "(none)".
std::string Found(const TPageIndex& index, const std::string& name) {
    const std::string* topicID = index.TopicID(name);
    return topicID ? *topicID : "(none)";
}

TEST(PageIndex, FindsTheFirstPageOfANameIgnoringCase) {
    // Sized for a few pages, so that adding the many grows the table.
    for (const int room : {0, 400}) {
        TPageIndex index(room);
        index.Add("Intro", "IDH_INTRO");
        index.Add("INTRO", "IDH_INTRO_AGAIN");  // the same name to the build
        index.Add("Caf\xe9", "IDH_CAFE");
        index.Add("co-op", "IDH_COOP");
        // Many more pages, so that names share slots and chains.
        for (int i = 0; i < 300; ++i) index.Add("Page " + std::to_string(i), "IDH_" + std::to_string(i));

        EXPECT_EQ(Found(index, "intro"), "IDH_INTRO") << room;
        EXPECT_EQ(Found(index, "INTRO"), "IDH_INTRO") << room;
        EXPECT_EQ(Found(index, "CAF\xc9"), "IDH_CAFE") << room;  // e acute in upper case, code page 1252
        EXPECT_EQ(Found(index, "CO-OP"), "IDH_COOP") << room;
        for (int i = 0; i < 300; ++i) EXPECT_EQ(Found(index, "page " + std::to_string(i)), "IDH_" + std::to_string(i));
        EXPECT_EQ(Found(index, "Page 300"), "(none)") << room;
        EXPECT_EQ(Found(index, ""), "(none)") << room;
        EXPECT_EQ(Found(index, "Intr"), "(none)") << room;
    }
}

// The index keeps its own copies: what it was given may go.
TEST(PageIndex, KeepsNamesAndTopicIDsOfPagesThatAreGone) {
    TPageIndex index;
    {
        std::string name = "A page read and freed again";
        std::string topicID = "IDH_FREED";
        index.Add(name, topicID);
    }
    EXPECT_EQ(Found(index, "a page read and freed again"), "IDH_FREED");
}

TEST(PageIndex, UsesTheMachinesCodePage) {
    win32::SetACP(1251);
    TPageIndex index;
    index.Add("\xe0\xe1", "IDH_CYRILLIC");  // a, be
    EXPECT_EQ(Found(index, "\xc0\xc1"), "IDH_CYRILLIC");  // A, BE
    EXPECT_EQ(Found(index, "\xe0"), "(none)");
    win32::SetACP(1252);
}

TEST(PageIndex, AnEmptyIndexFindsNothing) {
    const TPageIndex index;
    EXPECT_EQ(Found(index, "Anything"), "(none)");
}

}  // namespace
