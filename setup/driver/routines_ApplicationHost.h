#pragma once
// The install host of the program: the install component's view of the
// class library's application object and forms (routines_InstallHost.h).
//
// Without a display (Qt's "offscreen" or "minimal" platform: an unattended
// run) messages and errors go to standard error instead of message boxes,
// and the wizard shows no window, so that nothing waits for a person.

#include <string>
#include <vector>

#include "install/routines_InstallHost.h"

class TApplicationInstallHost : public TInstallHost {
public:
    // `arguments`: the command line after the program name (ANSI). Also
    // connects the non-visual units' hooks (routines_API.h) to the
    // application: pending messages, the hourglass and, with a display,
    // the questions to the user.
    explicit TApplicationInstallHost(std::vector<std::string> arguments);

    TComponent* MainForm() override;
    bool IsForm(const TComponent* component) override;
    TNotifyEvent FormOnActivate(TComponent* form) override;
    void SetFormOnActivate(TComponent* form, TNotifyEvent handler) override;
    void MaximizeForm(TComponent* form) override;
    void MoveFormOffScreen(TComponent* form) override;
    void Terminate() override;
    void SetExitCode(int exitCode) override { exitCode_ = exitCode; }
    [[noreturn]] void Halt(int exitCode) override;
    void ShowException(const Exception& e) override;
    void ShowMessage(const std::string& text) override;
    void SetExceptionHandler(std::function<void(TObject* sender, Exception& e)> handler) override;
    std::string ExeName() override;
    std::vector<std::string> Arguments() override { return arguments_; }

    int ExitCode() const { return exitCode_; }
    // No display: messages go to standard error.
    static bool Unattended();

private:
    std::vector<std::string> arguments_;
    int exitCode_ = 0;
};
