#pragma once
// TDialogManager: shows the dialogs of one moment of the installation as
// one wizard window. The moment is the manager's ManagerType; when the
// install component broadcasts it (before the installation, after a good
// or a bad one, before a restart), the manager collects the registered
// pages meant for it, sorts them by Order and runs the wizard modally
// (RunDialogs); Cancel ends it with EAIUserAbort. A dmDuringCopyFiles
// manager opens the registered progress windows on the first status
// broadcast of an operation, feeds them every file and download status and
// closes them when the operation ends.
//
// Broadcasts reach only the objects attached to their sender, so a manager
// that is to react to the install run has the install component as its
// Container. Only one manager runs a wizard at a time (the current
// manager).
//
// In an unattended run (UnattendedRun() of support/routines_API.h: no
// display, or the administrator asked for no windows) no wizard, page,
// progress or status window is shown, every page keeps the values the
// installation already has, and nobody can cancel.

#include <cstdint>
#include <string>
#include <vector>

#include "objects/cmp_TInstallContainer.h"
#include "wizard/routines_DialogPlacement.h"

class TCustomBaseInstallDlg;
class TBaseDuringCopyForm;
class TFileStatusParameter;
class TDownloadStatusParameter;
class TDiskParameter;
class TCustomInstallFile;

enum TManagerType : uint8_t {
    dmBeforeInstall,
    dmAfterGoodInstall,
    dmAfterBadInstall,
    dmDuringCopyFiles,
    dmChangeDisk,
    dmReboot,
    dmRegistration,
    dmUninstall,
};

class TDialogManager : public TInstallObject {
public:
    explicit TDialogManager(TComponent* owner);
    ~TDialogManager() override;
    std::string ClassName() const override { return "TDialogManager"; }
    int32_t KindNumber() const override { return knDialog; }

    // The wizard window's size and where it goes (routines_DialogPlacement).
    int32_t Height() const { return height_; }
    void SetHeight(int32_t value) { height_ = value; }
    int32_t Width() const { return width_; }
    void SetWidth(int32_t value) { width_ = value; }
    TManagerType ManagerType() const { return managerType_; }
    void SetManagerType(TManagerType value) { managerType_ = value; }
    TQuorvelDialogPosition Position() const { return position_; }
    void SetPosition(TQuorvelDialogPosition value) { position_ = value; }
    int32_t RelativeLeftOffset() const { return relativeLeftOffset_; }
    void SetRelativeLeftOffset(int32_t value) { relativeLeftOffset_ = value; }
    int32_t RelativeTopOffset() const { return relativeTopOffset_; }
    void SetRelativeTopOffset(int32_t value) { relativeTopOffset_ = value; }

    // Shows this manager's wizard modally; nothing when no page is meant
    // for it. EAIUserAbort when the user cancels.
    virtual void RunDialogs();
    // A new disk is wanted (hmNewDisk): shows the first registered
    // change-disk form; none is registered in this program.
    virtual void ChangeDisk(TObject* po);
    // The dialogs that name this manager. A nil dialog raises "Cannot add a
    // NIL Dialog to the Dialog Manager %s".
    virtual void AddDialog(TCustomBaseInstallDlg* dialog);
    virtual void RemoveDialog(TCustomBaseInstallDlg* dialog);
    const std::vector<TCustomBaseInstallDlg*>& Dialogs() const { return dialogs_; }

    void ObjectDestroyed(TInstallContainer* object) override;
    // Reacts to the broadcast of its type (see the class comment); a status
    // broadcast without a parameter object, or with one of another class,
    // raises IException naming the manager.
    void ReceiveMessage(TObject* sender, int32_t code, TObject* po) override;

    // The progress windows open now.
    const std::vector<TBaseDuringCopyForm*>& ProgressWindows() const { return progressWindows_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void OpenProgressWindows();
    void UpdateProgressWindows(TFileStatusParameter* fileStatus, TDownloadStatusParameter* downloadStatus);
    void CloseProgressWindows();

    int32_t height_ = 395;
    TManagerType managerType_ = dmBeforeInstall;
    TQuorvelDialogPosition position_ = qdpCenter;
    int32_t relativeLeftOffset_ = 0;
    int32_t relativeTopOffset_ = 0;
    int32_t width_ = 478;
    std::vector<TBaseDuringCopyForm*> progressWindows_;
    std::vector<TCustomBaseInstallDlg*> dialogs_;
};

// A change-disk form (registered in ChangeDiskFormRegistry) takes the disk
// wanted and the install file that wants it before it is shown.
class TChangeDiskReceiver {
public:
    virtual ~TChangeDiskReceiver() = default;
    virtual void SetDiskParameter(TCustomInstallFile* file, TDiskParameter* disk) = 0;
};

// The manager whose wizard runs now, or nullptr.
TDialogManager* CurrentDialogManager();
// The first live manager of `type` whose Container is the install
// component, or nullptr: the default manager of dialogs and pages.
TDialogManager* DefaultDialogManager(TManagerType type);
