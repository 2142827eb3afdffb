#pragma once
// TSelectDestinationDlg: shows the destination page (Order 45), which sets
// the DestDir and DestDirType of the dialog's Container (the install
// component).

#include "wizard/dlgcmp_TBaseInstallDlg.h"

class TSelectDestinationDlg : public TBaseInstallDlg {
public:
    explicit TSelectDestinationDlg(TComponent* owner);
    std::string ClassName() const override { return "TSelectDestinationDlg"; }
    const TFormClass& FormClass() const override;
    // Refuses to run without a Container: "Cannot run this dialog %s with
    // a blank Container property".
    bool RunDialog() override;
    // Also refreshes the page; Back stays hidden.
    void AssignDialogProperties() override;
};

// Raises "Cannot run this dialog %s with a blank Container property" for
// `dialog` when its Container is nil.
void CheckDialogContainer(const TInstallObject& dialog);
