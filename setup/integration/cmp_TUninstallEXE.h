#pragma once
// TUninstallEXE: the install file of the uninstall program ("uninstall.exe")
// that also registers the product with Add/Remove Programs.
//
// Once its file is installed, its uninstall record is the Add/Remove entry,
// in the product's uninstall key (HKEY_LOCAL_MACHINE, named after the
// product name as given), string values in this order:
//   DisplayName      the product name, trimmed                     always
//   UninstallString  the uninstaller's folder, "\", its DestName, a blank,
//                    the trimmed product name (unquoted)            always
//   Comments, Contact                                              when set
//   DisplayIcon      the DisplayIcon file's installed path   when installed
//   DisplayVersion   the installation's version                    when set
//   HelpLink, HelpTelephone                                        when set
//   Publisher        the installation's company                    when set
//   ProductID                                                      when set
//   Readme           the ReadMe file's installed path        when installed
//   URLInfoAbout, URLUpdateInfo                                    when set
//   RegCompany, RegOwner  the installation's registration          when set
// A file value is written only when its file was installed in this run.
// The uninstaller's own file is recorded in the key's file list as every
// installed file is, so that removing the product removes it too.
// Net is True for this component; Uninstall cannot be switched off.

#include <string>

#include "objects/cmp_TInstallContainer_install_file.h"
#include "support/IException.h"
#include "vcl/classes/persistent.h"

class IEUninstallEXE : public IException {
public:
    using IException::IException;
};

// The extra Add/Remove Programs values of newer Windows versions (the
// install's win2KExtendedInformation). The file references are not owned.
class TControlPanelExtensionInformation : public TPersistent {
public:
    std::string ClassName() const override { return "TControlPanelExtensionInformation"; }
    void Assign(const TPersistent* source) override;

    TCustomInstallFile* DisplayIcon = nullptr;
    std::string HelpLink;
    std::string HelpTelephone;
    TCustomInstallFile* ReadMe = nullptr;
    std::string URLInfoAbout;
    std::string ProductID;
    std::string URLUpdateInfo;
    std::string Comments;
    std::string Contact;
};

class TUninstallEXE : public TCustomInstallFile {
public:
    explicit TUninstallEXE(TComponent* owner);
    // Tells the install driver, which then clears AddUninstallOnCreate of
    // its build settings.
    ~TUninstallEXE() override;
    std::string ClassName() const override { return "TUninstallEXE"; }

    // Writes the Add/Remove entry into `key` (below HKEY_LOCAL_MACHINE);
    // IEUninstallEXE without an install component.
    void WriteUninstallInfo(const std::string& key) override;
};
