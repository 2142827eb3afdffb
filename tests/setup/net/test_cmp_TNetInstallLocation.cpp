// The net install location against real servers on 127.0.0.1 through the
// machine's WININET.DLL: downloads over HTTP and FTP, progress and abort,
// logins, and every failure with its text.

#include "net/cmp_TNetInstallLocation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "test_support/fresh_machine.h"
#include "test_support/local_servers.h"
#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"
#include "vcl/classes/class_builder.h"
#include "vcl/classes/form_reader.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testsupport::FreshMachine;
using testsupport::MachineFileBytes;
using testsupport::TempDir;
using testsupport::WriteHostFile;

// One data-received report: the file name, the bytes in this block, the running total received so
// far, and the file size the location reported (0 when the server sent no size, as the nolength
// case shows).
struct Block {
    std::string fileName;
    int32_t bytes, totalBytes, fileSize;
};

// Records what a location tells during its downloads.
struct Recorder : TObject {
    // Event names in the order they fired; AfterDownload gets the suffix " aborted" when the abort
    // flag came back true.
    std::vector<std::string> events;
    std::vector<Block> blocks;
    std::function<void()> onBlock;  // runs after each block is recorded

    // Replaces whatever handlers the location had for its five events, so it must be called before
    // the first Download to see the login events.
    void Attach(TCustomNetInstallLocation& location) {
        location.SetOnBeforeLogin(TLoginEvent(this, [this](TObject*) { events.push_back("BeforeLogin"); }));
        location.SetOnAfterLogin(TLoginEvent(this, [this](TObject*) { events.push_back("AfterLogin"); }));
        location.SetOnBeforeDownload(TNotifyEvent(this, [this](TObject*) { events.push_back("BeforeDownload"); }));
        location.SetOnAfterDownload(TNotifyWithAbortFlag(this, [this](TObject*, bool aborted) {
            events.push_back(aborted ? "AfterDownload aborted" : "AfterDownload");
        }));
        location.SetOnDataReceived(TDataReceivedEvent(
            this, [this](TObject*, const std::string& name, int32_t bytes, int32_t total, int32_t size, const char*) {
                // The block is stored before onBlock runs, so a callback that counts blocks
                // already sees the current one; the abort test stops at exactly three this way.
                blocks.push_back({name, bytes, total, size});
                if (onBlock) onBlock();
            }));
    }
};

// Each test gets a fresh "XP" machine and a temporary folder for the local servers to serve. The
// folder holds a 100000-byte random file two folders deep, a five-byte text and an empty file.
// There is also one location named NetLoc whose events all go to recorder_.
class NetLocationTest : public ::testing::Test {
protected:
    NetLocationTest() {
        RegisterNetInstallLocationClasses();
        // The space in "sub dir" makes HTTP requests escape it as %20 and FTP folder changes keep
        // it as it is.
        WriteHostFile(served_ / "sub dir" / "deep" / "big.bin", big_);
        WriteHostFile(served_ / "small.txt", "hello");
        WriteHostFile(served_ / "empty.bin", "");
        // The name appears in the write-failure text, "NetLoc could not write to the local dest
        // file ...".
        location_.SetName("NetLoc");
        recorder_.Attach(location_);
    }
    // NetDownloadAborted is global, so clearing it keeps an abort raised in one test from cutting
    // short the downloads of the next.
    ~NetLocationTest() override { NetDownloadAborted = false; }

    // Runs a download that must fail and returns its text.
    template <class E>
    std::string FailingDownload(const std::string& remote, const std::string& local = "C:\\got.bin") {
        // The wrong exception type yields "wrong exception: ..." and a successful download yields
        // "no exception", so one EXPECT_EQ on the text also catches both mistakes; the default
        // local file C:\got.bin is read back afterwards to see what was left.
        try {
            location_.Download(remote, local);
        } catch (const E& e) {
            return e.Message();
        } catch (const std::exception& e) {
            return std::string("wrong exception: ") + e.what();
        }
        return "no exception";
    }

    FreshMachine machine_{"XP"};
    TempDir served_{"quillery-served"};
    // Seeded random content of 100000 bytes spans 13 reads of 8192: twelve full ones and a last of
    // 100000 - 12*8192 = 1696.
    const std::string big_ = testsupport::RandomContent(100000, 11);
    // No owner, so the fixture owns the location; constructing it also adds it to NetLocations.
    TNetInstallLocation location_{nullptr};
    Recorder recorder_;
};

// Checks three free routines: the WinInet error-name table, the folder-to-server-path conversion
// and the login completeness test.
TEST(NetLocationRoutines, ErrorNamesServerPathsAndFilledLogins) {
    const std::vector<std::pair<uint32_t, std::string>> names = {
        {6, "ERROR_INVALID_HANDLE"},
        {12001, "ERROR_INTERNET_OUT_OF_HANDLES"},
        {12002, "ERROR_INTERNET_TIMEOUT"},
        {12015, "ERROR_INTERNET_LOGIN_FAILURE"},
        {12031, "ERROR_INTERNET_CONNECTION_RESET"},
        {12032, "ERROR_INTERNET_FORCE_RETRY"},
        {12036, "ERROR_INTERNET_HANDLE_EXISTS"},
        {12041, "ERROR_INTERNET_MIXED_SECURITY"},
        {12110, "ERROR_FTP_TRANSFER_IN_PROGRESS"},
        {12111, "ERROR_FTP_DROPPED"},
        {12130, "ERROR_GOPHER_PROTOCOL_ERROR"},
        {12138, "ERROR_GOPHER_UNKNOWN_LOCATOR"},
        {12150, "ERROR_HTTP_HEADER_NOT_FOUND"},
        {12155, "ERROR_HTTP_HEADER_ALREADY_EXISTS"},
    };
    for (const auto& [code, name] : names) EXPECT_EQ(WinInetErrorName(code), name) << code;
    // Every code between and around the ranges is unregistered; 52 names in all.
    int named = 0;
    // Scanning every code from 0 to 12999 catches a name registered anywhere, not only next to the
    // listed codes.
    for (uint32_t code = 0; code < 13000; ++code)
        if (WinInetErrorName(code) != "Unregistered error code") ++named;
    EXPECT_EQ(named, 52);
    // Each of these sits right beside a listed code, for example 12109 and 12112 around 12110 and
    // 12111, so the edges of each named range are pinned down.
    for (uint32_t code : {0u, 5u, 7u, 12000u, 12033u, 12035u, 12037u, 12040u, 12042u, 12109u, 12112u, 12129u,
                          12139u, 12149u, 12156u})
        EXPECT_EQ(WinInetErrorName(code), "Unregistered error code") << code;

    // Blank or all-space text becomes "/", backslashes become slashes, and otherwise the text is
    // kept, with no leading slash added ("pub" stays "pub").
    const std::vector<std::pair<std::string, std::string>> paths = {
        {"", "/"}, {"   ", "/"}, {"pub", "pub"}, {"pub\\quillery\\1.0", "pub/quillery/1.0"}, {"\\pub\\", "/pub/"},
        {"/pub/x", "/pub/x"}};
    for (const auto& [text, path] : paths) EXPECT_EQ(ToServerPath(text), path) << text;

    struct Login {
        bool anonymous;
        const char *host, *user, *password;
        bool complete;
    } logins[] = {
        {true, "example.com", "", "", true},   {true, "  ", "ann", "pw", false}, {false, "", "ann", "", true},
        {false, "", "", "pw", true},           {false, " ", " ", " ", false},    {false, "example.com", "", "", true},
    };
    for (const Login& l : logins) {
        TLoginInformation login;
        login.SetAnonymous(l.anonymous);
        login.SetHostname(l.host);
        login.SetUsername(l.user);
        login.SetPassword(l.password);
        EXPECT_EQ(IsLoginComplete(&login), l.complete) << l.host << "/" << l.user << "/" << l.password;
    }
    EXPECT_FALSE(IsLoginComplete(nullptr));
}

// SetLoginInformation copies into the location's own login object. A location stays in
// NetLocations only while it exists. Destroying it clears DefaultNetLocation and
// CurrentNetLocation when they point at it.
TEST(NetLocationRoutines, LoginInformationCopiesAndTheGlobalsFollowTheLocations) {
    TLoginInformation source;
    source.SetAnonymous(false);
    source.SetDirectory("pub\\files");
    source.SetHostname("ftp.example.com");
    source.SetPassword("pw");
    source.SetProtocol(ipFTP);
    source.SetUsername("ann");
    const int before = NetLocations.Count();
    {
        TNetInstallLocation location(nullptr);
        // A new location defaults to anonymous HTTP, and its login object points back at the
        // location that owns it.
        EXPECT_TRUE(location.LoginInformation()->Anonymous());
        EXPECT_EQ(location.LoginInformation()->Protocol(), ipHTTP);
        EXPECT_EQ(location.LoginInformation()->Location(), &location);
        location.SetLoginInformation(&source);
        const TLoginInformation& copy = *location.LoginInformation();
        // A separate object holding equal values, not the source itself.
        EXPECT_NE(&copy, &source);
        EXPECT_FALSE(copy.Anonymous());
        EXPECT_EQ(copy.Directory(), "pub\\files");
        EXPECT_EQ(copy.Hostname(), "ftp.example.com");
        EXPECT_EQ(copy.Password(), "pw");
        EXPECT_EQ(copy.Protocol(), ipFTP);
        EXPECT_EQ(copy.Username(), "ann");
        EXPECT_EQ(NetLocations.Count(), before + 1);
        // The new location is appended at the end of the global list.
        EXPECT_EQ(NetLocations.IndexOf(&location), before);
        DefaultNetLocation = &location;
        CurrentNetLocation = &location;
    }
    // Leaving the block destroyed the location: the list is back to its old count and both globals
    // are null.
    EXPECT_EQ(NetLocations.Count(), before);
    EXPECT_EQ(DefaultNetLocation, nullptr);
    EXPECT_EQ(CurrentNetLocation, nullptr);
    try {
        // A null entry is refused with IENetList; only the start of the text is checked.
        NetLocations.Add(nullptr);
        FAIL() << "no exception";
    } catch (const IENetList& e) {
        EXPECT_THAT(e.Message(), StartsWith("Cannot add a blank location to the global net location list. Error "
                                            "message "));
    }
}

// A form that declares a location and handles its events.
class TNetTestForm : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TNetTestForm"; }
    // Each handler appends a word to told, so the test sees which ones the declaration bound and
    // in what order they ran.
    void NetLoc1BeforeLogin(TObject*) { told.push_back("BeforeLogin"); }
    void NetLoc1AfterDownload(TObject*, bool aborted) { told.push_back(aborted ? "aborted" : "done"); }
    std::vector<std::string> told;
};

// Reads a form declaration with two locations. The first sets every login property through dotted
// names and binds two events by method name. The second sets nothing and must keep the defaults.
TEST(NetLocationDeclaration, ReadsTheLoginAndTheHandlers) {
    RegisterNetInstallLocationClasses();
    // The handlers are registered as methods of the form class with their event types, so the
    // reader can resolve "NetLoc1BeforeLogin" and "NetLoc1AfterDownload" by name.
    RegisterClass(DeclareClass<TNetTestForm, TComponent>("TNetTestForm")
                      .Method<TLoginEvent>("NetLoc1BeforeLogin", &TNetTestForm::NetLoc1BeforeLogin)
                      .Method<TNotifyWithAbortFlag>("NetLoc1AfterDownload", &TNetTestForm::NetLoc1AfterDownload));
    TNetTestForm form(nullptr);
    ReadFormDeclaration(&form, R"(object NetTestForm: TNetTestForm
  object NetLoc1: TNetInstallLocation
    LoginInformation.Anonymous = False
    LoginInformation.Directory = 'pub\quillery'
    LoginInformation.Hostname = 'downloads.example.com'
    LoginInformation.Password = 'pw'
    LoginInformation.Protocol = ipFTP
    LoginInformation.Username = 'ann'
    OnBeforeLogin = NetLoc1BeforeLogin
    OnAfterDownload = NetLoc1AfterDownload
  end
  object NetLoc2: TNetInstallLocation
  end
end
)");
    auto* location = dynamic_cast<TNetInstallLocation*>(form.FindComponent("NetLoc1"));
    ASSERT_NE(location, nullptr);
    const TLoginInformation& login = *location->LoginInformation();
    EXPECT_FALSE(login.Anonymous());
    EXPECT_EQ(login.Directory(), "pub\\quillery");
    EXPECT_EQ(login.Hostname(), "downloads.example.com");
    EXPECT_EQ(login.Password(), "pw");
    EXPECT_EQ(login.Protocol(), ipFTP);
    EXPECT_EQ(login.Username(), "ann");
    // Firing the events directly, with no download, proves they were bound to the form's methods.
    location->OnBeforeLogin()(location);
    location->OnAfterDownload()(location, true);
    EXPECT_EQ(form.told, (std::vector<std::string>{"BeforeLogin", "aborted"}));
    auto* plain = dynamic_cast<TNetInstallLocation*>(form.FindComponent("NetLoc2"));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->LoginInformation()->Anonymous());
    EXPECT_EQ(plain->LoginInformation()->Protocol(), ipHTTP);
    // A location built by the reader joins NetLocations too.
    EXPECT_GE(NetLocations.IndexOf(plain), 0);
}

// Two machines where WinInet cannot be used: first the DLL is deleted, then it is replaced by a
// library lacking the needed export. Each case must fail with its own exception and text.
TEST_F(NetLocationTest, MachinesWithoutAUsableWinInet) {
    location_.LoginInformation()->SetHostname("downloads.example.com");
    std::filesystem::remove(machine_.HostPath("C:\\WINDOWS\\system32\\WININET.DLL"));
    EXPECT_EQ(FailingDownload<ENIL_FailLoadWININET>("files.2"),
              "Failed to load the Wininet.dll. If this is a hybrid installation, you might want to include the "
              "WININET.DLL file in the PresetupFiles property of the TInstall component");
    // CurrentNetLocation already points at the location although loading failed.
    EXPECT_EQ(CurrentNetLocation, &location_);

    // A library without the calls.
    WriteHostFile(machine_.HostPath("C:\\WINDOWS\\system32\\WININET.DLL"),
                  testsupport::ReadHostFile(ACTIVEX_NO_EXPORT_FIXTURE));
    EXPECT_EQ(FailingDownload<ENIL_FailLoadDLLProc>("files.2"),
              "Failed to load the procedure InternetGetLastResponseInfo from WININET.DLL");
    // After the failed lookup the library does not count as loaded. No event fired in either case,
    // so the login events come only after loading succeeds.
    EXPECT_FALSE(location_.WinInetLoaded());
    EXPECT_TRUE(recorder_.events.empty());
}

// Three HTTP downloads by one location: from the root, from a two-level folder with a space, and
// from the "nolength" folder, whose response carries no size.
TEST_F(NetLocationTest, HttpDownloadsWithProgressOverOneConnection) {
    testsupport::HttpServer server(served_.path());
    location_.LoginInformation()->SetHostname(server.HostName());

    location_.Download("small.txt", "C:\\small.txt");  // blank directory: from the root
    EXPECT_EQ(MachineFileBytes("C:\\small.txt"), "hello");
    // Backslashes in the folder become slashes and the space becomes %20 in the request path.
    location_.LoginInformation()->SetDirectory("sub dir\\deep");
    location_.Download("big.bin", "C:\\big.bin");
    EXPECT_TRUE(MachineFileBytes("C:\\big.bin") == big_);
    location_.LoginInformation()->SetDirectory("nolength");
    location_.Download("small.txt", "C:\\nolength.txt");
    EXPECT_EQ(MachineFileBytes("C:\\nolength.txt"), "hello");

    // The login events fire once for all three downloads, so the connection is kept between them.
    EXPECT_EQ(recorder_.events,
              (std::vector<std::string>{"BeforeLogin", "AfterLogin", "BeforeDownload", "AfterDownload",
                                        "BeforeDownload", "AfterDownload", "BeforeDownload", "AfterDownload"}));
    // Each logged request shows the path built from the folder and the file name, joined with "/".
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"GET /small.txt|*/*|", "GET /sub%20dir/deep/big.bin|*/*|",
                                                           "GET /nolength/small.txt|*/*|"}));
    // Blocks of 8192 bytes with the size from the header, 0 without one.
    ASSERT_EQ(recorder_.blocks.size(), 1u + 13u + 1u);
    // small.txt arrives in a single block carrying the header size 5.
    EXPECT_EQ(recorder_.blocks[0].fileSize, 5);
    int32_t total = 0;
    // Blocks 1 to 13 belong to big.bin, with a running total: block 2 reports 16384 and block 13
    // reports 1696 bytes for a total of 100000.
    for (size_t i = 1; i <= 13; ++i) {
        const Block& b = recorder_.blocks[i];
        total += b.bytes;
        EXPECT_EQ(b.fileName, "big.bin");
        EXPECT_EQ(b.bytes, i < 13 ? 8192 : 100000 - 12 * 8192);
        EXPECT_EQ(b.totalBytes, total);
        EXPECT_EQ(b.fileSize, 100000);
    }
    // Without a size header the reported size is 0, while the total still counts the 5 bytes
    // received.
    EXPECT_EQ(recorder_.blocks[14].fileSize, 0);
    EXPECT_EQ(recorder_.blocks[14].totalBytes, 5);
}

TEST_F(NetLocationTest, HttpFailuresCarryTheErrorTheServerAndItsResponse) {
    testsupport::HttpServer server(served_.path());
    // One-second timeouts keep the stalled case short; the 30-second bound below checks that the
    // wait ends.
    testsupport::SetInternetTimeouts(1000, 1000);
    location_.LoginInformation()->SetHostname(server.HostName());
    // Every message ends with the server name and the last response line from the server.
    const std::string host = ". Server " + server.HostName() + ". Response from server ";
    struct Case {
        const char* directory;
        const char* remote;
        std::string text;
    } cases[] = {
        {"", "missing.bin",
         "Could not find the file missing.bin on the server. Error message Unregistered error code" + host +
             "HTTP/1.0 404 File not found"},
        {"page404", "small.txt",
         "Could not find the file small.txt on the server. Error message Unregistered error code" + host +
             "HTTP/1.0 200 OK"},
        {"", "empty.bin",
         "Could not find the file empty.bin on the server. Error message Unregistered error code" + host +
             "HTTP/1.0 200 OK"},
    };
    for (const Case& c : cases) {
        location_.LoginInformation()->SetDirectory(c.directory);
        EXPECT_EQ(FailingDownload<ENIL_FileNotFound>(c.remote), c.text);
        EXPECT_EQ(MachineFileBytes("C:\\got.bin"), "");  // the error page is not saved
    }
    location_.LoginInformation()->SetDirectory("dropped\\sub dir\\deep");
    // The "dropped" folder cuts the connection during big.bin, giving a read error named
    // ERROR_INTERNET_CONNECTION_ABORTED after the 200 status line.
    EXPECT_EQ(FailingDownload<ENIL_ReadFile>("big.bin"),
              "Could not read from file big.bin on the server. Error message ERROR_INTERNET_CONNECTION_ABORTED" +
                  host + "HTTP/1.0 200 OK");
    EXPECT_GT(MachineFileBytes("C:\\got.bin").size(), 0u);  // the part written stays

    // A server that stops answering: a bounded wait, then the error.
    location_.LoginInformation()->SetDirectory("stalled");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FailingDownload<ENIL_ReadFile>("small.txt"),
              "Could not read from file small.txt on the server. Error message ERROR_INTERNET_TIMEOUT" + host +
                  "HTTP/1.0 200 OK");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));

    // The local file cannot take the whole download (a floppy is too small).
    WriteHostFile(served_ / "huge.bin", testsupport::RandomContent(1600000, 3));
    location_.LoginInformation()->SetDirectory("");
    // 1600000 bytes sent to A: fail as a write error. That text names the location and the local
    // path and has no server part.
    EXPECT_EQ(FailingDownload<ENIL_WriteDestFile>("huge.bin", "A:\\huge.bin"),
              "NetLoc could not write to the local dest file A:\\huge.bin");
    // One login served every attempt.
    EXPECT_EQ(std::count(recorder_.events.begin(), recorder_.events.end(), "BeforeLogin"), 1);
}

TEST_F(NetLocationTest, ErrorTextsOnceTheLastLocationWithWinInetIsGone) {
    testsupport::HttpServer server(served_.path());
    {
        // location_ never downloads in this test, so other is the only location that loads
        // WinInet.
        TNetInstallLocation other(nullptr);
        other.LoginInformation()->SetHostname(server.HostName());
        other.Download("small.txt", "C:\\small.txt");
        EXPECT_THAT(ENIL("Test").Message(),
                    HasSubstr(". Server " + server.HostName() + ". Response from server HTTP/1.0 200 OK"));
    }
    // The library is unloaded: its last response is no longer asked for.
    EXPECT_THAT(ENIL("Test").Message(), testing::EndsWith(". Server . Response from server No server response"));
}

// The handler raises the abort flag on the third block. The download ends with "AfterDownload
// aborted", and the file holds only the first two blocks, 16384 bytes. So a block is written only
// after its event returns with no abort.
TEST_F(NetLocationTest, AnAbortEndsTheDownloadAfterTheBlock) {
    testsupport::HttpServer server(served_.path());
    location_.LoginInformation()->SetHostname(server.HostName());
    // Forward slashes in the folder work as well as backslashes.
    location_.LoginInformation()->SetDirectory("sub dir/deep");
    recorder_.onBlock = [&] {
        if (recorder_.blocks.size() == 3) NetDownloadAborted = true;
    };
    location_.Download("big.bin", "C:\\big.bin");
    EXPECT_EQ(recorder_.blocks.size(), 3u);
    EXPECT_EQ(recorder_.events.back(), "AfterDownload aborted");
    EXPECT_TRUE(MachineFileBytes("C:\\big.bin") == big_.substr(0, 2 * 8192));  // the third block is not written
}

// Anonymous FTP downloads from the root and from an absolute folder with a leading backslash, both
// over one login.
TEST_F(NetLocationTest, AnonymousFtpDownloadsFromTheLocationsFolder) {
    testsupport::AnonymousFtpServer server(served_.path());
    location_.LoginInformation()->SetHostname(server.HostName());
    location_.LoginInformation()->SetProtocol(ipFTP);
    location_.Download("small.txt", "C:\\small.txt");  // blank directory: the root
    EXPECT_EQ(MachineFileBytes("C:\\small.txt"), "hello");
    location_.LoginInformation()->SetDirectory("\\sub dir\\deep");
    location_.Download("big.bin", "C:\\big.bin");
    EXPECT_TRUE(MachineFileBytes("C:\\big.bin") == big_);
    EXPECT_EQ(std::count(recorder_.events.begin(), recorder_.events.end(), "BeforeLogin"), 1);
    ASSERT_FALSE(recorder_.blocks.empty());
    EXPECT_GT(recorder_.blocks.back().fileSize, 0);  // what was there right after opening
    // The running total still reaches the full 100000 bytes.
    EXPECT_EQ(recorder_.blocks.back().totalBytes, 100000);

    const std::string host = ". Server " + server.HostName() + ". Response from server ";
    // A missing file fails when it is opened, with the server's 550 reply in the text.
    EXPECT_THAT(FailingDownload<ENIL_FTPOpenFile>("missing.bin"),
                StartsWith("Cannot open file missing.bin on server. Error message ERROR_INTERNET_EXTENDED_ERROR" +
                           host + "550 "));
    EXPECT_THAT(FailingDownload<ENIL_FileNotFound>("../../empty.bin"),
                StartsWith("Could not find the file ../../empty.bin on the server. Error message "));
    location_.LoginInformation()->SetDirectory("nowhere");
    // An unknown folder fails when the directory is set; the text names the folder as it was
    // given.
    EXPECT_THAT(FailingDownload<ENIL_FTPSetDir>("small.txt"),
                StartsWith("Cannot set directory on server to nowhere. Error message ERROR_INTERNET_EXTENDED_ERROR" +
                           host + "550 "));
}

// A relative folder is found from the login's home folder: a kept
// connection downloads from it again without changing deeper, and another
// relative folder is reached through a new login.
TEST_F(NetLocationTest, ARelativeFtpFolderServesEveryDownloadOfTheConnection) {
    // This small.txt differs from the root one, so the content shows which folder served the
    // download.
    WriteHostFile(served_ / "sub dir" / "small.txt", "one level");
    testsupport::AnonymousFtpServer server(served_.path());
    location_.LoginInformation()->SetHostname(server.HostName());
    location_.LoginInformation()->SetProtocol(ipFTP);
    location_.LoginInformation()->SetDirectory("sub dir\\deep");
    location_.Download("big.bin", "C:\\first.bin");
    // A second download on the kept connection still gets the whole file, with no new login.
    location_.Download("big.bin", "C:\\second.bin");
    EXPECT_TRUE(MachineFileBytes("C:\\second.bin") == big_);
    EXPECT_EQ(std::count(recorder_.events.begin(), recorder_.events.end(), "BeforeLogin"), 1);
    // Moving to another relative folder costs a second login, as the count of 2 shows.
    location_.LoginInformation()->SetDirectory("sub dir");
    location_.Download("small.txt", "C:\\small.txt");
    EXPECT_EQ(MachineFileBytes("C:\\small.txt"), "one level");
    EXPECT_EQ(std::count(recorder_.events.begin(), recorder_.events.end(), "BeforeLogin"), 2);
    // The absolute root is reached on the same connection, so the login count stays at 2.
    location_.LoginInformation()->SetDirectory("\\");
    location_.Download("small.txt", "C:\\root.txt");
    EXPECT_EQ(MachineFileBytes("C:\\root.txt"), "hello") << "an absolute folder on the same connection";
    EXPECT_EQ(std::count(recorder_.events.begin(), recorder_.events.end(), "BeforeLogin"), 2);
}

// A named FTP login with only a user name succeeds against a server expecting an empty password. A
// second location then fails with the wrong password (a 530 reply) and succeeds once the password
// is corrected.
TEST_F(NetLocationTest, FtpLogins) {
    location_.LoginInformation()->SetProtocol(ipFTP);
    location_.LoginInformation()->SetAnonymous(false);
    location_.LoginInformation()->SetUsername("ann");
    {
        // Only a user name: the login is complete and the server takes it.
        testsupport::PasswordFtpServer server(served_.path(), "ann", "");
        location_.LoginInformation()->SetHostname(server.HostName());
        ASSERT_TRUE(IsLoginComplete(location_.LoginInformation()));
        location_.Download("small.txt", "C:\\small.txt");
        EXPECT_EQ(MachineFileBytes("C:\\small.txt"), "hello");
    }
    TNetInstallLocation other(nullptr);
    other.LoginInformation()->SetProtocol(ipFTP);
    other.LoginInformation()->SetAnonymous(false);
    other.LoginInformation()->SetUsername("ann");
    testsupport::PasswordFtpServer server(served_.path(), "ann", "secret");
    other.LoginInformation()->SetHostname(server.HostName());
    other.LoginInformation()->SetPassword("wrong");
    try {
        other.Download("small.txt", "C:\\x.txt");
        FAIL() << "no exception";
    } catch (const ENIL_OpenService& e) {
        EXPECT_THAT(e.Message(), StartsWith("Cannot connect to host " + server.HostName() +
                                            ". Error message ERROR_INTERNET_LOGIN_FAILURE. Server " +
                                            server.HostName() + ". Response from server 530 "));
    }
    // The same location retries after its failed login and gets the file.
    other.LoginInformation()->SetPassword("secret");
    other.Download("small.txt", "C:\\x.txt");
    EXPECT_EQ(MachineFileBytes("C:\\x.txt"), "hello");
}

// An FTP server that never answers makes the connect fail with ERROR_INTERNET_TIMEOUT within 30
// seconds. Only BeforeLogin fires, never AfterLogin.
TEST_F(NetLocationTest, AServerThatNeverAnswersTimesOut) {
    testsupport::SetInternetTimeouts(1000, 1000);
    testsupport::SilentServer server;
    location_.LoginInformation()->SetHostname(server.HostName());
    location_.LoginInformation()->SetProtocol(ipFTP);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THAT(FailingDownload<ENIL_OpenService>("small.txt"),
                StartsWith("Cannot connect to host " + server.HostName() +
                           ". Error message ERROR_INTERNET_TIMEOUT. Server " + server.HostName() + "."));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"BeforeLogin"}));
}

}  // namespace
