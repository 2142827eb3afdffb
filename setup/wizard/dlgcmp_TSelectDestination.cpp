/*
 * Runs the destination page, at Order 45 under dmBeforeInstall, only when a Container is set. Each
 * property assignment refreshes the page and hides Back.
 */
#include "wizard/dlgcmp_TSelectDestination.h"

#include "vcl/forms/bit_button.h"
#include "vcl/system/format.h"
#include "wizard/ordlg_SelectDestinationForm.h"

void CheckDialogContainer(const TInstallObject& dialog) {
    if (dialog.Container() == nullptr)
        throw Exception(
            Format(MainTranslateText("Cannot run this dialog %s with a blank Container property"), {dialog.Name()}));
}

TSelectDestinationDlg::TSelectDestinationDlg(TComponent* owner)
    : TBaseInstallDlg(owner, TSelectDestinationForm::FormClass(), dmBeforeInstall, -966, 45) {}

const TFormClass& TSelectDestinationDlg::FormClass() const { return TSelectDestinationForm::FormClass(); }

bool TSelectDestinationDlg::RunDialog() {
    // The check comes before the base run, so a dialog without a Container raises instead of
    // showing.
    CheckDialogContainer(*this);
    return TBaseInstallDlg::RunDialog();
}

void TSelectDestinationDlg::AssignDialogProperties() {
    TBaseInstallDlg::AssignDialogProperties();
    if (TBaseInstallForm* page = Page()) {
        page->RefreshPage();
        if (page->BackBtn() != nullptr) page->BackBtn()->SetVisible(false);
    }
}
