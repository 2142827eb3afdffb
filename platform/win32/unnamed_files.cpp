#include "win32/unnamed_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "win32/device_names.h"
#include "win32/errors.h"
#include "win32/file_object.h"
#include "win32/host_errors.h"
#include "win32/host_process.h"
#include "win32/machine_lock.h"
#include "win32/paths.h"
#include "win32/share_locks.h"
#include "win32/short_names.h"

namespace win32 {

namespace {
std::atomic<int> refusingDoubles{0};

HANDLE NoHandle(uint32_t error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

bool Fail(uint32_t error) {
    SetLastError(error);
    return false;
}

// An unnamed file is named from its descriptor itself where the process
// may (a privilege, or a kernel that lets the file's opener), else through
// the descriptor's entry in /proc, which is looked for once per process.
bool ProcNamesDescriptors() {
    static std::atomic<pid_t> checkedIn{-1};
    static std::atomic<bool> present{false};
    const pid_t self = HostProcessId();
    if (checkedIn.load() != self) {
        present = access("/proc/self/fd", X_OK) == 0;
        checkedIn = self;
    }
    return present;
}

// Whether linking from the descriptor itself works: not known yet (0),
// works (1), refused (-1); asked again in a new process.
std::atomic<int> directLinks{0};
std::atomic<pid_t> directLinksIn{-1};

int DirectLinks() {
    if (directLinksIn.load() != HostProcessId()) {
        directLinks = 0;
        directLinksIn = HostProcessId();
    }
    return directLinks.load();
}

// Links the open file `fd` as `host`, from the descriptor itself while
// that is not known to be refused, else through /proc.
int LinkDescriptor(int fd, const char* host) {
    if (DirectLinks() >= 0) {
        if (linkat(fd, "", AT_FDCWD, host, AT_EMPTY_PATH) == 0) {
            directLinks = 1;
            return 0;
        }
        // A refused link from the descriptor reads as a missing file.
        if (errno != ENOENT || directLinks.load() > 0) return -1;
    }
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const int result = linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, host, AT_SYMLINK_FOLLOW);
    if (result == 0) directLinks = -1;
    return result;
}
}  // namespace

HANDLE CreateUnnamedFile(const std::string& fileName) {
    if (refusingDoubles.load() > 0) return NoHandle(ERROR_NOT_SUPPORTED);
    const auto parsed = ParseWindowsPath(fileName);
    if (!parsed) return INVALID_HANDLE_VALUE;
    if (parsed->IsRoot()) return NoHandle(ERROR_ACCESS_DENIED);
    // A device is opened by CreateFile; the floppy's free space counts the
    // files it can see.
    if (!ReservedDeviceName(parsed->Name()).empty() || parsed->drive == 'A' ||
        (DirectLinks() <= 0 && !ProcNamesDescriptors()))
        return NoHandle(ERROR_NOT_SUPPORTED);
    if (fileName.back() == '\\' || fileName.back() == '/') return NoHandle(ERROR_INVALID_NAME);
    const auto resolved = ResolvePath(*parsed);
    if (!resolved) return INVALID_HANDLE_VALUE;
    if (resolved->exists && resolved->isDirectory) return NoHandle(ERROR_ACCESS_DENIED);
    if (!resolved->parentExists) return NoHandle(ERROR_PATH_NOT_FOUND);
    const int fd = open(resolved->host.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) {
        // The host's file system cannot make a file without a name.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return NoHandle(ERROR_NOT_SUPPORTED);
        FailFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    TakeShareLocks(fd, kRightRead | kRightWrite, 0, true);
    auto file = std::make_unique<FileObject>(fd, kRightRead | kRightWrite, resolved->path, resolved->host);
    file->unnamed = true;
    // A new file has the archive attribute already: writes need not mark it
    // until the file has a name others may change it through.
    file->written = true;
    HANDLE handle = AddHandle(std::move(file));
    SetLastError(ERROR_SUCCESS);
    return handle;
}

bool LinkUnnamedFile(HANDLE handle, const std::string& newFileName) {
    FileObject* file = HandleObject<FileObject>(handle);
    if (file == nullptr) return Fail(ERROR_INVALID_HANDLE);
    if (!file->unnamed) return Fail(ERROR_INVALID_PARAMETER);
    if (newFileName.empty() || newFileName.back() == '\\' || newFileName.back() == '/')
        return Fail(ERROR_INVALID_NAME);
    // Under the machine lock: the short name must stay free until the file
    // holds it.
    MachineLock lock;
    const auto resolved = ResolveWindowsPath(newFileName);
    if (!resolved) return false;
    if (resolved->exists) return Fail(ERROR_ALREADY_EXISTS);
    if (!resolved->parentExists || resolved->path.IsRoot()) return Fail(ERROR_PATH_NOT_FOUND);
    if (resolved->path.drive != file->path.drive) return Fail(ERROR_NOT_SAME_DEVICE);
    // The short name goes with the file into its folder, never after it.
    const auto shortName = NewShortName(resolved->host.parent_path(), resolved->path.Name());
    if (shortName) StoreShortName(file->fd, *shortName);
    if (LinkDescriptor(file->fd, resolved->host.c_str()) != 0) {
        const int error = errno;
        if (shortName) ForgetShortName(file->fd);
        errno = error;
        return FailFromErrno();
    }
    file->unnamed = false;
    file->path = resolved->path;
    file->host = resolved->host;
    file->written = false;
    SetLastError(ERROR_SUCCESS);
    return true;
}

HostWithoutUnnamedFilesDouble::HostWithoutUnnamedFilesDouble() { ++refusingDoubles; }
HostWithoutUnnamedFilesDouble::~HostWithoutUnnamedFilesDouble() { --refusingDoubles; }

}  // namespace win32
