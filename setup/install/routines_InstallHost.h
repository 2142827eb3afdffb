#pragma once
// The install driver's view of the program it runs in: the application
// object (main form, message loop end, exception display and handler,
// command line) and the host form (activation handler, window state and
// position). The driver is non-visual; the program installs the host that
// works on its real application and forms (setup/driver), a test installs
// a test double. Forms are seen as components.

#include <functional>
#include <string>
#include <vector>

#include "vcl/classes/events.h"
#include "vcl/system/exception.h"

class TComponent;

class TInstallHost {
public:
    virtual ~TInstallHost() = default;

    // The application's main form, nullptr while there is none.
    virtual TComponent* MainForm() = 0;
    // Whether `component` is a form (TForm or derived).
    virtual bool IsForm(const TComponent* component) = 0;

    // The form's OnActivate handler, and replacing it.
    virtual TNotifyEvent FormOnActivate(TComponent* form) = 0;
    virtual void SetFormOnActivate(TComponent* form, TNotifyEvent handler) = 0;
    // Maximises the form and repaints it.
    virtual void MaximizeForm(TComponent* form) = 0;
    // Moves the form to left = -2 x its width, top = -2 x its height.
    virtual void MoveFormOffScreen(TComponent* form) = 0;

    // Asks the application to end once control returns to its loop.
    virtual void Terminate() = 0;
    // The exit code the program ends with (0 unless set).
    virtual void SetExitCode(int exitCode) = 0;
    // Ends the program at once with `exitCode`.
    [[noreturn]] virtual void Halt(int exitCode) = 0;
    // The application's standard display of an exception.
    virtual void ShowException(const Exception& e) = 0;
    // A message box with OK.
    virtual void ShowMessage(const std::string& text) = 0;
    // Makes `handler` the application's exception handler (nullptr gives
    // the standard display back).
    virtual void SetExceptionHandler(std::function<void(TObject* sender, Exception& e)> handler) = 0;

    // The running program file's Windows path and its command-line
    // arguments after the program name.
    virtual std::string ExeName() = 0;
    virtual std::vector<std::string> Arguments() = 0;
};

// The host installed by the program; raises Exception "The setup program
// has no application host" while none is.
TInstallHost& InstallHost();
// The installed host, or nullptr.
TInstallHost* FindInstallHost();
// Replaces it (nullptr removes it); returns the previous one. Not owned.
TInstallHost* SetInstallHost(TInstallHost* host);
