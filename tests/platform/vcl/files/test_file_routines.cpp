/*
 * Tests the file routines on a freshly built machine: existence checks, folder creation, renames
 * and deletes, the current folder, packed file dates, attributes, disk space, attribute-filtered
 * searches and the I/O error raised from the last system error. Each test constructs a
 * FreshMachine before touching any path, and the Windows-style paths it then uses match without
 * regard to case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support/fresh_machine.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/inout_error.h"
#include "vcl/files/search.h"
#include "win32/errors.h"
#include "win32/file_contents.h"

using testsupport::FreshMachine;

TEST(FileRoutines, ExistenceFoldersAndRenames) {
    FreshMachine machine;
    EXPECT_TRUE(DirectoryExists("c:\\windows"));
    // FileExists is false for a name that is a folder, even though the folder is there.
    EXPECT_FALSE(FileExists("C:\\WINDOWS"));
    // Every missing level of the chain is created in one call; the check after it spells the same
    // path in capitals.
    EXPECT_TRUE(ForceDirectories("C:\\Program Files\\Tarn\\Quillery\\Tools"));
    EXPECT_TRUE(DirectoryExists("C:\\PROGRAM FILES\\TARN\\QUILLERY\\TOOLS"));
    // An empty path gives false.
    EXPECT_FALSE(ForceDirectories(""));
    ASSERT_TRUE(win32::WriteWholeFile("C:\\Program Files\\Tarn\\a.txt", "a"));
    EXPECT_TRUE(FileExists("C:\\Program Files\\Tarn\\A.TXT"));
    EXPECT_TRUE(RenameFile("C:\\Program Files\\Tarn\\a.txt", "C:\\Program Files\\Tarn\\b.txt"));
    EXPECT_FALSE(FileExists("C:\\Program Files\\Tarn\\a.txt"));
    // RemoveDir fails because the folder still holds b.txt and the subfolder chain made above.
    EXPECT_FALSE(RemoveDir("C:\\Program Files\\Tarn"));
    EXPECT_TRUE(DeleteFile("C:\\Program Files\\Tarn\\b.txt"));
    // Deleting a file that is already gone returns false rather than raising.
    EXPECT_FALSE(DeleteFile("C:\\Program Files\\Tarn\\b.txt"));
    EXPECT_TRUE(SetCurrentDir("C:\\Program Files\\Tarn"));
    EXPECT_EQ(GetCurrentDir(), "C:\\Program Files\\Tarn");
    // Relative names resolve against the folder set by SetCurrentDir: "..\\x.txt" from Tarn climbs
    // one level and gives "C:\\Program Files\\x.txt".
    EXPECT_EQ(ExpandFileName("..\\x.txt"), "C:\\Program Files\\x.txt");
    // A relative name for CreateDir also lands under the current folder, as the next check shows.
    EXPECT_TRUE(CreateDir("New"));
    EXPECT_TRUE(DirectoryExists("C:\\Program Files\\Tarn\\New"));
}

TEST(FileRoutines, ForceDirectoriesSeesWhatChangedSinceItsLastCall) {
    // Each call looks at the disk as it is now: a folder another process
    // removed, or replaced by a file, since the last call is not taken for
    // the folder that was there.
    FreshMachine machine;
    const std::string dir = "C:\\Program Files\\Tarn\\Data";
    ASSERT_TRUE(ForceDirectories(dir));
    ASSERT_TRUE(win32::WriteWholeFile(dir + "\\a.txt", "a"));  // the folder is looked up and kept
    // The tree is removed through the host path, so the routines can only learn of it by looking
    // at the disk again.
    std::filesystem::remove_all(machine.HostPath("C:\\Program Files\\Tarn"));
    // A trailing backslash is accepted, and the whole missing chain is made again.
    EXPECT_TRUE(ForceDirectories(dir + "\\"));
    EXPECT_TRUE(DirectoryExists(dir));
    // The folder comes back empty: a.txt went with the removed tree.
    EXPECT_FALSE(FileExists(dir + "\\a.txt"));
    std::filesystem::remove(machine.HostPath(dir));
    { std::ofstream(machine.HostPath("C:\\Program Files\\Tarn") / "Data") << "a file in the way"; }
    // A file where the folder should be makes the call fail, and a deeper path through it fails as
    // well.
    EXPECT_FALSE(ForceDirectories(dir));
    EXPECT_FALSE(DirectoryExists(dir));
    EXPECT_FALSE(ForceDirectories(dir + "\\Below"));
}

TEST(FileRoutines, DatesAttributesAndDisks) {
    FreshMachine machine;
    ASSERT_TRUE(win32::WriteWholeFile("C:\\dated.txt", "x"));
    // Packed date and time: the high word holds the year counted from 1980 shifted left 9, the
    // month shifted left 5 and the day; the low word holds the hour shifted left 11, the minute
    // shifted left 5 and the seconds halved, so 53 seconds is stored as 26 two-second steps.
    const int32_t age = (((2004 - 1980) << 9 | 3 << 5 | 14) << 16) | (9 << 11 | 26 << 5 | 53 / 2);
    // FileSetDate returns 0 on success and the system error code on failure.
    EXPECT_EQ(FileSetDate("C:\\dated.txt", age), 0);
    EXPECT_EQ(FileAge("C:\\dated.txt"), age);
    EXPECT_EQ(FileAge("C:\\missing.txt"), -1);
    EXPECT_EQ(FileSetDate("C:\\missing.txt", age), static_cast<int32_t>(win32::ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FileSetAttr("C:\\dated.txt", faReadOnly | faHidden), 0);
    EXPECT_EQ(FileGetAttr("C:\\dated.txt"), faReadOnly | faHidden);
    // The read-only attribute set above makes the delete fail.
    EXPECT_FALSE(DeleteFile("C:\\dated.txt"));
    EXPECT_EQ(FileGetAttr("C:\\nothing"), -1);
    // Drives are numbered from 1 for A:, so 3 is C:; the fresh floppy in A: reports all of its
    // space free.
    EXPECT_EQ(DiskSize(1), 1457664);
    EXPECT_EQ(DiskFree(1), 1457664);
    EXPECT_GT(DiskSize(3), 0);
    // Drive 4 is not present on the fresh machine, so -1 comes back.
    EXPECT_EQ(DiskFree(4), -1);
}

TEST(FileRoutines, SearchHonoursTheAttributeMask) {
    FreshMachine machine;
    ASSERT_TRUE(ForceDirectories("C:\\s\\folder"));
    ASSERT_TRUE(win32::WriteWholeFile("C:\\s\\plain.txt", "12345"));
    ASSERT_TRUE(win32::WriteWholeFile("C:\\s\\secret.txt", ""));
    // The hidden attribute keeps secret.txt out of searches whose mask lacks faHidden.
    FileSetAttr("C:\\s\\secret.txt", faHidden);
    auto names = [](int32_t attr) {
        std::vector<std::string> found;
        TSearchRec rec;
        // FindFirst and FindNext return 0 for each match and nonzero once none remain; FindClose
        // follows the loop in every case.
        for (int32_t r = FindFirst("C:\\s\\*.*", attr, rec); r == 0; r = FindNext(rec)) found.push_back(rec.Name);
        FindClose(rec);
        return found;
    };
    // Mask 0 yields only plain files; faDirectory adds ".", ".." and the folder; faAnyFile also
    // adds the hidden file.
    EXPECT_EQ(names(0), (std::vector<std::string>{"plain.txt"}));
    EXPECT_EQ(names(faDirectory), (std::vector<std::string>{".", "..", "folder", "plain.txt"}));
    EXPECT_EQ(names(faAnyFile), (std::vector<std::string>{".", "..", "folder", "plain.txt", "secret.txt"}));
    TSearchRec rec;
    ASSERT_EQ(FindFirst("C:\\s\\plain.txt", faAnyFile, rec), 0);
    EXPECT_EQ(rec.Size, 5);
    // A file just written carries only the archive attribute.
    EXPECT_EQ(rec.Attr, faArchive);
    FindClose(rec);
    // A pattern with no match returns the file-not-found code instead of 0.
    EXPECT_EQ(FindFirst("C:\\s\\*.doc", faAnyFile, rec), static_cast<int32_t>(win32::ERROR_FILE_NOT_FOUND));
}

TEST(FileRoutines, InOutErrorsCarryTheShortTexts) {
    struct Case {
        uint32_t code;
        const char* text;
    };
    for (const Case& c : {Case{win32::ERROR_FILE_NOT_FOUND, "File not found"},
                          Case{win32::ERROR_ACCESS_DENIED, "File access denied"},
                          Case{win32::ERROR_DISK_FULL, "Disk full"}}) {
        // SetLastError primes the code that RaiseLastInOutError turns into an EInOutError with the
        // short text.
        try {
            win32::SetLastError(c.code);
            RaiseLastInOutError();
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode, static_cast<int>(c.code));
            EXPECT_EQ(e.Message(), c.text);
        }
    }
}
