/*
 * Builds the Start-menu program folder, its sub-folders and the shortcuts inside them.
 * TMainLinkGroup registers itself as the single main group, and each TSubLinkGroup joins a list
 * kept in creation order; a sub-folder cannot be built without the main group, nor a sub-link
 * without a sub-folder. At install time a group first broadcasts to its helpers and then creates
 * its folder. A link writes either a .LNK file through the shell link object or a ".URL" profile
 * file, and adds the file's path to a numbered "Files" list in the registry for the uninstaller.
 */
#include "integration/cmp_TInstallShellLink.h"

#include <algorithm>

#include "integration/cmp_TUninstallEXE.h"
#include "objects/cmp_TInstallContainer_directory.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer.h"
#include "paths/routines_ExpandPaths.h"
#include "paths/routines_Registry.h"
#include "paths/routines_UninstallLists.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support/routines_API.h"
#include "support/routines_Strings.h"
#include "support/routines_Translation.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/convert.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/ole_errors.h"
#include "vcl/system/strutils.h"
#include "win32/codepage.h"
#include "win32/errors.h"
#include "win32/profile_files.h"
#include "win32/shell/shell_link.h"

namespace {

// Set by the TMainLinkGroup constructor and cleared only by the destructor of that same group.
TMainLinkGroup* mainGroup = nullptr;

// Held in a function-local static, so the list is built on first use; constructors append to it
// and destructors remove from it.
std::vector<TSubLinkGroup*>& SubGroups() {
    static std::vector<TSubLinkGroup*> groups;
    return groups;
}

// How many numbered "Files" keys a link tries before its record fails.
constexpr int kFileListAttempts = 100;

// Known codes get a translated description, code 0 gives an empty string, and any other code falls
// back to the exception's own message.
std::string ComErrorDescription(const EOleSysError& error) {
    switch (static_cast<uint32_t>(error.ErrorCode())) {
        case 0x8000FFFF: return MainTranslateText("Indicates an unexpected error occurred");
        case 0x80040110: return MainTranslateText("Indicates this class cannot be created as part of an aggregate");
        case 0x80040154:
            return MainTranslateText("Indicates that a specified class is not registered in the registration database");
        case 0x8007000E: return MainTranslateText("Out of memory");
        case 0x80070057: return MainTranslateText("Indicates one or more arguments are invalid");
        case 0: return "";
        default: return error.what();
    }
}

// The first %s takes the component name and the second the error text; both the internet-shortcut
// failure and the general exception handler use it.
const char* const kNotInstalledText = "The TCustomInstallShellLink %s name could not be installed. The following error was reported %s";

// The shortcut name of a location: the text after its protocol prefix,
// for "HTTP://" and "FTP://" addresses (in any case).
std::string AddressLinkName(const std::string& location) {
    const std::string upper = UpperCase(location);
    for (const char* prefix : {"HTTP://", "FTP://"}) {
        const size_t at = upper.find(prefix);
        if (at != std::string::npos) return location.substr(at + std::string(prefix).size()) + ".URL";
    }
    return "";
}

}  // namespace

TMainLinkGroup* MainLinkGroup() { return mainGroup; }
const std::vector<TSubLinkGroup*>& SubLinkGroups() { return SubGroups(); }

// ---- Groups ------------------------------------------------------------------

TCustomShellLinkGroup::TCustomShellLinkGroup(TComponent* owner) : TInstallObject(owner) {}

// The argument is discarded, so an assigned specifier never sticks and the class's fixed one is
// restored.
void TCustomShellLinkGroup::SetDestDirType(TCustomPathSpecifier* specifier) {
    (void)specifier;
    SetDefaultDestDirType(FixedDestDirType());
}

// Re-applied after a container change so that the fixed base survives whatever the base setter
// does.
void TCustomShellLinkGroup::SetContainer(TInstallContainer* value) {
    TInstallObject::SetContainer(value);
    SetDefaultDestDirType(FixedDestDirType());
}

void TCustomShellLinkGroup::ObjectDestroyed(TInstallContainer* object) {
    if (object != nullptr && object == Container()) {
        // Returns at once because the object has just been freed, and no member may be touched
        // after that.
        Free(this);
        return;
    }
    TInstallObject::ObjectDestroyed(object);
}

void TCustomShellLinkGroup::InstallObjects() {
    // Helpers hear of the folder before it is created, so they can change the destination before
    // ForceDirectories reads GetDestPath.
    SendToHelpers(this, hmBeforeLinkFolder, nullptr);
    ForceDirectories(GetDestPath());
    TInstallObject::InstallObjects();
}

TMainLinkGroup::TMainLinkGroup(TComponent* owner) : TCustomShellLinkGroup(owner) {
    // Throws before registering, so a failed second group leaves the existing main group in place.
    if (mainGroup != nullptr) throw IEShellLinkGroup("You can only have one TMainLinkGroup component in your project");
    mainGroup = this;
    SetDefaultDestDirType(FixedDestDirType());
    TInstallDriver* driver = InstallDriver();
    // Without an install driver the folder falls back to a placeholder name.
    SetDestDir(driver != nullptr ? "\\" + driver->ProductName() : "\\MainFolderName");
}

TMainLinkGroup::~TMainLinkGroup() {
    // Compared first so that destroying an unregistered instance never clears the live main group.
    if (mainGroup == this) mainGroup = nullptr;
}

TCustomPathSpecifier* TMainLinkGroup::FixedDestDirType() const {
    return StandardPathSpecifiers().FindByClass<TpsProgramMenu>();
}

TSubLinkGroup::TSubLinkGroup(TComponent* owner) : TCustomShellLinkGroup(owner) {
    if (mainGroup == nullptr)
        throw IEShellLinkGroup("To create a TInstallMainLink you must first have a TMainLinkGroup component in your project");
    SetContainer(mainGroup);
    SetDestDir("\\ASubGroup");
    // Appended last, so the list keeps creation order; TInstallSubLink places new links in the
    // front entry.
    SubGroups().push_back(this);
}

TSubLinkGroup::~TSubLinkGroup() {
    auto& groups = SubGroups();
    // Erase-remove drops every occurrence of this group.
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

void TSubLinkGroup::SetContainer(TInstallContainer* value) {
    // A null value is let through so the group can be detached.
    if (value != nullptr && dynamic_cast<TMainLinkGroup*>(value) == nullptr)
        throw IEInstallShellLink(
            "The TMainLinkGroup component must be the Container for TInstallMainLink and TSubLinkGroup components");
    TCustomShellLinkGroup::SetContainer(value);
}

TCustomPathSpecifier* TSubLinkGroup::FixedDestDirType() const {
    return StandardPathSpecifiers().FindByClass<TpsContainerDestDir>();
}

// ---- Links -------------------------------------------------------------------

TCustomInstallShellLink::TCustomInstallShellLink(TComponent* owner) : TInstallObject(owner) {
    // At most one psObjectLink specifier is created per form or data module, with the form as
    // owner; if naming it throws, it is freed and the error rethrown.
    if (IsFormOrDataModule(owner) && PathSpecifiers().Find<TpsObjectLink>() == nullptr) {
        auto* specifier = new TpsObjectLink(owner);
        try {
            specifier->SetName(specifier->DefaultName());
        } catch (...) {
            Free(specifier);
            throw;
        }
    }
}

void TCustomInstallShellLink::SetLinkName(const std::string& value) {
    const std::string previous = linkName_;
    linkName_ = value;
    // While loading, the raw value is kept and nothing more is done.
    if (IsLoading()) return;
    for (char& c : linkName_)
        if (std::string("\"*/<>?|").find(c) != std::string::npos) c = '_';
    // A name that is blank after trimming is stored as it is.
    if (Trim(linkName_).empty()) return;
    const std::string extension = UpperCase(ExtractFileExt(value));
    // Extensions are compared upper-cased. A ".URL" name drops the object target, and any other
    // name than ".LNK" keeps the previous name's extension: previous "App.lnk" with new "Tool.exe"
    // gives "Tool.lnk", while previous "" with "Readme" gives "Readme.LNK".
    if (extension == ".URL") {
        objectLink_ = nullptr;
    } else if (extension != ".LNK") {
        const std::string previousExtension = ExtractFileExt(previous);
        linkName_ = ChangeFileExt(linkName_, previousExtension.empty() ? ".LNK" : previousExtension);
    }
}

void TCustomInstallShellLink::SetObjectLink(TInstallContainer* value) {
    if (IsLoading()) {
        objectLink_ = value;
        return;
    }
    if (value == nullptr) {
        objectLink_ = nullptr;
        objectLocationType_ = nullptr;
        return;
    }
    // The link's target becomes the object's installed location, so the free-form location is
    // emptied.
    objectLocationType_ = PathSpecifiers().FindByClass<TpsObjectLink>();
    FreeNotification(objectLocationType_);
    objectLocation_.clear();
    if (auto* file = dynamic_cast<TCustomInstallFile*>(value))
        SetLinkName(ChangeFileExt(file->DestName(), ".lnk"));
    else if (auto* directory = dynamic_cast<TInstallDirectory*>(value))
        SetLinkName(directory->Description() + ".lnk");
    else
        SetLinkName(value->Name() + ".lnk");
    // With no container yet, the link is placed in the target object itself.
    if (Container() == nullptr) SetContainer(value);
    objectLink_ = value;
}

void TCustomInstallShellLink::SetObjectLocationType(TCustomPathSpecifier* value) {
    if (!IsLoading() && value != nullptr) {
        // CheckObject throws when the specifier rejects this link; psObjectLink, for example,
        // requires an ObjectLink.
        value->CheckObject(this);
        if (dynamic_cast<TpsObjectLink*>(value) != nullptr) objectLocation_.clear();
    }
    // Registered for free notification so that Notification clears the pointer when the specifier
    // is destroyed.
    if (value != nullptr) FreeNotification(value);
    objectLocationType_ = value;
}

void TCustomInstallShellLink::SetObjectLocation(const std::string& value) {
    objectLocation_ = value;
    if (IsLoading()) return;
    if (dynamic_cast<TpsObjectLink*>(objectLocationType_) != nullptr) objectLocation_.clear();
    const std::string trimmed = UpperCase(Trim(linkName_));
    if (!trimmed.empty() && trimmed != ".LNK") return;
    const std::string address = AddressLinkName(value);
    SetLinkName(!address.empty() ? address : ChangeFileExt(ExtractFileName(value), ""));
}

std::string TCustomInstallShellLink::GetObjectLocation() {
    // The specifier's path and the location are joined with no separator between them.
    if (objectLocationType_ != nullptr) return objectLocationType_->GetPath(this) + objectLocation_;
    return ExcludeTrailingBackslash(objectLocation_);
}

// AddTrailingBackslash prevents a doubled separator when the destination already ends in one.
std::string TCustomInstallShellLink::LinkFilePath() { return AddTrailingBackslash(GetDestPath()) + linkName_; }

void TCustomInstallShellLink::CreateShellLinkFile() {
    try {
        const std::string folder = ExcludeTrailingBackslash(GetDestPath());
        ForceDirectories(folder);
        const std::string arguments = ExpandMetaVariables(parameters_, this);
        const std::string target = GetObjectLocation();
        win32::ShellLink link;
        OleCheck(link.SetPath(target));
        OleCheck(link.SetHotkey(hotKey_));
        OleCheck(link.SetArguments(arguments));
        // The working directory is the folder that holds the target.
        OleCheck(link.SetWorkingDirectory(ExcludeTrailingBackslash(ExtractFilePath(target))));
        // The file name passes through a buffer of MAX_PATH UTF-16 characters.
        const std::string fileName = LinkFilePath();
        // A name of 260 or more UTF-16 characters is turned into E_INVALIDARG here, so it reaches
        // the COM handler below instead of failing inside Save.
        if (win32::MultiByteToWideChar(win32::CP_ACP, fileName).size() >= 260) OleCheck(win32::E_INVALIDARG);
        OleCheck(link.Save(fileName, true));
    } catch (const EOleSysError& error) {
        throw IEInstallShellLink(
            "The TCustomInstallShellLink %s name could not be installed. The following error was reported %s. Error code %d",
            {Name(), ComErrorDescription(error), static_cast<int32_t>(error.ErrorCode())});
    } catch (const IEInstallShellLink&) {
        throw;
    } catch (const Exception& error) {
        throw IEInstallShellLink(kNotInstalledText, {Name(), std::string(error.what())});
    }
}

void TCustomInstallShellLink::CreateInternetShortcut() {
    ForceDirectories(ExcludeTrailingBackslash(GetDestPath()));
    // Writes the raw ObjectLocation without any specifier path; on failure the message is built
    // from the system error.
    if (!win32::WritePrivateProfileString("InternetShortcut", std::string("URL"), objectLocation_, LinkFilePath()))
        throw IEInstallShellLink(kNotInstalledText, {Name(), win32::SystemErrorMessage(win32::GetLastError())});
}

void TCustomInstallShellLink::InstallObjects() {
    if (Trim(linkName_).empty())
        throw IEInstallShellLink("The LinkName is blank for %s and therefore could not be installed", {Name()});
    if (objectLink_ != nullptr) {
        // A target not installed in this run produces no shortcut and skips the base install step.
        if (!objectLink_->Processed()) return;
        if (dynamic_cast<TUninstallEXE*>(objectLink_) != nullptr) {
            TInstallDriver* driver = InstallDriver();
            if (driver == nullptr)
                throw IEInstallShellLink("%s cannot perform operation because there is no TInstall component", {Name()});
            // Any Parameters set by the user are replaced with the product name for an uninstaller
            // link.
            parameters_ = driver->ProductName();
        }
        // A group target's folder is created first, so the shortcut points at an existing
        // directory.
        if (auto* group = dynamic_cast<TCustomShellLinkGroup*>(objectLink_)) ForceDirectories(group->GetDestPath());
    }
    if (UpperCase(ExtractFileExt(linkName_)) == ".URL") {
        CreateInternetShortcut();
    } else if (method_ == mtShellLinkInterface) {
        CreateShellLinkFile();
    } else {
        // In auto-detect mode only the listed systems get a .LNK; any other system value creates
        // nothing but still reaches the base step.
        switch (CurrentOS()) {
            case oswin95: case oswinNT: case oswin98: case oswinME: case oswin2K: case oswinXP:
                CreateShellLinkFile();
                break;
            default:
                break;
        }
    }
    TInstallObject::InstallObjects();
}

void TCustomInstallShellLink::WriteUninstallInfo(const std::string& key) {
    // The path is written only once, even when this method runs again for the same key.
    if (UninstallListsHold(AddTrailingBackslash(key) + "Files", LinkFilePath())) return;  // recorded before
    for (int attempt = 0;; ++attempt) {
        // Tries "Files", then "Files1" to "Files99". If Entries is "3", "File4" is written and
        // Entries becomes "4"; the count is raised only after the File value was written.
        const std::string list = AddTrailingBackslash(key) + "Files" + (attempt == 0 ? "" : IntToStr(attempt));
        int32_t count = 0;
        try {
            count = StrToInt(ReadRegistryString(hkLocalMachine, list, "Entries", "0"));
            WriteRegistryString(hkLocalMachine, list, "File" + IntToStr(count + 1), LinkFilePath());
        } catch (const Exception&) {
            // After the hundredth failing list, the last exception propagates.
            if (attempt + 1 >= kFileListAttempts) throw;
            continue;
        }
        WriteRegistryString(hkLocalMachine, list, "Entries", IntToStr(count + 1));
        return;
    }
}

void TCustomInstallShellLink::ObjectDestroyed(TInstallContainer* object) {
    if (object != nullptr && (object == objectLink_ || object == Container())) {
        // The target pointer is cleared before the link frees itself, and nothing is touched after
        // Free.
        objectLink_ = nullptr;
        Free(this);
        return;
    }
    TInstallObject::ObjectDestroyed(object);
}

void TCustomInstallShellLink::Notification(TComponent* component, TOperation operation) {
    TInstallObject::Notification(component, operation);
    if (operation == opRemove && component == objectLocationType_) objectLocationType_ = nullptr;
}

TInstallSubLink::TInstallSubLink(TComponent* owner) : TCustomInstallShellLink(owner) {
    if (SubGroups().empty())
        throw IEInstallShellLink(
            "To create a TInstallSubLink you must first have at least one TSubLinkGroup component in your project");
    // A new link always starts in the first sub-folder created.
    SetContainer(SubGroups().front());
}

void TInstallSubLink::SetContainer(TInstallContainer* value) {
    if (value != nullptr && dynamic_cast<TSubLinkGroup*>(value) == nullptr)
        throw IEInstallShellLink("A TSubLinkGroup component must be the Container for TInstallSubLink components");
    TCustomInstallShellLink::SetContainer(value);
}

// ---- psObjectLink ------------------------------------------------------------

TpsObjectLink::TpsObjectLink(TComponent* owner) : TStandardPathSpecifier(owner) { SetDefaultName("psObjectLink"); }

void TpsObjectLink::CheckObject(TComponent* object) {
    auto* link = dynamic_cast<TCustomInstallShellLink*>(object);
    // A null object is reported with an empty name.
    if (link == nullptr)
        throw IEPathSpecifier("%s must be a %s to use the %s path specifier",
                              {object != nullptr ? object->Name() : std::string(), "TCustomInstallShellLink", "psObjectLink"});
    if (link->ObjectLink() == nullptr)
        throw IEPathSpecifier("Cannot use ddObjectLink for %s unless you assign a value to ObjectLink", {link->Name()});
}

std::string TpsObjectLink::GetPath(TComponent* object) {
    CheckObject(object);
    // CheckObject has already confirmed the type and a non-null ObjectLink, so the static_cast
    // holds.
    TInstallContainer* linked = static_cast<TCustomInstallShellLink*>(object)->ObjectLink();
    if (auto* file = dynamic_cast<TCustomInstallFile*>(linked))
        return ExcludeTrailingBackslash(AddTrailingBackslash(file->GetDestPath()) + file->DestName());
    // A directory target is returned without its trailing backslash.
    return ExcludeTrailingBackslash(linked->GetDestPath());
}
