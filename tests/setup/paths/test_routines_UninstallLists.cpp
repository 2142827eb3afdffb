// Finding and recording entries of the uninstall lists, without and with
// the lists kept for a run: both give the same answers whatever happens to
// the lists; a run killed while recording leaves each entry with its count
// or neither.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "paths/routines_Registry.h"
#include "paths/routines_UninstallLists.h"
#include "test_support/fresh_machine.h"
#include "win32/registry/registry.h"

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

// The values of a list, "File1".."File<Entries>", or "-" when it has no count.
std::string ListText(const std::string& list) {
    const std::string count = ReadRegistryString(hkLocalMachine, list, "Entries", "-");
    std::string text = count;
    for (int n = 1; count != "-" && n <= std::stoi(count); ++n)
        text += " " + ReadRegistryString(hkLocalMachine, list, "File" + std::to_string(n), "?");
    return text;
}

void MakeReadOnly(const std::string& list) {
    ASSERT_EQ(win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE, list.substr(1), true), 0) << list;
}

TEST_P(UninstallLists, EntriesAreRecordedOnceInTheFirstListThatCanBeWritten) {
    Check([] {
        RecordInUninstallLists(kFiles, "C:\\a.txt", 3);
        RecordInUninstallLists(kFiles, "c:\\A.TXT", 3);
        Record(kFiles + "1", 1, "C:\\b.txt");
        RecordInUninstallLists(kFiles, "C:\\B.txt", 3);  // held by the continuing list
        RecordInUninstallLists(kFiles, "C:\\c.txt", 3);
        EXPECT_EQ(ListText(kFiles), "2 C:\\a.txt C:\\c.txt");
        EXPECT_EQ(ListText(kFiles + "1"), "1 C:\\b.txt");
        MakeReadOnly(kFiles);
        RecordInUninstallLists(kFiles, "C:\\d.txt", 3);
        EXPECT_EQ(ListText(kFiles + "1"), "2 C:\\b.txt C:\\d.txt");
        MakeReadOnly(kFiles + "1");
        RecordInUninstallLists(kFiles, "C:\\e.txt", 3);
        EXPECT_EQ(ListText(kFiles + "2"), "1 C:\\e.txt");
        MakeReadOnly(kFiles + "2");
        EXPECT_THROW(RecordInUninstallLists(kFiles, "C:\\f.txt", 3), EIRCannotWriteValue);
        EXPECT_EQ(ListText(kFiles + "3"), "-");
        // Read back as another run sees them.
        for (const char* k : {"", "1", "2"})
            win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE, kFiles.substr(1) + k, false);
        for (const char* held : {"C:\\a.txt", "C:\\b.txt", "C:\\c.txt", "C:\\d.txt", "C:\\e.txt"})
            EXPECT_TRUE(UninstallListsHold(kFiles, held)) << held;
        EXPECT_FALSE(UninstallListsHold(kFiles, "C:\\f.txt"));
    });
}

TEST_P(UninstallLists, OneListRecordsEachEntryOnceAndRefusesWhenLocked) {
    const std::string list = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\ActiveX";
    Check([&] {
        RecordInUninstallList(list, "C:\\x.ocx;0");
        Record(list, 2, "C:\\y.tlb;2");  // another writer
        RecordInUninstallList(list, "c:\\X.OCX;0");
        RecordInUninstallList(list, "C:\\z.exe;1");
        EXPECT_EQ(ListText(list), "3 C:\\x.ocx;0 C:\\y.tlb;2 C:\\z.exe;1");
        MakeReadOnly(list);
        EXPECT_THROW(RecordInUninstallList(list, "C:\\w.ocx;0"), EIRCannotWriteValue);
    });
}

// A process that records entries into `list` as an install does (its
// lists kept, the disk sync deferred) until it is killed, telling on
// `ready` when the first entry is recorded.
[[noreturn]] void RecordUntilKilled(const std::string& machine, const std::string& list, int ready) {
    win32::OpenMachineRegistry(machine);
    const win32::DeferredRegistryFlush deferred;
    const UninstallListsKept kept;
    for (int i = 0;; ++i) {
        RecordInUninstallList(list, "C:\\Program Files\\Quillery\\file" + std::to_string(i) + ".txt");
        const char byte = 'r';
        if (i == 0 && write(ready, &byte, 1) != 1) _exit(2);
    }
}

// Killed at random moments (each run goes on from the list the one before
// left), the list never holds an entry past its count, nor a count past
// its entries.
TEST(UninstallListsKilled, ARunKilledWhileRecordingLeavesEachEntryWithItsCount) {
    const testsupport::FreshMachine fresh("XP");
    const std::string machine = fresh.Folder().string();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<useconds_t> delay(100, 3000);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        win32::CloseMachineRegistry();  // no connection may cross fork()
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t recorder = fork();
        ASSERT_GE(recorder, 0);
        if (recorder == 0) {
            close(fds[0]);
            RecordUntilKilled(machine, kFiles, fds[1]);
        }
        close(fds[1]);
        char byte = 0;
        const bool started = read(fds[0], &byte, 1) == 1;
        close(fds[0]);
        usleep(delay(random));
        kill(recorder, SIGKILL);
        int status = 0;
        waitpid(recorder, &status, 0);
        win32::OpenMachineRegistry(machine);
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string count = ReadRegistryString(hkLocalMachine, kFiles, "Entries", "-");
        ASSERT_NE(count, "-");
        const std::string text = ListText(kFiles);
        EXPECT_EQ(text.find('?'), std::string::npos) << text;
        EXPECT_EQ(ReadRegistryString(hkLocalMachine, kFiles, "File" + std::to_string(std::stoi(count) + 1), "-"), "-")
            << "an entry past the count " << count;
    }
}

INSTANTIATE_TEST_SUITE_P(KeptOrNot, UninstallLists, ::testing::Bool());

}  // namespace
