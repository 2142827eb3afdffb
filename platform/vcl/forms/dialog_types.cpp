/*
 * Maps message buttons to modal results and captions, and names modal results. It also decodes
 * message-box flags into buttons, default button and dialog kind by masking their bit fields.
 */
#include "vcl/forms/dialog_types.h"

#include <cstddef>
#include <vector>

TModalResult ModalResultOf(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return mrYes;
        case mbNo: return mrNo;
        case mbOK: return mrOk;
        case mbCancel: return mrCancel;
        case mbAbort: return mrAbort;
        case mbRetry: return mrRetry;
        case mbIgnore: return mrIgnore;
        case mbAll: return mrAll;
        case mbNoToAll: return mrNoToAll;
        case mbYesToAll: return mrYesToAll;
        // Help has no modal result of its own, so it maps to mrNone.
        case mbHelp: return mrNone;
    }
    // Reached only for a value outside the enum.
    return mrNone;
}

const char* ButtonCaption(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return "Yes";
        case mbNo: return "No";
        case mbOK: return "OK";
        case mbCancel: return "Cancel";
        case mbAbort: return "Abort";
        case mbRetry: return "Retry";
        case mbIgnore: return "Ignore";
        case mbAll: return "All";
        case mbNoToAll: return "No to All";
        case mbYesToAll: return "Yes to All";
        case mbHelp: return "Help";
    }
    return "";
}

const char* ModalResultName(TModalResult result) {
    static const char* const names[] = {"mrNone", "mrOk",  "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
                                        "mrYes",  "mrNo", "mrAll",    "mrNoToAll", "mrYesToAll"};
    // The names array is indexed by the result value, so its order must match mrNone 0 through
    // mrYesToAll 10; any other value, such as a form's own result, gets the fallback text.
    return result >= 0 && result <= mrYesToAll ? names[result] : "(custom result)";
}

TMsgDlgButtons ButtonsOfMessageBoxFlags(uint32_t flags) {
    // The low four bits choose the button group; MB_OK and unknown groups give a lone OK.
    switch (flags & 0xF) {
        case MB_OKCANCEL: return mbOKCancel;
        case MB_ABORTRETRYIGNORE: return mbAbortRetryIgnore;
        case MB_YESNOCANCEL: return mbYesNoCancel;
        case MB_YESNO: return mbYesNo;
        case MB_RETRYCANCEL: return TMsgDlgButtons{mbRetry, mbCancel};
        default: return TMsgDlgButtons{mbOK};
    }
}

TMsgDlgBtn DefaultButtonOfMessageBoxFlags(uint32_t flags) {
    std::vector<TMsgDlgBtn> order;
    switch (flags & 0xF) {
        case MB_OKCANCEL: order = {mbOK, mbCancel}; break;
        case MB_ABORTRETRYIGNORE: order = {mbAbort, mbRetry, mbIgnore}; break;
        case MB_YESNOCANCEL: order = {mbYes, mbNo, mbCancel}; break;
        case MB_YESNO: order = {mbYes, mbNo}; break;
        case MB_RETRYCANCEL: order = {mbRetry, mbCancel}; break;
        default: order = {mbOK}; break;
    }
    // Bits 8 to 11 give the default's position: MB_YESNO | MB_DEFBUTTON2 is 0x104, index 1, so No;
    // MB_DEFBUTTON3 on a Yes/No box is index 2, past the end, so Yes.
    const size_t index = (flags & 0xF00) >> 8;
    return index < order.size() ? order[index] : order.front();
}

TMsgDlgType TypeOfMessageBoxFlags(uint32_t flags) {
    // Bits 4 to 7 choose the icon; no icon gives mtCustom.
    switch (flags & 0xF0) {
        case MB_ICONHAND: return mtError;
        case MB_ICONQUESTION: return mtConfirmation;
        case MB_ICONEXCLAMATION: return mtWarning;
        case MB_ICONASTERISK: return mtInformation;
        default: return mtCustom;
    }
}
