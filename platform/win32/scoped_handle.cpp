/*
 * Owns one kernel handle, closing it on destruction, reassignment or Close, and passes it on
 * through Release when moved.
 */
#include "win32/scoped_handle.h"

#include "win32/errors.h"

namespace win32 {

ScopedHandle::~ScopedHandle() {
    if (!Valid()) return;
    // CloseHandle may overwrite the last error, so it is saved and restored.
    const uint32_t error = GetLastError();
    CloseHandle(handle_);
    SetLastError(error);
}

ScopedHandle& ScopedHandle::operator=(ScopedHandle&& other) noexcept {
    if (this != &other) {
        // The temporary takes the old handle and closes it at the end of this block, after the new
        // handle is taken.
        ScopedHandle old(handle_);
        handle_ = other.Release();
    }
    return *this;
}

HANDLE ScopedHandle::Release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
}

bool ScopedHandle::Close() {
    if (!Valid()) return true;
    // Release empties the owner before CloseHandle runs, so it stays empty even when closing
    // fails.
    return CloseHandle(Release());
}

}  // namespace win32
