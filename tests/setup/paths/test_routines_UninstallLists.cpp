// Finding entries of the uninstall lists, without and with the lists kept
// for a run: both give the same answers whatever happens to the lists.

#include <gtest/gtest.h>

#include <functional>

#include "paths/routines_Registry.h"
#include "paths/routines_UninstallLists.h"
#include "test_support/fresh_machine.h"

namespace {

const std::string kFiles = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\Files";

void Record(const std::string& list, int32_t n, const std::string& data) {
    WriteRegistryString(hkLocalMachine, list, "File" + std::to_string(n), data);
    WriteRegistryString(hkLocalMachine, list, "Entries", std::to_string(n));
}

class UninstallLists : public ::testing::TestWithParam<bool> {
protected:
    // Runs `check` with the lists kept or not, as the parameter says.
    void Check(const std::function<void()>& check) {
        if (!GetParam()) return check();
        const UninstallListsKept kept;
        check();
    }
    testsupport::FreshMachine machine{"XP"};
};

TEST_P(UninstallLists, EntriesAreFoundIgnoringCaseAsTheListsGrowAndShrink) {
    Check([] {
        Record(kFiles, 1, "C:\\Program Files\\Quillery\\Quillery.exe");
        EXPECT_TRUE(UninstallListHolds(kFiles, "c:\\program files\\QUILLERY\\quillery.EXE"));
        EXPECT_FALSE(UninstallListHolds(kFiles, "C:\\Program Files\\Quillery\\caf\xe9.txt"));
        Record(kFiles, 2, "C:\\Program Files\\Quillery\\CAF\xc9.TXT");
        EXPECT_TRUE(UninstallListHolds(kFiles, "C:\\Program Files\\Quillery\\caf\xe9.txt"));
        EXPECT_FALSE(UninstallListHolds(kFiles, "C:\\Program Files\\Quillery\\cafe.txt"));
        // Written anew, shorter, by another run: read anew.
        Record(kFiles, 1, "C:\\Other.txt");
        EXPECT_FALSE(UninstallListHolds(kFiles, "C:\\Program Files\\Quillery\\Quillery.exe"));
        EXPECT_TRUE(UninstallListHolds(kFiles, "C:\\OTHER.TXT"));
        DeleteRegistryTree(hkLocalMachine, kFiles);
        EXPECT_FALSE(UninstallListHolds(kFiles, "C:\\Other.txt"));
    });
}

TEST_P(UninstallLists, TheContinuingListsAreSearchedUpToTheFirstWithoutACount) {
    Record(kFiles, 1, "C:\\a.txt");
    Record(kFiles + "1", 1, "C:\\b.txt");
    Record(kFiles + "4", 1, "C:\\d.txt");  // past Files3, which has no count: not searched
    WriteRegistryString(hkLocalMachine, kFiles + "2", "Entries", "x");  // unreadable count
    WriteRegistryString(hkLocalMachine, kFiles + "2", "File1", "C:\\c.txt");
    Check([] {
        EXPECT_TRUE(UninstallListsHold(kFiles, "C:\\A.TXT"));
        EXPECT_TRUE(UninstallListsHold(kFiles, "c:\\b.txt"));
        EXPECT_FALSE(UninstallListsHold(kFiles, "C:\\c.txt"));
        EXPECT_FALSE(UninstallListsHold(kFiles, "C:\\d.txt"));
        Record(kFiles + "2", 1, "C:\\c.txt");  // the count made readable
        EXPECT_TRUE(UninstallListsHold(kFiles, "C:\\c.txt"));
        Record(kFiles + "3", 1, "C:\\e.txt");  // the gap filled
        EXPECT_TRUE(UninstallListsHold(kFiles, "C:\\d.txt"));
    });
}

INSTANTIATE_TEST_SUITE_P(KeptOrNot, UninstallLists, ::testing::Bool());

}  // namespace
