// The scripted dialogs service and the message, input and file functions
// that go through it.
#include <gtest/gtest.h>

#include <functional>

#include "vcl/forms/application.h"
#include "vcl/forms/common_dialogs.h"
#include "vcl/forms/message_dialogs.h"
#include "vcl/forms/scripted_dialogs.h"

namespace {

class ScriptedDialogs : public ::testing::Test {
protected:
    // The application title is set because ShowMessage takes no caption, so the second
    // MessageTexts entry below can only pass if ShowMessage uses the title as its caption.
    ScriptedDialogs() { Application->SetTitle("Tamsel Technologies Quillery"); }
    TScriptedDialogs dialogs;
    // Members are built in declaration order, so the scope is built after dialogs and destroyed
    // before it; while it lives, the message, input, file, font and colour functions take their
    // answers from dialogs.
    TDialogServiceScope use{dialogs};
};

TEST_F(ScriptedDialogs, AnswersInOrderAndRecordsEveryQuestion) {
    // Three answers are queued in the order the three questions below are asked; each question
    // takes the oldest answer left.
    dialogs.Answer(mrYes).AnswerInput("Intro").Answer(mrOk);

    EXPECT_EQ(MessageDlg("Are you sure?", mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(InputBox("New Page", "Give this page a name please.", "New Page 1"), "Intro");
    // ShowMessage takes the queued mrOk; its box has only an OK button, and the last test shows
    // that mrYes is refused there.
    ShowMessage("Done");

    ASSERT_EQ(dialogs.AskedCount(), 3);
    EXPECT_EQ(dialogs.Asked(0).Kind, TDialogKind::dkMessage);
    // MessageDlg has no caption argument; for an mtConfirmation box the recorded caption is
    // "Confirm".
    EXPECT_EQ(dialogs.Asked(0).Caption, "Confirm");
    EXPECT_EQ(dialogs.Asked(0).Text, "Are you sure?");
    EXPECT_EQ(dialogs.Asked(0).DlgType, mtConfirmation);
    EXPECT_TRUE(dialogs.Asked(0).Buttons == mbYesNo);
    EXPECT_EQ(dialogs.Asked(1).Caption, "New Page");
    EXPECT_EQ(dialogs.Asked(1).Text, "Give this page a name please.");
    EXPECT_EQ(dialogs.Asked(1).Value, "New Page 1");
    // MessageTexts holds only the message questions, each as caption, colon, space and text, so
    // the InputBox question is not in it.
    EXPECT_EQ(dialogs.MessageTexts(),
              (std::vector<std::string>{"Confirm: Are you sure?", "Tamsel Technologies Quillery: Done"}));
    // Every queued answer was used, so a leftover answer would mean a question was skipped.
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
}

TEST_F(ScriptedDialogs, CancelledInputBoxReturnsTheDefaultAndInputQueryKeepsTheValue) {
    // One answer per question, in order: a cancel for the InputBox, a cancel for the first
    // InputQuery, and an empty answer for the second InputQuery.
    dialogs.CancelInput().CancelInput().AnswerInput("");
    // A cancelled InputBox gives back its default text, not an empty string.
    EXPECT_EQ(InputBox("New Link", "Give this Link a name please.", "New Link 1"), "New Link 1");
    std::string value = "old";
    // A cancelled InputQuery returns false and leaves the variable it was given untouched.
    EXPECT_FALSE(InputQuery("Group Properties", "Group Name", value));
    EXPECT_EQ(value, "old");
    EXPECT_TRUE(InputQuery("Group Properties", "Group Name", value));
    // An empty answer still counts as OK: InputQuery returns true and overwrites the variable with
    // "".
    EXPECT_EQ(value, "");
}

TEST_F(ScriptedDialogs, MessageBoxFlagsGiveButtonsKindAndAnswer) {
    dialogs.Answer(mrCancel).Answer(mrNo);
    // MB_OKCANCEL gives the mbOKCancel buttons, and MB_ICONQUESTION gives the mtConfirmation kind;
    // the queued mrCancel comes back as IDCANCEL.
    EXPECT_EQ(MessageBox("Please insert disk 2", "Setup", MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
    // Application->MessageBox goes through the same service and takes the second answer: mrNo
    // comes back as IDNO.
    EXPECT_EQ(Application->MessageBox("Copy This File a.dll?", "Setup", MB_YESNO), IDNO);
    EXPECT_TRUE(dialogs.Asked(0).Buttons == mbOKCancel);
    EXPECT_EQ(dialogs.Asked(0).DlgType, mtConfirmation);
    EXPECT_EQ(dialogs.Asked(1).Caption, "Setup");
}

TEST_F(ScriptedDialogs, TheDefaultButtonIsTheOneAskedForElseOkElseYes) {
    struct Case {
        std::function<void()> ask;
        TMsgDlgBtn defaultButton;
    };
    // An MB_DEFBUTTONn flag picks the nth button of the box. For example, MB_YESNOCANCEL |
    // MB_DEFBUTTON3 gives Cancel, and MB_RETRYCANCEL | MB_DEFBUTTON2 gives Cancel. A one-button OK
    // box with MB_DEFBUTTON3 falls back to OK. A Retry/Cancel box that asks for no default gets
    // Retry.
    const Case cases[] = {
        {[] { MessageDlg("Lose your changes?", mtConfirmation, mbYesNo, 0, mbNo); }, mbNo},
        {[] { MessageDlg("Are you sure?", mtConfirmation, mbYesNo); }, mbYes},
        {[] { MessageDlg("Go on?", mtConfirmation, mbOKCancel, 0, mbHelp); }, mbOK},  // not a button of it
        {[] { MessageDlg("Again?", mtError, TMsgDlgButtons{mbRetry, mbCancel}); }, mbRetry},
        {[] { MessageBox("Lose your changes?", "Quillery", MB_YESNO | MB_DEFBUTTON2); }, mbNo},
        {[] { MessageBox("Save?", "Quillery", MB_YESNOCANCEL | MB_DEFBUTTON3); }, mbCancel},
        {[] { MessageBox("Disk?", "Setup", MB_RETRYCANCEL | MB_DEFBUTTON2); }, mbCancel},
        {[] { MessageBox("Copy?", "Setup", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2); }, mbRetry},
        {[] { MessageBox("Done", "Setup", MB_OK | MB_DEFBUTTON3); }, mbOK},
    };
    for (const Case& c : cases) {
        // Every case queues mrCancel. Boxes with a Cancel button accept it, and the others throw
        // after recording the question.
        dialogs.Answer(mrCancel);
        try {
            c.ask();
        } catch (const EDialogScript&) {
            // a box without Cancel: the answer was refused after it was recorded
        }
        // LastAsked still holds the question when the answer was refused. The streamed text names
        // the failing case.
        EXPECT_EQ(dialogs.LastAsked().DefaultButton, c.defaultButton) << dialogs.LastAsked().Text;
    }
}

TEST_F(ScriptedDialogs, RunningOutOrAnsweringTheWrongKindFailsClearly) {
    try {
        // With nothing queued, MessageDlg throws EDialogScript, and the exception's text includes
        // the question so the failure can be traced.
        MessageDlg("You must select a page from the list to delete.", mtWarning, TMsgDlgButtons{mbOK});
        FAIL() << "no answer was queued";
    } catch (const EDialogScript& e) {
        EXPECT_NE(std::string(e.what()).find("You must select a page from the list to delete."), std::string::npos);
    }
    // An input answer at the head of the queue is the wrong kind for a message question, so the
    // next MessageDlg throws.
    dialogs.AnswerInput("x");
    EXPECT_THROW(MessageDlg("Are you sure?", mtConfirmation, mbYesNo), EDialogScript);
    dialogs.Answer(mrYes);  // not a button of an OK box
    EXPECT_THROW(ShowMessage("Hello"), EDialogScript);
}

TEST_F(ScriptedDialogs, FileDialogAddsTheDefaultExtensionOnlyToANameWithout) {
    TOpenDialog open(nullptr);
    open.SetFilter("Help Project|*.qpx|All Files|*.*");
    open.SetDefaultExt("qpx");
    open.SetInitialDir("Z:\\home\\ann");
    // Three answers in order: a name without an extension; a name whose folder contains a dot and
    // whose file already ends in .txt, with filter index 2; and a cancel.
    dialogs.AnswerFile("Z:\\home\\ann\\help").AnswerFile("Z:\\home\\ann.d\\help.txt", 2).CancelFile();

    ASSERT_TRUE(open.Execute());
    // "help" has no extension, so DefaultExt is appended with a dot.
    EXPECT_EQ(open.FileName(), "Z:\\home\\ann\\help.qpx");
    EXPECT_EQ(dialogs.Asked(0).Kind, TDialogKind::dkOpenFile);
    EXPECT_EQ(dialogs.Asked(0).File.Filter, "Help Project|*.qpx|All Files|*.*");
    EXPECT_EQ(dialogs.Asked(0).File.InitialDir, "Z:\\home\\ann");
    ASSERT_TRUE(open.Execute());
    // The dot in the folder "ann.d" does not count; only the file name's own ".txt" keeps the
    // default extension off.
    EXPECT_EQ(open.FileName(), "Z:\\home\\ann.d\\help.txt");
    EXPECT_EQ(open.FilterIndex(), 2);
    EXPECT_FALSE(open.Execute());
    // A cancel returns false and leaves the previous FileName in place.
    EXPECT_EQ(open.FileName(), "Z:\\home\\ann.d\\help.txt");

    TSaveDialog save(nullptr);
    dialogs.AnswerFile("Z:\\x\\y");
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(dialogs.LastAsked().Kind, TDialogKind::dkSaveFile);
    // The same rule applies when AddDefaultExt is called directly: the dot in "dir.x" is ignored
    // and ".bmp" is added.
    EXPECT_EQ(AddDefaultExt("Z:\\dir.x\\name", "bmp"), "Z:\\dir.x\\name.bmp");
}

TEST_F(ScriptedDialogs, FontAndColourDialogsStartFromTheirValuesAndKeepThemWhenCancelled) {
    TFontDialog fontDialog(nullptr);
    fontDialog.Font()->SetName("Arial");
    fontDialog.Font()->SetSize(10);
    TFont chosen;
    chosen.SetName("Times New Roman");
    chosen.SetSize(14);
    chosen.SetColor(clGreen);
    chosen.SetStyle({fsBold, fsUnderline});
    // The first font question gets the chosen font, and the second is cancelled.
    dialogs.AnswerFont(chosen).CancelFont();

    ASSERT_TRUE(fontDialog.Execute());
    // The recorded question holds the font the dialog started from, not the answer.
    EXPECT_EQ(dialogs.Asked(0).Font.Name(), "Arial");
    EXPECT_TRUE(*fontDialog.Font() == chosen);
    EXPECT_FALSE(fontDialog.Execute());
    // The cancelled second Execute leaves the font from the first answer.
    EXPECT_TRUE(*fontDialog.Font() == chosen);

    TColorDialog colorDialog(nullptr);
    colorDialog.SetColor(clYellow);
    // The colour answers are queued cancel first, the reverse of the font answers.
    dialogs.CancelColor().AnswerColor(0x123456);
    EXPECT_FALSE(colorDialog.Execute());
    EXPECT_EQ(colorDialog.Color(), clYellow);
    ASSERT_TRUE(colorDialog.Execute());
    EXPECT_EQ(colorDialog.Color(), 0x123456);
    // Questions 0 and 1 came from the font dialog and 2 and 3 from the colour dialog. The cancel
    // left the colour at clYellow, so the second colour question still starts from it.
    EXPECT_EQ(dialogs.Asked(3).Color, clYellow);
}

}  // namespace
