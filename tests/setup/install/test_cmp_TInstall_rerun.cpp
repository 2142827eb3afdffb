// The same setup run again over its own installation (a repair, or the
// run that completes an interrupted one) leaves the uninstaller's lists as
// one run leaves them: every file is recorded once.

#include <gtest/gtest.h>

#include "paths/routines_Registry.h"
#include "support_install_host.h"
#include "test_support/machine_files.h"
#include "vcl/system/convert.h"

namespace {

const std::string kFiles = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\Files";

std::vector<std::string> RecordedFiles() {
    std::vector<std::string> files;
    const int32_t count = StrToIntDef(ReadRegistryString(hkLocalMachine, kFiles, "Entries", "0"), 0);
    for (int32_t n = 1; n <= count; ++n)
        files.push_back(ReadRegistryString(hkLocalMachine, kFiles, "File" + std::to_string(n), ""));
    return files;
}

}  // namespace

TEST(InstallRerun, ASecondRunRecordsNothingTwice) {
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt");
    setup.host.Activate(setup.form);
    ASSERT_EQ(setup.host.exitCode, 0);
    const std::vector<std::string> once = RecordedFiles();
    ASSERT_EQ(once.size(), 2u);

    Free(setup.form);
    setup.Load("install_tree.txt", false);
    setup.host.Activate(setup.form);
    ASSERT_EQ(setup.host.exitCode, 0);
    EXPECT_EQ(RecordedFiles(), once);
}
