#pragma once
// TCopyFileDlg: the copy progress window of a dmDuringCopyFiles manager,
// 474 × 146, centred 30 pixels (and a caption's height) above the bottom
// of the screen.

#include "wizard/dlgcmp_TBaseInstallDlg.h"

class TCopyFileDlg : public TCustomBaseInstallDlg {
public:
    explicit TCopyFileDlg(TComponent* owner);
    std::string ClassName() const override { return "TCopyFileDlg"; }
    const TFormClass& FormClass() const override;
};
