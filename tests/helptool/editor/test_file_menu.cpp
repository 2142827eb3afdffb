// The File menu of the main window through the dialogs: save, open, the
// close query and the project named on the command line.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

#include "editor/CommandLine.h"
#include "helptool/editor/support_main_window.h"
#include "editor/PageHeader.h"
#include "model/PageObject.h"
#include "test_support/machine_files.h"
#include "vcl/system/exception.h"
#include "vcl/forms/application.h"
#include "vcl/forms/com_controls.h"
#include "vcl/forms/rich_edit.h"
#include "vcl/forms/std_controls.h"

namespace {

using testsupport::MainWindowTest;
using FileMenu = MainWindowTest;

// Saving with a file answer that has no extension stores the name with ".qpx" appended, shows it
// in the status bar and clears Modified. New then empties the page list and hides the editor. Open
// reads the file back, and selecting its one page shows the text that was in the editor.
TEST_F(FileMenu, SavedProjectsOpenAgainWithTheShownPagesText) {
    ShowPageWithText("Hello");
    dialogs.AnswerFile("C:\\help");
    form->Save1Click(nullptr);
    EXPECT_EQ(Project().Globals.ProjectFileName, "C:\\help.qpx");
    EXPECT_EQ(form->StatusBar().SimpleText(), "File Name:  C:\\help.qpx");
    EXPECT_FALSE(Project().Globals.Modified);
    // Saving takes the editor's text into the project without hiding the editor.
    EXPECT_TRUE(form->mmoPage().Visible());  // the editor is unchanged for the user

    form->New1Click(nullptr);
    EXPECT_EQ(form->lstPages().Items()->Count(), 0);
    EXPECT_FALSE(form->mmoPage().Visible());

    dialogs.AnswerFile("C:\\help.qpx");
    form->Open1Click(nullptr);
    ASSERT_EQ(form->lstPages().Items()->Count(), 1);
    SelectPage(0);
    EXPECT_EQ(form->mmoPage().Text(), "Hello");
}

// With unsaved changes, Exit asks first: No keeps the window and Yes closes it.
TEST_F(FileMenu, ClosingAModifiedProjectAsksFirst) {
    AddPage("Intro");
    form->Show();
    dialogs.Answer(mrNo);
    form->Exit1Click(nullptr);
    EXPECT_EQ(dialogs.LastAsked().Text,
              "The current file has changed since you last saved it.  Do you want to continue and lose your changes?");
    EXPECT_TRUE(form->Visible());
    dialogs.Answer(mrYes);
    form->Exit1Click(nullptr);
    EXPECT_FALSE(form->Visible());
    // Clears the terminated state so that later tests start with a running application.
    Application->ResetTerminated();
}

// A second main window, built while the program arguments name a saved project, opens that project
// at construction: its file name, its pages and the status bar text.
TEST_F(FileMenu, TheCommandLineProjectOpensAtStart) {
    AddPage("Intro");
    dialogs.AnswerFile("C:\\start.qpx");
    form->SaveAs1Click(nullptr);

    // Arguments are set only around construction and cleared at once, so they do not reach later
    // windows.
    SetProgramArguments({"C:\\start.qpx"});
    // The second window also shows the about box at start-up, so its OK must be queued first.
    testsupport::AnswerAboutBox(dialogs);
    auto* second = new TfrmMainMenu(nullptr);
    SetProgramArguments({});
    EXPECT_EQ(second->Project.Globals.ProjectFileName, "C:\\start.qpx");
    EXPECT_EQ(second->lstPages().Items()->Strings(0), "Intro");
    EXPECT_EQ(second->StatusBar().SimpleText(), "File Name:  C:\\start.qpx");
    Free(second);
}

// Showing a page again is not a change, but real key presses in the editor are. The close query
// then defaults to No.
TEST_F(FileMenu, TypingInTheEditorIsAChangeTheCloseQueryAsksAbout) {
    ShowPageWithText("Hello");
    dialogs.AnswerFile("C:\\help");
    form->Save1Click(nullptr);
    ASSERT_FALSE(Project().Globals.Modified);
    SelectPage(0);  // showing a page again changes nothing
    EXPECT_FALSE(Project().Globals.Modified);

    form->Show();
    // Keys go through the Qt widget behind the rich edit, so the editor's change handling sees
    // real typing.
    auto* editor = static_cast<QTextEdit*>(form->mmoPage().Widget());
    editor->setFocus();
    CursorToEnd();
    QTest::keyClicks(editor, " world");
    EXPECT_EQ(form->mmoPage().Text(), "Hello world");
    EXPECT_TRUE(Project().Globals.Modified);

    dialogs.Answer(mrNo);
    form->Exit1Click(nullptr);
    EXPECT_EQ(dialogs.LastAsked().Text,
              "The current file has changed since you last saved it.  Do you want to continue and lose your changes?");
    // No is the default button, so pressing Enter in the query keeps the unsaved work.
    EXPECT_EQ(dialogs.LastAsked().DefaultButton, mbNo);  // Enter keeps the work
    EXPECT_TRUE(form->Visible());
}

// Keys typed into the page header dialog, which has focus in its text, mark the project modified;
// the header then holds three lines.
TEST_F(FileMenu, TypingInThePageHeaderIsAChangeToo) {
    AddPage("Intro");
    SelectPage(0);
    dialogs.AnswerFile("C:\\help");
    form->Save1Click(nullptr);
    ASSERT_FALSE(Project().Globals.Modified);
    dialogs.AnswerForm([](TForm& header) {
        auto& text = dynamic_cast<TfrmPageHeader&>(header).mmoHeader();
        EXPECT_EQ(header.ActiveControl(), &text);  // typing goes into the header
        QTest::keyClicks(static_cast<QTextEdit*>(text.Widget()), "Top");
        header.SetModalResult(mrOk);
    });
    form->Header1Click(nullptr);
    EXPECT_TRUE(Project().Globals.Modified);
    EXPECT_EQ(Project().PageAt(0)->Header.Count(), 3);
}

// New asks whether to save. Yes followed by a cancelled file dialog aborts New, leaving the page,
// its selection, the editor text and Modified unchanged.
TEST_F(FileMenu, NewWhoseSaveIsCancelledKeepsTheProject) {
    ShowPageWithText("Unsaved work");
    // Two answers in order: Yes to the save question, then cancel for the save file dialog.
    dialogs.Answer(mrYes).CancelFile();
    form->New1Click(nullptr);
    EXPECT_EQ(dialogs.MessageTexts(),
              std::vector<std::string>{
                  "Confirm: The current file has changed since you last saved it.  Would you like to save it now?"});
    EXPECT_EQ(form->lstPages().Items()->Count(), 1);
    EXPECT_EQ(form->lstPages().ItemIndex(), 0);
    EXPECT_TRUE(form->mmoPage().Visible());
    EXPECT_EQ(form->mmoPage().Text(), "Unsaved work");
    EXPECT_TRUE(Project().Globals.Modified);
}

// A cancelled Open leaves the selection at index 1, so Page Properties still finds a selected page
// and opens its form.
TEST_F(FileMenu, CancellingOpenKeepsTheShownPageSelected) {
    AddPage("Intro");
    AddPage("Details");
    SelectPage(1);
    dialogs.CancelFile();
    form->Open1Click(nullptr);
    EXPECT_EQ(form->lstPages().ItemIndex(), 1);
    dialogs.AnswerForm([](TForm& properties) { properties.SetModalResult(mrOk); });
    form->PropertiesPageClick(nullptr);  // no "You must select a page" message
    // The last dialog is the properties form itself, not a message.
    EXPECT_EQ(dialogs.LastAsked().Kind, TDialogKind::dkModalForm);
}

TEST_F(FileMenu, OpeningAFileThatIsNoProjectKeepsTheProject) {
    ShowPageWithText("Kept");
    testsupport::PlaceBytes("Shopping\r\nmilk\r\n", "C:\\notes.txt");
    dialogs.AnswerFile("C:\\notes.txt");
    try {
        form->Open1Click(nullptr);
        // Reached only if Open1Click returns without throwing.
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "C:\\notes.txt, line 2: Invalid numeric input");
    }
    EXPECT_EQ(form->lstPages().ItemIndex(), 0);
    EXPECT_EQ(form->mmoPage().Text(), "Kept");
    EXPECT_TRUE(Project().Globals.ProjectFileName.empty());
}

}  // namespace
