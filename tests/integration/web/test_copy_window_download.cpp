// The copy window while a web distribution downloads, in this process under
// Qt's offscreen platform with the scripted dialogs service in the user's
// place: the setup program reads the declaration beside it (the product's,
// as a web distribution from a local HTTP server), the user goes through the
// wizard, and while an archive arrives block by block the copy window shows
// the transfer picture and the archive's name (a screenshot in the build
// tree); the files land from the downloaded archives.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "archive/cmp_TQrvlCompress.h"
#include "driver/MainUnit.h"
#include "driver/routines_ApplicationHost.h"
#include "install/cmp_TInstall.h"
#include "install/routines_WebFileList.h"
#include "net/cmp_TNetInstallLocation.h"
#include "support/routines_API.h"
#include "test_support/fresh_machine.h"
#include "test_support/local_servers.h"
#include "test_support/machine_files.h"
#include "test_support/product_files.h"
#include "test_support/temp_dir.h"
#include "vcl/files/file_routines.h"
#include "vcl/forms/application.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/ext_controls.h"
#include "vcl/forms/screenshot.h"
#include "vcl/forms/scripted_dialogs.h"
#include "vcl/forms/std_controls.h"
#include "wizard/dlgcmp_TDialogManager.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/ordlg_CopyFileForm.h"

// The leak checker stops with a fatal error of its own at the end of this
// program: after WinInet's downloads in a process with Qt's libraries it
// meets a thread-local storage entry it cannot walk. The downloads' leaks
// are checked by the whole-path tests, whose setup programs download the
// same way; here it is switched off.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

using testsupport::ProductFile;
constexpr const auto& kFiles = testsupport::kProductFiles;
const std::string kShots = std::string(QUILLERY_BINARY_DIR) + "/screenshots/";

// The container archive each product file is packed into.
std::string Content(const ProductFile& file) {
    // The program is large enough to arrive in several blocks.
    if (std::string(file.name) == "Quillery.exe") return testsupport::RandomContent(50000, 7);
    return std::string("the new ") + file.name;
}

// Where the pictures `shown` and `other` differ, how many pixels of `whole`
// at (left, top) are those of `shown`, and how many those of `other`.
std::pair<int, int> Matches(const QImage& whole, const QImage& shown, const QImage& other, int left, int top) {
    int likeShown = 0, likeOther = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == other.pixel(x, y)) continue;
            likeShown += whole.pixel(left + x, top + y) == shown.pixel(x, y);
            likeOther += whole.pixel(left + x, top + y) == other.pixel(x, y);
        }
    return {likeShown, likeOther};
}

class CopyWindowDownload : public ::testing::Test {
protected:
    CopyWindowDownload() {
        // The server's folder: the containers' archives and the file list.
        std::vector<TWebFileRecord> records;
        ForceDirectories("C:\\server\\quillery");
        for (size_t i = 0; i < std::size(kFiles); ++i) {
            const ProductFile& file = kFiles[i];
            const std::string source = std::string(file.source) + "\\" + file.name;
            testsupport::PlaceBytes(Content(file), source);
            TQrvlCompress engine(nullptr);
            engine.SetCompressedFile("C:\\server\\quillery\\" + std::string(file.container) + ".1");
            engine.FilesToProcess()->Add(source);
            engine.AddFiles(
                i > 0 && std::string_view(file.container) == kFiles[i - 1].container ? lzcOnlyAdd : lzcOverwrite,
                file.id);
            records.push_back({int32_t(Content(file).size()), 36000, "", ""});
        }
        for (size_t i = 0; i < records.size(); ++i) records[i].Name = kFiles[i].component;
        WriteWebFileList("C:\\server\\quillery\\filelist.lst", records);

        // The product's declaration beside the setup program, as a web
        // distribution from the server.
        std::string declaration = testsupport::ReadHostFile(std::string(QUILLERY_BINARY_DIR) +
                                                            "/setup/driver/MainUnit.dfm");
        const auto replace = [&](const std::string& from, const std::string& to) {
            const size_t at = declaration.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            declaration.replace(at, from.size(), to);
        };
        replace("NetLocation = NetLocation\r\n", "NetLocation = NetLocation\r\n    DistributeType = dtWeb\r\n");
        replace("'downloads.example.com'", "'" + server.HostName() + "'");
        testsupport::PlaceBytes(declaration, "C:\\Setup\\QuilleryInstall.dfm");
        testsupport::PlaceBytes("the setup program", "C:\\Setup\\QuilleryInstall.exe");
        Application->SetExeName("C:\\Setup\\QuilleryInstall.exe");
        SetUnattendedRun(false);  // the script plays the user
    }
    ~CopyWindowDownload() override {
        Free(form);
        SetInstallHost(previous);
        Application->SetExeName("");
        Application->ResetTerminated();
    }
    void OnPage(const std::string& caption) {
        dialogs.AnswerForm([caption](TForm& window) {
            auto& wizard = dynamic_cast<TBaseFormContainer&>(window);
            ASSERT_EQ(wizard.Caption(), caption);
            TBaseInstallForm& page = *wizard.CurrentPage();
            (caption == "Setup complete" ? page.FinishBtn() : page.ProceedBtn())->Click();
        });
    }
    static TCopyFileForm* OpenCopyWindow() {
        for (int i = 0; i < Application->ComponentCount(); ++i)
            if (auto* window = dynamic_cast<TCopyFileForm*>(Application->Components(i))) return window;
        return nullptr;
    }

    testsupport::FreshMachine machine{"XP"};
    testsupport::HttpServer server{machine.HostPath("C:\\server")};
    TApplicationInstallHost host{{"-sC:\\dist"}};
    TInstallHost* previous = SetInstallHost(&host);
    TScriptedDialogs dialogs;
    TDialogServiceScope scope{dialogs};
    TForm1* form = nullptr;
};

TEST_F(CopyWindowDownload, ShowsTheTransferPictureWhileAnArchiveArrives) {
    if (HasFatalFailure()) return;
    form = new TForm1(nullptr);
    auto* install = dynamic_cast<TCustomInstall*>(form->FindComponent("Install1"));
    ASSERT_NE(install, nullptr);
    ASSERT_EQ(install->DistributeType(), dtWeb) << "the declaration beside the program";
    auto* location = dynamic_cast<TNetInstallLocation*>(form->FindComponent("NetLocation"));
    ASSERT_NE(location, nullptr);

    // From the second block of an archive on, the copy window has shown the
    // first one.
    bool looked = false;
    location->SetOnDataReceived(TDataReceivedEvent(
        form, [&](TObject*, const std::string& name, int32_t bytes, int32_t totalBytes, int32_t, const char*) {
            if (looked || totalBytes == bytes) return;
            looked = true;
            TCopyFileForm* window = OpenCopyWindow();
            ASSERT_NE(window, nullptr) << "no copy window while " << name << " arrives";
            EXPECT_TRUE(window->TransferPicture()->Visible());
            auto* label = dynamic_cast<TLabel*>(window->FindComponent("lblCopyingFile"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->Caption(), name);
            auto* unzip = dynamic_cast<TImage*>(window->FindComponent("UnZipImage"));
            ASSERT_NE(unzip, nullptr);
            ASSERT_TRUE(SaveScreenshot(*window, kShots + "web_copy_window_downloading.png"));
            ASSERT_TRUE(SaveScreenshot(*window->TransferPicture(), kShots + "web_transfer_picture.png"));
            ASSERT_TRUE(SaveScreenshot(*unzip, kShots + "web_unzip_picture.png"));
            const QImage shot(QString::fromStdString(kShots + "web_copy_window_downloading.png"));
            const QImage transfer(QString::fromStdString(kShots + "web_transfer_picture.png"));
            const QImage unzipped(QString::fromStdString(kShots + "web_unzip_picture.png"));
            TImage* picture = window->TransferPicture();
            const int left = picture->Left(), top = picture->Top();
            ASSERT_GE(shot.width(), left + transfer.width());
            ASSERT_GE(shot.height(), top + transfer.height());
            ASSERT_EQ(transfer.size(), unzipped.size());
            const auto [likeTransfer, likeUnzip] = Matches(shot, transfer, unzipped, left, top);
            EXPECT_GT(likeTransfer, 100) << "the window shows the transfer picture";
            EXPECT_EQ(likeUnzip, 0) << "and not the unzip picture";
        }));

    for (const char* page : {"Welcome", "Software license agreement", "Readme information",
                             "Choose Destination Location", "Select folder in start menu", "Setup complete"})
        OnPage(page);
    install->Install();
    EXPECT_TRUE(looked) << "no archive arrived in more than one block";
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
    const std::vector<std::string> requests = server.Requests();
    EXPECT_EQ(requests.size(), 5u);
    for (const ProductFile& file : kFiles)
        EXPECT_TRUE(testsupport::MachineFileBytes("C:\\Program Files\\Tamsel Technologies\\Quillery" +
                                                  std::string(file.destination)) == Content(file))
            << file.name;
}

}  // namespace
