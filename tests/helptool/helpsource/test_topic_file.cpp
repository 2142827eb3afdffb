/*
 * Tests the topic-file writer: merging every page's font and colour tables into one list,
 * numbering each page's own entries into that list, writing one topic with its footnotes, header
 * and text, and writing a whole file of topics. The single-topic tests go through WriteOneTopic,
 * which builds the merged tables and the page index from the whole project before writing one
 * page. Link errors come back as WriteTopic's result as well as messages. Font errors appear only
 * as messages. RecordedMessages keeps every shown message in order, so whole message lists can be
 * compared.
 */
#include <gtest/gtest.h>

#include "helpsource/BuildPages.h"
#include "helpsource/MergedTables.h"
#include "helpsource/PageIndex.h"
#include "helpsource/PageTables.h"
#include "helpsource/RichTextConverter.h"
#include "helpsource/TopicWriter.h"
#include "model/PageObject.h"
#include "support_helpsource.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "vcl/files/files.h"

using namespace buildtest;

namespace {

// Result of writing one page: out holds the RTF bytes, linkError is WriteTopic's return value, and
// messages is a copy of what the recorder showed, taken before the recorder goes out of scope.
struct TopicRun {
    std::string out;
    bool linkError = false;
    std::vector<std::string> messages;
};

// Merges the tables and indexes the pages of the whole project on every call, so the page is
// numbered against every other page's entries; the page's own numbering comes from
// tables.PageNumbering by the same index.
TopicRun WriteOneTopic(THelpProject& project, int pageIndex) {
    TopicRun run;
    RecordedMessages messages;
    const TMergedTables tables = MergeTables(project);
    const std::unique_ptr<TPageIndex> index = IndexPages(project);
    // The context refers to tables, the index and messages, all locals here, so it is used only
    // inside this call.
    const TTopicContext context{tables, *index, messages};
    // PageNumbering takes a size_t while the project's page positions are ints, hence the cast.
    run.linkError = WriteTopic(*project.PageAt(pageIndex), project.Pages.Strings(pageIndex),
                               tables.PageNumbering(static_cast<size_t>(pageIndex)), context, run.out);
    run.messages = messages.shown;
    return run;
}

TEST(WriteTopic, WritesFootnotesHeaderAndText) {
    THelpProject project;
    TPageObject& page = AddPage(project, "Start", "IDH_START", MarkerPage("##Next##"));
    page.TopicTitle = "Start {here}";
    page.IndexKeywords = "start;begin";
    SetLines(page.Header, {"{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}}", "\\viewkind4\\uc1\\pard\\f0\\b Title\\par", "}"});
    AddLink(page, "Next", "Start", "next");
    const TopicRun run = WriteOneTopic(project, 0);
    EXPECT_EQ(run.out, Crlf("#{\\footnote IDH_START}\n"
                            "${\\footnote Start \\{here\\}}\n"
                            "K{\\footnote start;begin}\n"
                            "\\keepn\n"
                            "\\f1\n\\b\nTitle\\par\n"
                            "\\pard\n\\b0\n"
                            "\\f0\n\\fs20\nSee \\cf2\n\n\n{\\uldb next}{\\v IDH_START}\\cf1\n\n\n here\\par\n"));
    EXPECT_TRUE(run.messages.empty());
    EXPECT_FALSE(run.linkError);
}

// A page with no topic ID, title or keywords and no \pard paragraph writes nothing at all, not
// even \keepn.
TEST(WriteTopic, EmptyFieldsAndTextWriteNothing) {
    THelpProject project;
    AddPage(project, "Bare", "", {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}", "no paragraph", "}"});
    EXPECT_EQ(WriteOneTopic(project, 0).out, "");
}

// A marker in a header reports an illegal link and sets linkError, but adds no "Error on page"
// line, while the same marker in the content is still written as a link.
TEST(WriteTopic, ReportsPageErrorsButNotHeaderErrorsAsThePage) {
    THelpProject project;
    TPageObject& headed = AddPage(project, "Headed", "IDH_H", MarkerPage("##Fine##"));
    AddLink(headed, "Fine", "Headed", "fine");
    SetLines(headed.Header, MarkerPage("##Fine##"));
    AddPage(project, "Broken", "IDH_B", MarkerPage("##Missing##"));
    TPageObject& badFont = AddPage(project, "Bad font", "", {"{\\fonttbl{\\f0\\fswiss Arial;}}", "\\pard\\f3 x"});
    (void)badFont;

    const TopicRun header = WriteOneTopic(project, 0);
    EXPECT_EQ(header.messages, (std::vector<std::string>{"Illegal link found in file."}));
    EXPECT_TRUE(header.linkError);
    EXPECT_NE(header.out.find("\\pard\r\n\\b0\r\n\\f0\r\n\\fs20\r\nSee"), std::string::npos) << header.out;
    EXPECT_NE(header.out.find("{\\uldb fine}{\\v IDH_H}"), std::string::npos) << header.out;

    // Broken's marker names no link in its list, so the page line follows the link message.
    const TopicRun broken = WriteOneTopic(project, 1);
    EXPECT_EQ(broken.messages, (std::vector<std::string>{"Illegal link found in file.", "Error on page - Broken"}));
    EXPECT_TRUE(broken.linkError);

    // \f3 is not in the page's one-entry font table, so this is a font error; only link errors set
    // linkError, so it stays false.
    const TopicRun font = WriteOneTopic(project, 2);
    EXPECT_EQ(font.messages, (std::vector<std::string>{"Illegal font found in file.", "Error on page - Bad font"}));
    EXPECT_FALSE(font.linkError);
}

// Content entries are merged before header entries, first page first, and an entry already present
// (compared ignoring case: TIMES, \RED0) is not added again, keeping its first spelling. Trace:
// One's content adds Arial and Times, One's header adds Courier, and Two adds only Symbol. The
// empty first entry of One's colour table adds nothing, and black is placed at position 0.
TEST(MergeTables, CollectsEveryEntryOnceContentBeforeHeader) {
    THelpProject project;
    TPageObject& first = AddPage(project, "One", "", {"{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times;}}",
                                                       "{\\colortbl ;\\red0\\green128\\blue0;}"});
    SetLines(first.Header, {"{\\fonttbl{\\f0\\fmodern Courier;}}", "{\\colortbl\\red255\\green0\\blue0;}"});
    AddPage(project, "Two", "", {"{\\fonttbl{\\f0\\froman TIMES;}{\\f1\\fswiss Arial;}{\\f2\\fnil Symbol;}}",
                                 "{\\colortbl\\red0\\green0\\blue0;\\RED0\\green128\\blue0;}"});
    const TMergedTables tables = MergeTables(project);
    EXPECT_EQ(tables.Fonts, (std::vector<std::string>{"\\fswiss Arial;}", "\\froman Times;}", "\\fmodern Courier;}",
                                                      "\\fnil Symbol;}"}));
    EXPECT_EQ(tables.Colors, (std::vector<std::string>{"\\red0\\green0\\blue0;", "\\red0\\green128\\blue0;",
                                                       "\\red255\\green0\\blue0;"}));

    // A page whose own first colour is not black still leaves black as the
    // topic file's default colour.
    THelpProject reddish;
    // Black goes to position 0 even though this page's table holds only red.
    AddPage(reddish, "Red", "", {"{\\colortbl\\red255\\green0\\blue0;}"});
    EXPECT_EQ(MergeTables(reddish).Colors,
              (std::vector<std::string>{"\\red0\\green0\\blue0;", "\\red255\\green0\\blue0;"}));

    // With no colour table anywhere, no black entry is added either.
    THelpProject uncoloured;
    AddPage(uncoloured, "Plain", "", {"{\\fonttbl{\\f0\\fswiss Arial;}}"});
    EXPECT_TRUE(MergeTables(uncoloured).Colors.empty());
}

// Each number maps a page's own index to a merged position. Trace for page Three: its \f0 Times is
// merged 1 and its \f1 Arial is merged 0; its colours (empty, red, green) map to 0 (black), 2 and
// 1.
TEST(MergeTables, NumbersEveryPageInItsOwnTables) {
    // Pages with the same table lines share a numbering; a page between
    // them with other tables has its own, and the page after it gets the
    // numbering of its own lines, not of the page before.
    const std::vector<std::string> arialTimes = {"{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times;}}",
                                                 "{\\colortbl ;\\red0\\green128\\blue0;}"};
    const std::vector<std::string> timesArial = {"{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Arial;}}",
                                                 "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"};
    THelpProject project;
    // One and Two share a header too, merged apart from their contents.
    const std::vector<std::string> symbolHeader = {"{\\fonttbl{\\f0\\fnil Symbol;}}"};
    SetLines(AddPage(project, "One", "", arialTimes).Header, symbolHeader);
    SetLines(AddPage(project, "Two", "", arialTimes).Header, symbolHeader);
    AddPage(project, "Three", "", timesArial);
    AddPage(project, "Four", "", arialTimes);
    SetLines(project.PageAt(3)->Header, symbolHeader);
    const TMergedTables tables = MergeTables(project);
    ASSERT_EQ(tables.Fonts, (std::vector<std::string>{"\\fswiss Arial;}", "\\froman Times;}", "\\fnil Symbol;}"}));
    ASSERT_EQ(tables.Colors, (std::vector<std::string>{kBlackColorEntry, "\\red0\\green128\\blue0;",
                                                       "\\red255\\green0\\blue0;"}));
    struct Expected {
        std::vector<int> fonts;   // merged position of the page's \f0, \f1
        std::vector<int> colors;  // merged position of the page's colour 0, 1, ...
    };
    const Expected expected[] = {{{0, 1}, {0, 1}}, {{0, 1}, {0, 1}}, {{1, 0}, {0, 2, 1}}, {{0, 1}, {0, 1}}};
    for (size_t page = 0; page < 4; ++page) {
        const TSourceNumbering& content = tables.PageNumbering(page).Content;
        EXPECT_EQ(content.MergedFont(0), expected[page].fonts[0]) << page;
        EXPECT_EQ(content.MergedFont(1), expected[page].fonts[1]) << page;
        // An index the page's table does not define maps to -1.
        EXPECT_EQ(content.MergedFont(2), -1) << page;
        EXPECT_EQ(content.Colors, expected[page].colors) << page;
    }
    // Symbol, the only header font, comes after all content fonts at position 2 for every page
    // that has the header.
    for (size_t page : {0u, 1u, 3u}) EXPECT_EQ(tables.PageNumbering(page).Header.MergedFont(0), 2) << page;
    // One and Two have identical lines, so they share one numbering object, which the test checks
    // by address.
    EXPECT_EQ(&tables.PageNumbering(1).Content, &tables.PageNumbering(0).Content);
}

// The threaded file writer must give exactly the bytes and messages of writing each page in order.
// Failing pages: link errors at i = 5, 102, 199, 296, 393, 490, 587, 684 (i % 97 == 5), and font
// errors at 7, 138, 269, 400, 531, 662 (i % 131 == 7).
TEST(WriteTopicFile, ALargeProjectGivesTheFileAndMessagesOfAPageByPageConversion) {
    // Enough pages for several batches converted on two threads, with
    // failing pages in both halves of a batch and in the last one.
    testsupport::FreshMachine machine;
    THelpProject project;
    const int pageCount = 700;
    for (int i = 0; i < pageCount; ++i) {
        const std::string name = "Page " + std::to_string(i);
        std::string marker = "##Next##";
        if (i % 97 == 5) marker = "##Missing##";  // no such link: a link error
        TPageObject& page = AddPage(project, name, "IDH_" + std::to_string(i), MarkerPage(marker));
        // \f9 is outside the page's font table, giving a font error on top of the page's normal
        // content.
        if (i % 131 == 7) page.Content.Add("\\f9 a font the page does not have");
        // The modulo sends the last page's link back to Page 0, so every Next marker has a target
        // and only ##Missing## pages have link errors.
        AddLink(page, "Next", "Page " + std::to_string((i + 1) % pageCount), "page " + std::to_string(i + 1));
    }
    const TMergedTables tables = MergeTables(project);
    const std::unique_ptr<TPageIndex> index = IndexPages(project);

    RecordedMessages messages;
    const TTopicContext context{tables, *index, messages};
    TTopicFileResult result;
    {
        TTextFileWriter file("C:\\Topics.qrt");
        TListedPages pages(project.Pages);
        result = WriteTopicFile(file, pages, context);
        file.Close();
    }

    // The same, page by page: the file's head (as an empty page list
    // writes it with the same tables), every topic, the closing brace.
    RecordedMessages expectedMessages;
    const TTopicContext pageByPage{tables, *index, expectedMessages};
    const THelpProject empty;
    {
        TTextFileWriter file("C:\\Head.qrt");
        TListedPages none(empty.Pages);
        WriteTopicFile(file, none, pageByPage);
        file.Close();
    }
    // The file's head is what an empty page list writes with the same context, less its 3-byte
    // closing "}\r\n".
    std::string expected = testsupport::MachineFileBytes("C:\\Head.qrt");
    ASSERT_EQ(expected.substr(expected.size() - 3), "}\r\n");
    expected.resize(expected.size() - 3);
    bool linkErrors = false;
    for (int i = 0; i < pageCount; ++i) {
        if (WriteTopic(*project.PageAt(i), project.Pages.Strings(i), tables.PageNumbering(static_cast<size_t>(i)),
                       pageByPage, expected))
            linkErrors = true;
        // Every topic, the last included, is followed by this \page separator before the closing
        // brace.
        expected += "\r\n\\page\r\n\r\n";
    }
    expected += "}\r\n";

    // EXPECT_TRUE on the comparison reports a mismatch without printing both file-sized strings.
    EXPECT_TRUE(testsupport::MachineFileBytes("C:\\Topics.qrt") == expected);
    // Messages must come in page order even though the pages are converted in batches.
    EXPECT_EQ(messages.shown, expectedMessages.shown);
    // 8 link errors and 6 font errors, each followed by its page.
    EXPECT_EQ(messages.shown.size(), 28u);
    EXPECT_TRUE(result.LinkErrors);
    EXPECT_TRUE(linkErrors);
}

}  // namespace
