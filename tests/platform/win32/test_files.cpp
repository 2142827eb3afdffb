/*
 * Tests CreateFile, ReadFile, WriteFile and the file-pointer calls by opening emulated paths and
 * checking the host files behind them through machine.Folder() and machine.HostPath. Drive C:
 * lives in the drive_c folder of the machine, so a test can write a host file directly and see
 * what the emulated call makes of it. The floppy test also uses the insert calls to check capacity
 * and contents per disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "test_support/fresh_machine.h"
#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/drives.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/floppy.h"
#include "win32/machine_config.h"

using namespace win32;
using testsupport::FreshMachine;
using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

namespace {
// Unlike CreateFile, this takes the disposition before the share mode, and the share mode defaults
// to no sharing.
HANDLE Open(const std::string& path, uint32_t access, uint32_t disposition, uint32_t share = 0) {
    return CreateFile(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Does one ReadFile of up to 4096 bytes from the current position and trims the buffer to what was
// read. The files read here stay well under that size.
std::string ReadAll(HANDLE file) {
    std::string bytes(4096, '\0');
    uint32_t read = 0;
    EXPECT_TRUE(ReadFile(file, bytes.data(), static_cast<uint32_t>(bytes.size()), &read, nullptr));
    bytes.resize(read);
    return bytes;
}

// Reports the byte count even when WriteFile fails, so a partial write to a full disk can still be
// counted.
bool Write(HANDLE file, const std::string& bytes, uint32_t* written = nullptr) {
    uint32_t done = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<uint32_t>(bytes.size()), &done, nullptr);
    if (written) *written = done;
    return ok;
}
}  // namespace

TEST(Files, CreationDispositions) {
    FreshMachine machine;
    struct Case {
        uint32_t disposition;
        bool existing;
        bool opens;
        uint32_t error;
        const char* contentAfter;  // of an existing file holding "old"
    };
    // Each row gives the disposition, whether a file holding "old" exists beforehand, whether the
    // open succeeds, GetLastError after it, and the content afterwards; nullptr means no file may
    // exist on the host. CREATE_ALWAYS and OPEN_ALWAYS report ERROR_ALREADY_EXISTS even though
    // they succeed.
    const Case cases[] = {
        {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each row gets its own name, TEMP0.txt to TEMP9.txt. substr(3) strips the leading "C:\"
        // to give the name inside drive_c.
        const std::string name = "C:\\TEMP" + std::to_string(n++) + ".txt";
        if (c.existing) WriteHostFile(machine.Folder() / "drive_c" / (name.substr(3)), "old");
        const HANDLE file = Open(name, GENERIC_READ | GENERIC_WRITE, c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << name;
        // The error is checked on success too, so a successful open must set ERROR_SUCCESS rather
        // than leave an older code in place.
        EXPECT_EQ(GetLastError(), c.error) << name;
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        const auto host = machine.Folder() / "drive_c" / name.substr(3);
        if (c.contentAfter) EXPECT_EQ(ReadHostFile(host), c.contentAfter) << name;
        else EXPECT_FALSE(std::filesystem::exists(host)) << name;
    }
}

TEST(Files, TruncatingGivesANewWriteTime) {
    FreshMachine machine;
    namespace fs = std::filesystem;
    // The write time is set a year back. After truncation it must be within a day of now, which is
    // why the check allows a 364-day margin.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    int n = 0;
    // Both an empty and a non-empty file are tried, so the write time must change even when
    // truncation leaves the size as it was.
    for (const char* content : {"", "old"}) {
        for (const uint32_t disposition : {CREATE_ALWAYS, TRUNCATE_EXISTING}) {
            const std::string name = "T" + std::to_string(n++) + ".txt";
            const fs::path host = machine.Folder() / "drive_c" / name;
            WriteHostFile(host, content);
            fs::last_write_time(host, old);
            const HANDLE file = Open("C:\\" + name, GENERIC_WRITE, disposition);
            ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
            CloseHandle(file);
            EXPECT_EQ(ReadHostFile(host), "") << name;
            EXPECT_GT(fs::last_write_time(host), old + std::chrono::hours(24 * 364)) << name;
        }
    }
}

TEST(Files, OpenErrors) {
    FreshMachine machine;
    // Clearing the error first makes sure each code is set by the call that follows.
    SetLastError(0);
    EXPECT_EQ(Open("C:\\NoSuchDir\\x.txt", GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(Open("C:\\WINDOWS", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // 9 is not one of the five creation dispositions.
    EXPECT_EQ(Open("C:\\x.txt", GENERIC_READ, 9), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // 4444 is a handle value that no call here returned.
    EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(4444)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Files, ReadWriteSeekAndTruncate) {
    FreshMachine machine;
    const HANDLE file = Open("c:\\windows\\Data.BIN", GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(Write(file, "Hello, world"));
    EXPECT_EQ(GetFileSize(file, nullptr), 12u);
    EXPECT_EQ(SetFilePointer(file, 7, nullptr, FILE_BEGIN), 7u);
    EXPECT_EQ(ReadAll(file), "world");
    EXPECT_EQ(ReadAll(file), "");  // at the end: success with nothing read
    // Counting back 5 from the end of the 12 bytes lands at 7. Writing "there!" there gives
    // "Hello, there!" with the pointer at 13.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 7u);
    EXPECT_TRUE(Write(file, "there!"));
    // 13 - 20 would fall before the start of the file, so the seek fails.
    EXPECT_EQ(SetFilePointer(file, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(file, 5, nullptr, FILE_BEGIN), 5u);
    // Cutting the file at 5 leaves "Hello", as the host file shows after closing.
    EXPECT_TRUE(SetEndOfFile(file));
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(ReadHostFile(machine.HostPath("C:\\WINDOWS\\Data.BIN")), "Hello");

    // The name in another case opens the same file. A handle opened for reading only may neither
    // write nor truncate.
    const HANDLE reader = Open("C:\\WINDOWS\\DATA.bin", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // 99 is a sentinel: a failed write must still report 0 bytes written.
    uint32_t written = 99;
    EXPECT_FALSE(Write(reader, "x", &written));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(SetEndOfFile(reader));
    CloseHandle(reader);
}

TEST(Files, ReadOnlyFilesRefuseWriting) {
    FreshMachine machine;
    CloseHandle(Open("C:\\locked.txt", GENERIC_WRITE, CREATE_NEW));
    ASSERT_TRUE(SetFileAttributes("C:\\locked.txt", FILE_ATTRIBUTE_READONLY));
    // Write access is refused with ERROR_ACCESS_DENIED under every disposition, even
    // CREATE_ALWAYS, while reading stays allowed.
    for (uint32_t disposition : {OPEN_EXISTING, CREATE_ALWAYS, OPEN_ALWAYS, TRUNCATE_EXISTING}) {
        EXPECT_EQ(Open("C:\\locked.txt", GENERIC_WRITE, disposition), INVALID_HANDLE_VALUE) << disposition;
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }
    const HANDLE reader = Open("C:\\locked.txt", GENERIC_READ, OPEN_EXISTING);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
}

TEST(Files, FloppyWritesStopAtItsCapacity) {
    FreshMachine machine;
    const HANDLE file = Open("A:\\big.1", GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string block(100000, 'x');
    uint32_t written = 0;
    int64_t total = 0;
    while (Write(file, block, &written)) total += written;
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    total += written;
    EXPECT_GT(written, 0u);  // the part that fits is written
    // The bytes written add up to exactly the floppy capacity, and a further write writes nothing.
    EXPECT_EQ(total, kFloppyCapacity);
    EXPECT_FALSE(Write(file, "y", &written));
    EXPECT_EQ(written, 0u);
    CloseHandle(file);
    // The host file behind A: holds every byte that was accepted.
    EXPECT_EQ(std::filesystem::file_size(machine.HostPath("A:\\big.1")), static_cast<uintmax_t>(kFloppyCapacity));

    // A new disk is empty and takes another full load.
    InsertFloppy("DISK2");
    // DISK2 is a fresh disk with space of its own, so a full block fits.
    const HANDLE second = Open("A:\\big.2", GENERIC_WRITE, CREATE_NEW);
    EXPECT_TRUE(Write(second, block, &written));
    CloseHandle(second);

    // A disk of another capacity fills at its own; the 1.44 MB one keeps
    // its bytes while it is out of the drive.
    InsertFloppy("SMALL", 4096);
    const HANDLE small = Open("A:\\small.1", GENERIC_WRITE, CREATE_NEW);
    EXPECT_FALSE(Write(small, block, &written));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    // The 4096-byte disk takes exactly 4096 bytes of the block before reporting that it is full.
    EXPECT_EQ(written, 4096u);
    CloseHandle(small);
    uint64_t available = 1, bytes = 0, free = 0;
    // Free space follows the disk in the drive: 4096 bytes in all and none left. available starts
    // at 1, so the 0 must be written by the call.
    ASSERT_TRUE(GetDiskFreeSpaceEx("A:\\", &available, &bytes, &free));
    EXPECT_EQ(bytes, 4096u);
    EXPECT_EQ(available, 0u);
    // A new folder needs space too, so on a full disk it fails with ERROR_DISK_FULL.
    EXPECT_FALSE(CreateDirectory("A:\\sub", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    InsertFloppy("");
    // A known label brings back the disk with the capacity it was made with, and the capacity
    // passed now is ignored. SMALL stays at 4096 and DISK2 at the standard size.
    InsertFloppy("SMALL", kFloppyCapacity);
    EXPECT_EQ(InsertedFloppyCapacity(), 4096);
    InsertFloppy("DISK2");
    EXPECT_EQ(InsertedFloppyCapacity(), kFloppyCapacity);
    // A capacity of 1000 bytes is not accepted and throws MachineError.
    EXPECT_THROW(InsertFloppy("ODD", 1000), MachineError);
}
