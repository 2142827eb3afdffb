/*
 * The license page, under the before-install manager at order 20.
 */
#include "wizard/ordlg_LicenseForm.h"

#include "vcl/forms/rich_edit.h"
#include "wizard/routines_FormParts.h"
#include "wizard/routines_RegisterWizard.h"

extern const char kordlg_LicenseFormForm[];

TLicenseForm::TLicenseForm(TComponent* owner) : TBaseInstallForm(owner, dmBeforeInstall, 20) {
    RegisterWizardClasses();
    LoadPage(kordlg_LicenseFormForm);
    // The box exists only after LoadPage has read the declaration, so it is looked up afterwards.
    agreement_ = &RequirePart<TRichEdit>(*this, "Agreement");
}

const TFormClass& TLicenseForm::FormClass() {
    static const TFormClass formClass = MakeFormClass<TLicenseForm>("TLicenseForm");
    return formClass;
}
