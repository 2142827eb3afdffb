// LZ77 compression as help files use it: what it packs comes back whole
// through the reader's expansion, and it stops where the room ends.

#include <gtest/gtest.h>

#include <random>

#include "hlp_bytes.h"
#include "lz77.h"

namespace {

using hlptest::Expand;

TEST(Lz77, WhatIsPackedExpandsBackWithinTheRoomGiven) {
    // The fixed seed gives the same noise on every run. Random bytes hardly pack, so 20000 of them
    // cannot fit in 4084.
    std::mt19937 random(7);
    std::string noise(20000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string text;
    // 800 sentences using only 37 different numbers give long repeats to find.
    for (int i = 0; i < 800; ++i) text += "Topic " + std::to_string(i % 37) + " goes on in the next topic. ";
    const struct {
        const char* what;
        std::string data;
        size_t room;
        bool whole;  // all of it fits
    } cases[] = {
        {"nothing", "", 10, true},
        {"a few bytes", "abc", 10, true},
        {"a run overlapping itself", std::string(5000, 'a'), 4084, true},
        {"text", text, 1000, false},
        {"text with room", text, 40000, true},
        {"noise", noise, 4084, false},
        {"a tiny room", text, 2, false},
    };
    for (const auto& c : cases) {
        size_t consumed = 0;
        const std::string packed = hlp::Lz77Compress(c.data, c.room, consumed);
        EXPECT_LE(packed.size(), c.room) << c.what;
        EXPECT_EQ(consumed == c.data.size(), c.whole) << c.what;
        // Only the consumed prefix must come back from expansion; the rest is left for a later
        // call.
        EXPECT_EQ(Expand(packed), c.data.substr(0, consumed)) << c.what;
        if (!c.whole && c.room > 2) {
            // When the input does not fit, the packed output must reach at least room - 2 bytes.
            EXPECT_GT(packed.size() + 3, c.room) << c.what << ": the room is used";
        }
    }
    size_t consumed = 0;
    EXPECT_LT(hlp::Lz77Compress(text, 40000, consumed).size() * 4, text.size()) << "repeated text packs well";
    // 5000 identical bytes must pack into fewer than 5000 / 16 × 2 + 50 = 674 bytes.
    EXPECT_LT(hlp::Lz77Compress(std::string(5000, 'a'), 4084, consumed).size(), 5000u / 16 * 2 + 50);
}

}  // namespace
