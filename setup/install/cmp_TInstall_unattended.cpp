// TCustomInstall: the unattended run (-q, -t, -l): its switches, the log of
// every step and the switches carried over a restart.

#include <cctype>

#include "install/cmp_TInstall.h"
#include "integration/cmp_TInstallRegistry.h"
#include "integration/cmp_TInstallShellLink.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "support/cmp_TVersion.h"
#include "support/routines_API.h"
#include "support/routines_Strings.h"
#include "vcl/classes/list.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "win32/directories.h"

namespace {

// A value outside the six cases is logged as HKEY_LOCAL_MACHINE.
const char* RootKeyName(TRootKeys root) {
    switch (root) {
        case hkClassesRoot: return "HKEY_CLASSES_ROOT";
        case hkCurrentConfig: return "HKEY_CURRENT_CONFIG";
        case hkCurrentUser: return "HKEY_CURRENT_USER";
        case hkDynData: return "HKEY_DYN_DATA";
        case hkLocalMachine: return "HKEY_LOCAL_MACHINE";
        case hkUsers: return "HKEY_USERS";
    }
    return "HKEY_LOCAL_MACHINE";
}

const char* OverwriteRuleName(TOverwriteType rule) {
    switch (rule) {
        case owAlways: return "always";
        case owNever: return "never";
        case owVersion: return "version";
        case owDate: return "date";
        case owVersionDate: return "version and date";
        case owAsk: return "ask";
    }
    return "always";
}

// Why an installed file stays as it is, for the log; asked before the file
// changes.
std::string KeptBecause(TCustomInstallFile& file, const std::string& destination) {
    // Reads the installed file, so it is called at ieFileNotCopied, before anything replaces it.
    // Any result other than same or ask is reported as a newer installed file or a "never" rule.
    switch (IsFileNewerByVersion(file.Version(), destination, file.OverwriteMode(), file.Date())) {
        case kCompareSame: return "the same version is installed";
        case kCompareAsk: return "replacing it needs the user's answer, which is No in an unattended run";
        default:
            if (file.OverwriteMode() == owNever) return "the overwrite rule is never";
            return std::string("the installed file is newer (overwrite rule ") + OverwriteRuleName(file.OverwriteMode()) +
                   ")";
    }
}

std::string FileStepsPath(TCustomInstallFile& file) {
    return AddTrailingBackslash(file.GetDestPath()) + file.DestName();
}

}  // namespace

// Only the '-' form is accepted. The value follows the letter: "-tC:\App" gives Target "C:\App". A
// bare "-t" sets TargetGiven with an empty target, which StartUnattendedRun refuses.
bool TCustomInstall::ParseUnattendedSwitch(const std::string& argument) {
    if (argument.size() < 2 || argument[0] != '-') return false;
    switch (std::tolower(static_cast<unsigned char>(argument[1]))) {
        case 'q': unattended_.Quiet = true; return true;
        case 't':
            unattended_.TargetGiven = true;
            unattended_.Target = argument.substr(2);
            return true;
        case 'l':
            unattended_.LogGiven = true;
            unattended_.LogFile = argument.substr(2);
            return true;
        default: return false;
    }
}

// With -q, the previous unattended mode is saved once in unattendedBefore_, which EndUnattendedRun
// restores. -t overrides the destination. A log opens with -q or -l; without a file name it goes
// to "<product> Setup.log" in the temporary folder, and -r marks it as resumed.
void TCustomInstall::StartUnattendedRun() {
    if (unattended_.Quiet && !unattendedBefore_) {
        unattendedBefore_ = UnattendedRun();
        SetUnattendedRun(true);
    }
    if (unattended_.TargetGiven) {
        if (Trim(unattended_.Target).empty()) throw IException("The destination folder after -t is empty");
        TInstallDriver::SetDestDirType(nullptr);
        TInstallDriver::SetDestDir(ExcludeTrailingBackslash(unattended_.Target));
    }
    if (!unattended_.Quiet && !unattended_.LogGiven) return;
    if (!unattended_.LogGiven || Trim(unattended_.LogFile).empty())
        unattended_.LogFile = AddTrailingBackslash(win32::GetTempPath()) + information_.ProductName() + " Setup.log";
    const bool resumed = switches_.Contains(clsReboot);
    log_ = std::make_unique<TInstallLog>(unattended_.LogFile, resumed);
    SetInstallLog(log_.get());
    LogStep(information_.ProductName() + " " + information_.Version() + " setup" +
            (resumed ? ": completing the installation after the restart" : "") + " (log " + unattended_.LogFile +
            ")");
}

void TCustomInstall::EndUnattendedRun() {
    // The host's log is detached only when it is this run's log, before the log is destroyed.
    if (InstallLog() == log_.get()) SetInstallLog(nullptr);
    log_.reset();
    if (unattendedBefore_) SetUnattendedRun(*unattendedBefore_);
    unattendedBefore_.reset();
}

// Appended to the restart command. -l appears only when a log was opened, with its resolved name,
// e.g. " -q "-tC:\App" "-lC:\Temp\App Setup.log"".
std::string TCustomInstall::UnattendedResumeArguments() const {
    std::string arguments;
    if (unattended_.Quiet) arguments += " -q";
    if (unattended_.TargetGiven) arguments += " \"-t" + unattended_.Target + "\"";
    if (log_ != nullptr) arguments += " \"-l" + unattended_.LogFile + "\"";
    return arguments;
}

void TCustomInstall::SendDialogBroadcast(int32_t code) {
    // An unattended run sends no dialog messages, which is how it shows no dialogs.
    if (!UnattendedRun()) SendToHelpers(this, code, nullptr);
}

void TCustomInstall::DoInformationEventControl(TObject* sender, int32_t code, TObject* po) {
    if (InstallLog() != nullptr) LogFileStep(code, po);
    TInstallDriver::DoInformationEventControl(sender, code, po);
}

// ieReplacing records, per file, the destination and whether it existed before the copy.
// ieFileInstalled takes that entry out, so the map does not keep files that are done.
void TCustomInstall::LogFileStep(int32_t code, TObject* po) {
    auto* file = dynamic_cast<TCustomInstallFile*>(po);
    if (file == nullptr) return;
    switch (code) {
        case ieReplacing: {
            const std::string destination = FileStepsPath(*file);
            replacing_[file] = {destination, FileExists(destination)};
            break;
        }
        case ieFileNotCopied: {
            const std::string destination = FileStepsPath(*file);
            LogStep("kept " + destination + ": " + KeptBecause(*file, destination));
            break;
        }
        case ieAfterCompressFile:
            LogStep("packed " + file->SourcePath() + " into " + file->GetArchivePath());
            break;
        case ieFileSkipped: LogStep("skipped " + file->FileName() + ": its OnBeforeInstall handler left it out"); break;
        case ieFileInstalled: {
            // Files that copy nothing log no "written" line.
            if (!file->WillCopy()) break;
            const auto before = replacing_.find(file);
            const std::string destination = before != replacing_.end() ? before->second.first : FileStepsPath(*file);
            const bool existed = before != replacing_.end() && before->second.second;
            if (before != replacing_.end()) replacing_.erase(before);
            // FileStepsPath is read again after installing and names where the file was actually
            // written, while `destination` is the path recorded at ieReplacing.
            if (file->ReplacePending())
                LogStep("written " + FileStepsPath(*file) + ": " + destination +
                        " is in use and is replaced by it at the next start of Windows");
            else if (existed)
                LogStep(std::string("written ") + destination + ": replaces the installed file (overwrite rule " +
                        OverwriteRuleName(file->OverwriteMode()) + ")");
            else
                LogStep("written " + destination + ": new file");
            break;
        }
        default: break;
    }
}

// Logs nothing without a log. Objects are described by type, and an object left unprocessed is
// reported as left out.
void TCustomInstall::LogPhaseObject(TInstallContainer* object) {
    if (InstallLog() == nullptr) return;
    std::string what;
    if (auto* registry = dynamic_cast<TCustomInstallRegistry*>(object))
        {
        const std::string key = registry->GetFullKey();
        // A separating backslash is added only when the key does not already start with one.
        what = std::string("registry key ") + RootKeyName(registry->RootKey()) + (!key.empty() && key[0] == '\\' ? "" : "\\") + key;
    }
    else if (auto* link = dynamic_cast<TCustomInstallShellLink*>(object))
        what = "link " + link->LinkFilePath();
    else if (dynamic_cast<TCustomShellLinkGroup*>(object) != nullptr)
        what = "Start-menu folder " + object->GetDestPath();
    else
        what = object->Name() + " (" + object->ClassName() + ")";
    LogStep((object->Processed() ? "made " : "left out (not for this Windows or install type): ") + what);
}
