/*
 * Checks the emulated drive calls on a fresh machine: drive types and the logical-drive mask,
 * floppy space, labels and disk swaps, and the space reported for fixed drives. Each test builds
 * its own FreshMachine, so floppies inserted or files made in one test do not carry into another.
 */
#include <gtest/gtest.h>

#include "test_support/fresh_machine.h"
#include "support_files.h"
#include "win32/drives.h"
#include "win32/errors.h"
#include "win32/floppy.h"

using namespace win32;
using namespace machinetest;
using testsupport::FreshMachine;

TEST(Drives, TypesAndTheDriveMask) {
    FreshMachine machine;
    struct Case {
        const char* root;
        uint32_t type;
    };
    // Roots are matched without regard to case or slash style, and the backslash may be left out.
    // A path below a root, such as C:\WINDOWS, is not a root. An empty root reports as a fixed
    // drive.
    for (const Case& c : {Case{"A:\\", DRIVE_REMOVABLE}, Case{"c:", DRIVE_FIXED}, Case{"Z:/", DRIVE_FIXED},
                          Case{"D:\\", DRIVE_NO_ROOT_DIR}, Case{"C:\\WINDOWS", DRIVE_NO_ROOT_DIR},
                          Case{"", DRIVE_FIXED}})
        EXPECT_EQ(GetDriveType(c.root), c.type) << c.root;
    // Bit n stands for drive letter 'A'+n, so the mask holds exactly A:, C: and Z:.
    EXPECT_EQ(GetLogicalDrives(), (1u << 0) | (1u << 2) | (1u << 25));
}

TEST(Drives, FloppySpaceLabelsAndDiskChanges) {
    FreshMachine machine;
    uint32_t sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    ASSERT_TRUE(GetDiskFreeSpace("A:\\", &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters));
    // Sectors per cluster times bytes per sector times total clusters must give the floppy's full
    // byte count, and a fresh disk has every cluster free.
    EXPECT_EQ(uint64_t{sectorsPerCluster} * bytesPerSector * totalClusters, 1457664u);
    EXPECT_EQ(freeClusters, totalClusters);

    MakeFile("A:\\part.1", std::string(1000, 'x'));  // two sectors
    uint64_t available = 0, total = 0, free = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx("A:\\", &available, &total, &free));
    // 1000 bytes take two sectors, so 1024 bytes, not 1000, come off the available space.
    EXPECT_EQ(available, 1457664u - 1024u);

    // A new label gets the next disk number, here 2 after the first disk.
    EXPECT_EQ(InsertFloppy("Disk 2"), 2);
    std::string label, fileSystem;
    uint32_t serial = 0;
    ASSERT_TRUE(GetVolumeInformation("A:\\", &label, &serial, nullptr, nullptr, &fileSystem));
    EXPECT_EQ(label, "Disk 2");
    EXPECT_EQ(fileSystem, "FAT");
    // The file was written to the first disk, so it is not readable from disk 2.
    EXPECT_EQ(Content("A:\\part.1"), "<unreadable>");  // another disk
    EXPECT_EQ(InsertFloppy("a label longer than eleven"), 3);
    GetVolumeInformation("A:\\", &label, nullptr, nullptr, nullptr, nullptr);
    // The label is cut to its first eleven characters.
    EXPECT_EQ(label, "a label lon");
    EXPECT_EQ(InsertFloppy(""), 4);
    // Labels match regardless of case, so this puts disk 2 back instead of making disk 5.
    EXPECT_EQ(InsertFloppy("DISK 2"), 2);
    EXPECT_EQ(InsertedFloppyNumber(), 2);

    // An unknown drive letter fails with ERROR_PATH_NOT_FOUND, while text that is no root at all
    // fails with ERROR_INVALID_NAME. Null out-pointers are accepted by these calls.
    EXPECT_FALSE(GetVolumeInformation("Q:\\", &label, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(GetDiskFreeSpace("nonsense", nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

TEST(Drives, FixedDrivesReportTheHostSpace) {
    FreshMachine machine;
    uint64_t available = 0, total = 0, free = 0;
    // GetDiskFreeSpaceEx also accepts a folder below the root. The test expects the total to be
    // larger than the available space.
    ASSERT_TRUE(GetDiskFreeSpaceEx("C:\\WINDOWS", &available, &total, &free));
    EXPECT_GT(total, available);
    uint32_t spc = 0, bps = 0, freeClusters = 0, totalClusters = 0;
    ASSERT_TRUE(GetDiskFreeSpace("C:\\", &spc, &bps, &freeClusters, &totalClusters));
    EXPECT_LE(uint64_t{spc} * bps * totalClusters, 0x7FFFFFFFu);  // the old call stops at 2 GB
}
