// What the engine does where a failure once destroyed or corrupted files:
// extraction replaces an installed file only with a complete member, a
// failed add leaves its archive as it was, long source paths compress,
// split archives take no further members, and the error classes sit in the
// untranslated branch.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TQrvlCompress.h"
#include "support/IException.h"
#include "support/routines_FileSystem.h"
#include "support_archive.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "win32/floppy.h"

using archivetest::Contents;
using archivetest::Place;

namespace {

// Sorted file names of a host folder, or none when the folder does not exist.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The message of the EQrvlCompress `action` raises, or "" when it raises
// none.
std::string EngineError(const std::function<void()>& action) {
    // Only EQrvlCompress is caught; any other exception leaves the helper and fails the test.
    try {
        action();
    } catch (const EQrvlCompress& e) {
        return e.what();
    }
    return "";
}

}  // namespace

class Mended : public ::testing::Test {
protected:
    // Every test starts with C:\build\files.1 holding one member, app.exe of 300000 mixed bytes
    // under ID 1, and keeps those bytes in good.
    void SetUp() override {
        data = archivetest::MixedBytes(300000, 31);
        Place(data, "C:\\src\\app.exe");
        engine.SetCompressedFile("C:\\build\\files.1");
        engine.FilesToProcess()->Add("C:\\src\\app.exe");
        engine.AddFiles(lzcOverwrite, 1);
        good = Contents("C:\\build\\files.1");
    }
    // Always extracts the member C:\src\app.exe from `archive` into `to`.
    void Extract(const std::string& archive, const std::string& to) {
        engine.SetCompressedFile("C:\\elsewhere.1");  // forget the loaded headers
        engine.SetCompressedFile(archive);
        engine.SetExtractDirectory(to);
        engine.FilesToProcess()->Add("C:\\src\\app.exe");
        engine.ExtractFiles();
    }

    testsupport::FreshMachine machine;
    TQrvlCompress engine{nullptr};
    std::string data, good;
};

TEST_F(Mended, AFailedExtractionLeavesTheInstalledFileAlone) {
    const TFileHeaderRecord header = archivetest::HeaderAt(good, 5);
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;  // the archive's bytes
        const char* message;
    };
    const std::vector<Case> cases = {
        {"damaged data",
         [&](std::string a) {
             // Flipped bits inside the deflate data make zlib fail, reported with the message
             // "error".
             a[size_t(header.DataStart) + 1000] ^= 0x55;
             return a;
         },
         "error"},
        {"a recorded size too small",
         [](std::string a) {
             a[5 + 133] = 0;  // 300000 -> its low byte only
             // 300000 is 0x0493E0, so clearing the second and third bytes leaves 0xE0, that is
             // 224.
             a[5 + 134] = 0;
             return a;
         },
         "The decompressed file's size does not match with the actual size of the file.  The file is "
         "C:\\src\\app.exe"},
        {"a recorded size too large",
         [](std::string a) {
             // The third byte set to 0x7F makes the size 0x7F93E0, 8360928, far more than the
             // stream inflates to.
             a[5 + 134] = 0x7F;
             return a;
         },
         "The decompressed file's size does not match with the actual size of the file.  The file is "
         "C:\\src\\app.exe"},
        {"a cut archive", [](std::string a) { return a.substr(0, a.size() - 5000); }, kCorruptArchiveMessage},
        {"an end before the start",
         [](std::string a) {
             a[5 + 20] = 3;  // end position 3
             // Position 3 lies before DataStart 181, so the archive is rejected as corrupt.
             a[5 + 21] = a[5 + 22] = a[5 + 23] = 0;
             return a;
         },
         kCorruptArchiveMessage},
        {"the stream's checksum missing",
         [&](std::string a) {
             // The member's length and end shortened by the four bytes of
             // its Adler-32, its data unchanged.
             TFileHeaderRecord h = header;
             h.CompressedSize -= 4;
             h.EndPosition -= 4;
             // The edited header is encoded again and written over the original at offset 5; the
             // stream, now read without its trailer, fails in zlib.
             const std::string bytes = archivetest::Bytes(EncodeFileHeader(h));
             a.replace(5, bytes.size(), bytes);
             return a;
         },
         "error"},
    };
    // Every case starts from the same installed program and demands it stays unchanged, with no
    // other file beside it.
    for (const Case& c : cases) {
        Place(c.damage(good), "C:\\build\\damaged.1");
        Place("the installed program", "C:\\Program Files\\App\\app.exe");
        EXPECT_EQ(EngineError([&] { Extract("C:\\build\\damaged.1", "C:\\Program Files\\App"); }), c.message) << c.what;
        EXPECT_EQ(Contents("C:\\Program Files\\App\\app.exe"), "the installed program") << c.what;
        EXPECT_EQ(Names(machine.HostPath("C:\\Program Files\\App")), std::vector<std::string>{"app.exe"}) << c.what;
    }

    // A file in use (held open without sharing) cannot be replaced: the
    // member is not written over it.
    {
        // The exclusive stream holds the installed file until the end of this block, so the engine
        // cannot create its output.
        TFileStream held("C:\\Program Files\\App\\app.exe", fmOpenRead | fmShareExclusive);
        EXPECT_EQ(EngineError([&] { Extract("C:\\build\\files.1", "C:\\Program Files\\App"); }),
                  "Cannot create the file C:\\Program Files\\App\\app.exe");
    }
    EXPECT_EQ(Contents("C:\\Program Files\\App\\app.exe"), "the installed program");
    EXPECT_EQ(Names(machine.HostPath("C:\\Program Files\\App")), std::vector<std::string>{"app.exe"});

    // With the handle released, the good archive replaces the installed file.
    Extract("C:\\build\\files.1", "C:\\Program Files\\App");  // the good archive replaces it
    EXPECT_EQ(Contents("C:\\Program Files\\App\\app.exe"), data);
}

TEST_F(Mended, WhatAKilledExtractionLeftIsTakenOverByTheNextOne) {
    // A process killed while it wrote app.exe left its partial file; the
    // next extraction of app.exe, whether it writes or keeps the file,
    // leaves nothing of it.
    for (const TOverwriteType rule : {owAlways, owNever}) {
        Place("the installed program", "C:\\Program Files\\App\\app.exe");
        // The leftover partial file sits beside the target as ~app.exe.qrv.
        Place(data.substr(0, 1000), "C:\\Program Files\\App\\~app.exe.qrv");
        engine.SetOverwrite(rule);
        Extract("C:\\build\\files.1", "C:\\Program Files\\App");
        // Under owAlways the member replaces app.exe and under owNever the installed file stays;
        // in both the leftover is gone.
        EXPECT_EQ(Contents("C:\\Program Files\\App\\app.exe"), rule == owAlways ? data : "the installed program");
        EXPECT_EQ(Names(machine.HostPath("C:\\Program Files\\App")), std::vector<std::string>{"app.exe"});
    }
}

TEST_F(Mended, ZlibFailuresNameTheMemberAndZlibsText) {
    std::string a = good;
    // Same damage as above; what() stays "error" while Member and ZlibMessage carry the member's
    // name and zlib's own text.
    a[size_t(archivetest::HeaderAt(good, 5).DataStart) + 1000] ^= 0x55;
    Place(a, "C:\\build\\damaged.1");
    try {
        Extract("C:\\build\\damaged.1", "C:\\out");
        FAIL();
    } catch (const EqcZlibError& e) {
        EXPECT_STREQ(e.what(), "error");
        EXPECT_EQ(e.Member, "C:\\src\\app.exe");
        EXPECT_FALSE(e.ZlibMessage.empty());
        EXPECT_NE(e.ZlibMessage, "error");
    }
}

TEST_F(Mended, AFailedAddLeavesTheArchiveAsItWas) {
    Place(archivetest::MixedBytes(2000000, 32), "C:\\src\\big.bin");
    struct Case {
        const char* what;
        TlzhCommand mode;
        bool stop;  // stopped through Abort, else failing on a missing-in-the-middle file
    };
    for (const Case& c : {Case{"append, stopped", lzcOnlyAdd, true}, Case{"anew, stopped", lzcOverwrite, true},
                          Case{"append, source removed", lzcOnlyAdd, false},
                          Case{"anew, source removed", lzcOverwrite, false}}) {
        int aborted = 0;
        // One thread: the second source is read only after the first is in.
        engine.SetCompressionThreads(1);
        engine.SetOnAborted(TNotifyEvent(nullptr, [&](TObject*) { ++aborted; }));
        // Once a million bytes are done the handler raises Abort; app.exe has only 300000, so the
        // stop falls inside big.bin.
        engine.SetOnStatus(TlzhFileStatsEvent(nullptr, [&](TQrvlCompress* e, const TlzhFileStats& s) {
            if (s.TotalBytesDone >= 1000000) e->SetAbort(true);
        }));
        engine.SetOnAfterAdding(TlzhFileStatsEvent(nullptr, [&](TQrvlCompress*, const TlzhFileStats& s) {
            // In the source-removed cases big.bin is deleted once app.exe is in, so opening it
            // fails.
            if (!c.stop && s.FileName == "C:\\src\\app.exe") DeleteFile("C:\\src\\big.bin");
        }));
        // Placed again because the previous case may have deleted it.
        Place(archivetest::MixedBytes(2000000, 32), "C:\\src\\big.bin");
        engine.SetCompressedFile("C:\\build\\files.1");
        engine.FilesToProcess()->Add("C:\\src\\app.exe");
        engine.FilesToProcess()->Add("C:\\src\\big.bin");
        const std::string message = EngineError([&] { engine.AddFiles(c.mode, 2); });
        // A stop raises nothing; only the missing source produces a message.
        EXPECT_EQ(message, c.stop ? "" : "Cannot open the file C:\\src\\big.bin") << c.what;
        EXPECT_EQ(aborted, c.stop ? 1 : 0) << c.what;
        // In both modes the archive keeps its earlier bytes and C:\build holds no other file.
        EXPECT_EQ(Contents("C:\\build\\files.1"), good) << c.what;
        EXPECT_EQ(Names(machine.HostPath("C:\\build")), std::vector<std::string>{"files.1"}) << c.what;
    }
}

TEST_F(Mended, AFullFloppyLeavesTheArchiveAsItWas) {
    win32::InsertFloppy("ARCHIVE");
    engine.SetCompressedFile("A:\\files.1");
    engine.FilesToProcess()->Add("C:\\src\\app.exe");
    engine.AddFiles(lzcOverwrite, 1);
    const std::string before = Contents("A:\\files.1");
    const int64_t used = win32::FloppyUsedBytes();
    Place(archivetest::MixedBytes(1400000, 33), "C:\\src\\big.bin");
    // Stored without compression the 1400000 bytes do not fit beside the first member, so the add
    // raises EqcDiskFull.
    engine.SetCompressionLevel(colNone);
    engine.FilesToProcess()->Add("C:\\src\\big.bin");
    EXPECT_THROW(engine.AddFiles(lzcOnlyAdd, 2), EqcDiskFull);
    EXPECT_EQ(Contents("A:\\files.1"), before);
    // The used bytes are unchanged, so nothing of the failed add stays on the floppy.
    EXPECT_EQ(win32::FloppyUsedBytes(), used);
}

TEST_F(Mended, LongSourcePathsAreOpenedWholeAndFoundByTheirStoredPart) {
    // The folder is 115 characters long (14 + 60 + 1 + 40), so the full path has 132.
    const std::string folder = "C:\\build tree\\" + std::string(60, 'd') + "\\" + std::string(40, 'e');
    const std::string path = folder + "\\program file.exe";
    ASSERT_GT(path.size(), 100u);
    Place("deep", path);
    engine.SetCompressedFile("C:\\build\\deep.1");
    // The file must still be opened with the ";1" suffix after its name.
    engine.FilesToProcess()->Add(path + ";1");
    engine.AddFiles(lzcOverwrite, 5);
    // Only the first 100 characters are stored; they end 25 characters into the folder of e's.
    EXPECT_EQ(engine.GetFileStats(0).FileName, path.substr(0, 100));
    // The member is found both by its full path and by the stored 100-character name.
    for (const std::string& name : {path, path.substr(0, 100)}) {
        // Deletes the file in C:\out named after the stored name's last part, 25 e's, before each
        // extraction.
        DeleteFile("C:\\out\\" + path.substr(0, 100).substr(path.substr(0, 100).rfind('\\') + 1));
        engine.SetExtractDirectory("C:\\out");
        // Set on every pass because an extraction clears it.
        engine.SetExtractAsName("deep.exe");
        engine.FilesToProcess()->Add(name);
        engine.ExtractFiles();
        EXPECT_EQ(Contents("C:\\out\\deep.exe"), "deep") << name;
        DeleteFile("C:\\out\\deep.exe");
    }
}

TEST_F(Mended, NothingIsAddedToASplitArchive) {
    ForceDirectories("C:\\disks");
    engine.SetCompressedFile("C:\\build\\files.1");
    // Splits the archive into volumes in C:\disks, the first of them C:\disks\files.1.
    engine.SpanToDisks("C:\\disks", "files.1");
    const std::string volume = Contents("C:\\disks\\files.1");
    engine.SetCompressedFile("C:\\disks\\files.1");
    engine.FilesToProcess()->Add("C:\\src\\app.exe");
    EXPECT_EQ(EngineError([&] { engine.AddFiles(lzcOnlyAdd, 2); }),
              "The archive C:\\disks\\files.1 is split over volumes; files cannot be added to it");
    // The refused add leaves the volume's bytes as they were.
    EXPECT_EQ(Contents("C:\\disks\\files.1"), volume);
    EXPECT_EQ(EngineError([&] { engine.SpanToDisks("C:\\again", "files.1"); }),
              "The archive C:\\disks\\files.1 is already split over volumes");
}

TEST(ArchiveErrors, BelongToTheUntranslatedSystemBranch) {
    // Checked at compile time: EQrvlCompress derives from EQuorvelAbnormal and not from
    // IException, and the disk-full, aborted and zlib errors derive from EQrvlCompress.
    static_assert(std::is_base_of_v<EQuorvelAbnormal, EQrvlCompress>);
    static_assert(!std::is_base_of_v<IException, EQrvlCompress>);
    static_assert(std::is_base_of_v<EQrvlCompress, EqcDiskFull> && std::is_base_of_v<EQrvlCompress, EqcAborted> &&
                  std::is_base_of_v<EQrvlCompress, EqcZlibError>);
    // %s is replaced by the argument as given, spaces included.
    EXPECT_STREQ(EQrvlCompress("Cannot open the file %s", {"C:\\a b"}).what(), "Cannot open the file C:\\a b");
}
