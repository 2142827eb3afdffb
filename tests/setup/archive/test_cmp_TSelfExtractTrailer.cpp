// The trailer of a self-extracting setup.exe: its bytes, the archives
// appended to the loader and read back through the trailer by the engine,
// with Python's zlib inflating the members; the trailer of the loader
// alone; short files; trailers whose positions lie.

#include <gtest/gtest.h>

#include "archive/cmp_TQrvlCompress.h"
#include "archive/cmp_TSelfExtractTrailer.h"
#include "support_archive.h"
#include "test_support/fresh_machine.h"

using archivetest::Contents;
using archivetest::Le32;
using archivetest::Place;

namespace {

// Returns the message of an IESelfExtractTrailer thrown by the action, or an empty string when it
// returns normally; exceptions of other types pass through to the test.
std::string TrailerMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const IESelfExtractTrailer& e) {
        return e.what();
    }
    return "";
}

// 18 characters and 5000 more bytes give a loader of 5018 bytes, so setup.1 starts at offset 5018
// in the appended exe.
const std::string kLoader = "MZ loader program " + std::string(5000, '\x90');

}  // namespace

class SelfExtract : public ::testing::Test {
protected:
    // Each test starts with two one-member archives in the build folder and a setup.exe that holds
    // only the loader.
    void SetUp() override {
        program = archivetest::MixedBytes(70000, 41);
        help = archivetest::MixedBytes(30000, 42);
        Place(program, "C:\\src\\QuilleryInstall.exe");
        Place(help, "C:\\src\\help.hlp");
        MakeArchive("C:\\build\\setup.1", "C:\\src\\QuilleryInstall.exe");
        MakeArchive("C:\\build\\files.1", "C:\\src\\help.hlp");
        Place(kLoader, "C:\\build\\setup.exe");
    }
    static void MakeArchive(const std::string& archive, const std::string& member) {
        TQrvlCompress engine(nullptr);
        engine.SetCompressedFile(archive);
        engine.FilesToProcess()->Add(member);
        engine.AddFiles(lzcOverwrite, 1);
    }
    // The member `name` of the archive at `offset` of `file`, inflated by
    // Python's zlib from the bytes the engine's table points at.
    static std::string MemberThroughPython(const std::string& file, int32_t offset, const std::string& name) {
        TQrvlCompress engine(nullptr);
        engine.SetCompressedFile(file);
        engine.SetOffset(offset);
        engine.MemberCount();  // the table, read
        const TFileHeaderRecord h = engine.GetFileStats(engine.Headers().FindByName(name)).Header;
        // DataStart counts from the start of the archive, so the archive's offset in the file is
        // added before cutting out the compressed bytes.
        return archivetest::PythonInflate(Contents(file).substr(size_t(offset + h.DataStart), size_t(h.CompressedSize)));
    }

    testsupport::FreshMachine machine;
    std::string program, help;
};

TEST_F(SelfExtract, TheTrailersBytes) {
    TSelfExtractTrailer t;
    t.Signature = kSelfExtracting;
    t.Setup1Start = 0x01020304;
    t.Setup1End = 0x05060708;
    // A negative value and the largest int32 check the sign and the full width of the stored
    // fields.
    t.Files1Start = -2;
    t.Files1End = 0x7FFFFFFF;
    const TSelfExtractTrailerBytes b = EncodeSelfExtractTrailer(t);
    const std::string bytes(b.begin(), b.end());
    EXPECT_EQ(bytes.substr(0, 16), std::string("\x0eSELFEXTRACTING\0", 16));
    // The four positions follow as little-endian int32: 0x01020304 is stored as 04 03 02 01, and
    // -2 as fe ff ff ff.
    EXPECT_EQ(bytes.substr(16, 16), std::string("\x04\x03\x02\x01\x08\x07\x06\x05\xfe\xff\xff\xff\xff\xff\xff\x7f", 16));
    // The trailer is 56 bytes: the 16-byte signature field, 16 bytes of positions and 24 zero
    // bytes.
    EXPECT_EQ(bytes.substr(32), std::string(24, '\0'));
    EXPECT_EQ(DecodeSelfExtractTrailer(b), t);
}

TEST_F(SelfExtract, ArchivesAppendedToTheLoaderAreFoundThroughTheTrailer) {
    const std::string setup1 = Contents("C:\\build\\setup.1"), files1 = Contents("C:\\build\\files.1");
    const TSelfExtractTrailer t =
        AppendSelfExtractArchives("C:\\build\\setup.exe", "C:\\build\\setup.1", "C:\\build\\files.1");
    const std::string exe = Contents("C:\\build\\setup.exe");
    // The exe grows by both archives and the 56-byte trailer, with nothing between them.
    ASSERT_EQ(exe.size(), kLoader.size() + setup1.size() + files1.size() + 56);
    EXPECT_EQ(exe.substr(0, kLoader.size()), kLoader);
    EXPECT_EQ(t.Setup1Start, int32_t(kLoader.size()));
    // The end positions are inclusive: with the 5018-byte loader, setup.1 ends at 5018 plus its
    // size minus 1.
    EXPECT_EQ(t.Setup1End, int32_t(kLoader.size() + setup1.size() - 1));
    EXPECT_EQ(t.Files1Start, t.Setup1End + 1);
    // Files1End is the last byte before the trailer, which starts at size minus 56.
    EXPECT_EQ(t.Files1End, int32_t(exe.size()) - 57);
    EXPECT_EQ(exe.substr(size_t(t.Setup1Start), setup1.size()), setup1);
    EXPECT_EQ(exe.substr(size_t(t.Files1Start), files1.size()), files1);
    EXPECT_EQ(exe.substr(exe.size() - 56, 15), "\x0eSELFEXTRACTING");
    // The first position field begins 16 bytes into the trailer, right after the signature field.
    EXPECT_EQ(Le32(exe, exe.size() - 56 + 16), t.Setup1Start);
    EXPECT_EQ(ReadSelfExtractTrailer("C:\\build\\setup.exe"), t);
    EXPECT_TRUE(TrailerFitsFile(t, int64_t(exe.size())));
    // Both archives stay in the build folder as well.
    EXPECT_EQ(Contents("C:\\build\\setup.1"), setup1);

    EXPECT_EQ(MemberThroughPython("C:\\build\\setup.exe", t.Setup1Start, "C:\\src\\QuilleryInstall.exe"), program);
    EXPECT_EQ(MemberThroughPython("C:\\build\\setup.exe", t.Files1Start, "C:\\src\\help.hlp"), help);
    // Extraction also works with the engine pointed at the offset of files.1 inside the exe.
    TQrvlCompress engine(nullptr);
    engine.SetCompressedFile("C:\\build\\setup.exe");
    engine.SetOffset(t.Files1Start);
    engine.SetExtractDirectory("C:\\out");
    engine.FilesToProcess()->Add("C:\\src\\help.hlp");
    engine.ExtractFiles();
    EXPECT_EQ(Contents("C:\\out\\help.hlp"), help);
}

TEST_F(SelfExtract, WithoutFilesOneNothingFollowsSetupOne) {
    // none.1 does not exist, so the trailer gets zero positions for it and setup.1 runs up to the
    // trailer.
    const TSelfExtractTrailer t = AppendSelfExtractArchives("C:\\build\\setup.exe", "C:\\build\\setup.1", "C:\\build\\none.1");
    const std::string exe = Contents("C:\\build\\setup.exe");
    EXPECT_EQ(t.Files1Start, 0);
    EXPECT_EQ(t.Files1End, 0);
    EXPECT_EQ(t.Setup1End, int32_t(exe.size()) - 57);
    EXPECT_TRUE(TrailerFitsFile(t, int64_t(exe.size())));
}

TEST_F(SelfExtract, TheLoaderAloneCarriesANotSelfExtractTrailer) {
    AppendNotSelfExtractTrailer("C:\\build\\setup.exe");
    const std::string exe = Contents("C:\\build\\setup.exe");
    ASSERT_EQ(exe.size(), kLoader.size() + 56);
    // 1 length byte, 14 characters and 41 zero bytes fill the 56 bytes, so all positions read back
    // as zero, as in a default trailer.
    EXPECT_EQ(exe.substr(kLoader.size()), std::string("\x0eNOTSELFEXTRACT") + std::string(41, '\0'));
    const TSelfExtractTrailer t = ReadSelfExtractTrailer("C:\\build\\setup.exe");
    EXPECT_FALSE(t.SelfExtracting());
    EXPECT_EQ(t, TSelfExtractTrailer());
}

TEST_F(SelfExtract, UnreadableAndUnwritableFiles) {
    const std::string unreadable = "Could not read the extraction info from the archive file %s when trying to find "
                                   "the correct offset into the self extracting file";
    const auto readMessage = [&](const std::string& file) {
        std::string m = unreadable;
        return m.replace(m.find("%s"), 2, file);
    };
    // 55 bytes are one short of a trailer and fail the same way as a missing file.
    Place(std::string(55, 'x'), "C:\\build\\short.exe");
    EXPECT_EQ(TrailerMessage([] { ReadSelfExtractTrailer("C:\\build\\short.exe"); }), readMessage("C:\\build\\short.exe"));
    EXPECT_EQ(TrailerMessage([] { ReadSelfExtractTrailer("C:\\build\\none.exe"); }), readMessage("C:\\build\\none.exe"));
    Place(std::string(56, 'x'), "C:\\build\\exact.exe");
    // The leading byte here is not 14, yet the signature comes back as 14 characters.
    EXPECT_EQ(ReadSelfExtractTrailer("C:\\build\\exact.exe").Signature, std::string(14, 'x'));  // not examined

    EXPECT_EQ(TrailerMessage([] { AppendNotSelfExtractTrailer("C:\\build\\none.exe"); }),
              "Cannot add the self-extract info header to C:\\build\\none.exe");
    EXPECT_EQ(TrailerMessage([] {
                  AppendSelfExtractArchives("C:\\build\\setup.exe", "C:\\build\\missing.1", "C:\\build\\files.1");
              }),
              "Cannot create the self-extracting exe because C:\\build\\missing.1 could not be loaded onto "
              "C:\\build\\setup.exe");
}

TEST(SelfExtractTrailer, PositionsThatLieDoNotFitTheFile) {
    // A file of 1000 bytes: the trailer starts at 944.
    struct Case {
        // Start and end positions of setup.1 and files.1, inclusive, as in the trailer.
        int32_t s1, e1, s2, e2;
        bool fits;
    } cases[] = {
        {100, 943, 0, 0, true},    {100, 500, 501, 943, true}, {0, 500, 0, 0, false},    // no loader before it
        {100, 944, 0, 0, false},   {500, 100, 0, 0, false},    {100, 500, 600, 943, false},  // a gap
        {100, 500, 501, 944, false}, {100, 500, 501, 400, false}, {-5, 500, 0, 0, false},
        {100, 500, 0, 943, false},
    };
    // In a file of 1000 bytes the trailer starts at 944, so an archive must end at 943. The cases
    // cover a start at 0, an end on the trailer, ends before starts, a gap between the archives, a
    // negative start, and a files.1 end without a start.
    for (const Case& c : cases) {
        TSelfExtractTrailer t;
        t.Signature = kSelfExtracting;
        t.Setup1Start = c.s1;
        t.Setup1End = c.e1;
        t.Files1Start = c.s2;
        t.Files1End = c.e2;
        EXPECT_EQ(TrailerFitsFile(t, 1000), c.fits) << c.s1 << " " << c.e1 << " " << c.s2 << " " << c.e2;
    }
}
