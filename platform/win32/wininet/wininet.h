#pragma once
// WinInet, the internet library programs load at run time as "WININET.DLL"
// (LoadLibrary, then GetProcAddress by name): the constants, error codes and
// entry points of its FTP and HTTP client calls.
//
// Our WININET.DLL (library/) is a shared object over libcurl that a new
// machine gets in its system folder (system_libraries.h). It behaves as
// WinInet does:
// - Handles form a tree: InternetOpenA gives a session, InternetConnectA a
//   connection to one server, FtpOpenFileA and HttpOpenRequestA a file or a
//   request on it; InternetCloseHandle frees any of them (a connection's
//   open file with it).
// - An FTP connection logs in when it is made (anonymous without a user
//   name) and keeps its control connection for every later call; one file
//   transfer at a time (ERROR_FTP_TRANSFER_IN_PROGRESS). An HTTP connection
//   talks to the server only when a request is sent; the request's status is
//   not an error (a 404 page is read like any other).
// - The server name may end in ":port" for a server on another port than
//   the protocol's default.
// - A failed call returns null or false and sets the thread's last error
//   (GetLastError) to one of the codes below; an FTP command the server
//   refused gives ERROR_INTERNET_EXTENDED_ERROR.
// - InternetGetLastResponseInfoA gives the thread's last server reply: the
//   last FTP reply (all its lines), or the status line of the last HTTP
//   response.
// - Time-outs come from the user's Internet Settings key
//   (HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet
//   Settings, DWORD values "ConnectTimeout" and "ReceiveTimeout" in
//   milliseconds, 60000 each when missing): a server that accepts no
//   connection, or sends nothing for that long, fails the call with
//   ERROR_INTERNET_TIMEOUT.

#include <cstdint>

namespace win32::wininet {

using HINTERNET = void*;
using BOOL = int32_t;

enum : uint32_t {
    INTERNET_OPEN_TYPE_PRECONFIG = 0,
    INTERNET_OPEN_TYPE_DIRECT = 1,

    INTERNET_SERVICE_FTP = 1,
    INTERNET_SERVICE_HTTP = 3,

    INTERNET_INVALID_PORT_NUMBER = 0,  // the protocol's default port
    INTERNET_DEFAULT_FTP_PORT = 21,
    INTERNET_DEFAULT_HTTP_PORT = 80,

    FTP_TRANSFER_TYPE_ASCII = 0x1,
    FTP_TRANSFER_TYPE_BINARY = 0x2,

    INTERNET_FLAG_RELOAD = 0x80000000,
    INTERNET_FLAG_EXISTING_CONNECT = 0x20000000,
    INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000,

    HTTP_QUERY_CONTENT_LENGTH = 5,
    HTTP_QUERY_STATUS_CODE = 19,
};

// Error codes (GetLastError after a failed call).
enum : uint32_t {
    ERROR_INTERNET_OUT_OF_HANDLES = 12001,
    ERROR_INTERNET_TIMEOUT = 12002,
    ERROR_INTERNET_EXTENDED_ERROR = 12003,
    ERROR_INTERNET_INTERNAL_ERROR = 12004,
    ERROR_INTERNET_INVALID_URL = 12005,
    ERROR_INTERNET_NAME_NOT_RESOLVED = 12007,
    ERROR_INTERNET_INVALID_OPERATION = 12016,
    ERROR_INTERNET_LOGIN_FAILURE = 12015,
    ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018,
    ERROR_INTERNET_INCORRECT_HANDLE_STATE = 12019,
    ERROR_INTERNET_CANNOT_CONNECT = 12029,
    ERROR_INTERNET_CONNECTION_ABORTED = 12030,
    ERROR_INTERNET_CONNECTION_RESET = 12031,
    ERROR_FTP_TRANSFER_IN_PROGRESS = 12110,
    ERROR_HTTP_HEADER_NOT_FOUND = 12150,
    ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152,
    ERROR_HTTP_INVALID_QUERY_REQUEST = 12154,
};

// The entry points, as GetProcAddress finds them by the names in comments.
extern "C" {
// "InternetGetLastResponseInfoA": the last reply into `buffer` (with its
// terminating zero); false with ERROR_INSUFFICIENT_BUFFER and the length
// needed when it does not fit.
using InternetGetLastResponseInfoAProc = BOOL (*)(uint32_t* error, char* buffer, uint32_t* bufferLength);
// "InternetOpenA"
using InternetOpenAProc = HINTERNET (*)(const char* agent, uint32_t accessType, const char* proxy,
                                        const char* proxyBypass, uint32_t flags);
// "InternetConnectA": user and password null (or empty) for anonymous.
using InternetConnectAProc = HINTERNET (*)(HINTERNET session, const char* serverName, uint16_t serverPort,
                                           const char* userName, const char* password, uint32_t service,
                                           uint32_t flags, uintptr_t context);
// "FtpSetCurrentDirectoryA"
using FtpSetCurrentDirectoryAProc = BOOL (*)(HINTERNET connection, const char* directory);
// "InternetCloseHandle"
using InternetCloseHandleProc = BOOL (*)(HINTERNET handle);
// "InternetQueryDataAvailable": the bytes that can be read at once.
using InternetQueryDataAvailableProc = BOOL (*)(HINTERNET file, uint32_t* bytesAvailable, uint32_t flags,
                                                uintptr_t context);
// "InternetReadFile": *bytesRead 0 at the end of the data.
using InternetReadFileProc = BOOL (*)(HINTERNET file, void* buffer, uint32_t bytesToRead, uint32_t* bytesRead);
// "FtpOpenFileA": only GENERIC_READ (downloads) is supported.
using FtpOpenFileAProc = HINTERNET (*)(HINTERNET connection, const char* fileName, uint32_t access, uint32_t flags,
                                       uintptr_t context);
// "HttpOpenRequestA": `verb` null for "GET".
using HttpOpenRequestAProc = HINTERNET (*)(HINTERNET connection, const char* verb, const char* objectName,
                                           const char* version, const char* referrer, const char** acceptTypes,
                                           uint32_t flags, uintptr_t context);
// "HttpSendRequestA": `headersLength` 0xFFFFFFFF for a zero-terminated text.
using HttpSendRequestAProc = BOOL (*)(HINTERNET request, const char* headers, uint32_t headersLength,
                                      void* optional, uint32_t optionalLength);
// "HttpQueryInfoA": the header's text with its terminating zero.
using HttpQueryInfoAProc = BOOL (*)(HINTERNET request, uint32_t infoLevel, void* buffer, uint32_t* bufferLength,
                                    uint32_t* index);
}

}  // namespace win32::wininet
