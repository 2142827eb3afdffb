// Our WININET.DLL against real servers on 127.0.0.1: vsftpd for anonymous
// FTP, pyftpdlib for a login, Python's HTTP server (with its misbehaving
// paths) and a server that never answers.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "support_wininet.h"
#include "test_support/fresh_machine.h"
#include "test_support/local_servers.h"
#include "test_support/temp_dir.h"
#include "win32/errors.h"
#include "win32/files.h"

namespace {

using namespace win32;
using namespace win32::wininet;
using namespace wininettest;
using testsupport::FreshMachine;
using testsupport::TempDir;
using testsupport::WriteHostFile;

class WinInetTest : public ::testing::Test {
protected:
    // The body runs after every member is initialised, so `big_` and `served_` are ready when the
    // files are written.
    WinInetTest() {
        // Puts 100000 random bytes two folders deep, under a folder name with a space, next to a
        // 5-byte file and an empty file.
        WriteHostFile(served_ / "sub dir" / "deep" / "big.bin", big_);
        WriteHostFile(served_ / "small.txt", "hello");
        WriteHostFile(served_ / "empty.bin", "");
    }
    FreshMachine machine_{"XP"};
    TempDir served_{"quillery-served"};
    const std::string big_ = testsupport::RandomContent(100000, 7);
};

TEST_F(WinInetTest, AnonymousFtpReadsFilesInFoldersAndReportsTheServersRefusals) {
    testsupport::AnonymousFtpServer server(served_.path());
    WinInet net;
    HINTERNET session = net.Open("Test", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    ASSERT_NE(session, nullptr);
    // INTERNET_INVALID_PORT_NUMBER asks for the service's default port.
    HINTERNET connection = net.Connect(session, server.HostName().c_str(), INTERNET_INVALID_PORT_NUMBER, nullptr,
                                       nullptr, INTERNET_SERVICE_FTP, 0, 0);
    ASSERT_NE(connection, nullptr) << GetLastError() << " " << net.LastResponseText();

    // A refused change of folder gives ERROR_INTERNET_EXTENDED_ERROR, and the server's 550 reply
    // can then be read through LastResponseText.
    EXPECT_FALSE(net.FtpSetDirectory(connection, "/no such folder"));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
    EXPECT_EQ(net.LastResponseText().substr(0, 3), "550");

    ASSERT_TRUE(net.FtpSetDirectory(connection, "/sub dir/deep")) << net.LastResponseText();
    HINTERNET file = net.FtpOpenFile(connection, "big.bin", GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
    ASSERT_NE(file, nullptr) << GetLastError() << " " << net.LastResponseText();
    uint32_t available = 0;
    EXPECT_TRUE(net.QueryDataAvailable(file, &available, 0, 0));
    EXPECT_GT(available, 0u);
    // A second open on the same connection while `file` is still open must fail with
    // ERROR_FTP_TRANSFER_IN_PROGRESS.
    EXPECT_EQ(net.FtpOpenFile(connection, "big.bin", GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FTP_TRANSFER_IN_PROGRESS);
    std::string data;
    EXPECT_TRUE(net.ReadAll(file, data));
    // Compared with == so a failure does not print both 100000-byte strings.
    EXPECT_TRUE(data == big_);
    EXPECT_TRUE(net.Close(file));

    // The same login serves the next files, from a folder set relative to
    // the current one and from the root.
    ASSERT_TRUE(net.FtpSetDirectory(connection, ".."));
    // From /sub dir, the relative name deep/big.bin reaches the same file.
    file = net.FtpOpenFile(connection, "deep/big.bin", GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
    ASSERT_NE(file, nullptr) << net.LastResponseText();
    data.clear();
    // Reads of 1000 bytes take 100 calls for the whole file.
    EXPECT_TRUE(net.ReadAll(file, data, 1000));
    EXPECT_EQ(data.size(), big_.size());
    EXPECT_TRUE(net.Close(file));

    ASSERT_TRUE(net.FtpSetDirectory(connection, "/"));
    file = net.FtpOpenFile(connection, "empty.bin", GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
    ASSERT_NE(file, nullptr);
    data.clear();
    EXPECT_TRUE(net.ReadAll(file, data));
    EXPECT_EQ(data, "");
    EXPECT_TRUE(net.Close(file));

    EXPECT_EQ(net.FtpOpenFile(connection, "missing.bin", GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
    EXPECT_EQ(net.LastResponseText().substr(0, 3), "550");

    EXPECT_TRUE(net.Close(session));  // closes the connection with it
    // The session's close already freed the connection, so its handle is now invalid.
    EXPECT_FALSE(net.Close(connection));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(WinInetTest, FtpLoginWithUserAndPassword) {
    struct Case {
        const char* password;  // the server's
        const char* given;
        bool accepted;
    } cases[] = {{"secret", "secret", true}, {"secret", "wrong", false}, {"", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.password) + "/" + c.given);
        // Each case gets its own server holding that password.
        testsupport::PasswordFtpServer server(served_.path(), "ann", c.password);
        WinInet net;
        HINTERNET session = net.Open("Test", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        HINTERNET connection =
            net.Connect(session, server.HostName().c_str(), 0, "ann", c.given, INTERNET_SERVICE_FTP, 0, 0);
        if (!c.accepted) {
            EXPECT_EQ(connection, nullptr);
            EXPECT_EQ(GetLastError(), ERROR_INTERNET_LOGIN_FAILURE);
            // A rejected login gives ERROR_INTERNET_LOGIN_FAILURE, with the server's 530 reply as
            // the last response.
            EXPECT_EQ(net.LastResponseText().substr(0, 3), "530");
        } else {
            ASSERT_NE(connection, nullptr) << net.LastResponseText();
            HINTERNET file = net.FtpOpenFile(connection, "small.txt", GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
            ASSERT_NE(file, nullptr) << net.LastResponseText();
            std::string data;
            EXPECT_TRUE(net.ReadAll(file, data));
            EXPECT_EQ(data, "hello");
        }
        net.Close(session);
    }
}

TEST_F(WinInetTest, HttpRequestsHeadersAndMisbehavingServers) {
    testsupport::HttpServer server(served_.path());
    // Short timeouts are set before the library is loaded, so the stalled case can end within the
    // 20-second bound checked below.
    testsupport::SetInternetTimeouts(2000, 1000);
    WinInet net;
    HINTERNET session = net.Open("QuilleryTest", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    HINTERNET connection =
        net.Connect(session, server.HostName().c_str(), 0, "", "", INTERNET_SERVICE_HTTP, 0, 0);
    ASSERT_NE(connection, nullptr);
    // The headers end with a blank line and are passed with their length, not as a NUL-terminated
    // string.
    const char* header = "Accept: */*\r\n\r\n";
    const uint32_t flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE;
    // "*" in a field skips that check; the /nolength/, /dropped/ and /stalled/ prefixes make the
    // server leave out Content-Length, cut the connection after 50000 bytes, or send no body at
    // all.
    struct Case {
        std::string object;
        std::string status;
        std::string contentLength;  // "" when the header is missing
        std::string body;           // what the reads give before they end
        uint32_t readError;         // 0 when the reads end well
    } cases[] = {
        {"/sub dir/deep/big.bin", "200", "100000", big_, 0},
        {"/small.txt", "200", "5", "hello", 0},
        {"/empty.bin", "200", "0", "", 0},
        {"/nolength/small.txt", "200", "", "hello", 0},
        {"/missing.bin", "404", "*", "*", 0},
        {"/dropped/sub dir/deep/big.bin", "200", "100000", big_.substr(0, 50000), ERROR_INTERNET_CONNECTION_ABORTED},
        {"/stalled/small.txt", "200", "5", "", ERROR_INTERNET_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        HINTERNET request = net.HttpOpenRequest(connection, "GET", c.object.c_str(), nullptr, nullptr, nullptr, flags, 0);
        ASSERT_NE(request, nullptr);
        ASSERT_TRUE(net.HttpSendRequest(request, header, static_cast<uint32_t>(std::strlen(header)), nullptr, 0))
            << GetLastError();
        char text[33];
        // `length` goes in as the buffer size and comes out as the text length, so it is reset
        // before each query.
        uint32_t length = sizeof text;
        uint32_t index = 0;
        ASSERT_TRUE(net.HttpQueryInfo(request, HTTP_QUERY_STATUS_CODE, text, &length, &index));
        EXPECT_EQ(std::string(text, length), c.status);
        length = sizeof text;
        index = 0;
        const bool hasLength = net.HttpQueryInfo(request, HTTP_QUERY_CONTENT_LENGTH, text, &length, &index);
        if (c.contentLength.empty()) {
            EXPECT_FALSE(hasLength);
            EXPECT_EQ(GetLastError(), ERROR_HTTP_HEADER_NOT_FOUND);
        } else if (c.contentLength != "*") {
            ASSERT_TRUE(hasLength);
            EXPECT_EQ(std::string(text, length), c.contentLength);
        }
        // "HTTP/1.0 " plus a three-digit status and a space make exactly the 13 characters
        // compared.
        EXPECT_EQ(net.LastResponseText().substr(0, 13), "HTTP/1.0 " + c.status + " ");
        std::string data;
        const auto start = std::chrono::steady_clock::now();
        // For the dropped and stalled cases, ReadAll returns false and the error is read right
        // after it.
        const bool readWell = net.ReadAll(request, data);
        EXPECT_EQ(readWell, c.readError == 0);
        if (!readWell) {
            EXPECT_EQ(GetLastError(), c.readError);
        }
        if (c.body != "*") {
            EXPECT_TRUE(data == c.body) << data.size();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_TRUE(net.Close(request));
    }
    // The server records each request as fields joined by |; the first must show the space in the
    // path sent as %20 and the Accept value as given.
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0], "GET /sub%20dir/deep/big.bin|*/*|");
    net.Close(session);
}

TEST_F(WinInetTest, ServersThatCannotBeReached) {
    testsupport::SetInternetTimeouts(1000, 1000);
    WinInet net;
    HINTERNET session = net.Open("Test", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    // This server takes the connection but never answers, so the FTP connect must time out.
    testsupport::SilentServer silent;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(net.Connect(session, silent.HostName().c_str(), 0, nullptr, nullptr, INTERNET_SERVICE_FTP, 0, 0),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    // Nobody listens on a port that was just free.
    std::string closed;
    {
        // Destroying the server at the end of this scope frees its port, leaving a host name on
        // which nothing listens.
        testsupport::SilentServer gone;
        closed = gone.HostName();
    }
    EXPECT_EQ(net.Connect(session, closed.c_str(), 0, nullptr, nullptr, INTERNET_SERVICE_FTP, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);

    HINTERNET http = net.Connect(session, closed.c_str(), 0, "", "", INTERNET_SERVICE_HTTP, 0, 0);
    ASSERT_NE(http, nullptr);  // HTTP talks to the server only when sending
    // A null verb is passed; the send below fails because nothing listens, not because of the
    // request.
    HINTERNET request = net.HttpOpenRequest(http, nullptr, "x", nullptr, nullptr, nullptr, 0, 0);
    EXPECT_FALSE(net.HttpSendRequest(request, nullptr, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
    uint32_t read = 0;
    char byte = 0;
    // A connection handle is not a request or file handle, so reading from it fails with
    // ERROR_INTERNET_INCORRECT_HANDLE_TYPE.
    EXPECT_FALSE(net.ReadFile(http, &byte, 1, &read));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    net.Close(session);
}

}  // namespace
