#pragma once
// TLicenseDlg: shows the license agreement page (Order 20) with the text of
// LicenseAgreement.

#include "vcl/classes/strings.h"
#include "wizard/dlgcmp_TBaseInstallDlg.h"

class TLicenseDlg : public TBaseInstallDlg {
public:
    explicit TLicenseDlg(TComponent* owner);
    std::string ClassName() const override { return "TLicenseDlg"; }
    const TFormClass& FormClass() const override;
    ~TLicenseDlg() override;
    // The agreement's lines (owned; assigning copies).
    TStrings* LicenseAgreement() { return licenseAgreement_; }
    void SetLicenseAgreement(const TStrings* lines) { licenseAgreement_->Assign(lines); }
    // Also puts LicenseAgreement into the page's Agreement.
    void AssignDialogProperties() override;

private:
    TStringList* licenseAgreement_;
};
