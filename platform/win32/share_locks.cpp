#include "win32/share_locks.h"

#include <fcntl.h>
#include <unistd.h>

namespace win32 {

namespace {
constexpr off_t kBase = off_t{1} << 62;
constexpr uint32_t kRights[] = {kRightRead, kRightWrite, kRightDelete};

// The bytes (bit i: byte kBase + i) an open using `rights` and sharing
// `share` takes, and those it must find free of other opens' locks.
uint32_t BytesTaken(uint32_t rights, uint32_t share) {
    uint32_t bytes = 0;
    for (int i = 0; i < 3; ++i) {
        if (rights & kRights[i]) bytes |= 1u << i;
        if (!(share & kRights[i])) bytes |= 1u << (3 + i);
    }
    return bytes;
}
uint32_t BytesChecked(uint32_t rights, uint32_t share) {
    uint32_t bytes = 0;
    for (int i = 0; i < 3; ++i) {
        if (rights & kRights[i]) bytes |= 1u << (3 + i);
        if (!(share & kRights[i])) bytes |= 1u << i;
    }
    return bytes;
}

// Calls `each(start, length)` for every run of consecutive bytes of `bytes`.
template <class Each>
bool ForEachRun(uint32_t bytes, Each each) {
    for (int i = 0; i < 6;) {
        if (!(bytes & (1u << i))) {
            ++i;
            continue;
        }
        int end = i;
        while (end < 6 && (bytes & (1u << end))) ++end;
        if (!each(kBase + i, off_t{end - i})) return false;
        i = end;
    }
    return true;
}

struct flock Range(short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

// Whether another open file description holds a lock on one of `bytes`.
bool Conflicts(int fd, uint32_t bytes) {
    return !ForEachRun(bytes, [fd](off_t start, off_t length) {
        struct flock lock = Range(F_WRLCK, start, length);
        return fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK;
    });
}
}  // namespace

bool TakeShareLocks(int fd, uint32_t rights, uint32_t share, bool created) {
    if (!created && Conflicts(fd, BytesChecked(rights, share))) return false;
    ForEachRun(BytesTaken(rights, share), [fd](off_t start, off_t length) {
        struct flock lock = Range(F_RDLCK, start, length);
        fcntl(fd, F_OFD_SETLK, &lock);
        return true;
    });
    return true;
}

bool RightsAvailable(const std::filesystem::path& host, uint32_t rights) {
    const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return true;  // nothing open can hold what cannot be opened
    const bool available = !Conflicts(fd, BytesChecked(rights, kRightRead | kRightWrite | kRightDelete));
    close(fd);
    return available;
}

}  // namespace win32
