/*
 * Builds the welcome page from its embedded declaration, registering the wizard classes first so
 * the reader can create its components.
 */
#include "wizard/ordlg_WelcomeForm.h"

#include "wizard/routines_RegisterWizard.h"

extern const char kordlg_WelcomeFormForm[];

TWelcomeForm::TWelcomeForm(TComponent* owner) : TBaseInstallForm(owner, dmBeforeInstall, 5) {
    RegisterWizardClasses();
    LoadPage(kordlg_WelcomeFormForm);
}

const TFormClass& TWelcomeForm::FormClass() {
    static const TFormClass formClass = MakeFormClass<TWelcomeForm>("TWelcomeForm");
    return formClass;
}
