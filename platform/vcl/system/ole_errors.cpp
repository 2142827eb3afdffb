/*
 * Raises failed COM results as EOleSysError, whose message is the system's text for the code.
 */
#include "vcl/system/ole_errors.h"

#include "win32/errors.h"

EOleSysError::EOleSysError(win32::HRESULT code)
    : Exception(win32::SystemErrorMessage(static_cast<uint32_t>(code))), code_(code) {}

void OleCheck(win32::HRESULT result) {
    if (win32::FAILED(result)) throw EOleSysError(result);
}
