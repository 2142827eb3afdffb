/*
 * Deletes, moves and copies files in the emulated Windows file system. Each call resolves its
 * Windows names to host entries and checks read-only attributes and the share-mode rights held by
 * open handles; failures are reported through the last error. A move within one drive renames the
 * host entry and refreshes the short-name records. A move across drives, or across host
 * filesystems, goes through CopyContent, and so does every copy. CopyContent streams the bytes
 * through the machine's file calls, then carries over the write time and the attributes.
 * DeleteFile and the immediate path of MoveFileEx hold the machine lock while they check and act.
 */
#include "win32/file_operations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "win32/attribute_store.h"
#include "win32/attributes.h"
#include "win32/delayed_moves.h"
#include "win32/errors.h"
#include "win32/file_times.h"
#include "win32/files.h"
#include "win32/host_errors.h"
#include "win32/machine_lock.h"
#include "win32/paths.h"
#include "win32/scoped_handle.h"
#include "win32/share_locks.h"
#include "win32/short_names.h"

namespace win32 {

namespace {
// Returning false lets a caller write "return Fail(code);" in one step.
bool Fail(uint32_t error) {
    SetLastError(error);
    return false;
}

// Directories never count as read-only here, so the read-only attribute only blocks deleting or
// replacing files.
bool IsReadOnly(const ResolvedPath& path) {
    return !path.isDirectory && (ReadHostAttributes(path.host, path.hostMode) & FILE_ATTRIBUTE_READONLY);
}

// Copies the bytes through the machine's file calls so that a full floppy
// stops the copy; a partial destination is removed.
bool CopyContent(const ResolvedPath& source, const std::string& destination, bool failIfExists) {
    // On failure, CreateFile has already set the last error, so it is returned as is.
    ScopedHandle in(CreateFile(source.path.Text(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!in) return false;
    ScopedHandle out(CreateFile(destination, GENERIC_WRITE, 0, nullptr, failIfExists ? CREATE_NEW : CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // Re-storing CreateFile's error keeps it as the result; the open source handle is closed when
    // `in` goes out of scope.
    if (!out) return Fail(GetLastError());
    char block[65536];
    uint32_t read = 0, written = 0;
    bool ok = true;
    // A failed write breaks out of the loop with ok false; a zero-byte read ends it normally.
    while ((ok = ReadFile(in.Get(), block, sizeof block, &read, nullptr)) && read > 0)
        if (!(ok = WriteFile(out.Get(), block, read, &written, nullptr))) break;
    // The loop's error is captured now, before the time calls below can overwrite it.
    uint32_t error = GetLastError();
    FILETIME writeTime;
    // Only the last write time is carried over; the destination's creation and access times stay
    // as they were when it was created.
    if (ok && GetFileTime(in.Get(), nullptr, nullptr, &writeTime)) ok = SetFileTime(out.Get(), nullptr, nullptr, &writeTime);
    // If a time call failed, its error wins when it is nonzero; otherwise the loop's error stands.
    if (!ok) error = GetLastError() ? GetLastError() : error;
    // Both handles are closed before the destination is removed or its attributes are written.
    out.Close();
    in.Close();
    const auto target = ResolveWindowsPath(destination);
    if (!ok) {
        if (target) unlink(target->host.c_str());
        return Fail(error);
    }
    // The source's attributes, minus FILE_ATTRIBUTE_NORMAL, are stored on the destination, so a
    // read-only source gives a read-only copy.
    if (target) WriteHostAttributes(target->host, ReadHostAttributes(source.host) & ~FILE_ATTRIBUTE_NORMAL);
    SetLastError(ERROR_SUCCESS);
    return true;
}
}  // namespace

bool DeleteFile(const std::string& fileName) {
    MachineLock lock;
    const auto file = ResolveExisting(fileName);
    if (!file) return false;
    // Directories and read-only files give ERROR_ACCESS_DENIED before any share check is made.
    if (file->isDirectory || IsReadOnly(*file)) return Fail(ERROR_ACCESS_DENIED);
    // The call fails when the share modes of open handles do not leave the delete right free.
    if (!RightsAvailable(file->host, kRightDelete)) return Fail(ERROR_SHARING_VIOLATION);
    if (unlink(file->host.c_str()) != 0) return FailFromErrno();
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool MoveFile(const std::string& existingFileName, const std::string& newFileName) {
    return MoveFileEx(existingFileName, newFileName, 0);
}

bool MoveFileEx(const std::string& existingFileName, const std::optional<std::string>& newFileName, uint32_t flags) {
    // A delayed move is only recorded: it returns without touching any file or taking the lock,
    // and an absent new name is passed on as given.
    if (flags & MOVEFILE_DELAY_UNTIL_REBOOT)
        return RecordDelayedMove(existingFileName, newFileName, (flags & MOVEFILE_REPLACE_EXISTING) != 0);
    if (!newFileName) return Fail(ERROR_INVALID_PARAMETER);
    MachineLock lock;
    const auto source = ResolveExisting(existingFileName);
    if (!source) return false;
    const auto target = ResolveWindowsPath(*newFileName);
    if (!target) return false;
    // The target itself need not exist, but its parent folder must.
    if (!target->parentExists) return Fail(ERROR_PATH_NOT_FOUND);
    if (source->path.IsRoot()) return Fail(ERROR_ACCESS_DENIED);
    // When both names resolve to the same host entry, the move is not treated as a replace and
    // needs no REPLACE flag.
    const bool sameEntry = target->exists && source->host == target->host;
    if (target->exists && !sameEntry) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
        // Replacing is allowed only file over file, and never over a read-only file.
        if (target->isDirectory || source->isDirectory || IsReadOnly(*target)) return Fail(ERROR_ACCESS_DENIED);
        if (!RightsAvailable(target->host, kRightDelete)) return Fail(ERROR_SHARING_VIOLATION);
    }
    // A source file must have its delete right free; directories skip this check.
    if (!source->isDirectory && !RightsAvailable(source->host, kRightDelete)) return Fail(ERROR_SHARING_VIOLATION);
    const bool otherDrive = source->path.drive != target->path.drive;
    // After a rename, the target's old short-name record is dropped and a short name is made for
    // the new name in its folder.
    if (!otherDrive && std::rename(source->host.c_str(), target->host.c_str()) == 0) {
        ForgetShortName(target->host);
        ShortNameOf(target->host.parent_path(), target->path.Name());
        SetLastError(ERROR_SUCCESS);
        return true;
    }
    // EXDEV means the host rename crossed filesystems even within one drive letter, so the move
    // goes on to the copy path; any other errno is mapped and returned.
    if (!otherDrive && errno != EXDEV) return FailFromErrno();
    // A cross-drive move needs MOVEFILE_COPY_ALLOWED, and directories are never copied.
    if (!(flags & MOVEFILE_COPY_ALLOWED) || source->isDirectory) return Fail(ERROR_NOT_SAME_DEVICE);
    // failIfExists is false because the target was already checked above and may be replaced.
    if (!CopyContent(*source, target->path.Text(), false)) return false;
    // The source is removed only after the copy has succeeded.
    if (unlink(source->host.c_str()) != 0) return FailFromErrno();
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool CopyFile(const std::string& existingFileName, const std::string& newFileName, bool failIfExists) {
    const auto source = ResolveExisting(existingFileName);
    if (!source) return false;
    if (source->isDirectory) return Fail(ERROR_ACCESS_DENIED);
    const auto target = ResolveWindowsPath(newFileName);
    if (!target) return false;
    // Copying a file onto itself fails with ERROR_SHARING_VIOLATION before anything is opened.
    if (target->exists && target->host == source->host) return Fail(ERROR_SHARING_VIOLATION);
    // Overwriting a read-only target is denied. With failIfExists, CREATE_NEW in CopyContent
    // reports the existing file instead.
    if (target->exists && !failIfExists && IsReadOnly(*target)) return Fail(ERROR_ACCESS_DENIED);
    return CopyContent(*source, newFileName, failIfExists);
}

}  // namespace win32
