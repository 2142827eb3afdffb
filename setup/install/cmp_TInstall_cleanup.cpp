// TCustomInstall: removing the temporary copy of the setup and the
// installation key at the end of a run.

#include "install/cmp_TInstall.h"
#include "install/routines_InstallHost.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/cmp_TQrvlRegistry.h"
#include "support/routines_API.h"
#include "support/routines_Strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/files/search.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/format.h"
#include "vcl/system/strutils.h"
#include "win32/directories.h"

namespace {

// Whether `path` lies inside `folder` (after both are made full paths).
bool IsInside(const std::string& path, const std::string& folder) {
    if (Trim(folder).empty()) return false;
    const std::string fullPath = win32::GetFullPathName(path);
    const std::string fullFolder = AddTrailingBackslash(win32::GetFullPathName(folder));
    if (fullPath.empty() || fullFolder.size() < 2) return false;
    return fullPath.size() > fullFolder.size() && SameText(fullPath.substr(0, fullFolder.size()), fullFolder);
}

// Deletes `key` (below HKEY_LOCAL_MACHINE) when it exists and holds no
// sub-keys.
void DeleteKeyWhenEmpty(const std::string& key) {
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(key, false)) return;
    const bool empty = !registry.HasSubKeys();
    registry.CloseKey();
    if (empty) registry.DeleteKey(key);
}

}  // namespace

void TCustomInstall::PrepareCleanup() {
    if (!useLoadingProgram_ || !switches_.Contains(clsCleanup) || switches_.Contains(clsDebug)) return;
    bool proceed = true;
    if (OnBeforeCleanup) OnBeforeCleanup(this, proceed);
    if (!proceed) return;

    const std::string programDir = GetProgramDir();
    TSearchRec entry;
    if (FindFirst(AddTrailingBackslash(programDir) + "*.*", faAnyFile, entry) == 0) {
        do {
            if (entry.Name != "." && entry.Name != "..") DeleteFile(AddTrailingBackslash(programDir) + entry.Name);
        } while (FindNext(entry) == 0);
        FindClose(entry);
    }
    RemoveDir(programDir);

    // The batch removes what the running program keeps: itself and its
    // folder. Paths are quoted: the temporary folder of the NT family lies
    // under "Documents and Settings".
    cleanupBatch_ = ChangeFileExt(NewTempFileName(true), ".bat");
    TTextFileWriter batch(cleanupBatch_);
    batch.WriteLine(Format("ERASE %s", {"\"" + ProgramFile() + "\""}));
    batch.WriteLine(Format("DELTREE /Y %s", {"\"" + ExcludeTrailingBackslash(programDir) + "\""}));
    batch.WriteLine(Format("ERASE %s", {"\"" + ChangeFileExt(cleanupBatch_, ".PIF") + "\""}));
    batch.WriteLine(Format("ERASE %s", {"\"" + cleanupBatch_ + "\""}));
    batch.Close();
    runCleanupBatch_ = true;
}

void TCustomInstall::RemoveInstallKey() {
    if (InstallKey().empty()) {
        // Looking for a key made its parent; an empty one goes again.
        DeleteEmptyInstallKeyParents();
        return;
    }
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    if (registry.OpenKey(InstallKey(), false)) {
        std::vector<std::string> names;
        registry.GetKeyNames(names);
        registry.CloseKey();
        // A "LocalFile" names the local copy of a net archive, made in the
        // temporary folder; a damaged registry must not make the setup delete
        // files anywhere else.
        const std::string allowed[] = {win32::GetTempPath(), GetProgramDir(), GetDestPath()};
        for (const std::string& name : names) {
            const std::string subKey = InstallKey() + "\\" + name;
            std::string localFile;
            if (registry.OpenKeyReadOnly(subKey)) {
                try {
                    localFile = registry.ReadString("LocalFile");
                } catch (const Exception&) {
                }
                registry.CloseKey();
            }
            if (!Trim(localFile).empty())
                for (const std::string& folder : allowed)
                    if (IsInside(localFile, folder)) {
                        DeleteFile(localFile);
                        break;
                    }
            registry.DeleteKey(subKey);
        }
    }
    registry.DeleteKey(InstallKey());
    DeleteEmptyInstallKeyParents();
}

void TCustomInstall::DeleteEmptyInstallKeyParents() {
    DeleteKeyWhenEmpty(kInstallKeysRoot);
    DeleteKeyWhenEmpty("\\SOFTWARE\\TARN");
    DeleteKeyWhenEmpty("\\Software\\Quorvel");
}
