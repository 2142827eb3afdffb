#pragma once
// TSelectFolderDlg: shows the Start-menu folder page (Order 60), which
// sets the folder of its Container, a link group: the main link group,
// which the dialog takes when created. Attached to that group, a dialog
// without a manager runs alone when the group is about to create its
// folders (hmBeforeLinkFolder).

#include "wizard/dlgcmp_TBaseInstallDlg.h"

class TCustomShellLinkGroup;

class TSelectFolderDlg : public TBaseInstallDlg {
public:
    explicit TSelectFolderDlg(TComponent* owner);
    std::string ClassName() const override { return "TSelectFolderDlg"; }
    const TFormClass& FormClass() const override;

    // The Container as a link group; nullptr when there is none, and "The
    // container for %s must be a TCustomShellLinkGroup" when it is another
    // kind of object.
    TCustomShellLinkGroup* LinkGroup() const;
    // Refuses to run without a Container.
    bool RunDialog() override;
    // Also refreshes the page; Back stays hidden.
    void AssignDialogProperties() override;
};
