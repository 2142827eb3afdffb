/*
 * The page shown after a good install, under dmAfterGoodInstall at order 10. Its refresh shows the
 * finish button in place of the proceed button on the last page.
 */
#include "wizard/ordlg_GoodInstallForm.h"

#include "vcl/forms/bit_button.h"
#include "wizard/routines_RegisterWizard.h"

extern const char kordlg_GoodInstallFormForm[];

TGoodInstallForm::TGoodInstallForm(TComponent* owner) : TBaseInstallForm(owner, dmAfterGoodInstall, 10) {
    RegisterWizardClasses();
    LoadPage(kordlg_GoodInstallFormForm);
}

const TFormClass& TGoodInstallForm::FormClass() {
    static const TFormClass formClass = MakeFormClass<TGoodInstallForm>("TGoodInstallForm");
    return formClass;
}

void TGoodInstallForm::RefreshPage() {
    if (BackBtn() != nullptr) BackBtn()->SetVisible(!IsFirstPage());
    const bool last = IsLastPage();
    if (ProceedBtn() != nullptr) ProceedBtn()->SetVisible(!last);
    if (FinishBtn() != nullptr) FinishBtn()->SetVisible(last);
    // Focus goes to whichever of the two buttons is shown. Either may be missing, since a page can
    // lack any shared control.
    FocusWhenShowing(last ? FinishBtn() : ProceedBtn());
}
