// TCustomInstall: the installation run, its phases, the archive
// information, the end of a successful run, and failure and cancel.

#include "archive/cmp_TQrvlCompress.h"
#include "archive/cmp_TSelfExtractTrailer.h"
#include "install/cmp_TInstall.h"
#include "install/cmp_TInstall_exceptions.h"
#include "install/cmp_TProgramLauncher.h"
#include "install/routines_InstallHost.h"
#include "install/routines_WebFileList.h"
#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_net_location.h"
#include "objects/cmp_TInstallContainer_parameters.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "support/routines_API.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/strutils.h"

namespace {

// Set at the start of every Install and written as each key's LastRunDate. It is 0 before the
// first run.
TDateTime runStartTime = 0;

// The phases after the file tree: kind and status text, in install order.
struct TPhase {
    int32_t kind;
    const char* statusText;
};
// The phases run in this array's order, not in kind order: 4000 comes after 8000, and 9052 before
// 9050. An empty status text shows no message.
constexpr TPhase kPhases[] = {
    {2750, "Installing ODBC drivers..."},
    {2875, "Installing ODBC sources..."},
    {3000, "Installing database engine aliases..."},
    {7000, "Installing shell links..."},
    {8000, "Installing shell links..."},
    {4000, "Installing INI files..."},
    {8500, "Installing registry keys..."},
    {8700, ""},
    {9052, ""},
    {9050, ""},
    {9054, ""},
};

// Reads the header table of the install's main archive when it is at hand
// (EQrvlCompress for a table that lies); a net or floppy distribution
// reads it later, as its files need it.
void ReadMainArchiveTable(TCustomInstall& install) {
    if (install.DistributeType() == dtWeb) return;
    const std::string archive = install.GetArchivePath();
    if (Trim(archive).empty() || !FileExists(archive)) return;
    TQrvlCompress& engine = SharedArchiveEngine();
    // Clearing the name first makes the engine read the table again even when the same archive was
    // set before.
    engine.SetCompressedFile("");  // the table as the file holds it now
    engine.SetCompressedFile(archive);
    (void)engine.MemberCount();
}

}  // namespace

TDateTime RunStartTime() { return runStartTime; }

// Resets the per-run state, checks the source switch, applies the self-extract offset and the
// table check, and only then locates or creates the key. It then reads the archive information,
// raises the initialization events, installs the tree and ends either in a restart or in
// EndSuccessfulRun.
void TCustomInstall::Install() {
    aborted_ = false;
    runStartTime = Now();
    DeferredRegistrations().Clear();
    unfinishedCount_ = 0;
    runCleanupBatch_ = false;
    installRunning_ = true;
    if (useLoadingProgram_ && !switches_.Contains(clsSource))
        throw IEInstall(
            "The path of the loading program was not passed correctly. If you are running your install project in "
            "the IDE, then you need to add two command line parameters. In Run | Parameters | \"Run Parameters\", "
            "type in: -d \"-sBUILDPATH\" where BUILDPATH is the path into which you built the distributables. "
            "Example: -d \"-sC:\\My Build\".");
    // -n clears the list of a key found while loading; a setup file that was
    // never run has none to clear.
    if (switches_.Contains(clsNewUnfinished) && !InstallKey().empty()) ClearUnfinishedList();
    // A distribution whose trailer or main archive table lies is refused
    // before the installation key or anything else is written.
    if (switches_.Contains(clsSelfExtract)) ApplySelfExtractOffset();
    ReadMainArchiveTable(*this);
    SetInstallKey(LocateInstallKey(true));
    // A fresh or reused key starts this run with an empty unfinished list.
    ClearUnfinishedList();
    ReadInfoFromArchive();
    LogStep("installing into " + GetDestPath());

    if (OnAfterInitialized) OnAfterInitialized(this);
    SendToHelpers(this, hmAfterInitialized, nullptr);
    SendDialogBroadcast(hmBeforeInstall);

    // A run that took the failure path meanwhile (in a dialog's message
    // loop) installs nothing and does not end as a success.
    if (aborted_) return;
    InstallTree();

    // When OnBeforeReboot clears reboot_, the restart run stays registered and wasReboot still
    // routes the run to the restart ending below, without RestartWindows.
    if (unfinishedCount_ > 0 || reboot_) RegisterRestartRun();
    const bool wasReboot = reboot_;
    if (reboot_) {
        SaveLanguage();
        SendDialogBroadcast(hmReboot);
        if (OnBeforeReboot) OnBeforeReboot(this, reboot_);
    }
    TInstallHost& host = InstallHost();
    if (reboot_) {
        RestartWindows();
        host.Terminate();
    }
    if (wasReboot) {
        // The success dialogs, the clean-up and the key's removal wait for
        // the run after the restart.
        if (unattended_.Quiet) host.SetExitCode(3);
        LogStep("installed; Windows must restart to complete the installation");
        host.Terminate();
        installRunning_ = false;
        return;
    }
    EndSuccessfulRun();
}

// The driver's own install runs first; the ActiveX registrations it deferred follow, copied out of
// the list first; then the phases. OnAfterInstallObjectsOfRun receives the engine's Abort result
// on both the normal path and the failing one, and the exception is then rethrown.
void TCustomInstall::InstallTree() {
    try {
        TInstallDriver::Install();
        std::vector<TCustomInstallFile*> deferred;
        for (int i = 0; i < DeferredRegistrations().Count(); ++i) deferred.push_back(DeferredRegistrations().Items(i));
        for (TCustomInstallFile* file : deferred) file->RegisterActiveX();
        for (const TPhase& phase : kPhases) InstallKind(phase.kind, phase.statusText);
    } catch (...) {
        if (OnAfterInstallObjectsOfRun) OnAfterInstallObjectsOfRun(this, SharedArchiveEngine().Abort());
        throw;
    }
    if (OnAfterInstallObjectsOfRun) OnAfterInstallObjectsOfRun(this, SharedArchiveEngine().Abort());
}

// Order matters: notifications first, then the clean-up batch, which reads the program folder
// before the key goes. Then the key's removal, the optional shutdown, and finally the files to
// run.
void TCustomInstall::EndSuccessfulRun() {
    LogStep("installed");
    NotifyGoodInstall();
    PrepareCleanup();
    RemoveInstallKey();
    if (runAutomatic_) ShutdownApplication();
    RunFilesAfterInstall();
    installRunning_ = false;
}

// The status text is shown at most once, only when at least one object of the kind exists and the
// text is not blank. It is hidden on both the normal and the failing path.
void TCustomInstall::InstallKind(int32_t kind, const std::string& statusText) {
    // The objects of the phase, in creation order, taken before any of them
    // installs.
    std::vector<TInstallContainer*> objects;
    for (int i = 0; i < AllContainers().Count(); ++i)
        if (AllContainers().Items(i)->KindNumber() == kind) objects.push_back(AllContainers().Items(i));
    bool shown = false;
    try {
        for (TInstallContainer* object : objects) {
            if (!shown && !Trim(statusText).empty()) {
                ShowStatusMessage(statusText);
                shown = true;
            }
            object->Install();
            LogPhaseObject(object);
        }
    } catch (...) {
        if (shown) HideStatusMessage();
        throw;
    }
    if (shown) HideStatusMessage();
}

void TCustomInstall::ApplySelfExtractOffset() {
    const TSelfExtractTrailer trailer = ReadAppendedArchivesTrailer(GetArchivePath());
    // From here on, the shared engine reads the appended archives from Files1Start.
    SharedArchiveEngine().SetOffset(trailer.Files1Start);
}

// Runs once per component, guarded by InfoRead. A distribution other than dtTraditional also
// fetches the remote file list. The busy indicator lives until both reads and the status message
// are done.
void TCustomInstall::ReadInfoFromArchive() {
    if (InfoRead()) return;
    if (OnBeforeReadArchiveInfo) OnBeforeReadArchiveInfo(this);
    SendToHelpers(this, hmBeforeReadArchiveInfo, nullptr);
    {
        const TBusyIndicator busy;
        ShowStatusMessage("Reading file information...");
        try {
            TInstallDriver::ReadInfoFromArchive();
            if (distributeType_ != dtTraditional) ReadRemoteFileList();
        } catch (...) {
            HideStatusMessage();
            throw;
        }
        HideStatusMessage();
    }
    SetInfoRead();
    if (OnAfterReadArchiveInfo) OnAfterReadArchiveInfo(this);
    SendToHelpers(this, hmAfterReadArchiveInfo, nullptr);
}

// The list is downloaded to a temporary file that is deleted on every path. A cancelled download
// becomes EAIUserAbort and so takes the cancel path; an unreadable list becomes IEInstall. Each
// record updates the first install file of the same name, case-insensitively; records that match
// no file are ignored.
void TCustomInstall::ReadRemoteFileList() {
    TNetArchiveLocation* location = AsNetArchiveLocation(NetLocation());
    if (location == nullptr) throw IEFileRel_NoNetLocation("Could not find a net install location for %s", {Name()});
    const std::string listFile = NewTempFileName(true);
    std::vector<TWebFileRecord> records;
    try {
        location->DownloadFile("filelist.lst", listFile,
                               TDataReceivedEvent(this, [this](TObject* sender, const std::string& fileName,
                                                               int32_t bytes, int32_t totalBytes, int32_t fileSize,
                                                               const char* buffer) {
                                   DataReceived(sender, fileName, bytes, totalBytes, fileSize, buffer);
                               }));
        if (location->DownloadAborted()) throw EAIUserAbort();
        try {
            records = ReadWebFileList(listFile);
        } catch (const Exception&) {
            throw IEInstall("Cannot read the remote list of files: %s", {listFile});
        }
    } catch (...) {
        DeleteFile(listFile);
        throw;
    }
    DeleteFile(listFile);
    for (const TWebFileRecord& record : records) {
        for (int i = 0; i < AllInstallFiles().Count(); ++i) {
            TCustomInstallFile* file = AllInstallFiles().Items(i);
            if (!SameText(file->Name(), record.Name)) continue;
            file->SetSize(record.Size);
            file->SetDate(record.Date);
            file->SetVersion(record.Version);
            break;
        }
    }
}

void TCustomInstall::NotifyGoodInstall() {
    if (OnBeforeNotifyGoodInstall) OnBeforeNotifyGoodInstall(this);
    SendDialogBroadcast(hmNotifyGoodInstall);
    SendDialogBroadcast(hmAfterGoodInstall);
    if (OnAfterNotifyGoodInstall) OnAfterNotifyGoodInstall(this);
}

void TCustomInstall::NotifyBadInstall() {
    if (OnBeforeNotifyBadInstall) OnBeforeNotifyBadInstall(this);
    SendDialogBroadcast(hmNotifyBadInstall);
    SendDialogBroadcast(hmAfterBadInstall);
    if (OnAfterNotifyBadInstall) OnAfterNotifyBadInstall(this);
}

// RunAfterInstall is checked again after OnBeforeRunFile, so the handler can either clear the flag
// or refuse the default action to skip a file. Each remaining file starts in a normal window.
void TCustomInstall::RunFilesAfterInstall() {
    std::vector<TCustomInstallFile*> files;
    for (int i = 0; i < AllInstallFiles().Count(); ++i) files.push_back(AllInstallFiles().Items(i));
    for (TCustomInstallFile* file : files) {
        if (!file->RunAfterInstall()) continue;
        bool defaultAction = true;
        if (OnBeforeRunFile) OnBeforeRunFile(this, file, defaultAction);
        if (!file->RunAfterInstall() || !defaultAction) continue;
        TProgramLauncher launcher(nullptr);
        launcher.SetFileName(file->DestinationPath());
        launcher.SetShowMode(smNormal);
        launcher.Execute();
    }
}

// The handler starts from true, so without a handler a cancel request always ends the setup.
bool TCustomInstall::AskUserAbort() {
    // Nobody can cancel an unattended run.
    if (unattended_.Quiet) return false;
    bool quitOut = true;
    if (OnUserAbort) OnUserAbort(this, quitOut);
    return quitOut;
}

// Returns true when OnBeforeShutdown kept the application running.
bool TCustomInstall::ShutdownApplication() {
    bool quitOut = true;
    if (OnBeforeShutdown) OnBeforeShutdown(this, quitOut);
    if (quitOut) InstallHost().Terminate();
    return !quitOut;
}

// Outside a run the error is only shown. Inside one, installRunning_ is cleared and aborted_ is
// set first: Install then returns before InstallTree, and a second exception from the handling is
// shown, after halting with code 1 in an automatic run.
void TCustomInstall::HandleException(TObject* sender, Exception& e) {
    (void)sender;
    TInstallHost& host = InstallHost();
    if (!installRunning_) {
        host.ShowException(e);
        return;
    }
    installRunning_ = false;
    aborted_ = true;
    try {
        HandleRunException(e);
    } catch (Exception& second) {
        if (runAutomatic_) host.Halt(1);
        host.ShowException(second);
    }
}

// A user cancel sets exit code 2 and cleans up and removes the key like a success. Any other error
// sets code 1, keeps the key, shows the error and always asks to shut down.
void TCustomInstall::HandleRunException(Exception& e) {
    TInstallHost& host = InstallHost();
    if (dynamic_cast<EAIUserAbort*>(&e) != nullptr) {
        LogStep("cancelled: " + e.Message());
        host.SetExitCode(2);
        NotifyBadInstall();
        PrepareCleanup();
        RemoveInstallKey();
        if (runAutomatic_) ShutdownApplication();
        return;
    }
    LogStep("failed: " + e.Message());
    host.SetExitCode(1);
    NotifyBadInstall();
    host.ShowException(e);
    ShutdownApplication();
}
