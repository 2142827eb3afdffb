#pragma once
// The vocabulary of modal questions: message kinds, buttons, modal results
// and the Windows message-box flags and answers.

#include <cstdint>

#include "vcl/classes/set.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The result of a modal form or message: which button ended it.
using TModalResult = int32_t;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// The modal result a button of a message dialog gives.
TModalResult ModalResultOf(TMsgDlgBtn button);
// "OK", "Cancel", "Yes", ... for messages and test failures.
const char* ButtonCaption(TMsgDlgBtn button);
const char* ModalResultName(TModalResult result);

// Message-box flags (the type argument of MessageBox) and answers; the
// answers have the modal results' values.
enum : uint32_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = MB_ICONHAND,
    MB_ICONSTOP = MB_ICONHAND,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = MB_ICONEXCLAMATION,
    MB_ICONASTERISK = 0x40,
    MB_ICONINFORMATION = MB_ICONASTERISK,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};
enum : int32_t { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The buttons and kind that message-box flags ask for.
TMsgDlgButtons ButtonsOfMessageBoxFlags(uint32_t flags);
// The button that MB_DEFBUTTON1, 2 or 3 names: the first, second or third
// of the box in its order (Yes, No, Cancel; Abort, Retry, Ignore; OK,
// Cancel; Retry, Cancel); the first when there is no such button.
TMsgDlgBtn DefaultButtonOfMessageBoxFlags(uint32_t flags);
TMsgDlgType TypeOfMessageBoxFlags(uint32_t flags);
