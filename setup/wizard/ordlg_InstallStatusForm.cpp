/*
 * Builds the status window from its declaration and finds its label and two panels. It adds
 * nothing beyond the translating base form.
 */
#include "wizard/ordlg_InstallStatusForm.h"

#include "vcl/classes/form_reader.h"
#include "vcl/forms/std_controls.h"
#include "wizard/routines_RegisterWizard.h"
#include "wizard/routines_FormParts.h"

extern const char kordlg_InstallStatusFormForm[];

TInstallStatusForm::TInstallStatusForm(TComponent* owner) : TBaseQuorvelForm(owner) {
    RegisterWizardClasses();
    GiveUniqueFormName(*this);
    ReadFormDeclaration(this, kordlg_InstallStatusFormForm);
    lblMessage_ = &RequirePart<TLabel>(*this, "lblMessage");
    pnlBack_ = &RequirePart<TPanel>(*this, "pnlBack");
    pnlMessage_ = &RequirePart<TPanel>(*this, "pnlMessage");
    DoCreate();
}

const TFormClass& TInstallStatusForm::FormClass() {
    // The form class is made on the first call and shared by every later caller.
    static const TFormClass formClass = MakeFormClass<TInstallStatusForm>("TInstallStatusForm");
    return formClass;
}
