// The disk prompts: asked as a question, or answered by another disk in the
// drive when a handler waits for one.

#include <gtest/gtest.h>

#include <vector>

#include "support/routines_API.h"
#include "test_support/fresh_machine.h"
#include "win32/floppy.h"

namespace {

// Puts the pending-messages handler back when the test ends.
class PendingMessages {
public:
    explicit PendingMessages(std::function<void()> handler)
        : previous_(SetPendingMessagesHandler(std::move(handler))) {}
    ~PendingMessages() { SetPendingMessagesHandler(previous_); }

private:
    std::function<void()> previous_;
};

TEST(DiskPrompt, WaitingEndsWhenAnotherDiskIsInTheDrive) {
    testsupport::FreshMachine machine;
    win32::InsertFloppy("DISK1");
    int calls = 0;
    const PendingMessages changer([&] {
        // The user changes the disk while the prompt waits: first the same
        // disk again, then another.
        if (++calls == 2) win32::InsertFloppy("DISK1");
        if (calls == 4) win32::InsertFloppy("DISK2");
    });
    EXPECT_TRUE(WaitForAnotherDisk("A:\\"));
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(win32::InsertedFloppyLabel(), "DISK2");

    // A folder of a fixed drive or no drive at all: nothing to wait for.
    calls = 0;
    for (const char* folder : {"C:\\build", "\\\\server\\share", ""})
        EXPECT_FALSE(WaitForAnotherDisk(folder)) << folder;
    EXPECT_EQ(calls, 0);
}

TEST(DiskPrompt, IsAQuestionUnlessAHandlerTakesIt) {
    std::vector<std::string> asked;
    const TAskUserHandler previousAsk = SetAskUserHandler([&](const std::string& text, TAskKind kind) {
        asked.push_back(text + (kind == akInformation ? " (OK, Cancel)" : " (Yes, No)"));
        return asked.size() == 1;
    });
    EXPECT_TRUE(AskForDisk("Please insert disk 2", "a:\\"));
    EXPECT_FALSE(AskForDisk("Please insert disk 3", "a:\\"));
    const TAskForDiskHandler previousDisk =
        SetAskForDiskHandler([&](const std::string& text, const std::string& folder) {
            asked.push_back("handler: " + text + " in " + folder);
            return true;
        });
    EXPECT_TRUE(AskForDisk("Please insert disk #4", "A:"));
    SetAskForDiskHandler(previousDisk);
    SetAskUserHandler(previousAsk);
    EXPECT_EQ(asked, (std::vector<std::string>{"Please insert disk 2 (OK, Cancel)", "Please insert disk 3 (OK, Cancel)",
                                               "handler: Please insert disk #4 in A:"}));
}

}  // namespace
