// Installing a file whose archive member crosses from one floppy to the
// next: the file's OnNewDisk, a container that answers, the user's disk
// prompt (OK with the disk inserted, or Cancel).

#include <gtest/gtest.h>

#include <algorithm>

#include "archive/cmp_TQrvlCompress.h"
#include "objects/cmp_TInstallContainer_parameters.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support/routines_API.h"
#include "support_one_file.h"
#include "test_support/local_servers.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/convert.h"
#include "win32/floppy.h"

namespace {

// A file larger than a floppy, compressed and then split over two floppies
// ("DISK1", "DISK2"), its directory's archive on A:, DISK1 in the drive.
class SpannedFile : public ::testing::Test {
protected:
    SpannedFile() {
        TQrvlCompress splitter(nullptr);
        splitter.SetCompressedFile("C:\\dist\\files.1");
        splitter.SetOnNewDisk(TlzhNewDiskEvent(nullptr, [](TQrvlCompress*, int32_t disk, std::string& path) {
            win32::InsertFloppy("DISK" + IntToStr(disk));
            path = "A:";
        }));
        win32::InsertFloppy("DISK1");
        splitter.SpanToDisks("A:", "files.1");
        win32::InsertFloppy("DISK1");
        tree.directory->SetArchiveFile("A:\\files.1");
    }
    bool Installed() const {
        return FileExists(tree.Destination()) && testsupport::MachineFileBytes(tree.Destination()) == content;
    }

    const std::string content = testsupport::RandomContent(1600000, 21);
    OneFile tree{"XP", "big.bin", content};
};

TEST_F(SpannedFile, TheFilesHandlerIsAskedForTheNextDisk) {
    std::vector<std::string> requests;
    tree.file->SetOnNewDisk(TInstallFileNewDiskEvent(&tree.form, [&](TCustomInstallFile*, int32_t disk,
                                                                     std::string& path) {
        requests.push_back(IntToStr(disk) + " " + path);
        win32::InsertFloppy("DISK" + IntToStr(disk));
    }));
    TRecorder* helper = new TRecorder(&tree.form);
    helper->SetContainer(tree.directory);
    const ScriptedAnswers user({});
    tree.directory->InstallObjects();
    EXPECT_TRUE(Installed());
    EXPECT_EQ(requests, (std::vector<std::string>{"2 A:"})) << "the archive's folder without trailing backslash";
    EXPECT_TRUE(user.asked.empty()) << "the handler answers instead of the user";
    EXPECT_TRUE(tree.Notified(ieNewDisk));
    EXPECT_NE(std::find(helper->codes.begin(), helper->codes.end(), hmNewDisk), helper->codes.end());
}

TEST_F(SpannedFile, AContainerWithAHandlerAnswersForTheUser) {
    tree.directory->SetOnNewDisk(TInstallFileNewDiskEvent(&tree.form, [&](TCustomInstallFile*, int32_t disk,
                                                                          std::string& path) {
        win32::InsertFloppy("DISK" + IntToStr(disk));
        path = "A:\\";
    }));
    const ScriptedAnswers user({});
    tree.directory->InstallObjects();
    EXPECT_TRUE(Installed());
    EXPECT_TRUE(user.asked.empty());
}

// Without handlers the user is asked to insert the disk; OK goes on with
// the disk in the drive, and the main archive's folder follows the answer.
TEST_F(SpannedFile, TheUserInsertsTheDiskAndAnswersOK) {
    std::vector<std::string> asked;
    const TAskUserHandler previous = SetAskUserHandler([&](const std::string& text, TAskKind kind) {
        asked.push_back(text + (kind == akInformation ? " (OK, Cancel)" : " (Yes, No)"));
        win32::InsertFloppy("DISK2");
        return true;
    });
    tree.directory->InstallObjects();
    SetAskUserHandler(previous);
    EXPECT_TRUE(Installed());
    EXPECT_EQ(asked, (std::vector<std::string>{"Please insert disk #2 (OK, Cancel)"}));
    auto* mainArchive = StandardPathSpecifiers().Find<TpsMainArchiveFile>();
    ASSERT_NE(mainArchive, nullptr);
    EXPECT_EQ(mainArchive->ArchiveDirectory(), "A:");
}

// Cancel ends the install as the user's abort, after one question.
TEST_F(SpannedFile, CancelInTheDiskPromptAbortsTheInstall) {
    const ScriptedAnswers user({false});
    EXPECT_THROW(tree.directory->InstallObjects(), EAIUserAbort);
    EXPECT_EQ(user.asked, (std::vector<std::string>{"Please insert disk #2"}));
    EXPECT_FALSE(Installed());
}

}  // namespace
