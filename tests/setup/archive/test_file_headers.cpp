// The 176-byte member header and the header table.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TFileHeaders.h"
#include "archive/cmp_TQrvlCompress.h"
#include "support/routines_Strings.h"
#include "test_support/fresh_machine.h"
#include "support_archive.h"
#include "vcl/system/ansistrings.h"

using archivetest::Bytes;
using archivetest::Le32;

// Every field gets a distinct value and is checked at its byte offset. Integers are little-endian
// and bytes 4 to 7 stay zero. The name is a length byte at 24 followed by its text, with padding
// filling the rest up to offset 128. The version is a length byte at 152 followed by its text.
// Decoding the bytes must give back an equal record.
TEST(FileHeaderLayout, FieldsAtTheirOffsets) {
    TFileHeaderRecord r;
    r.FileNumber = 0x01020304;
    r.Date = 37257.25;
    r.EndDisk = 3;
    r.EndPosition = 0x11223344;
    r.Name = "C:\\src\\a.txt";
    r.NextHeader = 0x0A0B0C0D;
    r.Size = 70000;
    r.DataStart = 181;
    r.CompressedSize = 1234;
    r.StartDisk = 2;
    r.UniqueID = 1999;
    r.Version = "1.0.0.23";
    const TFileHeaderBytes b = EncodeFileHeader(r);
    std::string bytes(b.begin(), b.end());
    EXPECT_EQ(Le32(bytes, 0), 0x01020304);
    EXPECT_EQ(Le32(bytes, 4), 0);
    EXPECT_EQ(bytes.substr(8, 8), std::string("\x00\x00\x00\x00\x28\x31\xE2\x40", 8));  // 37257.25, as Python packs it
    EXPECT_EQ(bytes.substr(16, 4), std::string("\x03\x00\x00\x00", 4));
    EXPECT_EQ(Le32(bytes, 20), 0x11223344);
    // 12 is the length of "C:\src\a.txt".
    EXPECT_EQ(bytes[24], 12);
    EXPECT_EQ(bytes.substr(25, 12), "C:\\src\\a.txt");
    EXPECT_EQ(bytes.substr(37, 91), std::string(91, '\0'));  // rest of the name and padding
    EXPECT_EQ(Le32(bytes, 128), 0x0A0B0C0D);
    EXPECT_EQ(Le32(bytes, 132), 70000);
    EXPECT_EQ(Le32(bytes, 136), 181);
    EXPECT_EQ(Le32(bytes, 140), 1234);
    EXPECT_EQ(bytes.substr(144, 4), std::string("\x02\x00\x00\x00", 4));
    EXPECT_EQ(Le32(bytes, 148), 1999);
    EXPECT_EQ(bytes[152], 8);
    EXPECT_EQ(bytes.substr(153, 8), "1.0.0.23");
    // Everything from 161 on is zero, and 161 + 15 brings the header to 176 bytes.
    EXPECT_EQ(bytes.substr(161), std::string(15, '\0'));
    EXPECT_EQ(DecodeFileHeader(b), r);
}

// Encoding keeps at most 100 name characters and 20 version characters, and the length bytes
// record the kept counts.
TEST(FileHeaderLayout, LongNamesAndVersionsAreCut) {
    TFileHeaderRecord r;
    r.Name = std::string(130, 'n');
    r.Version = std::string(30, 'v');
    const TFileHeaderBytes b = EncodeFileHeader(r);
    EXPECT_EQ(b[24], 100);
    EXPECT_EQ(b[152], 20);
    EXPECT_EQ(DecodeFileHeader(b).Name, std::string(100, 'n'));
    EXPECT_EQ(DecodeFileHeader(b).Version, std::string(20, 'v'));
    // A length byte beyond its field (a damaged header) reads only the field.
    TFileHeaderBytes damaged = b;
    damaged[24] = 255;
    damaged[152] = 255;
    // The decoder caps a length byte at its field's capacity, so 255 cannot read into the
    // following fields.
    EXPECT_EQ(DecodeFileHeader(damaged).Name.size(), 100u);
    EXPECT_EQ(DecodeFileHeader(damaged).Version.size(), 20u);
}

// Each test builds its own FreshMachine and an empty TFileHeaders, so placed files and added
// headers do not carry from one test into the next.
class HeaderTable : public ::testing::Test {
protected:
    testsupport::FreshMachine machine;
    TFileHeaders table;
};

// Sizes come from the placed files, and the text after ';' is dropped from the name. The second
// call numbers its entries from 1 again, so indexes 2 and 3 get 1 and 2. Headers made from sources
// are not marked Loaded.
TEST_F(HeaderTable, SourceEntriesNumberedFromOneInEveryCall) {
    archivetest::Place("abc", "C:\\src\\One.txt");
    archivetest::Place("", "C:\\src\\two.txt");
    TStringList entries;
    entries.Add("C:\\src\\One.txt;7;extra");
    entries.Add("C:\\src\\two.txt");
    table.AddSourceEntries(entries, false);
    table.AddSourceEntries(entries, true);
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(table.GetFileHeaders(0).Record.Name, "C:\\src\\One.txt");
    // 3 is the length of "abc".
    EXPECT_EQ(table.GetFileHeaders(0).Record.Size, 3);
    EXPECT_FALSE(table.GetFileHeaders(0).Loaded);
    EXPECT_EQ(table.GetFileHeaders(2).Record.FileNumber, 1);
    EXPECT_EQ(table.GetFileHeaders(3).Record.FileNumber, 2);
    // The lookup ignores case and everything from ';' on, so it finds index 0.
    EXPECT_EQ(table.FindByName("c:\\SRC\\one.TXT;whatever"), 0);
    EXPECT_EQ(table.FindByName("C:\\src\\three.txt"), -1);

    // The list now ends with a file that was never placed, so opening it fails.
    entries.Add("C:\\src\\missing.txt");
    try {
        // The two readable entries come before the missing one, yet none of them is added when the
        // call fails.
        table.AddSourceEntries(entries, false);
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "Cannot open the file C:\\src\\missing.txt");
    }
    EXPECT_EQ(table.Count(), 4);  // nothing lost to the failed call
}

// An empty table refuses index 0 with a message naming the index. A name of spaces only counts as
// invalid.
TEST_F(HeaderTable, RefusalsWithTheirMessages) {
    try {
        table.GetFileHeaders(0);
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "0 is an invalid TFileHeader index in TFileHeaders.GetFileHeaders");
    }
    TFileHeader blank;
    blank.Record.Name = "   ";
    try {
        table.Add(blank);
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "Tried to add an invalid file header");
    }
}

// Each stream is a 5-byte prefix, a count and then one byte, followed by 176-byte headers starting
// at offset 5. "one" is a valid lone header whose empty data ends the stream.
TEST_F(HeaderTable, DamagedTablesAreRefusedWithoutLooping) {
    TFileHeaderRecord r;
    r.Name = "x";
    // 5 + 176 = 181 is the offset just past the only header, which is also the end of the stream.
    r.NextHeader = 5 + 176;
    r.DataStart = 5 + 176;  // an empty stream right after the header
    // An EndPosition one before DataStart gives the member zero bytes of data.
    r.EndPosition = 5 + 176 - 1;
    const std::string one = Bytes(EncodeFileHeader(r));
    // 5 is the header's own offset, so following NextHeader would never move forward.
    r.NextHeader = 5;  // points back at itself
    const std::string backwards = Bytes(EncodeFileHeader(r));
    r.NextHeader = 5 + 176 + 1;  // past the end
    const std::string pastEnd = Bytes(EncodeFileHeader(r));
    // A blank name is refused by the same check that Add uses, so it gets Add's message and not
    // the corrupt-archive message.
    r.Name = "";
    r.NextHeader = 5 + 176;
    const std::string blank = Bytes(EncodeFileHeader(r));
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"short count", std::string("\x01\x00", 2), "Could not read the file header count for the compressed file"},
        {"count beyond the file", std::string("\xFF\xFF\xFF\x7F\x00", 5) + one, kCorruptArchiveMessage},
        {"negative count", std::string("\xFF\xFF\xFF\xFF\x00", 5), kCorruptArchiveMessage},
        {"header pointing back", std::string("\x02\x00\x00\x00\x00", 5) + backwards + one, kCorruptArchiveMessage},
        {"header pointing past the end", std::string("\x01\x00\x00\x00\x00", 5) + pastEnd, kCorruptArchiveMessage},
        {"blank name", std::string("\x01\x00\x00\x00\x00", 5) + blank, "Tried to add an invalid file header"},
    };
    // The same table is reused for every case, so each refusal must leave it fit for the next
    // read.
    for (const Case& c : cases) {
        TMemoryStream stream;
        stream.Write(c.bytes.data(), int32_t(c.bytes.size()));
        try {
            table.ReadTable(stream, 0);
            ADD_FAILURE() << c.what;
        } catch (const EQrvlCompress& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
    // After the refusals a valid stream still reads, and headers read from a stream are marked
    // Loaded.
    TMemoryStream good;
    const std::string bytes = std::string("\x01\x00\x00\x00\x00", 5) + one;
    good.Write(bytes.data(), int32_t(bytes.size()));
    table.ReadTable(good, 0);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_TRUE(table.GetFileHeaders(0).Loaded);
}

// The test builds a real two-member archive. It finds the second header through the first header's
// NextHeader, since the first header sits at offset 5, and then rewrites only that second header.
TEST_F(HeaderTable, AMemberThatDoesNotLieWhereItsHeaderSaysIsRefused) {
    // Two real members; the second header's fields are made to lie.
    archivetest::Place("first member", "C:\\src\\a.txt");
    archivetest::Place(archivetest::MixedBytes(3000, 4), "C:\\src\\b.bin");
    TQrvlCompress engine(nullptr);
    engine.SetCompressedFile("C:\\good.1");
    engine.FilesToProcess()->Add("C:\\src\\a.txt");
    engine.FilesToProcess()->Add("C:\\src\\b.bin");
    engine.AddFiles(lzcOverwrite, 1);
    const std::string good = archivetest::Contents("C:\\good.1");
    const size_t second = size_t(archivetest::HeaderAt(good, 5).NextHeader);
    const TFileHeaderRecord h = archivetest::HeaderAt(good, second);
    const int32_t size = int32_t(good.size());
    // Each lie breaks one relation the reader checks. Taken together, the cases need EndPosition =
    // DataStart + CompressedSize - 1, data that starts after the member's own 176 bytes,
    // EndPosition inside the file, NextHeader past EndPosition, and no negative sizes.
    struct Case {
        const char* what;
        std::function<void(TFileHeaderRecord&)> lie;
    } cases[] = {
        {"data inside its own header", [](TFileHeaderRecord& r) { r.DataStart -= 1; }},
        {"data past the end", [&](TFileHeaderRecord& r) { r.DataStart = size + 10; r.EndPosition = size + 10 + r.CompressedSize - 1; }},
        {"end past the file", [&](TFileHeaderRecord& r) { r.EndPosition = size; r.NextHeader = size; }},
        {"compressed size too large", [](TFileHeaderRecord& r) { r.CompressedSize += 1; }},
        {"compressed size negative", [](TFileHeaderRecord& r) { r.CompressedSize = -1; r.EndPosition = r.DataStart - 2; }},
        {"end before start", [](TFileHeaderRecord& r) { r.EndPosition = r.DataStart - 5; }},
        {"negative size", [](TFileHeaderRecord& r) { r.Size = -3000; }},
        {"data running into the next header", [](TFileHeaderRecord& r) { r.NextHeader = r.EndPosition; }},
    };
    const auto read = [&](const std::string& bytes) {
        TMemoryStream stream;
        stream.Write(bytes.data(), int32_t(bytes.size()));
        table.ReadTable(stream, 0);
    };
    read(good);
    ASSERT_EQ(table.Count(), 2);
    // Each lie is applied to a copy of the true header and spliced over the original 176 bytes, so
    // only that one header differs from the good archive.
    for (const Case& c : cases) {
        TFileHeaderRecord lying = h;
        c.lie(lying);
        const std::string bytes = good.substr(0, second) + Bytes(EncodeFileHeader(lying)) + good.substr(second + 176);
        try {
            read(bytes);
            ADD_FAILURE() << c.what;
        } catch (const EQrvlCompress& e) {
            EXPECT_STREQ(e.what(), kCorruptArchiveMessage) << c.what;
        }
        // After a refused read the table holds nothing, not even the valid first header or
        // anything kept from the earlier good read.
        EXPECT_EQ(table.Count(), 0) << c.what;
    }
}

// With Spanned set, WriteTable writes 1 in byte 4 and chains the headers. Each NextHeader, at
// offset 128 inside a header, holds the offset of the header that follows, and the last one points
// to the end of the table.
TEST_F(HeaderTable, SplitTableCarriesEveryHeader) {
    for (const char* name : {"a", "b"}) {
        TFileHeader h;
        h.Record.Name = name;
        table.Add(h);
    }
    table.Spanned = true;
    TMemoryStream stream;
    table.WriteTable(stream);
    const std::string bytes = stream.Bytes();
    ASSERT_EQ(bytes.size(), 5u + 2 * 176);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x02\x00\x00\x00\x01", 5));
    // The first header's NextHeader is 181, where the second header starts. The second header's
    // NextHeader is 357, the end of the table.
    EXPECT_EQ(Le32(bytes, 5 + 128), 5 + 176);
    EXPECT_EQ(Le32(bytes, 5 + 176 + 128), 5 + 2 * 176);
    TFileHeaders read;
    read.ReadTable(stream, 0);
    EXPECT_TRUE(read.Spanned);
    EXPECT_EQ(read.GetFileHeaders(1).Record.Name, "b");
}

namespace {
// Builds a header with only the name and the two sizes set, which is all the lookup and total
// tests read.
TFileHeader Member(const std::string& name, int32_t size, int32_t compressed) {
    TFileHeader header;
    header.Record.Name = name;
    header.Record.Size = size;
    header.Record.CompressedSize = compressed;
    return header;
}
}  // namespace

// The expected index comes from a first-to-last AnsiSameText scan, and FindByName must agree with
// it for each lookup. The stored names include case twins, a hyphen, non-ASCII letters, a name cut
// to kMaxMemberName, and a double space.
TEST_F(HeaderTable, NamesAreFoundAsTheLocaleComparesThemWhateverTheTableHolds) {
    const std::string longName = "C:\\" + std::string(120, 'n');
    const std::vector<std::string> stored = {
        "C:\\src\\Readme.txt", "C:\\src\\co-op.txt", "C:\\src\\caf\xe9.txt", "C:\\SRC\\README.TXT",
        longName.substr(0, kMaxMemberName), "C:\\src\\\xc6on.dat", "C:\\src\\a b.txt"};
    for (const std::string& name : stored) table.Add(Member(name, 1, 1));
    const std::vector<std::string> lookups = {
        "c:\\SRC\\readme.TXT",  // the first of two members of the same name
        "C:\\src\\coop.txt",    // a hyphen counts
        "C:\\src\\co-op.TXT",   "C:\\src\\CAF\xc9.TXT", "C:\\src\\cafe.txt", longName, longName + "x;7",
        "C:\\src\\\xe6ON.DAT",  "C:\\src\\a  b.txt",    "C:\\src\\a b.txt;3;extra", "", "C:\\src",
        // Spelled exactly as stored: the second of two members of the same
        // name still finds the first.
        "C:\\SRC\\README.TXT", "C:\\src\\caf\xe9.txt", longName.substr(0, kMaxMemberName)};
    for (const std::string& lookup : lookups) {
        SCOPED_TRACE(lookup);
        // What comparing with every member, first to last, finds.
        const std::string name = EntryPath(lookup).substr(0, kMaxMemberName);
        int expected = -1;
        for (int i = 0; i < table.Count() && expected < 0; ++i)
            if (AnsiSameText(table.GetFileHeaders(i).Record.Name, name)) expected = i;
        EXPECT_EQ(table.FindByName(lookup), expected);
    }
    // Stored names 0 and 3 both match case-insensitively, and the first one wins.
    EXPECT_EQ(table.FindByName("C:\\SRC\\readme.txt"), 0);
    EXPECT_EQ(table.FindByName("C:\\src\\CAF\xc9.TXT"), 2);
    // After Clear, the name that sat at index 0 now sits at index 1, and FindByName reports 1. So
    // nothing kept from before Clear changes the answer.
    table.Clear();
    EXPECT_EQ(table.FindByName("C:\\src\\Readme.txt"), -1);
    table.Add(Member("C:\\src\\Other.txt", 1, 1));
    table.Add(Member("C:\\src\\readme.txt", 1, 1));
    EXPECT_EQ(table.FindByName("C:\\src\\Readme.txt"), 1);
}

// TotalPackRatio is the packed total as a percentage of the unpacked total: 1000 * 100 / 4000 =
// 25.
TEST_F(HeaderTable, TotalsFollowAddsClearsAndChangesThroughTheTable) {
    TlzhFileStats stats;
    table.Totals(stats);
    EXPECT_EQ(stats.TotalUnpackedSize, 0);
    table.Add(Member("a", 1000, 400));
    table.Add(Member("b", 3000, 600));
    table.Totals(stats);
    EXPECT_EQ(stats.TotalUnpackedSize, 4000);
    EXPECT_EQ(stats.TotalPackedSize, 1000);
    EXPECT_EQ(stats.TotalPackRatio, 25);
    // The totals come to 1000 + 3000 + 1000 = 5000 unpacked and 400 + 600 + 1000 = 2000 packed.
    table.Add(Member("c", 1000, 1000));
    EXPECT_EQ(table.TotalSize(), 5000);
    EXPECT_EQ(table.TotalCompressedSize(), 2000);
    // A member compressed in place changes its sizes through the table.
    table.GetFileHeaders(2).Record.CompressedSize = 250;
    table.GetFileHeaders(0).Record.Size = 2000;
    table.Totals(stats);
    EXPECT_EQ(stats.TotalUnpackedSize, 6000);
    EXPECT_EQ(stats.TotalPackedSize, 1250);
    // After Clear, the totals count only members added afterwards.
    table.Clear();
    table.Add(Member("d", 10, 5));
    EXPECT_EQ(table.TotalSize(), 10);
    EXPECT_EQ(table.TotalCompressedSize(), 5);
}
