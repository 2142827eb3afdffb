#pragma once
// The kernel object behind a file handle: the host descriptor (which holds
// the file's share-mode locks), the rights it was opened with and its
// position.

#include <cstdint>
#include <filesystem>

#include "win32/handles.h"
#include "win32/paths.h"

namespace win32 {

class FileObject : public KernelObject {
public:
    FileObject(int fd, uint32_t rights, WindowsPath path, std::filesystem::path host)
        : fd(fd), rights(rights), path(std::move(path)), host(std::move(host)) {}
    ~FileObject() override;

    int fd;
    uint32_t rights;  // kRightRead, kRightWrite, kRightDelete
    WindowsPath path;
    std::filesystem::path host;
    int64_t position = 0;
    bool written = false;  // the archive attribute is set at the first write
    bool isDevice = false;  // the null device (device_names.h), on no disk
    bool unnamed = false;   // made without a name, not named yet (unnamed_files.h): `path` is the name meant
};

}  // namespace win32
