#pragma once
// TWelcomeDlg: shows the welcome page (Order 10) in the wizard run before the
// installation.

#include "wizard/dlgcmp_TBaseInstallDlg.h"

class TWelcomeDlg : public TBaseInstallDlg {
public:
    explicit TWelcomeDlg(TComponent* owner);
    std::string ClassName() const override { return "TWelcomeDlg"; }
    const TFormClass& FormClass() const override;
};
