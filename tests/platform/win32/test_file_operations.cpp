/*
 * Exercises deleting, moving, renaming and copying files on a fresh machine. Each step checks
 * either the result on success or the exact code GetLastError reports on a refusal. The support
 * helpers MakeFile, Open and Content create files, take handles with a chosen access and share
 * mode, and read contents back. A held handle or a read-only attribute makes an operation fail on
 * purpose and is then removed again, so each check depends on the state left by the one before it.
 */
#include <gtest/gtest.h>

#include "test_support/fresh_machine.h"
#include "support_files.h"
#include "win32/attributes.h"
#include "win32/errors.h"
#include "win32/file_operations.h"
#include "win32/file_times.h"
#include "win32/files.h"

using namespace win32;
using namespace machinetest;
using testsupport::FreshMachine;

TEST(FileOperations, DeleteRefusesReadOnlyFoldersAndFilesInUse) {
    FreshMachine machine;
    MakeFile("C:\\a.txt", "a");
    // A read-only file cannot be deleted; the attribute is cleared again before the next check.
    SetFileAttributes("C:\\a.txt", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteFile("C:\\a.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    SetFileAttributes("C:\\a.txt", FILE_ATTRIBUTE_NORMAL);

    // The upper-case name opens the same file. A handle that shares reading and writing but not
    // deletion blocks DeleteFile with a sharing violation.
    const HANDLE held = Open("C:\\A.TXT", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    EXPECT_FALSE(DeleteFile("C:\\a.txt"));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(held);
    // With FILE_SHARE_DELETE the delete succeeds while this handle is still open; the handle is
    // closed only afterwards.
    const HANDLE sharing = Open("C:\\a.txt", GENERIC_READ, FILE_SHARE_DELETE, OPEN_EXISTING);
    EXPECT_TRUE(DeleteFile("C:\\a.txt"));
    CloseHandle(sharing);

    // The file is now gone. A missing parent folder gives ERROR_PATH_NOT_FOUND instead, and a
    // folder cannot be removed with DeleteFile.
    EXPECT_FALSE(DeleteFile("C:\\a.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(DeleteFile("C:\\nodir\\a.txt"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(DeleteFile("C:\\WINDOWS"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(FileOperations, MoveAndReplace) {
    FreshMachine machine;
    MakeFile("C:\\old.txt", "old");
    MakeFile("C:\\new.txt", "new");
    // Plain MoveFile does not overwrite: the target exists, so it fails with ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(MoveFile("C:\\new.txt", "C:\\old.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

    // The open handle shares only reading, so replacing the target is refused as a sharing
    // violation. Once the handle is closed, a read-only target is refused as access denied.
    const HANDLE inUse = Open("C:\\old.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_FALSE(MoveFileEx("C:\\new.txt", "C:\\old.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(inUse);
    SetFileAttributes("C:\\old.txt", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(MoveFileEx("C:\\new.txt", "C:\\old.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    SetFileAttributes("C:\\old.txt", FILE_ATTRIBUTE_NORMAL);
    // With both obstacles gone the replacement succeeds: the target holds the source's bytes and
    // the source name no longer exists.
    EXPECT_TRUE(MoveFileEx("C:\\new.txt", "C:\\old.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Content("C:\\old.txt"), "new");
    EXPECT_EQ(GetFileAttributes("C:\\new.txt"), INVALID_FILE_ATTRIBUTES);

    // A move may change folder and name at once, and the result is then found by a name in any
    // case.
    EXPECT_TRUE(MoveFile("C:\\old.txt", "C:\\WINDOWS\\Moved Here.txt"));
    EXPECT_EQ(Content("c:\\windows\\moved here.TXT"), "new");
    EXPECT_FALSE(MoveFile("C:\\WINDOWS\\Moved Here.txt", "C:\\missing\\x.txt"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // The names differ only in case, so this renames the file in place and must succeed rather
    // than report ERROR_ALREADY_EXISTS. The result is still a file.
    EXPECT_TRUE(MoveFile("C:\\WINDOWS\\Moved Here.txt", "C:\\WINDOWS\\MOVED HERE.TXT"));  // a change of case
    EXPECT_EQ(GetFileAttributes("C:\\WINDOWS\\MOVED HERE.TXT") & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(FileOperations, MoveToAnotherDriveOnlyWhenCopyingIsAllowed) {
    FreshMachine machine;
    MakeFile("C:\\disk1.bin", "content");
    // Plain MoveFile will not cross drives. With MOVEFILE_COPY_ALLOWED the file is copied to the
    // floppy and the source is removed.
    EXPECT_FALSE(MoveFile("C:\\disk1.bin", "A:\\disk1.bin"));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
    EXPECT_TRUE(MoveFileEx("C:\\disk1.bin", "A:\\disk1.bin", MOVEFILE_COPY_ALLOWED));
    EXPECT_EQ(Content("A:\\disk1.bin"), "content");
    EXPECT_EQ(GetFileAttributes("C:\\disk1.bin"), INVALID_FILE_ATTRIBUTES);
}

TEST(FileOperations, CopyKeepsAttributesAndDateAndCleansUpAFailedCopy) {
    FreshMachine machine;
    MakeFile("C:\\src.txt", "source");
    const HANDLE file = Open("C:\\src.txt", GENERIC_WRITE, 0, OPEN_EXISTING);
    // The fields run year, month, day of week, day, hour, minute, second, millisecond. The day of
    // week is left at 0 and the conversion still succeeds.
    SYSTEMTIME when{1999, 12, 0, 31, 23, 59, 58, 0};
    FILETIME stamp;
    ASSERT_TRUE(SystemTimeToFileTime(&when, &stamp));
    // The handle is opened for writing, which SetFileTime requires. Only the last-write time is
    // set.
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &stamp));
    CloseHandle(file);
    SetFileAttributes("C:\\src.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);

    // With failIfExists true the destination must not exist yet. The copy keeps the content, both
    // attributes and the last-write time set above.
    EXPECT_TRUE(CopyFile("C:\\src.txt", "C:\\WINDOWS\\copy.txt", true));
    EXPECT_EQ(Content("C:\\WINDOWS\\copy.txt"), "source");
    EXPECT_EQ(GetFileAttributes("C:\\WINDOWS\\copy.txt"), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    const HANDLE copy = Open("C:\\WINDOWS\\copy.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    FILETIME copied;
    GetFileTime(copy, nullptr, nullptr, &copied);
    CloseHandle(copy);
    EXPECT_EQ(copied, stamp);

    // A second copy with failIfExists true fails with ERROR_FILE_EXISTS. With false it would
    // overwrite, but the read-only attribute carried over by the copy blocks that.
    EXPECT_FALSE(CopyFile("C:\\src.txt", "C:\\WINDOWS\\copy.txt", true));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_FALSE(CopyFile("C:\\src.txt", "C:\\WINDOWS\\copy.txt", false));  // read-only destination
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(CopyFile("C:\\none.txt", "C:\\x.txt", false));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // 1,500,000 bytes exceed the floppy's 1,457,664, so the copy runs out of space and leaves no
    // partial file on A:.
    MakeFile("C:\\big.bin", std::string(1500000, 'b'));
    EXPECT_FALSE(CopyFile("C:\\big.bin", "A:\\big.bin", false));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(GetFileAttributes("A:\\big.bin"), INVALID_FILE_ATTRIBUTES);
}
