/*
 * Builds the bad-installation page for dmAfterBadInstall at Order 10; RefreshPage shows Next or
 * Finish depending on whether it is the last page.
 */
#include "wizard/ordlg_BadInstallForm.h"

#include "vcl/forms/bit_button.h"
#include "wizard/routines_RegisterWizard.h"

extern const char kordlg_BadInstallFormForm[];

TBadInstallForm::TBadInstallForm(TComponent* owner) : TBaseInstallForm(owner, dmAfterBadInstall, 10) {
    // Classes are registered before the declaration is read, so the names it uses can be resolved.
    RegisterWizardClasses();
    LoadPage(kordlg_BadInstallFormForm);
}

const TFormClass& TBadInstallForm::FormClass() {
    static const TFormClass formClass = MakeFormClass<TBadInstallForm>("TBadInstallForm");
    return formClass;
}

void TBadInstallForm::RefreshPage() {
    if (BackBtn() != nullptr) BackBtn()->SetVisible(!IsFirstPage());
    const bool last = IsLastPage();
    if (ProceedBtn() != nullptr) ProceedBtn()->SetVisible(!last);
    if (FinishBtn() != nullptr) FinishBtn()->SetVisible(last);
    FocusWhenShowing(last ? FinishBtn() : ProceedBtn());
}
