#pragma once
// TBadInstallationDlg: shows the failed-installation page (Order 10) after a failed
// or cancelled installation; without a manager alone on hmNotifyBadInstall.

#include "wizard/dlgcmp_TBaseInstallDlg.h"

class TBadInstallationDlg : public TBaseInstallDlg {
public:
    explicit TBadInstallationDlg(TComponent* owner);
    std::string ClassName() const override { return "TBadInstallationDlg"; }
    const TFormClass& FormClass() const override;
};
