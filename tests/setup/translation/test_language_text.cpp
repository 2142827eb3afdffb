// A language's table of texts: the line format, its errors, the re-parse
// rules of its Strings and the lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "translation/cmp_TTranslator.h"
#include "vcl/classes/stream.h"

namespace {

// Flattens a string or memo entry into plain values so whole lists compare with one EXPECT_EQ.
struct Entry {
    int32_t glid;
    std::string text;  // a memo's lines joined with "|"
    // Index of the entry's line in Strings; for a memo, its header line.
    int line;
    friend bool operator==(const Entry&, const Entry&) = default;
};

std::vector<Entry> StringsOf(const TLanguage& language) {
    std::vector<Entry> entries;
    // Entries come out in StringEntries order, which follows the lines.
    for (const TLanguageString* s : language.StringEntries()) entries.push_back({s->GLID, s->Text(), s->LineIndex});
    return entries;
}

std::vector<Entry> MemosOf(const TLanguage& language) {
    std::vector<Entry> entries;
    for (const TLanguageMemo* m : language.MemoEntries()) {
        std::string joined;
        // The lines First line, #41 and Last give First line|#41|Last.
        for (int i = 0; i < m->Lines()->Count(); ++i) joined += (i ? "|" : "") + m->Lines()->Strings(i);
        entries.push_back({m->GLID, joined, m->LineIndex});
    }
    return entries;
}

void SetLines(TLanguage& language, const std::vector<std::string>& lines) {
    TStringList list;
    for (const std::string& line : lines) list.Add(line);
    // Assign replaces all lines in one change, so the whole list is parsed together.
    language.Strings()->Assign(&list);
}

class LanguageText : public ::testing::Test {
protected:
    TTranslator translator{nullptr};
    // The reference is bound after translator is constructed, since members initialize in
    // declaration order.
    TLanguage& english = *translator.Language(qlEnglish);
};

struct FormatCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<Entry> strings;
    std::vector<Entry> memos;
};

TEST_F(LanguageText, LinesBecomeStringAndMemoEntries) {
    // Longer than the 255 characters a text keeps.
    const std::string longText(300, 'x');
    // Each case lists the lines and the entries they give; the index counts raw lines, comments
    // and blanks included, so 5;Ok is at 3, and $1F reads as hexadecimal 31. A memo opens with #n,
    // takes the following trimmed lines up to a lone #, ignores text after #n;, keeps a nested #41
    // as an ordinary line, and is dropped when no # closes it.
    const std::vector<FormatCase> cases = {
        {"empty", {}, {}, {}},
        {"text ends at the second semicolon", {"12;Hello; world"}, {{12, "Hello", 0}}, {}},
        {"blanks trimmed around line and text", {"  7;  Next >  ", "8;\tCancel"}, {{7, "Next >", 0}, {8, "Cancel", 1}}, {}},
        {"hexadecimal number", {"$1F;Thirty-one"}, {{31, "Thirty-one", 0}}, {}},
        {"comments and empty lines skipped",
         {"* a comment", "", "   ", "5;Ok", "*6;not an entry"},
         {{5, "Ok", 3}},
         {}},
        {"300 characters kept as 255", {"9;" + longText}, {{9, std::string(255, 'x'), 0}}, {}},
        {"duplicates kept in order", {"1;first", "1;second"}, {{1, "first", 0}, {1, "second", 1}}, {}},
        {"memo lines trimmed, empty and comment lines left out",
         {"#40;license", "  First line  ", "", "* remark", "#41", "Last", "#", "3;after"},
         {{3, "after", 7}},
         {{40, "First line|#41|Last", 0}}},
        {"memo open at the end is dropped", {"2;two", "#50", "dangling"}, {{2, "two", 0}}, {}},
        {"empty memo", {"#60", "#"}, {}, {{60, "", 0}}},
    };
    // The same language is reused, so each SetLines has to drop the entries of the case before.
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetLines(english, c.lines);
        EXPECT_EQ(StringsOf(english), c.strings);
        EXPECT_EQ(MemosOf(english), c.memos);
    }
}

TEST_F(LanguageText, BadLinesRaiseTheirMessageAndLeaveNoEntries) {
    // Messages count lines from 0 and show the trimmed line, as '  #;memo' at index 1; x;Hello and
    // #4x get the longer message ending in or .GLID;, and a trimmed ' # ' outside a memo is
    // reported as an end marker.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"1;ok", "12"}, "The 1'th string (12) does not have the proper format of GLID;Text"},
        {{"12;"}, "The 0'th string (12;) does not have the proper format of GLID;Text"},
        {{"12;   ;x"}, "The 0'th string (12;   ;x) does not have the proper format of GLID;Text"},
        {{";Hello"}, "The 0'th string (;Hello) does not have the proper format of GLID;Text"},
        {{"x;Hello"}, "The 0'th string (x;Hello) does not have the proper format of GLID;Text or .GLID;"},
        {{"", "  #;memo"}, "The 1'th string (#;memo) does not have the proper format of GLID;Text"},
        {{"#4x"}, "The 0'th string (#4x) does not have the proper format of GLID;Text or .GLID;"},
        {{"1;a", "* c", " # "}, "Found the end of memo marker # at line 2. Was not in a memo however"},
        {{"#1", "#", "#"}, "Found the end of memo marker # at line 2. Was not in a memo however"},
    };
    for (const auto& [lines, message] : cases) {
        SCOPED_TRACE(message);
        // Each case starts from a valid table, so the checks below show a failed parse also
        // removes the earlier entries.
        SetLines(english, {"100;before", "#200", "memo", "#"});
        ASSERT_EQ(english.StringEntries().size(), 1u);
        try {
            SetLines(english, lines);
            ADD_FAILURE() << "no error";
        } catch (const ELanguageFormat& e) {
            EXPECT_EQ(e.Message(), message);
        }
        EXPECT_TRUE(english.StringEntries().empty());
        EXPECT_TRUE(english.MemoEntries().empty());
        // Parsing stays enabled after the error, so later changes still reparse.
        EXPECT_TRUE(english.ParseEnabled());
    }
}

TEST_F(LanguageText, EveryChangeOfTheLinesReparses) {
    TLangFormatStrings& strings = *english.Strings();
    strings.Add("1;one");
    EXPECT_EQ(StringsOf(english), (std::vector<Entry>{{1, "one", 0}}));
    // Inserting at 0 reparses, so the existing entry moves to index 1.
    strings.Insert(0, "2;two");
    EXPECT_EQ(StringsOf(english), (std::vector<Entry>{{2, "two", 0}, {1, "one", 1}}));
    strings.Move(0, 1);
    EXPECT_EQ(StringsOf(english), (std::vector<Entry>{{1, "one", 0}, {2, "two", 1}}));
    strings.SetStrings(0, "3;three");
    EXPECT_EQ(StringsOf(english), (std::vector<Entry>{{3, "three", 0}, {2, "two", 1}}));
    TStringList more;
    more.Add("#9");
    more.Add("text");
    more.Add("#");
    // The memo header lands at index 2, after the two string lines.
    strings.AddStrings(more);
    EXPECT_EQ(MemosOf(english), (std::vector<Entry>{{9, "text", 2}}));
    TMemoryStream stream;
    const std::string text = "4;four\r\n5;five\r\n";
    stream.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
    stream.SetPosition(0);
    // Loading replaces the whole list, so the memo added before is gone.
    strings.LoadFromStream(stream);
    EXPECT_EQ(StringsOf(english), (std::vector<Entry>{{4, "four", 0}, {5, "five", 1}}));
    EXPECT_TRUE(english.MemoEntries().empty());
    strings.Clear();
    EXPECT_TRUE(english.StringEntries().empty());
}

TEST_F(LanguageText, ChangesInsideAnUpdateParseOnceAtItsEnd) {
    TLangFormatStrings& strings = *english.Strings();
    // The unclosed memo gives no entry mid-update; the parse at EndUpdate sees the closing # and
    // yields memo 7 at index 0.
    strings.BeginUpdate();
    strings.Add("#7");
    strings.Add("line");
    EXPECT_TRUE(english.MemoEntries().empty());
    strings.Add("#");
    strings.EndUpdate();
    EXPECT_EQ(MemosOf(english), (std::vector<Entry>{{7, "line", 0}}));

    strings.BeginUpdate();
    strings.Add("oops");
    // The bad line makes EndUpdate throw, yet the update count is back at 0 rather than left
    // inside the update.
    EXPECT_THROW(strings.EndUpdate(), ELanguageFormat);
    EXPECT_EQ(strings.UpdateCount(), 0);
}

TEST_F(LanguageText, DeleteMovesTheLaterStringEntriesUpWithoutReparsing) {
    SetLines(english, {"1;one", "2;two", "#3", "memo", "#", "4;four"});
    // Deleting index 1 (2;two) shifts later string entries down by one, so 4;four goes from 5 to
    // 4, while entry 2 stays and memo 3 keeps index 2 though its header is now at 1.
    english.Strings()->Delete(1);
    // The deleted line's entry stays until the next parse; later strings
    // move up, memos keep their index.
    EXPECT_EQ(StringsOf(english), (std::vector<Entry>{{1, "one", 0}, {2, "two", 1}, {4, "four", 4}}));
    EXPECT_EQ(MemosOf(english), (std::vector<Entry>{{3, "memo", 2}}));
    // Adding reparses all lines, which drops entry 2 and leaves 4;four at 4 and 5;five at 5.
    english.Strings()->Add("5;five");
    EXPECT_EQ(StringsOf(english), (std::vector<Entry>{{1, "one", 0}, {4, "four", 4}, {5, "five", 5}}));
}

TEST_F(LanguageText, LoadFromFileParsesTheFileOnceAndAFailureLeavesParsingOn) {
    testsupport::FreshMachine machine;
    testsupport::PlaceBytes("* German\r\n10;Willkommen\r\n#20\r\nZeile eins\r\n#\r\n", "C:\\lang\\qrviGerman.txt");
    TLanguage& german = *translator.Language(qlGerman);
    german.Strings()->LoadFromFile("C:\\lang\\qrviGerman.txt");
    // The comment line is counted, so 10 is at index 1 and memo 20 at 2.
    EXPECT_EQ(StringsOf(german), (std::vector<Entry>{{10, "Willkommen", 1}}));
    EXPECT_EQ(MemosOf(german), (std::vector<Entry>{{20, "Zeile eins", 2}}));

    // A missing file throws but keeps the entries parsed before.
    EXPECT_ANY_THROW(german.Strings()->LoadFromFile("C:\\lang\\missing.txt"));
    EXPECT_TRUE(german.ParseEnabled());
    EXPECT_EQ(StringsOf(german), (std::vector<Entry>{{10, "Willkommen", 1}}));
}

TEST_F(LanguageText, LookupsFindTheFirstMatch) {
    SetLines(english, {"5;Ok", "6;Cancel", "5;Second five", "7;Cancel", "#8", "a", "b", "#", "#9", "a", "b", "#"});
    // For the duplicate 5 the first line wins.
    ASSERT_NE(english.FindString(5), nullptr);
    EXPECT_EQ(english.FindString(5)->Text(), "Ok");
    EXPECT_EQ(english.FindString(99), nullptr);
    EXPECT_EQ(english.FindStringByText("OK")->GLID, 5);
    EXPECT_EQ(english.FindStringByText("cancel")->GLID, 6);
    // Text matching ignores case but not the trailing blank.
    EXPECT_EQ(english.FindStringByText("Cancel "), nullptr);
    // Indexes 4 to 7 hold memo 8, so memo 9's header is at index 8.
    EXPECT_EQ(english.FindMemo(9)->LineIndex, 8);
    // Memos 8 and 9 have the same lines and the first is returned; a partial match finds nothing.
    EXPECT_EQ(english.FindMemoByText({"a", "b"})->GLID, 8);
    EXPECT_EQ(english.FindMemoByText({"A", "b"}), nullptr);  // memos compare exactly
    EXPECT_EQ(english.FindMemoByText({"a"}), nullptr);
}

TEST(LanguageTable, EveryLanguageHasItsIdentifierFileAndFont) {
    struct Row {
        TQrvlLanguage language;
        const char* identifier;
        const char* file;
        std::string face;
        int32_t size, charset;
    };
    // Each row: identifier, file name, font face as stored bytes, minimum size and charset.
    const std::vector<Row> rows = {
        {qlChineseSimplified, "BM_LANG_SIMPCHINESE", "qrviChineseSimplified.txt", "\xB7\x73\xB2\xD3\xA9\xFA\xC5", 9, 134},
        {qlChineseTraditional, "BM_LANG_CHINESE_TRADITIONAL", "qrviChineseTraditional.txt",
         "\xB7\x73\xB2\xD3\xA9\xFA\xC5", 9, 136},
        {qlCzech, "BM_LANG_CZECH", "qrviCzech.txt", "Arial", 8, 238},
        {qlGerman, "BM_LANG_GERMAN", "qrviGerman.txt", "MS Sans Serif", 8, 0},
        {qlGreek, "BM_LANG_GREEK", "qrviGreek.txt", "SGreek", 8, 0},
        {qlJapanese, "BM_LANG_JAPANESE", "qrviJapanese.txt",
         "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", 9, 128},
        {qlKorean, "BM_LANG_KOREAN", "qrviKorean.txt", "\xB9\xD9\xC5\xC1", 9, 129},
        {qlPortugese, "BM_LANG_PORTUGESE", "qrviPortugese.txt", "Arial", 8, 238},
        {qlRussian, "BM_LANG_RUSSIAN", "qrviRussian.txt", "Arial", 8, 204},
        {qlVietnamese, "BM_LANG_VIETNAMESE", "qrviVietnamese.txt", "Arial", 8, 163},
    };
    TTranslator translator(nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier);
        const TLanguage* language = translator.Language(row.language);
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->Identifier(), row.identifier);
        EXPECT_EQ(language->FileName(), row.file);
        EXPECT_EQ(LanguageFontFace(row.language), row.face);
        EXPECT_EQ(LanguageMinimumFontSize(row.language), row.size);
        EXPECT_EQ(LanguageCharset(row.language), row.charset);
    }
    // Twenty-one languages, sorted strictly by LanguageIdent; qlUser has no TLanguage of its own.
    ASSERT_EQ(translator.Languages().size(), 21u);
    for (size_t i = 0; i + 1 < translator.Languages().size(); ++i)
        EXPECT_LT(translator.Languages()[i]->LanguageIdent(), translator.Languages()[i + 1]->LanguageIdent());
    EXPECT_EQ(translator.Language(qlUser), nullptr);
    // Hebrew has a charset although asking for its face or size throws, as the next test shows.
    EXPECT_EQ(LanguageCharset(qlHebrew), 177);
}

TEST(LanguageTable, UserAndHebrewFontRequestsAreUnrecognized) {
    // Face and minimum size throw for all three; charset throws for qlUser and 22 but returns 177
    // for Hebrew.
    for (const TQrvlLanguage language : {qlUser, qlHebrew, static_cast<TQrvlLanguage>(22)}) {
        SCOPED_TRACE(static_cast<int>(language));
        try {
            LanguageFontFace(language);
            ADD_FAILURE() << "no error";
        } catch (const EUnrecognizedLanguage& e) {
            EXPECT_EQ(e.Message(), "Unrecognized language");
        }
        EXPECT_THROW(LanguageMinimumFontSize(language), EUnrecognizedLanguage);
    }
    EXPECT_THROW(LanguageCharset(qlUser), EUnrecognizedLanguage);
    EXPECT_THROW(LanguageCharset(static_cast<TQrvlLanguage>(22)), EUnrecognizedLanguage);
}

TEST(LanguageTable, WindowsLanguageIdentifiersChooseTheLanguage) {
    // Chinese and Norwegian depend on the sublanguage, so 0x0404 is Traditional and 0x0814
    // Nynorsk, while German 0x0807 maps like 0x0407; an id with no mapping, such as 0x041f or 0,
    // gives English.
    const std::vector<std::pair<uint16_t, TQrvlLanguage>> cases = {
        {0x0404, qlChineseTraditional}, {0x0804, qlChineseSimplified}, {0x1004, qlChineseSimplified},
        {0x0405, qlCzech},   {0x0406, qlDanish},   {0x0407, qlGerman},   {0x0807, qlGerman},
        {0x0408, qlGreek},   {0x0c0a, qlSpanish},  {0x040c, qlFrench},   {0x040d, qlHebrew},
        {0x0410, qlItalian}, {0x0411, qlJapanese}, {0x0412, qlKorean},   {0x0413, qlDutch},
        {0x0414, qlNorwegianBokmal}, {0x0814, qlNorwegianNynorsk}, {0x0014, qlNorwegianBokmal},
        {0x0415, qlPolish},  {0x0416, qlPortugese}, {0x0419, qlRussian}, {0x041d, qlSwedish},
        {0x042a, qlVietnamese}, {0x0409, qlEnglish}, {0x0809, qlEnglish}, {0x041f, qlEnglish},  // Turkish
        {0x0000, qlEnglish},
    };
    for (const auto& [id, language] : cases) EXPECT_EQ(LanguageOfLangId(id), language) << std::hex << id;
}

}  // namespace
