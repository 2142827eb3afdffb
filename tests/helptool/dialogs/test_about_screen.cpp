// The about box's version label, read from the program's own version
// resource, and the tool's help file with no help viewer.
#include <gtest/gtest.h>

#include "dialogs/AboutScreen.h"
#include "dialogs/FileVersionText.h"
#include "dialogs/ProgramHelp.h"
#include "support_dialogs.h"
#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"
#include "vcl/forms/application.h"
#include "vcl/forms/std_controls.h"
#include "win32/module.h"

using namespace dialogtest;

namespace {

using Lines = std::vector<std::string>;

// Each test gets its own FreshMachine member, which is built with the fixture and destroyed after
// the test.
class AboutScreen : public DialogTest {
protected:
    testsupport::FreshMachine machine;
};

TEST_F(AboutScreen, TheVersionLabelShowsTheProgramsFileVersion) {
    // The answer is queued before ShowAbout runs and receives the form when it is shown. It checks
    // the labels, then clicks OK to close the form, and PendingAnswers() being 0 afterwards shows
    // the answer was used.
    dialogs.AnswerForm([](TForm& form) {
        EXPECT_EQ(form.Caption(), "About Screen");
        EXPECT_EQ(dynamic_cast<TfrmAbout&>(form).VersionLabel().Caption(), "1.0.0.23");
        EXPECT_EQ(dynamic_cast<TLabel*>(form.FindComponent("lblProduct"))->Caption(), "Quillery");
        dynamic_cast<TButton*>(form.FindComponent("btnOK"))->Click();
    });
    ShowAbout(nullptr);
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
}

TEST_F(AboutScreen, FilesWithoutThatVersionGiveAnEmptyLabel) {
    // A text file carries no version resource and a missing file has none, so both give an empty
    // string, while the test program's own file gives its version.
    testsupport::WriteHostFile(machine.HostPath("C:\\readme.txt"), "Not a program.\r\n");
    EXPECT_EQ(FileVersionText(win32::GetModuleFileName()), "1.0.0.23");
    EXPECT_EQ(FileVersionText("C:\\readme.txt"), "");
    EXPECT_EQ(FileVersionText("C:\\missing.exe"), "");
}

TEST_F(AboutScreen, TheHelpFileOpensAtOverviewOrTellsThatNoViewerIsConfigured) {
    const std::string helpFile = "Z:\\opt\\Quillery\\Help\\Quillery Help.hlp";
    std::vector<THelpRequest> shown;
    // The stub viewer records each request and reports that it showed it.
    Application->SetHelpViewer([&](const THelpRequest& request) {
        shown.push_back(request);
        return true;
    });
    OpenProgramHelp(helpFile);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].HelpFile, helpFile);
    EXPECT_EQ(shown[0].Command, HELP_COMMAND);
    EXPECT_EQ(shown[0].Topic, "Overview");

    // Without a viewer, OpenProgramHelp shows a message that the queued mrOk answers. Its text
    // names the help file, and the stub's record stays at one request.
    Application->SetHelpViewer(nullptr);
    dialogs.Answer(mrOk);
    OpenProgramHelp(helpFile);
    ASSERT_EQ(dialogs.AskedCount(), 1);
    EXPECT_NE(dialogs.Asked(0).Text.find(helpFile), std::string::npos) << dialogs.Asked(0).Text;
    EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
