/*
 * Reads and writes a file's last-write time. It converts between the UTC file time the system
 * keeps and a local TDateTime, working through the open file in both directions. Any failed step
 * gives nullopt or false.
 */
#include "support/routines_FileSystem.h"

#include <cmath>

#include "win32/file_times.h"
#include "win32/files.h"
#include "win32/scoped_handle.h"

namespace {

// The file opened with others allowed to read and write it.
win32::ScopedHandle OpenShared(const std::string& fileName, uint32_t access) {
    return win32::ScopedHandle(win32::CreateFile(fileName, access, win32::FILE_SHARE_READ | win32::FILE_SHARE_WRITE,
                                                 nullptr, win32::OPEN_EXISTING, 0, nullptr));
}

}  // namespace

std::optional<TDateTime> ReadFileDate(const std::string& fileName) {
    const win32::ScopedHandle file = OpenShared(fileName, win32::GENERIC_READ);
    win32::FILETIME written, local;
    win32::SYSTEMTIME t;
    if (!file || !win32::GetFileTime(file.Get(), nullptr, nullptr, &written) ||
        !win32::FileTimeToLocalFileTime(&written, &local) || !win32::FileTimeToSystemTime(&local, &t))
        return std::nullopt;
    TDateTime date, time;
    if (!TryEncodeDate(t.wYear, t.wMonth, t.wDay, date) ||
        !TryEncodeTime(t.wHour, t.wMinute, t.wSecond & ~1, 0, time))
        return std::nullopt;
    return ComposeDateTime(date, time);
}

namespace {

// `date` (local time) as the file time to write; nullopt when it is none.
std::optional<win32::FILETIME> FileTimeOf(TDateTime date) {
    // NaN or infinity has no calendar date to decode.
    if (!std::isfinite(date)) return std::nullopt;
    win32::SYSTEMTIME t;
    DecodeDate(date, t.wYear, t.wMonth, t.wDay);
    DecodeTime(date, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    if (t.wYear == 0) return std::nullopt;  // outside years 1-9999
    win32::FILETIME local, written;
    if (!win32::SystemTimeToFileTime(&t, &local) || !win32::LocalFileTimeToFileTime(&local, &written))
        return std::nullopt;
    return written;
}

}  // namespace

bool WriteFileDate(const std::string& fileName, TDateTime date) {
    // The date is converted before the file is opened, so an invalid date leaves the file
    // untouched.
    const auto written = FileTimeOf(date);
    if (!written) return false;
    const win32::ScopedHandle file = OpenShared(fileName, win32::GENERIC_WRITE);
    // Only the last-write time is set; the creation and access times stay as they are.
    return file && win32::SetFileTime(file.Get(), nullptr, nullptr, &*written);
}

bool WriteFileDate(const TFileStream& file, TDateTime date) {
    const auto written = FileTimeOf(date);
    return written && win32::SetFileTime(file.Handle(), nullptr, nullptr, &*written);
}
