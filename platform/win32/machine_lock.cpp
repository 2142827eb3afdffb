#include "win32/machine_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include "win32/host_process.h"
#include "win32/machine.h"

namespace win32 {

namespace {
// The lock file stays open between locks (only locked and unlocked): open
// again in a new process (a child made by fork shares its parent's open
// file, and with it the lock), for another machine, or when the file was
// removed (a machine folder made anew has a new lock file).
struct LockState {
    std::recursive_mutex mutex;
    int depth = 0;
    int fd = -1;
    pid_t owner = -1;
    std::string file;
};
LockState& State() {
    static LockState state;
    return state;
}

bool StillCurrent(const LockState& state, const std::string& file) {
    if (state.fd < 0 || state.owner != HostProcessId() || state.file != file) return false;
    struct stat info {};
    return fstat(state.fd, &info) == 0 && info.st_nlink > 0;
}
}  // namespace

MachineLock::MachineLock() { Acquire(CurrentMachine().Folder()); }
MachineLock::MachineLock(const std::filesystem::path& folder) { Acquire(folder); }

void MachineLock::Acquire(const std::filesystem::path& folder) {
    LockState& state = State();
    state.mutex.lock();
    if (state.depth++ > 0) return;
    std::string file = (folder / kMachineLockFile).string();
    if (!StillCurrent(state, file)) {
        if (state.fd >= 0) close(state.fd);
        state.fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        state.owner = HostProcessId();
        state.file = std::move(file);
    }
    if (state.fd < 0) return;  // a read-only machine folder: nothing to share with then
    while (flock(state.fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

MachineLock::~MachineLock() {
    LockState& state = State();
    if (--state.depth == 0 && state.fd >= 0) flock(state.fd, LOCK_UN);
    state.mutex.unlock();
}

}  // namespace win32
