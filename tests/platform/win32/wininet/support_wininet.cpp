/*
 * Loads the machine's WININET.DLL and fills the WinInet struct with the addresses of the entry
 * points the tests call, throwing std::runtime_error when the library or any name is missing. The
 * destructor frees the library, so the pointers are valid only while the WinInet object exists.
 * ReadAll and LastResponseText wrap the loaded read and last-response calls.
 */
#include "support_wininet.h"

#include <stdexcept>

#include "win32/errors.h"


namespace wininettest {

using namespace win32;

namespace {
// Looks `name` up in `module` and casts the address to P, which must match the entry point's real
// signature.
template <class P>
void Find(HMODULE module, const char* name, P& proc) {
    proc = reinterpret_cast<P>(GetProcAddress(module, name));
    if (!proc) throw std::runtime_error(std::string("WININET.DLL lacks ") + name);
}
}  // namespace

WinInet::WinInet() {
    module = LoadLibrary("WININET.DLL");
    if (!module) throw std::runtime_error("cannot load WININET.DLL: " + std::to_string(GetLastError()));
    Find(module, "InternetOpenA", Open);
    Find(module, "InternetConnectA", Connect);
    Find(module, "FtpSetCurrentDirectoryA", FtpSetDirectory);
    Find(module, "FtpOpenFileA", FtpOpenFile);
    Find(module, "HttpOpenRequestA", HttpOpenRequest);
    Find(module, "HttpSendRequestA", HttpSendRequest);
    Find(module, "HttpQueryInfoA", HttpQueryInfo);
    Find(module, "InternetQueryDataAvailable", QueryDataAvailable);
    Find(module, "InternetReadFile", ReadFile);
    Find(module, "InternetCloseHandle", Close);
    Find(module, "InternetGetLastResponseInfoA", LastResponse);
}

WinInet::~WinInet() { FreeLibrary(module); }

// Appends to `data` without clearing it; a read of 0 bytes marks the end, so an empty file returns
// true after a single read.
bool WinInet::ReadAll(wininet::HINTERNET file, std::string& data, uint32_t block) const {
    std::string buffer(block, '\0');
    for (;;) {
        uint32_t read = 0;
        if (!ReadFile(file, buffer.data(), block, &read)) return false;
        if (read == 0) return true;
        data.append(buffer.data(), read);
    }
}

std::string WinInet::LastResponseText() const {
    // `length` goes in as the buffer size and comes back as the number of bytes written.
    char buffer[3000];
    uint32_t length = sizeof buffer;
    uint32_t error = 0;
    // Returns a fixed marker on failure, so callers can stream the result into a failure message
    // either way.
    if (!LastResponse(&error, buffer, &length)) return "<failed>";
    return std::string(buffer, length);
}

}  // namespace wininettest
