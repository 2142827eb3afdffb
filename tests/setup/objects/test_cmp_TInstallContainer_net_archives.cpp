// Net archives through the real net install location and real servers on
// 127.0.0.1: the local folder named after a location, the download of an
// object's archive into a recorded local copy, a directory built for the net
// whose archive is fetched over FTP and over HTTP and installed, a file with
// a location of its own (a login with a password), a missing remote file,
// and a cancel during the download.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/cmp_TNetInstallLocation.h"
#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/routines_Registry.h"
#include "support_install_tree.h"
#include "test_support/fresh_machine.h"
#include "test_support/local_servers.h"
#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/system/file_name_parts.h"

namespace {

using testing::StartsWith;

// Registry key under the local machine hive where downloads record their local copies. Each object
// gets a subkey named after its Name, holding a LocalFile value.
const char* const kInstallKey = "\\SOFTWARE\\TARN\\Install\\Install1";

std::string LocalFileValue(const std::string& name) {
    return ReadRegistryString(hkLocalMachine, std::string(kInstallKey) + "\\" + name, "LocalFile", "<none>");
}

// Each test starts with one file whose net location has a host and a directory filled in. The
// install key is set so downloads get recorded.
class NetArchives : public ::testing::Test {
protected:
    NetArchives() {
        SetInstallKey(kInstallKey);
        file->SetName("IFreadme");
        file->SetNetLocation(location);
        location->LoginInformation()->SetHostname("downloads.example.com");
        location->LoginInformation()->SetDirectory("quillery/1.0");
    }
    // Both are process-wide, so a cancel in one test would otherwise make every later download
    // abort.
    ~NetArchives() override {
        SetInstallKey("");
        NetDownloadAborted = false;
    }

    // Members initialise in declaration order, so the machine and temp dir exist before the class
    // registration (run through the registered initialiser) and before the form. The objects below
    // are created with the form and never deleted here.
    testsupport::FreshMachine machine{"XP"};
    testsupport::TempDir served{"quillery-served"};
    const bool registered = (RegisterTestClasses(), true);
    TSetupForm form{nullptr};
    TNetInstallLocation* location = new TNetInstallLocation(&form);
    TInstallFile* file = new TInstallFile(&form);
};

TEST_F(NetArchives, TheLocalFolderIsNamedAfterHostAndDirectory) {
    TLoginInformation* login = location->LoginInformation();
    EXPECT_EQ(file->GetNetDirectory(), "downloads.example.com\\quillery-1.0");
    login->SetHostname("ftp.example.com/pub");
    login->SetDirectory("  ");
    login->SetProtocol(ipFTP);
    EXPECT_EQ(file->GetNetDirectory(), "ftp.example.com-pub\\FTP Root directory");
    login->SetProtocol(ipHTTP);
    EXPECT_EQ(file->GetNetDirectory(), "ftp.example.com-pub\\HTTP Root directory");
    login->SetDirectory("a<b>:c?d|e\"f*g;h\\i");
    EXPECT_EQ(file->GetNetDirectory(), "ftp.example.com-pub\\abcdefghi");
    file->SetNetLocation(nullptr);
    // Without a net location GetNetDirectory raises IEFileRel_NoNetLocation, whose text names the
    // object.
    try {
        file->GetNetDirectory();
        FAIL();
    } catch (const IEFileRel_NoNetLocation& e) {
        EXPECT_STREQ(e.what(), "Could not find a net install location for IFreadme");
    }
}

// The remote file is found at the login's directory plus the object's Name with the ".1"
// extension. The 20000 bytes arrive in 8192-byte blocks, so the running totals are 8192, 16384 and
// 20000, while size is the whole file each time.
TEST_F(NetArchives, ADownloadedArchiveIsRecordedAndFoundAgain) {
    const std::string bytes = testsupport::RandomContent(20000, 3);
    testsupport::WriteHostFile(served / "quillery/1.0/IFreadme.1", bytes);
    testsupport::HttpServer server(served.path());
    location->LoginInformation()->SetHostname(server.HostName());
    std::vector<int32_t> totals, sizes;
    file->SetOnDataReceived(TDataReceivedEvent(&form, [&](TObject*, const std::string& name, int32_t, int32_t total,
                                                          int32_t size, const char*) {
        EXPECT_EQ(name, "IFreadme.1");
        totals.push_back(total);
        sizes.push_back(size);
    }));
    file->DownloadArchive();
    const std::string local = file->LocalArchivePath();
    EXPECT_EQ(ExtractFileExt(local), ".1");
    EXPECT_TRUE(ReadWholeFile(local) == bytes);
    EXPECT_EQ(totals, (std::vector<int32_t>{8192, 16384, 20000})) << "one report per block";
    EXPECT_EQ(sizes, (std::vector<int32_t>{20000, 20000, 20000}));
    EXPECT_EQ(LocalFileValue("IFreadme"), local);
    EXPECT_FALSE(location->DownloadReceiver()) << "the receiver is cleared after the download";

    // Clearing the path stands for a later run. DownloadArchive finds the copy recorded in the
    // registry and sends no request. Once that file is deleted it downloads again.
    file->SetLocalArchivePath("");
    file->DownloadArchive();
    EXPECT_EQ(server.Requests().size(), 1u) << "the recorded copy is used";
    EXPECT_EQ(file->LocalArchivePath(), local);

    DeleteFile(local);
    file->DownloadArchive();
    EXPECT_EQ(server.Requests().size(), 2u) << "a recorded copy that is gone is downloaded again";
}

// The handler sets the cancel flag on the first block of 50000 bytes. The download then throws
// EAIUserAbort, and neither a local path nor a registry record is left behind.
TEST_F(NetArchives, ACancelledDownloadLeavesNothingBehind) {
    testsupport::WriteHostFile(served / "quillery/1.0/IFreadme.1", testsupport::RandomContent(50000, 4));
    testsupport::HttpServer server(served.path());
    location->LoginInformation()->SetHostname(server.HostName());
    int blocks = 0;
    file->SetOnDataReceived(TDataReceivedEvent(&form, [&](TObject*, const std::string&, int32_t, int32_t, int32_t,
                                                          const char*) {
        ++blocks;
        NetDownloadAborted = true;  // the copy window's Cancel
    }));
    EXPECT_THROW(file->DownloadArchive(), EAIUserAbort);
    EXPECT_EQ(blocks, 1) << "the download stops after the block";
    EXPECT_EQ(file->LocalArchivePath(), "");
    EXPECT_EQ(LocalFileValue("IFreadme"), "<none>");
}

// A hostname of only spaces counts as unfilled. No server is started, so the error is raised
// before any connection is tried.
TEST_F(NetArchives, AnUnfilledLocationIsReported) {
    location->LoginInformation()->SetHostname("  ");
    try {
        file->DownloadArchive();
        FAIL();
    } catch (const IEFileRelated& e) {
        EXPECT_STREQ(e.what(),
                     "IFreadme could not install itself because the TNetLocation component's properties, in the "
                     "NetLocation property, have not been filled in");
    }
}

// A directory of net files built for a mixed distribution: its net archive
// goes under the location's folder of the build directory; a later run
// downloads it from the server and installs the files.
class NetDirectory : public ::testing::Test {
protected:
    // The driver uses dtTraditionalNet with the fixture's location. The directory holds two net
    // files: a short text and 60000 random bytes, so the download spans several blocks.
    NetDirectory() {
        SetInstallKey(kInstallKey);
        install->distributeType = dtTraditionalNet;
        install->SetNetLocation(location);
        directory->SetName("IDApp");
        directory->SetDestDirType(nullptr);
        directory->SetDestDir("C:\\Program Files\\App");
        directory->SetArchiveFile("C:\\dist\\files.1");
        AddFile("IFreadme", "readme.txt", "read me first");
        AddFile("IFdata", "data.bin", data);
    }
    ~NetDirectory() override {
        SetInstallKey("");
        NetDownloadAborted = false;
    }

    // Places the source bytes under C:\src on the fresh machine and attaches a net file that
    // includes them from there.
    void AddFile(const std::string& name, const std::string& fileName, const std::string& bytes) {
        testsupport::PlaceBytes(bytes, "C:\\src\\" + fileName);
        auto* file = new TInstallFile(&form);
        file->SetName(name);
        file->SetIncludeFromDir("C:\\src");
        file->SetFileName(fileName);
        file->SetContainer(directory);
        file->SetNet(true);
    }
    // Builds the distribution and copies the directory's net archive to
    // `remoteFolder` of the server; then forgets the build's local copy, as
    // a later run on a user's machine knows nothing of it.
    void BuildAndUpload(const std::filesystem::path& remoteFolder) {
        // With coArchivesToBuildDir the net archive lands in the build directory under the
        // location's folder, named after the directory's Name with ".1". That is the path rebuilt
        // on the next line.
        directory->Compress({coArchivesToBuildDir, coIncludeAll});
        const std::string built = "C:\\dist\\" + directory->GetNetDirectory() + "\\IDApp.1";
        testsupport::WriteHostFile(remoteFolder / "IDApp.1", testsupport::MachineFileBytes(built));
        directory->SetLocalArchivePath("");
    }
    void ExpectInstalled() {
        EXPECT_EQ(testsupport::MachineFileBytes("C:\\Program Files\\App\\readme.txt"), "read me first");
        EXPECT_TRUE(testsupport::MachineFileBytes("C:\\Program Files\\App\\data.bin") == data);
    }

    testsupport::FreshMachine machine{"XP"};
    testsupport::TempDir served{"quillery-served"};
    const std::string data = testsupport::RandomContent(60000, 7);
    const bool registered = (RegisterTestClasses(), true);
    TSetupForm form{nullptr};
    TTestInstall* install = new TTestInstall(&form);
    TNetInstallLocation* location = new TNetInstallLocation(&form);
    TInstallDirectory* directory = new TInstallDirectory(&form);
};

// The login's directory is blank, so the local folder ends in "FTP Root directory". The last
// running total equals the size of the uploaded archive, showing it arrived whole. The directory's
// LocalFile record matches its local path.
TEST_F(NetDirectory, ItsArchiveIsFetchedOverFtpAndInstalled) {
    testsupport::AnonymousFtpServer server(served.path());
    location->LoginInformation()->SetProtocol(ipFTP);
    location->LoginInformation()->SetHostname(server.HostName());
    BuildAndUpload(served.path());
    EXPECT_THAT(directory->GetNetDirectory(), testing::EndsWith("\\FTP Root directory"));
    std::vector<int32_t> totals;
    directory->SetOnDataReceived(TDataReceivedEvent(&form, [&](TObject*, const std::string&, int32_t,
                                                               int32_t total, int32_t, const char*) {
        totals.push_back(total);
    }));
    directory->InstallObjects();
    ExpectInstalled();
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.back(), static_cast<int32_t>(testsupport::ReadHostFile(served / "IDApp.1").size()));
    EXPECT_EQ(LocalFileValue("IDApp"), directory->LocalArchivePath());
}

// Over HTTP from a folder given with backslashes; a second run finds the
// recorded local copy and downloads nothing.
TEST_F(NetDirectory, ItsArchiveIsFetchedOverHttpOnceForTwoRuns) {
    // The backslash in the directory becomes a forward slash in the single GET request. The second
    // run finds the recorded copy through the registry, so the request count stays at one even
    // though the installed files were deleted.
    testsupport::HttpServer server(served.path());
    location->LoginInformation()->SetHostname(server.HostName());
    location->LoginInformation()->SetDirectory("pub\\quillery");
    BuildAndUpload(served / "pub/quillery");
    directory->InstallObjects();
    ExpectInstalled();
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"GET /pub/quillery/IDApp.1|*/*|"}));

    directory->SetLocalArchivePath("");
    DeleteFile("C:\\Program Files\\App\\readme.txt");
    DeleteFile("C:\\Program Files\\App\\data.bin");
    directory->InstallObjects();
    ExpectInstalled();
    EXPECT_EQ(server.Requests().size(), 1u);
}

// The archive missing on the server fails with the location's text; the
// next attempt, once it is there, downloads it whole.
TEST_F(NetDirectory, AMissingRemoteArchiveIsReportedAndRetried) {
    // The archive is uploaded under "elsewhere", so the expected path gets a 404.
    // ENIL_FileNotFound carries the server's host and its response line. Nothing is installed or
    // recorded, and once the file is put where it is expected, the same call succeeds.
    testsupport::HttpServer server(served.path());
    location->LoginInformation()->SetHostname(server.HostName());
    BuildAndUpload(served / "elsewhere");
    try {
        directory->InstallObjects();
        FAIL() << "installed";
    } catch (const ENIL_FileNotFound& e) {
        EXPECT_EQ(e.Message(), "Could not find the file IDApp.1 on the server. Error message Unregistered error "
                               "code. Server " + server.HostName() + ". Response from server HTTP/1.0 404 File "
                               "not found");
    }
    EXPECT_EQ(directory->LocalArchivePath(), "") << "no partial copy is taken for the archive";
    EXPECT_EQ(LocalFileValue("IDApp"), "<none>");
    EXPECT_FALSE(FileExists("C:\\Program Files\\App\\readme.txt"));

    testsupport::WriteHostFile(served / "IDApp.1", testsupport::ReadHostFile(served / "elsewhere/IDApp.1"));
    directory->InstallObjects();
    ExpectInstalled();
}

// Cancelling in the first data report ends InstallObjects with EAIUserAbort. The location's
// OnAfterDownload is told the download was aborted, and no copy, record or installed file remains.
TEST_F(NetDirectory, ACancelDuringTheDownloadEndsTheInstall) {
    testsupport::HttpServer server(served.path());
    location->LoginInformation()->SetHostname(server.HostName());
    BuildAndUpload(served.path());
    bool toldAborted = false;
    location->SetOnAfterDownload(TNotifyWithAbortFlag(&form, [&](TObject*, bool aborted) { toldAborted = aborted; }));
    directory->SetOnDataReceived(TDataReceivedEvent(&form, [&](TObject*, const std::string&, int32_t, int32_t,
                                                               int32_t, const char*) { NetDownloadAborted = true; }));
    EXPECT_THROW(directory->InstallObjects(), EAIUserAbort);
    EXPECT_TRUE(toldAborted);
    EXPECT_EQ(directory->LocalArchivePath(), "");
    EXPECT_EQ(LocalFileValue("IDApp"), "<none>");
    EXPECT_FALSE(FileExists("C:\\Program Files\\App\\readme.txt"));
    EXPECT_FALSE(FileExists("C:\\Program Files\\App\\data.bin"));
}

// The build puts a net file with a location of its own into an archive of
// its own under that location's folder; the install logs in with a user
// name and password and downloads it.
TEST(NetInstall, AFileWithItsOwnLocationIsBuiltAndInstalledThroughIt) {
    testsupport::FreshMachine machine{"XP"};
    testsupport::TempDir served{"quillery-served"};
    testsupport::PasswordFtpServer server(served.path(), "ann", "secret");
    RegisterTestClasses();
    SetInstallKey(kInstallKey);
    TSetupForm form(nullptr);
    TTestInstall install(&form);
    install.distributeType = dtTraditionalNet;
    auto* directory = new TInstallDirectory(&form);
    directory->SetDestDirType(nullptr);
    directory->SetDestDir("C:\\Program Files\\App");
    directory->SetArchiveFile("C:\\dist\\files.1");
    auto* fallback = new TNetInstallLocation(&form);
    fallback->LoginInformation()->SetHostname("downloads.example.com");
    auto* own = new TNetInstallLocation(&form);
    own->LoginInformation()->SetProtocol(ipFTP);
    own->LoginInformation()->SetHostname(server.HostName());
    own->LoginInformation()->SetAnonymous(false);
    own->LoginInformation()->SetUsername("ann");
    own->LoginInformation()->SetPassword("secret");
    testsupport::PlaceBytes("from the net", "C:\\src\\readme.txt");
    auto* file = new TInstallFile(&form);
    file->SetName("IFreadme");
    file->SetIncludeFromDir("C:\\src");
    file->SetFileName("readme.txt");
    file->SetContainer(directory);
    file->SetNet(true);
    file->SetNetLocation(own);
    // GetNetDirectory on the next lines is asked of the file, so the built path follows the file's
    // own location, not this fallback.
    install.SetNetLocation(fallback);  // the default location, which names the directory's net folder
    directory->Compress({coArchivesToBuildDir});
    const std::string built = "C:\\dist\\" + file->GetNetDirectory() + "\\IFreadme.1";
    EXPECT_TRUE(FileExists(built));
    // The compress pass changes the file's archive settings only for its duration; afterwards the
    // file's own archive name is empty again.
    EXPECT_EQ(file->ArchiveFile(), "") << "the pass gives back the file's own archive settings";
    testsupport::WriteHostFile(served / "IFreadme.1", testsupport::MachineFileBytes(built));

    // The install is a later run: nothing of the build's local paths is known.
    directory->SetLocalArchivePath("");
    directory->InstallObjects();
    EXPECT_EQ(testsupport::MachineFileBytes("C:\\Program Files\\App\\readme.txt"), "from the net");
    EXPECT_EQ(LocalFileValue("IFreadme"), file->LocalArchivePath());
    // Cleared inline because this test has no fixture destructor to do it.
    SetInstallKey("");
}

}  // namespace
