// The unattended run (-q, -t, -l) of a declared tree on a fresh machine:
// the log names every file written or kept and why, standard output shows
// the same steps, nobody can cancel, a failure is logged with its cause, and
// the restart's command carries the switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "objects/cmp_TInstallContainer_install_file.h"
#include "paths/routines_Registry.h"
#include "support/routines_API.h"
#include "support_install_host.h"
#include "test_support/machine_files.h"
#include "vcl/files/file_routines.h"
#include "win32/directories.h"

namespace {

// The log's lines without their date and time ("YYYY-MM-DD HH:MM:SS  ").
std::vector<std::string> LogSteps(const std::string& log) {
    // getline splits only on LF, so each line keeps its CR. The 19-character timestamp is followed
    // by two spaces at positions 19 and 20, and the step begins at position 21.
    std::vector<std::string> steps;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.back(), '\r') << "lines end in CR LF";
        if (!line.empty() && line.back() == '\r') line.pop_back();
        EXPECT_GT(line.size(), 21u) << line;
        EXPECT_EQ(line.substr(19, 2), "  ") << line;
        // A line too short to have the prefix is kept whole so that it appears in the failure
        // output.
        steps.push_back(line.size() > 21 ? line.substr(21) : line);
    }
    return steps;
}

// Standard output lines end in LF only, so no CR is removed here.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whether the install sent `code` to the recorder attached to it.
bool Received(const SetupOnMachine& setup, int32_t code) {
    // Every install in these tests has a recorder named "Recorder" attached.
    const std::vector<int32_t>& codes = setup.Named<TBroadcastRecorder>("Recorder")->codes;
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

TEST(UnattendedRun, LogsEveryFileWithItsReasonOnStandardOutputAndInTheLogAndCannotBeCancelled) {
    // The upper-case -Q is expected to turn on the unattended run just as -q does. The trailing
    // backslash of -t does not appear in the logged "installing into" line.
    SetupOnMachine setup("XP", {"-sC:\\dist", "-Q", "-tC:\\Target\\", "-lC:\\setup.log"});
    testsupport::PlaceBytes("an older second file", "C:\\Target\\second.txt");
    // Capturing starts before Load, so the steps printed from loading onward are included.
    testing::internal::CaptureStdout();
    setup.Load("install_tree.txt");
    EXPECT_TRUE(UnattendedRun()) << "the dialog managers show nothing";
    // An older file is already in place and the overwrite rule is set to never, so the log must
    // give "kept" with that reason.
    setup.Named<TCustomInstallFile>("IFsecond_txt")->SetOverwriteMode(owNever);
    bool asked = false;
    setup.Install()->OnUserAbort = TUserAbortEvent(setup.Install(), [&](TCustomInstall*, bool&) { asked = true; });
    // AskUserAbort returns false without firing OnUserAbort.
    EXPECT_FALSE(setup.Install()->AskUserAbort()) << "Cancel cannot happen";
    EXPECT_FALSE(asked);
    setup.host.Activate(setup.form);
    const std::vector<std::string> out = Lines(testing::internal::GetCapturedStdout());

    EXPECT_EQ(testsupport::MachineFileBytes("C:\\Target\\first.txt"), "first file") << "-t is the destination";
    EXPECT_EQ(testsupport::MachineFileBytes("C:\\Target\\second.txt"), "an older second file");
    EXPECT_EQ(setup.host.exitCode, 0);
    const std::vector<std::string> steps = LogSteps(testsupport::MachineFileBytes("C:\\setup.log"));
    // Standard output and the log hold the same steps in the same order.
    EXPECT_EQ(steps, out) << "every step is a progress line";
    for (const char* step : {"Quillery 1.0.0.23 setup (log C:\\setup.log)", "installing into C:\\Target",
                             "written C:\\Target\\first.txt: new file",
                             "kept C:\\Target\\second.txt: the overwrite rule is never", "installed"})
        EXPECT_TRUE(Has(steps, step)) << step;
    EXPECT_EQ(steps.back(), "installed");
    // No dialog is asked to show; the other broadcasts go out as always.
    EXPECT_FALSE(Received(setup, hmBeforeInstall));
    EXPECT_FALSE(Received(setup, hmNotifyGoodInstall));
    EXPECT_FALSE(Received(setup, hmAfterGoodInstall));
    EXPECT_TRUE(Received(setup, hmAfterInitialized));
    EXPECT_TRUE(Received(setup, hmAfterReadArchiveInfo));
}

TEST(UnattendedRun, AFailureIsLoggedWithItsCauseAndEndsWithExitCodeOne) {
    // The target is on a drive that does not exist, so the run fails while writing.
    SetupOnMachine setup("98", {"-sC:\\dist", "-q", "-tQ:\\Nowhere"});
    testing::internal::CaptureStdout();
    setup.Load("install_tree.txt");
    setup.host.Activate(setup.form);
    // The output is read only to end the capture.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(setup.host.exitCode, 1);
    // Without -l the log lies in the temporary folder.
    const std::vector<std::string> steps =
        LogSteps(testsupport::MachineFileBytes("C:\\WINDOWS\\TEMP\\Quillery Setup.log"));
    // A fatal check, because the next lines use back().
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().rfind("failed: ", 0), 0u) << steps.back();
    EXPECT_NE(steps.back().find("Q:\\Nowhere"), std::string::npos) << steps.back();
    EXPECT_FALSE(Received(setup, hmNotifyBadInstall));
    EXPECT_FALSE(Received(setup, hmAfterBadInstall));
}

TEST(UnattendedRun, TheRestartsCommandCarriesTheSwitches) {
    SetupOnMachine setup("XP", {"-sC:\\dist", "-q", "-tC:\\My Apps", "-lC:\\setup.log"});
    testing::internal::CaptureStdout();
    setup.Load("install_tree.txt", false);
    setup.Install()->RegisterRestartRun();
    const std::vector<std::string> out = Lines(testing::internal::GetCapturedStdout());
    // The expected command quotes some arguments and leaves -q bare; that exact text is what must
    // reach both RunOnce and standard output.
    const std::string command =
        "\"C:\\setup\\QuilleryInstall.exe\" -r \"-sC:\\dist\" -q \"-tC:\\My Apps\" \"-lC:\\setup.log\"";
    EXPECT_EQ(ReadRegistryString(hkCurrentUser, "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                                 "QuorvelUnfinished", ""),
              command);
    EXPECT_TRUE(Has(out, "restart requested: at the next start Windows runs " + command));
}

TEST(UnattendedRun, TheEndOfAQuietRunPutsBackTheProgramsOwnState) {
    // The program without a display is unattended before -q and after it.
    for (const bool before : {false, true}) {
        // Sets the program's own state before -q is parsed; the run must put back exactly this
        // value.
        SetUnattendedRun(before);
        {
            SetupOnMachine setup("XP", {"-sC:\\dist", "-q"});
            testing::internal::CaptureStdout();
            setup.Load("install_tree.txt");
            EXPECT_TRUE(UnattendedRun());
            setup.host.Activate(setup.form);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(setup.host.exitCode, 0);
        }
        // The setup has been destroyed at the end of the inner block, so this reads the state that
        // was restored.
        EXPECT_EQ(UnattendedRun(), before);
    }
    // Resets the global state so that later tests start as not unattended.
    SetUnattendedRun(false);
}

TEST(UnattendedRun, WithoutQTheSetupKeepsNoLogAndShowsItsWindows) {
    SetupOnMachine setup("XP", {"-sC:\\dist"});
    setup.Load("install_tree.txt");
    EXPECT_FALSE(UnattendedRun());
    // Without -q there is nothing to carry into a restart command.
    EXPECT_EQ(setup.Install()->UnattendedResumeArguments(), "");
    setup.host.Activate(setup.form);
    EXPECT_TRUE(Received(setup, hmBeforeInstall)) << "the wizard runs";
    EXPECT_TRUE(Received(setup, hmAfterGoodInstall));
    EXPECT_FALSE(FileExists(win32::GetTempPath() + "Quillery Setup.log")) << "no log";
}

}  // namespace
