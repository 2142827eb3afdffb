/*
 * Gives programs Windows file handles backed by host POSIX descriptors. CreateFile checks its
 * parameters, turns reserved device names away or to the host's null device, resolves the Windows
 * path to a host path and refuses writes to read-only files. It then opens the host file, takes
 * share locks on it and registers a FileObject as the handle. The other calls look that object up
 * through FileOf and read or write at the object's own position with pread and pwrite, so the
 * descriptor's host offset is never used. On drive A: writes are cut to what fits on the inserted
 * floppy, and the first write on a handle marks the archive attribute.
 */
#include "win32/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "win32/attribute_store.h"
#include "win32/attributes.h"
#include "win32/device_names.h"
#include "win32/drives.h"
#include "win32/errors.h"
#include "win32/floppy.h"
#include "win32/host_errors.h"
#include "win32/machine_lock.h"
#include "win32/file_object.h"
#include "win32/share_locks.h"
#include "win32/short_names.h"

namespace win32 {

namespace {
// Empties an opened file. An empty file only gets the new times a
// truncation gives: ext4 would also write it out at close, its guard for
// files rewritten through truncation, a disk write per new file made
// through a temporary name.
bool TruncateToEmpty(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return false;
    // ftruncate updates the modification time itself, so a non-empty file needs no separate time
    // update.
    if (info.st_size != 0) return ftruncate(fd, 0) == 0;
    // UTIME_OMIT leaves the access time as it is and UTIME_NOW sets the modification time, which
    // is what a truncation would have changed.
    const timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    return futimens(fd, times) == 0;
}

// Reduces a Windows access mask to three internal rights: execute counts as read, append as write,
// and GENERIC_ALL grants all three. For example GENERIC_READ|GENERIC_WRITE gives read and write
// but not delete. A mask of only FILE_READ_ATTRIBUTES gives no right at all, so such a handle
// opens read-only and every read or write on it fails with ERROR_ACCESS_DENIED.
uint32_t RightsOf(uint32_t access) {
    uint32_t rights = 0;
    if (access & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA | GENERIC_EXECUTE)) rights |= kRightRead;
    if (access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA)) rights |= kRightWrite;
    if (access & (DELETE | GENERIC_ALL)) rights |= kRightDelete;
    return rights;
}

// Sets ERROR_INVALID_HANDLE on a failed lookup, so callers only need to return false.
FileObject* FileOf(HANDLE handle) {
    FileObject* file = HandleObject<FileObject>(handle);
    if (file == nullptr) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

// Rounds up to whole floppy sectors: 1000 gives 1024, 512 stays 512, and 0 stays 0.
int64_t RoundToSector(int64_t bytes) {
    return (bytes + kFloppySectorSize - 1) / kFloppySectorSize * kFloppySectorSize;
}

// Returns 0 when fstat fails, so a failure looks the same as an empty file.
int64_t HostSize(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
}

// How many of `count` bytes at `position` fit on the disk of `file`; all of
// them except on a floppy.
int64_t BytesThatFit(const FileObject& file, int64_t position, int64_t count) {
    // Only regular files on drive A: are limited; every other drive and the null device take the
    // whole count.
    if (file.path.drive != 'A' || file.isDevice) return count;
    const int64_t size = HostSize(file.fd);
    const int64_t end = position + count;
    // A write that ends inside the current size does not grow the file and therefore always fits.
    if (end <= size) return count;
    // Free space is floored at 0 in case the disk already holds more than its capacity.
    const int64_t free = std::max<int64_t>(0, InsertedFloppyCapacity() - FloppyUsedBytes());
    // The file's last partial sector already counts as used, so growth fills that sector first.
    // Example: size 1000 and 512 bytes free gives a limit of 1024 + 512 = 1536; 1000 bytes written
    // at position 1000 are clamped to 536, and a position past 1536 gives 0.
    const int64_t limit = RoundToSector(size) + free;
    return std::clamp<int64_t>(limit - position, 0, count);
}

// A handle on the null device: the host's, which reads as empty and takes
// every write. It has no attributes to mark and no share locks.
HANDLE OpenNullDevice(const WindowsPath& path, uint32_t rights) {
    const int fd = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        FailFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    auto file = std::make_unique<FileObject>(fd, rights, path, "/dev/null");
    // Marked as written at once so NoteWrite never tries to set an archive attribute on the
    // device.
    file->written = true;
    file->isDevice = true;
    SetLastError(ERROR_SUCCESS);
    return AddHandle(std::move(file));
}

// Only the first write, size change or truncation through a handle sets the archive attribute;
// later ones return here at once.
void NoteWrite(FileObject& file) {
    if (file.written) return;
    file.written = true;
    MarkArchive(file.host, file.fd);
}
}  // namespace

FileObject::~FileObject() {
    // A negative fd means the object holds no descriptor to close.
    if (fd >= 0) close(fd);
}

HANDLE CreateFile(const std::string& fileName, uint32_t desiredAccess, uint32_t shareMode, void* securityAttributes,
                  uint32_t creationDisposition, uint32_t flagsAndAttributes, HANDLE templateFile) {
    // Dispositions outside CREATE_NEW..TRUNCATE_EXISTING (1..5) and the unsupported security and
    // template arguments are refused before anything is touched.
    if (securityAttributes != nullptr || templateFile != nullptr || creationDisposition < CREATE_NEW ||
        creationDisposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const uint32_t rights = RightsOf(desiredAccess);
    if (creationDisposition == TRUNCATE_EXISTING && !(rights & kRightWrite)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Held until the function returns, so the existence checks, the open, the share locks and the
    // attribute writes do not interleave with other holders of the machine lock.
    MachineLock lock;
    // Device names are matched on the last name of the path before it is resolved, so "NUL" opens
    // the null device in any folder, existing or not. A bare root is left to the checks below.
    if (const auto parsed = ParseWindowsPath(fileName); parsed && !parsed->IsRoot()) {
        const std::string device = ReservedDeviceName(parsed->Name());
        if (device == "NUL") return OpenNullDevice(*parsed, rights);
        if (!device.empty()) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
    }
    const auto resolved = ResolveWindowsPath(fileName);
    // When resolution fails the function returns with the last error it left.
    if (!resolved) return INVALID_HANDLE_VALUE;
    // A name that ends in a folder separator but names nothing cannot be created as a file.
    if (resolved->namesFolder && !resolved->exists) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    // The root is checked first, so a root path reports ERROR_ACCESS_DENIED rather than
    // ERROR_PATH_NOT_FOUND.
    if (!resolved->parentExists || resolved->path.IsRoot()) {
        SetLastError(resolved->path.IsRoot() ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const bool exists = resolved->exists;
    if (exists && resolved->isDirectory) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (exists && creationDisposition == CREATE_NEW) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
    }
    if (!exists && (creationDisposition == OPEN_EXISTING || creationDisposition == TRUNCATE_EXISTING)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // Truncation applies only to an existing file; CREATE_ALWAYS on a missing file simply creates
    // it.
    const bool truncate = exists && (creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING);
    // Reading a read-only file is allowed; asking for write or delete rights or truncating it is
    // refused.
    if (exists && ((rights & (kRightWrite | kRightDelete)) || truncate) &&
        (ReadHostAttributes(resolved->host, resolved->hostMode) & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // Truncation needs a writable descriptor even when only read access was asked for, as with
    // CREATE_ALWAYS and GENERIC_READ.
    const int mode = (rights & kRightWrite) || truncate ? O_RDWR : O_RDONLY;
    // O_EXCL makes a file created by someone else between the checks and this call fail through
    // errno rather than be opened as new. The mode 0666 is reduced by the process umask.
    const int fd = open(resolved->host.c_str(), mode | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL), 0666);
    if (fd < 0) {
        FailFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    // Share locks are taken on the open descriptor before any truncation, so a file whose share
    // mode excludes this access is never emptied.
    if (!TakeShareLocks(fd, rights, shareMode, !exists)) {
        close(fd);
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    if (truncate && !TruncateToEmpty(fd)) {
        FailFromErrno();
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    if (!exists) {
        // Asked for right after the file appears, so the new file gets its short name in creation
        // order.
        ShortNameOf(resolved->host.parent_path(), resolved->path.Name());
        // Only these attribute bits are kept; FILE_FLAG_* bits and any others are dropped.
        const uint32_t given = flagsAndAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                                     FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                                     FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE);
        // A new file without stored attributes has the archive attribute
        // alone (attribute_store.h): only others are stored.
        if ((given & ~FILE_ATTRIBUTE_ARCHIVE) != 0) WriteHostAttributes(resolved->host, given | FILE_ATTRIBUTE_ARCHIVE);
    } else if (truncate) {
        // An emptied existing file counts as changed and gets the archive attribute.
        MarkArchive(resolved->host);
    }
    auto file = std::make_unique<FileObject>(fd, rights, resolved->path, resolved->host);
    // CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed but report ERROR_ALREADY_EXISTS.
    SetLastError(exists && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS)
                     ? ERROR_ALREADY_EXISTS
                     : ERROR_SUCCESS);
    // The chosen last error is saved and restored around AddHandle, so registering the handle
    // cannot overwrite it.
    const uint32_t result = GetLastError();
    HANDLE handle = AddHandle(std::move(file));
    SetLastError(result);
    return handle;
}

bool ReadFile(HANDLE handle, void* buffer, uint32_t bytesToRead, uint32_t* bytesRead, void* overlapped) {
    // Cleared first so every failure reports zero bytes read.
    if (bytesRead) *bytesRead = 0;
    FileObject* file = FileOf(handle);
    if (file == nullptr) return false;
    if (overlapped != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!(file->rights & kRightRead)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    uint32_t done = 0;
    // Reads until the buffer is full or pread returns 0 at end of file, which ends with success
    // and a short count. EINTR is retried, and the object's position advances by each chunk read.
    while (done < bytesToRead) {
        const ssize_t n = pread(file->fd, static_cast<char*>(buffer) + done, bytesToRead - done, file->position);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FailFromErrno();
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
        file->position += n;
    }
    if (bytesRead) *bytesRead = done;
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool WriteFile(HANDLE handle, const void* buffer, uint32_t bytesToWrite, uint32_t* bytesWritten, void* overlapped) {
    // Cleared first so a failure before any write reports zero bytes written.
    if (bytesWritten) *bytesWritten = 0;
    FileObject* file = FileOf(handle);
    if (file == nullptr) return false;
    if (overlapped != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!(file->rights & kRightWrite)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // Set before the write, so even a zero-byte or fully refused write marks the archive
    // attribute.
    NoteWrite(*file);
    const int64_t fits = BytesThatFit(*file, file->position, bytesToWrite);
    int64_t done = 0;
    while (done < fits) {
        const ssize_t n = pwrite(file->fd, static_cast<const char*>(buffer) + done,
                                 static_cast<size_t>(fits - done), file->position);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A host error still reports the bytes already written before it.
            if (bytesWritten) *bytesWritten = static_cast<uint32_t>(done);
            return FailFromErrno();
        }
        done += n;
        file->position += n;
    }
    if (bytesWritten) *bytesWritten = static_cast<uint32_t>(done);
    // A write cut short by the floppy's capacity keeps the bytes that fit and fails with
    // ERROR_DISK_FULL, as a real full disk does.
    if (done < bytesToWrite) {
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool SetFilePointerEx(HANDLE handle, int64_t distanceToMove, int64_t* newFilePointer, uint32_t moveMethod) {
    FileObject* file = FileOf(handle);
    if (file == nullptr) return false;
    int64_t base = 0;
    switch (moveMethod) {
        case FILE_BEGIN: base = 0; break;
        case FILE_CURRENT: base = file->position; break;
        // The end comes from the host size, which is 0 when fstat fails.
        case FILE_END: base = HostSize(file->fd); break;
        default: SetLastError(ERROR_INVALID_PARAMETER); return false;
    }
    const int64_t target = base + distanceToMove;
    // Example: FILE_CURRENT at 10 moved by -20 gives -10, which fails and leaves the position
    // unchanged. Positions past the end are allowed and only take effect when written or set as
    // the end.
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return false;
    }
    file->position = target;
    if (newFilePointer) *newFilePointer = target;
    SetLastError(ERROR_SUCCESS);
    return true;
}

uint32_t SetFilePointer(HANDLE handle, int32_t distanceToMove, int32_t* distanceToMoveHigh, uint32_t moveMethod) {
    // Without a high part the distance is a signed 32-bit number.
    const int64_t distance = distanceToMoveHigh
                                 ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceToMoveHigh)) << 32) |
                                                        static_cast<uint32_t>(distanceToMove))
                                 : distanceToMove;
    int64_t position = 0;
    // On failure it returns INVALID_SET_FILE_POINTER, a value that is also a valid low half, so
    // callers must check the last error.
    if (!SetFilePointerEx(handle, distance, &position, moveMethod)) return INVALID_SET_FILE_POINTER;
    if (distanceToMoveHigh) *distanceToMoveHigh = static_cast<int32_t>(position >> 32);
    return static_cast<uint32_t>(position);
}

bool SetEndOfFile(HANDLE handle) {
    FileObject* file = FileOf(handle);
    if (file == nullptr) return false;
    if (!(file->rights & kRightWrite)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const int64_t size = HostSize(file->fd);
    // Growing the file on a floppy must fit as a whole, or the call fails with ERROR_DISK_FULL and
    // leaves the file as it is; shrinking always passes. Example: size 1000 with the position at
    // 3000 needs 2000 bytes to fit.
    if (file->position > size && BytesThatFit(*file, size, file->position - size) < file->position - size) {
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    NoteWrite(*file);
    // ftruncate shortens the file or extends it with zeros up to the position. The position itself
    // is not changed.
    if (ftruncate(file->fd, file->position) != 0) return FailFromErrno();
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool GetFileSizeEx(HANDLE handle, int64_t* fileSize) {
    FileObject* file = FileOf(handle);
    if (file == nullptr) return false;
    // The size comes from fstat and is 0 if fstat fails, yet the call still succeeds.
    if (fileSize) *fileSize = HostSize(file->fd);
    SetLastError(ERROR_SUCCESS);
    return true;
}

uint32_t GetFileSize(HANDLE handle, uint32_t* fileSizeHigh) {
    int64_t size = 0;
    if (!GetFileSizeEx(handle, &size)) return INVALID_FILE_SIZE;
    // Example: 5 GiB (0x140000000) gives a high half of 1 and returns 0x40000000.
    if (fileSizeHigh) *fileSizeHigh = static_cast<uint32_t>(static_cast<uint64_t>(size) >> 32);
    return static_cast<uint32_t>(size);
}

bool FlushFileBuffers(HANDLE handle) {
    FileObject* file = FileOf(handle);
    if (file == nullptr) return false;
    // Flushing needs write access on the handle.
    if (!(file->rights & kRightWrite)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (fsync(file->fd) != 0) return FailFromErrno();
    SetLastError(ERROR_SUCCESS);
    return true;
}

}  // namespace win32
