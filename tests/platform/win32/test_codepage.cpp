/*
 * Checks the win32 code-page layer against the host. Every byte of each listed page is converted
 * to UTF-8 and UTF-16 and compared with iconv, and unmappable or malformed input must become '?'
 * with the lost flag set. Case mapping and character classes are compared with the host's
 * wide-character functions. SetACP chooses the ANSI page that conversions without a page argument,
 * single-character case mapping and CompareString read bytes in. Tests that call it use
 * CodePageTest, whose TearDown puts 1252 back. The sorting tests require CompareString, lstrcmp
 * and LCMapSortKey to agree with one another.
 */
#include "win32/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "win32/errors.h"

using namespace win32;

namespace {

// Pairs a Windows code page number with the name iconv knows it by, so the same page can be
// checked on both sides.
struct HostPage {
    uint32_t codePage;
    const char* iconvName;
};

// The pages walked byte by byte. Each must be open-able in iconv, or HostUtf8 throws, and each
// must be accepted by SetACP, which later tests call with every entry.
constexpr HostPage kPages[] = {
    {1252, "CP1252"}, {1250, "CP1250"}, {1251, "CP1251"}, {1253, "CP1253"}, {1254, "CP1254"},
    {1257, "CP1257"}, {28591, "ISO-8859-1"}, {437, "IBM437"}, {850, "IBM850"},
};

// The host's UTF-8 for one byte of a page, or nothing when the host calls
// the byte undefined.
std::optional<std::string> HostUtf8(const char* iconvName, unsigned char byte) {
    // A new converter per byte, closed before returning, so no conversion state carries from one
    // byte to the next.
    iconv_t cd = iconv_open("UTF-8", iconvName);
    // A missing iconv name throws instead of returning nothing. Otherwise a host without the page
    // would make every byte look undefined and the test would check the wrong branch.
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no iconv for ") + iconvName);
    char in[1] = {static_cast<char>(byte)};
    // One code point takes at most four bytes of UTF-8, so eight always leave room and the only
    // failure left is a byte iconv rejects.
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // iconv returns (size_t)-1 when it cannot convert the byte, and that is read as "undefined".
    if (r == static_cast<size_t>(-1)) return std::nullopt;
    // The result is the bytes from out up to where iconv advanced outPtr.
    return std::string(out, outPtr);
}

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

// Restores the machine's ANSI code page after each test.
class CodePageTest : public ::testing::Test {
protected:
    // 1252 is the value AnsiCodePageIsTheDefaultForConversions and UnsupportedCodePagesAreRefused
    // check GetACP against.
    void TearDown() override { SetACP(1252); }
};

}  // namespace

// For all 256 bytes of each page: a byte the host defines must give the host's UTF-8. An undefined
// byte must give one UTF-16 unit, the byte itself below 0xA0 or 0xF700 plus the byte above that,
// so 0x81 gives 0x0081 and 0xA5 would give 0xF7A5. Either way, both conversion paths must return
// the same byte.
TEST(CodePageConversion, EveryByteMatchesTheHostAndRoundTrips) {
    for (const HostPage& page : kPages) {
        SCOPED_TRACE(page.codePage);
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(b);
            std::string utf8 = AnsiToUtf8(Byte(b), page.codePage);
            std::optional<std::string> host = HostUtf8(page.iconvName, static_cast<unsigned char>(b));
            if (host) {
                EXPECT_EQ(utf8, *host);
            } else {
                // Undefined bytes keep a reversible stand-in.
                std::u16string wide = MultiByteToWideChar(page.codePage, Byte(b));
                ASSERT_EQ(wide.size(), 1u);
                EXPECT_EQ(wide[0], b < 0xA0 ? char16_t(b) : char16_t(0xF700 + b));
            }
            // lost starts true, so the check below passes only if Utf8ToAnsi actually writes
            // false.
            bool lost = true;
            EXPECT_EQ(Utf8ToAnsi(utf8, page.codePage, &lost), Byte(b));
            EXPECT_FALSE(lost);
            EXPECT_EQ(WideCharToMultiByte(page.codePage, MultiByteToWideChar(page.codePage, Byte(b))), Byte(b));
        }
    }
}

// Each row gives the exact ANSI result and the lost flag. Invalid UTF-8 gives one '?' per rejected
// byte: the overlong pair gives two and the encoded surrogate gives three. A valid character
// outside the BMP gives a single '?'. The embedded NUL row shows lengths are taken from the string
// and not from a terminator.
TEST(CodePageConversion, UnmappableAndMalformedTextBecomesQuestionMarks) {
    struct Case {
        uint32_t codePage;
        std::string utf8;
        std::string ansi;
        bool lost;
    };
    const Case cases[] = {
        {1252, "caf\xC3\xA9", "caf\xE9", false},
        {1252, "\xE2\x82\xAC", "\x80", false},              // euro sign
        {28591, "\xE2\x82\xAC", "?", true},                 // no euro in Latin-1
        {1252, "\xCE\xA9mega", "?mega", true},               // Greek capital omega
        {1253, "\xCE\xA9mega", "\xD9mega", false},
        {1251, "\xD0\x96", "\xC6", false},                   // Cyrillic zhe
        {1252, "a\xF0\x9F\x98\x80z", "a?z", true},           // outside the BMP: one "?"
        {1252, "\xC3", "?", true},                           // truncated sequence
        {1252, "\xC0\xAF", "??", true},                      // overlong slash
        {1252, "\xED\xA0\x80", "???", true},                 // encoded surrogate
        {1252, "\xEF\xBF\xBD", "?", true},                   // the replacement character itself
        {437, "\xE2\x95\x94", "\xC9", false},                // box drawing
        {1252, std::string("a\0b", 3), std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // lost starts as the opposite of the expected value, so a call that never sets the flag
        // fails the next check.
        bool lost = !c.lost;
        EXPECT_EQ(Utf8ToAnsi(c.utf8, c.codePage, &lost), c.ansi);
        EXPECT_EQ(lost, c.lost);
    }
}

// A character outside the BMP is one surrogate pair in UTF-16 and one '?' when it has no ANSI
// form. A lone high surrogate becomes '?' in 1252 and the replacement character EF BF BD in UTF-8.
TEST(CodePageConversion, Utf16FormsHandleSurrogates) {
    EXPECT_EQ(MultiByteToWideChar(1252, "\x80\x41"), u"\u20AC\u0041");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, "\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, u"\U0001F600\u00E9"), "\xF0\x9F\x98\x80\xC3\xA9");
    bool lost = false;
    EXPECT_EQ(WideCharToMultiByte(1252, u"\U0001F600", &lost), "?");
    EXPECT_TRUE(lost);
    std::u16string loneSurrogate = {u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(WideCharToMultiByte(1252, loneSurrogate), "a?b");
    // The literal is split after "\xBD" so that 'b' is not read as a further hex digit.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, loneSurrogate), "a\xEF\xBF\xBD" "b");
}

// The same byte 0xC0 converts differently under 1252 and 1251 when no page is passed. An explicit
// page argument overrides the ANSI page.
TEST_F(CodePageTest, AnsiCodePageIsTheDefaultForConversions) {
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(AnsiToUtf8("\xC0"), "\xC3\x80");
    SetACP(1251);
    EXPECT_EQ(GetACP(), 1251u);
    EXPECT_EQ(AnsiToUtf8("\xC0"), "\xD0\x90");
    EXPECT_EQ(Utf8ToAnsi("\xD0\x90"), "\xC0");
    EXPECT_EQ(AnsiToUtf8("\xC0", 1252), "\xC3\x80");
}

// Conversion functions answer an unsupported page with an empty result and
// ERROR_INVALID_PARAMETER. SetACP throws std::invalid_argument instead and leaves the page at
// 1252. CP_UTF8 and CP_ACP are valid for conversions but refused as the ANSI page.
TEST_F(CodePageTest, UnsupportedCodePagesAreRefused) {
    EXPECT_TRUE(IsValidCodePage(CP_ACP));
    EXPECT_TRUE(IsValidCodePage(CP_UTF8));
    EXPECT_TRUE(IsValidCodePage(850));
    EXPECT_FALSE(IsValidCodePage(1255));
    EXPECT_FALSE(IsValidCodePage(932));

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(MultiByteToWideChar(1255, "abc"), u"");
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(Utf8ToAnsi("abc", 932), "");
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    EXPECT_THROW(SetACP(1255), std::invalid_argument);
    EXPECT_THROW(SetACP(CP_UTF8), std::invalid_argument);
    EXPECT_THROW(SetACP(CP_ACP), std::invalid_argument);
    EXPECT_EQ(GetACP(), 1252u);
}

// Each pair must map both ways and be classed as lower and upper. The single-character functions
// read the byte in the ANSI page, so SetACP comes before every pair.
TEST_F(CodePageTest, CaseMappingPerCodePage) {
    struct Case {
        uint32_t codePage;
        int lower;
        int upper;
    };
    const Case pairs[] = {
        {1252, 'a', 'A'}, {1252, 0xE9, 0xC9}, {1252, 0xFF, 0x9F}, {1252, 0x9A, 0x8A}, {1252, 0x9C, 0x8C},
        {1251, 0xE0, 0xC0}, {1251, 0xB8, 0xA8}, {1251, 0xB4, 0xA5}, {1250, 0xB9, 0xA5}, {1250, 0xB3, 0xA3},
        {1253, 0xE1, 0xC1}, {1253, 0xDC, 0xA2}, {1257, 0xE8, 0xC8}, {437, 0x82, 0x90}, {437, 0x87, 0x80},
        {437, 0xE5, 0xE4}, {850, 0xA0, 0xB5}, {28591, 0xFE, 0xDE},
    };
    for (const Case& c : pairs) {
        SCOPED_TRACE(testing::Message() << c.codePage << " " << c.lower);
        SetACP(c.codePage);
        EXPECT_EQ(CharUpper(static_cast<char>(c.lower)), static_cast<char>(c.upper));
        EXPECT_EQ(CharLower(static_cast<char>(c.upper)), static_cast<char>(c.lower));
        EXPECT_TRUE(IsCharLower(static_cast<char>(c.lower)));
        EXPECT_TRUE(IsCharUpper(static_cast<char>(c.upper)));
    }

    // Bytes whose upper case is themselves in the given page, including the digit '1'.
    const Case unchanged[] = {{1252, 0xDF, 0xDF}, {1252, 0xB5, 0xB5}, {28591, 0xFF, 0xFF}, {1252, '1', '1'}};
    for (const Case& c : unchanged) {
        SetACP(c.codePage);
        EXPECT_EQ(CharUpper(static_cast<char>(c.lower)), static_cast<char>(c.upper));
    }

    SetACP(1254);  // default casing, not the Turkish one
    EXPECT_EQ(CharUpper('\xFD'), 'I');
    EXPECT_EQ(CharLower('\xDD'), 'i');
    // 'i' and 'I' still map to each other under 1254.
    EXPECT_EQ(CharUpper('i'), 'I');
}

// For each byte, the expected upper and lower case is the host's towupper or towlower of its
// UTF-16 form, converted back to the page. When that result has no form in the page, lost is set
// and the byte must stay unchanged. The C.UTF-8 locale gives towupper its Unicode tables; without
// it the test is skipped.
TEST_F(CodePageTest, CaseMappingAgreesWithTheHostsUnicodeTables) {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    for (const HostPage& page : kPages) {
        SCOPED_TRACE(page.codePage);
        SetACP(page.codePage);
        for (int b = 0; b < 256; ++b) {
            std::u16string wide = MultiByteToWideChar(page.codePage, Byte(b));
            // A single-byte page gives exactly one UTF-16 unit per byte, as the first test
            // asserted, so wide[0] is the whole character.
            wchar_t c = wide[0];
            if (c == 0xB5 || c == 0x17F) continue;  // micro sign, long s: deliberately left alone
            SCOPED_TRACE(b);
            bool lost = false;
            std::string up = WideCharToMultiByte(page.codePage, std::u16string(1, char16_t(std::towupper(c))), &lost);
            EXPECT_EQ(CharUpper(Byte(b)), lost ? Byte(b) : up);
            std::string low = WideCharToMultiByte(page.codePage, std::u16string(1, char16_t(std::towlower(c))), &lost);
            EXPECT_EQ(CharLower(Byte(b)), lost ? Byte(b) : low);
            EXPECT_EQ(IsCharAlpha(static_cast<char>(b)), std::iswalpha(c) != 0);
        }
    }
    std::setlocale(LC_CTYPE, "C");
}

TEST_F(CodePageTest, CharacterClasses) {
    EXPECT_TRUE(IsCharAlpha('a'));
    EXPECT_TRUE(IsCharAlpha('\xE9'));
    EXPECT_FALSE(IsCharAlpha('\xD7'));  // multiplication sign
    EXPECT_FALSE(IsCharAlpha('1'));
    EXPECT_FALSE(IsCharAlpha('-'));
    EXPECT_TRUE(IsCharAlphaNumeric('1'));
    EXPECT_TRUE(IsCharAlphaNumeric('Z'));
    EXPECT_FALSE(IsCharAlphaNumeric(' '));
    EXPECT_TRUE(IsCharLower('\xDF'));
    EXPECT_FALSE(IsCharUpper('\xDF'));
    EXPECT_FALSE(IsCharUpper('1'));
    EXPECT_FALSE(IsCharLower('1'));
}

// CharUpperBuff converts only the first n characters and returns that count. A count past the end
// is clamped to the string's length, so 100 gives 6.
TEST_F(CodePageTest, StringCaseMappingAndBuffers) {
    EXPECT_EQ(CharUpper(std::string("Stra\xDF" "e caf\xE9")), "STRA\xDF" "E CAF\xC9");
    EXPECT_EQ(CharLower(std::string("\xC0 LA CARTE")), "\xE0 la carte");
    std::string text = "abcdef";
    EXPECT_EQ(CharUpperBuff(text, 3), 3u);
    EXPECT_EQ(text, "ABCdef");
    EXPECT_EQ(CharLowerBuff(text, 100), 6u);
    EXPECT_EQ(text, "abcdef");
}

TEST_F(CodePageTest, WordSortOrdering) {
    // Each list is in ascending order, without and with NORM_IGNORECASE
    // unless the pair differs only in case.
    const std::vector<std::vector<std::string>> orders = {
        {"a", "B", "c"},
        {"a", "A", "b"},
        {"ab", "aB", "Ab", "AB", "abc"},  // case decides only between equal letters
        {"coop", "co-op", "cop"},
        {"its", "it's", "itself"},
        {" ", "!", "_", "~", "0", "9", "a", "z"},
        {"1", "10", "2"},
        {"e", "\xE9", "f"},  // e acute sorts with e
        {"resume", "r\xE9sum\xE9", "resumes"},
        {"ad", "ae", "\xE6", "af"},
        {"ss", "\xDF", "st"},
        {"z", "\xFE"},  // thorn after z
        {"\xC0" "propos", "Zebra"},
    };
    // Only neighbours are compared, in both argument orders so that CSTR_GREATER_THAN is checked
    // too. Order along the whole list follows from the chain.
    for (const auto& order : orders) {
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            SCOPED_TRACE(order[i] + " < " + order[i + 1]);
            EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, order[i], order[i + 1]), CSTR_LESS_THAN);
            EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, order[i + 1], order[i]), CSTR_GREATER_THAN);
            EXPECT_LT(lstrcmp(order[i], order[i + 1]), 0);
        }
    }
    // NORM_IGNORECASE makes case-only differences equal, but letters still order ("a" before "B")
    // and the hyphen still counts ("coop" before "CO-OP").
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "ABC", "abc"), CSTR_EQUAL);
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "Page One", "page one"), CSTR_EQUAL);
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "\xC9t\xE9", "\xE9T\xC9"), CSTR_EQUAL);
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "a", "B"), CSTR_LESS_THAN);
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "coop", "CO-OP"), CSTR_LESS_THAN);
    EXPECT_EQ(lstrcmpi("Readme.TXT", "README.txt"), 0);
    EXPECT_GT(lstrcmpi("e\xE9", "EE"), 0);
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, "", ""), CSTR_EQUAL);
    // The hyphen is not dropped altogether: "" still sorts before "-".
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, "", "-"), CSTR_LESS_THAN);
}

TEST_F(CodePageTest, ComparisonFlags) {
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORENONSPACE, "resume", "r\xE9sum\xE9"), CSTR_EQUAL);
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORESYMBOLS, "co-op!", "coop"), CSTR_EQUAL);
    // String sort: the hyphen is a symbol and sorts before the letters.
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, SORT_STRINGSORT, "co-op", "coop"), CSTR_LESS_THAN);
    // Under string sort the hyphen at the third position decides before any later letter, so
    // "co-op" sorts before "coa".
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, SORT_STRINGSORT, "co-op", "coa"), CSTR_LESS_THAN);
    SetLastError(ERROR_SUCCESS);
    // A flag value outside the accepted set returns 0, which is none of the CSTR results, and sets
    // ERROR_INVALID_PARAMETER.
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0x40000000, "a", "a"), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(CodePageTest, CyrillicAndGreekOrdering) {
    // The byte strings below are read in the ANSI page, so it is set first.
    SetACP(1251);
    // a, be, ie, io, zhe: io sorts with ie
    const std::vector<std::string> cyrillic = {"\xE0", "\xE1", "\xE5", "\xB8", "\xE5\xE1", "\xE6", "\xFF"};
    for (size_t i = 0; i + 1 < cyrillic.size(); ++i)
        EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, cyrillic[i], cyrillic[i + 1]), CSTR_LESS_THAN) << i;
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, "z", "\xE0"), CSTR_LESS_THAN);  // Latin before Cyrillic
    SetACP(1253);
    // alpha, alpha with tonos, beta, final sigma with sigma, omega
    const std::vector<std::string> greek = {"\xE1", "\xDC", "\xE2", "\xF3", "\xF2", "\xF9"};
    for (size_t i = 0; i + 1 < greek.size(); ++i)
        EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, greek[i], greek[i + 1]), CSTR_LESS_THAN) << i;
}

// Every pair of distinct single bytes, 256·255/2 = 32640 per page, must never compare equal.
// Swapping the arguments must give 4 - r, because CSTR_LESS_THAN (1) and CSTR_GREATER_THAN (3)
// mirror around CSTR_EQUAL (2). Equality while ignoring case must be explained by CharUpper or
// CharLower. ASSERT stops at the first bad pair instead of reporting thousands.
TEST_F(CodePageTest, DistinctCharactersNeverCompareEqual) {
    for (const HostPage& page : kPages) {
        SCOPED_TRACE(page.codePage);
        SetACP(page.codePage);
        for (int a = 0; a < 256; ++a) {
            for (int b = a + 1; b < 256; ++b) {
                std::string x = Byte(a), y = Byte(b);
                int r = CompareString(LOCALE_USER_DEFAULT, 0, x, y);
                ASSERT_NE(r, CSTR_EQUAL) << a << " " << b;
                ASSERT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, y, x), 4 - r) << a << " " << b;
                if (CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, x, y) == CSTR_EQUAL) {
                    ASSERT_TRUE(CharUpper(x) == CharUpper(y) || CharLower(x) == CharLower(y)) << a << " " << b;
                }
            }
        }
    }
}

// A sort key orders as CompareString does, for every pair of a set of
// strings that exercises each level (base letters, accents, case,
// hyphens and apostrophes, ligatures, symbols, lengths) under each flag.
TEST_F(CodePageTest, SortKeysOrderAsCompareStringDoes) {
    const std::vector<std::string> strings = {
        "", "a", "A", "b", "ab", "aB", "abc", "e", "\xE9", "\xC9", "E", "f", "resume", "r\xE9sum\xE9",
        "coop", "co-op", "CO-OP", "cop", "its", "it's", "ae", "\xE6", "ss", "\xDF", "\xFF", "\x9F", "z",
        "\xFE", "1", "10", "9", "!", "~", " ", "-", "a-", "-a", "\\fnil Arial;}", "\\FNIL arial;}", "\xAA"};
    const uint32_t flagSets[] = {0, NORM_IGNORECASE, NORM_IGNORENONSPACE | NORM_IGNORECASE, NORM_IGNORESYMBOLS,
                                 SORT_STRINGSORT};
    // sign turns a std::string::compare result into -1, 0 or 1. Subtracting CSTR_EQUAL from
    // CompareString's result gives the same range, so the two can be compared directly.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const uint32_t flags : flagSets) {
        std::vector<std::string> keys;
        // Each key is built once per flag set and compared as raw bytes by std::string::compare.
        for (const std::string& s : strings) keys.push_back(LCMapSortKey(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | flags, s));
        for (size_t i = 0; i < strings.size(); ++i)
            for (size_t j = 0; j < strings.size(); ++j)
                ASSERT_EQ(sign(keys[i].compare(keys[j])),
                          CompareString(LOCALE_USER_DEFAULT, flags, strings[i], strings[j]) - CSTR_EQUAL)
                    << flags << ": \"" << strings[i] << "\" / \"" << strings[j] << "\"";
    }
    SetLastError(ERROR_SUCCESS);
    // Without LCMAP_SORTKEY the call returns "" and sets ERROR_INVALID_PARAMETER.
    EXPECT_EQ(LCMapSortKey(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "a"), "");
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
