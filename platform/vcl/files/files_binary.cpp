/*
 * Implements TBinaryFile over a Windows handle held in a scoped handle. The constructor maps the
 * mode to access, share and disposition arguments and raises the last Windows error when the open
 * fails. Every operation reaches the handle through Handle(), which raises ERROR_INVALID_HANDLE
 * once the handle is gone. Reads and writes loop in pieces of at most kMaxCall bytes, so each
 * piece fits the 32-bit count of one call. Any failing call raises EInOutError with the last
 * Windows error.
 */
#include <algorithm>

#include "vcl/files/files.h"
#include "win32/attributes.h"
#include "win32/errors.h"
#include "win32/files.h"

namespace {

// The largest piece one ReadFile or WriteFile call is given.
constexpr size_t kMaxCall = size_t{1} << 30;

struct OpenArguments {
    uint32_t access;
    uint32_t share;
    uint32_t disposition;
};

OpenArguments ArgumentsFor(TFileMode mode) {
    switch (mode) {
        case TFileMode::Read: return {win32::GENERIC_READ, win32::FILE_SHARE_READ, win32::OPEN_EXISTING};
        case TFileMode::Create:
            return {win32::GENERIC_READ | win32::GENERIC_WRITE, win32::FILE_SHARE_READ, win32::CREATE_ALWAYS};
        case TFileMode::Update: return {win32::GENERIC_READ | win32::GENERIC_WRITE, 0, win32::OPEN_EXISTING};
    }
    // Reached only for a value outside the three modes.
    RaiseInOutError(win32::ERROR_INVALID_PARAMETER);
}

}  // namespace

TBinaryFile::TBinaryFile(const std::string& fileName, TFileMode mode) : fileName_(fileName) {
    const OpenArguments open = ArgumentsFor(mode);
    handle_ = win32::ScopedHandle(win32::CreateFile(fileName, open.access, open.share, nullptr, open.disposition,
                                                    win32::FILE_ATTRIBUTE_NORMAL, nullptr));
    // A failed open raises here, so a constructed TBinaryFile always starts with a handle.
    if (!handle_) RaiseLastInOutError();
}

win32::HANDLE TBinaryFile::Handle() const {
    if (!handle_) RaiseInOutError(win32::ERROR_INVALID_HANDLE);
    return handle_.Get();
}

size_t TBinaryFile::Read(void* buffer, size_t count) {
    const win32::HANDLE handle = Handle();
    size_t done = 0;
    while (done < count) {
        // A count of 3 GiB goes out as three calls of 1 GiB each.
        const auto piece = static_cast<uint32_t>(std::min(kMaxCall, count - done));
        uint32_t read = 0;
        if (!win32::ReadFile(handle, static_cast<char*>(buffer) + done, piece, &read, nullptr)) RaiseLastInOutError();
        done += read;
        // A short read, zero bytes included, means the end of the file, so the loop stops and
        // returns fewer than `count`.
        if (read < piece) break;
    }
    return done;
}

void TBinaryFile::ReadExact(void* buffer, size_t count) {
    if (Read(buffer, count) < count) RaiseInOutError(win32::IOERROR_READ_BEYOND_END);
}

void TBinaryFile::Write(const void* bytes, size_t count) {
    const win32::HANDLE handle = Handle();
    size_t done = 0;
    while (done < count) {
        const auto piece = static_cast<uint32_t>(std::min(kMaxCall, count - done));
        uint32_t written = 0;
        if (!win32::WriteFile(handle, static_cast<const char*>(bytes) + done, piece, &written, nullptr))
            RaiseLastInOutError();
        // Bytes already written stay in the file when this raises.
        if (written < piece) RaiseInOutError(win32::ERROR_DISK_FULL);
        done += written;
    }
}

int64_t TBinaryFile::Position() const {
    int64_t position = 0;
    // Moving by zero from the current position reports the position without changing it.
    if (!win32::SetFilePointerEx(Handle(), 0, &position, win32::FILE_CURRENT)) RaiseLastInOutError();
    return position;
}

void TBinaryFile::Seek(int64_t position) {
    if (!win32::SetFilePointerEx(Handle(), position, nullptr, win32::FILE_BEGIN)) RaiseLastInOutError();
}

int64_t TBinaryFile::Size() const {
    int64_t size = 0;
    if (!win32::GetFileSizeEx(Handle(), &size)) RaiseLastInOutError();
    return size;
}

void TBinaryFile::Truncate() {
    if (!win32::SetEndOfFile(Handle())) RaiseLastInOutError();
}

void TBinaryFile::Close() {
    if (!handle_.Close()) RaiseLastInOutError();
}
