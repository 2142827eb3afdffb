// The program's help viewer (F1): the machine's viewer for help files,
// started through the shell on the help file, and what the user is told
// when the help file or a viewer is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "dialogs/ProgramHelp.h"
#include "support_dialogs.h"
#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"
#include "vcl/forms/application.h"
#include "win32/registry/registry.h"

using namespace dialogtest;

namespace {

class ProgramHelp : public DialogTest {
protected:
    ProgramHelp() { Application->SetHelpViewer(ShowHelpWithMachineViewer); }
    ~ProgramHelp() override { Application->SetHelpViewer(nullptr); }

    // A viewer that records its arguments, registered for ".hlp" as
    // Windows registers its help viewer.
    void RegisterRecordingViewer() {
        const std::filesystem::path viewer = machine.HostPath("C:\\Viewer\\view.exe");
        std::filesystem::create_directories(viewer.parent_path());
        testsupport::WriteHostFile(viewer,
                                   "#!/bin/sh\n"
                                   "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$QUILLERY_MACHINE/viewed.new\"\n"
                                   "mv \"$QUILLERY_MACHINE/viewed.new\" \"$QUILLERY_MACHINE/viewed.txt\"\n");
        std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
        ASSERT_EQ(win32::RegSetValue(win32::HKEY_CLASSES_ROOT, ".hlp", win32::REG_SZ, "hlpfile"), 0);
        ASSERT_EQ(win32::RegSetValue(win32::HKEY_CLASSES_ROOT, "hlpfile\\shell\\open\\command", win32::REG_SZ,
                                     "\"C:\\Viewer\\view.exe\" \"%1\""),
                  0);
    }

    testsupport::FreshMachine machine;
};

TEST_F(ProgramHelp, F1OpensTheHelpFileWithTheMachinesViewerOrSaysWhatIsMissing) {
    const std::string helpFile = "C:\\Quillery\\Help\\Quillery Help.hlp";
    // No help file.
    dialogs.Answer(mrOk);
    OpenProgramHelp(helpFile);
    ASSERT_EQ(dialogs.AskedCount(), 1);
    EXPECT_EQ(dialogs.Asked(0).Text, "The help file \"" + helpFile + "\" does not exist.");

    // A help file, but no viewer for it.
    std::filesystem::create_directories(machine.HostPath("C:\\Quillery\\Help"));
    testsupport::WriteHostFile(machine.HostPath(helpFile), "help");
    dialogs.Answer(mrOk);
    OpenProgramHelp(helpFile);
    ASSERT_EQ(dialogs.AskedCount(), 2);
    EXPECT_EQ(dialogs.Asked(1).Text,
              "No viewer for help files (.hlp) is registered on this computer, so \"" + helpFile + "\" cannot be shown.");

    // The machine's viewer gets the help file.
    RegisterRecordingViewer();
    OpenProgramHelp(helpFile);
    EXPECT_EQ(dialogs.AskedCount(), 2);
    const std::filesystem::path record = machine.Folder() / "viewed.txt";
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) usleep(50000);
    EXPECT_EQ(testsupport::ReadHostFile(record), "[" + helpFile + "]\n");
}

}  // namespace
