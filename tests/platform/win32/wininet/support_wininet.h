#pragma once
// The machine's WININET.DLL loaded for a test, with its entry points.

#include <string>

#include "win32/module.h"
#include "win32/wininet/wininet.h"

namespace wininettest {

struct WinInet {
    WinInet();
    ~WinInet();
    win32::HMODULE module = nullptr;
    win32::wininet::InternetOpenAProc Open = nullptr;
    win32::wininet::InternetConnectAProc Connect = nullptr;
    win32::wininet::FtpSetCurrentDirectoryAProc FtpSetDirectory = nullptr;
    win32::wininet::FtpOpenFileAProc FtpOpenFile = nullptr;
    win32::wininet::HttpOpenRequestAProc HttpOpenRequest = nullptr;
    win32::wininet::HttpSendRequestAProc HttpSendRequest = nullptr;
    win32::wininet::HttpQueryInfoAProc HttpQueryInfo = nullptr;
    win32::wininet::InternetQueryDataAvailableProc QueryDataAvailable = nullptr;
    win32::wininet::InternetReadFileProc ReadFile = nullptr;
    win32::wininet::InternetCloseHandleProc Close = nullptr;
    win32::wininet::InternetGetLastResponseInfoAProc LastResponse = nullptr;

    // The whole rest of an open file or request, in reads of `block` bytes;
    // false when a read failed (the bytes before stay in `data`).
    bool ReadAll(win32::wininet::HINTERNET file, std::string& data, uint32_t block = 8192) const;
    std::string LastResponseText() const;
};

}  // namespace wininettest
