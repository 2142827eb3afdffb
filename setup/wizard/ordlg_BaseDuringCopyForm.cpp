/*
 * Serves as the base of the copy-progress windows. The constructor binds DM to the default
 * dmDuringCopyFiles manager, SetDM and Notification keep that pointer current through free
 * notifications, and CancelCopy asks first before raising the shared abort flags.
 */
#include "wizard/ordlg_BaseDuringCopyForm.h"

#include "archive/cmp_TQrvlCompress.h"
#include "net/cmp_TNetInstallLocation.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_registries.h"

bool UserConfirmsAbort() {
    TInstallDriver* driver = InstallDriver();
    return driver == nullptr || driver->AskUserAbort();
}

TBaseDuringCopyForm::TBaseDuringCopyForm(TComponent* owner) : TBaseQuorvelForm(owner) {
    SetDM(DefaultDialogManager(dmDuringCopyFiles));
}

void TBaseDuringCopyForm::SetDM(TDialogManager* manager) {
    // The old manager's notification is dropped first, so only the current manager can clear dm_
    // when it is freed.
    if (dm_ != nullptr) dm_->RemoveFreeNotification(this);
    dm_ = manager;
    if (dm_ != nullptr) dm_->FreeNotification(this);
}

void TBaseDuringCopyForm::Notification(TComponent* component, TOperation operation) {
    TBaseQuorvelForm::Notification(component, operation);
    // Clearing dm_ here keeps DM from returning a manager that has been freed.
    if (operation == opRemove && component != nullptr && component == dm_) dm_ = nullptr;
}

void TBaseDuringCopyForm::CancelCopy() {
    if (!UserConfirmsAbort()) return;
    SharedArchiveEngine().SetAbort(true);
    NetDownloadAborted = true;
    SetModalResult(mrCancel);
}
