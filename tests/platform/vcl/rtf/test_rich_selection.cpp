/*
 * Checks TRichSelection, which holds the document it is given and reports against that document as
 * it is now, one character per position with paragraph ends as '\r'. Replacing selected text gives
 * the new text the look of the first replaced character. Attributes set on an empty selection are
 * kept for the next typing until the cursor moves. An empty selection reports the attributes of
 * the character before the cursor, yet typed text never comes out protected or underlined.
 */
#include <gtest/gtest.h>

#include "support_rich_text.h"
#include "vcl/rtf/rich_selection.h"

using namespace richtest;

TEST(RichSelection, StartAndLengthAreClampedAndSelTextUsesOneCharPerPosition) {
    TRichDocument document = PlainDocument("ab\r\ncd");
    TRichSelection selection(document);
    selection.SetSelStart(1);
    // Positions are a, b, end, c, d, so a selection from 1 can be at most 4 long.
    selection.SetSelLength(3);
    EXPECT_EQ(selection.SelText(), "b\rc");
    selection.SetSelLength(100);
    EXPECT_EQ(selection.SelLength(), 4);
    // Setting the start collapses the selection, so the length drops to 0 even though 0 to 4 would
    // fit.
    selection.SetSelStart(-3);
    EXPECT_EQ(selection.SelStart(), 0);
    EXPECT_EQ(selection.SelLength(), 0);
    selection.SelectAll();
    EXPECT_EQ(selection.SelLength(), 5);
    // A document that shrinks under the selection cannot push it outside.
    document.Delete(0, 4);
    // Deleting 4 of the 5 positions leaves only "d", so the whole-document selection now reports
    // start 0, length 1.
    EXPECT_EQ(selection.SelStart(), 0);
    EXPECT_EQ(selection.SelLength(), 1);
}

TEST(RichSelection, SetSelTextReplacesAndLeavesTheCursorAfterTheNewText) {
    TRichDocument document = Build({{{"one "}, {"two", Bold()}, {" three"}}});
    TRichSelection selection(document);
    selection.SetSelStart(4);
    selection.SetSelLength(3);
    selection.SetSelText("2\r\nII");
    EXPECT_EQ(document, Build({{{"one "}, {"2", Bold()}}, {{"II", Bold()}, {" three"}}}));
    EXPECT_EQ(selection.SelStart(), 8);
    EXPECT_EQ(selection.SelLength(), 0);
}

TEST(RichSelection, AttributesOfAMixedSelectionAreThoseOfItsFirstCharacter) {
    TRichDocument document = Build({{{"ab", Bold()}, {"cd", InFont("Times New Roman", 24)}}});
    TRichSelection selection(document);
    selection.SetSelStart(1);
    selection.SetSelLength(2);
    // The selection is "bc"; b is bold, so Bold() is reported though c is in Times New Roman.
    EXPECT_EQ(selection.SelAttributes(), Bold());
    EXPECT_EQ(selection.SelConsistentAttributes() & (caBold | caFace | caSize), 0u);
    EXPECT_EQ(selection.SelConsistentAttributes() & caColor, caColor);

    // A change with only Italic set adds italic to b and c and keeps their other fields, which
    // splits both runs.
    selection.SetSelAttributes(TRichAttributeChange{.Italic = true});
    TRichAttributes boldItalic = Bold();
    boldItalic.Italic = true;
    TRichAttributes timesItalic = InFont("Times New Roman", 24);
    timesItalic.Italic = true;
    EXPECT_EQ(document, Build({{{"a", Bold()}, {"b", boldItalic}, {"c", timesItalic}, {"d", InFont("Times New Roman", 24)}}}));
}

TEST(RichSelection, EmptySelectionReportsTheCharacterBeforeTheCursorAndKeepsAnInsertionFormat) {
    TRichDocument document = Build({{{"ab", Bold()}, {"cd"}}});
    TRichSelection selection(document);
    selection.SetSelStart(2);
    // With the cursor at 2 the character before it is the bold "b"; at 0 nothing comes before it,
    // so the defaults are reported.
    EXPECT_TRUE(selection.SelAttributes().Bold);
    selection.SetSelStart(0);
    EXPECT_EQ(selection.SelAttributes(), document.DefaultAttributes());

    selection.SetSelStart(4);
    // On an empty selection the size goes into the insertion format, not into the document.
    selection.SetSelAttributes(TRichAttributeChange{.HalfPoints = 32});
    EXPECT_EQ(selection.SelAttributes().HalfPoints, 32);
    selection.SetSelText("e");
    EXPECT_EQ(document, Build({{{"ab", Bold()}, {"cd"}, {"e", InFont("Arial", 32)}}}));
    // Moving the cursor forgets the insertion format.
    selection.SetSelStart(3);
    selection.SetSelText("x");
    // Position 3 is before "d"; the typed "x" takes the plain look of "c" before it, not size 32.
    EXPECT_EQ(document.AttributesAt(3), Plain());
}

TEST(RichSelection, TextTypedNextToAMarkerIsOrdinaryText) {
    TRichDocument document = Build({{{"see "}, {"##Intro##", Marker()}}});
    TRichSelection selection(document);
    // The marker spans positions 4 to 12, so the cursor at 13 sits just after it.
    selection.SetSelStart(13);
    ASSERT_TRUE(selection.SelAttributes().Protected);  // "the text at the cursor is protected"
    selection.SetSelText(" now");
    EXPECT_EQ(document, Build({{{"see "}, {"##Intro##", Marker()}, {" now"}}}));
}

TEST(RichSelection, ALineBreakEndsAMarkerForTheCursorButTypingStillLooksPlain) {
    // "A ##L1##" | "" | "#p.bmp#" | "B"
    TRichDocument document = Build({{{"A "}, {"##L1##", Marker()}}, {}, {{"#p.bmp#", Marker()}}, {{"B", Bold()}}});
    struct Case {
        int32_t cursor;
        bool protectedAtCursor;
    };
    // The marker is at 2 to 7, the first end at 8, the empty paragraph's end at 9, the picture
    // marker at 10 to 16, its end at 17 and B at 18. Only a marker character just before the
    // cursor makes it protected.
    const Case cases[] = {
        {8, true},    // right after the link marker
        {9, false},   // start of the empty line after it
        {10, false},  // start of the picture's line, after the empty line
        {17, true},   // right after the picture marker
        {18, false},  // start of "B"
        {0, false},
    };
    for (const Case& c : cases) {
        TRichSelection selection(document);
        selection.SetSelStart(c.cursor);
        EXPECT_EQ(selection.SelAttributes().Protected, c.protectedAtCursor) << "cursor at " << c.cursor;
        // New text never continues a marker, on its line or the next.
        const TRichAttributes typed = selection.TypingAttributes();
        EXPECT_FALSE(typed.Protected || typed.Underline) << "cursor at " << c.cursor;
    }
}
