/*
 * Runs test servers as child processes on loopback ports and stops them. Each server constructor
 * first picks a port with FreePort, then calls Start, which forks, execs the server with its
 * output sent to server.out in the scratch folder, and polls the port until it takes connections.
 * The destructor kills and reaps that child. Start and the destructor share pid_, where -1 means
 * there is no child to stop.
 */
#include "test_support/local_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

#include "win32/registry/registry.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Interpreter for the Python server scripts (FTP, HTTP and silent).
constexpr const char* kPython = "/usr/bin/python3";

// Readiness probe for Start: a full TCP connect to the loopback port, on a fresh socket that is
// closed at once.
bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// The script path is built from QUILLERY_SERVER_SCRIPTS, a build-time definition.
std::string Script(const std::string& name) { return std::string(QUILLERY_SERVER_SCRIPTS) + "/" + name; }

}  // namespace

// The generator is seeded, so the same size and seed give the same bytes on every run. Each 32-bit
// draw keeps only its low byte through the cast, so a size of 3 takes three draws.
std::string RandomContent(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Each value is written as a REG_DWORD, which is why its size is given as 4 bytes.
void SetInternetTimeouts(uint32_t connectMilliseconds, uint32_t receiveMilliseconds) {
    win32::HKEY key = 0;
    // RegCreateKey opens the key when it already exists and creates it otherwise.
    win32::RegCreateKey(win32::HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                        &key);
    win32::RegSetValueEx(key, "ConnectTimeout", 0, win32::REG_DWORD,
                         reinterpret_cast<const uint8_t*>(&connectMilliseconds), 4);
    win32::RegSetValueEx(key, "ReceiveTimeout", 0, win32::REG_DWORD,
                         reinterpret_cast<const uint8_t*>(&receiveMilliseconds), 4);
    win32::RegCloseKey(key);
}

// A pid_ of -1 means no child was started or the child already ended and was reaped in Start.
// waitpid after SIGKILL reaps the child so it does not linger as a zombie.
LocalServer::~LocalServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

std::string LocalServer::HostName() const { return "127.0.0.1:" + std::to_string(port_); }

// Binding to port 0 lets the kernel choose an unused port, and getsockname reads that port back.
// The socket is closed so that the server can bind the same port.
int LocalServer::FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// argv is taken by value so that the char pointers in args point into strings that live until
// execv. The pointer array must end with nullptr.
void LocalServer::Start(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    const std::string log = (scratch_ / "server.out").string();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
    if (pid_ == 0) {
        // In the child, standard output and standard error both go to server.out. If that file
        // cannot be opened, the child keeps the parent's streams.
        FILE* out = fopen(log.c_str(), "w");
        if (out) {
            dup2(fileno(out), 1);
            dup2(fileno(out), 2);
        }
        // The next line runs only when execv fails. _exit skips the exit handlers and stdio
        // buffers that fork copied from the test process.
        execv(args[0], args.data());
        _exit(127);
    }
    // The port is polled every 20 ms for at most 10 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Accepts(port_)) {
        int status = 0;
        // With WNOHANG, waitpid returns pid_ only when the child has already exited, and that call
        // reaps it. pid_ is then cleared so the destructor neither kills nor waits for it again,
        // and the child's output goes into the exception.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            std::ifstream in(log);
            const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            throw std::runtime_error(argv[0] + " ended at start: " + output);
        }
        // On time-out pid_ stays set. The LocalServer base is fully constructed by then, so its
        // destructor still kills the child while the exception unwinds.
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(argv[0] + " does not listen");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

AnonymousFtpServer::AnonymousFtpServer(const fs::path& folder) {
    port_ = FreePort();
    if (geteuid() != 0) {
        // vsftpd shows the folder as the server's root only when it may
        // change its root, which takes root; pyftpdlib stands in otherwise.
        Start({kPython, Script("ftp_server.py"), std::to_string(port_), folder.string(), "anonymous", ""});
        return;
    }
    // Anonymous users are served as the "ftp" user, which must reach the folder.
    const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
    // Gives mode 0755 to the served folder and to the scratch folder, which holds the chroot
    // folder, the config and the log.
    fs::permissions(folder, readable);
    fs::permissions(scratch_.path(), readable);
    // secure_chroot_dir must name an empty directory, so a new one is made inside scratch.
    const fs::path empty = scratch_ / "empty";
    fs::create_directories(empty);
    const fs::path config = scratch_ / "vsftpd.conf";
    std::ofstream out(config);
    // background=NO keeps vsftpd in the foreground, so the forked pid is the server itself and the
    // destructor's kill stops it. pasv_address keeps passive data connections on loopback.
    out << "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" << port_
        << "\nbackground=NO\nanonymous_enable=YES\nlocal_enable=NO\nwrite_enable=NO\nno_anon_password=YES\n"
        << "anon_root=" << folder.string() << "\nseccomp_sandbox=NO\n"
        << "isolate=NO\nisolate_network=NO\nsecure_chroot_dir=" << empty.string()
        << "\npasv_enable=YES\npasv_address=127.0.0.1\nxferlog_enable=NO\nftpd_banner=Quillery test server ready.\n"
        << "vsftpd_log_file=" << (scratch_ / "vsftpd.log").string() << "\n";
    // Closing flushes the config before vsftpd reads it.
    out.close();
    Start({"/usr/sbin/vsftpd", config.string()});
}

PasswordFtpServer::PasswordFtpServer(const fs::path& folder, const std::string& user, const std::string& password) {
    port_ = FreePort();
    Start({kPython, Script("ftp_server.py"), std::to_string(port_), folder.string(), user, password});
}

// log_ can use scratch_ here because base members are constructed before the derived class's
// members.
HttpServer::HttpServer(const fs::path& folder) : log_(scratch_ / "requests.log") {
    port_ = FreePort();
    // The log is created empty before the server starts, so Requests starts with no lines.
    std::ofstream(log_).close();
    Start({kPython, Script("http_server.py"), std::to_string(port_), folder.string(), log_.string()});
}

// Rereads the whole log on each call and returns one string per line written so far.
std::vector<std::string> HttpServer::Requests() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

SilentServer::SilentServer() {
    port_ = FreePort();
    Start({kPython, Script("silent_server.py"), std::to_string(port_)});
}

}  // namespace testsupport
