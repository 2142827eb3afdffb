/*
 * Reads or replaces a whole file through the machine's own CreateFile, ReadFile and WriteFile, so
 * share modes and handle rules apply as they do to program calls. ScopedHandle closes the handle
 * when each function returns.
 */
#include "win32/file_contents.h"

#include "win32/attributes.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/scoped_handle.h"

namespace win32 {

std::optional<std::string> ReadWholeFile(const std::string& fileName) {
    // Sharing both read and write lets the read succeed while another handle holds the file open
    // for writing.
    const ScopedHandle file(CreateFile(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    char block[65536];
    uint32_t read = 0;
    bool ok = true;
    while ((ok = ReadFile(file.Get(), block, sizeof block, &read, nullptr)) && read > 0) bytes.append(block, read);
    if (!ok) return std::nullopt;
    return bytes;
}

bool WriteWholeFile(const std::string& fileName, const std::string& bytes) {
    // CREATE_ALWAYS truncates an existing file, and share mode 0 keeps other handles out while the
    // file is written.
    const ScopedHandle file(
        CreateFile(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    uint32_t written = 0;
    const bool ok = WriteFile(file.Get(), bytes.data(), static_cast<uint32_t>(bytes.size()), &written, nullptr);
    if (ok) SetLastError(ERROR_SUCCESS);
    return ok;
}

}  // namespace win32
