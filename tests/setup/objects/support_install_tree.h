#pragma once
// Test fixtures of the install object model: a form class (a data module,
// so containers on it make the standard specifiers), an install driver
// stand-in with settable answers that records restart requests and
// unfinished business, and a helper that records broadcasts.

#include <string>
#include <vector>

#include "objects/cmp_TInstallContainer_directory.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "support/routines_API.h"

// A data module stand-in for the class library's, and the test form.
class TTestDataModule : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TDataModule"; }
};
class TSetupForm : public TTestDataModule {
public:
    using TTestDataModule::TTestDataModule;
    std::string ClassName() const override { return "TSetupForm"; }
};

// The install driver as far as the object model asks it; published as
// "TInstall" so declarations can name it.
class TTestInstall : public TInstallDriver {
public:
    using TInstallDriver::TInstallDriver;
    std::string ClassName() const override { return "TInstall"; }
    bool IsInstalling() const override { return installing; }
    std::string ProductName() const override { return productName; }
    std::string CompanyName() const override { return companyName; }
    std::string Version() const override { return version; }
    std::string RegistrationCompany() const override { return registrationCompany; }
    std::string RegistrationOwner() const override { return registrationOwner; }
    TControlPanelExtensionInformation* Win2KExtendedInformation() const override { return extendedInformation; }
    std::string InstallSourceDir() const override { return sourceDir; }
    bool SelfExtracting() const override { return selfExtracting; }
    std::string SelfExtractingName() const override { return selfExtractingName; }
    TDistributeType DistributeType() const override { return distributeType; }
    bool Reboot() const override { return reboot; }
    void SetReboot(bool value) override { reboot = value; }
    void AddUnfinished(const std::string& name, int32_t kind) override {
        unfinished.push_back(name + ";" + std::to_string(kind));
    }
    bool AskUserAbort() override {
        ++abortQuestions;
        return quitOnAbort;
    }
    const TPersistent* DialogThemeBitmap() const override { return nullptr; }
    void UninstallerRemoved() override {}

    bool installing = false;
    TDistributeType distributeType = dtTraditional;
    bool reboot = false;
    std::vector<std::string> unfinished;  // "name;kind"
    bool quitOnAbort = true;
    int abortQuestions = 0;
    std::string productName = "Quillery";
    std::string companyName = "Tamsel Technologies";
    std::string version = "1.0.0.23";
    std::string registrationCompany;
    std::string registrationOwner;
    TControlPanelExtensionInformation* extendedInformation = nullptr;
    std::string sourceDir = "Z:\\dist";
    bool selfExtracting = false;
    std::string selfExtractingName;
};

// A helper of kind 9000 that records what it receives.
class TRecorder : public TInstallObject {
public:
    using TInstallObject::TInstallObject;
    std::string ClassName() const override { return "TRecorder"; }
    int32_t KindNumber() const override { return kind; }
    void ReceiveMessage(TObject* sender, int32_t code, TObject* po) override;

    int32_t kind = 9000;
    std::vector<int32_t> codes;
    std::vector<TObject*> parameters;
    std::string lastStatusText;
};

// Registers every class the tests declare (once).
void RegisterTestClasses();

// A directory that records the information codes it is notified with.
class TRecordingDirectory : public TInstallDirectory {
public:
    using TInstallDirectory::TInstallDirectory;
    void DoInformationEventControl(TObject* sender, int32_t code, TObject* po) override {
        codes.push_back(code);
        TInstallDirectory::DoInformationEventControl(sender, code, po);
    }
    std::vector<int32_t> codes;
};

// Answers the questions of the install objects in order and records them
// (a test double for the user), for the life of the object.
class ScriptedAnswers {
public:
    explicit ScriptedAnswers(std::vector<bool> answers);
    ~ScriptedAnswers();
    std::vector<std::string> asked;

private:
    std::vector<bool> answers_;
    TAskUserHandler previous_;
};
