/*
 * Emulates Windows module loading on top of the host's dynamic linker. LoadLibrary turns a Windows
 * name into a file through the default-extension rule and the search folders, checks for an ELF
 * header, maps the path to the host and calls dlopen. It then records the handle in a process-wide
 * map, guarded by one mutex, holding the Windows path and a reference count, and runs DllMain on
 * the first reference. GetProcAddress and FreeLibrary accept only handles in that map.
 * GetModuleFileName answers from the map, or from /proc/self/exe for the running program.
 */
#include "win32/module.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/machine.h"
#include "win32/paths.h"
#include "win32/short_paths.h"
#include "win32/windows_version.h"

namespace win32 {

namespace {

// One entry per dlopen handle. dlopen returns the same handle for a file that is already loaded,
// so repeated loads meet in one entry and raise references.
struct LoadedModule {
    std::string path;  // full Windows path it was loaded from
    int references = 0;
};

std::mutex& ModulesMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<HMODULE, LoadedModule>& Modules() {
    static std::map<HMODULE, LoadedModule> modules;
    return modules;
}

// A drive colon counts as a folder, so "C:ctl.ocx" is resolved through GetFullPathName instead of
// being searched for.
bool HasFolder(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

// ".DLL" for a name without extension; a trailing "." stands for none.
std::string WithDefaultExtension(const std::string& name) {
    // A dot counts only after the last separator: "ctl" gives "ctl.DLL", "ctl." gives "ctl",
    // "ctl.ocx" stays as it is, and "my.dir\ctl" gives "my.dir\ctl.DLL".
    const size_t slash = name.find_last_of("\\/:");
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        if (dot + 1 == name.size()) return name.substr(0, dot);
        return name;
    }
    return name + ".DLL";
}

std::vector<std::string> SearchFolders() {
    // The order is the search order, since FindLibrary returns the first folder that holds the
    // file.
    std::vector<std::string> folders = {GetProgramDirectory(), GetSystemDirectory()};
    if (IsNTFamily(CurrentMachine().Config().version)) folders.push_back(GetWindowsDirectory() + "\\system");
    folders.push_back(GetWindowsDirectory());
    folders.push_back(GetCurrentDirectory());
    return folders;
}

bool IsFile(const std::string& path) {
    const uint32_t attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The full path of the library a LoadLibrary name stands for, or "".
std::string FindLibrary(const std::string& fileName) {
    const std::string name = WithDefaultExtension(fileName);
    if (HasFolder(name)) {
        const std::string full = GetFullPathName(name);
        return !full.empty() && IsFile(full) ? full : std::string();
    }
    for (const std::string& folder : SearchFolders()) {
        // An empty folder is skipped; besides producing a bogus "\name" path, it would make
        // folder.back() below undefined.
        if (folder.empty()) continue;
        // A backslash is added only when the folder lacks one, so "C:\" and "X.DLL" give
        // "C:\X.DLL".
        const std::string path = folder + (folder.back() == '\\' ? "" : "\\") + name;
        if (IsFile(path)) return path;
    }
    return {};
}

std::string FirstBytes(const std::string& path, uint32_t count) {
    // All sharing modes are allowed, so that a file another handle holds open can still be
    // inspected.
    const HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(count, '\0');
    uint32_t read = 0;
    ReadFile(file, bytes.data(), count, &read, nullptr);
    CloseHandle(file);
    // A failed or short read shrinks the result, so a file under four bytes never matches the ELF
    // magic.
    bytes.resize(read);
    return bytes;
}

// The Windows error for a failed dlopen of an ELF file.
uint32_t LoadErrorCode(const char* message) {
    // Classified by the wording of the dlerror message: an unresolved symbol means the library
    // needs a call the program lacks, a dependency that cannot be opened counts as a missing
    // module, and anything else is a file the host cannot load.
    const std::string text = message ? message : "";
    if (text.find("undefined symbol") != std::string::npos) return ERROR_PROC_NOT_FOUND;
    if (text.find("cannot open shared object file") != std::string::npos) return ERROR_MOD_NOT_FOUND;
    return ERROR_BAD_EXE_FORMAT;
}

}  // namespace

std::string GetModuleFileName(HMODULE module) {
    if (module != nullptr) {
        std::lock_guard lock(ModulesMutex());
        const auto found = Modules().find(module);
        if (found == Modules().end()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return "";
        }
        SetLastError(ERROR_SUCCESS);
        return found->second.path;
    }
    std::error_code error;
    // The host path of the running executable, as the Linux kernel reports it through /proc.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return "";
    }
    // A program whose file was deleted while it runs (a setup removing its
    // temporary copy) still has the name it was started under.
    const std::string kDeleted = " (deleted)";
    const std::string text = self.string();
    // The suffix is stripped only when nothing exists under the name with the suffix, so a file
    // truly named that way keeps its full name.
    if (text.size() > kDeleted.size() && text.compare(text.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0 &&
        !std::filesystem::exists(self, error))
        self = text.substr(0, text.size() - kDeleted.size());
    SetLastError(ERROR_SUCCESS);
    return HostToWindowsPath(self);
}

std::string GetProgramDirectory() {
    const std::string file = GetModuleFileName();
    const size_t slash = file.rfind('\\');
    if (slash == std::string::npos) return file;
    // "Z:\work\build\prog" gives "Z:\work\build". A program at a drive root, "C:\prog", has its
    // backslash at index 2 and gives "C:\", so the result is still a root. Text without any
    // backslash, such as "" after a failure, is returned unchanged.
    return file.substr(0, slash == 2 ? 3 : slash);
}

HMODULE LoadLibrary(const std::string& fileName) {
    if (fileName.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string path = FindLibrary(fileName);
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // The literal is split in two because a single "\x7FELF" would run the hex escape on into "E"
    // and "F".
    if (FirstBytes(path, 4) != "\x7F" "ELF") {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    const std::optional<std::filesystem::path> host = WindowsToHostPath(path);
    if (!host) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    const std::string longPath = GetLongPathName(path);  // the names as the disk has them
    // Clears any pending message, so that the dlerror after a failed dlopen describes that
    // failure.
    dlerror();
    void* handle = dlopen(host->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        SetLastError(LoadErrorCode(dlerror()));
        return nullptr;
    }
    bool first = false;
    {
        std::lock_guard lock(ModulesMutex());
        LoadedModule& module = Modules()[handle];
        // Only the first reference sets the path, so later loads of the same file under another
        // spelling still report the first one.
        if (module.references++ == 0) {
            module.path = longPath.empty() ? path : longPath;
            first = true;
        }
    }
    // DllMain runs outside the mutex, so it may itself call LoadLibrary, GetProcAddress or
    // FreeLibrary without deadlocking on the non-recursive lock.
    if (first) {
        const auto dllMain = reinterpret_cast<DllMainProc>(dlsym(handle, "DllMain"));
        if (dllMain && dllMain(handle, DLL_PROCESS_ATTACH, nullptr) == 0) {
            {
                std::lock_guard lock(ModulesMutex());
                // The entry is removed before dlclose, so the handle is refused once the library
                // is gone.
                Modules().erase(handle);
            }
            dlclose(handle);
            SetLastError(ERROR_DLL_INIT_FAILED);
            return nullptr;
        }
    }
    SetLastError(ERROR_SUCCESS);
    return handle;
}

FARPROC GetProcAddress(HMODULE module, const std::string& procName) {
    {
        std::lock_guard lock(ModulesMutex());
        if (!module || !Modules().contains(module)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
    }
    // An empty name fails without asking dlsym. The lookup runs after the lock is released.
    void* address = procName.empty() ? nullptr : dlsym(module, procName.c_str());
    if (!address) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return address;
}

bool FreeLibrary(HMODULE module) {
    bool last = false;
    {
        std::lock_guard lock(ModulesMutex());
        const auto found = Modules().find(module);
        if (!module || found == Modules().end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        // The entry is removed while the lock is still held, so a concurrent FreeLibrary of the
        // same handle sees it gone.
        last = --found->second.references == 0;
        if (last) Modules().erase(found);
    }
    if (last) {
        // DllMain is looked up after the entry is removed but before dlclose, while the library is
        // still mapped.
        const auto dllMain = reinterpret_cast<DllMainProc>(dlsym(module, "DllMain"));
        if (dllMain) dllMain(module, DLL_PROCESS_DETACH, nullptr);
    }
    // Every successful FreeLibrary calls dlclose once, matching the dlopen that each LoadLibrary
    // made, so the host linker's own count falls in step and only the last call unmaps the
    // library.
    dlclose(module);
    SetLastError(ERROR_SUCCESS);
    return true;
}

}  // namespace win32
