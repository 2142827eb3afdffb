// Adding, listing and extracting members, with the real zlib reader checking
// what we write.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TQrvlCompress.h"
#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"
#include "support/routines_API.h"
#include "support/routines_FileSystem.h"
#include "support_archive.h"
#include "vcl/files/file_routines.h"
#include "win32/attributes.h"
#include "win32/files.h"
#include "win32/paths.h"
#include "win32/scoped_handle.h"

using archivetest::Contents;
using archivetest::HeaderAt;
using archivetest::Le32;
using archivetest::Place;

// Each test gets a fresh machine and an engine whose archive is C:\build\files.1; the engine is
// declared after the machine, so it is destroyed first.
class Engine : public ::testing::Test {
protected:
    void SetUp() override { engine.SetCompressedFile("C:\\build\\files.1"); }
    // Tests install block handlers that capture their locals by reference; clearing it keeps a
    // later block from calling into a finished test.
    void TearDown() override { SetPendingMessagesHandler(nullptr); }

    // Queues all files before one AddFiles call, so they enter the archive in a single add under
    // the same ID; the mode defaults to writing the archive anew.
    void Add(std::initializer_list<std::string> files, TlzhCommand mode = lzcOverwrite, int id = 0) {
        for (const std::string& f : files) engine.FilesToProcess()->Add(f);
        engine.AddFiles(mode, id);
    }
    // A destination folder that does not exist yet, such as C:\out\deep, is created by the
    // extraction.
    void Extract(const std::string& member, const std::string& to = "C:\\out") {
        engine.SetExtractDirectory(to);
        engine.FilesToProcess()->Add(member);
        engine.ExtractFiles();
    }
    std::string Archive() { return Contents("C:\\build\\files.1"); }
    // The names in C:\out, sorted.
    std::vector<std::string> OutFolder() {
        std::vector<std::string> names;
        const std::filesystem::path out = machine.HostPath("C:\\out");
        if (std::filesystem::exists(out))
            for (const auto& entry : std::filesystem::directory_iterator(out)) names.push_back(entry.path().filename());
        // Sorting makes the comparison independent of the order the directory iterator returns.
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::FreshMachine machine;
    TQrvlCompress engine{nullptr};
};

TEST_F(Engine, EmptyArchiveIsFiveBytes) {
    // With nothing queued the archive is a four-byte little-endian member count of zero followed
    // by one zero byte.
    engine.AddFiles(lzcOverwrite, 0);
    EXPECT_EQ(Archive(), std::string("\0\0\0\0\0", 5));
    EXPECT_EQ(engine.MemberCount(), 0);
}

TEST_F(Engine, OneEmptyFileHoldsTheStreamOfNoInput) {
    Add({Place("", "C:\\src\\empty.txt")}, lzcOverwrite, 42);
    const std::string a = Archive();
    EXPECT_EQ(Le32(a, 0), 1);
    // Headers therefore start at offset 5, after the count and this byte.
    EXPECT_EQ(a[4], 0);
    const TFileHeaderRecord h = HeaderAt(a, 5);
    EXPECT_EQ(h.FileNumber, 1);
    EXPECT_EQ(h.Name, "C:\\src\\empty.txt");
    EXPECT_EQ(h.Size, 0);
    // The header spans 176 bytes, from offset 5 up to 181, where the member's data starts.
    EXPECT_EQ(h.DataStart, 181);
    // The last member's NextHeader equals the archive length, and EndPosition is inclusive, one
    // less than it.
    EXPECT_EQ(h.NextHeader, int32_t(a.size()));
    EXPECT_EQ(h.EndPosition, int32_t(a.size()) - 1);
    EXPECT_EQ(h.CompressedSize, int32_t(a.size()) - 181);
    EXPECT_EQ(h.UniqueID, 42);
    EXPECT_EQ(h.StartDisk, 0);
    EXPECT_EQ(h.EndDisk, 0);
    // Even empty input leaves a complete zlib stream, header and checksum, which Python inflates
    // to nothing.
    EXPECT_EQ(archivetest::PythonInflate(a.substr(181)), "");
}

TEST_F(Engine, EveryMemberInflatesWithPythonAtEveryLevel) {
    const std::map<std::string, std::string> sources = {
        {"C:\\src\\mixed.bin", archivetest::MixedBytes(300000, 1)},
        {"C:\\src\\small.txt", "hello"},
        {"C:\\src\\zeros.bin", std::string(200000, '\0')},
    };
    for (const auto& [name, bytes] : sources) Place(bytes, name);
    // Each pass writes the archive anew, so it holds just the three members of this level.
    for (TCompressionLevel level : {colNone, colFastest, colDefault, colMax}) {
        engine.SetCompressionLevel(level);
        Add({"C:\\src\\mixed.bin", "C:\\src\\small.txt", "C:\\src\\zeros.bin"});
        const std::string a = Archive();
        ASSERT_EQ(Le32(a, 0), 3);
        // Headers are walked through NextHeader; FileNumber follows the queue order, 1 to 3.
        size_t at = 5;
        for (int i = 0; i < 3; ++i) {
            const TFileHeaderRecord h = HeaderAt(a, at);
            EXPECT_EQ(h.FileNumber, i + 1);
            EXPECT_EQ(archivetest::PythonInflate(a.substr(size_t(h.DataStart), size_t(h.CompressedSize))),
                      sources.at(h.Name))
                << h.Name << " at level " << level;
            at = size_t(h.NextHeader);
        }
        // After the third member the chain must end exactly at the archive's length.
        EXPECT_EQ(at, a.size());
    }
}

TEST_F(Engine, AppendKeepsTheExistingHeaders) {
    for (const char* n : {"a", "b", "c", "d", "e"}) Place(std::string(1000, *n), std::string("C:\\src\\") + n);
    Add({"C:\\src\\a", "C:\\src\\b", "C:\\src\\c"}, lzcOverwrite, 1);
    const std::string before = Archive();
    // lzcOnlyAdd appends behind the members: of the existing bytes only the count at offset 0
    // changes, from 3 to 5.
    Add({"C:\\src\\d", "C:\\src\\e"}, lzcOnlyAdd, 2);
    const std::string after = Archive();
    EXPECT_EQ(Le32(after, 0), 5);
    EXPECT_EQ(after.substr(4, before.size() - 4), before.substr(4));  // first three members unchanged
    const TFileHeaderRecord d = HeaderAt(after, before.size());
    // File numbers start again at 1 within each add.
    EXPECT_EQ(d.FileNumber, 1);
    EXPECT_EQ(d.UniqueID, 2);
    EXPECT_EQ(HeaderAt(after, size_t(d.NextHeader)).FileNumber, 2);
    EXPECT_EQ(engine.MemberCount(), 5);
    EXPECT_EQ(engine.IndexOfUniqueID(1), 2);  // a later member with the same ID wins
    EXPECT_EQ(engine.IndexOfUniqueID(2), 4);
    // An ID never given, 0, a negative one and one far out of range all give -1.
    for (int id : {0, 3, -1, 2000}) EXPECT_EQ(engine.IndexOfUniqueID(id), -1) << id;

    // A second engine writes a one-member archive under ID 7; once the first engine points at it,
    // lookups see only that archive's IDs.
    TQrvlCompress other(nullptr);
    other.SetCompressedFile("C:\\build\\other.1");
    other.FilesToProcess()->Add("C:\\src\\a");
    other.AddFiles(lzcOverwrite, 7);
    engine.SetCompressedFile("C:\\build\\other.1");  // another archive: its IDs only
    EXPECT_EQ(engine.IndexOfUniqueID(1), -1);
    EXPECT_EQ(engine.IndexOfUniqueID(7), 0);
}

TEST_F(Engine, TheProgressOfAnAddCountsTheFilesBeingAdded) {
    Place(archivetest::MixedBytes(1000000, 12), "C:\\src\\old.bin");
    Place(archivetest::MixedBytes(100000, 13), "C:\\src\\new.bin");
    Place(archivetest::MixedBytes(50000, 14), "C:\\src\\newer.bin");
    Add({"C:\\src\\old.bin"});
    std::vector<TlzhFileStats> seen;
    // The status handler is installed only after the first add, so only the second add's reports
    // are collected.
    engine.SetOnStatus(TlzhFileStatsEvent(nullptr, [&](TQrvlCompress*, const TlzhFileStats& s) { seen.push_back(s); }));
    Add({"C:\\src\\new.bin", "C:\\src\\newer.bin"}, lzcOnlyAdd);
    ASSERT_FALSE(seen.empty());
    // The 1000000 bytes already in the archive are not counted: 100000 + 50000 = 150000.
    for (const TlzhFileStats& s : seen) EXPECT_EQ(s.TotalUnpackedSize, 150000);
    EXPECT_EQ(seen.back().TotalBytesDone, 150000);
    EXPECT_EQ(seen.back().TotalPercentDone, 100);
    EXPECT_TRUE(seen.back().Done);
}

TEST_F(Engine, StatisticsAndListing) {
    Place(archivetest::MixedBytes(100000, 2), "C:\\src\\a.bin");
    Place("", "C:\\src\\b.bin");
    Add({"C:\\src\\a.bin", "C:\\src\\b.bin"});
    std::vector<TlzhFileStats> listed;
    engine.SetOnListing(TlzhFileStatsEvent(nullptr, [&](TQrvlCompress*, const TlzhFileStats& s) { listed.push_back(s); }));
    engine.ListFiles();
    ASSERT_EQ(listed.size(), 2u);
    const TlzhFileStats& a = listed[0];
    EXPECT_EQ(a.FileName, "C:\\src\\a.bin");
    EXPECT_EQ(a.FileSize, 100000);
    EXPECT_EQ(a.TotalUnpackedSize, 100000);
    EXPECT_EQ(a.TotalPackedSize, listed[0].Header.CompressedSize + listed[1].Header.CompressedSize);
    // PackRatio is the packed size as a rounded percentage of the file size; 30000 packed of
    // 100000 would give 30.
    EXPECT_EQ(a.PackRatio, uint8_t(std::lround(a.PackedSize * 100.0 / 100000)));
    EXPECT_EQ(listed[1].PackRatio, 0);  // zero divisor
    try {
        // Index 2 is one past the two members.
        engine.GetFileStats(2);
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "Tried to access the 2th file. This file is not defined");
    }
}

TEST_F(Engine, ExtractsWithDateUnderTheMemberOrAnotherName) {
    const std::string data = archivetest::MixedBytes(150000, 3);
    Place(data, "C:\\src\\Tool.exe");
    // The fractional date must come back exactly on the extracted file.
    ASSERT_TRUE(WriteFileDate("C:\\src\\Tool.exe", 37257.25));
    Add({"C:\\src\\Tool.exe"});
    std::vector<std::string> seen;
    engine.SetOnBeforeExtracting(TlzhFileStatsEvent(
        nullptr, [&](TQrvlCompress* e, const TlzhFileStats&) { seen.push_back(e->ExtractAsName()); }));
    // The member is found under another case of its name and written under its stored name,
    // Tool.exe.
    Extract("c:\\SRC\\tool.exe", "C:\\out\\deep");
    EXPECT_EQ(Contents("C:\\out\\deep\\Tool.exe"), data);
    EXPECT_DOUBLE_EQ(*ReadFileDate("C:\\out\\deep\\Tool.exe"), 37257.25);

    engine.SetExtractAsName("Renamed.exe");
    Extract("C:\\src\\Tool.exe");
    EXPECT_EQ(Contents("C:\\out\\Renamed.exe"), data);
    // ExtractAsName is cleared once used, while the OnBeforeExtracting handler still saw the name
    // in effect for each file.
    EXPECT_EQ(engine.ExtractAsName(), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"Tool.exe", "Renamed.exe"}));

    engine.SetExtractAsName("..\\..\\escape.exe");  // only the name part counts
    Extract("C:\\src\\Tool.exe", "C:\\out\\safe");
    // The file lands inside C:\out\safe, not two levels above it.
    EXPECT_TRUE(FileExists("C:\\out\\safe\\escape.exe"));

    try {
        Extract("C:\\src\\Other.exe");
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "The file <C:\\src\\Other.exe> was not found in the archive <C:\\build\\files.1>");
    }
    EXPECT_TRUE(engine.Abort());  // other errors set Abort
    // The queue is emptied even when the extraction fails, so the next call starts with nothing
    // left over.
    EXPECT_EQ(engine.FilesToProcess()->Count(), 0);
}

TEST_F(Engine, OverwriteRulesDecideOverAnExistingFile) {
    Place("new", "C:\\src\\f.txt");
    ASSERT_TRUE(WriteFileDate("C:\\src\\f.txt", 37000));
    Add({"C:\\src\\f.txt"});
    struct Case {
        TOverwriteType rule;
        TDateTime existingDate;
        bool replaced;
    } cases[] = {
        {owAlways, 38000, true}, {owNever, 36000, false}, {owVersion, 36000, false},  // no versions: same
        {owDate, 36000, true},   {owDate, 37000, false},  {owDate, 38000, false},
        {owVersionDate, 36000, true}, {owAsk, 38000, true},  // asking belongs to the caller
    };
    // The member says "new" and is dated 37000. owDate replaces only an older file (36000), not
    // one of equal or newer date; without versions owVersion keeps the file while owVersionDate
    // falls back to the dates; owAsk replaces, firing OnReplace once.
    for (const Case& c : cases) {
        Place("old", "C:\\out\\f.txt");
        ASSERT_TRUE(WriteFileDate("C:\\out\\f.txt", c.existingDate));
        int replaces = 0;
        bool done = false;
        // Handlers are installed again in every case so they refer to this iteration's counters.
        engine.SetOnReplace(TlzhFileStatsEvent(nullptr, [&](TQrvlCompress*, const TlzhFileStats&) { ++replaces; }));
        engine.SetOnStatus(TlzhFileStatsEvent(nullptr, [&](TQrvlCompress*, const TlzhFileStats& s) { done = s.Done; }));
        engine.SetOverwrite(c.rule);
        Extract("C:\\src\\f.txt");
        EXPECT_EQ(Contents("C:\\out\\f.txt"), c.replaced ? "new" : "old") << c.rule << " " << c.existingDate;
        EXPECT_EQ(replaces, c.replaced ? 1 : 0) << c.rule;
        // Done is reported whether or not the file was replaced.
        EXPECT_TRUE(done) << c.rule;
    }
}

// The version rules through the archive, with Windows programs that carry
// versions: a member's FileVersion is recorded when it is added and
// compared with the installed file's when it is extracted.
TEST_F(Engine, VersionRulesCompareTheMembersVersionWithTheInstalledFile) {
    // Programs with known version resources are read from the source tree.
    const std::filesystem::path fixtures =
        std::filesystem::path(QUILLERY_TEST_DIR) / ".." / ".." / "platform" / "win32" / "version" / "fixtures";
    const auto program = [&](const char* name) { return testsupport::ReadHostFile(fixtures / name); };
    Place(program("quill64.exe"), "C:\\src\\app.exe");  // FileVersion 1.0.0.23
    ASSERT_TRUE(WriteFileDate("C:\\src\\app.exe", 37000));
    Add({"C:\\src\\app.exe"});
    // The version is read from the source when it is added and stored in the member's header.
    EXPECT_EQ(engine.GetFileStats(0).Header.Version, "1.0.0.23");
    struct Case {
        TOverwriteType rule;
        const char* installed;  // the fixture at the destination
        TDateTime installedDate;
        bool replaced;
    } cases[] = {
        {owVersion, "driver32.exe", 36000, false},      // 4.10.1998 is newer
        {owVersion, "noversion.exe", 38000, true},      // none is older than any
        {owVersion, "quill64.exe", 36000, false},       // the same version
        {owVersionDate, "driver32.exe", 36000, false},  // versions differ: the version decides
        {owVersionDate, "noversion.exe", 38000, true},
        {owVersionDate, "quill64.exe", 36000, true},   // the same version: the older date is replaced
        {owVersionDate, "quill64.exe", 38000, false},  // ... the newer one kept
    };
    for (const Case& c : cases) {
        const std::string installed = program(c.installed);
        Place(installed, "C:\\out\\app.exe");
        ASSERT_TRUE(WriteFileDate("C:\\out\\app.exe", c.installedDate));
        engine.SetOverwrite(c.rule);
        Extract("C:\\src\\app.exe");
        EXPECT_EQ(Contents("C:\\out\\app.exe"), c.replaced ? program("quill64.exe") : installed)
            << c.rule << " over " << c.installed << " of " << c.installedDate;
    }
}

TEST_F(Engine, AbortBetweenBlocksReachesOnAborted) {
    Place(archivetest::MixedBytes(2000000, 4), "C:\\src\\big.bin");
    int aborted = 0;
    engine.SetOnAborted(TNotifyEvent(nullptr, [&](TObject*) { ++aborted; }));
    engine.SetCompressionLevel(colNone);  // many output blocks
    int blocks = 0;
    // The handler runs between blocks and raises Abort on the third call; blocks staying 3 shows
    // no block follows the stop.
    SetPendingMessagesHandler([&] {
        if (++blocks == 3) engine.SetAbort(true);  // the Cancel button, pressed meanwhile
    });
    Add({"C:\\src\\big.bin"});
    EXPECT_EQ(aborted, 1);
    EXPECT_EQ(blocks, 3);

    // Without the handler the rebuilding add runs through, and the extraction below is stopped on
    // its fifth block instead.
    SetPendingMessagesHandler(nullptr);
    Add({"C:\\src\\big.bin"});
    blocks = 0;
    SetPendingMessagesHandler([&] {
        if (++blocks == 5) engine.SetAbort(true);
    });
    Extract("C:\\src\\big.bin");
    EXPECT_EQ(aborted, 2);
    EXPECT_EQ(blocks, 5);
    // A stopped extraction leaves nothing behind: no partial file, no
    // temporary one.
    EXPECT_EQ(OutFolder(), std::vector<std::string>{});
}

TEST_F(Engine, HostileMembersCannotOverrunTheirSize) {
    Place(std::string(100000, 'z'), "C:\\src\\z.bin");
    Add({"C:\\src\\z.bin"});
    std::string a = Archive();
    a[5 + 132] = 0x10;  // the recorded size becomes 16 bytes
    a[5 + 133] = 0x00;
    a[5 + 134] = 0x00;
    Place(a, "C:\\build\\files.1");
    // Switching to another name and back makes the engine drop the headers it kept and read the
    // edited ones.
    engine.SetCompressedFile("C:\\build\\hostile.1");
    engine.SetCompressedFile("C:\\build\\files.1");
    try {
        Extract("C:\\src\\z.bin");
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(),
                     "The decompressed file's size does not match with the actual size of the file.  The file is "
                     "C:\\src\\z.bin");
    }
    // The failed size check leaves nothing in C:\out.
    EXPECT_EQ(OutFolder(), std::vector<std::string>{});
}

TEST_F(Engine, SourcesOfTwoGigabytesAreRefused) {
    Place("", "C:\\src\\huge.bin");
    // 2^31 = 2147483648 bytes, one more than the largest int32_t, is the smallest size refused.
    std::filesystem::resize_file(*win32::WindowsToHostPath("C:\\src\\huge.bin"), int64_t(1) << 31);  // sparse
    try {
        Add({"C:\\src\\huge.bin"});
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "The file C:\\src\\huge.bin is 2 GB or larger; an archive holds only smaller files");
    }
}

TEST_F(Engine, MissingAndDamagedArchives) {
    engine.SetCompressedFile("C:\\build\\none.1");
    try {
        // A missing archive already fails when its headers are read.
        engine.ReadHeaders();
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "Cannot open the compressed file C:\\build\\none.1");
    }
    // The count claims 16 members but only seven bytes follow it.
    Place(std::string("\x10\x00\x00\x00\x00garbage", 12), "C:\\build\\bad.1");
    engine.SetCompressedFile("C:\\build\\bad.1");
    try {
        // MemberCount reads the headers itself and reports the damage.
        engine.MemberCount();
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), kCorruptArchiveMessage);
    }
}

TEST_F(Engine, AnArchiveHeldWithoutSharingIsReportedNotAskedForAgain) {
    Place("held", "C:\\src\\a.txt");
    Add({"C:\\src\\a.txt"});
    ASSERT_EQ(engine.MemberCount(), 1);  // the table is read while the archive can be
    int asked = 0;
    engine.SetOnNewDisk(TlzhNewDiskEvent(nullptr, [&](TQrvlCompress*, int32_t, std::string&) { ++asked; }));
    // Share mode 0 denies every other open, so the engine's own open fails while this handle
    // lives.
    const win32::ScopedHandle held(win32::CreateFile("C:\\build\\files.1", win32::GENERIC_READ, 0, nullptr,
                                                     win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    try {
        Extract("C:\\src\\a.txt");
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "Cannot open the compressed file C:\\build\\files.1");
    }
    // The failed open is reported outright; OnNewDisk is never called to ask for another volume.
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(FileExists("C:\\out\\a.txt"));
}
