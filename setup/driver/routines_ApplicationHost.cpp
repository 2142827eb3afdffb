/*
 * Implements the install host over the application object. Form queries and changes go through a
 * dynamic cast to TForm: for a component that is not a form they do nothing, or they return an
 * empty handler. The constructor connects the support hooks. Unattended, which is decided by Qt's
 * platform name, then chooses between standard error and dialogs for messages, exceptions and
 * questions.
 */
#include "driver/routines_ApplicationHost.h"

#include <QGuiApplication>
#include <cstdlib>
#include <iostream>

#include "vcl/forms/application.h"
#include "vcl/forms/form.h"
#include "support/routines_API.h"
#include "vcl/forms/message_dialogs.h"
#include "vcl/forms/screen.h"
#include "win32/codepage.h"

namespace {

TForm* AsForm(TComponent* component) { return dynamic_cast<TForm*>(component); }

void ToStandardError(const std::string& text) {
    // The title and the text are ANSI. They are converted to UTF-8 for the console, giving
    // "Quillery Install: <text>".
    std::cerr << win32::AnsiToUtf8(Application->Title() + ": " + text) << std::endl;
}

}  // namespace

TApplicationInstallHost::TApplicationInstallHost(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)) {
    SetPendingMessagesHandler([] { Application->ProcessMessages(); });
    // Each call saves the current cursor, shows the hourglass, and returns a function that
    // restores the saved cursor. Nested busy periods therefore unwind correctly when their
    // restorers run in reverse order.
    SetBusyIndicatorHandler([]() -> std::function<void()> {
        const TCursor previous = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
        return [previous] { Screen->SetCursor(previous); };
    });
    // Without a display the wizard shows no window: the pages keep their
    // values.
    SetUnattendedRun(Unattended());
    // Without windows a disk prompt is shown on standard error and answered
    // by changing the disk in the drive.
    if (Unattended())
        SetAskForDiskHandler([](const std::string& text, const std::string& folder) {
            ToStandardError(text);
            // The prompt's answer is whatever WaitForAnotherDisk returns for the folder.
            return WaitForAnotherDisk(folder);
        });
    else
        SetAskUserHandler([](const std::string& text, TAskKind kind) {
            // A confirmation is a Yes/No question and is true only on Yes. Any other kind is an
            // OK/Cancel question and is true only on OK.
            if (kind == akConfirmation) return MessageDlg(text, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) == mrYes;
            return MessageDlg(text, mtInformation, TMsgDlgButtons{mbOK, mbCancel}) == mrOk;
        });
}

bool TApplicationInstallHost::Unattended() {
    // platformName needs the Qt application object, so it is ensured first. This keeps the check
    // usable even before main has created that object.
    EnsureQtApplication();
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

TComponent* TApplicationInstallHost::MainForm() { return Application->MainForm(); }

bool TApplicationInstallHost::IsForm(const TComponent* component) {
    return dynamic_cast<const TForm*>(component) != nullptr;
}

TNotifyEvent TApplicationInstallHost::FormOnActivate(TComponent* form) {
    TForm* f = AsForm(form);
    return f != nullptr ? f->OnActivate() : TNotifyEvent();
}

void TApplicationInstallHost::SetFormOnActivate(TComponent* form, TNotifyEvent handler) {
    if (TForm* f = AsForm(form)) f->SetOnActivate(std::move(handler));
}

void TApplicationInstallHost::MaximizeForm(TComponent* form) {
    if (TForm* f = AsForm(form)) {
        f->SetWindowState(wsMaximized);
        f->Repaint();
    }
}

void TApplicationInstallHost::MoveFormOffScreen(TComponent* form) {
    if (TForm* f = AsForm(form)) {
        // Moves the form by two of its own sizes: a 400x300 form goes to (-800, -600). It stays
        // open and active, but is moved away from the origin.
        f->SetLeft(-2 * f->Width());
        f->SetTop(-2 * f->Height());
    }
}

void TApplicationInstallHost::Terminate() { Application->Terminate(); }

void TApplicationInstallHost::Halt(int exitCode) {
    // std::exit does not unwind the stack, so no local destructors run. Standard output is flushed
    // explicitly before the process ends.
    std::cout.flush();
    std::exit(exitCode);
}

void TApplicationInstallHost::ShowException(const Exception& e) {
    if (Unattended())
        ToStandardError(e.Message());
    else
        Application->ShowException(e);
}

void TApplicationInstallHost::ShowMessage(const std::string& text) {
    if (Unattended())
        ToStandardError(text);
    else
        Application->MessageBox(text, Application->Title(), MB_OK);
}

void TApplicationInstallHost::SetExceptionHandler(std::function<void(TObject* sender, Exception& e)> handler) {
    if (!handler) {
        // An empty function clears the application's handler instead of installing a wrapper that
        // would call nothing.
        Application->SetOnException(nullptr);
        return;
    }
    // The wrapper captures its own copy of the handler. The caller's function object may therefore
    // go away after this call.
    Application->SetOnException(
        TExceptionEvent(Application, [handler](TObject* sender, Exception& e) { handler(sender, e); }));
}

// ChangeFileExt is applied to this path to find the replacement declaration, and GetProgramDir
// derives the source directory from it.
std::string TApplicationInstallHost::ExeName() { return Application->ExeName(); }
