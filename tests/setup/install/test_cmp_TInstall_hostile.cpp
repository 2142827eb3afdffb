// Distributions that lie: a files.1 whose table does not describe its
// members, a self-extracting setup.exe whose trailer points past itself or
// says it carries nothing. Each run takes the failure path with the
// reader's message before anything is written: no installed file, no
// installation key.

#include <gtest/gtest.h>

#include <functional>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TFileHeader.h"
#include "archive/cmp_TSelfExtractTrailer.h"
#include "paths/cmp_TQrvlRegistry.h"
#include "support_install_host.h"
#include "test_support/machine_files.h"
#include "vcl/files/file_routines.h"

namespace {

const char kTrailerMessage[] =
    "Could not read the extraction info from the archive file C:\\dist\\setup.exe when trying to find the correct "
    "offset into the self extracting file";

// Reads the four bytes at `at` as a little-endian number, low byte first, so bytes 01 02 00 00
// give 513; the caller must make sure `at + 4` is within `bytes`, and values above 0x7FFFFFFF come
// back negative.
int32_t Le32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return int32_t(value);
}

// Takes `bytes` by value and returns the altered copy, so each case derives its lie from the same
// good archive; it is the inverse of Le32, so `Le32(WithLe32(b, at, v), at)` is `v`.
std::string WithLe32(std::string bytes, size_t at, int32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = char(uint32_t(value) >> (8 * i));
    return bytes;
}

// The files.1 the build's pass writes for install_tree.txt.
std::string GoodArchive() {
    // Loading the tree on a fresh machine writes C:\dist\files.1, whose bytes are read back as the
    // untouched archive every case starts from.
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt");
    return testsupport::MachineFileBytes("C:\\dist\\files.1");
}

// Sub-keys of the installation keys' root.
int InstallKeys() {
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    // A root that cannot be opened counts as zero keys, which is the result the refused runs
    // expect.
    if (!registry.OpenKeyReadOnly("\\SOFTWARE\\TARN\\Install")) return 0;
    std::vector<std::string> names;
    registry.GetKeyNames(names);
    return int(names.size());
}

// One refused distribution: the trace label, the command line, the function that writes the lying
// files from the good archive, and the text expected after "ShowException: ".
struct Hostile {
    const char* what;
    std::vector<std::string> arguments;
    std::function<void(const std::string& good)> place;  // lays out C:\dist
    const char* message;
};

// The second member's header starts where the first one's next header
// position says.
size_t SecondHeader(const std::string& archive) { return size_t(Le32(archive, 5 + 128)); }

}  // namespace

TEST(HostileDistribution, IsRefusedWithItsReadersMessageBeforeAnythingIsWritten) {
    const std::string good = GoodArchive();
    // Turns a byte rewrite of the good archive into a placer that writes the rewritten bytes as
    // C:\dist\files.1.
    const auto files1 = [](std::function<std::string(const std::string&)> lie) {
        return [lie](const std::string& archive) { testsupport::PlaceBytes(lie(archive), "C:\\dist\\files.1"); };
    };
    // setup.exe: a loader, setup.1 (any archive) and files.1, then the
    // trailer, whose positions `lie` may change.
    const auto setupExe = [](std::function<void(TSelfExtractTrailer&)> lie) {
        return [lie](const std::string& archive) {
            testsupport::PlaceBytes("LOADER", "C:\\dist\\setup.exe");
            testsupport::PlaceBytes(archive, "C:\\build\\setup.1");
            testsupport::PlaceBytes(archive, "C:\\build\\files.1");
            TSelfExtractTrailer trailer =
                AppendSelfExtractArchives("C:\\dist\\setup.exe", "C:\\build\\setup.1", "C:\\build\\files.1");
            // The file is read after appending but before `lie` runs, so its trailer still holds
            // the true positions.
            const std::string exe = testsupport::MachineFileBytes("C:\\dist\\setup.exe");
            lie(trailer);
            const TSelfExtractTrailerBytes bytes = EncodeSelfExtractTrailer(trailer);
            // Drops the last 56 bytes, the trailer the append wrote, and appends the re-encoded
            // altered trailer, so only the positions lie while the appended archives stay intact.
            testsupport::PlaceBytes(exe.substr(0, exe.size() - 56) + std::string(bytes.begin(), bytes.end()),
                                    "C:\\dist\\setup.exe");
        };
    };
    const std::vector<std::string> fromDist = {"-sC:\\dist"};
    // With -e the reader must locate setup.1 and files.1 through the trailer of setup.exe; without
    // it, files.1 is read straight from C:\dist.
    const std::vector<std::string> selfExtracting = {"-sC:\\dist", "-esetup.exe"};
    const Hostile cases[] = {
        {"a count beyond the table", fromDist,
         files1([](const std::string& a) { return WithLe32(a, 0, 3); }), kCorruptArchiveMessage},
        {"the second member's data past the end", fromDist,
         files1([](const std::string& a) {
             const size_t h = SecondHeader(a);
             // Both fields of the second header are moved beyond the file: for a 1000-byte
             // archive, h + 136 becomes 1100 and h + 20 becomes 1120.
             return WithLe32(WithLe32(a, h + 136, int32_t(a.size()) + 100), h + 20, int32_t(a.size()) + 120);
         }),
         kCorruptArchiveMessage},
        {"the second member's compressed size", fromDist,
         files1([](const std::string& a) {
             const size_t h = SecondHeader(a);
             // Adds 7 to the value at h + 140, so the second member's stated compressed size no
             // longer matches its bytes.
             return WithLe32(a, h + 140, Le32(a, h + 140) + 7);
         }),
         kCorruptArchiveMessage},
        {"the first member running into the second", fromDist,
         files1([](const std::string& a) { return WithLe32(a, 5 + 20, int32_t(SecondHeader(a))); }),
         kCorruptArchiveMessage},
        {"files.1 past the end of setup.exe", selfExtracting,
         setupExe([](TSelfExtractTrailer& t) { t.Files1End += 1000; }), kTrailerMessage},
        {"setup.1 before the start of setup.exe", selfExtracting,
         setupExe([](TSelfExtractTrailer& t) { t.Setup1Start = -5; }), kTrailerMessage},
        {"a trailer that says nothing is appended", selfExtracting,
         setupExe([](TSelfExtractTrailer& t) { t = TSelfExtractTrailer{}; }), kTrailerMessage},
        {"no trailer at all", selfExtracting,
         [](const std::string&) { testsupport::PlaceBytes("LOADER", "C:\\dist\\setup.exe"); }, kTrailerMessage},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        // A new machine for each case, so files and keys from one case cannot hide a write by the
        // next.
        SetupOnMachine setup("98", c.arguments);
        // The lying files are placed before Load, so the reader meets them on its first read.
        c.place(good);
        setup.Load("install_tree.txt", false);
        setup.host.Activate(setup.form);
        EXPECT_EQ(setup.host.exitCode, 1);
        EXPECT_TRUE(setup.host.Logged(std::string("ShowException: ") + c.message)) << setup.host.log.front();
        // Neither the installation folder nor any key under the root may exist, which shows the
        // refusal came before the first write.
        EXPECT_FALSE(DirectoryExists("C:\\Program Files\\App"));
        EXPECT_EQ(InstallKeys(), 0) << "no installation key";
    }
}
