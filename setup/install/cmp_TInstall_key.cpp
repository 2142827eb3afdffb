// TCustomInstall: the installation key, the unfinished business, the
// command that resumes the run after a restart, the restart and the run
// after it, and the language kept across the restart.

#include <cmath>

#include "install/cmp_TInstall.h"
#include "install/cmp_TInstall_exceptions.h"
#include "install/routines_InstallHost.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/routines_Registry.h"
#include "support/routines_API.h"
#include "support/routines_FileSystem.h"
#include "support/routines_Strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/system/convert.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/format.h"
#include "vcl/system/strutils.h"
#include "win32/process/processes.h"
#include "win32/process/restart.h"
#include "win32/scoped_handle.h"

namespace {

// Sub-key of the installation key that holds the unfinished entries: each value name is an entry's
// name and its data is the kind as decimal text (see AddUnfinished).
constexpr char kUnfinished[] = "\\Unfinished";
// The value of the installation key that keeps the run's destination across
// the restart.
constexpr char kSavedDestination[] = "DestDir";

// What identifies a setup file: its size and last-write date.
struct TSetupFileStamp {
    // Truncated to 32 bits, as the registry's "Size" value is written and read as an integer.
    int32_t size = 0;
    // Stays 0 when the file's date cannot be read.
    TDateTime date = 0;
};

TSetupFileStamp StampOf(const std::string& path) {
    TSetupFileStamp stamp;
    stamp.size = static_cast<int32_t>(TBinaryFile(path, TFileMode::Read).Size());
    stamp.date = ReadFileDate(path).value_or(0);
    return stamp;
}

// Whether the key `name` below the keys root was written for `stamp`; any
// value that cannot be read makes it another setup file's.
bool KeyMatches(const std::string& name, const TSetupFileStamp& stamp) {
    // The "Path" value is read only so that a key without it throws and counts as no match.
    // TDateTime counts days, so 1e-7 is about 9 milliseconds of tolerance between the written and
    // the actual date.
    try {
        TqrvlRegistry registry;
        registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
        if (!registry.OpenKeyReadOnly(std::string(kInstallKeysRoot) + "\\" + name)) return false;
        (void)registry.ReadString("Path");
        const TDateTime date = registry.ReadDateTime("CreationDate");
        const int32_t size = registry.ReadInteger("Size");
        return std::fabs(date - stamp.date) < 1e-7 && size == stamp.size;
    } catch (const Exception&) {
        return false;
    }
}

void RaiseNoUnfinishedKey() {
    throw IEInstall("The TInstall could not either write or read unfinished business from the registry");
}

}  // namespace

// A key whose stamp matches the setup file is reused, with LastRunDate and Path refreshed, so a
// copy of the same file run from another folder finds the same key. Without a match and with
// `create`, the lowest free name is taken case-insensitively: with Install0 and Install2 present,
// Install1. The result is the full key path, or "" on any failure.
std::string TCustomInstall::LocateInstallKey(bool create) {
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(kInstallKeysRoot, true)) return "";
    std::vector<std::string> names;
    registry.GetKeyNames(names);
    registry.CloseKey();

    const std::string programFile = ProgramFile();
    const TSetupFileStamp stamp = StampOf(programFile);
    try {
        for (const std::string& name : names) {
            if (!KeyMatches(name, stamp)) continue;
            if (!registry.OpenKey(std::string(kInstallKeysRoot) + "\\" + name, false)) return "";
            registry.WriteDateTime("LastRunDate", RunStartTime());
            registry.WriteString("Path", programFile);
            registry.CloseKey();
            return std::string(kInstallKeysRoot) + "\\" + name;
        }
        if (!create) return "";

        int32_t number = 0;
        const auto taken = [&](const std::string& candidate) {
            for (const std::string& name : names)
                if (SameText(name, candidate)) return true;
            return false;
        };
        while (taken(Format("Install%d", {number}))) ++number;
        const std::string key = std::string(kInstallKeysRoot) + "\\" + Format("Install%d", {number});
        if (!registry.OpenKey(key, true)) return "";
        registry.WriteString("Path", programFile);
        registry.WriteDateTime("LastRunDate", RunStartTime());
        registry.WriteDateTime("CreationDate", stamp.date);
        registry.WriteInteger("Size", stamp.size);
        // Records where the self-extracted archive lies: the -e value joined to the source folder.
        if (switches_.Contains(clsSelfExtract))
            registry.WriteString("SelfExtract", AddTrailingBackslash(sourceDir_) + SwitchValue(clsSelfExtract));
        registry.CloseKey();
        return key;
    } catch (const Exception&) {
        // A value that cannot be written leaves the run without a key.
        return "";
    }
}

// The count rises even when `name` overwrites an existing value. Install uses any count above 0 to
// register the run after the restart.
void TCustomInstall::AddUnfinished(const std::string& name, int32_t kind) {
    if (InstallKey().empty()) RaiseNoUnfinishedKey();
    ++unfinishedCount_;
    WriteRegistryString(hkLocalMachine, InstallKey() + kUnfinished, name, IntToStr(kind));
}

void TCustomInstall::ClearUnfinishedList() {
    if (InstallKey().empty()) RaiseNoUnfinishedKey();
    DeleteRegistryTree(hkLocalMachine, InstallKey() + kUnfinished);
}

// Lines come out as "name;kind", the form CompleteUnfinishedEntry splits. A missing sub-key gives
// an empty list, but a missing installation key throws.
void TCustomInstall::ReadUnfinishedList(TStrings& list) {
    list.Clear();
    if (InstallKey().empty()) RaiseNoUnfinishedKey();
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(InstallKey() + kUnfinished)) return;
    std::vector<std::string> names;
    registry.GetValueNames(names);
    for (const std::string& name : names) list.Add(name + ";" + registry.ReadString(name));
}

// Builds, for example, "C:\Tmp\setup.exe" -r "-sC:\Dist" -c -q. The -e argument carries only the
// setup file's name, -s its folder without a trailing backslash, and the unattended switches
// follow so that the resumed run keeps the same mode.
void TCustomInstall::RegisterRestartRun() {
    const std::string setupPath = GetSetupPath();
    const std::string setupDir = ExcludeTrailingBackslash(ExtractFilePath(setupPath));
    std::string command = "\"" + ProgramFile() + "\" -r ";
    if (switches_.Contains(clsSelfExtract)) command += "\"-e" + ExtractFileName(setupPath) + "\" ";
    command += "\"-s" + setupDir + "\"";
    if (switches_.Contains(clsCleanup)) command += " -c";
    command += UnattendedResumeArguments();
    if (!RegisterRunOnce("QuorvelUnfinished", command, true))
        throw IEInstall("Cannot register the install to be run on reboot in the RunOnce key in the registry");
    // The files completed after the restart are found where this run put
    // them, not under the declared destination.
    if (!InstallKey().empty()) WriteRegistryString(hkLocalMachine, InstallKey(), kSavedDestination, GetDestPath());
    LogStep("restart requested: at the next start Windows runs " + command);
}

namespace {

// Enables the shutdown privilege of this process (NT family).
bool EnableShutdownPrivilege() {
    // The ScopedHandle closes the token on every return path after the token is opened.
    win32::HANDLE token = nullptr;
    if (!win32::OpenProcessToken(win32::GetCurrentProcess(), win32::TOKEN_ADJUST_PRIVILEGES | win32::TOKEN_QUERY,
                                 &token))
        return false;
    const win32::ScopedHandle tokenHandle(token);
    win32::TOKEN_PRIVILEGES privileges;
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = win32::SE_PRIVILEGE_ENABLED;
    if (!win32::LookupPrivilegeValue("", win32::SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) return false;
    return win32::AdjustTokenPrivileges(token, false, &privileges, 0, nullptr, nullptr);
}

}  // namespace

// The 9x family restarts directly, while the NT family first needs the shutdown privilege. Any
// other OS leaves `restarting` false and takes the failure report. When OnFailedReboot is set, it
// replaces the message.
void TCustomInstall::RestartWindows() {
    const TOSVerType os = CurrentOS();
    bool restarting = false;
    if (Is9xFamily(os))
        restarting = win32::ExitWindowsEx(win32::EWX_REBOOT, 0);
    else if (IsNTFamily(os))
        restarting = EnableShutdownPrivilege() && win32::ExitWindowsEx(win32::EWX_REBOOT, 0);
    if (restarting) return;
    if (OnFailedReboot)
        OnFailedReboot(this);
    else
        InstallHost().ShowMessage(MainTranslateText("Could not reboot windows. Please manually reboot windows."));
}

// The key is only looked up, never created, so its absence means nothing is left. The language is
// restored before any message is translated. The destination is restored before the entries, so
// files complete where the first run put them. The list is cleared before the entries run, so a
// failing entry is not read again later.
void TCustomInstall::CompleteAfterRestart() {
    installRunning_ = true;
    SetInstallKey(LocateInstallKey(false));
    if (MainTranslator() != nullptr) SetMainTranslatorLanguage(ReadSavedLanguage());
    if (InstallKey().empty()) {
        // The setup file's key is gone: a later run of it completed the
        // installation before this restart, and nothing is left to do.
        LogStep("nothing left to complete: the installation was completed by a later run");
    } else {
        RestoreSavedDestination();
        TStringList list;
        ReadUnfinishedList(list);
        ClearUnfinishedList();
        for (int i = 0; i < list.Count(); ++i) CompleteUnfinishedEntry(list.Strings(i));
    }
    EndSuccessfulRun();
}

// Splits "name;kind". Kind 0 completes every container other than this one whose name matches
// case-insensitively. Kind 1 deletes the file, so "C:\Old.dll;1" deletes C:\Old.dll. Other kinds
// are ignored, and a missing ';' or a non-integer kind throws.
void TCustomInstall::CompleteUnfinishedEntry(const std::string& line) {
    const size_t separator = line.find(';');
    const std::string name = line.substr(0, separator);
    int32_t kind = 0;
    if (separator == std::string::npos || !TryStrToInt(line.substr(separator + 1), kind))
        throw IEInstall("There is an invalid entry for the unfinished install list %s", {line});
    if (kind == 0) {
        // The matches are collected before any of them completes.
        std::vector<TInstallContainer*> matches;
        for (int i = 0; i < AllContainers().Count(); ++i)
            if (AllContainers().Items(i) != this && SameText(AllContainers().Items(i)->Name(), name))
                matches.push_back(AllContainers().Items(i));
        for (TInstallContainer* container : matches) container->CompleteAfterRestart();
        LogStep("completed " + name);
    } else if (kind == 1) {
        DeleteFile(name);
        LogStep("deleted " + name);
    }
}

// Does nothing without a translator or an installation key, so the run after the restart falls
// back to the current language.
void TCustomInstall::SaveLanguage() {
    if (MainTranslator() == nullptr || InstallKey().empty()) return;
    WriteRegistryInteger(hkLocalMachine, InstallKey(), "Language", int32_t(MainTranslatorLanguage()));
}

TQrvlLanguage TCustomInstall::ReadSavedLanguage() {
    // The fallback is the translator's current language, or qlUser without a translator.
    const TQrvlLanguage fallback = MainTranslator() != nullptr ? MainTranslatorLanguage() : qlUser;
    const int32_t saved = ReadRegistryInteger(hkLocalMachine, InstallKey(), "Language", int32_t(fallback));
    // A stored number outside qlChineseSimplified..qlVietnamese, e.g. from a damaged value, gives
    // the fallback.
    if (saved < int32_t(qlChineseSimplified) || saved > int32_t(qlVietnamese)) return fallback;
    return static_cast<TQrvlLanguage>(saved);
}

void TCustomInstall::RestoreSavedDestination() {
    if (InstallKey().empty()) return;
    const std::string saved = ReadRegistryString(hkLocalMachine, InstallKey(), kSavedDestination, "");
    if (Trim(saved).empty()) return;
    // The destination type is cleared before the folder is set, as -t does in StartUnattendedRun.
    TInstallDriver::SetDestDirType(nullptr);
    TInstallDriver::SetDestDir(ExcludeTrailingBackslash(saved));
    LogStep("the installation is in " + saved);
}
