/*
 * The read-me page, under the before-install manager at order 30.
 */
#include "wizard/ordlg_ReadmeForm.h"

#include "vcl/forms/rich_edit.h"
#include "wizard/routines_FormParts.h"
#include "wizard/routines_RegisterWizard.h"

extern const char kordlg_ReadmeFormForm[];

TReadmeForm::TReadmeForm(TComponent* owner) : TBaseInstallForm(owner, dmBeforeInstall, 30) {
    RegisterWizardClasses();
    LoadPage(kordlg_ReadmeFormForm);
    // The box exists only after LoadPage has read the declaration, so it is looked up afterwards.
    information_ = &RequirePart<TRichEdit>(*this, "Information");
}

const TFormClass& TReadmeForm::FormClass() {
    static const TFormClass formClass = MakeFormClass<TReadmeForm>("TReadmeForm");
    return formClass;
}
