/*
 * Removes what an installation recorded, in a fixed order. ActiveX components are unregistered and
 * then deleted unless unregistering failed; then come the recorded files, the recorded registry
 * values with any keys they leave empty, the emptied folders, and last the uninstall key, after
 * which the shell is told that associations changed. Each file first gives back its shared-library
 * count and its help registration, and a file that is in use, or is this program, is scheduled for
 * deletion at restart. The Remover shares three sets across these steps: paths already taken,
 * folders of taken files, and paths scheduled for restart. Every outcome is appended to the
 * RemovalReport as done, at restart or failed.
 */
#include "removal.h"

#include <algorithm>
#include <set>

#include "registry_key.h"
#include "win32/attributes.h"
#include "win32/com/type_library.h"
#include "win32/delayed_moves.h"
#include "win32/directories.h"
#include "win32/errors.h"
#include "win32/file_operations.h"
#include "win32/find_files.h"
#include "win32/host_names.h"
#include "win32/module.h"
#include "win32/process/processes.h"
#include "win32/process/command_line.h"
#include "win32/registry/registry.h"
#include "win32/shell/change_notify.h"
#include "win32/shell/shell_folder_locations.h"
#include "win32/short_paths.h"

namespace uninstall {

namespace {

const char* const kSharedDlls = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const char* const kHelpFiles = "SOFTWARE\\Microsoft\\Windows\\Help";

// Returns the part before the last backslash: "C:\APP\A.DLL" gives "C:\APP", and a path without a
// backslash gives an empty string, which ends the registry key walk in RemoveRegistryRecord.
std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FileName(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

std::string WithoutTrailingBackslash(std::string path) {
    // A root such as "C:\" keeps its backslash, while "C:\APP\" becomes "C:\APP".
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

std::string RootName(win32::HKEY root) {
    switch (root) {
        case win32::HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
        case win32::HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
        case win32::HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
        case win32::HKEY_DYN_DATA: return "HKEY_DYN_DATA";
        case win32::HKEY_USERS: return "HKEY_USERS";
        default: return "HKEY_LOCAL_MACHINE";
    }
}

std::string ErrorText(uint32_t code) { return win32::SystemErrorMessage(code); }

bool Exists(const std::string& path) { return win32::GetFileAttributes(path) != win32::INVALID_FILE_ATTRIBUTES; }

class Remover {
public:
    Remover(const UninstallRecords& records, RemovalReport& report)
        : records_(records), report_(report), self_(win32::UpperName(win32::GetModuleFileName())) {}

    void Run() {
        // All components are unregistered before any is deleted, and the second pass leaves on
        // disk every path whose unregistration failed.
        std::set<std::string> keptActiveX;
        for (const ActiveXRecord& record : records_.activeX)
            if (!Unregister(record)) keptActiveX.insert(win32::UpperName(record.path));
        for (const ActiveXRecord& record : records_.activeX)
            if (!keptActiveX.count(win32::UpperName(record.path))) RemoveFile(record.path);
        for (const std::string& file : records_.files) RemoveFile(file);
        for (const RegistryRecord& record : records_.registryKeys) RemoveRegistryRecord(record);
        RemoveEmptyFolders();
        RemoveUninstallKey();
        win32::SHChangeNotify(win32::SHCNE_ASSOCCHANGED, win32::SHCNF_FLUSHNOWAIT, nullptr, nullptr);
    }

private:
    // ---- ActiveX ----------------------------------------------------------

    bool Unregister(const ActiveXRecord& record) {
        // A missing file counts as unregistered, and RemoveFile later reports it as already gone.
        if (!Exists(record.path)) return true;  // nothing left to unregister
        switch (record.kind) {
            case ActiveXKind::Library: return UnregisterLibrary(record.path);
            case ActiveXKind::Program: return UnregisterProgram(record.path);
            case ActiveXKind::TypeLibrary: return UnregisterTypeLibrary(record.path);
        }
        return false;
    }

    bool UnregisterLibrary(const std::string& path) {
        const win32::HMODULE module = win32::LoadLibrary(path);
        if (module == nullptr) return Failed(path, "could not be loaded to unregister it: " + ErrorText(win32::GetLastError()));
        using Unregistration = int32_t (*)();
        auto* unregister = reinterpret_cast<Unregistration>(win32::GetProcAddress(module, "DllUnregisterServer"));
        // The function is called before FreeLibrary. When there is no such function, the result
        // stays 0 and the check below reports the failure.
        const int32_t result = unregister != nullptr ? unregister() : 0;
        win32::FreeLibrary(module);
        if (unregister == nullptr) return Failed(path, "has no DllUnregisterServer function; it was not unregistered");
        if (result < 0) return Failed(path, "DllUnregisterServer returned " + HexResult(result));
        report_.done.push_back("Unregistered " + path);
        return true;
    }

    bool UnregisterProgram(const std::string& path) {
        win32::STARTUPINFO startup;
        startup.dwFlags = win32::STARTF_USESHOWWINDOW;
        startup.wShowWindow = 0;  // hidden
        win32::PROCESS_INFORMATION process;
        if (!win32::CreateProcess("", win32::QuoteCommandLineWord(path) + " /UNREGSERVER", nullptr, nullptr, false,
                                  win32::NORMAL_PRIORITY_CLASS, nullptr, Folder(path), startup, process))
            return Failed(path, "could not be started with /UNREGSERVER: " + ErrorText(win32::GetLastError()));
        // Waits without limit for the program to end, then judges it by its exit code: anything
        // but 0 is a failure.
        win32::WaitForSingleObject(process.hProcess, win32::INFINITE);
        uint32_t exitCode = 0;
        win32::GetExitCodeProcess(process.hProcess, &exitCode);
        win32::CloseHandle(process.hThread);
        win32::CloseHandle(process.hProcess);
        if (exitCode != 0) return Failed(path, "/UNREGSERVER ended with exit code " + std::to_string(exitCode));
        report_.done.push_back("Unregistered " + path);
        return true;
    }

    bool UnregisterTypeLibrary(const std::string& path) {
        win32::TypeLibrary library;
        if (const win32::HRESULT hr = win32::LoadTypeLib(path, library); hr != win32::S_OK)
            return Failed(path, "could not be read as a type library (" + HexResult(hr) + ")");
        const win32::TLIBATTR& a = library.attributes;
        const win32::HRESULT hr = win32::UnRegisterTypeLib(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind);
        // A library that is already not registered counts as removed.
        if (hr != win32::S_OK && hr != win32::TYPE_E_LIBNOTREGISTERED)
            return Failed(path, "its type library entries could not be removed (" + HexResult(hr) + ")");
        report_.done.push_back("Removed the type library entries of " + path);
        return true;
    }

    static std::string HexResult(int32_t result) {
        static const char* const digits = "0123456789ABCDEF";
        std::string text = "0x";
        // Prints the 32 bits as eight hex digits, highest nibble first: -1 gives "0xFFFFFFFF".
        for (int shift = 28; shift >= 0; shift -= 4) text += digits[(static_cast<uint32_t>(result) >> shift) & 0xF];
        return text;
    }

    // ---- Files ------------------------------------------------------------

    void RemoveFile(const std::string& path) {
        // The upper-case path guards against a file recorded twice, so its shared count is lowered
        // only once.
        if (!removedOrScheduled_.insert(win32::UpperName(path)).second) return;  // recorded twice
        // A shared file still used by others, or one whose count could not be lowered, returns
        // here before its folder is noted, so it never makes that folder a removal candidate.
        if (!ReleaseSharedCount(path)) return;
        RemoveHelpRegistration(path);
        folders_.insert(Folder(path));
        if (!Exists(path)) {
            report_.done.push_back("Already gone: " + path);
            return;
        }
        // This program's own file cannot be deleted while it runs, so it is scheduled for restart.
        if (win32::UpperName(path) == self_) {
            ScheduleDeletion(path);
            return;
        }
        const uint32_t attributes = win32::GetFileAttributes(path);
        // DeleteFile refuses read-only files, so that attribute is cleared first.
        if (attributes & win32::FILE_ATTRIBUTE_READONLY)
            win32::SetFileAttributes(path, attributes & ~win32::FILE_ATTRIBUTE_READONLY);
        if (win32::DeleteFile(path)) {
            report_.done.push_back("Removed " + path);
            return;
        }
        const uint32_t error = win32::GetLastError();
        // A file held open or refused goes at restart; any other error is a failure.
        if (error == win32::ERROR_SHARING_VIOLATION || error == win32::ERROR_ACCESS_DENIED) {
            ScheduleDeletion(path);
            return;
        }
        Failed(path, ErrorText(error));
    }

    void ScheduleDeletion(const std::string& path) {
        // MoveFileEx with no target and MOVEFILE_DELAY_UNTIL_REBOOT records the path for deletion
        // when Windows restarts.
        if (win32::MoveFileEx(path, std::nullopt, win32::MOVEFILE_DELAY_UNTIL_REBOOT)) {
            report_.atRestart.push_back(path);
            scheduled_.insert(win32::UpperName(path));
        } else {
            Failed(path, "in use, and its deletion at restart could not be recorded: " + ErrorText(win32::GetLastError()));
        }
    }

    // Decreases a shared library's count; true when the file may go.
    bool ReleaseSharedCount(const std::string& path) {
        RegistryKey shared(win32::HKEY_LOCAL_MACHINE, kSharedDlls, win32::KEY_ALL_ACCESS);
        // Without a SharedDLLs key, no count can hold the file back.
        if (!shared.Open()) return true;
        std::string name = path;
        std::optional<uint32_t> count;
        // The count may be stored under the short form of the path. The variable name remembers
        // which form held it, so the write or delete below hits that same value.
        if (const std::string shortPath = win32::GetShortPathName(path); !shortPath.empty()) {
            count = shared.Number(shortPath);
            if (count) name = shortPath;
        }
        if (!count) count = shared.Number(path);
        if (!count) return true;
        // A count of 3 becomes 2 and the file stays; a count of 1 or 0 has its value deleted and
        // lets the file go.
        if (*count > 1) {
            const uint32_t left = *count - 1;
            if (win32::RegSetValueEx(shared.Handle(), name, 0, win32::REG_DWORD, reinterpret_cast<const uint8_t*>(&left),
                                     sizeof left) != win32::ERROR_SUCCESS) {
                Failed(path, "its shared use count could not be decreased");
                return false;
            }
            report_.done.push_back("Kept " + path + ": still used by " + std::to_string(left) +
                                   (left == 1 ? " other program" : " other programs"));
            return false;
        }
        win32::RegDeleteValue(shared.Handle(), name);
        return true;
    }

    void RemoveHelpRegistration(const std::string& path) {
        RegistryKey help(win32::HKEY_LOCAL_MACHINE, kHelpFiles, win32::KEY_ALL_ACCESS);
        const std::string name = win32::UpperName(FileName(path));
        // The Help key maps a file name in upper case to its folder. The value is deleted only
        // when that folder matches the file's folder, ignoring case and a trailing backslash; for
        // example, APP.HLP holding "C:\APP\" matches "C:\App\app.hlp". If the key did not open,
        // Text gives nothing and this returns.
        const auto folder = help.Text(name);
        if (!folder || win32::UpperName(WithoutTrailingBackslash(*folder)) != win32::UpperName(Folder(path))) return;
        if (win32::RegDeleteValue(help.Handle(), name) == win32::ERROR_SUCCESS)
            report_.done.push_back("Removed the help registration of " + path);
    }

    // ---- Registry ---------------------------------------------------------

    void RemoveRegistryRecord(const RegistryRecord& record) {
        const std::string shown = RootName(record.root) + "\\" + record.key;
        {
            // The key lives in its own block so that it is closed before the empty-key walk below
            // deletes it.
            RegistryKey key(record.root, record.key, win32::KEY_ALL_ACCESS);
            // Only a missing key ends the record early. A key that exists but would not open still
            // reports each value below with the open error.
            if (key.Result() == win32::ERROR_FILE_NOT_FOUND) {
                report_.done.push_back("Already gone: " + shown);
                return;
            }
            for (const std::string& value : record.values) {
                const std::string valueShown = shown + (value.empty() ? " (default value)" : " \"" + value + "\"");
                const win32::LONG rc = key.Open() ? win32::RegDeleteValue(key.Handle(), value) : key.Result();
                // A value that is already missing is skipped without a report line.
                if (rc == win32::ERROR_SUCCESS) report_.done.push_back("Removed " + valueShown);
                else if (rc != win32::ERROR_FILE_NOT_FOUND) Failed(valueShown, ErrorText(static_cast<uint32_t>(rc)));
            }
        }
        std::string key = record.key;
        // Deletes the key and then each parent while it has no values and no sub-keys. For
        // "SOFTWARE\A\B" it removes B, then A if A is now empty, and it stops at the first key
        // that is not empty or fails, or after the top-level part.
        while (!key.empty() && KeyIsEmpty(record.root, key)) {
            if (win32::RegDeleteKey(record.root, key) != win32::ERROR_SUCCESS) break;
            report_.done.push_back("Removed " + RootName(record.root) + "\\" + key);
            key = Folder(key);
        }
    }

    static bool KeyIsEmpty(win32::HKEY root, const std::string& path) {
        RegistryKey key(root, path, win32::KEY_READ);
        uint32_t subKeys = 0, values = 0;
        // A key that cannot be opened or queried counts as not empty, which ends the walk.
        return key.Open() &&
               win32::RegQueryInfoKey(key.Handle(), &subKeys, nullptr, &values, nullptr, nullptr) == win32::ERROR_SUCCESS &&
               subKeys == 0 && values == 0;
    }

    void RemoveUninstallKey() {
        // The uninstall key goes last, with all its sub-keys and values.
        if (DeleteTree(win32::HKEY_LOCAL_MACHINE, records_.uninstallKey))
            report_.done.push_back("Removed HKEY_LOCAL_MACHINE\\" + records_.uninstallKey);
        else
            Failed("HKEY_LOCAL_MACHINE\\" + records_.uninstallKey, "the uninstall key could not be removed");
    }

    // Deletes a key with everything below it, deepest first (the NT family
    // refuses to delete a key that has sub-keys).
    static bool DeleteTree(win32::HKEY root, const std::string& path) {
        std::vector<std::string> subKeys;
        {
            RegistryKey key(root, path, win32::KEY_READ);
            if (!key.Open()) return false;
            std::string name;
            // Sub-key names are gathered first, and the key is closed before any sub-key is
            // deleted.
            for (uint32_t i = 0; win32::RegEnumKeyEx(key.Handle(), i, name) == win32::ERROR_SUCCESS; ++i)
                subKeys.push_back(name);
        }
        // The results for the sub-trees are ignored; only the final RegDeleteKey decides the
        // answer.
        for (const std::string& sub : subKeys) DeleteTree(root, path + "\\" + sub);
        return win32::RegDeleteKey(root, path) == win32::ERROR_SUCCESS;
    }

    // ---- Folders ----------------------------------------------------------

    void RemoveEmptyFolders() {
        const std::set<std::string> standard = StandardFolders();
        // Deepest first, so that a parent is looked at after its children.
        std::vector<std::string> folders(folders_.begin(), folders_.end());
        // Longer paths sort first, so a child folder is tried before its parent.
        std::sort(folders.begin(), folders.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        for (std::string folder : folders) {
            // Climbs toward the drive root, stopping at a path of three characters or fewer, such
            // as "C:\", or at a standard folder.
            while (folder.size() > 3 && !standard.count(win32::UpperName(folder))) {
                // A folder that is already gone or already scheduled is passed over to its parent.
                if (!Exists(folder) || scheduled_.count(win32::UpperName(folder))) {
                    folder = Folder(folder);
                    continue;
                }
                // RemoveDirectory succeeds only on an empty folder.
                if (win32::RemoveDirectory(folder)) {
                    report_.done.push_back("Removed the folder " + folder);
                    folder = Folder(folder);
                    continue;
                }
                // A folder that holds only what goes at restart goes after it.
                if (!HoldsOnlyScheduled(folder) || !win32::MoveFileEx(folder, std::nullopt, win32::MOVEFILE_DELAY_UNTIL_REBOOT))
                    break;
                // Scheduled folders are recorded too, so a parent holding only them can be
                // scheduled in turn.
                report_.atRestart.push_back(folder);
                scheduled_.insert(win32::UpperName(folder));
                folder = Folder(folder);
            }
        }
    }

    bool HoldsOnlyScheduled(const std::string& folder) const {
        win32::WIN32_FIND_DATA found;
        // A folder that cannot be searched counts as not holding only scheduled entries.
        const win32::HANDLE search = win32::FindFirstFile(folder + "\\*", found);
        if (search == win32::INVALID_HANDLE_VALUE) return false;
        bool onlyScheduled = true;
        do {
            const std::string name = found.cFileName;
            // The search stops at the first entry, other than "." and "..", that is not scheduled.
            if (name != "." && name != ".." && !scheduled_.count(win32::UpperName(folder + "\\" + name))) onlyScheduled = false;
        } while (onlyScheduled && win32::FindNextFile(search, found));
        win32::FindClose(search);
        return onlyScheduled;
    }

    // The machine's standard folders in upper case, which are never removed.
    static std::set<std::string> StandardFolders() {
        std::set<std::string> folders;
        // Asks for each folder identifier from 0 through 0x3F and skips identifiers that give no
        // path.
        for (int32_t csidl = 0; csidl < 0x40; ++csidl) {
            std::string path;
            if (win32::SHGetSpecialFolderPath(nullptr, path, csidl, false) && !path.empty())
                folders.insert(win32::UpperName(WithoutTrailingBackslash(path)));
        }
        RegistryKey current(win32::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", win32::KEY_READ);
        // Adds the registered Program Files and Common Files folders, trimmed of a trailing
        // backslash.
        for (const char* name : {"ProgramFilesDir", "CommonFilesDir"})
            if (const auto path = current.Text(name)) folders.insert(win32::UpperName(WithoutTrailingBackslash(*path)));
        folders.insert(win32::UpperName(win32::GetWindowsDirectory()));
        folders.insert(win32::UpperName(win32::GetSystemDirectory()));
        return folders;
    }

    bool Failed(const std::string& what, const std::string& why) {
        report_.failed.push_back(what + ": " + why);
        return false;
    }

    const UninstallRecords& records_;
    RemovalReport& report_;
    // Holds this program's own path in upper case, compared with each file RemoveFile takes.
    const std::string self_;
    std::set<std::string> removedOrScheduled_;
    std::set<std::string> folders_;
    std::set<std::string> scheduled_;  // upper-case paths deleted at restart
};

}  // namespace

// Each call builds a fresh Remover, so its sets start empty.
void RemoveInstallation(const UninstallRecords& records, RemovalReport& report) { Remover(records, report).Run(); }

}  // namespace uninstall
