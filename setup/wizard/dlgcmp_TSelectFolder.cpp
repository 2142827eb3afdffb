/*
 * Runs the Start-menu folder page, at Order 60 under dmBeforeInstall with hmBeforeLinkFolder,
 * against a Container that must be a TCustomShellLinkGroup. Running and property assignment both
 * check that type first, and assignment then refreshes the page and hides Back.
 */
#include "wizard/dlgcmp_TSelectFolder.h"

#include "integration/cmp_TInstallShellLink.h"
#include "vcl/forms/bit_button.h"
#include "vcl/system/format.h"
#include "wizard/dlgcmp_TSelectDestination.h"
#include "wizard/ordlg_SelectFolderForm.h"

TSelectFolderDlg::TSelectFolderDlg(TComponent* owner)
    : TBaseInstallDlg(owner, TSelectFolderForm::FormClass(), dmBeforeInstall, hmBeforeLinkFolder, 60) {
    // The main link group is only the starting Container; SetContainer can replace it later.
    SetContainer(MainLinkGroup());
}

const TFormClass& TSelectFolderDlg::FormClass() const { return TSelectFolderForm::FormClass(); }

TCustomShellLinkGroup* TSelectFolderDlg::LinkGroup() const {
    if (Container() == nullptr) return nullptr;
    auto* group = dynamic_cast<TCustomShellLinkGroup*>(Container());
    if (group == nullptr)
        throw Exception(Format(MainTranslateText("The container for %s must be a TCustomShellLinkGroup"), {Name()}));
    return group;
}

bool TSelectFolderDlg::RunDialog() {
    CheckDialogContainer(*this);
    // Called only for its type check; the returned group is not needed here.
    LinkGroup();
    return TBaseInstallDlg::RunDialog();
}

void TSelectFolderDlg::AssignDialogProperties() {
    LinkGroup();
    TBaseInstallDlg::AssignDialogProperties();
    if (TBaseInstallForm* page = Page()) {
        page->RefreshPage();
        if (page->BackBtn() != nullptr) page->BackBtn()->SetVisible(false);
    }
}
