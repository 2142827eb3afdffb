// The help file name, the window colours and the window position and size.
#include <gtest/gtest.h>

#include "dialogs/HelpFileName.h"
#include "dialogs/WindowPositionSize.h"
#include "dialogs/WindowSetup.h"
#include "model/Globals.h"
#include "support_dialogs.h"
#include "vcl/forms/std_controls.h"

using namespace dialogtest;

namespace {

using Lines = std::vector<std::string>;

// Fixture with nothing of its own: the project, the scripted dialogs and the collected messages
// all come from DialogTest.
class WindowSetup : public DialogTest {};

// Each case resets the name to "old" and Modified to false, queues one answer for the input box
// and runs AskHelpFileName. A confirmed empty answer is handled like a cancel and keeps "old", yet
// Modified is set in all four cases, and the box is always preset with the name it started from.
TEST_F(WindowSetup, TheHelpFileNameTakesNonEmptyAnswersAndAlwaysMarksTheProjectModified) {
    struct Case {
        bool confirmed;
        std::string answer;
        std::string expected;
    };
    // The second case shows that a plain name's characters are not checked: "?" and "*" are stored
    // unchanged.
    const Case cases[] = {
        {true, "manual", "manual"},
        {true, "my help?*", "my help?*"},  // no check of its characters
        {true, "", "old"},
        {false, "", "old"},
    };
    // Both fields are reset inside the loop so that a name stored by one case does not become the
    // preset value checked by the next.
    for (const Case& c : cases) {
        project.Globals.HelpFileName = "old";
        project.Globals.Modified = false;
        // The answer is queued before the call because the scripted dialogs hand out queued
        // answers in order as the code under test asks.
        if (c.confirmed)
            dialogs.AnswerInput(c.answer);
        else
            dialogs.CancelInput();
        AskHelpFileName(project);
        EXPECT_EQ(project.Globals.HelpFileName, c.expected) << c.answer;
        EXPECT_TRUE(project.Globals.Modified) << c.answer;
        EXPECT_EQ(dialogs.LastAsked().Caption, "Help File Name");
        EXPECT_EQ(dialogs.LastAsked().Text, "Enter the name of the help file.");
        EXPECT_EQ(dialogs.LastAsked().Value, "old");
    }
}

// A name that would put the help build's files in another folder is refused
// with the build's own message and asked for again, the refused name
// offered for correction; cancelling then keeps the old name.
TEST_F(WindowSetup, AHelpFileNameThatIsAPathIsRefusedAndAskedAgain) {
    // Backslashes and ".." make this a relative path that climbs out of the help folder.
    const std::string refused = "..\\..\\tmp\\x";
    struct Case {
        bool confirmedAgain;
        std::string expected;
    };
    // Both cases share the refusal and differ only in the answer to the repeated input box.
    for (const Case& c : {Case{true, "x"}, Case{false, "old"}}) {
        project.Globals.HelpFileName = "old";
        project.Globals.Modified = false;
        // Recorded dialogs pile up across cases, so indices are taken relative to the count before
        // this run.
        const int before = dialogs.AskedCount();
        // Three answers in order: the refused name for the first box, OK for the error message,
        // then the second box's answer.
        dialogs.AnswerInput(refused).Answer(mrOk);
        if (c.confirmedAgain)
            dialogs.AnswerInput("x");
        else
            dialogs.CancelInput();
        AskHelpFileName(project);
        EXPECT_EQ(project.Globals.HelpFileName, c.expected);
        EXPECT_TRUE(project.Globals.Modified);
        // No answer left over means exactly the expected dialogs were asked.
        EXPECT_EQ(dialogs.PendingAnswers(), 0);
        // before is the first input box, before + 1 the error, before + 2 the repeated box; ASSERT
        // stops the case before Asked can index past the end.
        ASSERT_EQ(dialogs.AskedCount(), before + 3);
        const TAskedDialog& refusal = dialogs.Asked(before + 1);
        EXPECT_EQ(refusal.Kind, TDialogKind::dkMessage);
        EXPECT_EQ(refusal.DlgType, mtError);
        // The text must be the validator's own message for that name, and that message must
        // mention "is a path".
        EXPECT_EQ(refusal.Text, HelpFileNameFault(refused));
        EXPECT_NE(refusal.Text.find("is a path"), std::string::npos) << refusal.Text;
        EXPECT_EQ(dialogs.Asked(before + 2).Kind, TDialogKind::dkInput);
        // The second box is preset with the refused name, not with the old one, so the user can
        // correct it.
        EXPECT_EQ(dialogs.Asked(before + 2).Value, refused);
    }
    // Each way of naming another folder or drive is refused.
    for (const char* path : {"sub\\help", "sub/help", "C:help", "..", "a..b"}) {
        project.Globals.HelpFileName = "old";
        // Name, OK on the error, then cancel of the second box, so the old name must survive.
        dialogs.AnswerInput(path).Answer(mrOk).CancelInput();
        AskHelpFileName(project);
        EXPECT_EQ(project.Globals.HelpFileName, "old") << path;
        // The error is the second-to-last dialog, just before the cancelled second input box.
        EXPECT_EQ(dialogs.Asked(dialogs.AskedCount() - 2).Text, HelpFileNameFault(path)) << path;
    }
}

// Clicking a colour panel opens the colour dialog preset to that panel's colour. An answered
// dialog recolours the panel and a cancelled one does not. The panel colours are written back
// whether the window is left by OK or by its close box, and Modified is set both times.
TEST_F(WindowSetup, ThePanelsColoursAreStoredHoweverTheWindowCloses) {
    project.Globals.PageColor = clYellow;
    project.Globals.HeaderColor = clSilver;
    dialogs.AnswerForm([](TForm& form) {
        auto& setup = dynamic_cast<TfrmWindowSetup&>(form);
        EXPECT_EQ(form.Caption(), "Window Setup");
        EXPECT_EQ(setup.PageColorPanel().Color(), clYellow);
        EXPECT_EQ(setup.HeaderColorPanel().Color(), clSilver);
        // Queued colour answers are used in click order: the page panel gets 0x123456 and the
        // header panel's dialog is cancelled.
        setup.PageColorPanel().Click();
        setup.HeaderColorPanel().Click();  // cancelled: the panel keeps its colour
        EXPECT_EQ(setup.PageColorPanel().Color(), 0x123456);
        dynamic_cast<TButton*>(form.FindComponent("btnOK"))->Click();
    });
    // These answers are queued after the form's answer, so they are waiting when the form's clicks
    // ask for colours.
    dialogs.AnswerColor(0x123456).CancelColor();
    EXPECT_TRUE(RunWindowSetup(project, nullptr));
    // Indices 1 and 2 are the two colour dialogs in click order, each preset to its panel's
    // colour.
    EXPECT_EQ(dialogs.Asked(1).Color, clYellow);  // preset to the panel's colour
    EXPECT_EQ(dialogs.Asked(2).Color, clSilver);
    EXPECT_EQ(project.Globals.PageColor, 0x123456);
    EXPECT_EQ(project.Globals.HeaderColor, clSilver);
    EXPECT_TRUE(project.Globals.Modified);

    // Modified is cleared so the second run has to set it again by itself.
    project.Globals.Modified = false;
    dialogs.AnswerForm([](TForm& form) {
        dynamic_cast<TfrmWindowSetup&>(form).HeaderColorPanel().Click();
        // Leaving by the close box instead of OK still stores the new header colour.
        form.Close();  // the close box
    });
    dialogs.AnswerColor(clNavy);
    EXPECT_TRUE(RunWindowSetup(project, nullptr));
    EXPECT_EQ(project.Globals.HeaderColor, clNavy);
    EXPECT_EQ(project.Globals.PageColor, 0x123456);
    EXPECT_TRUE(project.Globals.Modified);
}

// Helpers reach the four edits and the OK button of the position/size form that an AnswerForm
// callback is handed.
class WindowPositionSize : public DialogTest {
protected:
    // dynamic_cast to a reference throws std::bad_cast if another form is shown, so the wrong form
    // fails the test.
    static TfrmWindowPositionSize& Form(TForm& form) { return dynamic_cast<TfrmWindowPositionSize&>(form); }
    static void Enter(TForm& form, const std::string& left, const std::string& top, const std::string& width,
                      const std::string& height) {
        Form(form).LeftEdit().SetText(left);
        Form(form).TopEdit().SetText(top);
        Form(form).WidthEdit().SetText(width);
        Form(form).HeightEdit().SetText(height);
    }
    static void PressOK(TForm& form) { dynamic_cast<TButton*>(form.FindComponent("btnOK"))->Click(); }
};

// The edits show the stored numbers in decimal, including a negative and the 32-bit maximum. On OK
// the entries are read as 32-bit integers, accepting -2147483648, a zero width and a leading
// space, and they are stored without setting Modified.
TEST_F(WindowPositionSize, TheEditsShowTheNumbersAndValidOnesAreStoredWithoutModified) {
    project.Globals.WindowLeft = -5;
    project.Globals.WindowTop = 10;
    project.Globals.WindowWidth = 640;
    // 2147483647 is the largest signed 32-bit value; it must be shown in full.
    project.Globals.WindowHeight = 2147483647;
    dialogs.AnswerForm([](TForm& form) {
        EXPECT_EQ(form.Caption(), "Window Position / Size");
        EXPECT_EQ(Form(form).LeftEdit().Text(), "-5");
        EXPECT_EQ(Form(form).TopEdit().Text(), "10");
        EXPECT_EQ(Form(form).WidthEdit().Text(), "640");
        EXPECT_EQ(Form(form).HeightEdit().Text(), "2147483647");
        // " 480" is accepted with its leading blank, while the trailing blank in "3 " in the next
        // test is refused.
        Enter(form, "-100", "-2147483648", "0", " 480");
        PressOK(form);
    });
    RunWindowPositionSize(project, nullptr);
    EXPECT_EQ(project.Globals.WindowLeft, -100);
    EXPECT_EQ(project.Globals.WindowTop, -2147483648);
    EXPECT_EQ(project.Globals.WindowWidth, 0);
    EXPECT_EQ(project.Globals.WindowHeight, 480);
    // Unlike the colours and the help file name, this dialog leaves Modified false.
    EXPECT_FALSE(project.Globals.Modified);
}

// For each invalid set, OK shows an error and keeps the form open with nothing stored. The close
// box then validates the same way and shows a second error. Finally valid values are entered and
// the close box stores them.
TEST_F(WindowPositionSize, AnInvalidNumberKeepsTheWindowOpenAndStoresNothing) {
    const Lines invalid[] = {
        {"1", "2", "abc", "4"},          // not a number
        {"", "2", "3", "4"},             // empty
        {"1", "2147483648", "3", "4"},   // beyond 32 bits
        {"1", "2", "3", "4.5"},          // not whole
        {"1", "2", "3 ", "4"},           // something after the number
    };
    for (const Lines& values : invalid) {
        // A known width that only the final valid entry may change, so any store before that shows
        // up.
        project.Globals.WindowWidth = 77;
        dialogs
            .AnswerForm([&](TForm& form) {
                Enter(form, values[0], values[1], values[2], values[3]);
                PressOK(form);
            })
            .Answer(mrOk)
            .AnswerForm([&](TForm& form) {
                EXPECT_TRUE(form.Visible());
                // Checked while the form is still open, right after the first refusal.
                EXPECT_EQ(project.Globals.WindowWidth, 77);  // nothing stored yet
                form.Close();  // the close box asks the same
            })
            .Answer(mrOk)
            .AnswerForm([](TForm& form) {
                Enter(form, "1", "2", "300", "4");
                form.Close();
            });
        RunWindowPositionSize(project, nullptr);
        EXPECT_EQ(project.Globals.WindowWidth, 300) << values[2];
    }
    // Five invalid sets times two refusals each (OK and close box) give the ten messages; the
    // first is the invalid-number error.
    EXPECT_EQ(Messages().size(), 10u);
    EXPECT_EQ(Messages().front(), "Quillery: Invalid number in form.");
}

}  // namespace
