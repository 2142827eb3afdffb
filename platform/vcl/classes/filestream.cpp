/*
 * Opens Windows files for TFileStream by turning the mode word into access and sharing flags.
 * Reads, writes, seeks and resizing map onto the handle's file calls. Opening failures become
 * exceptions that carry the system's text for the error.
 */
#include "vcl/classes/filestream.h"

#include "vcl/system/exception.h"
#include "win32/attributes.h"
#include "win32/errors.h"
#include "win32/files.h"

namespace {
// The Windows sharing for the class library's share modes; compatibility
// mode shares nothing, as exclusive does.
uint32_t ShareFor(uint16_t mode) {
    // Bits 0x10 to 0xF0 hold the share mode. fmShareCompat (0) and fmShareExclusive (0x10) both
    // give 0, meaning no sharing; fmOpenRead | fmShareDenyWrite (0x20) gives FILE_SHARE_READ.
    switch (mode & 0xF0) {
        case fmShareDenyWrite: return win32::FILE_SHARE_READ;
        case fmShareDenyRead: return win32::FILE_SHARE_WRITE;
        case fmShareDenyNone: return win32::FILE_SHARE_READ | win32::FILE_SHARE_WRITE;
        default: return 0;
    }
}

uint32_t AccessFor(uint16_t mode) {
    // The low two bits hold the open mode; the unused value 3 falls through to read access.
    switch (mode & 0x03) {
        case fmOpenWrite: return win32::GENERIC_WRITE;
        case fmOpenReadWrite: return win32::GENERIC_READ | win32::GENERIC_WRITE;
        default: return win32::GENERIC_READ;
    }
}

std::string WithSystemText(const std::string& text, uint32_t error) {
    return text + ". " + win32::SystemErrorMessage(error);
}
}  // namespace

TFileStream::TFileStream(const std::string& fileName, uint16_t mode) : fileName_(fileName) {
    // fmCreate is checked first because its all-ones value would otherwise decode as share mode
    // 0xF0 and open mode 3. CREATE_ALWAYS empties an existing file.
    if (mode == fmCreate) {
        handle_ = win32::ScopedHandle(win32::CreateFile(fileName, win32::GENERIC_READ | win32::GENERIC_WRITE, 0,
                                                        nullptr, win32::CREATE_ALWAYS, win32::FILE_ATTRIBUTE_NORMAL,
                                                        nullptr));
        if (!handle_)
            throw EFCreateError(WithSystemText("Cannot create file " + fileName, win32::GetLastError()));
    } else {
        handle_ = win32::ScopedHandle(win32::CreateFile(fileName, AccessFor(mode), ShareFor(mode), nullptr,
                                                        win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!handle_)
            throw EFOpenError(WithSystemText("Cannot open file " + fileName, win32::GetLastError()));
    }
}

int32_t TFileStream::Read(void* buffer, int32_t count) {
    if (count <= 0) return 0;
    uint32_t read = 0;
    // A failed read and the end of the file both give 0.
    if (!win32::ReadFile(handle_.Get(), buffer, static_cast<uint32_t>(count), &read, nullptr)) return 0;
    return static_cast<int32_t>(read);
}

int32_t TFileStream::Write(const void* buffer, int32_t count) {
    if (count <= 0) return 0;
    uint32_t written = 0;
    // The count actually written is returned, so a caller can see a short write.
    win32::WriteFile(handle_.Get(), buffer, static_cast<uint32_t>(count), &written, nullptr);
    return static_cast<int32_t>(written);
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    int64_t position = 0;
    const uint32_t method = origin == soBeginning ? win32::FILE_BEGIN
                            : origin == soCurrent ? win32::FILE_CURRENT
                                                  : win32::FILE_END;
    // Returns the new position from the file's start, or -1 when the system refuses the move.
    if (!win32::SetFilePointerEx(handle_.Get(), offset, &position, method)) return -1;
    return position;
}

void TFileStream::SetSize(int64_t size) {
    const int64_t here = Seek(0, soCurrent);
    // SetEndOfFile cuts or extends the file at the file pointer, hence the seek to `size` first.
    if (Seek(size, soBeginning) != size || !win32::SetEndOfFile(handle_.Get())) {
        const uint32_t error = win32::GetLastError();
        // The old position is restored before raising, so a failure leaves the pointer where it
        // was.
        Seek(here, soBeginning);
        throw EStreamError(win32::SystemErrorMessage(error));
    }
    // A position beyond the new end stays at the end. At 100, SetSize(50) leaves the pointer at
    // 50; at 10, it goes back to 10.
    if (here < size) Seek(here, soBeginning);
}
