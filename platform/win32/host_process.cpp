/*
 * Caches the process id in an atomic and registers, on the first call that misses the cache, a
 * fork handler that clears it in the child, so the child's next call asks the host again.
 */
#include "win32/host_process.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace win32 {

namespace {
std::atomic<pid_t> known{0};
void ForgetInChild() { known.store(0, std::memory_order_relaxed); }
}  // namespace

pid_t HostProcessId() {
    pid_t pid = known.load(std::memory_order_relaxed);
    if (pid != 0) return pid;
    static std::once_flag handler;
    std::call_once(handler, [] { pthread_atfork(nullptr, nullptr, ForgetInChild); });
    pid = getpid();
    known.store(pid, std::memory_order_relaxed);
    return pid;
}

}  // namespace win32
