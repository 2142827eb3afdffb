/*
 * Keeps the installed dialog service in a file-local pointer, falls back to a function-local Qt
 * service, and works out the default button of a message question.
 */
#include "vcl/forms/dialog_service.h"

#include "vcl/forms/qt_dialogs.h"

namespace {

TDialogService* installed = nullptr;

}  // namespace

TDialogService& DialogService() {
    static TQtDialogs qtDialogs;
    // The Qt service is built on the first call, even when another service is installed.
    return installed != nullptr ? *installed : qtDialogs;
}

TDialogService* SetDialogService(TDialogService* service) {
    TDialogService* previous = installed;
    installed = service;
    return previous;
}

TMsgDlgBtn DefaultButtonOf(const TMessageQuestion& question) {
    if (question.DefaultButton && question.Buttons.Contains(*question.DefaultButton)) return *question.DefaultButton;
    if (question.Buttons.Contains(mbOK)) return mbOK;
    if (question.Buttons.Contains(mbYes)) return mbYes;
    if (question.Buttons.Contains(mbRetry)) return mbRetry;
    // The fallback scan goes in enum order, so Yes precedes No, Cancel and the rest.
    for (int b = mbYes; b <= mbHelp; ++b) {
        if (question.Buttons.Contains(static_cast<TMsgDlgBtn>(b))) return static_cast<TMsgDlgBtn>(b);
    }
    return mbOK;
}
