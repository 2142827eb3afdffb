#include "integration/cmp_TUninstallEXE.h"

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "paths/routines_Registry.h"
#include "support/routines_Strings.h"
#include "vcl/system/strutils.h"

namespace {

// The installed path of a file value, or nothing when the file is not set
// or was not installed in this run.
std::string InstalledPath(TCustomInstallFile* file) {
    if (file == nullptr || !file->Processed()) return "";
    return AddTrailingBackslash(file->GetDestPath()) + file->DestName();
}

}  // namespace

void TControlPanelExtensionInformation::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TControlPanelExtensionInformation*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    DisplayIcon = other->DisplayIcon;
    HelpLink = other->HelpLink;
    HelpTelephone = other->HelpTelephone;
    ReadMe = other->ReadMe;
    URLInfoAbout = other->URLInfoAbout;
    ProductID = other->ProductID;
    URLUpdateInfo = other->URLUpdateInfo;
    Comments = other->Comments;
    Contact = other->Contact;
}

TUninstallEXE::TUninstallEXE(TComponent* owner) : TCustomInstallFile(owner) { SetNet(true); }

TUninstallEXE::~TUninstallEXE() {
    if (TInstallDriver* driver = InstallDriver()) driver->UninstallerRemoved();
}

void TUninstallEXE::WriteUninstallInfo(const std::string& key) {
    TInstallDriver* driver = InstallDriver();
    if (driver == nullptr)
        throw IEUninstallEXE(
            "%s could not write information about the uninstall to the registry because there was no TInstall component",
            {Name()});
    const std::string product = Trim(driver->ProductName());
    const TControlPanelExtensionInformation none;
    const TControlPanelExtensionInformation& extra =
        driver->Win2KExtendedInformation() != nullptr ? *driver->Win2KExtendedInformation() : none;
    const auto write = [&](const char* name, const std::string& value) {
        if (!value.empty()) WriteRegistryString(hkLocalMachine, key, name, value);
    };
    WriteRegistryString(hkLocalMachine, key, "DisplayName", product);
    WriteRegistryString(hkLocalMachine, key, "UninstallString",
                        AddTrailingBackslash(GetDestPath()) + DestName() + " " + product);
    write("Comments", extra.Comments);
    write("Contact", extra.Contact);
    write("DisplayIcon", InstalledPath(extra.DisplayIcon));
    write("DisplayVersion", driver->Version());
    write("HelpLink", extra.HelpLink);
    write("HelpTelephone", extra.HelpTelephone);
    write("Publisher", driver->CompanyName());
    write("ProductID", extra.ProductID);
    write("Readme", InstalledPath(extra.ReadMe));
    write("URLInfoAbout", extra.URLInfoAbout);
    write("URLUpdateInfo", extra.URLUpdateInfo);
    write("RegCompany", driver->RegistrationCompany());
    write("RegOwner", driver->RegistrationOwner());
    // The uninstaller's own file is recorded like every installed file, so
    // that it goes (at the restart after it ran) with its folder; a product
    // without a name has no key of its own to hold the record.
    if (!product.empty()) TCustomInstallFile::WriteUninstallInfo(key);
}
