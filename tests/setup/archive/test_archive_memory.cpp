// The engine's memory does not grow with the size of a member: adding and
// extracting 64 MB of random (incompressible) bytes raises the peak
// resident size no more than 8 MB of them does, give or take a few
// buffers. Random bytes, so that an engine that held a whole member, or
// its compressed stream, in memory could not pass on data that compresses
// to nothing. The first run also pays for what is set up once, so the
// small file goes first.

#include <gtest/gtest.h>

#include <filesystem>

#include "archive/cmp_TQrvlCompress.h"
#include "support_archive.h"
#include "support_peak_memory.h"
#include "test_support/fresh_machine.h"

namespace {

struct PeakGrowth {
    int64_t adding, extracting;  // KiB, -1 when it cannot be measured
};

// Adds `megabytes` of random bytes to a new archive and extracts them.
PeakGrowth AddAndExtract(int64_t megabytes) {
    testsupport::FreshMachine machine;
    archivetest::PlaceRandomFile(megabytes, "C:\\src\\large.bin", 77);
    PeakGrowth growth;
    growth.adding = archivetest::PeakGrowthKiB([] {
        TQrvlCompress engine(nullptr);
        engine.SetCompressionLevel(colFastest);
        engine.SetCompressedFile("C:\\build\\large.1");
        engine.FilesToProcess()->Add("C:\\src\\large.bin");
        engine.AddFiles(lzcOverwrite, 1);
    });
    growth.extracting = archivetest::PeakGrowthKiB([] {
        TQrvlCompress engine(nullptr);
        engine.SetCompressedFile("C:\\build\\large.1");
        engine.SetExtractDirectory("C:\\out");
        engine.FilesToProcess()->Add("C:\\src\\large.bin");
        engine.ExtractFiles();
    });
    EXPECT_EQ(std::filesystem::file_size(machine.HostPath("C:\\out\\large.bin")), uintmax_t(megabytes << 20));
    return growth;
}

}  // namespace

TEST(ArchiveMemory, PeakDoesNotGrowWithTheFile) {
    constexpr int64_t kSlackKiB = 2 << 10;  // a few buffers; a member held whole would be 56 MB more
    const PeakGrowth small = AddAndExtract(8);
    if (small.adding < 0) GTEST_SKIP() << "the kernel does not let the peak resident size be reset";
    const PeakGrowth large = AddAndExtract(64);
    EXPECT_LT(large.adding, small.adding + kSlackKiB);
    EXPECT_LT(large.extracting, small.extracting + kSlackKiB);
}
