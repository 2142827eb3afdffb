#pragma once
// TBaseDuringCopyForm: the base of the progress windows a dmDuringCopyFiles
// manager shows while files are copied. They are modeless, fed by
// UpdateProgress, and their Cancel (CancelCopy) asks the install component
// and on yes sets the abort flags that the copy and download loops poll.

#include "wizard/dlgcmp_TDialogManager.h"
#include "wizard/ordlg_BaseQuorvelForm.h"

class TFileStatusParameter;
class TDownloadStatusParameter;

class TBaseDuringCopyForm : public TBaseQuorvelForm {
public:
    // DM is the default dmDuringCopyFiles manager.
    explicit TBaseDuringCopyForm(TComponent* owner);
    std::string ClassName() const override { return "TBaseDuringCopyForm"; }

    TDialogManager* DM() const { return dm_; }
    void SetDM(TDialogManager* manager);

    // Asks AskUserAbort (yes without an install component); on yes sets
    // the archive engine's and the net download's abort flags and the
    // window's modal result mrCancel.
    virtual void CancelCopy();
    // One of the two is given; nothing here.
    virtual void UpdateProgress(TFileStatusParameter* fileStatus, TDownloadStatusParameter* downloadStatus) {
        (void)fileStatus;
        (void)downloadStatus;
    }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDialogManager* dm_ = nullptr;
};

// True when the user confirms the cancel through the install component's
// AskUserAbort, or when there is no install component.
bool UserConfirmsAbort();
