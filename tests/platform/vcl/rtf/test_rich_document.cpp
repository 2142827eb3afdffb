/*
 * Checks the model under the rich edit: a document is a list of paragraphs of formatted runs, and
 * each paragraph end takes one position, so "ab" | "" | "cd" has length 6. The tests edit with
 * Insert, Delete, ApplyAttributes and InsertDocument, then compare whole documents made by Build,
 * which also shows that equal neighbouring runs have merged. AttributesAt, AnyProtected and
 * ConsistentAttributes are read around marker runs, whose protection does not reach the paragraph
 * end after them.
 */
#include <gtest/gtest.h>

#include "support_rich_text.h"
#include "vcl/rtf/rich_document.h"

using namespace richtest;

TEST(RichDocument, ParagraphEndsCountOnePositionAndTextUsesCrLf) {
    const TRichDocument document = PlainDocument("ab\r\n\r\ncd");
    ASSERT_EQ(document.Paragraphs().size(), 3u);
    EXPECT_EQ(document.Length(), 6);  // a b | | c d
    EXPECT_EQ(document.Text(), "ab\r\n\r\ncd");
    // Each paragraph end reads as a single '\r' here, unlike in Text: positions 1 to 4 are b, end,
    // end, c.
    EXPECT_EQ(document.TextRange(1, 4), "b\r\rc");
    EXPECT_EQ(document.CharAt(2), '\r');
    EXPECT_EQ(document.CharAt(4), 'c');
    EXPECT_TRUE(document.IsParagraphEnd(3));
    EXPECT_FALSE(document.IsParagraphEnd(4));
    // Positions outside 0 to Length()-1 give 0 rather than failing.
    EXPECT_EQ(document.CharAt(6), 0);
    EXPECT_EQ(document.CharAt(-1), 0);
}

TEST(RichDocument, EmptyDocumentHasOneEmptyParagraph) {
    TRichDocument document;
    EXPECT_EQ(document.Length(), 0);
    EXPECT_EQ(document.Text(), "");
    // Out-of-range edits on the empty document are cut to nothing and leave its single paragraph
    // in place.
    document.Delete(0, 10);
    document.ApplyAttributes(-5, 10, TRichAttributeChange{.Bold = true});
    EXPECT_EQ(document.Paragraphs().size(), 1u);
    EXPECT_EQ(document.AttributesAt(0), document.DefaultAttributes());
}

TEST(RichDocument, InsertSplitsEveryKindOfLineBreak) {
    struct Case {
        const char* start;
        int32_t pos;
        const char* inserted;
        const char* text;
        int32_t added;
    };
    // Each of \r, \n and \r\n splits a paragraph and counts one position, so "1\r2\n3\r\n4" adds
    // 7; a position past either end is clamped to that end.
    const Case cases[] = {
        {"abc", 1, "X", "aXbc", 1},
        {"abc", 3, "\r\n", "abc\r\n", 1},
        {"abc", 0, "1\r2\n3\r\n4", "1\r\n2\r\n3\r\n4abc", 7},
        {"ab\r\ncd", 3, "Z", "ab\r\nZcd", 1},
        {"ab", 99, "!", "ab!", 1},
        {"ab", -4, "!", "!ab", 1},
    };
    for (const Case& c : cases) {
        TRichDocument document = PlainDocument(c.start);
        EXPECT_EQ(document.Insert(c.pos, c.inserted, Plain()), c.added) << c.start << " + " << c.inserted;
        EXPECT_EQ(document.Text(), c.text) << c.start << " + " << c.inserted;
    }
}

TEST(RichDocument, DeleteWithinAndAcrossParagraphs) {
    struct Case {
        int32_t start;
        int32_t length;
        const char* text;
    };
    // In "abc\r\ndef\r\ngh" c is at 2, the first end at 3, f at 6, the second end at 7 and h at 9,
    // and deleting an end joins its paragraphs. A range is cut to the text, not moved: {-10, 11}
    // covers only position 0, and a negative length deletes nothing.
    const Case cases[] = {
        {1, 1, "ac\r\ndef\r\ngh"},      {3, 1, "abcdef\r\ngh"},  {2, 5, "ab\r\ngh"}, {2, 6, "abgh"},
        {0, 100, ""},                    {9, 5, "abc\r\ndef\r\ng"}, {4, -3, "abc\r\ndef\r\ngh"},
        {-10, 11, "bc\r\ndef\r\ngh"},
    };
    for (const Case& c : cases) {
        TRichDocument document = PlainDocument("abc\r\ndef\r\ngh");
        document.Delete(c.start, c.length);
        EXPECT_EQ(document.Text(), c.text) << c.start << "," << c.length;
    }
}

TEST(RichDocument, RunsKeepTheirAttributesThroughEditsAndMergeWhenEqual) {
    TRichDocument document = Build({{{"one "}, {"two", Bold()}, {" three"}}});
    document.Delete(3, 4);  // "one" + " three": the two plain runs meet
    EXPECT_EQ(document, Build({{{"one three"}}}));

    document.Insert(3, "!", Bold());
    // Bolding "one" makes it equal to the bold "!" after it, so the two become one run, as the
    // size check below requires.
    document.ApplyAttributes(0, 3, TRichAttributeChange{.Bold = true});
    EXPECT_EQ(document, Build({{{"one!", Bold()}, {" three"}}}));
    ASSERT_EQ(document.Paragraphs()[0].Runs.size(), 2u);
}

TEST(RichDocument, ApplyAttributesAcrossParagraphsChangesOnlyTheGivenFields) {
    TRichDocument document = Build({{{"abc", Bold()}}, {{"def"}}});
    // Positions 1 to 5 are b, c, the paragraph end, d and e; only Color is set, so b and c stay
    // bold.
    document.ApplyAttributes(1, 5, TRichAttributeChange{.Color = 0x0000FF});
    TRichAttributes boldRed = Bold();
    boldRed.Color = 0x0000FF;
    EXPECT_EQ(document, Build({{{"a", Bold()}, {"bc", boldRed}}, {{"de", Colored(0x0000FF)}, {"f"}}}));
}

TEST(RichDocument, AttributesAtParagraphEndsAndBoundaries) {
    const TRichDocument document = Build({{{"ab"}, {"##L##", Marker()}}, {}, {{"x", Bold()}}});
    EXPECT_TRUE(document.AttributesAt(2).Protected);
    EXPECT_TRUE(document.AttributesBefore(7).Protected);
    // The paragraph end after the marker, and the empty paragraph's end,
    // carry the marker's look but never its protection.
    EXPECT_FALSE(document.AttributesAt(7).Protected);
    // Position 8 is the empty paragraph's end, two positions after the marker's last character at
    // 6.
    EXPECT_EQ(document.AttributesAt(8).Color, 0x008000);
    EXPECT_FALSE(document.AttributesAt(8).Protected);
    EXPECT_TRUE(document.AttributesAt(9).Bold);
    // Before position 0 there is no character, so the defaults are reported.
    EXPECT_EQ(document.AttributesBefore(0), document.DefaultAttributes());
}

TEST(RichDocument, ProtectionAndConsistencyQueriesLookOnlyAtTheRange) {
    const TRichDocument document = Build({{{"ab"}, {"##L##", Marker()}, {"cd", Bold()}}});
    // The marker spans 2 to 6: (1, 2) touches position 2, (7, 5) runs past the end over bold text
    // only, and an empty range is never protected.
    EXPECT_FALSE(document.AnyProtected(0, 2));
    EXPECT_TRUE(document.AnyProtected(1, 2));
    EXPECT_TRUE(document.AnyProtected(6, 1));
    EXPECT_FALSE(document.AnyProtected(7, 5));
    EXPECT_FALSE(document.AnyProtected(2, 0));

    EXPECT_EQ(document.ConsistentAttributes(2, 5), caAll);
    // Positions 0 to 2 mix plain a and b with the marker's first character, so underline, color
    // and protection differ; over all 9 positions bold differs too. An empty range reports every
    // field as consistent.
    EXPECT_EQ(document.ConsistentAttributes(0, 3), caAll & ~(caUnderline | caColor | caProtected));
    EXPECT_EQ(document.ConsistentAttributes(0, 9), caFace | caSize | caItalic | caStrikeOut);
    EXPECT_EQ(document.ConsistentAttributes(4, 0), caAll);
}

TEST(RichDocument, SliceAndInsertDocumentMoveFormattedTextWithItsLineBreaks) {
    const TRichDocument document = Build({{{"ab"}, {"##L##", Marker()}}, {{"cd", Bold()}, {"ef"}}});
    struct Case {
        int32_t start, length;
        TRichDocument slice;
    };
    // The marker is at 2 to 6, the paragraph end at 7 and c to f at 8 to 11. A slice over a
    // paragraph end holds two paragraphs; an empty slice holds one empty paragraph.
    const Case cases[] = {
        {1, 3, Build({{{"b"}, {"##", Marker()}}})},
        {4, 7, Build({{{"L##", Marker()}}, {{"cd", Bold()}, {"e"}}})},
        {7, 1, Build({{}, {}})},  // the line break alone
        {0, 100, document},
        {4, 0, Build({{}})},
    };
    for (const Case& c : cases) {
        const TRichDocument slice = document.Slice(c.start, c.length);
        EXPECT_EQ(slice, c.slice) << c.start << "," << c.length;
        // Putting a slice back where it was taken gives the document again.
        TRichDocument rebuilt = document;
        rebuilt.Delete(c.start, c.length);
        // InsertDocument returns the positions it added, here the slice's length.
        EXPECT_EQ(rebuilt.InsertDocument(c.start, slice), slice.Length());
        EXPECT_EQ(rebuilt, document) << c.start << "," << c.length;
    }

    TRichDocument target = PlainDocument("xy");
    // The slice's first paragraph joins the text before position 1 and its last joins "y", so
    // plain "e" and "y" merge into one run.
    target.InsertDocument(1, document.Slice(4, 7));
    EXPECT_EQ(target, Build({{{"x"}, {"L##", Marker()}}, {{"cd", Bold()}, {"ey"}}}));
}
