/*
 * Exercises the code-page-aware string helpers: case mapping, case-sensitive and case-insensitive
 * comparison, and the keys from AnsiTextKey. Several tests switch the machine's ANSI page with
 * SetACP to show that results follow the current page. The fixture puts 1252 back afterwards.
 */
#include "vcl/system/ansistrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/codepage.h"

// Restores the machine's code page after each test.
class AnsiStringsTest : public ::testing::Test {
protected:
    // Restores 1252 rather than the page seen at start, so any test that switches pages leaves
    // 1252 behind.
    void TearDown() override { win32::SetACP(1252); }
};

TEST_F(AnsiStringsTest, CaseFollowsTheCodePage) {
    // Bytes above 0x7F are mapped with the current page's tables: under 1252, 0xE9 and 0xC9 pair
    // up, and 0xFF uppercases to 0x9F.
    EXPECT_EQ(AnsiUpperCase("caf\xE9 \xFF"), "CAF\xC9 \x9F");
    EXPECT_EQ(AnsiLowerCase("CAF\xC9"), "caf\xE9");
    // The same call under 1251 maps 0xE0 and 0xE1 to 0xC0 and 0xC1.
    win32::SetACP(1251);
    EXPECT_EQ(AnsiUpperCase("\xE0\xE1"), "\xC0\xC1");
}

TEST_F(AnsiStringsTest, ComparisonsFollowTheLocale) {
    // Locale order rather than byte order: 'B' (0x42) is below 'a' (0x61) as bytes, yet "a" sorts
    // first, and a lowercase letter sorts before its capital.
    EXPECT_LT(AnsiCompareStr("a", "B"), 0);
    EXPECT_LT(AnsiCompareStr("a", "A"), 0);
    EXPECT_EQ(AnsiCompareStr("same", "same"), 0);
    EXPECT_LT(AnsiCompareText("coop", "CO-OP"), 0);
    EXPECT_EQ(AnsiCompareText("Page One", "PAGE ONE"), 0);
    EXPECT_GT(AnsiCompareText("\xE9t\xE9", "ete"), 0);

    struct Case {
        const char* a;
        const char* b;
        bool sameText, sameStr;
    };
    // Only letter case may differ for AnsiSameText; a hyphen, an accent or a trailing blank makes
    // texts different under both functions.
    const Case cases[] = {
        {"Page", "PAGE", true, false},       {"Page", "Page", true, true},
        {"co-op", "coop", false, false},     {"\xC9t\xE9", "\xE9T\xC9", true, false},
        {"resume", "r\xE9sum\xE9", false, false}, {"", "", true, true},
        {"a", "a ", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiSameText(c.a, c.b), c.sameText) << c.a << " / " << c.b;
        EXPECT_EQ(AnsiSameStr(c.a, c.b), c.sameStr) << c.a << " / " << c.b;
    }
}

// Keys are equal exactly when AnsiSameText says the texts are the same, on
// every code page: every single character against every other, and texts
// whose characters expand, carry hyphens or mix plain letters with others.
TEST_F(AnsiStringsTest, TextKeysAreEqualExactlyForTheSameText) {
    // AnsiTextKey must give equal keys exactly when AnsiSameText holds. The list adds every single
    // byte and every "x"+byte to these samples, and all pairs are checked (j starts at i) under
    // seven code pages.
    std::vector<std::string> texts = {"", "ae", "AE", "Ae", "ss", "SS", "oe", "ij", "IJ", "a-b", "ab-", "A-B",
                                      "co-op", "coop", "it's", "its", "Page One", "PAGE ONE", "a ", "th"};
    for (int c = 0; c < 256; ++c) {
        texts.emplace_back(1, static_cast<char>(c));
        texts.push_back("x" + std::string(1, static_cast<char>(c)));
    }
    for (const uint32_t codePage : {1250u, 1251u, 1252u, 1253u, 1254u, 1257u, 28591u}) {
        win32::SetACP(codePage);
        std::vector<std::string> keys;
        for (const std::string& text : texts) keys.push_back(AnsiTextKey(text));
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i; j < texts.size(); ++j)
                ASSERT_EQ(keys[i] == keys[j], AnsiSameText(texts[i], texts[j]))
                    << codePage << ": \"" << texts[i] << "\" / \"" << texts[j] << "\"";
    }
}
