/*
 * Downloads files from an FTP or HTTP server through WinInet, which is loaded at run time. Each
 * TCustomNetInstallLocation holds one server's login data, a session, a connection and the remote
 * file handle, and it joins the global NetLocations list when it is constructed. Download
 * connects, loading the library and its entry points on first use and reusing the session and
 * connection afterwards, then opens the remote file, copies it block by block to a local file
 * while firing progress events, and closes the remote handle. Failures raise ENIL exceptions whose
 * text adds the WinInet error name, the host of CurrentNetLocation and the server's last response.
 * NetDownloadAborted, checked after each block, stops a copy early.
 */
#include "net/cmp_TNetInstallLocation.h"

#include <algorithm>
#include <array>
#include <memory>

#include "support/routines_API.h"
#include "support/routines_Strings.h"
#include "vcl/classes/class_builder.h"
#include "vcl/classes/filestream.h"
#include "vcl/system/convert.h"
#include "vcl/system/format.h"
#include "vcl/system/strutils.h"
#include "win32/errors.h"
#include "win32/files.h"

using namespace win32::wininet;

// Every location adds itself in its constructor and removes itself in its destructor;
// UnloadWinInet walks this list to see whether any other location still has the library loaded.
TNetLocationList NetLocations;
TCustomNetInstallLocation* DefaultNetLocation = nullptr;
// Set by Connect and read by FormatNetError, so an error text names the host of the location that
// last connected. A destructor clears it so it does not point at a deleted location.
TCustomNetInstallLocation* CurrentNetLocation = nullptr;
// Set from outside; CopyRemoteToFile checks it after each block, once pending messages have been
// processed, and Download passes it to OnAfterDownload.
bool NetDownloadAborted = false;
// The agent string given to InternetOpen when a location opens its session.
std::string NetSessionAgent;

namespace {

// Size of each read from the server, and of the buffer that each progress event receives.
constexpr int32_t kBlockSize = 8192;

// Shared by every location for the error texts; set by LoadWinInet.
InternetGetLastResponseInfoAProc lastResponseInfo = nullptr;

// Names of the error codes 12001 to 12032.
constexpr std::array<const char*, 32> kInternetErrors = {
    "ERROR_INTERNET_OUT_OF_HANDLES",          "ERROR_INTERNET_TIMEOUT",
    "ERROR_INTERNET_EXTENDED_ERROR",          "ERROR_INTERNET_INTERNAL_ERROR",
    "ERROR_INTERNET_INVALID_URL",             "ERROR_INTERNET_UNRECOGNIZED_SCHEME",
    "ERROR_INTERNET_NAME_NOT_RESOLVED",       "ERROR_INTERNET_PROTOCOL_NOT_FOUND",
    "ERROR_INTERNET_INVALID_OPTION",          "ERROR_INTERNET_BAD_OPTION_LENGTH",
    "ERROR_INTERNET_OPTION_NOT_SETTABLE",     "ERROR_INTERNET_SHUTDOWN",
    "ERROR_INTERNET_INCORRECT_USER_NAME",     "ERROR_INTERNET_INCORRECT_PASSWORD",
    "ERROR_INTERNET_LOGIN_FAILURE",           "ERROR_INTERNET_INVALID_OPERATION",
    "ERROR_INTERNET_OPERATION_CANCELLED",     "ERROR_INTERNET_INCORRECT_HANDLE_TYPE",
    "ERROR_INTERNET_INCORRECT_HANDLE_STATE",  "ERROR_INTERNET_NOT_PROXY_REQUEST",
    "ERROR_INTERNET_REGISTRY_VALUE_NOT_FOUND", "ERROR_INTERNET_BAD_REGISTRY_PARAMETER",
    "ERROR_INTERNET_NO_DIRECT_ACCESS",        "ERROR_INTERNET_NO_CONTEXT",
    "ERROR_INTERNET_NO_CALLBACK",             "ERROR_INTERNET_REQUEST_PENDING",
    "ERROR_INTERNET_INCORRECT_FORMAT",        "ERROR_INTERNET_ITEM_NOT_FOUND",
    "ERROR_INTERNET_CANNOT_CONNECT",          "ERROR_INTERNET_CONNECTION_ABORTED",
    "ERROR_INTERNET_CONNECTION_RESET",        "ERROR_INTERNET_FORCE_RETRY",
};
// 12130 to 12138.
constexpr std::array<const char*, 9> kGopherErrors = {
    "ERROR_GOPHER_PROTOCOL_ERROR",        "ERROR_GOPHER_NOT_FILE",          "ERROR_GOPHER_DATA_ERROR",
    "ERROR_GOPHER_END_OF_DATA",           "ERROR_GOPHER_INVALID_LOCATOR",   "ERROR_GOPHER_INCORRECT_LOCATOR_TYPE",
    "ERROR_GOPHER_NOT_GOPHER_PLUS",       "ERROR_GOPHER_ATTRIBUTE_NOT_FOUND", "ERROR_GOPHER_UNKNOWN_LOCATOR",
};
// 12150 to 12155.
constexpr std::array<const char*, 6> kHttpErrors = {
    "ERROR_HTTP_HEADER_NOT_FOUND",     "ERROR_HTTP_DOWNLEVEL_SERVER",      "ERROR_HTTP_INVALID_SERVER_RESPONSE",
    "ERROR_HTTP_INVALID_HEADER",       "ERROR_HTTP_INVALID_QUERY_REQUEST", "ERROR_HTTP_HEADER_ALREADY_EXISTS",
};

// Asks WinInet for the server's last text reply, for error messages. The length goes in as the
// buffer size and comes back as the text length, and the result is cut to at most 3000 characters.
// Before the library is loaded, or if the call fails, a fixed text is returned.
std::string LastServerResponse() {
    if (!lastResponseInfo) return "No server response";
    std::string buffer(3000, '\0');
    uint32_t length = static_cast<uint32_t>(buffer.size());
    uint32_t error = 0;
    if (!lastResponseInfo(&error, buffer.data(), &length)) return "No server response";
    buffer.resize(std::min<size_t>(length, buffer.size()));
    return buffer;
}

// Looks up an exported function and stores it with the caller's function-pointer type; false means
// the export was not found.
template <class P>
bool FindProc(win32::HMODULE module, const char* name, P& proc) {
    proc = reinterpret_cast<P>(win32::GetProcAddress(module, name));
    return proc != nullptr;
}

// The first 30 characters of a block, up to a zero byte, in upper case.
std::string BlockHead(const char* buffer, uint32_t bytes) {
    // For example, 100 bytes beginning "<html>404 not found" give at most 30 characters, stopped
    // at the first zero byte and upper-cased, so a "404" is found in lower or upper case.
    const std::string head(buffer, std::min<uint32_t>(bytes, 30));
    return UpperCase(head.substr(0, head.find('\0')));
}

}  // namespace

// Login information.

void TCustomLoginInformation::Assign(const TPersistent* source) {
    // Another login object has all six fields copied; any other source type goes to the base
    // class.
    const auto* other = dynamic_cast<const TCustomLoginInformation*>(source);
    if (!other) return TPersistent::Assign(source);
    anonymous_ = other->anonymous_;
    directory_ = other->directory_;
    hostname_ = other->hostname_;
    password_ = other->password_;
    protocol_ = other->protocol_;
    username_ = other->username_;
}

// The owning location is reported as the owner of the login data.
TPersistent* TCustomLoginInformation::GetOwner() const { return location_; }

// The global list.

void TNetLocationList::Add(TCustomNetInstallLocation* location) {
    // A null location is refused with IENetList, so the list holds only real locations.
    if (!location) throw IENetList("Cannot add a blank location to the global net location list");
    items_.push_back(location);
}

// Removes every occurrence of the pointer; a pointer that is not in the list is ignored.
void TNetLocationList::Remove(TCustomNetInstallLocation* location) { std::erase(items_, location); }

int TNetLocationList::IndexOf(const TCustomNetInstallLocation* location) const {
    const auto found = std::find(items_.begin(), items_.end(), location);
    // The position is the distance from the start, or -1 when the location is not listed.
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// Free routines.

bool IsLoginComplete(const TCustomLoginInformation* login) {
    // An anonymous login needs only a host, so a blank host with user "bob" is incomplete.
    // Otherwise any one of host, password or user that is not blank is enough. A null login is
    // never complete.
    if (!login) return false;
    if (login->Anonymous()) return !Trim(login->Hostname()).empty();
    return !Trim(login->Hostname()).empty() || !Trim(login->Password()).empty() || !Trim(login->Username()).empty();
}

std::string ToServerPath(const std::string& text) {
    // A blank or all-space text becomes the server root "/". Otherwise backslashes become slashes,
    // so "pub\files" gives "pub/files", which Connect then treats as relative because it has no
    // leading slash.
    if (Trim(text).empty()) return "/";
    std::string path = text;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string WinInetErrorName(uint32_t code) {
    if (code == win32::ERROR_INVALID_HANDLE) return "ERROR_INVALID_HANDLE";
    // The ranges index their tables from the first code, so 12002 gives kInternetErrors[1],
    // "ERROR_INTERNET_TIMEOUT", and 12152 gives kHttpErrors[2]. A code between the ranges with no
    // case of its own falls through to the last line.
    if (code >= 12001 && code <= 12032) return kInternetErrors[code - 12001];
    if (code == 12036) return "ERROR_INTERNET_HANDLE_EXISTS";
    if (code == 12041) return "ERROR_INTERNET_MIXED_SECURITY";
    if (code == 12110) return "ERROR_FTP_TRANSFER_IN_PROGRESS";
    if (code == 12111) return "ERROR_FTP_DROPPED";
    if (code >= 12130 && code <= 12138) return kGopherErrors[code - 12130];
    if (code >= 12150 && code <= 12155) return kHttpErrors[code - 12150];
    return "Unregistered error code";
}

std::string FormatNetError(const std::string& message) {
    const uint32_t code = win32::GetLastError();  // before anything else can change it
    const std::string server = CurrentNetLocation ? CurrentNetLocation->LoginInformation()->Hostname() : "";
    // The result reads "<message>. Error message <name>. Server <host>. Response from server
    // <reply>"; the server part is empty when no location has connected.
    return Format("%s. Error message %s. Server %s. Response from server %s",
                  {message, WinInetErrorName(code), server, LastServerResponse()});
}

// Every ENIL text goes through FormatNetError, so the exception must be built right after the
// failing WinInet call, while the thread's last error still belongs to that call.
ENIL::ENIL(const std::string& message) : Exception(FormatNetError(message)) {}
ENIL::ENIL(std::string_view format, const std::string& argument)
    : Exception(FormatNetError(Format(format, {argument}))) {}

// The location.

TCustomNetInstallLocation::TCustomNetInstallLocation(TComponent* owner)
    : TComponent(owner), loginInformation_(new TLoginInformation(this)) {
    // Registers the location at once, so the global list knows it before any connection is made.
    NetLocations.Add(this);
}

TCustomNetInstallLocation::~TCustomNetInstallLocation() {
    // Closing the handles needs InternetCloseHandle from the library, so Disconnect must run
    // before UnloadWinInet frees it.
    Disconnect();
    UnloadWinInet();
    delete loginInformation_;
    if (DefaultNetLocation == this) DefaultNetLocation = nullptr;
    if (CurrentNetLocation == this) CurrentNetLocation = nullptr;
    NetLocations.Remove(this);
}

// The given login data is copied into the location's own object, which the location owns and
// deletes in its destructor.
void TCustomNetInstallLocation::SetLoginInformation(const TCustomLoginInformation* value) {
    loginInformation_->Assign(value);
}

void TCustomNetInstallLocation::LoadWinInet() {
    // The library is loaded once per location; a later call after a failed lookup reuses the
    // loaded module.
    if (!winInet_) winInet_ = win32::LoadLibrary("WININET.DLL");
    if (!winInet_)
        throw ENIL_FailLoadWININET(
            "Failed to load the Wininet.dll. If this is a hybrid installation, you might want to include the "
            "WININET.DLL file in the PresetupFiles property of the TInstall component");
    InternetGetLastResponseInfoAProc response = nullptr;
    const auto missing = [](const char* name) {
        return ENIL_FailLoadDLLProc(Format("Failed to load the procedure %s from WININET.DLL", {name}));
    };
    // The response entry point is stored globally as soon as it is found, so the text of a later
    // error can include the server's reply even when a later lookup fails.
    if (!FindProc(winInet_, "InternetGetLastResponseInfoA", response)) throw missing("InternetGetLastResponseInfo");
    lastResponseInfo = response;
    if (!FindProc(winInet_, "InternetOpenA", internetOpen_)) throw missing("InternetOpen");
    if (!FindProc(winInet_, "InternetConnectA", internetConnect_)) throw missing("InternetConnect");
    if (!FindProc(winInet_, "FtpSetCurrentDirectoryA", ftpSetCurrentDirectory_)) throw missing("FtpSetCurrentDirectory");
    if (!FindProc(winInet_, "InternetCloseHandle", internetCloseHandle_)) throw missing("InternetCloseHandle");
    if (!FindProc(winInet_, "InternetQueryDataAvailable", internetQueryDataAvailable_))
        throw missing("InternetQueryDataAvailable");
    if (!FindProc(winInet_, "InternetReadFile", internetReadFile_)) throw missing("InternetReadFile");
    if (!FindProc(winInet_, "FtpOpenFileA", ftpOpenFile_)) throw missing("FtpOpenFile");
    if (!FindProc(winInet_, "HttpOpenRequestA", httpOpenRequest_)) throw missing("HttpOpenRequest");
    if (!FindProc(winInet_, "HttpSendRequestA", httpSendRequest_)) throw missing("HttpSendRequest");
    if (!FindProc(winInet_, "HttpQueryInfoA", httpQueryInfo_)) throw missing("HttpQueryInfo");
    // Set only after every lookup succeeds; on a missing export it stays false, so the next
    // Connect runs the lookups again.
    procsLoaded_ = true;
}

void TCustomNetInstallLocation::UnloadWinInet() {
    if (!winInet_) return;
    // The shared response entry point may be this library's; every
    // location loads the same file, so another one that stays keeps it
    // loaded (the loader counts the references).
    bool othersLoaded = false;
    for (int i = 0; i < NetLocations.Count(); ++i)
        if (NetLocations.Items(i) != this && NetLocations.Items(i)->winInet_) othersLoaded = true;
    // The global response pointer is cleared only when no other location still holds the library,
    // because that pointer may be the only thing keeping error texts able to ask for the server's
    // reply.
    if (!othersLoaded) lastResponseInfo = nullptr;
    win32::FreeLibrary(winInet_);
    winInet_ = nullptr;
    // Cleared with the module, so the next Connect loads the library and its entry points again.
    procsLoaded_ = false;
}

void TCustomNetInstallLocation::Connect() {
    // Set before any failure can occur, so errors raised while loading or logging in name this
    // location's host.
    CurrentNetLocation = this;
    if (!procsLoaded_) LoadWinInet();
    const TLoginInformation& login = *loginInformation_;
    if (!session_) {
        // One session per location, kept until Disconnect, and shared by every connection the
        // location makes.
        session_ = internetOpen_(NetSessionAgent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        if (!session_) throw ENIL_OpenSession("Cannot open internet connection");
    }
    const bool ftpLogin = login.Protocol() == ipFTP;
    const std::string folder = ftpLogin ? ToServerPath(login.Directory()) : std::string();
    // folder can be indexed here because ToServerPath never returns an empty string; for HTTP the
    // && stops before the index.
    const bool relative = ftpLogin && folder[0] != '/';
    // A relative folder is found from the login's home folder. A kept
    // connection stands in the folder of the last download, so a relative
    // folder is changed to once per connection, and another one takes a
    // new login, which starts at home again.
    if (connection_ && relative && !ftpFolder_.empty() && folder != ftpFolder_) {
        internetCloseHandle_(connection_);
        connection_ = nullptr;
    }
    if (!connection_) {
        // A fresh login starts in the home folder, so no folder is remembered for it yet.
        ftpFolder_.clear();
        if (onBeforeLogin_) onBeforeLogin_(this);
        const uint16_t port = ftpLogin ? INTERNET_DEFAULT_FTP_PORT : INTERNET_DEFAULT_HTTP_PORT;
        const uint32_t service = ftpLogin ? INTERNET_SERVICE_FTP : INTERNET_SERVICE_HTTP;
        const char* user = nullptr;
        const char* password = nullptr;
        // An anonymous FTP login passes null user and password and leaves the login to WinInet; an
        // anonymous HTTP login passes empty strings.
        if (!login.Anonymous()) {
            user = login.Username().c_str();
            password = login.Password().c_str();
        } else if (!ftpLogin) {
            user = "";
            password = "";
        }
        connection_ = internetConnect_(session_, login.Hostname().c_str(), port, user, password, service, 0, 0);
        if (!connection_) throw ENIL_OpenService("Cannot connect to host %s", login.Hostname());
        if (onAfterLogin_) onAfterLogin_(this);
    }
    if (ftpLogin) {
        // Only relative folders are skipped when already current; an absolute folder is set on
        // every call.
        if (relative && folder == ftpFolder_) return;  // already there
        if (!ftpSetCurrentDirectory_(connection_, folder.c_str()))
            throw ENIL_FTPSetDir("Cannot set directory on server to %s", folder);
        // Remembered so the next Connect can tell whether the kept connection already stands in
        // this relative folder.
        ftpFolder_ = folder;
    }
}

void TCustomNetInstallLocation::Disconnect() {
    // A handle is forgotten only when closing it succeeds. The remembered FTP folder is cleared in
    // every case, so a later login is not assumed to stand in it.
    if (connection_ && internetCloseHandle_(connection_)) connection_ = nullptr;
    ftpFolder_.clear();
    if (session_ && internetCloseHandle_(session_)) session_ = nullptr;
}

void TCustomNetInstallLocation::CloseRemoteFile() {
    // The handle is dropped even when closing it fails; the exception then reports the file by its
    // remote name.
    const bool closed = internetCloseHandle_(remoteFile_);
    remoteFile_ = nullptr;
    if (!closed) throw ENIL_FTPCloseFile("Cannot close the file %s on the server", remoteFileName_);
}

// Connect runs first, so a kept connection is reused and, for FTP, the working folder is set
// before the file is opened by its plain name.
void TCustomNetInstallLocation::Download(const std::string& remoteName, const std::string& localName) {
    Connect();
    localFileName_ = localName;
    remoteFileName_ = remoteName;
    if (onBeforeDownload_) onBeforeDownload_(this);
    if (loginInformation_->Protocol() == ipFTP) {
        remoteFile_ = ftpOpenFile_(connection_, remoteName.c_str(), win32::GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
        if (!remoteFile_) throw ENIL_FTPOpenFile("Cannot open file %s on server", remoteFileName_);
    } else {
        // For HTTP the login directory becomes the start of the request path: a directory "files"
        // gives "files\", then "files/", so "a.cab" is requested as "files/a.cab".
        const std::string object = ToServerPath(AddTrailingBackslash(loginInformation_->Directory())) + remoteName;
        remoteFile_ = httpOpenRequest_(connection_, "GET", object.c_str(), nullptr, nullptr, nullptr,
                                       INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT |
                                           INTERNET_FLAG_NO_CACHE_WRITE,
                                       0);
        if (!remoteFile_) throw ENIL_HTTPOpenFile("Cannot open file %s on server", remoteFileName_);
        const std::string header = "Accept: */*\r\n\r\n";
        if (!httpSendRequest_(remoteFile_, header.c_str(), static_cast<uint32_t>(header.size()), nullptr, 0)) {
            // The exception is built before the handle is closed, so its text still holds the
            // send's error code and server reply rather than those of the close.
            const ENIL_HTTPSendRequest error("Cannot send request for file %s to the server", remoteFileName_);
            CloseRemoteFile();
            throw error;
        }
    }
    // On any failure while copying, the remote handle is closed before the exception goes on, so
    // the next download starts with no open remote file.
    try {
        CopyRemoteToFile();
    } catch (...) {
        CloseRemoteFile();
        throw;
    }
    CloseRemoteFile();
    // Runs also after an abort, with the flag telling the handler the file was not fully copied.
    if (onAfterDownload_) onAfterDownload_(this, NetDownloadAborted);
}

bool TCustomNetInstallLocation::LoginComplete() const { return IsLoginComplete(loginInformation_); }

void TCustomNetInstallLocation::DownloadFile(const std::string& remoteName, const std::string& localName,
                                             const TDataReceivedEvent& receiver) {
    // The receiver is held only for this one download and is cleared on success and on failure
    // alike, so later downloads report only to OnDataReceived.
    downloadReceiver_ = receiver;
    try {
        Download(remoteName, localName);
    } catch (...) {
        downloadReceiver_ = TDataReceivedEvent();
        throw;
    }
    downloadReceiver_ = TDataReceivedEvent();
}

bool TCustomNetInstallLocation::DownloadAborted() const { return NetDownloadAborted; }

int32_t TCustomNetInstallLocation::QueryRemoteSize() {
    // For FTP the size is the number of bytes WinInet reports as available on the open file.
    if (loginInformation_->Protocol() == ipFTP) {
        uint32_t available = 0;
        if (!internetQueryDataAvailable_(remoteFile_, &available, 0, 0))
            throw ENIL_FailDataQuery("Could not query file %s on server", remoteFileName_);
        return static_cast<int32_t>(available);
    }
    char buffer[33] = {};
    uint32_t length = sizeof buffer;
    uint32_t index = 0;
    // For HTTP the size is the Content-Length header. A missing header gives 0, and so does any
    // other text StrToIntDef cannot read; any other query failure throws.
    if (!httpQueryInfo_(remoteFile_, HTTP_QUERY_CONTENT_LENGTH, buffer, &length, &index)) {
        if (win32::GetLastError() != ERROR_HTTP_HEADER_NOT_FOUND)
            throw ENIL_FailDataQuery("Could not query file %s on server", remoteFileName_);
        return 0;
    }
    // The length is kept below the buffer size so the copied text stays inside the zeroed 33-byte
    // buffer.
    return StrToIntDef(std::string(buffer, std::min<size_t>(length, sizeof buffer - 1)), 0);
}

void TCustomNetInstallLocation::CopyRemoteToFile() {
    // The size is only passed on to the progress events; it may be 0 when the server did not
    // report it.
    const int32_t fileSize = QueryRemoteSize();
    auto local = std::make_unique<TFileStream>(localFileName_, fmCreate);
    std::array<char, kBlockSize> buffer{};
    uint32_t bytes = 0;
    // The first block is read before the loop so that an HTTP error page can be found before
    // anything is written to the local file.
    if (!internetReadFile_(remoteFile_, buffer.data(), kBlockSize, &bytes))
        throw ENIL_ReadFile("Could not read from file %s on the server", remoteFileName_);
    if (loginInformation_->Protocol() == ipHTTP) {
        // An error page is not the file: by its status, or by "404" near its
        // start for servers that answer errors with a normal status.
        char status[33] = {};
        uint32_t length = sizeof status;
        uint32_t index = 0;
        const bool errorStatus = httpQueryInfo_(remoteFile_, HTTP_QUERY_STATUS_CODE, status, &length, &index) &&
                                 StrToIntDef(std::string(status, std::min<size_t>(length, 32)), 0) >= 400;
        if (errorStatus || BlockHead(buffer.data(), bytes).find("404") != std::string::npos)
            throw ENIL_FileNotFound("Could not find the file %s on the server", remoteFileName_);
    }
    int32_t totalBytes = 0;
    // A read of zero bytes ends the loop; each earlier block is counted, reported to both
    // handlers, and written in turn.
    while (bytes > 0) {
        totalBytes += static_cast<int32_t>(bytes);
        const int32_t count = static_cast<int32_t>(bytes);
        if (onDataReceived_) onDataReceived_(this, remoteFileName_, count, totalBytes, fileSize, buffer.data());
        if (downloadReceiver_) downloadReceiver_(this, remoteFileName_, count, totalBytes, fileSize, buffer.data());
        // Lets the user interface run between blocks, which is where NetDownloadAborted can be
        // set.
        ProcessPendingMessages();
        // An abort returns at once and skips the empty-file check below; the unique_ptr closes the
        // local file, which keeps the blocks written so far.
        if (NetDownloadAborted) return;
        if (local->Write(buffer.data(), count) < count)
            throw ENIL_WriteDestFile(
                Format("%s could not write to the local dest file %s", {Name(), localFileName_}));
        if (!internetReadFile_(remoteFile_, buffer.data(), kBlockSize, &bytes))
            throw ENIL_ReadFile("Could not read from file %s on the server", remoteFileName_);
    }
    local.reset();
    // The local file is closed first. A download that received no bytes at all, such as an empty
    // remote file, is reported as not found.
    if (totalBytes == 0) throw ENIL_FileNotFound("Could not find the file %s on the server", remoteFileName_);
}

// Published classes.

void RegisterNetInstallLocationClasses() {
    // The lambda runs only on the first call, when the static is initialised, so calling this
    // again registers nothing twice.
    static const bool registered = [] {
        RegisterClass(DeclareClass<TCustomLoginInformation, TPersistent>("TCustomLoginInformation"));
        using L = TLoginInformation;
        // New login data defaults to anonymous HTTP.
        RegisterClass(DeclareClass<L, TCustomLoginInformation>("TLoginInformation")
                          .Boolean("Anonymous", &L::Anonymous, &L::SetAnonymous, true)
                          .String("Directory", &L::Directory, &L::SetDirectory)
                          .String("Hostname", &L::Hostname, &L::SetHostname)
                          .String("Password", &L::Password, &L::SetPassword)
                          .Enum("Protocol", {"ipFTP", "ipHTTP"}, &L::Protocol, &L::SetProtocol, ipHTTP)
                          .String("Username", &L::Username, &L::SetUsername));
        RegisterClass(DeclareClass<TCustomNetInstallLocation, TComponent>("TCustomNetInstallLocation"));
        using N = TNetInstallLocation;
        // LoginInformation has a getter only, so loading a form fills the location's own login
        // object instead of replacing it.
        RegisterClass(DeclareClass<N, TCustomNetInstallLocation>("TNetInstallLocation")
                          .Persistent("LoginInformation", [](N& n) { return n.LoginInformation(); })
                          .Event<TLoginEvent>("OnBeforeLogin", &N::OnBeforeLogin, &N::SetOnBeforeLogin)
                          .Event<TLoginEvent>("OnAfterLogin", &N::OnAfterLogin, &N::SetOnAfterLogin)
                          .Event<TNotifyEvent>("OnBeforeDownload", &N::OnBeforeDownload, &N::SetOnBeforeDownload)
                          .Event<TNotifyWithAbortFlag>("OnAfterDownload", &N::OnAfterDownload,
                                                       &N::SetOnAfterDownload)
                          .Event<TDataReceivedEvent>("OnDataReceived", &N::OnDataReceived, &N::SetOnDataReceived));
        return true;
    }();
    (void)registered;
}
