#pragma once
// TGoodInstallationDlg: shows the successful-installation page (Order 10) after a
// good installation; without a manager alone on hmNotifyGoodInstall.

#include "wizard/dlgcmp_TBaseInstallDlg.h"

class TGoodInstallationDlg : public TBaseInstallDlg {
public:
    explicit TGoodInstallationDlg(TComponent* owner);
    std::string ClassName() const override { return "TGoodInstallationDlg"; }
    const TFormClass& FormClass() const override;
};
