// Finding and reading the version resource of real PE images (made by the
// MinGW-w64 tools, fixtures/make_fixtures.sh), compared field by field with
// what pefile reads from the same files; images without one, and damaged
// images, fail cleanly.

#include <gtest/gtest.h>

#include "test_support/temp_dir.h"
#include "support_version.h"
#include "win32/errors.h"
#include "win32/version/find_version_block.h"
#include "win32/version/pe_version_resource.h"
#include "win32/version/version_block.h"
#include "win32/version/version_block_writer.h"

using namespace win32;
using versiontest::AsBytes;
using versiontest::Fixture;

namespace {

// Reads the whole fixture file into a string, which AsBytes then views as bytes.
std::string ReadFixture(const std::string& name) { return testsupport::ReadHostFile(Fixture(name)); }

// Writes `value` little-endian, low byte first, over the four bytes at `offset`; the caller must
// keep offset + 4 within `bytes`.
void Put32(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (8 * i));
}

// Reads four bytes little-endian by starting at the highest byte and shifting each lower one in;
// bytes 01 02 03 04 give 0x04030201.
uint32_t Get32(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint8_t(bytes[offset + i]);
    return value;
}

}  // namespace

// Runs the pefile comparison once for each fixture name given to INSTANTIATE_TEST_SUITE_P below.
class PeFixture : public testing::TestWithParam<const char*> {};

TEST_P(PeFixture, ReadsWhatPefileReads)
{
    const std::string image = ReadFixture(GetParam());
    const versiontest::PefileReport pefile = versiontest::RunPefile(Fixture(GetParam()));
    ASSERT_TRUE(pefile.hasVersion);

    // FindPeVersionResource returns the block's file offset and size, which must match where
    // pefile finds the same resource.
    const VersionBlockLocation found = FindPeVersionResource(AsBytes(image));
    ASSERT_EQ(found.error, ERROR_SUCCESS);
    EXPECT_EQ(found.offset, pefile.offset);
    EXPECT_EQ(found.size, pefile.size);
    // Only the located bytes are parsed, so a block that reads past its own size fails here rather
    // than reading into the rest of the image.
    const std::optional<VersionBlock> block = VersionBlock::Parse(AsBytes(image).subspan(found.offset, found.size));
    ASSERT_TRUE(block);

    const std::optional<VS_FIXEDFILEINFO> fixed = block->FixedFileInfo();
    ASSERT_TRUE(fixed);
    // The names must equal the keys pefile reports, because `at` throws when a key is missing.
    const std::pair<const char*, uint32_t> fields[] = {
        {"Signature", fixed->dwSignature},       {"StrucVersion", fixed->dwStrucVersion},
        {"FileVersionMS", fixed->dwFileVersionMS}, {"FileVersionLS", fixed->dwFileVersionLS},
        {"ProductVersionMS", fixed->dwProductVersionMS}, {"ProductVersionLS", fixed->dwProductVersionLS},
        {"FileFlagsMask", fixed->dwFileFlagsMask}, {"FileFlags", fixed->dwFileFlags},
        {"FileOS", fixed->dwFileOS},             {"FileType", fixed->dwFileType},
        {"FileSubtype", fixed->dwFileSubtype},   {"FileDateMS", fixed->dwFileDateMS},
        {"FileDateLS", fixed->dwFileDateLS},
    };
    // With the counts equal and every name found by `at`, pefile reports no fixed field that this
    // table leaves out.
    ASSERT_EQ(pefile.fixed.size(), std::size(fields));
    for (const auto& [name, ours] : fields)
        EXPECT_EQ(ours, pefile.fixed.at(name)) << name;

    ASSERT_FALSE(pefile.strings.empty());
    for (const versiontest::PefileString& s : pefile.strings) {
        // Each pefile string is looked up by its path, the table name and then the key, under
        // StringFileInfo.
        const VersionNode* node = block->Find("\\StringFileInfo\\" + s.table + "\\" + s.key);
        ASSERT_TRUE(node) << s.table << " " << s.key;
        // Both sides are compared as hex of UTF-16 code units, so non-ASCII text must match unit
        // for unit.
        EXPECT_EQ(versiontest::Utf16Hex(block->Text(*node)), s.utf16Hex) << s.table << " " << s.key;
    }
    // pefile keeps only the last pair of the translation list.
    ASSERT_EQ(pefile.translations.size(), 1u);
    // The list is read in full, but only its last pair can be checked against pefile.
    const std::vector<VersionTranslation> translations = block->Translations();
    ASSERT_FALSE(translations.empty());
    EXPECT_EQ(translations.back().language, pefile.translations[0].first);
    EXPECT_EQ(translations.back().codePage, pefile.translations[0].second);
}

// Each test of PeFixture runs once on the 64-bit and once on the 32-bit fixture.
INSTANTIATE_TEST_SUITE_P(Images, PeFixture, testing::Values("quill64.exe", "driver32.exe"));

// Goes through FindVersionBlock and checks every translation pair in order, which the pefile
// comparison cannot do.
TEST(PeVersionResource, KnowsBothImageKindsAndTheWholeTranslationList)
{
    // Each pair is language, then code page; quill64.exe carries three and driver32.exe one.
    const std::pair<const char*, std::vector<VersionTranslation>> cases[] = {
        {"quill64.exe", {{0x0409, 1252}, {0x0809, 1252}, {0x0407, 1252}}},
        {"driver32.exe", {{0x0409, 1200}}},
    };
    for (const auto& [name, translations] : cases) {
        const std::string image = ReadFixture(name);
        const VersionBlockLocation found = FindVersionBlock(AsBytes(image));
        ASSERT_EQ(found.error, ERROR_SUCCESS) << name;
        const std::optional<VersionBlock> block = VersionBlock::Parse(AsBytes(image).subspan(found.offset, found.size));
        ASSERT_TRUE(block) << name;
        EXPECT_EQ(block->Translations(), translations) << name;
    }
}

// Builds a block from these contents and requires it to equal, byte for byte, the block found in
// driver32.exe.
TEST(PeVersionResource, OurWriterLaysOutABlockAsTheResourceCompilerDoes)
{
    VersionBlockContents contents;
    // The high half holds the first number and the low half the second, so 4 and 10 give
    // 0x0004000A.
    contents.fixed.dwFileVersionMS = 0x00040000 | 10;
    // 1998 in the high half and 65535 in the low half give 0x07CEFFFF.
    contents.fixed.dwFileVersionLS = 1998u << 16 | 65535;
    contents.fixed.dwProductVersionMS = 0x00040000 | 10;
    contents.fixed.dwFileFlags = 0x21;
    contents.fixed.dwFileOS = VOS__WINDOWS32;
    contents.fixed.dwFileType = VFT_DRV;
    contents.fixed.dwFileSubtype = VFT2_DRV_NETWORK;
    // The table includes an empty value, so the exact-byte comparison below also covers how an
    // empty string is laid out.
    contents.stringTables = {{u"040904B0",
                              {{u"CompanyName", u"Net Parts"},
                               {u"FileDescription", u"Network driver"},
                               {u"FileVersion", u"4.10.1998"},
                               {u"OLESelfRegister", u""},
                               {u"SpecialBuild", u"for tests"}}}};
    contents.translations = {{0x0409, 1200}};

    const std::string image = ReadFixture("driver32.exe");
    const VersionBlockLocation found = FindVersionBlock(AsBytes(image));
    ASSERT_EQ(found.error, ERROR_SUCCESS);
    // Any difference in lengths, padding or key order makes the two strings unequal.
    EXPECT_EQ(BuildVersionBlock(contents), image.substr(found.offset, found.size));
}

// An image with resources but no version type, and an image with no resources at all, must report
// different errors.
TEST(PeVersionResource, ImagesWithoutAVersionResource)
{
    const std::pair<const char*, uint32_t> cases[] = {
        {"noversion.exe", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"nores.exe", ERROR_RESOURCE_DATA_NOT_FOUND},
    };
    for (const auto& [name, error] : cases) {
        EXPECT_FALSE(versiontest::RunPefile(Fixture(name)).hasVersion) << name;
        // Both the external reader and FindVersionBlock must agree that there is no version block.
        EXPECT_EQ(FindVersionBlock(AsBytes(ReadFixture(name))).error, error) << name;
    }
}

TEST(PeVersionResource, FilesThatAreNoImages)
{
    // The inputs run from empty to a bare MZ, to MZ followed by zeros, to text and to repeated
    // letters, and all must fail as ERROR_BAD_EXE_FORMAT.
    const std::string cases[] = {"", "M", "MZ", "plain text, not a program\r\n", std::string(200, 'Z'),
                                 "MZ" + std::string(100, '\0')};
    for (const std::string& bytes : cases)
        EXPECT_EQ(FindVersionBlock(AsBytes(bytes)).error, ERROR_BAD_EXE_FORMAT) << bytes.size();
}

// Cuts each image to every length shorter than the file and checks that the search succeeds only
// once the block is whole.
TEST(PeVersionResource, EveryTruncationFailsCleanly)
{
    for (const char* name : {"quill64.exe", "driver32.exe"}) {
        const std::string image = ReadFixture(name);
        const VersionBlockLocation whole = FindVersionBlock(AsBytes(image));
        ASSERT_EQ(whole.error, ERROR_SUCCESS);
        for (size_t length = 0; length < image.size(); ++length) {
            // Each prefix is a fresh copy, so the search cannot see bytes past the cut.
            const std::vector<uint8_t> cut(image.begin(), image.begin() + length);
            const VersionBlockLocation found = FindVersionBlock(cut);
            // Only the padding after the block may go.
            EXPECT_EQ(found.error == ERROR_SUCCESS, length >= whole.offset + whole.size) << name << " cut to " << length;
        }
    }
}

TEST(PeVersionResource, DamagedHeadersFailCleanly)
{
    const std::string good = ReadFixture("quill64.exe");
    // The 32-bit value at 0x3C is the offset of the PE signature.
    const uint32_t pe = Get32(good, 0x3C);
    // The optional header follows the 4-byte signature and the 20-byte file header.
    const uint32_t optional = pe + 24;
    // Only the low 16 bits are kept, which are the optional header's size; the section table
    // follows it.
    const uint32_t sections = optional + (Get32(good, pe + 20) & 0xFFFF);
    // Data directories start 112 bytes into a PE32+ optional header and each takes 8 bytes, so
    // this is entry 2, resources, which needs quill64.exe to be a 64-bit image.
    const uint32_t resourceDirectory = optional + 112 + 2 * 8;
    // Searching from the section table finds the .rsrc section header, whose raw data offset lies
    // at +20 and size at +16.
    const size_t rsrcHeader = good.find(".rsrc", sections);
    ASSERT_NE(rsrcHeader, std::string::npos);
    const VersionBlockLocation found = FindPeVersionResource(AsBytes(good));
    ASSERT_EQ(found.error, ERROR_SUCCESS);
    // The data entry that points at the version block: RVA and size, in the
    // resource section before the block.
    const size_t dataEntry = [&] {
        // Scans 4-byte steps from the start of the resource section's raw data for a nonzero RVA
        // followed by the block's size.
        for (size_t at = Get32(good, rsrcHeader + 20); at < found.offset; at += 4)
            if (Get32(good, at + 4) == found.size && Get32(good, at) != 0)
                return at;
        // Zero stands for not found and is rejected by the assertion below.
        return size_t(0);
    }();
    ASSERT_NE(dataEntry, 0u);

    // One damage: the 32-bit value written at `offset` and the error the search must then report.
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
        uint32_t error;
    };
    // Writes at pe + 4 and pe + 20 also set the neighbouring 16-bit field: 0xFFFF in the high half
    // makes the section count, or both the optional header size and the next field, all ones. At
    // optional + 108, the value 2 leaves too few directories for entry 2.
    const Case cases[] = {
        {"PE header past the end", 0x3C, uint32_t(good.size()), ERROR_BAD_EXE_FORMAT},
        {"PE header offset near 4 GB", 0x3C, 0xFFFFFFF0, ERROR_BAD_EXE_FORMAT},
        {"no PE signature", pe, 0x00004551, ERROR_BAD_EXE_FORMAT},
        {"unknown optional header", optional, 0x0107, ERROR_BAD_EXE_FORMAT},
        {"optional header past the end", pe + 20, 0xFFFF0000 | 0xFFFF, ERROR_BAD_EXE_FORMAT},
        {"no data directory for resources", optional + 108, 2, ERROR_RESOURCE_DATA_NOT_FOUND},
        {"empty resource directory entry", resourceDirectory, 0, ERROR_RESOURCE_DATA_NOT_FOUND},
        {"resources outside every section", resourceDirectory, 0x7FFF0000, ERROR_BAD_EXE_FORMAT},
        {"section count beyond the table", pe + 4, 0xFFFF0000 | 0x8664, ERROR_BAD_EXE_FORMAT},
        {"version data beyond its section", dataEntry + 4, uint32_t(found.size + 0x10000), ERROR_BAD_EXE_FORMAT},
        {"version data shorter than its block", dataEntry + 4, 40, ERROR_INVALID_DATA},
        {"version data at a wild RVA", dataEntry, 0xFFFFFFF0, ERROR_BAD_EXE_FORMAT},
        {"resource section's raw data past the end", rsrcHeader + 20, uint32_t(good.size()), ERROR_BAD_EXE_FORMAT},
        {"resource section's raw data cut short", rsrcHeader + 16, 0x20, ERROR_BAD_EXE_FORMAT},
    };
    // Each case starts from an unchanged copy, so the damages never add up.
    for (const Case& c : cases) {
        std::string image = good;
        Put32(image, c.offset, c.value);
        EXPECT_EQ(FindVersionBlock(AsBytes(image)).error, c.error) << c.name;
    }
}
