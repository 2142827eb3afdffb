// The installation run of a declared tree on a fresh machine: the events in
// their order for a success, a cancel and a failure, the phase texts, the
// restart that OnBeforeReboot can stop, a host that starts the run itself,
// the main form's placement and the files started after the run.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "install/cmp_TInstall_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/routines_Registry.h"
#include "support_install_host.h"
#include "test_support/machine_files.h"
#include "vcl/classes/form_reader.h"
#include "vcl/files/file_routines.h"
#include "win32/process/restart.h"

namespace {

// The destination folder that the declared tree installs into.
const std::string kApp = "C:\\Program Files\\App";

// Reads HKEY_LOCAL_MACHINE directly, so the check does not depend on the install's own key
// handling.
bool MachineKeyExists(const std::string& key) {
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    return registry.KeyExists(key);
}

// Records the install's events (and the tree's) by name, in firing order.
class EventLog {
public:
    // Each hook appends a fixed name. The names are string literals, so the pointers captured in
    // the lambdas stay valid for as long as the log lives.
    explicit EventLog(TCustomInstall* install) {
        auto notify = [this, install](const char* name) {
            return TNotifyEvent(install, [this, name](TObject*) { events.push_back(name); });
        };
        install->OnBeforeReadArchiveInfo = notify("BeforeReadArchiveInfo");
        install->OnAfterReadArchiveInfo = notify("AfterReadArchiveInfo");
        install->OnAfterInitialized = notify("AfterInitialized");
        install->OnBeforeNotifyGoodInstall = notify("BeforeNotifyGoodInstall");
        install->OnAfterNotifyGoodInstall = notify("AfterNotifyGoodInstall");
        install->OnBeforeNotifyBadInstall = notify("BeforeNotifyBadInstall");
        install->OnAfterNotifyBadInstall = notify("AfterNotifyBadInstall");
        // This event is set through a setter, not by assigning a field like the others.
        install->SetOnBeforeInstallObjects(
            TInstallContainerNotifyEvent(install, [this](TInstallContainer*) { events.push_back("BeforeInstallObjects"); }));
        // The aborted flag gives the run's after-objects event a separate entry, so an aborted
        // pass would show up in the expected lists.
        install->OnAfterInstallObjectsOfRun = TAfterInstallObjectsEvent(
            install, [this](TInstallContainer*, bool aborted) {
                events.push_back(aborted ? "AfterInstallObjects(aborted)" : "AfterInstallObjects");
            });
        // The handler's answer decides whether the restart goes ahead; the test sets it through
        // rebootContinues.
        install->OnBeforeReboot = TRebootWindowsEvent(install, [this](TCustomInstall*, bool& go) {
            events.push_back("BeforeReboot");
            go = rebootContinues;
        });
        // These handlers only record the call and leave their flag as it was passed in.
        install->OnBeforeCleanup = TCleanupEvent(install, [this](TCustomInstall*, bool&) { events.push_back("BeforeCleanup"); });
        install->OnBeforeShutdown =
            TUserAbortEvent(install, [this](TCustomInstall*, bool&) { events.push_back("BeforeShutdown"); });
        install->OnUserAbort = TUserAbortEvent(install, [this](TCustomInstall*, bool&) { events.push_back("UserAbort"); });
    }
    std::vector<std::string> events;
    // By default the restart is allowed.
    bool rebootContinues = true;
};

using Events = std::vector<std::string>;

TEST(InstallRun, ASuccessfulRunFiresItsEventsInOrderAndEndsTheProgram) {
    SetupOnMachine setup("XP", {"-sC:\\dist", "-c"});
    setup.Load("install_tree.txt");
    EventLog log(setup.Install());
    setup.host.Activate(setup.form);

    // A success has no BeforeReboot and no UserAbort, and cleanup comes after the good
    // notifications and before shutdown.
    EXPECT_EQ(log.events, (Events{"BeforeReadArchiveInfo", "AfterReadArchiveInfo", "AfterInitialized",
                                  "BeforeInstallObjects", "AfterInstallObjects", "BeforeNotifyGoodInstall",
                                  "AfterNotifyGoodInstall", "BeforeCleanup", "BeforeShutdown"}));
    EXPECT_EQ(testsupport::MachineFileBytes(kApp + "\\first.txt"), "first file");
    EXPECT_EQ(testsupport::MachineFileBytes(kApp + "\\second.txt"), "second file, a little longer");
    EXPECT_TRUE(setup.host.Logged("Terminate"));
    EXPECT_EQ(setup.host.exitCode, 0);
    EXPECT_FALSE(setup.Install()->InstallRunning());
    // The check covers both the install key and its parent, which the run removes once it is
    // empty.
    EXPECT_FALSE(MachineKeyExists("\\SOFTWARE\\TARN\\Install")) << "the key and its empty parent are gone";
    // The temporary copy (C:\setup) is emptied now; its batch runs at the end.
    EXPECT_FALSE(FileExists("C:\\setup\\QuilleryInstall.exe"));
    // True after a success; the failed run below expects false.
    EXPECT_TRUE(setup.Install()->RunCleanupBatch());
    auto* recorder = setup.Named<TBroadcastRecorder>("Recorder");
    // The recorder receives other codes as well. Only these are kept, in the order they arrived,
    // so the equality below requires each of them exactly once and in this order.
    const std::vector<int32_t> driverCodes = {hmBeforeReadArchiveInfo, hmAfterReadArchiveInfo, hmAfterInitialized,
                                              hmBeforeInstall,         hmNotifyGoodInstall,    hmAfterGoodInstall};
    std::vector<int32_t> seen;
    for (int32_t code : recorder->codes)
        if (std::find(driverCodes.begin(), driverCodes.end(), code) != driverCodes.end()) seen.push_back(code);
    EXPECT_EQ(seen, driverCodes);
}

struct CancelCase {
    const char* name;
    // When true, the handler calls AskUserAbort and throws only if it returns true; when false, it
    // throws at once.
    bool askUser;  // the wizard's Cancel asks AskUserAbort first
    // The expected event log for this case.
    Events events;
};

class InstallCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(InstallCancel, TakesTheFailurePathAndRemovesTheCopyAndTheKey) {
    SetupOnMachine setup("XP", {"-sC:\\dist", "-c"});
    setup.Load("install_tree.txt");
    TCustomInstall* install = setup.Install();
    EventLog log(install);
    setup.Named<TBroadcastRecorder>("Recorder")->onCode = [&](int32_t code) {
        if (code != hmBeforeInstall) return;
        // EAIUserAbort thrown at the first broadcast of the install step gives the cancel path.
        if (!GetParam().askUser || install->AskUserAbort()) throw EAIUserAbort();
    };
    setup.host.Activate(setup.form);
    EXPECT_EQ(log.events, GetParam().events);
    EXPECT_FALSE(FileExists(kApp + "\\first.txt"));
    EXPECT_FALSE(MachineKeyExists("\\SOFTWARE\\TARN\\Install"));
    EXPECT_FALSE(FileExists("C:\\setup\\QuilleryInstall.exe"));
    EXPECT_TRUE(install->Aborted());
    // A cancel ends with exit code 2, a failure with 1.
    EXPECT_EQ(setup.host.exitCode, 2);
    // rfind at position 0 returns 0 for a match and npos otherwise, so each entry must not start
    // with "ShowException"; a cancel shows no error.
    for (const std::string& entry : setup.host.log) EXPECT_EQ(entry.rfind("ShowException", 0), std::string::npos);
}

// Neither install-objects event appears, because the abort comes at hmBeforeInstall, before any
// object is installed.
const Events kCancelled = {"BeforeReadArchiveInfo",  "AfterReadArchiveInfo", "AfterInitialized",
                           "BeforeNotifyBadInstall", "AfterNotifyBadInstall", "BeforeCleanup", "BeforeShutdown"};
Events WithUserAbort() {
    Events events = kCancelled;
    // Index 3 places UserAbort after AfterInitialized and before the bad-install notifications.
    events.insert(events.begin() + 3, "UserAbort");
    return events;
}

// The name generator puts each case's name into the test name, for example
// Cases/InstallCancel.TakesTheFailurePathAndRemovesTheCopyAndTheKey/CancelButton.
INSTANTIATE_TEST_SUITE_P(Cases, InstallCancel,
                         ::testing::Values(CancelCase{"CancelButton", true, WithUserAbort()},
                                           CancelCase{"HandlerRaises", false, kCancelled}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstallRun, AFailedFileEndsInTheFailureDialogsAndKeepsTheKeyAndTheCopy) {
    SetupOnMachine setup("98", {"-sC:\\dist", "-c"});
    setup.Load("install_tree.txt");
    TCustomInstall* install = setup.Install();
    EventLog log(install);
    setup.Named<TInstallFile>("IFsecond_txt")
        ->SetOnBeforeInstall(TInstallFileNotifyEvent(install, [](TCustomInstallFile*) { throw Exception("disk on fire"); }));
    setup.host.Activate(setup.form);
    // The after-objects event still fires without the aborted label, and no BeforeCleanup follows;
    // that matches the key and the copy being kept below.
    EXPECT_EQ(log.events, (Events{"BeforeReadArchiveInfo", "AfterReadArchiveInfo", "AfterInitialized",
                                  "BeforeInstallObjects", "AfterInstallObjects", "BeforeNotifyBadInstall",
                                  "AfterNotifyBadInstall", "BeforeShutdown"}));
    EXPECT_TRUE(setup.host.Logged("ShowException: disk on fire"));
    EXPECT_TRUE(setup.host.Logged("Terminate"));
    EXPECT_EQ(setup.host.exitCode, 1);
    EXPECT_TRUE(MachineKeyExists(InstallKey())) << "a later run finds its key";
    EXPECT_TRUE(FileExists("C:\\setup\\QuilleryInstall.exe"));
    EXPECT_FALSE(install->RunCleanupBatch());
}

TEST(InstallRun, WithoutTheLoadersSwitchTheRunFailsAtOnce) {
    // With an empty argument list the run fails before it reads the archive, so only the failure
    // notifications and shutdown are logged.
    SetupOnMachine setup("XP", {});
    setup.Load("install_tree.txt", false);
    EventLog log(setup.Install());
    setup.host.Activate(setup.form);
    EXPECT_EQ(log.events, (Events{"BeforeNotifyBadInstall", "AfterNotifyBadInstall", "BeforeShutdown"}));
    const bool shown = std::any_of(setup.host.log.begin(), setup.host.log.end(), [](const std::string& entry) {
        return entry.rfind("ShowException: The path of the loading program was not passed correctly", 0) == 0;
    });
    EXPECT_TRUE(shown);
}

TEST(InstallRun, EachPhaseTextShowsOnceAndOnlyForPhasesWithObjects) {
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt");
    std::vector<TBroadcastRecorder*> phaseObjects;
    // Two of the added objects share one kind, yet the expected texts below list each phase once,
    // so a phase's text must not repeat for each of its objects.
    for (int32_t kind : {7000, 7000, 8500}) {
        phaseObjects.push_back(new TBroadcastRecorder(setup.form));
        phaseObjects.back()->kind = kind;
    }
    setup.host.Activate(setup.form);
    auto* recorder = setup.Named<TBroadcastRecorder>("Recorder");
    EXPECT_EQ(recorder->statusTexts,
              (std::vector<std::string>{"Reading file information...", "Installing shell links...",
                                        "Installing registry keys..."}));
    // Every status shown is hidden again.
    EXPECT_EQ(std::count(recorder->codes.begin(), recorder->codes.end(), hmShowStatus),
              std::count(recorder->codes.begin(), recorder->codes.end(), hmHideStatus));
    for (TBroadcastRecorder* object : phaseObjects) EXPECT_TRUE(object->Processed());
}

class InstallReboot : public ::testing::TestWithParam<bool> {};

TEST_P(InstallReboot, OnBeforeRebootDecidesAndTheRunResumesOnlyAfterTheRestart) {
    const bool continues = GetParam();
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt");
    TCustomInstall* install = setup.Install();
    EventLog log(install);
    log.rebootContinues = continues;
    auto* recorder = setup.Named<TBroadcastRecorder>("Recorder");
    // Asking for a restart while the install step is running is what makes the run end with
    // BeforeReboot.
    recorder->onCode = [&](int32_t code) {
        if (code == hmBeforeInstall) install->SetReboot(true);
    };
    setup.host.Activate(setup.form);
    // The run stops at BeforeReboot whichever way the handler answers: no outcome notification,
    // cleanup or shutdown follows.
    EXPECT_EQ(log.events, (Events{"BeforeReadArchiveInfo", "AfterReadArchiveInfo", "AfterInitialized",
                                  "BeforeInstallObjects", "AfterInstallObjects", "BeforeReboot"}));
    EXPECT_NE(std::find(recorder->codes.begin(), recorder->codes.end(), hmReboot), recorder->codes.end());
    // The RunOnce command is written whatever OnBeforeReboot answers, so the run resumes with -r
    // at the next start.
    EXPECT_EQ(ReadRegistryString(hkCurrentUser, "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                                 "QuorvelUnfinished", ""),
              "\"C:\\setup\\QuilleryInstall.exe\" -r \"-sC:\\dist\"");
    // A restart is requested from the system only when the handler let it go ahead.
    EXPECT_EQ(win32::PendingRestartRequest().has_value(), continues);
    EXPECT_TRUE(setup.host.Logged("Terminate"));
    EXPECT_TRUE(MachineKeyExists(InstallKey())) << "the run after the restart needs it";
    EXPECT_FALSE(install->InstallRunning());
}

INSTANTIATE_TEST_SUITE_P(Continue, InstallReboot, ::testing::Bool());

TEST(InstallRun, WithoutRunAutomaticTheActivationOnlyMaximisesTheForm) {
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt");
    TCustomInstall* install = setup.Install();
    // Without automatic running, activation does not start the install.
    install->SetRunAutomatic(false);
    EventLog log(install);
    setup.host.Activate(setup.form);
    // The second activation shows that the form is maximised only once.
    setup.host.Activate(setup.form);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(std::count(setup.host.log.begin(), setup.host.log.end(), "Maximize SetupForm"), 1);
    EXPECT_FALSE(FileExists(kApp + "\\first.txt"));
    // Calling Install directly installs the files but does not end the program.
    install->Install();
    EXPECT_TRUE(FileExists(kApp + "\\first.txt"));
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "BeforeShutdown"), 0) << "the host program goes on";
    EXPECT_FALSE(setup.host.Logged("Terminate"));
}

TEST(InstallRun, HideMainFormAndAutoMaximizeWindowFromTheDeclarationBothApply) {
    SetupOnMachine setup("XP");
    setup.Load("hidden_form.txt", false);
    TCustomInstall* install = setup.Install();
    EXPECT_TRUE(install->HideMainForm());
    EXPECT_TRUE(install->AutoMaximizeWindow());
    // The declaration's HideMainForm moves the form to these coordinates at load time.
    EXPECT_EQ(setup.form->left, -2 * 696);
    EXPECT_EQ(setup.form->top, -2 * 480);
    install->SetRunAutomatic(false);
    setup.host.Activate(setup.form);
    // Only the off-screen move and the maximise reach the host; nothing else happens on
    // activation.
    EXPECT_EQ(setup.host.log, (std::vector<std::string>{"OffScreen SetupForm", "Maximize SetupForm"}));
    // Set by code, each clears the other.
    install->SetHideMainForm(true);
    EXPECT_FALSE(install->AutoMaximizeWindow());
    install->SetAutoMaximizeWindow(true);
    EXPECT_FALSE(install->HideMainForm());
}

TEST(InstallRun, FilesMarkedToRunStartInCreationOrderWithoutParameters) {
    SetupOnMachine setup("XP");
    // The count is written whole before the file appears under its name, so
    // that the wait below never reads a file the script is still writing.
    const std::string script = "#!/bin/sh\necho $# > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n";
    testsupport::PlaceBytes(script, "C:\\src\\first.sh");
    testsupport::PlaceBytes(script, "C:\\src\\second.sh");
    setup.Load("run_files.txt");
    TCustomInstall* install = setup.Install();
    std::vector<std::string> asked;
    // The hook is asked once for each file to run, in creation order, and run arrives as true.
    install->OnBeforeRunFile = TBeforeRunFileEvent(install, [&](TCustomInstall*, TCustomInstallFile* file, bool& run) {
        asked.push_back(file->Name());
        EXPECT_TRUE(run);
    });
    setup.host.Activate(setup.form);
    EXPECT_EQ(asked, (std::vector<std::string>{"IFfirst_sh", "IFsecond_sh"}));
    for (const char* name : {"first.sh.args", "second.sh.args"}) {
        const std::string path = kApp + "\\" + name;
        // The programs run on their own, so the test polls up to 100 times at 50 ms (about 5
        // seconds) for each result file.
        for (int i = 0; i < 100 && !FileExists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // "0\n" is the argument count, which proves that the files start without parameters.
        EXPECT_EQ(testsupport::MachineFileBytes(path), "0\n") << name;
    }
}

TEST(InstallRun, TheFormsOwnActivationHandlerKeepsWorkingAndOutlivesTheInstall) {
    SetupOnMachine setup("XP");
    setup.form = new TFormDouble(nullptr);
    setup.host.mainForm = setup.form;
    int ownActivations = 0;
    // The form's own handler is set before the declaration is read, so the install created while
    // reading finds it already in place.
    setup.form->onActivate = TNotifyEvent(setup.form, [&](TObject*) { ++ownActivations; });
    ReadFormDeclaration(setup.form, Fixture("install_tree.txt"));
    TCustomInstall* install = setup.Install();
    install->SetRunAutomatic(false);
    setup.host.Activate(setup.form);
    setup.host.Activate(setup.form);
    EXPECT_EQ(ownActivations, 2) << "every activation reaches the form's handler";
    Free(install);
    setup.host.Activate(setup.form);
    // After the install is freed, activation still reaches the form's handler, which shows the
    // handler was given back rather than lost.
    EXPECT_EQ(ownActivations, 3) << "the form has its handler back once the install is gone";
}

}  // namespace
