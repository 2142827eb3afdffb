/*
 * Implements the core standard specifiers. Each constructor sets the DefaultName that
 * EnsureSpecifier gives an automatically created instance. GetPath either reads a Windows folder
 * and strips its trailing backslash, or resolves the path from the asking object's container or
 * from the install driver. The checked kinds run their check again at the start of GetPath, so an
 * object that may not use them gets IEPathSpecifier instead of a null container or driver being
 * used. The object-aware texts of psContainerDestDir catch a failed check and fall back to the
 * plain description or short name.
 */
#include "paths/cmp_TPathSpecifier_standard.h"

#include "objects/cmp_TInstallContainer_file_related.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_group.h"
#include "support/routines_Strings.h"
#include "support/routines_API.h"
#include "paths/routines_ExpandPaths.h"
#include "paths/routines_Registry.h"
#include "support/IException.h"
#include "support/routines_Translation.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"

namespace {

// The database engine keeps its DLL folder under its maker's key.
const char* const kDatabaseEngineKey = "\\Software\\Borland\\Database Engine";
// The fallback appended under Program Files when the registry value is missing or empty.
const char* const kDatabaseEngineFolder = "Borland\\Common Files\\BDE";

// Lets the error texts be filled in even for a null object, which gives an empty name.
std::string NameOf(const TComponent* object) { return object != nullptr ? object->Name() : std::string(); }

// The container rule; returns the object as an install object.
TInstallObject* CheckContainer(TComponent* object, const std::string& specifierName, const char* noContainerText) {
    // The first failure names the expected class and the specifier. The second uses the caller's
    // text, because each kind words its own message. When this returns, the object is an install
    // object with a non-null Container, which the callers' later casts rely on.
    auto* installObject = dynamic_cast<TInstallObject*>(object);
    if (installObject == nullptr)
        throw IEPathSpecifier("%s must be a %s to use the %s path specifier",
                              {NameOf(object), "TInstallObject", specifierName});
    if (installObject->Container() == nullptr) throw IEPathSpecifier(noContainerText, {NameOf(object)});
    return installObject;
}

TInstallDriver* CheckInstall(TComponent* object) {
    // Returning the driver saves the caller a second InstallDriver() lookup.
    TInstallDriver* driver = InstallDriver();
    if (driver == nullptr)
        throw IEPathSpecifier("There is no TInstall component so the path specifier could not be expanded for %s",
                              {NameOf(object)});
    return driver;
}

}  // namespace

TpsBDEDLL::TpsBDEDLL(TComponent* owner) : TStandardPathSpecifier(owner) { SetDefaultName("psBDEDLL"); }
std::string TpsBDEDLL::GetDescription() { return "Borland Database Engine DLL Path"; }
std::string TpsBDEDLL::GetPath(TComponent* object) {
    (void)object;
    // When the registry value is not read, the empty default leads to the fallback folder below.
    std::string path = ReadRegistryString(hkLocalMachine, kDatabaseEngineKey, "DLLPath", "");
    if (path.empty()) path = AddTrailingBackslash(GetProgramFilesDir()) + kDatabaseEngineFolder;
    // Only the first entry is kept: a DLLPath of "C:\Engine;D:\Shared" gives "C:\Engine". A value
    // without ";" is returned whole.
    const auto semicolon = path.find(';');
    return semicolon == std::string::npos ? path : path.substr(0, semicolon);
}

TpsCommonFiles::TpsCommonFiles(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psCommonFiles");
}
std::string TpsCommonFiles::GetDescription() {
    return "Path of the common files directory under the program files directory";
}
std::string TpsCommonFiles::GetPath(TComponent* object) {
    (void)object;
    return ExcludeTrailingBackslash(GetCommonFilesDir());
}

TpsContainerArchiveFile::TpsContainerArchiveFile(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psContainerArchiveFile");
}
void TpsContainerArchiveFile::CheckObject(TComponent* object) {
    TInstallObject* installObject =
        CheckContainer(object, DefaultName(), "Cannot use ddContainerArchiveFile for %s unless you assign a Container");
    // This is checked after the container rule, so a missing Container gets the more specific
    // message first.
    if (dynamic_cast<TFileRelated*>(installObject->Container()) == nullptr)
        throw IEPathSpecifier(
            "Cannot use the ddContainerArchiveFile path specifier for %s because the Container is not a TFileRelated "
            "descendant",
            {NameOf(object)});
}
std::string TpsContainerArchiveFile::GetPath(TComponent* object) {
    CheckObject(object);
    // After CheckObject, both casts are known to succeed, so the pointers are not tested again.
    auto* container = dynamic_cast<TFileRelated*>(dynamic_cast<TInstallObject*>(object)->Container());
    return ExcludeTrailingBackslash(container->GetArchivePath());
}

TpsContainerDestDir::TpsContainerDestDir(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psContainerDestDir");
}
void TpsContainerDestDir::CheckObject(TComponent* object) {
    CheckContainer(object, DefaultName(), "Cannot use ddContainerDestDir for %s unless you assign a Container");
}
std::string TpsContainerDestDir::GetObjectDescription(TComponent* object) {
    try {
        // A rejected object gets the generic description instead of an exception, so a form can
        // always show some text.
        CheckObject(object);
    } catch (const Exception&) {
        return GetDescription();
    }
    TInstallContainer* container = dynamic_cast<TInstallObject*>(object)->Container();
    // The driver is tested first, so it gets the fixed text even if it would also pass one of the
    // later casts.
    if (dynamic_cast<TInstallDriver*>(container) != nullptr) return "Main installation directory";
    if (auto* group = dynamic_cast<TCustomInstallGroup*>(container))
        return Format(MainTranslateText("Path of the <%s> group"), {group->Description()});
    if (auto* files = dynamic_cast<TFileContainer*>(container))
        return Format(MainTranslateText("Path of the <%s> directory"), {files->Description()});
    // A container that is neither a group nor a file container is named by its component Name
    // instead of a Description.
    return Format(MainTranslateText("Path of the <%s> group"), {container->Name()});
}
std::string TpsContainerDestDir::GetObjectShortName(TComponent* object) {
    try {
        CheckObject(object);
    } catch (const Exception&) {
        return GetShortName();
    }
    TInstallContainer* container = dynamic_cast<TInstallObject*>(object)->Container();
    if (dynamic_cast<TInstallDriver*>(container) != nullptr) return "Main installation directory";
    // Unlike GetObjectDescription, groups are not tested apart: they fall through to the component
    // Name, as in "<Tools>".
    if (auto* files = dynamic_cast<TFileContainer*>(container)) return "<" + files->Description() + ">";
    return "<" + container->Name() + ">";
}
std::string TpsContainerDestDir::GetPath(TComponent* object) {
    CheckObject(object);
    return ExcludeTrailingBackslash(dynamic_cast<TInstallObject*>(object)->Container()->GetDestPath());
}

TpsDesktopMenu::TpsDesktopMenu(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psDesktopMenu");
}
std::string TpsDesktopMenu::GetPath(TComponent* object) {
    (void)object;
    return ExcludeTrailingBackslash(GetDesktopDir());
}

TpsInstallSource::TpsInstallSource(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psInstallSource");
}
// Only the install rule is run; the driver it returns is discarded.
void TpsInstallSource::CheckObject(TComponent* object) { CheckInstall(object); }
std::string TpsInstallSource::GetPath(TComponent* object) {
    return ExcludeTrailingBackslash(CheckInstall(object)->InstallSourceDir());
}

TpsMainInstall::TpsMainInstall(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psMainInstall");
}
void TpsMainInstall::CheckObject(TComponent* object) {
    TInstallDriver* driver = CheckInstall(object);
    // This refuses the driver itself, on top of the install rule.
    if (object == driver) throw IEPathSpecifier("Cannot use the ddMainInstallDir path specifier for a TInstall component");
}
std::string TpsMainInstall::GetPath(TComponent* object) {
    CheckObject(object);
    // CheckObject has just proved that InstallDriver() is non-null.
    return ExcludeTrailingBackslash(InstallDriver()->GetDestPath());
}

TpsProgramFiles::TpsProgramFiles(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psProgramFiles");
}
std::string TpsProgramFiles::GetPath(TComponent* object) {
    (void)object;
    return ExcludeTrailingBackslash(GetProgramFilesDir());
}

TpsProgramMenu::TpsProgramMenu(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psProgramMenu");
}
std::string TpsProgramMenu::GetPath(TComponent* object) {
    (void)object;
    return ExcludeTrailingBackslash(GetProgramsMenuDir());
}

TpsStartMenu::TpsStartMenu(TComponent* owner) : TStandardPathSpecifier(owner) { SetDefaultName("psStartMenu"); }
std::string TpsStartMenu::GetPath(TComponent* object) {
    (void)object;
    return ExcludeTrailingBackslash(GetStartMenuDir());
}

TpsStartupMenu::TpsStartupMenu(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psStartupMenu");
}
std::string TpsStartupMenu::GetDescription() {
    return "Path of the Startup folder in the Programs folder under the Start Menu";
}
std::string TpsStartupMenu::GetPath(TComponent* object) {
    (void)object;
    return ExcludeTrailingBackslash(GetStartupDir());
}

TpsSystem::TpsSystem(TComponent* owner) : TStandardPathSpecifier(owner) { SetDefaultName("psSystem"); }
std::string TpsSystem::GetPath(TComponent* object) {
    (void)object;
    return ExcludeTrailingBackslash(GetSystemDir());
}

TpsMainArchiveFile::TpsMainArchiveFile(TComponent* owner) : TStandardPathSpecifier(owner) {
    SetDefaultName("psMainArchiveFile");
}
void TpsMainArchiveFile::CheckObject(TComponent* object) { CheckInstall(object); }
std::string TpsMainArchiveFile::GetDescription() {
    return "Archive containing most or all non-internet installation files";
}
// The path is chosen in order. A self-extracting run gives the source folder plus the name from
// "-e", so "-eSetup.exe" gives "<source>\Setup.exe". Otherwise a non-blank ArchiveDirectory gives
// files.1 there, else files.1 in the install source. The result is a file path, so no trailing
// backslash is stripped.
std::string TpsMainArchiveFile::GetPath(TComponent* object) {
    TInstallDriver* driver = CheckInstall(object);
    if (driver->SelfExtracting()) {
        const std::string name = driver->SelfExtractingName();
        // A name made only of spaces counts as missing. It raises a plain IException, not
        // IEPathSpecifier.
        if (Trim(name).empty())
            throw IException(
                "You forgot to pass in the name of the self-extracting executable. Usage example: \"-eSetup.exe\"");
        return AddTrailingBackslash(driver->InstallSourceDir()) + name;
    }
    // AddTrailingBackslash adds no second backslash: a directory of "E:\" gives "E:\files.1".
    if (!Trim(archiveDirectory_).empty()) return AddTrailingBackslash(archiveDirectory_) + "files.1";
    return AddTrailingBackslash(driver->InstallSourceDir()) + "files.1";
}

TpsWindow::TpsWindow(TComponent* owner) : TStandardPathSpecifier(owner) { SetDefaultName("psWindow"); }
std::string TpsWindow::GetPath(TComponent* object) {
    (void)object;
    return ExcludeTrailingBackslash(GetWindowsDir());
}
