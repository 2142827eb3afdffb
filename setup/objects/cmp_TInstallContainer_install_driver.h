#pragma once
// TInstallDriver: what the object model and the path specifiers ask of the
// install driver (TCustomInstall, the root of the tree), which derives from
// it. There is at most one in a running setup; InstallDriver() finds it
// among the live containers on every call.

#include <string>

#include "objects/cmp_TInstallContainer_file_container.h"

class TControlPanelExtensionInformation;

// Broadcasts the install driver sends to the objects attached to it (the
// dialog managers and dialogs react to them), besides the object model's.
enum : int32_t {
    hmBeforeReadArchiveInfo = -984,
    hmAfterReadArchiveInfo = -983,
    hmAfterInitialized = -986,
    hmBeforeInstall = -980,   // dmBeforeInstall managers run their wizard
    hmReboot = -987,          // before a restart
    hmNotifyGoodInstall = -995,
    hmAfterGoodInstall = -979,
    hmNotifyBadInstall = -994,
    hmAfterBadInstall = -978,
    hmRegistration = -962,    // never sent by this system
};

class TInstallDriver : public TFileContainer {
public:
    explicit TInstallDriver(TComponent* owner) : TFileContainer(owner, false) {}
    std::string ClassName() const override { return "TInstallDriver"; }

    // An installation is running (objects then wait for their container).
    virtual bool IsInstalling() const = 0;
    // Information.ProductName, the name of the uninstall key, and the
    // other two fields of the installation's information.
    virtual std::string ProductName() const = 0;
    virtual std::string CompanyName() const = 0;
    virtual std::string Version() const = 0;
    // The registration's company and owner, and the extra Add/Remove
    // Programs values (win2KExtendedInformation; nullptr when none).
    virtual std::string RegistrationCompany() const = 0;
    virtual std::string RegistrationOwner() const = 0;
    virtual TControlPanelExtensionInformation* Win2KExtendedInformation() const = 0;
    // The directory the user ran the setup from, without trailing backslash.
    virtual std::string InstallSourceDir() const = 0;
    // The setup runs from a self-extracting file (the "-e" switch), and the
    // switch's value.
    virtual bool SelfExtracting() const = 0;
    virtual std::string SelfExtractingName() const = 0;
    virtual TDistributeType DistributeType() const = 0;
    // The computer must restart at the end of the run (install files set it
    // when a file in use is replaced at restart).
    virtual bool Reboot() const = 0;
    virtual void SetReboot(bool reboot) = 0;
    // Records unfinished business for the run after the restart: kind 0 a
    // component whose CompleteAfterRestart must run, kind 1 a file to
    // delete.
    virtual void AddUnfinished(const std::string& name, int32_t kind) = 0;
    // The user pressed a Cancel button: fires OnUserAbort with QuitOut true
    // and returns QuitOut (false keeps the setup running).
    virtual bool AskUserAbort() = 0;
    // The picture of the wizard pages that have none of their own, which a
    // page's TPicture takes by Assign (a TPicture, or a TGraphicSource that
    // the non-visual install holds; nullptr when the driver has none; an
    // empty picture shows nothing).
    virtual const TPersistent* DialogThemeBitmap() const = 0;
    // The component that installs the uninstall program is being destroyed:
    // the build settings stop adding an uninstaller by themselves
    // (AddUninstallOnCreate).
    virtual void UninstallerRemoved() = 0;
};

// The install driver's distribute type; without a driver the files marked
// Net come from their net locations (dtTraditionalNet).
TDistributeType CurrentDistributeType();

// The live install driver, or nullptr.
TInstallDriver* InstallDriver();
