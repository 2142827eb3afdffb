// The installation key: found again for an unchanged setup file, a new
// number for a changed one; the unfinished list and the run after a
// restart; the resume command; the restart per Windows version; removing
// the key and the local copies it names.

#include <gtest/gtest.h>

#include "install/cmp_TInstall_exceptions.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/routines_Registry.h"
#include "support_install_host.h"
#include "test_support/machine_files.h"
#include "vcl/files/file_routines.h"
#include "win32/directories.h"
#include "win32/process/restart.h"

namespace {

const std::string kRoot = "\\SOFTWARE\\TARN\\Install";
const std::string kRunOnce = "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

// Opens HKEY_LOCAL_MACHINE only to test whether `key` exists, which is how the tests see that a
// key was removed or never made.
bool MachineKeyExists(const std::string& key) {
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    return registry.KeyExists(key);
}

TEST(InstallKey, AnUnchangedSetupFileFindsItsKeyAgainAndAChangedOneGetsTheNextFreeNumber) {
    SetupOnMachine setup("XP", {"-sC:\\dist", "-eSetup.exe"});
    setup.Load("install_tree.txt", false);
    TCustomInstall* install = setup.Install();
    // Without permission to create, a setup file that has never run finds no key and gets an empty
    // string.
    EXPECT_EQ(install->LocateInstallKey(false), "") << "never run";
    // A key of another setup file, named in other letters.
    WriteRegistryString(hkLocalMachine, kRoot + "\\INSTALL0", "Path", "C:\\old\\setup.exe");

    // INSTALL0 belongs to another setup file and already holds the number 0, so a new key takes
    // the next free number, 1, and records Path, Size and the self-extracting file named by -s and
    // -e.
    const std::string first = install->LocateInstallKey(true);
    EXPECT_EQ(first, kRoot + "\\Install1");
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, first, "Path", ""), "C:\\setup\\QuilleryInstall.exe");
    EXPECT_EQ(ReadRegistryInteger(hkLocalMachine, first, "Size", 0), 17);
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, first, "SelfExtract", ""), "C:\\dist\\Setup.exe");

    // The same file, spelled in other letter case, finds Install1 again, and the lookup rewrites
    // Path to the new spelling.
    setup.host.exeName = "C:\\SETUP\\quilleryinstall.EXE";
    EXPECT_EQ(install->LocateInstallKey(true), first) << "the same file, whatever its name's letters";
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, first, "Path", ""), "C:\\SETUP\\quilleryinstall.EXE");

    // New contents make the setup file a changed one: a lookup without creation finds nothing, and
    // one with creation leaves Install1 alone and takes Install2.
    testsupport::PlaceBytes("the setup program, rebuilt", "C:\\setup\\QuilleryInstall.exe");
    EXPECT_EQ(install->LocateInstallKey(false), "");
    EXPECT_EQ(install->LocateInstallKey(true), kRoot + "\\Install2");
}

TEST(InstallKey, UnfinishedBusinessIsListedAndCompletedAfterTheRestart) {
    SetupOnMachine setup("98");
    setup.Load("install_tree.txt", false);
    TCustomInstall* install = setup.Install();
    TStringList list;
    // AddUnfinished needs an install key, so it throws IEInstall until SetInstallKey has been
    // given one.
    EXPECT_THROW(install->AddUnfinished("IFfirst_txt", 0), IEInstall) << "no key yet";
    SetInstallKey(install->LocateInstallKey(true));
    testsupport::PlaceBytes("left over", "C:\\WINDOWS\\TEMP\\bat1.bat");
    install->AddUnfinished("IFfirst_txt", 0);
    install->AddUnfinished("C:\\WINDOWS\\TEMP\\bat1.bat", 1);
    install->AddUnfinished("NoSuchComponent", 0);
    EXPECT_EQ(install->UnfinishedCount(), 3);
    install->ReadUnfinishedList(list);
    // Entries are kept in the order added, each as "name;kind", and a name that matches no
    // component is still accepted.
    EXPECT_EQ(list.Text(), "IFfirst_txt;0\r\nC:\\WINDOWS\\TEMP\\bat1.bat;1\r\nNoSuchComponent;0\r\n");
    install->SaveLanguage();
    // Freeing the form ends the first run; the key and its unfinished list stay in the registry
    // for the next one.
    Free(setup.form);
    setup.form = nullptr;

    // The run after the restart: the files are in place (moved by Windows);
    // the first one's attributes are set by its completion.
    testsupport::PlaceBytes("first file", "C:\\Program Files\\App\\first.txt");
    // -r marks the run after the restart, which works through the unfinished list: it sets the
    // read-only attribute from the readonly tree, deletes the kind 1 file and removes the key
    // root.
    setup.host.arguments = {"-r", "-sC:\\dist"};
    setup.Load("install_tree_readonly.txt", false);
    EXPECT_TRUE(setup.host.Logged("Terminate"));
    EXPECT_EQ(setup.host.exitCode, 0) << setup.host.log.front();
    EXPECT_NE(FileGetAttr("C:\\Program Files\\App\\first.txt") & faReadOnly, 0);
    EXPECT_FALSE(FileExists("C:\\WINDOWS\\TEMP\\bat1.bat"));
    EXPECT_FALSE(MachineKeyExists(kRoot));
}

TEST(InstallKey, TheRunAfterTheRestartCompletesTheFilesWhereTheUserChoseToInstallThem) {
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt", false);
    TCustomInstall* install = setup.Install();
    SetInstallKey(install->LocateInstallKey(true));
    // The destination page of the wizard sets the destination so.
    install->SetDestDirType(nullptr);
    install->SetDestDir("C:\\Chosen\\App");
    install->AddUnfinished("IFfirst_txt", 0);
    install->RegisterRestartRun();
    Free(setup.form);
    setup.form = nullptr;

    testsupport::PlaceBytes("first file", "C:\\Chosen\\App\\first.txt");
    setup.host.arguments = {"-r", "-sC:\\dist"};
    setup.Load("install_tree_readonly.txt", false);
    EXPECT_EQ(setup.host.exitCode, 0) << setup.host.log.front();
    // After the restart the destination comes from the stored choice, not from the tree's default,
    // and the file there gets its attributes.
    EXPECT_EQ(setup.Install()->GetDestPath(), "C:\\Chosen\\App");
    EXPECT_NE(FileGetAttr("C:\\Chosen\\App\\first.txt") & faReadOnly, 0);
    EXPECT_FALSE(MachineKeyExists(kRoot));
}

TEST(InstallKey, AnUnfinishedEntryWhoseKindIsALetterStopsTheRunAfterTheRestart) {
    SetupOnMachine setup("XP", {"-r", "-sC:\\dist"});
    const std::string key = setup.PrepareKey();
    // A kind must be a number; "x" makes the restart run fail and report the whole entry as
    // "name;kind".
    WriteRegistryString(hkLocalMachine, key + "\\Unfinished", "IFfirst_txt", "x");
    setup.Load("install_tree.txt", false);
    EXPECT_TRUE(setup.host.Logged("ShowException: There is an invalid entry for the unfinished install list IFfirst_txt;x"));
    EXPECT_EQ(setup.host.exitCode, 1);
    EXPECT_TRUE(setup.host.Logged("Terminate"));
}

TEST(InstallKey, ARunAfterTheRestartWithoutItsKeyFindsNothingLeftToDo) {
    // A later run of the same setup completed the installation and removed
    // the key before Windows restarted and started this one.
    SetupOnMachine setup("98", {"-r", "-sC:\\dist"});
    setup.Load("install_tree.txt", false);
    EXPECT_EQ(setup.host.exitCode, 0) << setup.host.log.front();
    EXPECT_TRUE(setup.host.Logged("Terminate"));
    // `rfind(prefix, 0)` only matches at position 0, so this is a starts-with check over every log
    // entry.
    for (const std::string& entry : setup.host.log) EXPECT_EQ(entry.rfind("ShowException", 0), std::string::npos) << entry;
    // Looking for a missing key must not leave behind the empty parent keys on its path.
    EXPECT_FALSE(MachineKeyExists("\\SOFTWARE\\TARN")) << "looking for the key leaves no empty parent";
}

// One shape of the resume command: the Windows version, the first run's arguments, the RunOnce
// root in use, and the exact command expected.
struct ResumeCase {
    const char* windows;
    std::vector<std::string> arguments;
    const char* root;  // where RunOnce is written
    std::string command;
};

class ResumeCommand : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeCommand, IsRegisteredUnderAFreeRunOnceName) {
    const ResumeCase& c = GetParam();
    SetupOnMachine setup(c.windows, c.arguments);
    setup.Load("install_tree.txt", false);
    const TRootKeys root = std::string(c.root) == "HKCU" ? hkCurrentUser : hkLocalMachine;
    // The plain name is already taken by another setup, so registering must keep that value and
    // add a numeric suffix.
    WriteRegistryString(root, kRunOnce, "QuorvelUnfinished", "another setup");
    setup.Install()->RegisterRestartRun();
    EXPECT_EQ(ReadRegistryString(root, kRunOnce, "QuorvelUnfinished", ""), "another setup");
    EXPECT_EQ(ReadRegistryString(root, kRunOnce, "QuorvelUnfinished1", ""), c.command);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ResumeCommand,
    ::testing::Values(
        ResumeCase{"XP", {"-sC:\\My Build"}, "HKCU", "\"C:\\setup\\QuilleryInstall.exe\" -r \"-sC:\\My Build\""},
        ResumeCase{"98",
                   {"-sC:\\dist", "-esetup.exe", "-c"},
                   "HKLM",
                   "\"C:\\setup\\QuilleryInstall.exe\" -r \"-esetup.exe\" \"-sC:\\dist\" -c"}));

struct RestartCase {
    const char* windows;
    bool restarts;
};

class Restart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(Restart, IsRequestedOnThe9xAndNTFamiliesAndReportedOnceOtherwise) {
    SetupOnMachine setup(GetParam().windows);
    setup.Load("hidden_form.txt", false);
    TCustomInstall* install = setup.Install();
    // Without a handler, a known version leaves a pending restart request and an unknown one logs
    // the reboot message instead.
    install->RestartWindows();
    EXPECT_EQ(win32::PendingRestartRequest().has_value(), GetParam().restarts);
    EXPECT_EQ(setup.host.Logged("Message: Could not reboot windows. Please manually reboot windows."),
              !GetParam().restarts);
    int failed = 0;
    install->OnFailedReboot = TNotifyEvent(install, [&](TObject*) { ++failed; });
    // Log size before the second call; with OnFailedReboot set, a failed restart calls the handler
    // and logs nothing more.
    const size_t shown = setup.host.log.size();
    install->RestartWindows();
    EXPECT_EQ(failed, GetParam().restarts ? 0 : 1);
    EXPECT_EQ(setup.host.log.size(), shown) << "the event replaces the message";
}

INSTANTIATE_TEST_SUITE_P(Windows, Restart,
                         ::testing::Values(RestartCase{"95", true}, RestartCase{"ME", true}, RestartCase{"NT4", true},
                                           RestartCase{"XP", true}, RestartCase{"unknown", false}));

TEST(InstallKey, RemovingTheKeyDeletesOnlyLocalCopiesInTheSetupsOwnFolders) {
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt", false);
    TCustomInstall* install = setup.Install();
    const std::string key = install->LocateInstallKey(true);
    SetInstallKey(key);
    const std::string temp = win32::GetTempPath();
    testsupport::PlaceBytes("net archive", temp + "bat2.1");
    testsupport::PlaceBytes("the user's letter", "C:\\My Documents\\letter.doc");
    testsupport::PlaceBytes("a system file", "C:\\WINDOWS\\system32\\kernel32.dll");
    WriteRegistryString(hkLocalMachine, key + "\\Directory", "LocalFile", temp + "bat2.1");
    WriteRegistryString(hkLocalMachine, key + "\\IFfirst_txt", "LocalFile", "C:\\My Documents\\letter.doc");
    // This path starts in the temp folder but climbs out of it with "..", so it must be kept like
    // the document outside temp.
    WriteRegistryString(hkLocalMachine, key + "\\IFsecond_txt", "LocalFile", temp + "..\\..\\..\\..\\WINDOWS\\system32\\kernel32.dll");
    WriteRegistryString(hkLocalMachine, "\\SOFTWARE\\TARN\\Install\\Install7", "Path", "another setup");
    install->RemoveInstallKey();
    EXPECT_FALSE(FileExists(temp + "bat2.1"));
    EXPECT_TRUE(FileExists("C:\\My Documents\\letter.doc"));
    EXPECT_TRUE(FileExists("C:\\WINDOWS\\system32\\kernel32.dll"));
    EXPECT_FALSE(MachineKeyExists(key));
    // Install7 still sits under the root, so removing this setup's key must not remove their
    // shared parent.
    EXPECT_TRUE(MachineKeyExists(kRoot)) << "another setup's key keeps the parent";
}

}  // namespace
