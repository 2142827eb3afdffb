// The help compiler's report in the main window, with the real compiler:
// a project whose sources the build writes without complaint but the
// compiler refuses (a picture that does not exist) is made in the window,
// which does not wait for the compiler; once the compiler has written its
// report, the "Help Compiler Report" window lists it, error included.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "editor/CompilerReport.h"
#include "helptool/editor/support_main_window.h"
#include "test_support/temp_dir.h"
#include "vcl/forms/application.h"
#include "vcl/forms/screenshot.h"
#include "vcl/forms/std_controls.h"

namespace {

using testsupport::ReadHostFile;

class CompilerReportWindow : public testsupport::MainWindowTest {
protected:
    // Lets the window's timer run until the report window is there, for at
    // most a minute (a sanitizer build's compiler is slow to start).
    TfrmCompilerReport* WaitForReportWindow() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (form->CompilerReport().ReportWindow() == nullptr && std::chrono::steady_clock::now() < deadline) {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return form->CompilerReport().ReportWindow();
    }
};

TEST_F(CompilerReportWindow, ShowsTheErrorsTheCompilerFound) {
    std::filesystem::create_directories(machine.HostPath("C:\\Proj"));
    dialogs.AnswerInput("guide");
    form->HelpFileName1Click(nullptr);
    ShowPageWithText("The logo: ");
    SetPageProperties("IDH_INTRO", "Intro", "");
    dialogs.AnswerFile("C:\\Pictures\\missing.bmp");
    form->AddPicClick(nullptr);
    form->lstPictures().SetItemIndex(0);
    form->InsertPictureAtCursor2Click(nullptr);
    dialogs.AnswerFile("C:\\Proj\\guide");
    form->Save1Click(nullptr);
    // A report of an earlier build lies there already; it is not the one.
    testsupport::WriteHostFile(machine.HostPath("C:\\Proj\\guide.log"), "earlier report\r\n0 errors\r\n");

    dialogs.Answer(mrOk);
    form->MakeHelpFile1Click(nullptr);
    // The build's own final message stays as it was, whatever the compiler finds.
    EXPECT_EQ(dialogs.LastAsked().Text, "The file was created successfully.");
    EXPECT_EQ(dialogs.PendingAnswers(), 0);

    TfrmCompilerReport* window = WaitForReportWindow();
    ASSERT_NE(window, nullptr) << "no report within a minute";
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Caption(), "Help Compiler Report - C:\\Proj\\guide.log");

    // The window lists the report's lines as the compiler wrote them.
    const std::string report = ReadHostFile(machine.HostPath("C:\\Proj\\guide.log"));
    TStringList reportLines;
    reportLines.SetText(report);
    TStrings& shown = *window->lstReport().Items();
    ASSERT_EQ(shown.Count(), reportLines.Count()) << report;
    for (int i = 0; i < shown.Count(); ++i) EXPECT_EQ(shown.Strings(i), reportLines.Strings(i)) << i;
    int errors = 0;
    for (int i = 0; i < shown.Count(); ++i)
        if (shown.Strings(i).starts_with("Error: ")) {
            ++errors;
            EXPECT_NE(shown.Strings(i).find("missing.bmp"), std::string::npos) << shown.Strings(i);
        }
    EXPECT_EQ(errors, 1) << report;
    EXPECT_GE(shown.IndexOf("1 error"), 0) << report;

    const std::filesystem::path png =
        std::filesystem::path(QUILLERY_BINARY_DIR) / "screenshots" / "helptool" / "editor" / "CompilerReport.png";
    EXPECT_TRUE(SaveScreenshot(*window, png.string())) << png;
}

}  // namespace
