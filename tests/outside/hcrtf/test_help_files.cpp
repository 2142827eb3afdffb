// The help file's smaller internal files byte for byte, and the file system
// that holds them, as a reader finds them.

#include <gtest/gtest.h>

#include "context_hash.h"
#include "file_system.h"
#include "font_file.h"
#include "hlp_bytes.h"
#include "index_files.h"
#include "picture_file.h"
#include "system_file.h"

using hlptest::Bytes;
using hlptest::U16;
using hlptest::U32;
using hlptest::Z;

namespace {

// Every tree below has this many header bytes before its first page. A leaf's entry count is the
// U16 at leaf + 2, and its entries begin at leaf + 8.
constexpr size_t kTreeHeader = 38;

TEST(SystemFile, HeaderRecordsAndTheMainWindow) {
    hlp::TSystemInfo info;
    info.title = "Guide";
    info.contentsFile = "guide.cnt";
    info.contentsTopic = 0x8012;
    info.time = 0x01020304;
    hlp::TWindowDefinition window;
    window.name = "main";
    window.left = 120;
    window.top = -5;
    window.width = 640;
    window.height = 480;
    window.scrollingColor = 0xF0FFFF;
    window.nonScrollingColor = 0xC0C0C0;
    info.window = window;
    const std::string bytes = hlp::SystemFileBytes(info);
    // The 12-byte header carries the time 0x01020304 little-endian as 4, 3, 2, 1. Each record that
    // follows is a U16 type, a U16 length, then the data: the title is type 1, length 6,
    // "Guide\0".
    std::string expected = Bytes({0x6C, 0x03, 33, 0, 1, 0, 4, 3, 2, 1, 0, 0});
    expected += Bytes({1, 0, 6, 0}) + std::string("Guide\0", 6);
    // The contents topic 0x8012 is record type 3, four bytes little-endian.
    expected += Bytes({3, 0, 4, 0, 0x12, 0x80, 0, 0});
    // Window record, type 6, 90 bytes. The name is padded to 9 bytes. left 120 is 78 00, top -5 is
    // FB FF, width 640 is 80 02 and height 480 is E0 01. The colours are written low byte first:
    // 0xF0FFFF becomes FF FF F0 00.
    expected += Bytes({6, 0, 90, 0, 0x7A, 0x03}) + std::string(10, '\0') + std::string("main", 4) + std::string(5, '\0') +
                std::string(51, '\0') + Bytes({120, 0, 0xFB, 0xFF, 0x80, 0x02, 0xE0, 0x01, 0, 0}) +
                Bytes({0xFF, 0xFF, 0xF0, 0, 0xC0, 0xC0, 0xC0, 0});
    expected += Bytes({9, 0, 10, 0, 0x09, 0x04, 0, 0, 0, 0, 0, 0, 0, 0});
    // The contents file name is record 10, ten bytes with its closing zero.
    expected += Bytes({10, 0, 10, 0}) + std::string("guide.cnt\0", 10);
    expected += Bytes({11, 0, 2, 0, 0, 0});
    EXPECT_EQ(bytes, expected);

    // Without a size the reader keeps its own; without colours its own too.
    info.window = hlp::TWindowDefinition{"main", "", {}, {}, {}, {}, {}, {}};
    info.contentsFile.clear();
    info.contentsTopic.reset();
    const std::string plain = hlp::SystemFileBytes(info);
    std::vector<uint32_t> types;
    // Walks the records from offset 12. Each step skips the 4-byte record head plus its stated
    // length: the title record moves `at` by 4 + 6 = 10.
    for (size_t at = 12; at + 4 <= plain.size(); at += 4 + U16(plain, at + 2)) {
        types.push_back(U16(plain, at));
        if (types.back() == 6) {
            EXPECT_EQ(U16(plain, at + 4), 0x0002u) << "only the name is given";
        }
    }
    // Without a contents file and topic, records 3 and 10 drop out, and the window record stays
    // with only its name.
    EXPECT_EQ(types, (std::vector<uint32_t>{1, 6, 9, 11}));
}

TEST(FontFile, FacesAndDescriptors) {
    hlp::TFontTable fonts;
    hlp::TCharFormat plain;
    hlp::TCharFormat heading;
    heading.face = "Times New Roman";
    heading.family = hlp::TFontFamily::Roman;
    heading.halfPoints = 32;
    heading.bold = heading.italic = heading.underline = heading.strike = heading.doubleUnderline = heading.smallCaps = true;
    heading.color = 0x800000;  // dark blue
    hlp::TCharFormat big = plain;
    big.halfPoints = 400;
    // Descriptor returns the index of an equal format already in the table, or adds the format. So
    // plain is 0, heading 1, plain again 0 and big 2.
    EXPECT_EQ(fonts.Descriptor(plain), 0);
    EXPECT_EQ(fonts.Descriptor(heading), 1);
    EXPECT_EQ(fonts.Descriptor(plain), 0);
    EXPECT_EQ(fonts.Descriptor(big), 2);
    const std::string bytes = fonts.Bytes();
    // The header gives 2 faces and 3 descriptors. The faces start at 8, right after the header,
    // and the descriptors at 8 + 2 × 32 = 72.
    std::string expected = Bytes({2, 0, 3, 0, 8, 0, 72, 0});
    // Each face is padded with zeros to 32 bytes: "Arial" is 5 bytes plus 27.
    expected += std::string("Arial") + std::string(27, '\0') + "Times New Roman" + std::string(17, '\0');
    // Each descriptor is 11 bytes. Plain gets 24 half points and face 0. Heading has six
    // attributes set and 0x3F in its first byte, with 32 half points and face 1.
    expected += Bytes({0x00, 24, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    expected += Bytes({0x3F, 32, 2, 1, 0, 0, 0, 0x80, 0, 0, 0});
    // 400 half points do not fit the size byte and are stored as 255.
    expected += Bytes({0x00, 255, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(bytes, expected);
    // Even an empty table writes the header, one face and one descriptor: 8 + 32 + 11 bytes.
    EXPECT_EQ(hlp::TFontTable().Bytes().size(), 8u + 32 + 11) << "an empty table still has one font";
}

TEST(IndexFiles, ContextInSignedHashOrderTitlesAndMergedKeywords) {
    std::vector<hlp::TTopic> topics(3);
    topics[0].ids = {"Overview"};  // a negative hash
    topics[0].title = "Overview";
    topics[0].keywords = {"start", "Index"};
    topics[1].ids = {"a", "T1"};
    topics[1].title = "Second";
    topics[1].keywords = {"index", "zeta"};
    // "A" hashes to 17, like "a", and the two IDs differ only in case. The earlier topic keeps the
    // hash, and no problem is raised.
    topics[2].ids = {"A"};  // the same hash as "a": the first one keeps it
    const std::vector<uint32_t> offsets = {0, 0x40, 0x8000};
    const hlp::TIndexFiles files = hlp::BuildIndexFiles(topics, offsets);
    EXPECT_TRUE(files.problems.empty()) << "IDs equal ignoring case are the same topic ID";
    // |CONTEXT: Overview (negative), a (17), T1 (1549).
    ASSERT_EQ(U16(files.context, 0), 0x293Bu);
    EXPECT_EQ(Z(files.context, 6), "L4");
    const size_t leaf = kTreeHeader;
    // Three entries remain: Overview, a and T1, since "A" was dropped.
    EXPECT_EQ(U16(files.context, leaf + 2), 3u);
    // Each entry is an 8-byte pair of a hash and a topic offset, ordered by the hash read as
    // signed. Overview's negative hash comes first, then a (17) and T1 (36 × 43 + 1 = 1549 =
    // 0x060D), both at offset 0x40.
    EXPECT_EQ(files.context.substr(leaf + 8, 24),
              Bytes({0x3D, 0x8E, 0x10, 0x98, 0, 0, 0, 0, 17, 0, 0, 0, 0x40, 0, 0, 0, 0x0D, 0x06, 0, 0, 0x40, 0, 0, 0}));
    EXPECT_EQ(static_cast<int32_t>(U32(files.context, leaf + 8)), hlp::ContextHash("Overview"));
    // |TTLBTREE: offsets and titles.
    EXPECT_EQ(Z(files.titles, 6), "Lz");
    // Each title entry is a topic offset and a zero-terminated title. Topic 2 has no title, so it
    // keeps offset 0x8000 with an empty string.
    const std::string titles = Bytes({0, 0, 0, 0}) + std::string("Overview\0", 9) + Bytes({0x40, 0, 0, 0}) +
                               std::string("Second\0", 7) + Bytes({0, 0x80, 0, 0}) + std::string(1, '\0');
    EXPECT_EQ(files.titles.substr(leaf + 8, titles.size()), titles);
    // |KWBTREE: Index (twice), start, zeta; |KWDATA their topics; |KWMAP one leaf.
    EXPECT_EQ(Z(files.keywords, 6), "F24");
    EXPECT_EQ(U16(files.keywords, leaf + 2), 3u);
    // Keywords "Index" and "index" merge under the first spelling. Each entry is a name, a U16
    // count and a U32 offset into |KWDATA: Index has 2 topics at 0, start 1 at 8, zeta 1 at 12.
    EXPECT_EQ(files.keywords.substr(leaf + 8, 36), std::string("Index\0", 6) + Bytes({2, 0, 0, 0, 0, 0}) +
                                                       std::string("start\0", 6) + Bytes({1, 0, 8, 0, 0, 0}) +
                                                       std::string("zeta\0", 5) + Bytes({1, 0, 12, 0, 0, 0, 0}));
    // |KWDATA holds four bytes per topic offset: 0 and 0x40 for Index, 0 for start, 0x40 for zeta.
    EXPECT_EQ(files.keywordData, Bytes({0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0}));
    EXPECT_EQ(files.keywordMap, Bytes({1, 0, 0, 0, 0, 0, 0, 0}));

    topics[2].ids = {"Overview"};
    topics[2].keywords.clear();
    topics[0].keywords.clear();
    topics[1].keywords.clear();
    // When no topic has a keyword, the keyword tree comes out empty.
    EXPECT_TRUE(hlp::BuildIndexFiles(topics, offsets).keywords.empty());
}

TEST(PictureFile, BitmapsBecomeStoredPictures) {
    // A 2 x 2 bitmap of 8 bits with two colours, bottom row first.
    auto bmp = [](int32_t height) {
        // The file header leaves the size fields zero; the pixel data begins at byte 62.
        std::string file = "BM" + Bytes({0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0});
        // A 40-byte info header and width 2. A negative height means rows stored top first, as in
        // any BMP.
        file += Bytes({40, 0, 0, 0, 2, 0, 0, 0}) +
                Bytes({height & 0xFF, (height >> 8) & 0xFF, (height >> 16) & 0xFF, (height >> 24) & 0xFF});
        // One plane, 8 bits per pixel, compression 0, an image size of 8 and 2 colours used.
        file += Bytes({1, 0, 8, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0});
        file += Bytes({0xFF, 0, 0, 0, 0, 0xFF, 0, 0});  // blue, green
        // Each row of two one-byte pixels is padded to 4 bytes.
        file += Bytes({0, 1, 0, 0, 1, 0, 0, 0});        // rows of 4 bytes
        return file;
    };
    std::string problem;
    const auto picture = hlp::PictureFileBytes(bmp(2), problem);
    ASSERT_TRUE(picture) << problem;
    const std::string head = Bytes({6, 0, 192, 0, 192, 0, 2, 16, 4, 0, 4, 0, 4, 0, 0, 0, 16, 0, 0, 0});
    // The pixel offset is the 20-byte head, the 8 bytes that hold this offset and the next, and
    // the 8-byte palette: 36.
    const uint32_t pixels = static_cast<uint32_t>(head.size() + 8 + 8);
    EXPECT_EQ(*picture, Bytes({0x6C, 0x50, 1, 0, 8, 0, 0, 0}) + head + Bytes({static_cast<int>(pixels), 0, 0, 0, 0, 0, 0, 0}) +
                            Bytes({0xFF, 0, 0, 0, 0, 0xFF, 0, 0}) + Bytes({0, 1, 0, 0, 1, 0, 0, 0}));
    const auto topDown = hlp::PictureFileBytes(bmp(-2), problem);
    ASSERT_TRUE(topDown);
    // For a top-down source, the writer reverses the rows so the bottom row comes first.
    EXPECT_EQ(topDown->substr(topDown->size() - 8), Bytes({1, 0, 0, 0, 0, 1, 0, 0})) << "rows turned bottom first";

    std::string compressed = bmp(2);
    // Byte 30 is the compression field: 14 bytes of file header plus 16 into the info header.
    compressed[30] = 1;
    std::string cut = bmp(2);
    // Three bytes short, so the pixel rows are incomplete.
    cut.resize(cut.size() - 3);
    // A non-BMP, a compressed bitmap and a truncated one must each be refused with a problem text.
    for (const std::string& bad : {std::string("GIF89a"), compressed, cut}) {
        problem.clear();
        EXPECT_FALSE(hlp::PictureFileBytes(bad, problem));
        EXPECT_FALSE(problem.empty());
    }
}

TEST(FileSystem, HeaderFilesAndTheDirectory) {
    hlp::THelpFileSystem files;
    files.Add("|TOPIC", "abc");
    files.Add("|SYSTEM", "xy");
    const std::string bytes = files.Bytes();
    // Header; |SYSTEM and |TOPIC in name order, each behind its 9-byte header; the directory.
    EXPECT_EQ(bytes.substr(0, 4), Bytes({0x3F, 0x5F, 0x03, 0x00}));
    EXPECT_EQ(U32(bytes, 8), 0xFFFFFFFFu);
    EXPECT_EQ(U32(bytes, 12), bytes.size());
    // The files follow the 16-byte header in name order. Each has a 9-byte header whose first U32
    // is the 9 header bytes plus the data and whose second is the data length, so |SYSTEM's is 11,
    // 2. |TOPIC's header then starts at 16 + 11 = 27, with 12, 3, and the directory at 27 + 12 =
    // 39.
    EXPECT_EQ(bytes.substr(16, 11), Bytes({11, 0, 0, 0, 2, 0, 0, 0, 0}) + "xy");
    EXPECT_EQ(bytes.substr(27, 12), Bytes({12, 0, 0, 0, 3, 0, 0, 0, 0}) + "abc");
    const uint32_t directory = U32(bytes, 4);
    ASSERT_EQ(directory, 39u);
    // The directory gets the same header: its first U32 is its tree's length plus 9.
    EXPECT_EQ(U32(bytes, directory), U32(bytes, directory + 4) + 9);
    EXPECT_EQ(bytes[directory + 8], 4);
    const std::string tree = bytes.substr(directory + 9);
    EXPECT_EQ(U16(tree, 2), 0x0402u);
    EXPECT_EQ(U16(tree, 4), 0x0400u);
    // The directory's leaf pairs each zero-terminated name with its file's offset: |SYSTEM at 16,
    // |TOPIC at 27.
    EXPECT_EQ(tree.substr(kTreeHeader + 8, 23),
              std::string("|SYSTEM\0", 8) + Bytes({16, 0, 0, 0}) + std::string("|TOPIC\0", 7) + Bytes({27, 0, 0, 0}));
}

}  // namespace
