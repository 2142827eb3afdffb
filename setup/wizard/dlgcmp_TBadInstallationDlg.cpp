/*
 * Binds the failed-installation page form to the dmAfterBadInstall default manager, the
 * hmNotifyBadInstall stand-alone code and order 10.
 */
#include "wizard/dlgcmp_TBadInstallationDlg.h"

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "wizard/ordlg_BadInstallForm.h"

TBadInstallationDlg::TBadInstallationDlg(TComponent* owner) : TBaseInstallDlg(owner, TBadInstallForm::FormClass(), dmAfterBadInstall, hmNotifyBadInstall, 10) {}

const TFormClass& TBadInstallationDlg::FormClass() const { return TBadInstallForm::FormClass(); }
