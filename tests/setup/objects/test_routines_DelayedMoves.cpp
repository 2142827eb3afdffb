// Moves at the next start as the setup finds and forgets them: only the
// moves of the named file go, other programs' moves stay in their order,
// and what Windows reads at its start (WININIT.INI on 98, the delayed moves
// on XP, as the machine's start carries them out) still does the rest.

#include <gtest/gtest.h>

#include "objects/routines_DelayedMoves.h"
#include "outside/machine_tool_process.h"
#include "support/routines_API.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "vcl/classes/strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/inifile.h"
#include "vcl/system/strutils.h"
#include "win32/delayed_moves.h"
#include "win32/file_operations.h"

namespace {

// kOurs is the source of the move that the test forgets, and kTarget is the file that move would
// replace.
const std::string kOurs = "C:\\App\\tool.1";
const std::string kTarget = "C:\\App\\tool.exe";

TEST(DelayedMoves, ForgettingAFileKeepsTheOtherMoves) {
    // The same steps run on both families: on 98 the moves go into WININIT.INI, and on XP they go
    // through MoveFileEx with the delay flag.
    for (const char* windows : {"98", "XP"}) {
        SCOPED_TRACE(windows);
        testsupport::FreshMachine machine(windows);
        // Each file's bytes are its own name, so after the reboot a file's content shows which
        // file, if any, was moved onto it.
        for (const char* name : {"tool.exe", "tool.1", "other.new", "other.dll", "old.tmp"})
            testsupport::PlaceBytes(name, std::string("C:\\App\\") + name);
        const bool nine = Is9xFamily(CurrentOS());
        // WriteWininitRename takes the target first and the source second, the reverse of
        // MoveFileEx. ASSERT_TRUE only returns from the lambda, which works because the lambda
        // returns void.
        const auto recordOther = [&](const std::string& source, const std::string& target) {
            if (nine)
                WriteWininitRename(target, source);
            else
                ASSERT_TRUE(win32::MoveFileEx(source, target, win32::MOVEFILE_DELAY_UNTIL_REBOOT |
                                                                  win32::MOVEFILE_REPLACE_EXISTING));
        };
        recordOther("C:\\App\\other.new", "C:\\App\\other.dll");
        // Our move is recorded after the other program's rename and, on XP, before the deletion,
        // so forgetting it must take an entry out of the middle of the list.
        recordOther(kOurs, kTarget);
        if (!nine) {
            // A move with no target is a deletion; after forgetting it is expected back with an
            // empty target and a false flag.
            ASSERT_TRUE(win32::MoveFileEx("C:\\App\\old.tmp", std::nullopt, win32::MOVEFILE_DELAY_UNTIL_REBOOT));
        }
        // The source and target are matched as a pair: our source with another target, or another
        // source with our target, does not count.
        EXPECT_TRUE(DelayedReplaceRecorded(kOurs, kTarget));
        EXPECT_FALSE(DelayedReplaceRecorded(kOurs, "C:\\App\\other.dll"));
        EXPECT_FALSE(DelayedReplaceRecorded("C:\\App\\other.dll", kTarget));

        // Only the source name is given, and every move recorded from it goes.
        ForgetDelayedMoves(kOurs);
        EXPECT_FALSE(DelayedReplaceRecorded(kOurs, kTarget));
        EXPECT_TRUE(DelayedReplaceRecorded("C:\\App\\other.new", "C:\\App\\other.dll"));
        if (!nine) {
            // The moves that remain keep their order, with the flag true for the rename and false
            // for the deletion.
            EXPECT_EQ(win32::PendingFileRenameOperations(),
                      (std::vector<win32::PendingMove>{{"C:\\App\\other.new", "C:\\App\\other.dll", true},
                                                       {"C:\\App\\old.tmp", "", false}}));
        }
        // The machine tool's "reboot" carries out the moves that are still recorded, as the
        // machine's start would.
        const testsupport::ToolRun boot =
            testsupport::RunMachineTool(testsupport::MachineOption(machine.Folder()) + "reboot");
        EXPECT_EQ(boot.exitCode, 0) << boot.out << boot.err;
        EXPECT_EQ(testsupport::MachineFileBytes("C:\\App\\other.dll"), "other.new");
        // kTarget keeps its own bytes and kOurs still exists, because nothing moved it.
        EXPECT_EQ(testsupport::MachineFileBytes(kTarget), "tool.exe") << "our move is gone";
        EXPECT_EQ(testsupport::MachineFileBytes(kOurs), "tool.1");
    }
}

TEST(DelayedMoves, AWininitLeftEmptyGoes) {
    testsupport::FreshMachine machine("98");
    testsupport::PlaceBytes("new", kOurs);
    const std::string wininit = GetWindowsDir() + "\\WININIT.INI";
    WriteWininitRename(kTarget, kOurs);
    // The entry's key is the short path of the target and its value is the short path of the
    // source, compared with SameText, ignoring case.
    EXPECT_TRUE(SameText(TIniFile(wininit).ReadString("Rename", ShortPath(kTarget), ""), ShortPath(kOurs)));
    // The name is given in other letter case, so forgetting matches names ignoring case.
    ForgetDelayedMoves("C:\\APP\\TOOL.1");
    // Once its last move is forgotten, the whole WININIT.INI is deleted.
    EXPECT_FALSE(FileExists(wininit));

    // A file that holds more than the moves keeps the rest.
    testsupport::PlaceBytes("[Options]\r\nKeep=1\r\n", wininit);
    WriteWininitRename(kTarget, kOurs);
    ForgetDelayedMoves(kOurs);
    TStringList sections;
    TIniFile(wininit).ReadSections(sections);
    // Only "Options" is left, so the Rename section is removed entirely rather than left empty.
    EXPECT_EQ(sections.Text(), "Options\r\n");
    EXPECT_EQ(TIniFile(wininit).ReadString("Options", "Keep", ""), "1");
}

}  // namespace
