// What an installed file registers: the shared-DLL count, the uninstall
// records, and the completion after a restart.

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "paths/routines_Registry.h"
#include "paths/routines_UninstallLists.h"
#include "support/routines_API.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "win32/attributes.h"
#include "win32/errors.h"

namespace {

const char* const kSharedDLLs = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
// The value of the file's sub-key of the installation key that names the
// path whose shared-DLL count this installation raised.
constexpr char kSharedDLLCounted[] = "SharedDLLCounted";
// How many numbered "Files" keys an uninstall record tries before the
// write error passes on.
constexpr int kUninstallKeyAttempts = 100;

}  // namespace

void TCustomInstallFile::IncrementSharedDLLCount() {
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    if (!OpenRegistryKey(registry, kSharedDLLs, true))
        throw IECustomInstallFile(
            "Could not open the key SharedDLLs key in the registry. File component %s. GetLastError return: %d",
            {Name(), static_cast<int32_t>(win32::GetLastError())});
    const std::string longPath = FinalDestination();
    const std::string shortPath = ShortPath(longPath);
    if (registry.ValueExists(shortPath) && registry.GetDataType(shortPath) == rdInteger) {
        registry.WriteInteger(shortPath, registry.ReadInteger(shortPath) + 1);
        return;
    }
    int32_t count = 0;
    if (registry.ValueExists(longPath) && registry.GetDataType(longPath) == rdInteger)
        count = registry.ReadInteger(longPath);
    registry.WriteInteger(longPath, count + 1);
}

void TCustomInstallFile::RaiseSharedDLLCountOnce() {
    const std::string record = InstallRecordKey();
    const std::string counted = FinalDestination();
    if (!record.empty() && SameText(ReadRegistryString(hkLocalMachine, record, kSharedDLLCounted, ""), counted))
        return;  // raised by an earlier run of this installation
    // The raise comes first: stopped between the two writes, the next run
    // raises the count again, one too many, and the file outlives its last
    // user at uninstall. The other order would leave one too few, and
    // another program's uninstall could remove a file this one needs.
    IncrementSharedDLLCount();
    if (!record.empty()) WriteRegistryString(hkLocalMachine, record, kSharedDLLCounted, counted);
}

std::string TCustomInstallFile::FinalDestination() { return replacePending_ ? pendingDestination_ : DestinationPath(); }

void TCustomInstallFile::WriteUninstallInfo(const std::string& key) {
    const std::string destination = FinalDestination();
    if (ActiveX()) {
        const std::string extension = AnsiUpperCase(ExtractFileExt(FileName()));
        const char* kind = extension == ".TLB" ? "2" : extension == ".EXE" ? "1" : "0";
        RecordInUninstallList(key + "\\ActiveX", destination + ";" + kind);
        return;
    }
    RecordInUninstallLists(key + "\\Files", destination, kUninstallKeyAttempts);
}

void TCustomInstallFile::CompleteAfterRestart() {
    if (ActiveX()) RegisterActiveX();
    if (!win32::SetFileAttributes(DestinationPath(), WindowsFileAttributes(InstallAttributes())))
        throw IEfcSetAttributes("Cannot set file attributes. Error : %s",
                                {win32::SystemErrorMessage(win32::GetLastError())});
}
