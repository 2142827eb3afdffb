#pragma once
// Real servers on 127.0.0.1 for the network tests, each started on a free
// port by the test and stopped (killed) when the object goes: vsftpd with
// anonymous access to a folder, pyftpdlib with one user and password, a
// Python HTTP server with paths that misbehave on purpose
// (servers/http_server.py says which), and a server that accepts and never
// answers. The constructors wait (at most ten seconds) until the port takes
// connections and throw std::runtime_error otherwise.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support/temp_dir.h"

namespace testsupport {

// `size` bytes of seeded random content for a served file.
std::string RandomContent(size_t size, unsigned seed);
// The current machine's user's WinInet time-outs (the Internet Settings
// values ConnectTimeout and ReceiveTimeout), so that tests wait briefly.
void SetInternetTimeouts(uint32_t connectMilliseconds, uint32_t receiveMilliseconds);

class LocalServer {
public:
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int Port() const { return port_; }
    // "127.0.0.1:port", a server name for WinInet.
    std::string HostName() const;

protected:
    LocalServer() = default;
    // Runs `argv` with the port chosen and waits until it listens.
    void Start(std::vector<std::string> argv);
    // A free TCP port of 127.0.0.1.
    static int FreePort();
    int port_ = 0;
    TempDir scratch_{"quillery-server"};

private:
    pid_t pid_ = -1;
};

// vsftpd serving `folder` to anonymous users.
class AnonymousFtpServer : public LocalServer {
public:
    explicit AnonymousFtpServer(const std::filesystem::path& folder);
};

// pyftpdlib serving `folder` to `user` with `password` only.
class PasswordFtpServer : public LocalServer {
public:
    PasswordFtpServer(const std::filesystem::path& folder, const std::string& user, const std::string& password);
};

class HttpServer : public LocalServer {
public:
    explicit HttpServer(const std::filesystem::path& folder);
    // The requests so far, one "METHOD PATH|Accept|Authorization" each.
    std::vector<std::string> Requests() const;

private:
    std::filesystem::path log_;
};

// Accepts connections and sends nothing.
class SilentServer : public LocalServer {
public:
    SilentServer();
};

}  // namespace testsupport
