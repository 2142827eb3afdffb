// The exported calls of our WININET.DLL (see win32/wininet/wininet.h): the
// handle tree of sessions, connections, FTP files and HTTP requests over
// libcurl transfers.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "win32/errors.h"
#include "win32/files.h"
#include "win32/registry/registry.h"
#include "win32/wininet/library/curl_transfer.h"
#include "win32/wininet/wininet.h"

namespace win32::wininet {

namespace {

// The tag that Lookup checks before a cast, and that Close and TransferOf use to pick the FTP file
// or HTTP request handling.
enum class Kind { Session, Connection, FtpFile, HttpRequest };

// The base of every node in the handle tree; the HINTERNET a caller gets is this object's address.
// The virtual destructor lets Close delete any kind through a Handle pointer and still free what
// the derived type owns, such as a CurlTransfer.
struct Handle {
    explicit Handle(Kind k) : kind(k) {}
    virtual ~Handle() = default;
    Kind kind;
    Handle* parent = nullptr;
    // Non-owning links; Close deletes the children, deepest first, before their parent.
    std::vector<Handle*> children;
};

struct Session : Handle {
    Session() : Handle(Kind::Session) {}
    std::string agent;
};

struct Connection : Handle {
    Connection() : Handle(Kind::Connection) {}
    // Either INTERNET_SERVICE_FTP or INTERNET_SERVICE_HTTP, since InternetConnectA refuses other
    // values; FTP and HTTP calls check it to reject the other kind of connection.
    uint32_t service = 0;
    std::string server;  // host, with ":port" when not the default
    std::string user;
    std::string password;
    // Read from the registry once, when the connection is made, and given to every CurlTransfer
    // made for this connection.
    Timeouts timeouts;
    // Always absolute and normalized by JoinFtpPath; it changes only after the server accepted the
    // change of folder.
    std::string directory = "/";          // FTP: the current directory
    // Null after a file was closed mid-transfer; PrepareFtp makes a new one, which logs in again.
    std::unique_ptr<CurlTransfer> ftp;    // FTP: the logged-in control connection
    // Set by FtpOpenFileA and cleared by Close of the file; while it is set,
    // FtpSetCurrentDirectoryA and a second FtpOpenFileA fail with ERROR_FTP_TRANSFER_IN_PROGRESS.
    bool transferring = false;            // FTP: a file is open
};

struct FtpFile : Handle {
    FtpFile() : Handle(Kind::FtpFile) {}
    // The parent connection; it outlives the file because closing a connection closes its children
    // first.
    Connection* connection = nullptr;
};

struct HttpRequest : Handle {
    HttpRequest() : Handle(Kind::HttpRequest) {}
    std::string url;
    std::string verb;
    // Each request has its own transfer, made in HttpOpenRequestA and started by HttpSendRequestA.
    std::unique_ptr<CurlTransfer> transfer;
    // Gates HttpQueryInfoA and TransferOf, and stops a second HttpSendRequestA on the same handle.
    bool sent = false;
};

// Function-local statics are built on first use, so any exported call can be made first.
std::mutex& HandlesMutex() {
    static std::mutex mutex;
    return mutex;
}
std::set<Handle*>& LiveHandles() {
    static std::set<Handle*> handles;
    return handles;
}

// Returns the handle as T only if it is still registered and of the expected kind, setting
// ERROR_INVALID_HANDLE or ERROR_INTERNET_INCORRECT_HANDLE_TYPE otherwise.
template <class T>
T* Lookup(HINTERNET handle, Kind kind) {
    std::lock_guard lock(HandlesMutex());
    auto* object = static_cast<Handle*>(handle);
    // Membership is tested before the object is read, so a closed or made-up pointer is never
    // dereferenced.
    if (!handle || !LiveHandles().contains(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (object->kind != kind) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return nullptr;
    }
    return static_cast<T*>(object);
}

// Takes ownership: the object is released from the unique_ptr, linked under its parent and
// registered in one locked step, and its address becomes the HINTERNET.
HINTERNET Adopt(std::unique_ptr<Handle> object, Handle* parent) {
    object->parent = parent;
    Handle* raw = object.release();
    std::lock_guard lock(HandlesMutex());
    if (parent) parent->children.push_back(raw);
    LiveHandles().insert(raw);
    return raw;
}

// Children are closed first, always taking the last one; each child's Close removes itself from
// this vector, so the loop ends. The mutex is held only around the set and link edits, not across
// the recursion, because std::mutex cannot be locked twice by one thread.
void Close(Handle* object) {
    while (!object->children.empty()) Close(object->children.back());
    {
        std::lock_guard lock(HandlesMutex());
        LiveHandles().erase(object);
        if (object->parent) std::erase(object->parent->children, object);
    }
    // A download that has already ended keeps its control connection, so the next FTP call reuses
    // the login.
    if (object->kind == Kind::FtpFile) {
        auto* file = static_cast<FtpFile*>(object);
        // Closing before the end stops the transfer; its control connection
        // goes with it and is made again by the next call.
        if (file->connection->ftp->Running()) {
            file->connection->ftp->Abort();
            file->connection->ftp.reset();
        }
        // Cleared whether the transfer ran to its end or was stopped, so the connection accepts
        // new commands.
        file->connection->transferring = false;
    }
    // Runs the derived destructor, which frees a request's CurlTransfer with it.
    delete object;
}

// Maps a libcurl result to a WinInet error code; commands the FTP server refused (access denied,
// no such file, failed retrieval, quote error) all give ERROR_INTERNET_EXTENDED_ERROR, and any
// result not listed gives ERROR_INTERNET_CONNECTION_ABORTED.
uint32_t ErrorOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return ERROR_SUCCESS;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_INVALID_URL;
        case CURLE_COULDNT_RESOLVE_HOST: return ERROR_INTERNET_NAME_NOT_RESOLVED;
        case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
        case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
        case CURLE_LOGIN_DENIED: return ERROR_INTERNET_LOGIN_FAILURE;
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_QUOTE_ERROR: return ERROR_INTERNET_EXTENDED_ERROR;
        case CURLE_GOT_NOTHING:
        case CURLE_WEIRD_SERVER_REPLY: return ERROR_HTTP_INVALID_SERVER_RESPONSE;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR: return ERROR_INTERNET_CONNECTION_RESET;
        case CURLE_OUT_OF_MEMORY: return ERROR_NOT_ENOUGH_MEMORY;
        default: return ERROR_INTERNET_CONNECTION_ABORTED;
    }
}

// Lets a BOOL call set the last error and return false in one statement.
bool Fail(uint32_t error) {
    SetLastError(error);
    return false;
}

// Yields 60000 when the value is missing, is not a DWORD, or is zero, so zero never disables a
// time-out.
long ReadTimeout(HKEY key, const char* name) {
    uint32_t value = 0, type = 0, size = sizeof value;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<uint8_t*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || value == 0)
        return 60000;
    return static_cast<long>(value);
}

// The user's time-outs from the Internet Settings key.
Timeouts UserTimeouts() {
    // Starts from the Timeouts defaults, so a key that cannot be opened gives 60000 for both.
    Timeouts timeouts;
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0,
                     KEY_READ, &key) != ERROR_SUCCESS)
        return timeouts;
    timeouts.connectMilliseconds = ReadTimeout(key, "ConnectTimeout");
    timeouts.receiveMilliseconds = ReadTimeout(key, "ReceiveTimeout");
    RegCloseKey(key);
    return timeouts;
}

// Turns a null C string into an empty string for the optional arguments.
std::string Text(const char* text) { return text ? text : ""; }

// A path of the server as URL text: each name escaped, slashes kept.
std::string EscapePath(CURL* easy, const std::string& path) {
    // Splits on '/' and escapes each name on its own, because curl_easy_escape would also escape
    // the slashes. With "/a b/c", the names are "", "a b" and "c", giving "/a%20b/c". The loop
    // runs while start <= size, so the name after the last slash is included; an empty path gives
    // "".
    std::string url;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, slash - start);
        // A null result from a failed escape is appended as nothing.
        char* escaped = curl_easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
        url += escaped ? escaped : "";
        curl_free(escaped);
        if (slash < path.size()) url += '/';
        start = slash + 1;
    }
    return url;
}

// "/a/b" joined with "c" or "/c", "." and ".." resolved.
std::string JoinFtpPath(const std::string& current, const std::string& path) {
    // A path starting with '/' replaces the current folder; any other path is appended to it.
    const std::string whole = path.rfind('/', 0) == 0 ? path : current + "/" + path;
    std::vector<std::string> names;
    size_t start = 0;
    // ".." drops the last name but stops at the root, and empty names and "." are skipped, so "//"
    // collapses. With current "/a/b" and "../c/./d", the names become a, c, d, giving "/a/c/d".
    while (start <= whole.size()) {
        const size_t slash = std::min(whole.find('/', start), whole.size());
        const std::string name = whole.substr(start, slash - start);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = slash + 1;
    }
    std::string joined;
    for (const std::string& name : names) joined += "/" + name;
    // A path that resolves to no names is the root.
    return joined.empty() ? "/" : joined;
}

// The URL of an absolute FTP path: "%2F" makes the path absolute rather than
// relative to the login folder.
std::string FtpUrl(Connection& connection, const std::string& path) {
    return "ftp://" + connection.server + "/%2F" + EscapePath(connection.ftp->Easy(), path.substr(1));
}

// Sets the FTP connection's options for its next command.
void PrepareFtp(Connection& connection) {
    // Made on the first command, or again after Close dropped a stopped transfer.
    if (!connection.ftp) connection.ftp = std::make_unique<CurlTransfer>(connection.timeouts);
    CURL* easy = connection.ftp->Easy();
    // Without a user name, the credentials are cleared so libcurl logs in anonymously; the options
    // stay set on the reused handle, so they are set again before each command.
    if (connection.user.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, nullptr);
        curl_easy_setopt(easy, CURLOPT_PASSWORD, nullptr);
    } else {
        curl_easy_setopt(easy, CURLOPT_USERNAME, connection.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, connection.password.c_str());
    }
    // One CWD to the whole folder, then the command on the file name, rather than one CWD per path
    // component.
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
}

// Runs an FTP command that transfers nothing (the login, a change of folder)
// on the connection's control connection.
bool RunFtpCommand(Connection& connection, const std::string& folder) {
    PrepareFtp(connection);
    CURL* easy = connection.ftp->Easy();
    // The root's URL already ends in "%2F", so only the other folders get a trailing slash that
    // marks the URL as a folder.
    const std::string url = FtpUrl(connection, folder) + (folder == "/" ? "" : "/");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Logs in and changes folder without transferring data; FtpOpenFileA must clear this again
    // because the handle keeps its options.
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    connection.ftp->Start();
    // Runs to the end before returning, so a refused login or folder fails this call.
    const CURLcode result = connection.ftp->Finish();
    if (result != CURLE_OK) return Fail(ErrorOf(result));
    return true;
}

}  // namespace

}  // namespace win32::wininet

using namespace win32;
using namespace win32::wininet;

extern "C" {

// Only the agent is kept; the access type, proxy and flags are ignored. A session has no parent
// and this call cannot fail.
HINTERNET InternetOpenA(const char* agent, uint32_t, const char*, const char*, uint32_t) {
    auto session = std::make_unique<Session>();
    session->agent = Text(agent);
    SetLastError(ERROR_SUCCESS);
    return Adopt(std::move(session), nullptr);
}

HINTERNET InternetConnectA(HINTERNET sessionHandle, const char* serverName, uint16_t serverPort, const char* userName,
                           const char* password, uint32_t service, uint32_t, uintptr_t) {
    auto* session = Lookup<Session>(sessionHandle, Kind::Session);
    if (!session) return nullptr;
    // An empty or missing server name gives ERROR_INTERNET_INVALID_URL.
    if (!serverName || !*serverName) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return nullptr;
    }
    if (service != INTERNET_SERVICE_FTP && service != INTERNET_SERVICE_HTTP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    connection->service = service;
    connection->server = serverName;
    // The port is added only when it is nonzero and the name has none yet: "host" with 2121 gives
    // "host:2121", while "host:21" stays as it is.
    if (serverPort != INTERNET_INVALID_PORT_NUMBER && connection->server.find(':') == std::string::npos)
        connection->server += ":" + std::to_string(serverPort);
    connection->user = Text(userName);
    connection->password = Text(password);
    connection->timeouts = UserTimeouts();
    // FTP logs in now by changing to the root; on failure the connection is never adopted, the
    // unique_ptr frees it, and the error stays set. HTTP contacts no server here.
    if (service == INTERNET_SERVICE_FTP && !RunFtpCommand(*connection, "/")) return nullptr;
    SetLastError(ERROR_SUCCESS);
    return Adopt(std::move(connection), session);
}

BOOL FtpSetCurrentDirectoryA(HINTERNET connectionHandle, const char* directory) {
    auto* connection = Lookup<Connection>(connectionHandle, Kind::Connection);
    if (!connection) return false;
    // An HTTP connection takes no FTP calls.
    if (connection->service != INTERNET_SERVICE_FTP) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    if (connection->transferring) return Fail(ERROR_FTP_TRANSFER_IN_PROGRESS);
    if (!directory || !*directory) return Fail(ERROR_INVALID_PARAMETER);
    // The new folder is computed first and stored only after the server accepted it, so a failed
    // change keeps the old folder.
    const std::string folder = JoinFtpPath(connection->directory, directory);
    if (!RunFtpCommand(*connection, folder)) return false;
    connection->directory = folder;
    SetLastError(ERROR_SUCCESS);
    return true;
}

HINTERNET FtpOpenFileA(HINTERNET connectionHandle, const char* fileName, uint32_t access, uint32_t flags, uintptr_t) {
    auto* connection = Lookup<Connection>(connectionHandle, Kind::Connection);
    if (!connection) return nullptr;
    if (connection->service != INTERNET_SERVICE_FTP) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return nullptr;
    }
    if (connection->transferring) {
        SetLastError(ERROR_FTP_TRANSFER_IN_PROGRESS);
        return nullptr;
    }
    // Only downloads are supported; any other access fails with ERROR_INVALID_PARAMETER.
    if (!fileName || !*fileName || access != GENERIC_READ) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // May make a new control connection, and log in again, if an earlier file was closed
    // mid-transfer.
    PrepareFtp(*connection);
    CurlTransfer& transfer = *connection->ftp;
    const std::string url = FtpUrl(*connection, JoinFtpPath(connection->directory, fileName));
    curl_easy_setopt(transfer.Easy(), CURLOPT_URL, url.c_str());
    // Undoes the NOBODY left on the shared handle by RunFtpCommand.
    curl_easy_setopt(transfer.Easy(), CURLOPT_NOBODY, 0L);
    // The ASCII flag selects text mode; every other flag value downloads in binary.
    curl_easy_setopt(transfer.Easy(), CURLOPT_TRANSFERTEXT, (flags & FTP_TRANSFER_TYPE_ASCII) ? 1L : 0L);
    transfer.Start();
    // The file is open once its first bytes (or its end) arrived.
    transfer.RunUntil([&] { return transfer.Available() > 0; });
    // Fails only if the transfer ended with an error; an empty file that ended cleanly still
    // opens, and its first read returns 0 bytes.
    if (transfer.Ended() && transfer.Result() != CURLE_OK) {
        SetLastError(ErrorOf(transfer.Result()));
        return nullptr;
    }
    auto file = std::make_unique<FtpFile>();
    file->connection = connection;
    // Set only after the open succeeded, so a failed open leaves the connection free.
    connection->transferring = true;
    SetLastError(ERROR_SUCCESS);
    // Adopted under the connection, so closing the connection closes the file first.
    return Adopt(std::move(file), connection);
}

HINTERNET HttpOpenRequestA(HINTERNET connectionHandle, const char* verb, const char* objectName, const char*,
                           const char*, const char**, uint32_t, uintptr_t) {
    auto* connection = Lookup<Connection>(connectionHandle, Kind::Connection);
    if (!connection) return nullptr;
    if (connection->service != INTERNET_SERVICE_HTTP) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return nullptr;
    }
    auto request = std::make_unique<HttpRequest>();
    // A null or empty verb becomes "GET".
    request->verb = verb && *verb ? verb : "GET";
    std::string object = Text(objectName);
    // Adds the leading slash when it is missing: "index.html" becomes "/index.html", and an empty
    // name becomes "/".
    if (object.empty() || object[0] != '/') object = "/" + object;
    // The transfer is made here so that its handle can escape the path; nothing is sent until
    // HttpSendRequestA.
    request->transfer = std::make_unique<CurlTransfer>(connection->timeouts);
    // The scheme is always http; a non-default port is already part of server.
    request->url = "http://" + connection->server + EscapePath(request->transfer->Easy(), object);
    CURL* easy = request->transfer->Easy();
    curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request->verb.c_str());
    // For HEAD, libcurl is told to expect no body, so it does not wait for one.
    curl_easy_setopt(easy, CURLOPT_NOBODY, request->verb == "HEAD" ? 1L : 0L);
    // InternetConnectA always adopts a connection under a Session, so this cast holds.
    auto* session = static_cast<Session*>(connection->parent);
    if (!session->agent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, session->agent.c_str());
    // Basic authentication is set only when a user or a password was given.
    if (!connection->user.empty() || !connection->password.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(easy, CURLOPT_USERNAME, connection->user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, connection->password.c_str());
    }
    SetLastError(ERROR_SUCCESS);
    return Adopt(std::move(request), connection);
}

BOOL HttpSendRequestA(HINTERNET requestHandle, const char* headers, uint32_t headersLength, void*, uint32_t) {
    auto* request = Lookup<HttpRequest>(requestHandle, Kind::HttpRequest);
    if (!request) return false;
    // Each request handle can be sent only once.
    if (request->sent) return Fail(ERROR_INTERNET_INVALID_OPERATION);
    std::string text;
    // 0xFFFFFFFF means the headers are zero-terminated; otherwise exactly headersLength bytes are
    // used.
    if (headers) text = headersLength == 0xFFFFFFFF ? std::string(headers) : std::string(headers, headersLength);
    curl_slist* list = nullptr;
    size_t start = 0;
    // Splits on CRLF and drops empty lines; a last line without CRLF is still taken because end is
    // clamped. "A: 1\r\n\r\nB: 2" gives "A: 1" and "B: 2".
    while (start < text.size()) {
        const size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string line = text.substr(start, end - start);
        if (!line.empty()) list = curl_slist_append(list, line.c_str());
        start = end + 2;
    }
    CurlTransfer& transfer = *request->transfer;
    curl_easy_setopt(transfer.Easy(), CURLOPT_HTTPHEADER, list);
    // Set before the transfer starts, so even a failed send cannot be repeated on this handle.
    request->sent = true;
    transfer.Start();
    // Returns once the final response's headers have arrived; the body is left for later reads.
    transfer.RunUntil([&] { return transfer.HeadersComplete(); });
    // The handle stops pointing at the list before the list is freed.
    curl_easy_setopt(transfer.Easy(), CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(list);  // curl copied the headers into its request
    // Fails only if the transfer ended without headers: a libcurl error is mapped, and a clean end
    // without headers counts as an invalid response.
    if (!transfer.HeadersComplete() && transfer.Ended() && transfer.Result() != CURLE_OK)
        return Fail(ErrorOf(transfer.Result()));
    if (!transfer.HeadersComplete() && transfer.Ended()) return Fail(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    SetLastError(ERROR_SUCCESS);
    return true;
}

BOOL HttpQueryInfoA(HINTERNET requestHandle, uint32_t infoLevel, void* buffer, uint32_t* bufferLength,
                    uint32_t* index) {
    auto* request = Lookup<HttpRequest>(requestHandle, Kind::HttpRequest);
    if (!request) return false;
    // bufferLength is required even to ask for the size.
    if (!bufferLength) return Fail(ERROR_INVALID_PARAMETER);
    // There are no headers to query before the request was sent.
    if (!request->sent) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    std::string value;
    bool found = false;
    if (infoLevel == HTTP_QUERY_STATUS_CODE) {
        const auto& lines = request->transfer->Headers();
        if (!lines.empty()) {
            // The code is the three characters after the first space of the status line: "HTTP/1.1
            // 404 Not Found" gives "404".
            const size_t space = lines[0].find(' ');
            value = space == std::string::npos ? "" : lines[0].substr(space + 1, 3);
            found = !value.empty();
        }
    } else if (infoLevel == HTTP_QUERY_CONTENT_LENGTH) {
        // The index selects the n-th Content-Length header, counting from 0, and is advanced on
        // success so that repeated calls walk through duplicates.
        uint32_t wanted = index ? *index : 0;
        const auto& lines = request->transfer->Headers();
        // Starts at 1 to skip the status line.
        for (size_t i = 1; i < lines.size() && !found; ++i) {
            const std::string& line = lines[i];
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name != "content-length") continue;
            // With *index 1, the first match only counts down and the second is returned.
            if (wanted-- > 0) continue;
            value = line.substr(colon + 1);
            // Leading spaces and tabs are trimmed; trailing ones are left.
            value.erase(0, value.find_first_not_of(" \t"));
            found = true;
        }
        if (found && index) ++*index;
    } else {
        return Fail(ERROR_HTTP_INVALID_QUERY_REQUEST);
    }
    if (!found) return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
    // When the value does not fit, the length needed includes the terminating zero ("404" needs
    // 4); on success the length excludes it.
    if (!buffer || *bufferLength < value.size() + 1) {
        *bufferLength = static_cast<uint32_t>(value.size() + 1);
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    *bufferLength = static_cast<uint32_t>(value.size());
    SetLastError(ERROR_SUCCESS);
    return true;
}

}  // extern "C"

namespace {
// The transfer of an FTP file or HTTP request handle; null with the last
// error for any other handle.
CurlTransfer* TransferOf(HINTERNET handle) {
    {
        // Only the validity check is done under the lock; the kind is read after it is released.
        std::lock_guard lock(HandlesMutex());
        if (!handle || !LiveHandles().contains(static_cast<Handle*>(handle))) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
    }
    auto* object = static_cast<Handle*>(handle);
    // An FTP file reads from its connection's control transfer.
    if (object->kind == Kind::FtpFile) return static_cast<FtpFile*>(object)->connection->ftp.get();
    // A request has data to read only after it was sent.
    if (object->kind == Kind::HttpRequest && static_cast<HttpRequest*>(object)->sent)
        return static_cast<HttpRequest*>(object)->transfer.get();
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
}
}  // namespace

extern "C" {

BOOL InternetQueryDataAvailable(HINTERNET file, uint32_t* bytesAvailable, uint32_t, uintptr_t) {
    CurlTransfer* transfer = TransferOf(file);
    if (!transfer) return false;
    if (!bytesAvailable) return Fail(ERROR_INVALID_PARAMETER);
    // Waits for data when none is there yet, as WinInet does.
    transfer->RunUntil([&] { return transfer->Available() > 0; });
    // Bytes already received are reported before any error; the failure shows only once nothing is
    // left.
    if (transfer->Available() == 0 && transfer->Ended() && transfer->Result() != CURLE_OK)
        return Fail(ErrorOf(transfer->Result()));
    *bytesAvailable = static_cast<uint32_t>(std::min<size_t>(transfer->Available(), 0xFFFFFFFF));
    SetLastError(ERROR_SUCCESS);
    return true;
}

BOOL InternetReadFile(HINTERNET file, void* buffer, uint32_t bytesToRead, uint32_t* bytesRead) {
    CurlTransfer* transfer = TransferOf(file);
    if (!transfer) return false;
    // A null buffer is allowed only for a read of zero bytes.
    if (!bytesRead || (!buffer && bytesToRead > 0)) return Fail(ERROR_INVALID_PARAMETER);
    *bytesRead = 0;
    // Fills the buffer as far as the data goes, as a synchronous read does.
    while (*bytesRead < bytesToRead) {
        // Waits until the rest of the buffer can be filled or the transfer has ended.
        transfer->RunUntil([&] { return transfer->Available() >= bytesToRead - *bytesRead; });
        const size_t taken = transfer->Take(static_cast<char*>(buffer) + *bytesRead, bytesToRead - *bytesRead);
        *bytesRead += static_cast<uint32_t>(taken);
        // Nothing taken and no transfer running means the data has ended; a read that returns 0
        // bytes is how the caller sees the end.
        if (taken == 0 && !transfer->Running()) break;
    }
    // Bytes read before a failure are returned as a success, and the error is reported on the next
    // read, which gets no bytes.
    if (*bytesRead == 0 && transfer->Ended() && transfer->Result() != CURLE_OK)
        return Fail(ErrorOf(transfer->Result()));
    SetLastError(ERROR_SUCCESS);
    return true;
}

BOOL InternetCloseHandle(HINTERNET handle) {
    {
        std::lock_guard lock(HandlesMutex());
        // The lock is released before Close, because Close takes it itself.
        if (!handle || !LiveHandles().contains(static_cast<Handle*>(handle))) return Fail(ERROR_INVALID_HANDLE);
    }
    // Also closes every handle below this one.
    Close(static_cast<Handle*>(handle));
    SetLastError(ERROR_SUCCESS);
    return true;
}

BOOL InternetGetLastResponseInfoA(uint32_t* error, char* buffer, uint32_t* bufferLength) {
    if (!error || !bufferLength) return Fail(ERROR_INVALID_PARAMETER);
    const std::string& response = LastServerResponse();
    *error = 0;
    // Uses the same buffer rules as HttpQueryInfoA: the size needed includes the zero, and the
    // size returned does not.
    if (!buffer || *bufferLength < response.size() + 1) {
        *bufferLength = static_cast<uint32_t>(response.size() + 1);
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, response.c_str(), response.size() + 1);
    *bufferLength = static_cast<uint32_t>(response.size());
    SetLastError(ERROR_SUCCESS);
    return true;
}

}  // extern "C"
