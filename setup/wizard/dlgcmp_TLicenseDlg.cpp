/*
 * Pairs the license agreement dialog with its page form, the dmBeforeInstall manager type and
 * Order 20, and on property assignment copies the owned agreement lines into a TLicenseForm page.
 */
#include "wizard/dlgcmp_TLicenseDlg.h"

#include "vcl/forms/rich_edit.h"
#include "wizard/ordlg_LicenseForm.h"

TLicenseDlg::TLicenseDlg(TComponent* owner) : TBaseInstallDlg(owner, TLicenseForm::FormClass(), dmBeforeInstall, -981, 20) {
    licenseAgreement_ = new TStringList;
}

const TFormClass& TLicenseDlg::FormClass() const { return TLicenseForm::FormClass(); }

TLicenseDlg::~TLicenseDlg() { delete licenseAgreement_; }

void TLicenseDlg::AssignDialogProperties() {
    TBaseInstallDlg::AssignDialogProperties();
    if (auto* page = dynamic_cast<TLicenseForm*>(Form())) page->Agreement()->Lines()->Assign(licenseAgreement_);
}
