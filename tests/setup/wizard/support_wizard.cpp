/*
 * Implements the wizard test fixtures. `WizardTest` registers the wizard classes and builds a form
 * that owns the install double. Every manager and dialog the tests create hangs off that form, so
 * freeing it in the destructor frees them all. `Step` and `PressNext` queue answers on the
 * scripted dialogs service: each queued action handles one shown wizard form, in order. The
 * translator double records each call as a string for the tests to compare.
 */
#include "support_wizard.h"

#include "paths/cmp_TPathSpecifier.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "vcl/forms/bit_button.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/routines_RegisterWizard.h"

TTestDoubleInstall::TTestDoubleInstall(TComponent* owner) : TInstallDriver(owner) {
    // The destination is a path under the machine's Program Files specifier.
    SetDestDirType(StandardPathSpecifiers().Find<TpsProgramFiles>());
    SetDestDir("\\Tamsel Technologies\\Quillery");
}

TQrvlLanguage TRecordingTranslatorDouble::TranslateComponent(TQrvlLanguage source, TComponent*) {
    calls.push_back("texts " + std::to_string(source));
    // A constant German result makes the dialog treat its texts as German afterwards. The next
    // translation then starts from 7.
    return qlGerman;
}

TQrvlLanguage TRecordingTranslatorDouble::TranslateComponentInto(TQrvlLanguage source, TQrvlLanguage target,
                                                                 TComponent*) {
    calls.push_back("texts " + std::to_string(source) + " into " + std::to_string(target));
    return target;
}

void TRecordingTranslatorDouble::SetControlFonts(TControl*, bool force) {
    calls.push_back(force ? "fonts forced" : "fonts");
}

void TRecordingTranslatorDouble::SetControlFontsInto(TQrvlLanguage target, TControl*, bool force) {
    calls.push_back(std::string(force ? "fonts forced" : "fonts") + " into " + std::to_string(target));
}

WizardTest::WizardTest() {
    // Registration must come before any wizard component is created or read.
    RegisterWizardClasses();
    owner = new TForm(nullptr);
    owner->SetName("SetupForm");
    install = new TTestDoubleInstall(owner);
    install->SetName("Install1");
}

WizardTest::~WizardTest() { Free(owner); }

TDialogManager* WizardTest::Manager(TManagerType type, const std::string& name) {
    auto* manager = new TDialogManager(owner);
    // With an empty name the manager stays unnamed.
    if (!name.empty()) manager->SetName(name);
    manager->SetManagerType(type);
    manager->SetContainer(install);
    return manager;
}

void WizardTest::Step(std::function<void(TBaseFormContainer&, TBaseInstallForm&)> action) {
    dialogs.AnswerForm([action](TForm& form) {
        auto& wizard = dynamic_cast<TBaseFormContainer&>(form);
        // A failed assertion returns only from this lambda, so `action` is skipped for that form.
        ASSERT_NE(wizard.CurrentPage(), nullptr);
        action(wizard, *wizard.CurrentPage());
    });
}

void WizardTest::PressNext(int count) {
    for (int i = 0; i < count; ++i)
        Step([](TBaseFormContainer&, TBaseInstallForm& page) {
            // A last page shows Finish instead of Proceed, so counted presses can run a wizard to
            // its end.
            TBitBtn* next = page.ProceedBtn()->Visible() ? page.ProceedBtn() : page.FinishBtn();
            next->Click();
        });
}

std::vector<std::string> PageCaptions(const TBaseFormContainer& wizard) {
    std::vector<std::string> captions;
    for (int i = 0; i < wizard.PageCount(); ++i) captions.push_back(wizard.Pages(i)->Caption());
    return captions;
}
