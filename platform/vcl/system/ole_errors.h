#pragma once
// Failed COM calls as exceptions: EOleSysError carries the call's result
// code and the system's text for it, and OleCheck raises it for a failure
// result (success results, S_FALSE included, pass).

#include "vcl/system/exception.h"
#include "win32/shell/hresult.h"

class EOleSysError : public Exception {
public:
    explicit EOleSysError(win32::HRESULT code);
    win32::HRESULT ErrorCode() const { return code_; }

private:
    win32::HRESULT code_;
};

void OleCheck(win32::HRESULT result);
