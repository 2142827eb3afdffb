#pragma once
// ScopedHandle: the one owner of a kernel handle (an open file, a search, a
// process) in code that calls the machine. It closes the handle when the
// scope ends, whatever happens on the way, and keeps the thread's last
// error as it was, so that a failure read after the scope still names the
// call that failed. It moves but does not copy.
//
//     win32::ScopedHandle file(win32::CreateFile(name, ...));
//     if (!file) return fail(win32::GetLastError());
//     win32::ReadFile(file.Get(), ...);

#include "win32/handles.h"

namespace win32 {

class ScopedHandle {
public:
    ScopedHandle() = default;
    // Takes `handle` over; INVALID_HANDLE_VALUE or null make an empty owner.
    explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
    ~ScopedHandle();
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept;
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    explicit operator bool() const { return Valid(); }

    // Gives the handle up without closing it; the owner is empty after.
    HANDLE Release();
    // Closes the handle now (true when there was none): false with the
    // last error when CloseHandle fails. The owner is empty after either way.
    bool Close();

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace win32
