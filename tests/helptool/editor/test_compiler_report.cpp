// The help compiler's report shown by the main window once the compiler
// has written it: not the earlier report, not while it is being written.
#include <gtest/gtest.h>

#include "editor/CompilerReport.h"
#include "helptool/editor/support_main_window.h"
#include "test_support/machine_files.h"
#include "vcl/forms/std_controls.h"
#include "win32/files.h"

namespace {

using testsupport::MainWindowTest;
using testsupport::PlaceBytes;
using CompilerReport = MainWindowTest;

const std::string kLog = "C:\\help\\guide.log";

TEST_F(CompilerReport, TheNewReportIsShownOnceItIsWholeAndTheEarlierOneNever) {
    PlaceBytes("Help compiler: earlier report\r\n0 errors\r\n", kLog);
    TCompilerReportWatch& watch = form->CompilerReport();
    watch.Expect(kLog);
    watch.Watch();
    EXPECT_FALSE(watch.CheckNow());  // still the earlier report
    EXPECT_EQ(watch.ReportWindow(), nullptr);

    const std::string report =
        "Help compiler: checks of C:\\help\\guide.qhp\r\n"
        "Error: Topic \"Intro\": the jump \"Next\" leads to the missing topic ID \"NEXT\"\r\n"
        "Error: Contents entry \"Start\": no topic ID \"START\"\r\n"
        "2 errors\r\n";
    PlaceBytes(report, kLog);
    // While the compiler still holds the file, it is not read.
    const win32::HANDLE held =
        win32::CreateFile(kLog, win32::GENERIC_WRITE, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, win32::INVALID_HANDLE_VALUE);
    EXPECT_FALSE(watch.CheckNow());
    win32::CloseHandle(held);

    ASSERT_TRUE(watch.CheckNow());
    TfrmCompilerReport* window = watch.ReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Caption(), "Help Compiler Report - C:\\help\\guide.log");
    TStrings* lines = window->lstReport().Items();
    ASSERT_EQ(lines->Count(), 4);
    EXPECT_EQ(lines->Strings(1), "Error: Topic \"Intro\": the jump \"Next\" leads to the missing topic ID \"NEXT\"");
    EXPECT_EQ(lines->Strings(3), "2 errors");
    EXPECT_FALSE(watch.CheckNow());  // shown once per build
}

TEST_F(CompilerReport, AFirstReportIsShownWhenItAppears) {
    TCompilerReportWatch& watch = form->CompilerReport();
    watch.Expect(kLog);
    EXPECT_FALSE(watch.CheckNow());
    PlaceBytes("0 errors\r\n", kLog);
    EXPECT_TRUE(watch.CheckNow());
    EXPECT_EQ(watch.ReportWindow()->lstReport().Items()->Strings(0), "0 errors");
}

}  // namespace
