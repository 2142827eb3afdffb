// A file in use replaced at the next restart by a file written beside it,
// when a run of the setup was stopped while it did so: the next run of the
// same installation takes the file over (the destination still in use) or
// removes it and its move (the destination free now), on 98 and XP, so
// that no file is left that nobody moves or removes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "outside/machine_tool_process.h"
#include "paths/routines_Registry.h"
#include "support/routines_API.h"
#include "support_install_tree.h"
#include "support_one_file.h"
#include "test_support/machine_files.h"
#include "vcl/classes/strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/inifile.h"
#include "win32/delayed_moves.h"
#include "win32/files.h"
#include "win32/scoped_handle.h"

namespace {

const std::string& kDest = kOneFileDest;
const std::string kInstallKey = "\\SOFTWARE\\TARN\\Install\\Install0";
const std::string kBeside = kDest + "\\readme.1";

// The installation key of the run, for the life of the object.
struct RunKey {
    RunKey() { SetInstallKey(kInstallKey); }
    ~RunKey() { SetInstallKey(""); }
};

win32::ScopedHandle InUse(const std::string& path) {
    return win32::ScopedHandle(
        win32::CreateFile(path, win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr));
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::HostOf(folder)))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string RecordedFile() {
    return ReadRegistryString(hkLocalMachine, kInstallKey + "\\IFreadme", "ReplacingFile", "<none>");
}

// The moves recorded for the next start, as "source -> target" lines.
std::vector<std::string> RecordedMoves() {
    std::vector<std::string> moves;
    if (Is9xFamily(CurrentOS())) {
        const std::string wininit = GetWindowsDir() + "\\WININIT.INI";
        if (!FileExists(wininit)) return moves;
        TStringList lines;
        TIniFile(wininit).ReadSectionValues("Rename", lines);
        for (int i = 0; i < lines.Count(); ++i) moves.push_back(lines.ValueFromIndex(i) + " -> " + lines.Names(i));
        return moves;
    }
    for (const win32::PendingMove& move : win32::PendingFileRenameOperations())
        moves.push_back(move.source + " -> " + move.destination);
    return moves;
}

std::string MoveOfTheBesideFile() {
    return Is9xFamily(CurrentOS()) ? ShortPath(kDest) + "\\readme.1 -> " + ShortPath(kDest + "\\readme.txt")
                                   : kBeside + " -> " + kDest + "\\readme.txt";
}

// Where the earlier run was stopped.
enum class Stopped {
    AfterTheRecord,  // the beside-file recorded, nothing else done
    WhileWriting,    // its move recorded, the file half written
    AfterWriting,    // the file complete (or the run waiting for the restart)
};

struct RerunCase {
    const char* windows;
    Stopped stopped;
    bool stillInUse;
};

class RerunAfterAStop : public ::testing::TestWithParam<RerunCase> {};

TEST_P(RerunAfterAStop, TakesTheBesideFileOverOrRemovesIt) {
    const RerunCase c = GetParam();
    OneFile tree(c.windows, "readme.txt", "new text");
    TTestInstall install(&tree.form);
    const RunKey key;
    testsupport::PlaceBytes("old text", tree.Destination());
    {
        const win32::ScopedHandle running = InUse(tree.Destination());
        tree.directory->InstallObjects();
    }
    ASSERT_EQ(RecordedFile(), kBeside);
    ASSERT_EQ(RecordedMoves(), std::vector<std::string>{MoveOfTheBesideFile()});
    if (c.stopped != Stopped::AfterWriting) {
        ASSERT_TRUE(DeleteFile(kBeside));
        testsupport::PlaceBytes("half", kDest + "\\~readme.1.qrv");
    }
    if (c.stopped == Stopped::AfterTheRecord) {
        win32::ClearPendingFileRenameOperations();
        DeleteFile(GetWindowsDir() + "\\WININIT.INI");
    }

    // The same installation run again (a new process: the declared name).
    tree.file->SetDestName("readme.txt");
    install.reboot = false;
    install.unfinished.clear();
    if (c.stillInUse) {
        const win32::ScopedHandle running = InUse(tree.Destination());
        tree.directory->InstallObjects();
    } else {
        tree.directory->InstallObjects();
    }

    if (c.stillInUse) {
        EXPECT_EQ(FilesIn(kDest), (std::vector<std::string>{"readme.1", "readme.txt"})) << "no readme.2";
        EXPECT_EQ(testsupport::MachineFileBytes(kBeside), "new text");
        EXPECT_EQ(RecordedMoves(), std::vector<std::string>{MoveOfTheBesideFile()}) << "recorded once";
        EXPECT_EQ(RecordedFile(), kBeside);
        EXPECT_TRUE(install.reboot);
        EXPECT_EQ(install.unfinished, std::vector<std::string>{"IFreadme;0"});
        const testsupport::ToolRun boot =
            testsupport::RunMachineTool(testsupport::MachineOption(tree.machine.Folder()) + "reboot");
        EXPECT_EQ(boot.exitCode, 0) << boot.out << boot.err;
        EXPECT_EQ(testsupport::MachineFileBytes(tree.Destination()), "new text");
        EXPECT_FALSE(FileExists(kBeside));
    } else {
        EXPECT_EQ(FilesIn(kDest), std::vector<std::string>{"readme.txt"});
        EXPECT_EQ(testsupport::MachineFileBytes(tree.Destination()), "new text");
        EXPECT_EQ(RecordedMoves(), std::vector<std::string>{});
        EXPECT_FALSE(FileExists(GetWindowsDir() + "\\WININIT.INI")) << "nothing left in it";
        EXPECT_EQ(RecordedFile(), "<none>");
        EXPECT_FALSE(install.reboot);
    }
}

std::vector<RerunCase> RerunCases() {
    std::vector<RerunCase> cases;
    for (const char* windows : {"98", "XP"})
        for (Stopped stopped : {Stopped::AfterTheRecord, Stopped::WhileWriting, Stopped::AfterWriting})
            for (bool inUse : {true, false}) cases.push_back({windows, stopped, inUse});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<RerunCase>& info) {
    const char* stopped[] = {"AfterTheRecord", "WhileWriting", "AfterWriting"};
    return std::string("Windows") + info.param.windows + "_Stopped" + stopped[int(info.param.stopped)] +
           (info.param.stillInUse ? "_StillInUse" : "_FreeNow");
}

INSTANTIATE_TEST_SUITE_P(Cases, RerunAfterAStop, ::testing::ValuesIn(RerunCases()), CaseName);

TEST(InstallFileRestart, AFileLeftForAnotherFolderGoesWithItsMove) {
    // The earlier run installed into C:\Program Files\App; this one, into
    // another folder the user chose, finds that folder's file free.
    for (const char* windows : {"98", "XP"}) {
        SCOPED_TRACE(windows);
        OneFile tree(windows, "readme.txt", "new text");
        TTestInstall install(&tree.form);
        const RunKey key;
        testsupport::PlaceBytes("old text", tree.Destination());
        {
            const win32::ScopedHandle running = InUse(tree.Destination());
            tree.directory->InstallObjects();
        }
        tree.file->SetDestName("readme.txt");
        tree.directory->SetDestDir("C:\\Programs\\App");
        tree.directory->InstallObjects();
        EXPECT_EQ(testsupport::MachineFileBytes("C:\\Programs\\App\\readme.txt"), "new text");
        EXPECT_EQ(FilesIn(kDest), std::vector<std::string>{"readme.txt"});
        EXPECT_EQ(testsupport::MachineFileBytes(tree.Destination()), "old text");
        EXPECT_EQ(RecordedMoves(), std::vector<std::string>{});
        EXPECT_EQ(RecordedFile(), "<none>");
    }
}

TEST(InstallFileRestart, ANumberedFileNoRunRecordedIsLeftAlone) {
    // Only what the installation key names is taken over or removed.
    OneFile tree("XP", "readme.txt", "new text");
    TTestInstall install(&tree.form);
    const RunKey key;
    testsupport::PlaceBytes("someone else's", kBeside);
    tree.directory->InstallObjects();
    EXPECT_EQ(testsupport::MachineFileBytes(kBeside), "someone else's");
    testsupport::PlaceBytes("old text", tree.Destination());
    {
        const win32::ScopedHandle running = InUse(tree.Destination());
        tree.directory->InstallObjects();
    }
    EXPECT_EQ(tree.file->DestName(), "readme.2");
    EXPECT_EQ(testsupport::MachineFileBytes(kBeside), "someone else's");
    EXPECT_EQ(RecordedFile(), kDest + "\\readme.2");
}

}  // namespace
