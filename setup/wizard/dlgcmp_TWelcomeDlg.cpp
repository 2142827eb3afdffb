/*
 * Pairs the welcome dialog with its page form, the dmBeforeInstall manager type and Order 10.
 */
#include "wizard/dlgcmp_TWelcomeDlg.h"

#include "wizard/ordlg_WelcomeForm.h"

TWelcomeDlg::TWelcomeDlg(TComponent* owner) : TBaseInstallDlg(owner, TWelcomeForm::FormClass(), dmBeforeInstall, -982, 10) {}

const TFormClass& TWelcomeDlg::FormClass() const { return TWelcomeForm::FormClass(); }
