/*
 * Wires the good-installation dialog to its page form class, the dmAfterGoodInstall manager type,
 * the hmNotifyGoodInstall code and Order 10.
 */
#include "wizard/dlgcmp_TGoodInstallationDlg.h"

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "wizard/ordlg_GoodInstallForm.h"

TGoodInstallationDlg::TGoodInstallationDlg(TComponent* owner) : TBaseInstallDlg(owner, TGoodInstallForm::FormClass(), dmAfterGoodInstall, hmNotifyGoodInstall, 10) {}

const TFormClass& TGoodInstallationDlg::FormClass() const { return TGoodInstallForm::FormClass(); }
