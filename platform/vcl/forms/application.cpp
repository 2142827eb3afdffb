/*
 * Holds the program-wide TApplication: a QApplication made on first need, the loop that Run drives
 * until terminated_ is set, and the route every event-handler exception takes. RunGuarded catches
 * whatever an action throws and rethrows it inside HandleException. HandleException drops EAbort,
 * passes library exceptions on as they are, and wraps a std::exception by its what() text; the
 * result goes to OnException or to ShowException. Help calls build a THelpRequest from helpFile_
 * and give it to the configured viewer. Title and ExeName fall back to the module's file name when
 * nothing was set.
 */
#include "vcl/forms/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "vcl/forms/dialog_types.h"
#include "vcl/forms/font_faces.h"
#include "vcl/forms/form.h"
#include "vcl/forms/host_paths.h"
#include "vcl/forms/message_dialogs.h"
#include "win32/module.h"

// Created during static initialisation, with no owner.
TApplication* Application = new TApplication(nullptr);

void EnsureQtApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // Static because QApplication keeps references to argc and argv for its whole life; a
        // one-element argv that names the program is enough.
        static int argc = 1;
        static char name[] = "quillery";
        static char* argv[] = {name, nullptr};
        // Never deleted; later calls find it through QCoreApplication::instance(), so a second one
        // is never made.
        new QApplication(argc, argv);
    }
    InstallWindowsFontFaces();
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

std::string TApplication::Title() const {
    // With no title set, "C:\Apps\Editor.exe" gives "Editor": everything up to the last \, / or :
    // is cut, then everything from the last dot, so "arc.tar.gz" gives "arc.tar".
    if (!title_.empty()) return title_;
    std::string name = ExeName();
    const size_t slash = name.find_last_of("\\/:");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

void TApplication::Run() {
    EnsureQtApplication();
    // Showing fires OnShow and OnActivate: their exceptions go to the
    // exception handler like those of every later event.
    if (mainForm_ != nullptr) RunGuarded(mainForm_, [this] { mainForm_->Show(); });
    // Each pass checks the main form first, so a hidden (closed) main form ends the loop without
    // another wait; WaitForMoreEvents blocks until an event arrives.
    while (!terminated_) {
        if (mainForm_ != nullptr && !mainForm_->Visible()) terminated_ = true;
        else QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void TApplication::ProcessMessages() {
    EnsureQtApplication();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate() {
    terminated_ = true;
    // Without the wake-up, a Run loop blocked in WaitForMoreEvents would not see terminated_ until
    // some other event came.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

void TApplication::HandleException(TObject* sender) {
    try {
        // Rethrows the exception of the enclosing catch block; called with no exception being
        // handled, this ends the program through std::terminate.
        throw;
    } catch (const EAbort&) {
    } catch (Exception& e) {
        if (onException_)
            onException_(sender, e);
        else
            ShowException(e);
    } catch (const std::exception& e) {
        // Wrapped so OnException and ShowException only ever receive the class library's Exception
        // type.
        Exception wrapped(e.what());
        if (onException_)
            onException_(sender, wrapped);
        else
            ShowException(wrapped);
    }
}

void TApplication::ShowException(const Exception& e) {
    // The class library ends the text with a full stop unless its last
    // character sorts at or before "." (the sentence already ends).
    std::string text = e.Message();
    // "Disk full" becomes "Disk full.", while "Done!" keeps its text because '!' sorts below '.';
    // the unsigned cast makes bytes of 0x80 and above sort above '.', so they get the full stop
    // too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    MessageBox(text, Title(), MB_OK | MB_ICONSTOP);
}

int32_t TApplication::MessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
    return ::MessageBox(text, caption, flags);
}

std::string TApplication::ExeName() const {
    if (!exeName_.empty()) return exeName_;
    // The machine's name of the running program (also once its file is gone).
    return win32::GetModuleFileName();
}

bool TApplication::HelpCommand(uint32_t command, int32_t data) {
    THelpRequest request;
    // Whatever the command, data goes into Context and Topic stays empty.
    request.HelpFile = helpFile_;
    request.Command = command;
    request.Context = data;
    return ShowHelp(request);
}

bool TApplication::HelpContext(int32_t context) { return HelpCommand(HELP_CONTEXT, context); }

bool TApplication::HelpJump(const std::string& topicId) {
    THelpRequest request;
    request.HelpFile = helpFile_;
    request.Command = HELP_COMMAND;
    request.Topic = topicId;
    return ShowHelp(request);
}

bool TApplication::ShowHelp(const THelpRequest& request) {
    // An empty std::function means no viewer: the user gets an error dialog and the call returns
    // false.
    if (!helpViewer_) {
        MessageDlg("No help viewer is configured to show the help file \"" + request.HelpFile + "\".", mtError,
                   TMsgDlgButtons{mbOK});
        return false;
    }
    return helpViewer_(request);
}

void RunGuarded(TObject* sender, const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        // A handler that throws in turn must not let its exception travel through Qt's event
        // dispatch, so a std::exception from it ends the program here.
        try {
            Application->HandleException(sender);
        } catch (const std::exception& e) {
            // The handler itself failed (a test's dialog script ran out):
            // nothing may cross Qt's event dispatch, so stop here, loudly.
            std::fprintf(stderr, "Exception while handling an exception of an event handler: %s\n", e.what());
            std::abort();
        }
    }
}
