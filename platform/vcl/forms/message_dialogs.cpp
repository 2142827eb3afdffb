/*
 * Turns each message and input call into a request for DialogService, captioned either by the
 * dialog kind or by the application title.
 */
#include "vcl/forms/message_dialogs.h"

#include "vcl/forms/application.h"
#include "vcl/forms/dialog_service.h"

std::string MessageDlgCaption(TMsgDlgType dlgType) {
    switch (dlgType) {
        case mtWarning: return "Warning";
        case mtError: return "Error";
        case mtInformation: return "Information";
        case mtConfirmation: return "Confirm";
        case mtCustom: break;
    }
    // mtCustom, and any value outside the listed cases, falls back to the application title.
    return Application->Title();
}

TModalResult MessageDlg(const std::string& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int32_t helpCtx) {
    (void)helpCtx;
    return DialogService().ShowMessageQuestion({MessageDlgCaption(dlgType), msg, dlgType, buttons});
}

TModalResult MessageDlg(const std::string& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int32_t helpCtx,
                        TMsgDlgBtn defaultButton) {
    (void)helpCtx;
    return DialogService().ShowMessageQuestion({MessageDlgCaption(dlgType), msg, dlgType, buttons, defaultButton});
}

void ShowMessage(const std::string& msg) {
    DialogService().ShowMessageQuestion({Application->Title(), msg, mtCustom, TMsgDlgButtons{mbOK}});
}

int32_t MessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
    // The icon type, buttons and default button are all decoded from the one flags word.
    return DialogService().ShowMessageQuestion({caption, text, TypeOfMessageBoxFlags(flags),
                                                ButtonsOfMessageBoxFlags(flags), DefaultButtonOfMessageBoxFlags(flags)});
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
    std::string value = defaultValue;
    // InputQuery leaves value untouched on cancel, so defaultValue is what comes back then.
    InputQuery(caption, prompt, value);
    return value;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    std::string answer = value;
    // answer starts as a copy of value and is copied back only when AskInput returns true.
    if (!DialogService().AskInput({caption, prompt, value}, answer)) return false;
    value = answer;
    return true;
}
