// The undo history of the rich-edit control: steps put back exact states,
// typing and formatting join into one step, and a marker is never left
// half there.
#include <gtest/gtest.h>

#include "support_rich_text.h"
#include "vcl/rtf/rich_undo.h"

using namespace richtest;

namespace {

// A document under edit with its history, changed as the control does:
// slice what is replaced, change, slice what is there now, record.
struct Edited {
    TRichDocument document;
    TRichUndoHistory history;

    void Replace(int32_t start, int32_t length, const std::string& text, TRichUndoKind kind,
                 const TRichAttributes& attributes = Plain()) {
        TRichReplacement change{start, document.Slice(start, length), {}};
        document.Delete(start, length);
        const int32_t inserted = document.Insert(start, text, attributes);
        change.Inserted = document.Slice(start, inserted);
        history.Record(std::move(change), kind);
    }
    void Format(int32_t start, int32_t length, const TRichAttributeChange& attributes) {
        TRichReplacement change{start, document.Slice(start, length), {}};
        document.ApplyAttributes(start, length, attributes);
        change.Inserted = document.Slice(start, length);
        history.Record(std::move(change), TRichUndoKind::ukFormat);
    }
    // Inserts a marker as the page editor does: the text, then its look.
    void InsertMarker(int32_t at, const std::string& marker) {
        Replace(at, 0, marker, TRichUndoKind::ukEdit);
        const int32_t length = static_cast<int32_t>(marker.size());
        Format(at, length, TRichAttributeChange{.Color = 0x008000});
        Format(at, length, TRichAttributeChange{.Underline = true});
        Format(at, length, TRichAttributeChange{.Protected = true});
    }
};

}  // namespace

TEST(RichUndo, EachStepGoesBackAndForthToExactlyTheStatesTheTextHad) {
    Edited e{PlainDocument("one two"), TRichUndoHistory()};
    const TRichDocument start = e.document;
    e.Replace(4, 3, "2\r\nII", TRichUndoKind::ukEdit);
    const TRichDocument replaced = e.document;
    e.Format(0, 3, TRichAttributeChange{.Bold = true});
    const TRichDocument formatted = e.document;

    EXPECT_EQ(e.history.Undo(e.document), std::make_pair(0, 3));  // the old look of "one", selected
    EXPECT_EQ(e.document, replaced);
    EXPECT_EQ(e.history.Undo(e.document), std::make_pair(4, 3));  // "two" is back
    EXPECT_EQ(e.document, start);
    EXPECT_FALSE(e.history.CanUndo());
    EXPECT_EQ(e.history.Undo(e.document), std::make_pair(0, 0));

    EXPECT_EQ(e.history.Redo(e.document), std::make_pair(4, 4));
    EXPECT_EQ(e.document, replaced);
    EXPECT_EQ(e.history.Redo(e.document), std::make_pair(0, 3));
    EXPECT_EQ(e.document, formatted);
    EXPECT_FALSE(e.history.CanRedo());

    // A new change forgets what could be redone.
    e.history.Undo(e.document);
    e.Replace(0, 0, "x", TRichUndoKind::ukEdit);
    EXPECT_FALSE(e.history.CanRedo());
}

TEST(RichUndo, TypingJoinsUntilALineBreakOrAJump) {
    Edited e{PlainDocument("ab"), TRichUndoHistory()};
    e.Replace(2, 0, "c", TRichUndoKind::ukTyping);
    e.Replace(3, 0, "d", TRichUndoKind::ukTyping);
    e.Replace(4, 0, "\r", TRichUndoKind::ukTyping);  // joins, then ends the step
    e.Replace(5, 0, "e", TRichUndoKind::ukTyping);
    e.Replace(0, 0, "z", TRichUndoKind::ukTyping);  // typed elsewhere
    e.Replace(1, 0, "y", TRichUndoKind::ukTyping);
    e.Replace(2, 1, "", TRichUndoKind::ukEdit);     // a deletion never joins

    EXPECT_EQ(e.document.Text(), "zybcd\r\ne");
    const char* const expected[] = {"zyabcd\r\ne", "abcd\r\ne", "abcd\r\n", "ab"};
    for (const char* text : expected) {
        ASSERT_TRUE(e.history.CanUndo());
        e.history.Undo(e.document);
        EXPECT_EQ(e.document.Text(), text);
    }
    EXPECT_FALSE(e.history.CanUndo());
}

TEST(RichUndo, AMarkerComesAndGoesWhole) {
    Edited e{PlainDocument("see "), TRichUndoHistory()};
    e.InsertMarker(4, "##Intro##");
    const TRichDocument withMarker = e.document;
    ASSERT_EQ(withMarker, Build({{{"see "}, {"##Intro##", Marker()}}}));
    e.Replace(13, 0, " now", TRichUndoKind::ukTyping);

    e.history.Undo(e.document);
    EXPECT_EQ(e.document, withMarker);
    // One undo takes the whole marker away: no loose "##Intro##" text.
    EXPECT_EQ(e.history.Undo(e.document), std::make_pair(4, 0));
    EXPECT_EQ(e.document, PlainDocument("see "));
    EXPECT_EQ(e.history.Redo(e.document), std::make_pair(4, 9));
    EXPECT_EQ(e.document, withMarker);

    // A removed marker comes back protected.
    e.Replace(4, 9, "", TRichUndoKind::ukEdit);
    e.history.Undo(e.document);
    EXPECT_EQ(e.document, withMarker);
}

TEST(RichUndo, OnlyTheLimitOfStepsIsKept) {
    Edited e{PlainDocument(""), TRichUndoHistory(3)};
    for (int i = 0; i < 5; ++i) e.Replace(0, 0, std::to_string(i), TRichUndoKind::ukEdit);
    int undone = 0;
    while (e.history.CanUndo()) {
        e.history.Undo(e.document);
        ++undone;
    }
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(e.document.Text(), "10");
    e.history.Redo(e.document);
    e.history.Clear();
    EXPECT_FALSE(e.history.CanUndo() || e.history.CanRedo());
}
