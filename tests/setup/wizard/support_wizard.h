#pragma once
// Fixtures of the wizard tests: an install driver test double (answers
// Cancel through a settable OnUserAbort answer, holds a theme picture), a
// recording main translator test double, and a test with a fresh machine,
// a scripted dialogs service and a form that owns the install tree.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "support/routines_Translation.h"
#include "test_support/fresh_machine.h"
#include "vcl/forms/ext_controls.h"
#include "vcl/forms/form.h"
#include "vcl/forms/scripted_dialogs.h"
#include "wizard/dlgcmp_TDialogManager.h"

class TBaseFormContainer;
class TBaseInstallForm;

// The install driver as the wizard asks it: a test double.
class TTestDoubleInstall : public TInstallDriver {
public:
    explicit TTestDoubleInstall(TComponent* owner);
    std::string ClassName() const override { return "TTestDoubleInstall"; }
    bool IsInstalling() const override { return false; }
    std::string ProductName() const override { return "Quillery"; }
    std::string CompanyName() const override { return "Tamsel Technologies"; }
    std::string Version() const override { return "1.0.0.23"; }
    std::string RegistrationCompany() const override { return ""; }
    std::string RegistrationOwner() const override { return ""; }
    TControlPanelExtensionInformation* Win2KExtendedInformation() const override { return nullptr; }
    std::string InstallSourceDir() const override { return "Z:\\dist"; }
    bool SelfExtracting() const override { return false; }
    std::string SelfExtractingName() const override { return ""; }
    TDistributeType DistributeType() const override { return dtTraditional; }
    bool Reboot() const override { return false; }
    void SetReboot(bool) override {}
    void AddUnfinished(const std::string&, int32_t) override {}
    bool AskUserAbort() override {
        ++abortQuestions;
        return quitOnAbort;
    }
    const TPersistent* DialogThemeBitmap() const override { return &themeBitmap; }
    void UninstallerRemoved() override {}

    bool quitOnAbort = true;
    int abortQuestions = 0;
    TPicture themeBitmap;
};

// The main translator as the wizard's forms call it: a test double that
// records every entry-point call in order ("texts 5", "texts 5 into 6",
// "fonts", "fonts forced into 6"), puts every text in brackets ("[Next >]")
// and says that the forms' texts are now German.
class TRecordingTranslatorDouble : public TMainTranslator {
public:
    std::string TranslateText(TQrvlLanguage, const std::string& text) override { return "[" + text + "]"; }
    TQrvlLanguage TranslateComponent(TQrvlLanguage source, TComponent*) override;
    TQrvlLanguage TranslateComponentInto(TQrvlLanguage source, TQrvlLanguage target, TComponent*) override;
    void SetControlFonts(TControl*, bool force) override;
    void SetControlFontsInto(TQrvlLanguage target, TControl*, bool force) override;

    std::vector<std::string> calls;
};

class WizardTest : public ::testing::Test {
protected:
    WizardTest();
    ~WizardTest() override;

    // A manager of `type` attached to the install double.
    TDialogManager* Manager(TManagerType type, const std::string& name = "");
    // A dialog of class D owned by the form and attached to the install
    // double (it takes the default manager of its kind).
    template <class D>
    D* Dialog(const std::string& name) {
        auto* dialog = new D(owner);
        dialog->SetName(name);
        dialog->SetContainer(install);
        return dialog;
    }
    // Queues a step of the wizard run: `action` gets the wizard window and
    // its current page.
    void Step(std::function<void(TBaseFormContainer&, TBaseInstallForm&)> action);
    // Queues `count` presses of the current page's proceed button.
    void PressNext(int count);

    testsupport::FreshMachine machine{"XP"};
    TScriptedDialogs dialogs;
    TForm* owner;
    TTestDoubleInstall* install;

private:
    TDialogServiceScope scope_{dialogs};
};

// The captions of the wizard's pages in their order.
std::vector<std::string> PageCaptions(const TBaseFormContainer& wizard);
