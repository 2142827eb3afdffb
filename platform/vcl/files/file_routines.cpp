/*
 * Thin wrappers that give the class library's file routines on top of the win32 layer. The
 * existence checks and ForceDirectories resolve a path without reading attributes. FileAge and
 * FileSetDate convert between a file's last-write time and a packed DOS date and time, with the
 * date in the high 16 bits and the time in the low 16. Getters report failure as -1, while
 * FileSetDate and FileSetAttr return 0 on success or the Windows error code. The disk queries name
 * a drive by number through DriveRoot.
 */
#include "vcl/files/file_routines.h"

#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/drives.h"
#include "win32/errors.h"
#include "win32/file_operations.h"
#include "win32/file_times.h"
#include "win32/files.h"
#include "win32/scoped_handle.h"
#include "win32/paths.h"

namespace {
uint32_t Attributes(const std::string& name) { return win32::GetFileAttributes(name); }

// Drive 0 gives an empty root, and 1 maps to 'A', so drive 3 gives "C:\".
std::string DriveRoot(uint8_t drive) {
    if (drive == 0) return "";
    return std::string{static_cast<char>('A' + drive - 1), ':', '\\'};
}
}  // namespace

// Whether a file or folder is there is a look at the path alone: its
// attributes need not be read.
bool FileExists(const std::string& fileName) {
    // A missing path yields no entry, so it reads as false, and so does a path naming a folder.
    const auto entry = win32::ResolveExisting(fileName);
    return entry && !entry->isDirectory;
}

bool DirectoryExists(const std::string& directory) {
    const auto entry = win32::ResolveExisting(directory);
    return entry && entry->isDirectory;
}

bool DeleteFile(const std::string& fileName) { return win32::DeleteFile(fileName); }
bool RenameFile(const std::string& oldName, const std::string& newName) { return win32::MoveFile(oldName, newName); }
bool CreateDir(const std::string& dir) { return win32::CreateDirectory(dir, nullptr); }
bool RemoveDir(const std::string& dir) { return win32::RemoveDirectory(dir); }

bool ForceDirectories(const std::string& dir) {
    const auto path = win32::ParseWindowsPath(dir);
    // An empty name or a path that does not parse creates nothing and reports false.
    if (dir.empty() || !path) return false;
    // Mostly the folder is there already: one question then, of the path
    // as parsed.
    if (const auto entry = win32::ResolvePath(*path); entry && entry->exists && entry->isDirectory) return true;
    // Starts at the bare drive and adds one name per step, so "C:\A\B" checks and creates "C:\A",
    // then "C:\A\B". Existing folders are skipped; the first failed creation returns false and
    // leaves the folders made so far.
    win32::WindowsPath folder{path->drive, {}};
    for (const std::string& name : path->names) {
        folder = folder.Child(name);
        if (!DirectoryExists(folder.Text()) && !CreateDir(folder.Text())) return false;
    }
    return true;
}

int32_t FileAge(const std::string& fileName) {
    // Sharing both read and write lets the time be read while another handle is writing the file.
    const win32::ScopedHandle file(win32::CreateFile(fileName, win32::GENERIC_READ,
                                                     win32::FILE_SHARE_READ | win32::FILE_SHARE_WRITE, nullptr,
                                                     win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return -1;
    win32::FILETIME written, local;
    uint16_t date = 0, time = 0;
    // The UTC write time is made local before packing, so the result matches the local clock; any
    // failed step gives -1.
    const bool ok = win32::GetFileTime(file.Get(), nullptr, nullptr, &written) &&
                    win32::FileTimeToLocalFileTime(&written, &local) &&
                    win32::FileTimeToDosDateTime(&local, &date, &time);
    // The date is widened to 32 bits before the shift so that its bits land in the upper half.
    return ok ? static_cast<int32_t>((uint32_t{date} << 16) | time) : -1;
}

int32_t FileSetDate(const std::string& fileName, int32_t age) {
    const win32::ScopedHandle file(win32::CreateFile(fileName, win32::GENERIC_WRITE, win32::FILE_SHARE_READ, nullptr,
                                                     win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr));
    // Unlike FileAge, failure here returns the Windows error code, and success returns 0.
    if (!file) return static_cast<int32_t>(win32::GetLastError());
    win32::FILETIME local, written;
    // Unpacks the reverse of FileAge: the high 16 bits are the date, the low 16 the time, read as
    // local time and turned back to UTC before setting.
    const auto dos = static_cast<uint32_t>(age);
    const bool ok = win32::DosDateTimeToFileTime(static_cast<uint16_t>(dos >> 16), static_cast<uint16_t>(dos), &local) &&
                    win32::LocalFileTimeToFileTime(&local, &written) &&
                    win32::SetFileTime(file.Get(), nullptr, nullptr, &written);
    return ok ? 0 : static_cast<int32_t>(win32::GetLastError());
}

int32_t FileGetAttr(const std::string& fileName) {
    const uint32_t attributes = Attributes(fileName);
    // INVALID_FILE_ATTRIBUTES marks failure and is reported as -1.
    return attributes == win32::INVALID_FILE_ATTRIBUTES ? -1 : static_cast<int32_t>(attributes);
}

int32_t FileSetAttr(const std::string& fileName, int32_t attr) {
    return win32::SetFileAttributes(fileName, static_cast<uint32_t>(attr)) ? 0
                                                                           : static_cast<int32_t>(win32::GetLastError());
}

std::string GetCurrentDir() { return win32::GetCurrentDirectory(); }
bool SetCurrentDir(const std::string& dir) { return win32::SetCurrentDirectory(dir); }

std::string ExpandFileName(const std::string& fileName) { return win32::GetFullPathName(fileName); }

// Reports the bytes available to the caller, which may be fewer than the disk's free bytes, or -1
// on failure.
int64_t DiskFree(uint8_t drive) {
    uint64_t available = 0, total = 0, free = 0;
    if (!win32::GetDiskFreeSpaceEx(DriveRoot(drive), &available, &total, &free)) return -1;
    return static_cast<int64_t>(available);
}

// Reports the total bytes of the disk, or -1 on failure.
int64_t DiskSize(uint8_t drive) {
    uint64_t available = 0, total = 0, free = 0;
    if (!win32::GetDiskFreeSpaceEx(DriveRoot(drive), &available, &total, &free)) return -1;
    return static_cast<int64_t>(total);
}
