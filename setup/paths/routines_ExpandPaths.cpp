/*
 * Expands the setup scripts' %x meta variables into folders and gives components unique names. The
 * folder getters read the current user's Shell Folders values or the machine's CurrentVersion
 * values, each with a default built from the Windows folder or the current drive, and strip a
 * trailing backslash. ExpandMetaVariables scans the text once and hands each %x letter to
 * MetaVariable, which maps it to one of those getters or to the destination path of the component,
 * its container or the install driver. MakeUniqueComponentName tries numbered names until SetName
 * stops throwing.
 */
#include "paths/routines_ExpandPaths.h"

#include <cctype>

#include "objects/cmp_TInstallContainer.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "support/routines_Strings.h"
#include "support/routines_API.h"
#include "paths/routines_Registry.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/file_name_parts.h"
#include "win32/directories.h"

namespace {

const char* const kShellFolders = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const kCurrentVersion = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

std::string ShellFolder(const std::string& name, const std::string& defaultValue) {
    return ExcludeTrailingBackslash(ReadRegistryString(hkCurrentUser, kShellFolders, name, defaultValue));
}

std::string CurrentVersionFolder(const std::string& name, const std::string& defaultValue) {
    return ExcludeTrailingBackslash(ReadRegistryString(hkLocalMachine, kCurrentVersion, name, defaultValue));
}

// The drive of the process's current directory plus a backslash, e.g. "C:\". The Program Files
// defaults are built on it, so they follow the working directory's drive.
std::string CurrentDrive() { return AddTrailingBackslash(ExtractFileDrive(win32::GetCurrentDirectory())); }

// Letters match case-insensitively. Any letter not listed expands to nothing, so "%x" simply
// disappears from the text; only %a, %c and %i throw, and only when the object they need is
// missing.
std::string MetaVariable(char letter, TInstallContainer* component) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'a':
            if (component == nullptr)
                throw EAICannotExpandContainerDirMV("Cannot expand the %a meta variable because the component is Nil");
            return component->GetDestPath();
        case 'b':
            return GetProgramsMenuDir();
        case 'c': {
            if (component == nullptr)
                throw EAICannotExpandContainerDirMV("Cannot expand the %c meta variable because the component is Nil");
            // %c needs the component to be a TInstallObject that has a container; any other
            // component throws the same error class as a null one.
            auto* object = dynamic_cast<TInstallObject*>(component);
            if (object == nullptr || object->Container() == nullptr)
                throw EAICannotExpandContainerDirMV(
                    "Cannot expand the %c meta variable because the Container property is Nil");
            return object->Container()->GetDestPath();
        }
        case 'd':
            return GetDesktopDir();
        case 'f':
            return GetCommonFilesDir();
        case 'i': {
            TInstallDriver* driver = InstallDriver();
            if (driver == nullptr)
                throw EAICannotExpandInstallDirMV(
                    "Cannot expand the %i meta variable because there is no TInstall component");
            return driver->GetDestPath();
        }
        case 'm':
            return GetStartMenuDir();
        case 'p':
            return GetProgramFilesDir();
        case 's':
            return GetSystemDir();
        case 'w':
            return GetWindowsDir();
        default:
            return {};
    }
}

// Keeps only letters, digits and underscores, e.g. "my-file.1" becomes "myfile1".
std::string IdentifierCharacters(const std::string& text) {
    std::string result;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') result += c;
    return result;
}

}  // namespace

std::string GetStartMenuDir() { return ShellFolder("Start Menu", AddTrailingBackslash(GetWindowsDir()) + "Startmen"); }

// The default is built on GetStartMenuDir's result, so it follows a registry Start Menu value when
// there is one.
std::string GetProgramsMenuDir() {
    return ShellFolder("Programs", AddTrailingBackslash(GetStartMenuDir()) + "Programs");
}

std::string GetDesktopDir() { return ShellFolder("Desktop", AddTrailingBackslash(GetWindowsDir()) + "Desktop"); }

std::string GetStartupDir() { return ShellFolder("Startup", AddTrailingBackslash(GetWindowsDir()) + "Startup"); }

std::string GetProgramFilesDir() { return CurrentVersionFolder("ProgramFilesDir", CurrentDrive() + "Program Files"); }

std::string GetCommonFilesDir() {
    return CurrentVersionFolder("CommonFilesDir", CurrentDrive() + "Program Files\\Common Files");
}

// A % toggles an escape state. Trace for "%%x%p\app": the first % opens, the second writes a
// literal % and closes, and x is copied. Then %p becomes the Program Files folder without its
// trailing backslash, and "\app" is copied. A lone trailing % is dropped.
std::string ExpandMetaVariables(const std::string& text, TInstallContainer* component) {
    std::string result;
    bool percent = false;
    for (char c : text) {
        if (c == '%') {
            if (percent) result += '%';
            percent = !percent;
        } else if (!percent) {
            result += c;
        } else {
            result += ExcludeTrailingBackslash(MetaVariable(c, component));
            percent = false;
        }
    }
    return result;
}

// For install-file components the base is treated as a file name: "setup.exe" gives stem
// "IFsetup_exe", and "readme" gives "IFreadme_". The first try uses the stem alone, then stem1,
// stem2 and so on. Each EComponentError moves on to the next number, and the error from the
// 10000th try is rethrown.
void MakeUniqueComponentName(TComponent* component, const std::string& base) {
    std::string stem = base;
    if (dynamic_cast<TCustomInstallFile*>(component) != nullptr) {
        const std::string extension = ExtractFileExt(base);
        stem = "IF" + IdentifierCharacters(base.substr(0, base.size() - extension.size())) + "_" +
               IdentifierCharacters(extension);
    }
    constexpr int kAttempts = 10000;
    for (int n = 0;; ++n) {
        try {
            component->SetName(n == 0 ? stem : stem + std::to_string(n));
            return;
        } catch (const EComponentError&) {
            if (n + 1 >= kAttempts) throw;
        }
    }
}
