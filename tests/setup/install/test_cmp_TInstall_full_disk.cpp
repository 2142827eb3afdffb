// An installation onto a disk that fills up while a file is written: the
// run takes the failure path with the system's message, and the files that
// were on the disk before are as they were, without a partial file beside
// them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "support_install_host.h"
#include "test_support/machine_files.h"
#include "win32/floppy.h"

namespace {

std::string RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random());
    return bytes;
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::HostOf(folder)))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(FullDisk, TheRunFailsWithTheSystemsMessageAndTheDiskKeepsItsFiles) {
    // second.txt (installed first) needs 200 KB; the floppy has less left.
    for (const int64_t free : {int64_t(0), int64_t(100 * 1024)}) {
        SCOPED_TRACE(free);
        SetupOnMachine setup("98", {"-sC:\\dist", "-tA:\\App"});
        testsupport::PlaceBytes(RandomBytes(200 * 1024, 7), "C:\\src\\second.txt");
        setup.Load("install_tree.txt");
        testsupport::PlaceBytes("the second file in place", "A:\\App\\second.txt");
        testsupport::PlaceBytes("the first file in place", "A:\\App\\first.txt");
        const std::string filler = RandomBytes(size_t(win32::kFloppyCapacity - win32::FloppyUsedBytes() - free), 9);
        testsupport::PlaceBytes(filler, "A:\\filler.bin");

        setup.host.Activate(setup.form);
        EXPECT_EQ(setup.host.exitCode, 1);
        EXPECT_TRUE(setup.host.Logged("ShowException: The disk is full")) << setup.host.log.front();
        ASSERT_EQ(Names("A:\\App"), (std::vector<std::string>{"first.txt", "second.txt"}));
        EXPECT_EQ(testsupport::MachineFileBytes("A:\\App\\second.txt"), "the second file in place");
        EXPECT_EQ(testsupport::MachineFileBytes("A:\\App\\first.txt"), "the first file in place");
        EXPECT_EQ(testsupport::MachineFileBytes("A:\\filler.bin"), filler);
    }
}
