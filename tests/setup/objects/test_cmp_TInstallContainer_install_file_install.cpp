// Installing one file onto a machine: the file compressed by the build pass
// into its directory's archive, then installed by the directory's pass, with
// the overwrite rules, a destination in use (98 and XP), the after-install
// registrations and the uninstall records.

#include <gtest/gtest.h>

#include <algorithm>

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "outside/machine_tool_process.h"
#include "paths/routines_Registry.h"
#include "support/routines_API.h"
#include "support_install_tree.h"
#include "support_one_file.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/files/inifile.h"
#include "win32/delayed_moves.h"
#include "win32/files.h"
#include "win32/registry/registry.h"
#include "win32/scoped_handle.h"

namespace {

// Alias for the shared destination folder, so paths built from it, such as kDest + "\\readme.1",
// sit beside tree.Destination().
const std::string& kDest = kOneFileDest;
// Help files (.CNT, .HLP) are entered under this key by their upper-cased name, with the
// destination folder as the value, as the tests below read back.
const char* const kHelpKey = "\\SOFTWARE\\Microsoft\\Windows\\Help";
const char* const kUninstallKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery";

// Holds a file open without sharing, as a running program holds its file.
win32::ScopedHandle InUse(const std::string& path) {
    // Share mode 0 makes any other open of the file fail, including the installer's overwrite,
    // until the returned handle is destroyed; the caller's scope sets how long the file counts as
    // in use.
    return win32::ScopedHandle(
        win32::CreateFile(path, win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr));
}

TEST(InstallFile, ExtractsOntoAFreshMachineWithTheSourceDate) {
    // Compared by version, a member without one still reaches a machine
    // that does not have the file.
    for (TOverwriteType rule : {owAlways, owVersion, owVersionDate, owAsk}) {
        SCOPED_TRACE(rule);
        // A fresh OneFile for each rule, so no destination from an earlier pass exists and every
        // rule meets the case of a machine without the file.
        OneFile tree("XP", "readme.txt", "new text");
        tree.file->SetOverwriteMode(rule);
        tree.directory->InstallObjects();
        ASSERT_TRUE(FileExists(tree.Destination())) << rule;
        EXPECT_EQ(testsupport::MachineFileBytes(tree.Destination()), "new text");
        // The installed copy carries the source file's timestamp, not the time of extraction.
        EXPECT_EQ(FileAge(tree.Destination()), FileAge("C:\\src\\readme.txt"));
        // The directory's notification codes open with the before-install event and close with the
        // installed event; the install status only has to appear somewhere between them.
        EXPECT_EQ(tree.directory->codes.front(), ieBeforeInstallFile);
        EXPECT_EQ(tree.directory->codes.back(), ieFileInstalled);
        EXPECT_TRUE(tree.Notified(ieInstallStatus));
        // 8 is the byte count of "new text".
        EXPECT_EQ(tree.file->Size(), 8) << "read from the archive before the install";
    }
}

TEST(InstallFile, AskedAndRefusedTheFileStaysButIsRegistered) {
    OneFile tree("XP", "guide.CNT", "new contents");
    testsupport::PlaceBytes("old contents", tree.Destination());
    tree.file->SetOverwriteMode(owAsk);
    // The one scripted answer, false, refuses the overwrite prompt.
    ScriptedAnswers user({false});
    tree.directory->InstallObjects();
    EXPECT_EQ(user.asked, (std::vector<std::string>{"Copy This File guide.CNT?"}));
    EXPECT_EQ(testsupport::MachineFileBytes(tree.Destination()), "old contents");
    EXPECT_TRUE(tree.Notified(ieFileNotCopied));
    // Even when refused, the .CNT is entered under the Help key, upper-cased, with the destination
    // folder as its value.
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, kHelpKey, "GUIDE.CNT", ""), kDest);
}

TEST(InstallFile, ABeforeInstallAbortSkipsTheFileSilently) {
    OneFile tree("XP", "guide.hlp", "help");
    tree.file->SetOnBeforeInstall(TInstallFileNotifyEvent(&tree.form, [](TCustomInstallFile*) { throw EAbort(); }));
    tree.directory->InstallObjects();
    EXPECT_FALSE(FileExists(tree.Destination()));
    // Exactly two codes: after the abort the skip is reported and no status or installed code
    // follows.
    EXPECT_EQ(tree.directory->codes, (std::vector<int32_t>{ieBeforeInstallFile, ieFileSkipped}));
    // The "none" default shows that no Help key entry was written for the skipped file.
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, kHelpKey, "GUIDE.HLP", "none"), "none");
}

TEST(InstallFile, InUseOnWindows98TheNewFileWaitsInWininit) {
    OneFile tree("98", "readme.txt", "new text");
    TTestInstall install(&tree.form);
    testsupport::PlaceBytes("old text", tree.Destination());
    // readme.1 is taken by another file, so the numbered copy has to go to readme.2.
    testsupport::PlaceBytes("someone else's", kDest + "\\readme.1");
    {
        const win32::ScopedHandle running = InUse(tree.Destination());
        tree.directory->InstallObjects();
    }
    EXPECT_TRUE(tree.file->ReplacePending());
    EXPECT_EQ(tree.file->DestName(), "readme.2") << "the first free number";
    EXPECT_EQ(testsupport::MachineFileBytes(kDest + "\\readme.2"), "new text");
    EXPECT_EQ(testsupport::MachineFileBytes(tree.Destination()), "old text");
    TIniFile wininit(GetWindowsDir() + "\\WININIT.INI");
    // WININIT.INI's [Rename] section is keyed by the target's short path, with the waiting copy as
    // the value.
    EXPECT_EQ(wininit.ReadString("Rename", ShortPath(tree.Destination()), ""), ShortPath(kDest) + "\\readme.2");
    EXPECT_TRUE(install.reboot);
    // The install asks for a reboot and lists the file as unfinished under the entry IFreadme;0.
    EXPECT_EQ(install.unfinished, (std::vector<std::string>{"IFreadme;0"}));
}

TEST(InstallFile, InUseOnWindowsXPTheMoveWaitsForTheRestart) {
    OneFile tree("XP", "readme.txt", "new text");
    TTestInstall install(&tree.form);
    testsupport::PlaceBytes("old text", tree.Destination());
    {
        const win32::ScopedHandle running = InUse(tree.Destination());
        tree.directory->InstallObjects();
    }
    // On XP the copy is written to readme.1, and one pending rename moves it over the destination.
    EXPECT_EQ(win32::PendingFileRenameOperations(),
              (std::vector<win32::PendingMove>{{kDest + "\\readme.1", tree.Destination(), true}}));
    EXPECT_TRUE(install.reboot);
    // The machine tool's reboot carries out the pending move, after which the new text is in place
    // and readme.1 is gone.
    const testsupport::ToolRun boot =
        testsupport::RunMachineTool(testsupport::MachineOption(tree.machine.Folder()) + "reboot");
    EXPECT_EQ(boot.exitCode, 0) << boot.out << boot.err;
    EXPECT_EQ(testsupport::MachineFileBytes(tree.Destination()), "new text");
    EXPECT_FALSE(FileExists(kDest + "\\readme.1"));
}

// The overwrite decision's look at the destination serves PrepareReplace
// only for the same path: a handler that names another destination has
// that one looked at.
TEST(InstallFile, ADestinationRenamedWhileReplacingIsLookedAtAnew) {
    OneFile tree("XP", "readme.txt", "new text");
    TTestInstall install(&tree.form);
    testsupport::PlaceBytes("running", kDest + "\\app.txt");
    tree.file->SetOnReplacing(TInstallFileNotifyEvent(&tree.form, [](TCustomInstallFile* file) {
        // The name check makes the handler rename only while it still sees the declared name.
        if (file->DestName() == "readme.txt") file->SetDestName("app.txt");
    }));
    {
        // app.txt is held open, not readme.txt, so only a fresh look at the renamed destination
        // finds it in use.
        const win32::ScopedHandle running = InUse(kDest + "\\app.txt");
        tree.directory->InstallObjects();
    }
    EXPECT_TRUE(tree.file->ReplacePending());
    EXPECT_EQ(testsupport::MachineFileBytes(kDest + "\\app.txt"), "running");
    // The new bytes go to app.1, numbered from the renamed file, and readme.txt is never created.
    EXPECT_EQ(testsupport::MachineFileBytes(kDest + "\\app.1"), "new text");
    EXPECT_FALSE(FileExists(tree.Destination()));
}

TEST(InstallFile, WithoutDelayedMovesABatchFileRunsOnceAtTheNextStart) {
    OneFile tree("XP", "readme.txt", "new text");
    TTestInstall install(&tree.form);
    testsupport::PlaceBytes("old text", tree.Destination());
    // Making the Session Manager key read-only blocks the pending-rename record, which forces the
    // batch-file route.
    ASSERT_EQ(win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE,
                                            "SYSTEM\\CurrentControlSet\\Control\\Session Manager", true),
              0);
    {
        const win32::ScopedHandle running = InUse(tree.Destination());
        tree.directory->InstallObjects();
    }
    // Two unfinished entries: the batch file, tagged ;1, comes before the file's own IFreadme;0.
    ASSERT_EQ(install.unfinished.size(), 2u);
    EXPECT_EQ(install.unfinished[0].substr(install.unfinished[0].size() - 6), ".bat;1");
    EXPECT_EQ(install.unfinished[1], "IFreadme;0");
    // Dropping the two-character ";1" leaves the batch path, which the RunOnce value has to name.
    const std::string batch = install.unfinished[0].substr(0, install.unfinished[0].size() - 2);
    EXPECT_EQ(ReadRegistryString(hkCurrentUser, "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                                 "QuorvelBatFile", ""),
              batch);
    // The batch first erases the old file and then moves readme.1 over it, both by short path,
    // each line ended by CRLF.
    EXPECT_EQ(ReadWholeFile(batch), "erase " + ShortPath(tree.Destination()) + "\r\nmove " + ShortPath(kDest) +
                                        "\\readme.1 " + ShortPath(tree.Destination()) + "\r\n");
}

TEST(InstallFile, AFailedActiveXRegistrationIsDeferredDuringARun) {
    OneFile tree("XP", "grid.ocx", "control");
    TTestInstall install(&tree.form);
    // Marks a run in progress, the condition under which a failed registration is deferred.
    install.installing = true;
    tree.file->SetContainer(nullptr);
    tree.file->SetContainer(tree.directory);
    tree.file->SetDestDirType(nullptr);
    tree.file->SetDestDir(kDest);
    tree.directory->InstallObjects();
    EXPECT_EQ(testsupport::MachineFileBytes(tree.file->DestinationPath()), "control");
    // Index 0: the file is the first entry in the deferred list.
    EXPECT_EQ(DeferredRegistrations().IndexOf(tree.file), 0) << "retried at the end of the run";
    install.installing = false;
    EXPECT_THROW(tree.file->RegisterActiveX(), IECustomInstallFile) << "outside a run the error passes on";
}

TEST(InstallFile, SharedDllCountsGrowWhereTheyAreKept) {
    OneFile tree("XP", "shared.dll", "library");
    tree.file->SetUpdateDLLCounter(true);
    const char* const key = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
    ForceDirectories(kDest);
    testsupport::PlaceBytes("older library", tree.Destination());
    const std::string shortPath = ShortPath(tree.Destination());
    // The short path has to differ from the long one, or the two lookups below could not tell the
    // values apart.
    ASSERT_NE(shortPath, tree.Destination());
    WriteRegistryInteger(hkLocalMachine, key, shortPath, 3);
    tree.directory->InstallObjects();
    // The existing count under the short path is raised there, from 3 to 4, and no second count
    // appears under the long path.
    EXPECT_EQ(ReadRegistryInteger(hkLocalMachine, key, shortPath, 0), 4);
    EXPECT_EQ(ReadRegistryInteger(hkLocalMachine, key, tree.Destination(), 0), 0);

    // With the whole key removed, the second install finds no count under either name.
    DeleteRegistryTree(hkLocalMachine, key);
    tree.directory->InstallObjects();
    EXPECT_EQ(ReadRegistryInteger(hkLocalMachine, key, tree.Destination(), 0), 1) << "a new count, under the long path";
}

TEST(InstallFile, UninstallRecordsNumberTheirEntries) {
    OneFile tree("XP", "readme.txt", "text");
    tree.file->WriteUninstallInfo(kUninstallKey);
    const std::string files = std::string(kUninstallKey) + "\\Files";
    const std::string first = tree.Destination();
    // The same file recorded again (a second run of the setup) keeps its
    // one entry.
    tree.file->WriteUninstallInfo(kUninstallKey);
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, files, "Entries", ""), "1");
    // A new name gives a new destination, so this record becomes a second entry, File2.
    tree.file->SetFileName("notes.txt");
    tree.file->WriteUninstallInfo(kUninstallKey);
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, files, "File1", ""), first);
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, files, "File2", ""), tree.Destination());
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, files, "Entries", ""), "2");

    // A list that refuses the write is passed over for the next one.
    ASSERT_EQ(win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE, files.substr(1), true), 0);
    tree.file->SetFileName("more.txt");
    tree.file->WriteUninstallInfo(kUninstallKey);
    // With the Files key read-only, the record goes to Files1, where numbering starts again at
    // File1.
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, files + "1", "File1", ""), tree.Destination());

    // ActiveX servers are listed apart, numbered on from the stored count.
    tree.file->SetFileName("grid.ocx");
    // A stored count of 4 makes the next ActiveX record File5.
    WriteRegistryString(hkLocalMachine, std::string(kUninstallKey) + "\\ActiveX", "Entries", "4");
    tree.file->WriteUninstallInfo(kUninstallKey);
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, std::string(kUninstallKey) + "\\ActiveX", "File5", ""),
              GetSystemDir() + "\\grid.ocx;0")
        << "an ActiveX server installs into the system folder";
}

TEST(InstallFile, AnUninstallRecordThatNoKeyTakesFailsAfterItsAttempts) {
    OneFile tree("XP", "readme.txt", "text");
    // The value makes the key exist before it is made read-only.
    WriteRegistryString(hkLocalMachine, kUninstallKey, "DisplayName", "Quillery");
    // substr(1) drops the leading backslash, giving the key path form that the win32 call takes.
    ASSERT_EQ(win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE, std::string(kUninstallKey).substr(1), true), 0);
    EXPECT_THROW(tree.file->WriteUninstallInfo(kUninstallKey), EIRCannotWriteValue);
}

// Attributes set after the install, so only CompleteAfterRestart can apply them to the file on
// disk.
TEST(InstallFile, CompletingAfterTheRestartSetsTheAttributes) {
    OneFile tree("XP", "readme.txt", "text");
    tree.directory->InstallObjects();
    tree.file->SetInstallAttributes({qfaReadOnly, qfaHidden});
    tree.file->CompleteAfterRestart();
    // Only the read-only and hidden bits are compared; other attributes may differ.
    EXPECT_EQ(FileGetAttr(tree.Destination()) & (faReadOnly | faHidden), faReadOnly | faHidden);
    tree.file->SetDestName("gone.txt");
    EXPECT_THROW(tree.file->CompleteAfterRestart(), IEfcSetAttributes) << "a file that is not there";
}

}  // namespace
