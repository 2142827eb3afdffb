/*
 * Maps Windows drive letters onto host storage and answers the drive-query calls from it. Only
 * three letters are known: A is the inserted floppy, C is the machine's folder and Z is the host
 * root. RootDrive turns a root text into a letter, and DriveSpace measures a drive. The floppy is
 * measured by its used bytes against its capacity, and the other drives through statvfs on the
 * folder that DriveHostRoot gives. The public calls then format those figures and set the last
 * error on each path they take.
 */
#include "win32/drives.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>

#include "win32/errors.h"
#include "win32/floppy.h"
#include "win32/machine.h"
#include "win32/paths.h"

namespace win32 {

namespace fs = std::filesystem;

namespace {
// The drive letter a root path names: "C:\", "c:", "C:/"; the current
// drive for an empty text; 0 for anything else.
char RootDrive(const std::string& root) {
    // An empty text stands for the current directory's drive, so GetDriveType("") answers for that
    // drive.
    if (root.empty()) return CurrentDirectoryPath().drive;
    // The text must start with one letter and a colon; "1:" or a bare "C" gives 0.
    if (root.size() < 2 || root[1] != ':' || !std::isalpha(static_cast<unsigned char>(root[0]))) return 0;
    // At most one trailing separator is allowed: "C:\" and "C:/" pass, while "C:\x" and "C:x" give
    // 0. The letter is upper-cased so that "c:" and "C:" agree.
    if (root.size() > 3 || (root.size() == 3 && root[2] != '\\' && root[2] != '/')) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(root[0])));
}

// Sizes are in bytes; the sector and cluster figures only let GetDiskFreeSpace express those bytes
// as clusters.
struct Space {
    uint64_t total = 0;
    uint64_t free = 0;
    // With these defaults a host drive reports 512 × 8 = 4096-byte clusters; the floppy overrides
    // them with 512 × 1.
    uint32_t bytesPerSector = 512;
    uint32_t sectorsPerCluster = 8;
};

std::optional<Space> DriveSpace(char drive) {
    if (drive == 'A') {
        // Floppy figures come from the floppy module, not a host folder; free space is clamped at
        // 0 if the used bytes exceed the capacity.
        const int64_t used = FloppyUsedBytes(), capacity = InsertedFloppyCapacity();
        return Space{static_cast<uint64_t>(capacity), static_cast<uint64_t>(std::max<int64_t>(0, capacity - used)), 512,
                     1};
    }
    const auto root = DriveHostRoot(drive);
    struct statvfs info {};
    // An unknown letter, or a failing statvfs, gives no value; callers report that as a missing
    // path.
    if (!root || statvfs(root->c_str(), &info) != 0) return std::nullopt;
    // f_bavail counts the blocks an unprivileged user may still write, so "free" excludes space
    // reserved on the host.
    return Space{static_cast<uint64_t>(info.f_blocks) * info.f_frsize,
                 static_cast<uint64_t>(info.f_bavail) * info.f_frsize, 512, 8};
}
}  // namespace

// The letter is matched case-insensitively, and any other letter has no host root. A's root
// follows whichever floppy is inserted.
std::optional<fs::path> DriveHostRoot(char drive) {
    switch (std::toupper(static_cast<unsigned char>(drive))) {
        case 'A': return InsertedFloppyFolder();
        case 'C': return CurrentMachine().DriveCFolder();
        case 'Z': return fs::path("/");
        default: return std::nullopt;
    }
}

// Both a malformed root and a letter other than A, C or Z give DRIVE_NO_ROOT_DIR.
uint32_t GetDriveType(const std::string& rootPath) {
    switch (RootDrive(rootPath)) {
        case 'A': return DRIVE_REMOVABLE;
        case 'C': return DRIVE_FIXED;
        case 'Z': return DRIVE_FIXED;
        default: return DRIVE_NO_ROOT_DIR;
    }
}

// Bit n stands for drive 'A'+n, so bits 0, 2 and 25 are A, C and Z, the same letters DriveHostRoot
// knows.
uint32_t GetLogicalDrives() { return (1u << 0) | (1u << 2) | (1u << 25); }

// Sets no last error; an unknown drive simply gives no value.
std::optional<int64_t> DriveFreeBytes(char drive) {
    const auto space = DriveSpace(drive);
    if (!space) return std::nullopt;
    return static_cast<int64_t>(space->free);
}

bool GetDiskFreeSpace(const std::string& rootPath, uint32_t* sectorsPerCluster, uint32_t* bytesPerSector,
                      uint32_t* numberOfFreeClusters, uint32_t* totalNumberOfClusters) {
    const char drive = RootDrive(rootPath);
    const auto space = drive ? DriveSpace(drive) : std::nullopt;
    if (!space) {
        // A malformed root gives ERROR_INVALID_NAME; a well-formed letter with no measurable space
        // gives ERROR_PATH_NOT_FOUND.
        SetLastError(drive ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return false;
    }
    // The old call reports at most 2 GB, as Windows does for large disks.
    const uint64_t cluster = uint64_t{space->bytesPerSector} * space->sectorsPerCluster;
    // For 4096-byte clusters, limit = 2147483647 / 4096 = 524287 clusters; for the floppy's
    // 512-byte clusters it is 4194303.
    const uint64_t limit = 0x7FFFFFFFull / cluster;
    if (sectorsPerCluster) *sectorsPerCluster = space->sectorsPerCluster;
    if (bytesPerSector) *bytesPerSector = space->bytesPerSector;
    // Division rounds down, so a partial cluster is not counted: 10000 free bytes with 4096-byte
    // clusters report 2.
    if (numberOfFreeClusters) *numberOfFreeClusters = static_cast<uint32_t>(std::min(space->free / cluster, limit));
    if (totalNumberOfClusters)
        *totalNumberOfClusters = static_cast<uint32_t>(std::min(space->total / cluster, limit));
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool GetDiskFreeSpaceEx(const std::string& directory, uint64_t* freeBytesAvailable, uint64_t* totalBytes,
                        uint64_t* totalFreeBytes) {
    // Unlike GetDiskFreeSpace, this call takes any directory path and uses only its drive letter;
    // an empty text means the current directory.
    const auto path = ParseWindowsPath(directory.empty() ? CurrentDirectoryPath().Text() : directory);
    if (!path) return false;
    const auto space = DriveSpace(path->drive);
    if (!space) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // No per-user quota is modelled, so the bytes available to the caller and the total free bytes
    // are the same figure.
    if (freeBytesAvailable) *freeBytesAvailable = space->free;
    if (totalBytes) *totalBytes = space->total;
    if (totalFreeBytes) *totalFreeBytes = space->free;
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool GetVolumeInformation(const std::string& rootPath, std::string* volumeName, uint32_t* serialNumber,
                          uint32_t* maximumComponentLength, uint32_t* fileSystemFlags,
                          std::string* fileSystemName) {
    const char drive = RootDrive(rootPath);
    // Only the three known drives answer. Another letter gives ERROR_PATH_NOT_FOUND, and a
    // malformed root gives ERROR_INVALID_NAME.
    if (drive != 'A' && drive != 'C' && drive != 'Z') {
        SetLastError(drive ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return false;
    }
    constexpr uint32_t kCaseIsPreserved = 0x2, kUnicodeOnDisk = 0x4;
    // The floppy's label comes from the inserted disk, C has an empty label, and Z has a fixed
    // one.
    if (volumeName) *volumeName = drive == 'A' ? InsertedFloppyLabel() : drive == 'C' ? "" : "ROOT";
    // The floppy's serial adds the inserted floppy's number to a base, so changing disks changes
    // the serial; C and Z keep fixed serials.
    if (serialNumber) *serialNumber = drive == 'A' ? 0x1A2B0000u + static_cast<uint32_t>(InsertedFloppyNumber())
                                                   : drive == 'C' ? 0x0C0FFEE1u : 0x00005A5Au;
    if (maximumComponentLength) *maximumComponentLength = 255;
    // The floppy reports case preservation only, while C and Z also report Unicode on disk; every
    // drive reports 255 as its component limit.
    if (fileSystemFlags) *fileSystemFlags = drive == 'A' ? kCaseIsPreserved : kCaseIsPreserved | kUnicodeOnDisk;
    if (fileSystemName) *fileSystemName = drive == 'A' ? "FAT" : "NTFS";
    SetLastError(ERROR_SUCCESS);
    return true;
}

}  // namespace win32
