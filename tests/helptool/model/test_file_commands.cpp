// The File menu's prompts and what each answer does, through a window that
// answers from a script and records what it was asked.

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "helptool/model/support_sample_project.h"
#include "model/FileCommands.h"
#include "model/HelpProject.h"
#include "model/PageObject.h"
#include "model/ProjectFile.h"
#include "test_support/fresh_machine.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/exception.h"

using testsupport::FreshMachine;
using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

namespace {

// Answers each prompt from queues the test fills, front first, and records every question and
// default in order. deque::at(0) throws std::out_of_range when a prompt arrives with no scripted
// answer, so an unexpected prompt fails the test.
class ScriptedWindow : public TFileCommandWindow {
public:
    bool AskYesNo(const std::string& text, TDefaultAnswer defaultAnswer) override {
        asked.push_back(text);
        defaults.push_back(defaultAnswer);
        const bool yes = yesNo.at(0);
        yesNo.pop_front();
        return yes;
    }
    // Dialogs are recorded as "open" or "save" followed by the filter and default extension, so
    // kOpenDialog and kSaveDialog pin the exact dialog arguments.
    std::optional<std::string> ChooseFileToOpen(const std::string& filter, const std::string& defaultExt) override {
        return Choose("open " + filter + " " + defaultExt);
    }
    std::optional<std::string> ChooseFileToSave(const std::string& filter, const std::string& defaultExt) override {
        return Choose("save " + filter + " " + defaultExt);
    }
    void SetStatusText(const std::string& text) override { status = text; }

    std::deque<bool> yesNo;
    // std::nullopt in this queue stands for a cancelled file dialog.
    std::deque<std::optional<std::string>> files;
    std::vector<std::string> asked;
    std::vector<TDefaultAnswer> defaults;
    std::string status;

private:
    std::optional<std::string> Choose(const std::string& question) {
        asked.push_back(question);
        auto answer = files.at(0);
        files.pop_front();
        return answer;
    }
};

const std::string kOpenDialog = "open Help Project|*.qpx|All Files|*.* qpx";
const std::string kSaveDialog = "save Help Project|*.qpx|All Files|*.* qpx";

// commands is built from project and window by reference; it is declared after both, so they are
// constructed first.
class FileCommandsTest : public ::testing::Test {
protected:
    // Answers left over mean the command asked fewer questions than the test expected.
    void TearDown() override {
        EXPECT_TRUE(window.yesNo.empty()) << "unused answers";
        EXPECT_TRUE(window.files.empty()) << "unused file answers";
    }

    FreshMachine machine;
    THelpProject project;
    ScriptedWindow window;
    TFileCommands commands{project, window};
};

// With nothing modified, New asks nothing, empties the project and clears the file name, so the
// status shows the label with nothing after it. WindowLeft -10 and WindowHeight 480 are the values
// FillSampleProject set, kept across New.
TEST_F(FileCommandsTest, NewOnAnUnmodifiedProjectAsksNothing) {
    FillSampleProject(project);
    project.Globals.ProjectFileName = "C:\\old.qpx";
    commands.New();
    EXPECT_TRUE(window.asked.empty());
    EXPECT_EQ(project.Pages.Count(), 0);
    EXPECT_EQ(window.status, "File Name:  ");
    // The help window keeps its position and size.
    EXPECT_EQ(project.Globals.WindowLeft, -10);
    EXPECT_EQ(project.Globals.WindowHeight, 480);
}

// Cases: No discards the changes; Yes saves to the project file; Yes without a file name asks
// where to save; and a cancelled save dialog cancels New, keeping both pages and the modified
// flag.
TEST_F(FileCommandsTest, NewOnAModifiedProjectOffersToSave) {
    const struct {
        bool yes;
        std::string projectFile;
        std::optional<std::string> saveAs;
        std::vector<std::string> asked;
        std::string savedTo;
        bool reset;
    } cases[] = {
        {false, "C:\\p.qpx", std::nullopt, {kSaveChangesQuestion}, "", true},
        {true, "C:\\p.qpx", std::nullopt, {kSaveChangesQuestion}, "C:\\p.qpx", true},
        {true, "", std::string("C:\\chosen.qpx"), {kSaveChangesQuestion, kSaveDialog}, "C:\\chosen.qpx", true},
        // Yes, then the save dialog cancelled: the New is cancelled too.
        {true, "", std::nullopt, {kSaveChangesQuestion, kSaveDialog}, "", false},
    };
    for (const auto& c : cases) {
        // A fresh machine for each case, so a file saved in an earlier case cannot satisfy this
        // case's FileExists checks.
        FreshMachine fresh;
        FillSampleProject(project);
        project.Globals.ProjectFileName = c.projectFile;
        project.Globals.Modified = true;
        window.asked.clear();
        window.yesNo = {c.yes};
        // Only a Yes without a project file reaches the save dialog, so only then is a file answer
        // queued; otherwise TearDown would flag it as unused.
        if (c.projectFile.empty() && c.yes) window.files = {c.saveAs};
        commands.New();
        EXPECT_EQ(window.asked, c.asked);
        EXPECT_EQ(FileExists("C:\\p.qpx"), c.savedTo == "C:\\p.qpx");
        EXPECT_EQ(FileExists("C:\\chosen.qpx"), c.savedTo == "C:\\chosen.qpx");
        if (!c.savedTo.empty()) {
            EXPECT_EQ(ReadHostFile(fresh.HostPath(c.savedTo)), kSampleProjectFile);
        }
        EXPECT_EQ(project.Pages.Count(), c.reset ? 0 : 2);
        EXPECT_EQ(project.Globals.Modified, !c.reset);
        // The save offer's default is Yes, unlike CloseQuery's No.
        EXPECT_EQ(window.defaults.back(), TDefaultAnswer::Yes);
        if (c.reset) {
            EXPECT_TRUE(project.Globals.ProjectFileName.empty());
        }
    }
}

// The folder does not exist, so the save throws EInOutError out of New before the project is
// reset.
TEST_F(FileCommandsTest, FailedSaveStopsNewWithTheProjectUnchanged) {
    FillSampleProject(project);
    project.Globals.ProjectFileName = "C:\\No Folder\\p.qpx";
    project.Globals.Modified = true;
    window.yesNo = {true};
    EXPECT_THROW(commands.New(), EInOutError);
    EXPECT_EQ(project.Pages.Count(), 2);
    EXPECT_TRUE(project.Globals.Modified);
}

// The open dialog comes before the save offer; then the chosen file
// replaces the project and becomes the project file.
TEST_F(FileCommandsTest, OpenAsksForTheFileBeforeOfferingToSave) {
    WriteHostFile(machine.HostPath("C:\\sample.qpx"), kSampleProjectFile);
    project.CreatePage("Unsaved");
    project.Globals.Modified = true;
    window.files = {std::string("C:\\sample.qpx")};
    // No to the save offer discards the unsaved page before the chosen file is loaded.
    window.yesNo = {false};
    commands.Open();
    EXPECT_EQ(window.asked, (std::vector<std::string>{kOpenDialog, kSaveChangesQuestion}));
    EXPECT_EQ(project.FindPage("Unsaved"), -1);
    EXPECT_EQ(project.Pages.Count(), 2);
    EXPECT_EQ(project.Globals.ProjectFileName, "C:\\sample.qpx");
    EXPECT_EQ(window.status, "File Name:  C:\\sample.qpx");
    EXPECT_FALSE(project.Globals.Modified);

    window.asked.clear();
    // A cancelled open dialog ends Open before any save offer, leaving the loaded project as it
    // was.
    window.files = {std::nullopt};
    commands.Open();
    EXPECT_EQ(window.asked, std::vector<std::string>{kOpenDialog});
    EXPECT_EQ(project.Pages.Count(), 2);
}

// A file that is no project (or a damaged one) is read whole before
// anything changes: the project on screen stays, unsaved changes and all,
// and the message says which file and which line.
TEST_F(FileCommandsTest, FailedOpenKeepsTheProjectAndSaysWhereTheFileIsBad) {
    WriteHostFile(machine.HostPath("C:\\short.qpx"), "Half\r\n255\r\n");
    WriteHostFile(machine.HostPath("C:\\notes.txt"), "Shopping\r\nmilk\r\nbread\r\n");
    WriteHostFile(machine.HostPath("C:\\pages.qpx"), "H\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n1\r\nP\r\n\r\n\r\n\r\n2\r\nx\r\n");
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"C:\\short.qpx", "C:\\short.qpx, line 3: Read beyond end of file"},
        {"C:\\notes.txt", "C:\\notes.txt, line 2: Invalid numeric input"},
        {"C:\\pages.qpx", "C:\\pages.qpx, line 16: Read beyond end of file"},
        {"C:\\none.qpx", "C:\\none.qpx: File not found"},
    };
    FillSampleProject(project);
    project.Globals.ProjectFileName = "C:\\before.qpx";
    project.Globals.Modified = true;
    for (const auto& c : cases) {
        try {
            // OpenFile takes the path directly, with no dialog, and throws before any save offer
            // when the file cannot be read whole.
            commands.OpenFile(c.file);
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_TRUE(window.asked.empty());  // nothing offered: nothing was going to replace it
        EXPECT_EQ(project.Pages.Count(), 2);
        EXPECT_EQ(project.Globals.ProjectFileName, "C:\\before.qpx");
        EXPECT_TRUE(project.Globals.Modified);
    }
}

// Yes to saving followed by a cancelled save dialog cancels the Open: the sample is never loaded
// and Unsaved is still page 0.
TEST_F(FileCommandsTest, OpenWhoseSaveIsCancelledKeepsTheProject) {
    WriteHostFile(machine.HostPath("C:\\sample.qpx"), kSampleProjectFile);
    project.CreatePage("Unsaved");
    project.Globals.Modified = true;
    window.files = {std::string("C:\\sample.qpx"), std::nullopt};
    window.yesNo = {true};
    commands.Open();
    EXPECT_EQ(window.asked, (std::vector<std::string>{kOpenDialog, kSaveChangesQuestion, kSaveDialog}));
    EXPECT_EQ(project.FindPage("Unsaved"), 0);
    EXPECT_TRUE(project.Globals.ProjectFileName.empty());
    EXPECT_TRUE(project.Globals.Modified);
}

// Without a project file, Save shows the save dialog; a cancel leaves the project modified and
// unnamed. A chosen file becomes the project file, so the third Save writes there without asking.
TEST_F(FileCommandsTest, SaveUsesTheProjectFileOrAsksForOne) {
    project.CreatePage("A");
    project.Globals.Modified = true;
    window.files = {std::nullopt};
    commands.Save();  // cancelled: nothing saved, still modified
    EXPECT_TRUE(project.Globals.Modified);
    EXPECT_TRUE(project.Globals.ProjectFileName.empty());

    window.files = {std::string("C:\\a.qpx")};
    commands.Save();
    EXPECT_EQ(window.asked, (std::vector<std::string>{kSaveDialog, kSaveDialog}));
    EXPECT_EQ(project.Globals.ProjectFileName, "C:\\a.qpx");
    EXPECT_EQ(window.status, "File Name:  C:\\a.qpx");
    EXPECT_FALSE(project.Globals.Modified);

    project.CreatePage("B");
    project.Globals.Modified = true;
    commands.Save();  // no dialog now
    EXPECT_EQ(window.asked.size(), 2u);
    // Reading the file back shows both A and B, so the last Save wrote to C:\a.qpx.
    THelpProject reread;
    ReadProjectFile(reread, "C:\\a.qpx");
    EXPECT_EQ(reread.Pages.Count(), 2);
}

// Save must fire the commit handler before writing; the handler copies the editor's lines into the
// shown page, so without it the file would hold the page's earlier content.
TEST_F(FileCommandsTest, SaveCommitsTheShownPageFirst) {
    project.CreatePage("A");
    project.ShowPage(0);
    TStringList editor;
    editor.Add("{\\rtf1 typed}");
    project.SetOnCommitAndShow(TNotifyEvent(nullptr, [&](TObject*) { project.CommitShownPage(&editor); }));
    project.Globals.ProjectFileName = "C:\\a.qpx";
    commands.Save();
    THelpProject reread;
    ReadProjectFile(reread, "C:\\a.qpx");
    EXPECT_EQ(reread.PageAt(0)->Content.Text(), "{\\rtf1 typed}\r\n");
}

// A save that throws leaves Modified set.
TEST_F(FileCommandsTest, FailedSaveLeavesModifiedSet) {
    project.Globals.ProjectFileName = "C:\\No Folder\\a.qpx";
    project.Globals.Modified = true;
    EXPECT_THROW(commands.Save(), EInOutError);
    EXPECT_TRUE(project.Globals.Modified);
}

// CloseQuery returns true without asking when nothing is modified. Otherwise it returns the answer
// to the lose-changes question: No keeps the window open (false), Yes lets it close (true).
TEST_F(FileCommandsTest, CloseQueryAsksOnlyWhenModified) {
    EXPECT_TRUE(commands.CloseQuery());
    EXPECT_TRUE(window.asked.empty());
    project.Globals.Modified = true;
    window.yesNo = {false, true};
    EXPECT_FALSE(commands.CloseQuery());
    EXPECT_TRUE(commands.CloseQuery());
    EXPECT_EQ(window.asked, (std::vector<std::string>{kLoseChangesQuestion, kLoseChangesQuestion}));
    // Enter keeps the work.
    EXPECT_EQ(window.defaults, (std::vector<TDefaultAnswer>{TDefaultAnswer::No, TDefaultAnswer::No}));
    // Pins the exact wording of both questions, including the two spaces between sentences.
    EXPECT_STREQ(kLoseChangesQuestion,
                 "The current file has changed since you last saved it.  Do you want to continue and lose your "
                 "changes?");
    EXPECT_STREQ(kSaveChangesQuestion,
                 "The current file has changed since you last saved it.  Would you like to save it now?");
}

}  // namespace
