/*
 * Asks Windows for its version, its system and Windows directories and a temporary file name,
 * finds the short form of a path, and waits for a disk change in a removable drive. Each call
 * queries the system again and keeps nothing. The version and directory queries raise EAPIRoutines
 * when they fail, ShortPath falls back to its input, and WaitForAnotherDisk returns false for a
 * drive it cannot watch.
 */
#include "support/routines_API.h"

#include <optional>

#include "vcl/system/file_name_parts.h"
#include "win32/directories.h"
#include "win32/drives.h"
#include "win32/file_operations.h"
#include "win32/process/processes.h"
#include "win32/short_paths.h"
#include "win32/temp_files.h"
#include "win32/windows_version.h"

TOSVerType CurrentOS() {
    win32::OSVERSIONINFO info;
    info.dwOSVersionInfoSize = 148;
    if (!win32::GetVersionEx(info))
        throw EAPIRoutines("Could not get information about the current version of Windows");
    // The platform picks the family and the version numbers pick the member. On 9x, a minor
    // version of 0 is 95, 90 is ME and any other (10, say) is 98. On NT, 5.1 gives oswinXP and a
    // major version of 6 or more gives osUnidentified.
    switch (info.dwPlatformId) {
        case win32::VER_PLATFORM_WIN32s:
            return os31win32;
        case win32::VER_PLATFORM_WIN32_WINDOWS:
            if (info.dwMinorVersion == 0) return oswin95;
            if (info.dwMinorVersion == 90) return oswinME;
            return oswin98;
        case win32::VER_PLATFORM_WIN32_NT:
            if (info.dwMajorVersion < 4) return oswinNT351;
            if (info.dwMajorVersion == 4) return oswinNT;
            if (info.dwMajorVersion == 5) return info.dwMinorVersion == 0 ? oswin2K : oswinXP;
            return osUnidentified;
        default:
            return osUnidentified;
    }
}

bool IsNTFamily(TOSVerType os) { return NTFamilyOS.Contains(os); }
bool Is9xFamily(TOSVerType os) { return Win9xFamilyOS.Contains(os); }

std::string GetSystemDir() {
    std::string dir = win32::GetSystemDirectory();
    // An empty result, or one longer than 260 characters, counts as a failure.
    if (dir.empty() || dir.size() > 260)
        throw EAPIRoutines("Could not retrieve the system directroy from windows");
    return dir;
}

std::string GetWindowsDir() {
    std::string dir = win32::GetWindowsDirectory();
    if (dir.empty() || dir.size() > 260)
        throw EAPIRoutines("Could not retrieve the windows directory from windows");
    return dir;
}

std::string NewTempFileName(bool nameOnly) {
    std::string name;
    const std::string folder = win32::GetTempPath();
    if (folder.empty() || folder.size() > 260 || win32::GetTempFileName(folder, "bat", 0, name) == 0)
        throw EAPIRoutines("Cannot create a temporary file");
    // The system creates the file to reserve the name; with nameOnly it is deleted again, so only
    // the unique name remains.
    if (nameOnly) win32::DeleteFile(name);
    return name;
}

std::string ShortPath(const std::string& path) {
    std::string shortPath = win32::GetShortPathName(path);
    // When the system gives no short form, or one over 400 characters, the path is kept as given.
    return shortPath.empty() || shortPath.size() > 400 ? path : shortPath;
}

bool WaitForAnotherDisk(const std::string& folder) {
    const std::string drive = ExtractFileDrive(folder);
    // Only a two-character drive such as "A:" on a removable drive is watched; a UNC share or a
    // fixed disk returns false at once.
    if (drive.size() != 2 || win32::GetDriveType(drive + "\\") != win32::DRIVE_REMOVABLE) return false;
    const auto serialNumber = [&]() -> std::optional<uint32_t> {
        uint32_t serial = 0;
        if (!win32::GetVolumeInformation(drive + "\\", nullptr, &serial, nullptr, nullptr, nullptr))
            return std::nullopt;
        return serial;
    };
    const std::optional<uint32_t> before = serialNumber();
    // Polls every 100 ms and lets messages run, until a readable serial differs from the first
    // one. An empty drive reads as nullopt, so a disk put into an empty drive also counts as a
    // change.
    for (;;) {
        ProcessPendingMessages();
        const std::optional<uint32_t> now = serialNumber();
        if (now && now != before) return true;
        win32::Sleep(100);
    }
}
