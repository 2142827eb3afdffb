/*
 * Exposes a machine file to the version readers as an ImageSource. Open fixes the size once;
 * ReadAt seeks and reads exactly the span asked for, and the first failure sticks so ReadError can
 * report it.
 */
#include "win32/version/image_file.h"

#include <utility>

#include "win32/attributes.h"
#include "win32/errors.h"
#include "win32/files.h"

namespace win32 {

std::optional<ImageFile> ImageFile::Open(const std::string& fileName)
{
    // Others may keep writing while this reads, so the file can shrink after Size was taken.
    ScopedHandle handle(CreateFile(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle)
        return std::nullopt;
    int64_t size = 0;
    if (!GetFileSizeEx(handle.Get(), &size))
        return std::nullopt;
    return ImageFile(std::move(handle), uint64_t(size));
}

ImageFile::ImageFile(ImageFile&& other) noexcept
    : handle_(std::move(other.handle_)), size_(other.size_), readError_(other.readError_)
{
}

bool ImageFile::ReadAt(uint64_t offset, std::span<uint8_t> out)
{
    // Once one read failed, every later read fails without touching the file, keeping the first
    // error.
    if (readError_ != ERROR_SUCCESS)
        return false;
    uint32_t read = 0;
    if (!SetFilePointerEx(handle_.Get(), int64_t(offset), nullptr, FILE_BEGIN) ||
        !ReadFile(handle_.Get(), out.data(), uint32_t(out.size()), &read, nullptr)) {
        readError_ = GetLastError();
        return false;
    }
    // A short read means the file ended early and is recorded as ERROR_HANDLE_EOF.
    if (read != out.size()) {  // the file was cut while we read it
        readError_ = ERROR_HANDLE_EOF;
        return false;
    }
    return true;
}

}  // namespace win32
