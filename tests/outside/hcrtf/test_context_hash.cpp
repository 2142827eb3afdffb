// The hash of topic IDs, worked out by hand from the compilers' weight table
// (letters 0x11.., digits, "0" 10, "." 12, "_" 13, punctuation and high
// bytes their table values read as signed bytes).

#include <gtest/gtest.h>

#include "context_hash.h"

namespace {

TEST(ContextHash, KnownIds) {
    const struct {
        const char* id;
        int32_t hash;
    } cases[] = {
        {"", 1},                        // the empty ID
        {"a", 17},                      // 'a' weighs 0x11
        {"A", 17},                      // case does not count
        {"T1", 36 * 43 + 1},            // 'T' 0x24, '1' 1
        {"a b", 30763},                 // the blank weighs 0xF0, -16
        {"IDH_WELCOME", 1933850786},
        {"idh_welcome", 1933850786},
        {"IDH_1.2", 2143542315},
        {"Overview", -1743745475},      // wraps to a negative number
        {"Using_Links!", 1609575771},   // '!' weighs 0x0B
        {"[x]^~", 40811776},
        {"Glossary \xE9t\xE9", 558473568},  // 0xE9 weighs 0xB9, -71
    };
    for (const auto& c : cases) EXPECT_EQ(hlp::ContextHash(c.id), c.hash) << c.id;
}

}  // namespace
