#pragma once
// Test doubles of the install's surroundings: a form and a data module of
// the class registry's classes, an application host that records what the
// install asks of the application and its forms, and a helper of kind 9000
// that records the broadcasts it receives. Plus the fixture of a whole
// setup on a fresh machine: the setup program's file, a declared tree read
// from a fixture and its files.1 built by the build's compress pass.

#include <functional>
#include <string>
#include <vector>

#include "install/cmp_TInstall.h"
#include "install/routines_InstallHost.h"
#include "objects/cmp_TInstallContainer.h"
#include "test_support/fresh_machine.h"

// A form as the install sees it (class "TForm" in the class registry).
class TFormDouble : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TForm"; }
    TNotifyEvent onActivate;
    int32_t left = 10, top = 20, width = 696, height = 480;
    bool maximized = false;
};

class TDataModuleDouble : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TDataModule"; }
};

// Halt's way out of the test double.
struct THaltDouble {
    int exitCode;
};

// The application as the install sees it; installed for its lifetime.
class TInstallHostDouble : public TInstallHost {
public:
    TInstallHostDouble();
    ~TInstallHostDouble() override;

    TComponent* MainForm() override { return mainForm; }
    bool IsForm(const TComponent* component) override { return dynamic_cast<const TFormDouble*>(component); }
    TNotifyEvent FormOnActivate(TComponent* form) override;
    void SetFormOnActivate(TComponent* form, TNotifyEvent handler) override;
    void MaximizeForm(TComponent* form) override;
    void MoveFormOffScreen(TComponent* form) override;
    void Terminate() override { log.push_back("Terminate"); }
    void SetExitCode(int code) override { exitCode = code; }
    [[noreturn]] void Halt(int code) override { throw THaltDouble{code}; }
    void ShowException(const Exception& e) override { log.push_back("ShowException: " + e.Message()); }
    void ShowMessage(const std::string& text) override { log.push_back("Message: " + text); }
    void SetExceptionHandler(std::function<void(TObject*, Exception&)> handler) override {
        exceptionHandler = std::move(handler);
    }
    std::string ExeName() override { return exeName; }
    std::vector<std::string> Arguments() override { return arguments; }

    // Activates `form` as the application's loop does: an exception of the
    // handler goes to the exception handler.
    void Activate(TFormDouble* form);
    bool Logged(const std::string& entry) const;

    TComponent* mainForm = nullptr;
    std::string exeName = "C:\\setup\\QuilleryInstall.exe";
    std::vector<std::string> arguments;
    std::vector<std::string> log;
    int exitCode = 0;
    std::function<void(TObject*, Exception&)> exceptionHandler;

private:
    TInstallHost* previous_;
};

// A helper of kind 9000 attached to the install, recording the codes and
// status texts it receives; `onCode` runs for every code.
class TBroadcastRecorder : public TInstallObject {
public:
    using TInstallObject::TInstallObject;
    std::string ClassName() const override { return "TBroadcastRecorder"; }
    int32_t KindNumber() const override { return kind; }
    void ReceiveMessage(TObject* sender, int32_t code, TObject* po) override;

    int32_t kind = 9000;
    std::vector<int32_t> codes;
    std::vector<std::string> statusTexts;
    std::function<void(int32_t code)> onCode;
};

// Registers the install classes and the doubles (once).
void RegisterInstallTestClasses();

// The text of a test fixture file.
std::string Fixture(const std::string& name);

// A setup on a fresh machine: the program file C:\setup\QuilleryInstall.exe,
// the source files of the declaration `fixture` under C:\src, and after
// Load() the form with the declared tree, whose files.1 the build's pass
// wrote into C:\dist.
class SetupOnMachine {
public:
    explicit SetupOnMachine(const std::string& windows, std::vector<std::string> arguments = {"-sC:\\dist"});
    ~SetupOnMachine();
    // Reads the declaration into a new form; with `build`, compresses the
    // tree into C:\dist\files.1.
    void Load(const std::string& fixture, bool build = true);
    TCustomInstall* Install() const { return TheInstall(); }
    // Writes the installation key of the setup program file as a first run
    // would (Install0); returns its path.
    std::string PrepareKey();
    template <class T>
    T* Named(const std::string& name) const {
        return dynamic_cast<T*>(form->FindComponent(name));
    }

    testsupport::FreshMachine machine;
    TInstallHostDouble host;
    TFormDouble* form = nullptr;
};
