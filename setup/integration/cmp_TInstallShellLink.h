#pragma once
// Start-menu folders and shortcuts of an installation.
//
// TMainLinkGroup is the program folder (at most one, below the Start menu's
// Programs folder: DestDirType is always psProgramMenu); TSubLinkGroup is a
// folder inside it (always psContainerDestDir, its container the main
// group); TInstallSubLink is a shortcut inside a sub-folder. Groups install
// before links (kinds 7000 and 8000): a group broadcasts hmBeforeLinkFolder
// and creates its folder; a link writes a .LNK file through the shell link
// object, or for a name ending in ".URL" an internet shortcut
// ([InternetShortcut] URL=...), and records its file in the product's
// "Files" list for the uninstaller.
//
// A link points at an install object (ObjectLink, through the psObjectLink
// specifier: the object's installed location) or at a free location
// (ObjectLocation after ObjectLocationType's path). A link to an object
// that was not installed in this run creates nothing but is still recorded.
// A link to the uninstaller (TUninstallEXE) passes the product name as its
// argument.
//
// Setter side effects (link names derived from targets, forbidden
// characters replaced, extensions kept) apply only outside loading.

#include <cstdint>
#include <string>
#include <vector>

#include "objects/cmp_TInstallContainer.h"
#include "paths/cmp_TPathSpecifier.h"
#include "support/IException.h"

class IEShellLinkGroup : public IException {
public:
    using IException::IException;
};
class IEInstallShellLink : public IException {
public:
    using IException::IException;
};

// Broadcast by a link group before it creates its folder, so that a folder
// dialog attached to it can let the user change the folder.
enum : int32_t { hmBeforeLinkFolder = -991 };

enum TMethodType { mtAutoDetect, mtShellLinkInterface };

class TCustomShellLinkGroup : public TInstallObject {
public:
    explicit TCustomShellLinkGroup(TComponent* owner);
    std::string ClassName() const override { return "TCustomShellLinkGroup"; }
    int32_t KindNumber() const override { return 7000; }
    // Ignores the value: a group's base is fixed by its class.
    void SetDestDirType(TCustomPathSpecifier* specifier) override;
    void SetContainer(TInstallContainer* value) override;
    // The group destroys itself with its container.
    void ObjectDestroyed(TInstallContainer* object) override;
    void InstallObjects() override;

protected:
    virtual TCustomPathSpecifier* FixedDestDirType() const = 0;
};

class TMainLinkGroup : public TCustomShellLinkGroup {
public:
    // IEShellLinkGroup when a main group exists already.
    explicit TMainLinkGroup(TComponent* owner);
    ~TMainLinkGroup() override;
    std::string ClassName() const override { return "TMainLinkGroup"; }

protected:
    TCustomPathSpecifier* FixedDestDirType() const override;
};

class TSubLinkGroup : public TCustomShellLinkGroup {
public:
    // IEShellLinkGroup without a main group.
    explicit TSubLinkGroup(TComponent* owner);
    ~TSubLinkGroup() override;
    std::string ClassName() const override { return "TSubLinkGroup"; }
    // The container must be the main group (or nothing).
    void SetContainer(TInstallContainer* value) override;

protected:
    TCustomPathSpecifier* FixedDestDirType() const override;
};

// The live main group (nullptr when none) and the live sub-folders in the
// order they were created.
TMainLinkGroup* MainLinkGroup();
const std::vector<TSubLinkGroup*>& SubLinkGroups();

class TCustomInstallShellLink : public TInstallObject {
public:
    explicit TCustomInstallShellLink(TComponent* owner);
    std::string ClassName() const override { return "TCustomInstallShellLink"; }
    int32_t KindNumber() const override { return 8000; }

    uint16_t HotKey() const { return hotKey_; }
    void SetHotKey(uint16_t value) { hotKey_ = value; }
    const std::string& LinkName() const { return linkName_; }
    virtual void SetLinkName(const std::string& value);
    TMethodType Method() const { return method_; }
    void SetMethod(TMethodType value) { method_ = value; }
    TInstallContainer* ObjectLink() const { return objectLink_; }
    virtual void SetObjectLink(TInstallContainer* value);
    const std::string& ObjectLocation() const { return objectLocation_; }
    virtual void SetObjectLocation(const std::string& value);
    TCustomPathSpecifier* ObjectLocationType() const { return objectLocationType_; }
    virtual void SetObjectLocationType(TCustomPathSpecifier* value);
    const std::string& Parameters() const { return parameters_; }
    void SetParameters(const std::string& value) { parameters_ = value; }

    // The link's target: ObjectLocationType's path followed by
    // ObjectLocation, else ObjectLocation without one trailing backslash.
    virtual std::string GetObjectLocation();
    // GetDestPath, a backslash, LinkName.
    std::string LinkFilePath();

    virtual void CreateShellLinkFile();
    virtual void CreateInternetShortcut();
    void InstallObjects() override;
    void WriteUninstallInfo(const std::string& key) override;
    // The link destroys itself with its container or its ObjectLink.
    void ObjectDestroyed(TInstallContainer* object) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    uint16_t hotKey_ = 0;
    std::string linkName_;
    TMethodType method_ = mtAutoDetect;
    TInstallContainer* objectLink_ = nullptr;
    std::string objectLocation_;
    TCustomPathSpecifier* objectLocationType_ = nullptr;
    std::string parameters_;
};

class TInstallSubLink : public TCustomInstallShellLink {
public:
    // IEInstallShellLink without a sub-folder; a new link goes into the
    // first sub-folder.
    explicit TInstallSubLink(TComponent* owner);
    std::string ClassName() const override { return "TInstallSubLink"; }
    // The container must be a TSubLinkGroup (or nothing).
    void SetContainer(TInstallContainer* value) override;
};

// psObjectLink: the installed location of a link's ObjectLink (for an
// install file the file itself, otherwise the object's destination).
class TpsObjectLink : public TStandardPathSpecifier {
public:
    explicit TpsObjectLink(TComponent* owner);
    std::string ClassName() const override { return "TpsObjectLink"; }
    void CheckObject(TComponent* object) override;
    std::string GetDescription() override { return "Path of the file or file group in the ObjectLink property"; }
    std::string GetShortName() override { return GetDescription(); }
    std::string GetPath(TComponent* object) override;
};
