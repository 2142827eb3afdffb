// Net archives: the local folder named after a location, the download of an
// object's archive into a recorded local copy, and a file installed from
// its own net archive, with a location test double that serves the files
// of a folder of the machine.

#include <gtest/gtest.h>

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_net_location.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/routines_Registry.h"
#include "support_install_tree.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/system/file_name_parts.h"

namespace {

// A net location test double: "downloads" the files of a folder of the
// machine in blocks of 4 bytes.
class TTestDoubleFolderLocation : public TComponent, public TNetArchiveLocation {
public:
    TTestDoubleFolderLocation(TComponent* owner, std::string folder) : TComponent(owner), folder_(std::move(folder)) {}
    std::string ClassName() const override { return "TTestDoubleFolderLocation"; }

    std::string LoginHostname() const override { return hostname; }
    std::string LoginDirectory() const override { return directory; }
    bool LoginIsFTP() const override { return ftp; }
    bool LoginComplete() const override { return !hostname.empty(); }
    void DownloadFile(const std::string& remoteName, const std::string& localName,
                      const TDataReceivedEvent& receiver) override {
        ++downloads;
        const std::string bytes = ReadWholeFile(folder_ + "\\" + remoteName);
        TTextFileWriter local(localName);
        for (size_t at = 0; at < bytes.size(); at += 4) {
            const std::string block = bytes.substr(at, 4);
            local.Write(block);
            if (receiver)
                receiver(this, remoteName, static_cast<int32_t>(block.size()), static_cast<int32_t>(at + block.size()),
                         static_cast<int32_t>(bytes.size()), block.data());
            if (abortAfterFirstBlock) break;
        }
        local.Close();
    }
    bool DownloadAborted() const override { return abortAfterFirstBlock; }

    std::string hostname = "downloads.example.com";
    std::string directory = "quillery/1.0";
    bool ftp = false;
    bool abortAfterFirstBlock = false;
    int downloads = 0;

private:
    std::string folder_;
};

class NetArchives : public ::testing::Test {
protected:
    NetArchives() {
        SetInstallKey("\\SOFTWARE\\TARN\\Install\\Install1");
        file->SetName("IFreadme");
        file->SetNetLocation(location);
        testsupport::PlaceBytes("archive bytes", "C:\\server\\IFreadme.1");
    }
    ~NetArchives() override { SetInstallKey(""); }

    testsupport::FreshMachine machine{"XP"};
    const bool registered = (RegisterTestClasses(), true);
    TSetupForm form{nullptr};
    TTestDoubleFolderLocation* location = new TTestDoubleFolderLocation(&form, "C:\\server");
    TInstallFile* file = new TInstallFile(&form);
};

TEST_F(NetArchives, TheLocalFolderIsNamedAfterHostAndDirectory) {
    EXPECT_EQ(file->GetNetDirectory(), "downloads.example.com\\quillery-1.0");
    location->hostname = "ftp.example.com/pub";
    location->directory = "  ";
    location->ftp = true;
    EXPECT_EQ(file->GetNetDirectory(), "ftp.example.com-pub\\FTP Root directory");
    location->ftp = false;
    location->directory = "a<b>:c?d|e\"f*g;h";
    EXPECT_EQ(file->GetNetDirectory(), "ftp.example.com-pub\\abcdefgh");
    file->SetNetLocation(nullptr);
    try {
        file->GetNetDirectory();
        FAIL();
    } catch (const IEFileRel_NoNetLocation& e) {
        EXPECT_STREQ(e.what(), "Could not find a net install location for IFreadme");
    }
}

TEST_F(NetArchives, ADownloadedArchiveIsRecordedAndFoundAgain) {
    std::vector<int32_t> totals;
    file->SetOnDataReceived(TDataReceivedEvent(
        &form, [&](TObject*, const std::string&, int32_t, int32_t total, int32_t, const char*) { totals.push_back(total); }));
    file->DownloadArchive();
    const std::string local = file->LocalArchivePath();
    EXPECT_EQ(ExtractFileExt(local), ".1");
    EXPECT_EQ(ReadWholeFile(local), "archive bytes");
    EXPECT_EQ(totals, (std::vector<int32_t>{4, 8, 12, 13}));
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, InstallKey() + "\\IFreadme", "LocalFile", ""), local);

    file->SetLocalArchivePath("");
    file->DownloadArchive();
    EXPECT_EQ(location->downloads, 1) << "the recorded copy is used";
    EXPECT_EQ(file->LocalArchivePath(), local);

    DeleteFile(local);
    file->DownloadArchive();
    EXPECT_EQ(location->downloads, 2) << "a recorded copy that is gone is downloaded again";
}

TEST_F(NetArchives, ACancelledDownloadLeavesNothingBehind) {
    location->abortAfterFirstBlock = true;
    EXPECT_THROW(file->DownloadArchive(), EAIUserAbort);
    EXPECT_EQ(file->LocalArchivePath(), "");
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, InstallKey() + "\\IFreadme", "LocalFile", "none"), "none");
}

TEST_F(NetArchives, AnUnfilledLocationIsReported) {
    location->hostname = "";
    try {
        file->DownloadArchive();
        FAIL();
    } catch (const IEFileRelated& e) {
        EXPECT_STREQ(e.what(),
                     "IFreadme could not install itself because the TNetLocation component's properties, in the "
                     "NetLocation property, have not been filled in");
    }
}

// The build puts a net file with a location of its own into an archive of
// its own under the location's folder; the install downloads and extracts it.
TEST(NetInstall, AFileWithItsOwnLocationIsBuiltAndInstalledThroughIt) {
    testsupport::FreshMachine machine{"XP"};
    RegisterTestClasses();
    SetInstallKey("\\SOFTWARE\\TARN\\Install\\Install1");
    TSetupForm form(nullptr);
    TTestInstall install(&form);
    install.distributeType = dtTraditionalNet;
    auto* directory = new TInstallDirectory(&form);
    directory->SetDestDirType(nullptr);
    directory->SetDestDir("C:\\Program Files\\App");
    directory->SetArchiveFile("C:\\dist\\files.1");
    auto* location = new TTestDoubleFolderLocation(&form, "C:\\dist\\downloads.example.com\\quillery-1.0");
    testsupport::PlaceBytes("from the net", "C:\\src\\readme.txt");
    auto* file = new TInstallFile(&form);
    file->SetName("IFreadme");
    file->SetIncludeFromDir("C:\\src");
    file->SetFileName("readme.txt");
    file->SetContainer(directory);
    file->SetNet(true);
    file->SetNetLocation(location);
    install.SetNetLocation(location);  // the default location, which names the directory's net folder
    directory->Compress({coArchivesToBuildDir});
    EXPECT_TRUE(FileExists("C:\\dist\\downloads.example.com\\quillery-1.0\\IFreadme.1"));
    EXPECT_EQ(file->ArchiveFile(), "") << "the pass gives back the file's own archive settings";

    // The install is a later run: nothing of the build's local paths is known.
    directory->SetLocalArchivePath("");
    directory->InstallObjects();
    EXPECT_EQ(testsupport::MachineFileBytes("C:\\Program Files\\App\\readme.txt"), "from the net");
    EXPECT_EQ(location->downloads, 1);
    SetInstallKey("");
}

}  // namespace
