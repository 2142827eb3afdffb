// Replacing an installed file that is in use: the new file is written
// beside it under a numbered name and moved into its place at the next
// start of Windows. The installation key records that file before it is
// written or its move is recorded, so that a run stopped anywhere leaves no
// file nobody knows: the next run of the setup takes it over when the
// destination is still in use, and removes it (with its move) otherwise.

#include "archive/cmp_TReplacingFile.h"
#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "objects/routines_DelayedMoves.h"
#include "paths/routines_Registry.h"
#include "support/routines_API.h"
#include "support/routines_Strings.h"
#include "vcl/classes/strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "win32/access_rights.h"
#include "win32/file_operations.h"
#include "win32/files.h"
#include "win32/scoped_handle.h"

namespace {

// The value of the file's sub-key of the installation key that names the
// file written beside its destination in use.
constexpr char kReplacingFile[] = "ReplacingFile";

// Whether `path` could be deleted now: not read-only, and not held open by
// anyone who denies deleting it (a program in use).
bool CouldBeDeleted(const std::string& path) {
    const win32::ScopedHandle file(win32::CreateFile(path, win32::DELETE,
                                                     win32::FILE_SHARE_READ | win32::FILE_SHARE_WRITE |
                                                         win32::FILE_SHARE_DELETE,
                                                     nullptr, win32::OPEN_EXISTING, 0, nullptr));
    return bool(file);
}

}  // namespace

std::string TCustomInstallFile::InstallRecordKey() const {
    if (InstallKey().empty() || Trim(Name()).empty()) return "";
    return InstallKey() + "\\" + Name();
}

void TCustomInstallFile::PrepareReplace() {
    if (onReplacing_) onReplacing_(this);
    SendToHelpers(this, hmReplacing, this);
    NotifyContainer(ieReplacing, this);
    willCopy_ = true;
    // The installed file stays until the complete new one replaces it (a
    // full disk or a stopped run must not cost the user the old one); here
    // it is only asked whether it could be replaced now.
    const std::string oldDestination = DestinationPath();
    if (!DestinationExists(oldDestination) || CouldBeDeleted(oldDestination)) return;
    replacePending_ = true;
    pendingDestination_ = oldDestination;
    const std::string folder = AddTrailingBackslash(GetDestPath());
    std::string temporary;
    if (!earlierReplacingFile_.empty() && SameText(ExtractFilePath(earlierReplacingFile_) + destName_, oldDestination)) {
        // An earlier run of this setup wrote (or began to write) the file
        // for the same destination: it is written again under its name.
        temporary = ExtractFileName(earlierReplacingFile_);
        earlierReplacingFile_.clear();
    } else {
        DiscardEarlierReplacingFile();
        for (int k = 1;; ++k) {
            temporary = ChangeFileExt(destName_, "." + std::to_string(k));
            if (!FileExists(folder + temporary)) break;
        }
    }
    SetDestName(temporary);
    if (const std::string record = InstallRecordKey(); !record.empty())
        WriteRegistryString(hkLocalMachine, record, kReplacingFile, DestinationPath());
    ReplaceAtRestart(oldDestination);
}

bool TCustomInstallFile::DestinationExists(const std::string& destination) {
    if (destinationSeen_ && destinationSeen_->path == destination) return destinationSeen_->exists;
    return FileExists(destination);
}

std::string TCustomInstallFile::EarlierReplacingFile() const {
    const std::string record = InstallRecordKey();
    return record.empty() ? "" : ReadRegistryString(hkLocalMachine, record, kReplacingFile, "");
}

void TCustomInstallFile::DiscardEarlierReplacingFile() {
    if (earlierReplacingFile_.empty()) return;
    const std::string file = earlierReplacingFile_;
    earlierReplacingFile_.clear();
    // The move goes first: a move recorded for a file that is gone would
    // replace nothing, but a file left without its move is lost to
    // everyone. The record goes last, once nothing is left of the file.
    ForgetDelayedMoves(file);
    RemovePartialFile(file);
    if (FileExists(file) && !DeleteFile(file)) return;
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    if (OpenRegistryKey(registry, InstallRecordKey(), false)) registry.DeleteValue(kReplacingFile);
}

void TCustomInstallFile::ReplaceAtRestart(const std::string& oldDestination) {
    TInstallDriver* driver = InstallDriver();
    const std::string newFile = DestinationPath();
    if (driver != nullptr) driver->SetReboot(true);
    // A file taken over from an earlier run may have its move already.
    if (DelayedReplaceRecorded(newFile, oldDestination)) return;
    if (Is9xFamily(CurrentOS())) {
        WriteWininitRename(oldDestination, newFile);
        return;
    }
    if (win32::MoveFileEx(newFile, oldDestination,
                          win32::MOVEFILE_DELAY_UNTIL_REBOOT | win32::MOVEFILE_REPLACE_EXISTING))
        return;
    if (driver != nullptr) WriteRestartBatch(oldDestination, newFile);
}

void TCustomInstallFile::WriteRestartBatch(const std::string& oldDestination, const std::string& newFile) {
    const std::string batch = ChangeFileExt(NewTempFileName(true), ".bat");
    TStringList lines;
    lines.Add("erase " + ShortPath(oldDestination));
    // The new file is not written yet, so it has no short name: its
    // folder's short path and its own name, quoted when it holds a blank.
    std::string name = ExtractFileName(newFile);
    if (name.find(' ') != std::string::npos) name = "\"" + name + "\"";
    lines.Add("move " + AddTrailingBackslash(ShortPath(ExtractFileDir(newFile))) + name + " " +
              ShortPath(oldDestination));
    lines.SaveToFile(batch);
    InstallDriver()->AddUnfinished(batch, 1);
    if (!RegisterRunOnce("QuorvelBatFile", batch, true))
        throw IECustomInstallFile(
            "%s cannot register a routine in the register to move the files after the computer is reboot",
            {Name(), batch});
}
