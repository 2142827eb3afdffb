// The rich edit: rich text in and out, selection attributes, and edits
// over protected text refused unless the owner allows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>

#include "vcl/classes/stream.h"
#include "vcl/forms/form.h"
#include "vcl/forms/rich_edit.h"

namespace {

// Holds the start and end that OnProtectChange receives. The defaulted == lets whole vectors of
// calls be compared.
struct ProtectCall {
    int32_t start, end;
    friend bool operator==(const ProtectCall&, const ProtectCall&) = default;
};

class RichEdit : public ::testing::Test {
protected:
    // Arial at 10 points appears in the RTF as \f0 Arial and \fs20, since RTF sizes are in
    // half-points. The handler records each call and answers with allowProtectedChange, which is
    // false unless a test sets it.
    RichEdit() {
        form.SetBounds(0, 0, 400, 300);
        edit = new TRichEdit(&form);
        edit->SetParent(&form);
        edit->SetAlign(alClient);
        edit->Font()->SetName("Arial");
        edit->Font()->SetSize(10);
        edit->SetOnProtectChange(TRichEditProtectChangeEvent(
            edit, [this](TObject*, int32_t s, int32_t e, bool& allow) {
                calls.push_back({s, e});
                allow = allowProtectedChange;
            }));
    }
    // Inserts a link marker at the cursor as the page editor does.
    void InsertMarker(const std::string& marker) {
        // The text is inserted over an empty selection. The selection then moves back by the
        // marker's length to cover exactly the new text, so the colour, underline and protection
        // apply only to the marker. The marker is left selected.
        edit->SetSelLength(0);
        edit->SetSelText(marker);
        edit->SetSelStart(edit->SelStart() - static_cast<int32_t>(marker.size()));
        edit->SetSelLength(static_cast<int32_t>(marker.size()));
        edit->SelAttributes()->SetColor(clGreen);
        edit->SelAttributes()->SetStyle({fsUnderline});
        edit->SelAttributes()->SetProtected(true);
    }
    QTextEdit* Widget() { return static_cast<QTextEdit*>(edit->Widget()); }
    // What the widget shows, with the control's line breaks.
    std::string Shown() { return Widget()->toPlainText().replace("\n", "\r\n").toStdString(); }
    // This moves the Qt cursor directly, as the user would, rather than through SelStart.
    void PlaceCursor(int32_t pos) {
        QTextCursor cursor = Widget()->textCursor();
        cursor.setPosition(pos);
        Widget()->setTextCursor(cursor);
    }

    TForm form{nullptr};
    TRichEdit* edit;
    std::vector<ProtectCall> calls;
    bool allowProtectedChange = false;
};

TEST_F(RichEdit, RichTextRoundTripsInTheControlsShape) {
    edit->SetSelText("See ");
    InsertMarker("##Intro##");
    edit->SetSelStart(edit->Document().Length());
    edit->SetSelText(" here\rsecond");
    const std::vector<std::string> expected = {
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}",
        "{\\colortbl ;\\red0\\green128\\blue0;}",
        "\\viewkind4\\uc1\\pard\\f0\\fs20 See \\cf1\\ul\\protect ##Intro##\\cf0\\ulnone\\protect0  here\\par",
        "second\\par",
        "}",
    };
    EXPECT_EQ(edit->RtfLines(), expected);
    EXPECT_EQ(Widget()->toPlainText(), "See ##Intro## here\nsecond");
    ASSERT_EQ(edit->Lines()->Count(), 2);
    EXPECT_EQ(edit->Lines()->Strings(0), "See ##Intro## here");

    // Saving Lines to a stream writes the five RTF lines, not the two plain ones. Loading them
    // into another control gives the same RTF and an equal Document.
    TStringList saved;
    TMemoryStream stream;
    edit->Lines()->SaveToStream(stream);
    stream.SetPosition(0);
    saved.LoadFromStream(stream);
    EXPECT_EQ(saved.Count(), 5);

    TRichEdit other(nullptr);
    ASSERT_TRUE(other.LoadRtfLines(saved));
    EXPECT_EQ(other.RtfLines(), expected);
    EXPECT_TRUE(other.Document() == edit->Document());
    // Position 5 is inside "##Intro##", which sits at offsets 4 to 12, so the marker's attributes
    // have come back.
    other.SetSelStart(5);
    EXPECT_TRUE(other.SelAttributes()->Protected());
    EXPECT_EQ(other.SelAttributes()->Color(), clGreen);
    EXPECT_TRUE(other.SelAttributes()->Style() == TFontStyles{fsUnderline});
}

// In "ab##L##cd", the marker covers offsets 2 to 6. Each attempt reaches into it: typing at 4,
// backspace at 7 and delete at 2 hit its end characters, and the rest overlap it. Each one must
// ask the owner once, be refused, and leave both the control and the widget unchanged.
TEST_F(RichEdit, UserEditsTouchingAMarkerAreRefused) {
    edit->SetSelText("ab");
    InsertMarker("##L##");
    edit->SetSelStart(7);
    edit->SetSelText("cd");
    form.Show();
    Widget()->setFocus();
    const std::string before = edit->Text();
    struct Attempt {
        const char* what;
        std::function<void()> act;
    };
    const Attempt attempts[] = {
        {"typing inside", [&] { PlaceCursor(4); QTest::keyClicks(Widget(), "x"); }},
        {"backspace after", [&] { PlaceCursor(7); QTest::keyClick(Widget(), Qt::Key_Backspace); }},
        {"delete before", [&] { PlaceCursor(2); QTest::keyClick(Widget(), Qt::Key_Delete); }},
        {"typing over a selection", [&] { edit->SetSelStart(1); edit->SetSelLength(3); QTest::keyClicks(Widget(), "y"); }},
        {"cutting", [&] { edit->SetSelStart(0); edit->SetSelLength(5); QTest::keyClick(Widget(), Qt::Key_X, Qt::ControlModifier); }},
        {"pasting", [&] {
             QApplication::clipboard()->setText("zz");
             edit->SetSelStart(3);
             edit->SetSelLength(2);
             QTest::keyClick(Widget(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"an input method", [&] {
             PlaceCursor(5);
             QInputMethodEvent commit;
             commit.setCommitString("q");
             QApplication::sendEvent(Widget(), &commit);
         }},
        {"dropping", [&] {
             QMimeData data;
             data.setText("dd");
             PlaceCursor(4);
             const QPoint inside = Widget()->cursorRect(Widget()->textCursor()).center();
             QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(Widget()->viewport(), &enter);
             QDragMoveEvent move(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(Widget()->viewport(), &move);
             QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(Widget()->viewport(), &drop);
         }},
        {"the program without the flag", [&] { edit->SetSelStart(3); edit->SetSelLength(1); edit->SetSelText(""); }},
    };
    for (const Attempt& attempt : attempts) {
        calls.clear();
        attempt.act();
        EXPECT_EQ(edit->Text(), before) << attempt.what;
        EXPECT_EQ(calls.size(), 1u) << attempt.what;
        EXPECT_EQ(Widget()->toPlainText().toStdString(), before) << attempt.what;
    }
    // Pending events are processed so that a change queued by any attempt would show up here.
    QCoreApplication::processEvents();
    EXPECT_EQ(Widget()->toPlainText().toStdString(), before);
}

// The marker takes offsets 0 to 8. Typing at 9 is past its end, so no question is asked and the
// new text is plain, not protected and in the default colour.
TEST_F(RichEdit, EditsBesideAMarkerPassAndTheOwnersFlagLetsItsChangesThrough) {
    InsertMarker("#pic.bmp#");
    form.Show();
    Widget()->setFocus();
    PlaceCursor(9);
    QTest::keyClicks(Widget(), "ok");  // at the edge: no question, ordinary text
    EXPECT_EQ(edit->Text(), "#pic.bmp#ok");
    EXPECT_TRUE(calls.empty());
    edit->SetSelStart(10);
    EXPECT_FALSE(edit->SelAttributes()->Protected());
    EXPECT_EQ(edit->SelAttributes()->Color(), clWindowText);

    // With the flag set, deleting the whole marker asks once, with (0, 9), and goes through.
    allowProtectedChange = true;
    edit->SetSelStart(0);
    edit->SetSelLength(9);
    edit->SetSelText("");
    EXPECT_EQ(edit->Text(), "ok");
    EXPECT_EQ(calls, (std::vector<ProtectCall>{{0, 9}}));
}

// Replacing the document with LoadRtfLines also asks the owner. When refused, it returns false and
// keeps "##A##"; when allowed, it returns true.
TEST_F(RichEdit, LoadingOverProtectedTextIsReviewedToo) {
    InsertMarker("##A##");
    TStringList lines;
    lines.SetText("{\\rtf1\\ansi plain\\par\r\n}");
    EXPECT_FALSE(edit->LoadRtfLines(lines));
    EXPECT_EQ(edit->Text(), "##A##");
    allowProtectedChange = true;
    EXPECT_TRUE(edit->LoadRtfLines(lines));
    EXPECT_EQ(edit->Text(), "plain");
    EXPECT_EQ(edit->Lines()->Count(), 1);
    edit->Lines()->Clear();
    EXPECT_EQ(edit->Lines()->Count(), 0);
}

// Expected undo steps: " one" typed as one step, the marker's insertion with its formatting, the
// Return, and "two". The refused "x" adds none. Each Ctrl+Z fires OnChange once and leaves the
// widget matching Text. A fifth Ctrl+Z does nothing.
TEST_F(RichEdit, CtrlZAndCtrlYStepThroughTheChangesAndARefusedEditIsNoStep) {
    int changes = 0;
    edit->SetOnChange(TNotifyEvent(edit, [&](TObject*) { ++changes; }));
    TStringList page;
    page.SetText("{\\rtf1\\ansi page\\par\r\n}");
    ASSERT_TRUE(edit->LoadRtfLines(page));
    EXPECT_FALSE(edit->CanUndo());  // loaded text is where the history starts
    form.Show();
    Widget()->setFocus();
    PlaceCursor(4);
    QTest::keyClicks(Widget(), " one");
    edit->SetSelStart(edit->Document().Length());
    InsertMarker("##L##");  // the program's insertion and formatting: one step
    edit->SetSelStart(edit->Document().Length());
    QTest::keyClick(Widget(), Qt::Key_Return);
    QTest::keyClicks(Widget(), "two");
    const std::string typed = edit->Text();
    ASSERT_EQ(typed, "page one##L##\r\ntwo");

    calls.clear();
    PlaceCursor(10);
    QTest::keyClicks(Widget(), "x");  // inside the marker: refused
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(edit->Text(), typed);

    const std::vector<std::string> undone = {"page one##L##\r\n", "page one##L##", "page one", "page"};
    for (const std::string& text : undone) {
        changes = 0;
        QTest::keyClick(Widget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->Text(), text);
        EXPECT_EQ(Shown(), text);
        EXPECT_EQ(changes, 1) << text;
    }
    EXPECT_FALSE(edit->CanUndo());
    QTest::keyClick(Widget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "page");

    // Two Ctrl+Y bring back " one" and then the whole marker.
    QTest::keyClick(Widget(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(Widget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "page one##L##");
    // The marker came back whole: protected, and selected.
    EXPECT_EQ(edit->SelText(), "##L##");
    EXPECT_TRUE(edit->SelAttributes()->Protected());
    EXPECT_EQ(edit->SelAttributes()->ConsistentAttributes() & caProtected, caProtected);
    calls.clear();
    // The marker now covers offsets 8 to 12, so a backspace at 11 falls inside it and is refused.
    PlaceCursor(11);
    QTest::keyClick(Widget(), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "page one##L##");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RichEdit, CopiedMarkersArePastedAsMarkersAndPiecesOfThemAsText) {
    edit->SetSelText("see ");
    InsertMarker("##Intro##");
    edit->SetSelStart(edit->Document().Length());
    edit->SetSelText(" here\r");
    form.Show();
    Widget()->setFocus();

    edit->SetSelStart(0);
    edit->SetSelLength(13);  // "see ##Intro##"
    QTest::keyClick(Widget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "see ##Intro##");
    PlaceCursor(edit->Document().Length());
    QTest::keyClick(Widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "see ##Intro## here\r\nsee ##Intro##");
    const std::vector<std::string> rtf = edit->RtfLines();
    ASSERT_EQ(rtf.size(), 5u);
    EXPECT_EQ(rtf[3], "see \\cf1\\ul\\protect ##Intro##\\par");
    // The pasted marker is protected as the first one is.
    calls.clear();
    // The second line starts at offset 19, so its marker covers 23 to 31 and 26 is inside it.
    PlaceCursor(26);
    QTest::keyClicks(Widget(), "x");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(edit->Text(), "see ##Intro## here\r\nsee ##Intro##");

    // Half a marker is copied as ordinary text.
    edit->SetSelStart(7);
    // Offsets 7 to 16 hold only part of the marker, so the paste at 0 is plain text: not
    // protected, with that consistent across the selection, and not underlined.
    edit->SetSelLength(10);  // "ntro## her"
    QTest::keyClick(Widget(), Qt::Key_C, Qt::ControlModifier);
    PlaceCursor(0);
    QTest::keyClick(Widget(), Qt::Key_V, Qt::ControlModifier);
    edit->SetSelStart(0);
    edit->SetSelLength(10);
    EXPECT_EQ(edit->SelText(), "ntro## her");
    EXPECT_FALSE(edit->SelAttributes()->Protected());
    EXPECT_EQ(edit->SelAttributes()->ConsistentAttributes() & caProtected, caProtected);
    EXPECT_FALSE(edit->SelAttributes()->Style().Contains(fsUnderline));

    // Pasting into a marker is refused like typing there; Ctrl+Z takes a
    // paste back in one step.
    calls.clear();
    // The ten pasted characters shift the first marker to offsets 14 to 22, so 16 is inside it and
    // the paste is refused. The Ctrl+Z after it then undoes the earlier paste at 0 in one step.
    PlaceCursor(16);
    QTest::keyClick(Widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(edit->Text(), "ntro## hersee ##Intro## here\r\nsee ##Intro##");
    QTest::keyClick(Widget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "see ##Intro## here\r\nsee ##Intro##");
}

// When the clipboard also carries text/rtf, that is pasted instead of the plain "bold". \b is kept
// as fsBold, and \fs24 half-points become size 12.
TEST_F(RichEdit, RichTextFromAnotherProgramIsPastedWithItsFormatting) {
    auto* data = new QMimeData;
    data->setText("bold");
    data->setData("text/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24\\b bold\\b0  text\\par}");
    QApplication::clipboard()->setMimeData(data);
    form.Show();
    Widget()->setFocus();
    QTest::keyClick(Widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "bold text");
    edit->SetSelStart(1);
    EXPECT_TRUE(edit->SelAttributes()->Style().Contains(fsBold));
    EXPECT_EQ(edit->SelAttributes()->Name(), "Times New Roman");
    EXPECT_EQ(edit->SelAttributes()->Size(), 12);
}

// Assigning a font that differs only in size keeps Garamond's original font-table entry, with
// \froman, \fprq2 and \fcharset0, and turns \fs20 into \fs28 for 14 points. Only a new name
// replaces the entry.
TEST_F(RichEdit, AFontNameSetAgainKeepsItsFontTableEntry) {
    TStringList page;
    page.SetText("{\\rtf1\\ansi{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Garamond;}}\\f0\\fs20 old words\\par\r\n}");
    ASSERT_TRUE(edit->LoadRtfLines(page));
    edit->SelectAll();
    TFont chosen;
    chosen.Assign(edit->SelAttributes());  // what the font dialog starts from
    chosen.SetSize(14);                    // the author changes only the size
    edit->SelAttributes()->Assign(&chosen);
    EXPECT_EQ(edit->RtfLines()[0],
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Garamond;}}");
    EXPECT_EQ(edit->RtfLines()[1], "\\viewkind4\\uc1\\pard\\f0\\fs28 old words\\par");
    edit->SelAttributes()->SetName("Arial");
    EXPECT_EQ(edit->RtfLines()[0],
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}");
}

}  // namespace
