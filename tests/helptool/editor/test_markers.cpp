// Link and picture markers in the page editor: insertion, refused edits,
// removal at the cursor with its messages, and the font command's
// underline rule.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>
#include <functional>

#include "editor/Markers.h"
#include "helptool/editor/support_main_window.h"
#include "vcl/forms/rich_edit.h"
#include "vcl/forms/std_controls.h"

namespace {

using testsupport::MainWindowTest;
using Markers = MainWindowTest;

// Insert Link puts "##Next##" at the cursor and selects the whole marker: start 4, length 8. The
// marker's characters are protected, underlined and coloured kMarkerColor, while the plain text
// around them is not.
TEST_F(Markers, AnInsertedLinkIsAGreenUnderlinedProtectedMarker) {
    ShowPageWithText("See  now");
    AddLink("Next");
    form->mmoPage().SetSelStart(4);
    // The selected " n" is kept: the marker goes in at SelStart, between the two spaces, and does
    // not replace the selection.
    form->mmoPage().SetSelLength(2);  // replaces nothing
    form->InsertLinkAtCursor1Click(nullptr);
    TRichEdit& editor = form->mmoPage();
    EXPECT_EQ(editor.Text(), "See ##Next## now");
    EXPECT_EQ(editor.SelStart(), 4);
    EXPECT_EQ(editor.SelLength(), 8);
    // Offset 6 lies inside "##Next##", which runs from 4 to 11; offset 1 lies in "See".
    const TRichAttributes marker = editor.Document().AttributesAt(6);
    EXPECT_TRUE(marker.Protected);
    EXPECT_TRUE(marker.Underline);
    EXPECT_EQ(marker.Color, kMarkerColor);
    EXPECT_FALSE(editor.Document().AttributesAt(1).Protected);

    // The user can neither type into nor delete over it.
    editor.UserReplace(7, 0, "x");
    // Deleting offsets 2 to 5 would cut the marker's first two characters, so the whole edit is
    // refused, not just the overlapping part.
    editor.UserReplace(2, 4, "");
    EXPECT_EQ(editor.Text(), "See ##Next## now");
    // Typing inside it through the menu is refused as well.
    editor.SetSelStart(7);
    // With the cursor at 7, inside the marker, the insert command changes nothing.
    form->InsertLinkAtCursor1Click(nullptr);
    EXPECT_EQ(editor.Text(), "See ##Next## now");
}

// Remove Link and Remove Picture each delete only a marker of their own kind at the cursor. On a
// marker of the other kind they show a message, and on plain text they do nothing without asking.
TEST_F(Markers, RemoveAtCursorDeletesOnlyTheRightKind) {
    ShowPageWithText("A  B ");
    AddLink("L1");
    form->mmoPage().SetSelStart(2);
    form->InsertLinkAtCursor1Click(nullptr);
    dialogs.AnswerFile("C:\\pics\\logo.bmp");
    // The picture must be selected in the list (item 0) before Insert Picture can use it.
    form->AddPicClick(nullptr);
    form->lstPictures().SetItemIndex(0);
    TRichEdit& editor = form->mmoPage();
    editor.SetSelStart(editor.Text().size());
    form->InsertPictureAtCursor2Click(nullptr);
    // The link marker covers offsets 2 to 7, and the picture marker runs from 11 to the end.
    const std::string both = "A ##L1## B #C:\\pics\\logo.bmp#";
    ASSERT_EQ(editor.Text(), both);
    // The markup is saved once so that each case can restore both markers.
    TStringList saved;
    for (const std::string& line : editor.RtfLines()) saved.Add(line);

    struct Case {
        int cursor;
        bool link;
        std::string message;  // empty: no message
        std::string after;
    };
    // One past the last character, so the cursor sits right after the picture's closing "#".
    const int afterPicture = static_cast<int>(both.size());
    // The cursor right after a marker counts as on it: afterPicture removes the picture and 5
    // removes the link. Cursor 1 is in "A " and finds nothing.
    const Case cases[] = {
        {afterPicture, true, "The cursor is not on a link.", both},
        {8, false, "The cursor is not on a picture.", both},
        {1, true, "", both},  // plain text: nothing
        {5, true, "", "A  B #C:\\pics\\logo.bmp#"},
        {afterPicture, false, "", "A ##L1## B "},
    };
    for (const Case& c : cases) {
        // AllowProtectedChange is set only while the protected markers are reloaded, then cleared
        // so each command runs under the normal rule.
        Project().AllowProtectedChange = true;  // back to both markers
        editor.LoadRtfLines(saved);
        Project().AllowProtectedChange = false;
        editor.SetSelStart(c.cursor);
        const int asked = dialogs.AskedCount();
        // An OK is queued only for the cases that expect a message.
        if (!c.message.empty()) dialogs.Answer(mrOk);
        if (c.link)
            form->RemoveLinkAtCursor1Click(nullptr);
        else
            form->RemovePictureAtCursor1Click(nullptr);
        if (c.message.empty()) {
            // In the silent cases no dialog was asked at all.
            EXPECT_EQ(dialogs.AskedCount(), asked) << c.cursor;
        } else {
            EXPECT_EQ(dialogs.LastAsked().Text, c.message);
        }
        EXPECT_EQ(editor.Text(), c.after) << c.cursor;
    }
}

// Change Font applies the chosen name, size and bold. Underline follows the kind of text instead
// of the choice: plain text stays plain even when underline is chosen, and a marker stays
// underlined even when it is not chosen.
TEST_F(Markers, ChangeFontKeepsUnderlineOnlyOnMarkers) {
    ShowPageWithText("Plain ");
    AddLink("L1");
    form->InsertLinkAtCursor1Click(nullptr);
    TRichEdit& editor = form->mmoPage();
    struct Case {
        // Start 12 with length 0 is the cursor right after "##L1##" in "Plain ##L1##", which makes
        // the command act on that marker.
        int start, length;  // the selection (markers: the cursor after one)
        bool chooseUnderline;
        bool underlined;
    };
    for (const Case& c : {Case{0, 5, true, false}, Case{0, 5, false, false}, Case{12, 0, false, true},
                          Case{12, 0, true, true}}) {
        editor.SetSelStart(c.start);
        editor.SetSelLength(c.length);
        TFont chosen;
        chosen.SetName("Times New Roman");
        chosen.SetSize(14);
        chosen.SetStyle(c.chooseUnderline ? TFontStyles{fsBold, fsUnderline} : TFontStyles{fsBold});
        dialogs.AnswerFont(chosen);
        form->mnuFontClick(nullptr);
        // Offset 1 lies in "Plain"; offset 8 lies inside the marker, which runs from 6 to 11.
        const TRichAttributes after = editor.Document().AttributesAt(c.start == 12 ? 8 : 1);
        EXPECT_EQ(after.Underline, c.underlined) << c.start;
        EXPECT_TRUE(after.Bold);
        EXPECT_EQ(after.Font.Name, "Times New Roman");
        EXPECT_EQ(after.SizePoints(), 14);
    }
    // After four font changes the text is unchanged and the marker is still protected.
    EXPECT_EQ(editor.Text(), "Plain ##L1##");  // the marker stays whole
    EXPECT_TRUE(editor.Document().AttributesAt(8).Protected);
}

// Deleting a link from the list leaves its "##L1##" marker in the text. The same bitmap added
// twice with different letter case is listed once.
TEST_F(Markers, DeletingALinkLeavesItsMarkersAndAPictureIsListedOnce) {
    ShowPageWithText("x");
    AddLink("L1");
    form->InsertLinkAtCursor1Click(nullptr);
    dialogs.Answer(mrYes);
    form->DeleteLinkClick(nullptr);
    EXPECT_EQ(form->lstLinks().Items()->Count(), 0);
    EXPECT_EQ(form->mmoPage().Text(), "x##L1##");

    // The second answer names the same file in other letter case, so the duplicate check ignores
    // case.
    dialogs.AnswerFile("C:\\a.bmp").AnswerFile("c:\\A.BMP");
    form->AddPicClick(nullptr);
    form->AddPicClick(nullptr);
    EXPECT_EQ(form->lstPictures().Items()->Count(), 1);
    // The picture file dialog offers only bitmaps and defaults to the "bmp" extension.
    EXPECT_EQ(dialogs.LastAsked().File.Filter, "Bitmap File|*.bmp");
    EXPECT_EQ(dialogs.LastAsked().File.DefaultExt, "bmp");
}

// A line break ends a marker: with the cursor at the start of a line, the
// commands see plain text, whatever the line before ends with.
TEST_F(Markers, AtTheStartOfALineTheCursorIsInPlainText) {
    ShowPageWithText("A ");
    AddLink("L1");
    form->InsertLinkAtCursor1Click(nullptr);
    dialogs.AnswerFile("C:\\pics\\logo.bmp");
    form->AddPicClick(nullptr);
    form->lstPictures().SetItemIndex(0);
    TRichEdit& editor = form->mmoPage();
    CursorToEnd();
    // A lone "\r" starts a new line; Text() reports it as "\r\n".
    editor.SetSelText("\r");
    form->InsertPictureAtCursor2Click(nullptr);
    CursorToEnd();
    editor.SetSelText("\r\rB");
    // "A ##L1##" | "#C:\pics\logo.bmp#" | "" | "B"
    const std::string page = editor.Text();
    ASSERT_EQ(page, "A ##L1##\r\n#C:\\pics\\logo.bmp#\r\n\r\nB");
    const std::vector<std::string> rtf = editor.RtfLines();

    struct Case {
        const char* what;
        int cursor;
        std::function<void()> command;
    };
    // SelStart counts each line break as one character: the link line covers 0 to 7 with its break
    // at 8, the picture line covers 9 to 26, the empty line starts at 28 and "B" starts at 29.
    const Case cases[] = {
        {"Remove Link after a link marker's line", 9, [&] { form->RemoveLinkAtCursor1Click(nullptr); }},
        {"Remove Picture after an empty line", 29, [&] { form->RemovePictureAtCursor1Click(nullptr); }},
        {"Remove Picture after a picture marker's line", 28, [&] { form->RemovePictureAtCursor1Click(nullptr); }},
        {"Change Font after a link marker's line", 9, [&] { form->mnuFontClick(nullptr); }},
    };
    for (const Case& c : cases) {
        editor.SetSelStart(c.cursor);
        const int asked = dialogs.AskedCount();
        c.command();
        // At a line start each command neither asks anything nor changes the text or the markup.
        EXPECT_EQ(dialogs.AskedCount(), asked) << c.what;  // no message, no font dialog: plain text, nothing selected
        EXPECT_EQ(editor.Text(), page) << c.what;
        EXPECT_EQ(editor.RtfLines(), rtf) << c.what;
    }
}

// Typing inside a marker is refused. Ctrl+Z then takes back the whole marker insertion, leaving no
// protected characters, and Ctrl+Y restores it with its protection.
TEST_F(Markers, UndoAfterARefusedEditTakesBackTheWholeMarker) {
    ShowPageWithText("See ");
    AddLink("Next");
    CursorToEnd();
    form->InsertLinkAtCursor1Click(nullptr);
    TRichEdit& editor = form->mmoPage();
    ASSERT_EQ(editor.Text(), "See ##Next##");
    form->Show();
    auto* widget = static_cast<QTextEdit*>(editor.Widget());
    widget->setFocus();
    // Offset 7 lies inside "##Next##", which runs from 4 to 11.
    editor.SetSelStart(7);
    QTest::keyClicks(widget, "x");  // inside the marker: refused
    EXPECT_EQ(editor.Text(), "See ##Next##");

    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    // One undo brings back "See ", so the refused keystroke left no undo step of its own.
    EXPECT_EQ(editor.Text(), "See ");  // no loose "##Next##" left behind
    EXPECT_FALSE(editor.Document().AnyProtected(0, editor.Document().Length()));
    QTest::keyClick(widget, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), "See ##Next##");
    EXPECT_TRUE(editor.Document().AttributesAt(6).Protected);
}

// A marker copied with Ctrl+C and pasted with Ctrl+V is protected, underlined and coloured again,
// carries the same markup switches as the original, and the paste marks the project modified.
TEST_F(Markers, APastedMarkerIsAMarkerAgain) {
    ShowPageWithText("Go ");
    AddLink("Next");
    CursorToEnd();
    form->InsertLinkAtCursor1Click(nullptr);
    TRichEdit& editor = form->mmoPage();
    form->Show();
    auto* widget = static_cast<QTextEdit*>(editor.Widget());
    widget->setFocus();
    editor.SetSelStart(3);
    // Selects exactly "##Next##", offsets 3 to 10.
    editor.SetSelLength(8);
    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
    CursorToEnd();
    QTest::keyClicks(widget, " or ");
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), "Go ##Next## or ##Next##");
    // "Go ##Next## or " is 15 characters long, so the pasted copy runs from 15 to 22 and offset 17
    // lies inside it.
    const TRichAttributes pasted = editor.Document().AttributesAt(17);
    EXPECT_TRUE(pasted.Protected);
    EXPECT_TRUE(pasted.Underline);
    EXPECT_EQ(pasted.Color, kMarkerColor);
    // The third markup line is the body; both markers are wrapped in the same colour 1, underline
    // and protect switches.
    EXPECT_EQ(editor.RtfLines()[2],
              "\\viewkind4\\uc1\\pard\\f0\\fs20 Go \\cf1\\ul\\protect ##Next##\\cf0\\ulnone\\protect0  or "
              "\\cf1\\ul\\protect ##Next##\\par");
    EXPECT_TRUE(Project().Globals.Modified);
}

}  // namespace
