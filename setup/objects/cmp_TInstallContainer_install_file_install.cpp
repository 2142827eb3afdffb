// The install of one file: the overwrite decision, the extraction from the
// archive and the steps after it (replacing a file in use at the next
// restart: cmp_TInstallContainer_install_file_restart.cpp).

#include <memory>

#include "archive/cmp_TQrvlCompress.h"
#include "archive/cmp_TReplacingFile.h"
#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_file_container.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_parameters.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "paths/routines_Registry.h"
#include "support/routines_API.h"
#include "support/routines_Strings.h"
#include "support/routines_Translation.h"
#include "vcl/classes/list.h"
#include "vcl/classes/strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"

// Runs one file's install: an EAbort from the before-install notification or handler skips the
// file with ieFileSkipped and nothing else. Otherwise the copy decision follows, then either the
// archive extraction or the not-copied path. replacePending_ is cleared first, so
// AfterInstallSteps and FinalDestination only see a pending replace set by this run's
// PrepareReplace.
void TCustomInstallFile::InstallObjects() {
    replacePending_ = false;
    try {
        NotifyContainer(ieBeforeInstallFile, this);
        if (onBeforeInstall_) onBeforeInstall_(this);
    } catch (const EAbort&) {
        NotifyContainer(ieFileSkipped, this);
        return;
    }
    // A blank or whitespace-only destination folder raises before the registry or the disk is
    // read.
    if (Trim(GetDestPath()).empty()) RaiseBlankDestination();
    // This is read before the decision so that PrepareReplace can take over the numbered file an
    // earlier run recorded for this file.
    earlierReplacingFile_ = EarlierReplacingFile();
    try {
        willCopy_ = DecideWillCopy();
        if (willCopy_) {
            // An EAbort from PrepareReplace only cancels the copy, and the install goes on along
            // the not-copied path. Any other exception passes on.
            try {
                PrepareReplace();
            } catch (const EAbort&) {
                willCopy_ = false;
            }
        }
    } catch (...) {
        // destinationSeen_ only caches the existence check made by DecideWillCopy. It is cleared
        // on every way out, so later checks look at the disk again.
        destinationSeen_.reset();
        throw;
    }
    destinationSeen_.reset();
    // An earlier replacing file that PrepareReplace did not take over is removed here, along with
    // its move and its record. PrepareReplace clears earlierReplacingFile_ when it reuses it.
    DiscardEarlierReplacingFile();
    if (willCopy_) {
        // This returns at once because Extract runs the after-install steps, both notifications
        // and TFileRelated::InstallObjects itself.
        InstallFromArchive();
        return;
    }
    NotifyContainer(ieFileNotCopied, this);
    RemovePartialFile(DestinationPath());
    AfterInstallSteps();
    if (onAfterInstall_) onAfterInstall_(this);
    NotifyContainer(ieFileInstalled, this);
    TFileRelated::InstallObjects();
}

// Stores the destination's existence in destinationSeen_ so that PrepareReplace need not check the
// disk again. kCompareSame and kCompareKeep keep the installed file, kCompareAsk leaves it to the
// user, and every other result copies.
bool TCustomInstallFile::DecideWillCopy() {
    const std::string destination = DestinationPath();
    const bool exists = ExistingFileThere(destination);
    destinationSeen_ = SeenDestination{destination, exists};
    switch (IsFileNewerByVersion(version_, destination, exists, overwriteMode_, date_)) {
        case kCompareSame:
        case kCompareKeep:
            return false;
        case kCompareAsk:
            // The answer may take long: the destination is looked at anew.
            destinationSeen_.reset();
            return AskUser(Format(MainTranslateText("Copy This File %s?"), {fileName_}), akConfirmation);
        default:  // replace, or no decision
            return true;
    }
}

// Chooses the engine. A non-traditional distribution that is net or web first downloads the file's
// own archive, or the container's when that is not local, and then uses a private engine.
// Otherwise the shared engine is used only when the archive path equals the driver's, compared
// case-insensitively: "D:\setup.qa" against "d:\SETUP.QA" shares it.
void TCustomInstallFile::InstallFromArchive() {
    std::string local;
    if (FindLocalArchive(local)) SetLocalArchivePath(local);
    std::unique_ptr<TQrvlCompress> privateEngine;
    const TDistributeType type = CurrentDistributeType();
    if (type != dtTraditional && (Net() || type == dtWeb)) {
        if (NeedsOwnArchive()) {
            DownloadArchive();
        } else if (auto* container = dynamic_cast<TFileContainer*>(Container());
                   container != nullptr && !container->IsArchiveLocal()) {
            container->DownloadArchive();
        }
        privateEngine = std::make_unique<TQrvlCompress>(nullptr);
    } else {
        TInstallDriver* driver = InstallDriver();
        state_ = ifsInstall;  // the archive path of the install
        const bool shared = driver != nullptr && AnsiSameText(GetArchivePath(), driver->GetArchivePath());
        // It is reset before Extract, which sets ifsInstall again for the whole extraction.
        state_ = ifsNone;
        if (!shared) privateEngine = std::make_unique<TQrvlCompress>(nullptr);
    }
    // The private engine, when one is made, lives until this call returns, so it outlasts Extract.
    Extract(privateEngine ? *privateEngine : SharedArchiveEngine());
}

// Extracts the one file to the destination folder under destName_, which is the numbered name when
// a replace is pending. The engine's handlers are hooked only for this call and unhooked on both
// ways out, so the engine, which may be the shared one, never calls back into this object later.
// state_ is ifsInstall throughout and ifsNone at every exit.
void TCustomInstallFile::Extract(TQrvlCompress& engine) {
    state_ = ifsInstall;
    try {
        // The destination is worked out once: its folder type may be read
        // from the registry.
        const std::string destPath = GetDestPath();
        ForceDirectories(destPath);
        const std::string archive = GetArchivePath();
        if (Trim(archive).empty()) RaiseBlankArchive();
        engine.SetCompressedFile(archive);
        engine.SetExtractDirectory(destPath);
        engine.SetExtractAsName(destName_);
        // The file's own rule decided to copy it (DecideWillCopy); the
        // installed file it replaces is still in place.
        engine.SetOverwrite(owAlways);
        // An abort reported by the engine becomes an EAIUserAbort, which leaves through the catch
        // below.
        engine.SetOnAborted(TNotifyEvent(this, [this](TObject*) { RaiseUserAbort(); }));
        engine.SetOnNewDisk(TlzhNewDiskEvent(this, [this](TQrvlCompress* e, int32_t disk, std::string& path) {
            HandleEngineNewDisk(*e, disk, path);
        }));
        engine.SetOnStatus(
            TlzhFileStatsEvent(this, [this](TQrvlCompress*, const TlzhFileStats& stats) { HandleEngineStatus(stats); }));
        // The list is cleared so that it holds only this file's SourcePath, even on the shared
        // engine.
        engine.FilesToProcess()->Clear();
        engine.FilesToProcess()->Add(SourcePath());
        engine.ExtractFiles();
        // The after-install steps sit inside the try, so a failure there also unhooks the engine.
        AfterInstallSteps();
        if (onAfterInstall_) onAfterInstall_(this);
        NotifyContainer(ieFileInstalled, this);
        TFileRelated::InstallObjects();
    } catch (...) {
        engine.SetOnNewDisk({});
        engine.SetOnStatus({});
        engine.SetOnAborted({});
        state_ = ifsNone;
        throw;
    }
    engine.SetOnNewDisk({});
    engine.SetOnStatus({});
    engine.SetOnAborted({});
    // An abort of this engine is also set on the shared engine, which is the same object when it
    // is shared.
    if (engine.Abort()) SharedArchiveEngine().SetAbort(true);
    try {
        SendToHelpers(this, hmOperationEnded, nullptr);
    } catch (...) {
        // When a helper raises on hmOperationEnded, the engine is marked aborted before the
        // exception passes on.
        engine.SetAbort(true);
        state_ = ifsNone;
        throw;
    }
    state_ = ifsNone;
}

// The parameter lives on the stack for this call only. The handler gets the two percentages, the
// helpers get the parameter, and the container gets the list [this, &parameter]. The code follows
// state_: ifsCompress gives ieCompressStatus, ifsCopying gives ieCopyStatus, and anything else
// gives ieInstallStatus.
void TCustomInstallFile::HandleEngineStatus(const TlzhFileStats& stats) {
    TFileStatusParameter parameter;
    parameter.BytesDone = stats.BytesDone;
    parameter.FilePercentDone = stats.FilePercentDone;
    parameter.FileName = fileName_;
    parameter.FileStats = stats;
    parameter.TotalBytesDone = stats.TotalBytesDone;
    parameter.TotalPercentDone = stats.TotalPercentDone;
    TList list;
    list.Add(this);
    list.Add(&parameter);
    if (onStatus_) onStatus_(this, parameter.FilePercentDone, parameter.TotalPercentDone);
    SendToHelpers(this, hmStatus, &parameter);
    const int32_t code = state_ == ifsCompress ? ieCompressStatus : state_ == ifsCopying ? ieCopyStatus : ieInstallStatus;
    NotifyContainer(code, &list);
}

void TCustomInstallFile::HandleEngineNewDisk(TQrvlCompress& engine, int32_t diskNumber, std::string& path) {
    // Tag starts at 0, so a nonzero Tag after the notifications means a helper or the container
    // took the request. It is cleared again at the end.
    SetTag(0);
    TDiskParameter parameter;
    parameter.DiskNumber = diskNumber;
    // The proposed folder has no trailing backslash: "E:\disk1\setup.qa" gives "E:\disk1".
    parameter.Path = ExcludeTrailingBackslash(ExtractFileDir(GetArchivePath()));
    TList list;
    list.Add(this);
    list.Add(&parameter);
    if (onNewDisk_) {
        std::string answer = parameter.Path;
        onNewDisk_(this, diskNumber, answer);
        parameter.Path = answer;
    }
    SendToHelpers(this, hmNewDisk, &list);
    NotifyContainer(ieNewDisk, &list);
    // The user is asked only when there is no handler and nobody set Tag. Cancelling the prompt
    // aborts the engine.
    if (!onNewDisk_ && Tag() == 0)
        engine.SetAbort(!AskForDisk(Format(MainTranslateText("Please insert disk #%d"), {diskNumber}), parameter.Path));
    // The final folder goes back to the engine through `path` and to the main archive path
    // specifier.
    path = ExcludeTrailingBackslash(parameter.Path);
    try {
        if (auto* main = StandardPathSpecifiers().Find<TpsMainArchiveFile>()) main->SetArchiveDirectory(path);
    } catch (const Exception&) {
        // Only a later disk request would start from there.
    }
    SetTag(0);
}

// With a pending replace and a driver, the file is recorded as unfinished instead of being
// registered as ActiveX. An ActiveX failure while the driver is installing queues the file once in
// DeferredRegistrations, and any other failure passes on.
void TCustomInstallFile::AfterInstallSteps() {
    if (registerAsHelp_)
        WriteRegistryString(hkLocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\Help", AnsiUpperCase(destName_),
                            GetDestPath());
    if (updateDLLCounter_) RaiseSharedDLLCountOnce();
    TInstallDriver* driver = InstallDriver();
    if (replacePending_ && driver != nullptr) {
        driver->AddUnfinished(Name(), 0);
    } else if (activeX_) {
        try {
            RegisterActiveX();
        } catch (const Exception&) {
            if (driver == nullptr || !driver->IsInstalling()) throw;
            if (DeferredRegistrations().IndexOf(this) < 0) DeferredRegistrations().Add(this);
        }
    }
}

void TCustomInstallFile::RaiseUserAbort() { throw EAIUserAbort(); }
