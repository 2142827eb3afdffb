// Splitting archives over floppy volumes, extracting across volumes, full
// disks, and plain copies.

#include <gtest/gtest.h>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TQrvlCompress.h"
#include "support/routines_BuildCancel.h"
#include "test_support/fresh_machine.h"
#include "support/routines_FileSystem.h"
#include "support_archive.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/convert.h"
#include "win32/file_operations.h"
#include "win32/floppy.h"

#include <algorithm>
#include <filesystem>
#include <memory>

using archivetest::Contents;
using archivetest::Place;

// Fixture that builds C:\build\single.1 from two incompressible members. Spanning that archive
// needs three floppy volumes. `requests` collects, in order, every disk number the OnNewDisk
// handler is asked for.
class Span : public ::testing::Test {
protected:
    void SetUp() override {
        // Incompressible members: the first crosses from volume 1 to 2, the
        // second from volume 2 to 3.
        first = archivetest::MixedBytes(2000000, 5);
        second = archivetest::MixedBytes(1500000, 6);
        Place(first, "C:\\src\\first.bin");
        Place(second, "C:\\src\\second.bin");
        // With colNone and mixed bytes the packed streams stay about as large as their inputs, so
        // the volume crossings described above hold.
        engine.SetCompressionLevel(colNone);
        engine.SetCompressedFile("C:\\build\\single.1");
        engine.FilesToProcess()->Add("C:\\src\\first.bin");
        engine.FilesToProcess()->Add("C:\\src\\second.bin");
        // The archive is built on C: before any test runs; each later SpanToDisks reads it from
        // there, so a test that changes the members must call AddFiles again itself.
        engine.AddFiles(lzcOverwrite, 3);
    }
    // Answers every disk request with the floppy labelled by its number.
    TlzhNewDiskEvent FloppyChanger() {
        // The disk number is recorded before the floppy is swapped, so `requests` shows the
        // engine's own order. `path` is always the drive root "A:", and the volume file name
        // (files.2, files.3, ...) comes from the engine.
        return TlzhNewDiskEvent(nullptr, [this](TQrvlCompress*, int32_t disk, std::string& path) {
            requests.push_back(disk);
            win32::InsertFloppy("DISK" + IntToStr(disk));
            path = "A:";
        });
    }
    // A reader of the set on the floppies, DISK1 in the drive, that asks
    // for disks through FloppyChanger and extracts `members` into C:\out.
    std::unique_ptr<TQrvlCompress> FloppyReader(const std::vector<std::string>& members) {
        // `requests` is cleared here, so after a read it holds only the reader's disk changes, not
        // those left over from the span before it.
        auto reader = std::make_unique<TQrvlCompress>(nullptr);
        requests.clear();
        reader->SetOnNewDisk(FloppyChanger());
        // Volume 1 has to be in the drive before the reader is pointed at A:\files.1, since the
        // member table lives there.
        win32::InsertFloppy("DISK1");
        reader->SetCompressedFile("A:\\files.1");
        reader->SetExtractDirectory("C:\\out");
        for (const std::string& member : members) reader->FilesToProcess()->Add(member);
        return reader;
    }
    // Spans the engine's current compressed file onto A: as files.1, files.2, and so on. The
    // handler is installed before SpanToDisks because every volume after the first is reached only
    // through it.
    void SpanToFloppies() {
        win32::InsertFloppy("DISK1");
        engine.SetOnNewDisk(FloppyChanger());
        engine.SpanToDisks("A:", "files.1");
    }

    testsupport::FreshMachine machine;
    TQrvlCompress engine{nullptr};
    std::string first, second;
    // Disk numbers passed to FloppyChanger, in call order; the readers from FloppyReader reset it.
    std::vector<int> requests;
};

TEST_F(Span, MembersCrossFloppiesWithTheirDisksAndPositions) {
    SpanToFloppies();
    EXPECT_EQ(requests, (std::vector<int>{2, 3, 1}));  // volume 1 again for the final table

    win32::InsertFloppy("DISK1");
    const std::string volume1 = Contents("A:\\files.1");
    // Volume 1 starts with a 32-bit little-endian member count, here 2. Byte 4 is set to 1 on
    // split volumes; the folder span test in the tool tests sees the same byte.
    EXPECT_EQ(archivetest::Le32(volume1, 0), 2);
    EXPECT_EQ(volume1[4], 1);
    // Member headers are 176 bytes each and follow the 5 lead bytes back to back. So the first
    // member's data starts at 5 + 2 * 176 = 357 on volume 1.
    const TFileHeaderRecord a = archivetest::HeaderAt(volume1, 5);
    const TFileHeaderRecord b = archivetest::HeaderAt(volume1, 5 + 176);
    EXPECT_EQ(a.NextHeader, 5 + 176);
    EXPECT_EQ(b.NextHeader, 5 + 2 * 176);
    EXPECT_EQ(a.StartDisk, 1);
    EXPECT_EQ(a.DataStart, 5 + 2 * 176);
    EXPECT_EQ(a.EndDisk, 2);
    EXPECT_EQ(b.StartDisk, 2);
    // EndPosition is inclusive, so the second stream begins one byte after the first stream's last
    // byte on volume 2.
    EXPECT_EQ(b.DataStart, a.EndPosition + 1);
    EXPECT_EQ(b.EndDisk, 3);
    win32::InsertFloppy("DISK3");
    // The second member's last byte is the last byte of volume 3, so volume 3 holds nothing but
    // the tail of that stream.
    EXPECT_EQ(b.EndPosition, int32_t(Contents("A:\\files.3").size()) - 1);

    // The streams joined across the volumes are the members' zlib streams.
    win32::InsertFloppy("DISK2");
    const std::string volume2 = Contents("A:\\files.2");
    win32::InsertFloppy("DISK3");
    const std::string volume3 = Contents("A:\\files.3");
    // The first stream is a's tail on volume 1 from DataStart, joined to volume 2 up to
    // EndPosition inclusive (hence + 1). Inflated by an independent inflater, it must give back
    // the original bytes.
    EXPECT_EQ(archivetest::PythonInflate(volume1.substr(size_t(a.DataStart)) + volume2.substr(0, size_t(a.EndPosition) + 1)),
              first);
    EXPECT_EQ(archivetest::PythonInflate(volume2.substr(size_t(b.DataStart)) + volume3), second);
}

TEST_F(Span, ExtractsAcrossVolumesAskingForEachDisk) {
    SpanToFloppies();
    const auto reader = FloppyReader({"C:\\src\\second.bin"});
    EXPECT_EQ(reader->MemberCount(), 2);  // the table is read from disk 1
    // Only second.bin is wanted, and its stream runs from disk 2 to disk 3. So after the table is
    // read, disk 1 is not asked for again, whatever is in the drive.
    win32::InsertFloppy("DISK3");  // the wrong disk is in the drive
    reader->ExtractFiles();
    EXPECT_EQ(Contents("C:\\out\\second.bin"), second);
    EXPECT_EQ(requests, (std::vector<int>{2, 3}));
}

TEST_F(Span, DiskRequestsAnsweredFromAnotherFolder) {
    SpanToFloppies();
    for (int disk = 1; disk <= 3; ++disk) {  // copies of the disks in folders of C:
        win32::InsertFloppy("DISK" + IntToStr(disk));
        ForceDirectories("C:\\disks\\" + IntToStr(disk));
        ASSERT_TRUE(win32::CopyFile("A:\\files." + IntToStr(disk), "C:\\disks\\" + IntToStr(disk) + "\\files." +
                                        IntToStr(disk), false));
    }
    TQrvlCompress reader(nullptr);
    std::vector<std::string> asked;
    // The handler gets the engine's proposed folder in `path` and answers by overwriting it.
    // Recording `path` first captures what the engine proposed.
    reader.SetOnNewDisk(TlzhNewDiskEvent(nullptr, [&](TQrvlCompress*, int32_t disk, std::string& path) {
        asked.push_back(path);
        path = "C:\\disks\\" + IntToStr(disk);
    }));
    reader.SetCompressedFile("C:\\disks\\1\\files.1");
    reader.SetExtractDirectory("C:\\out");
    reader.FilesToProcess()->Add("C:\\src\\first.bin");
    reader.FilesToProcess()->Add("C:\\src\\second.bin");
    reader.ExtractFiles();
    EXPECT_EQ(Contents("C:\\out\\first.bin"), first);
    EXPECT_EQ(Contents("C:\\out\\second.bin"), second);
    // Each request names the folder of the last volume; volume 2 was found
    // where volume 2 was answered before.
    EXPECT_EQ(asked, (std::vector<std::string>{"C:\\disks\\1", "C:\\disks\\2"}));
    EXPECT_EQ(reader.CompressedFile(), "C:\\disks\\3\\files.3");  // the answered requests moved it
}

TEST_F(Span, FullFloppyWithoutHandlers) {
    win32::InsertFloppy("DISK1");
    try {
        engine.SpanToDisks("A:", "files.1");
        // FAIL() marks the test failed and returns, which happens only if SpanToDisks comes back
        // without throwing.
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(),
                     "There was no event handler for the OnNewDisk event, therefore no new disk could be inserted");
    }
    // The failed span leaves the engine's Abort flag set.
    EXPECT_TRUE(engine.Abort());

    win32::InsertFloppy("SPARE");
    // The archive is now written straight onto a floppy with AddFiles, not spanned. With no next
    // volume to move to, the test expects a full disk to end as EqcDiskFull.
    engine.SetCompressedFile("A:\\direct.1");
    engine.FilesToProcess()->Add("C:\\src\\first.bin");
    engine.FilesToProcess()->Add("C:\\src\\second.bin");
    EXPECT_THROW(engine.AddFiles(lzcOverwrite, 0), EqcDiskFull);
}

TEST_F(Span, AbortDuringSpan) {
    int aborted = 0;
    // The status handler sets Abort once 100000 bytes are done. The test expects OnAborted to fire
    // exactly once and no disk request to be made, so the span stops before the engine asks for
    // disk 2.
    engine.SetOnAborted(TNotifyEvent(nullptr, [&](TObject*) { ++aborted; }));
    engine.SetOnStatus(TlzhFileStatsEvent(nullptr, [&](TQrvlCompress* e, const TlzhFileStats& s) {
        if (s.TotalBytesDone >= 100000) e->SetAbort(true);
    }));
    SpanToFloppies();
    EXPECT_EQ(aborted, 1);
    EXPECT_TRUE(requests.empty());
}

// All volumes of the set on the floppies labelled DISK1, DISK2, ...
std::vector<std::string> FloppyVolumes(int count) {
    std::vector<std::string> volumes;
    for (int disk = 1; disk <= count; ++disk) {
        win32::InsertFloppy("DISK" + IntToStr(disk));
        volumes.push_back(Contents("A:\\files." + IntToStr(disk)));
    }
    return volumes;
}

TEST_F(Span, AnArchiveAppendedToAProgramSpansFromItsOffset) {
    SpanToFloppies();
    const std::vector<std::string> plain = FloppyVolumes(3);
    for (int disk = 1; disk <= 3; ++disk) {  // fresh disks for the second set
        win32::InsertFloppy("DISK" + IntToStr(disk));
        // The old volumes are deleted so the second span writes to empty floppies and the
        // comparison can't pass on leftover files.
        DeleteFile("A:\\files." + IntToStr(disk));
    }
    const std::string loader = "MZ" + std::string(70000, 'L');
    // The archive is wrapped in a 70000-byte loader in front and 56 bytes behind.
    Place(loader + Contents("C:\\build\\single.1") + std::string(56, 'T'), "C:\\build\\setup.exe");
    requests.clear();
    engine.SetCompressedFile("C:\\build\\setup.exe");
    // With the offset, the engine reads the archive from inside setup.exe. The byte-for-byte match
    // below shows that positions in the volumes stay relative to the archive and that the trailing
    // bytes are not carried over.
    engine.SetOffset(int32_t(loader.size()));
    SpanToFloppies();
    EXPECT_EQ(FloppyVolumes(3), plain);  // the same volumes, byte for byte
    EXPECT_EQ(requests, (std::vector<int>{2, 3, 1}));
}

TEST_F(Span, AMemberEndingExactlyAtAVolumesEnd) {
    // A first member whose stream (level 0) fills volume 1 to its last
    // byte: the second member starts on volume 2.
    const int64_t stream = win32::kFloppyCapacity - 5 - 2 * 176;
    std::string fill;
    // The packed size is only known after packing, so the loop probes. It packs `fill` into a
    // scratch archive, compares PackedSize with `stream` and corrects the input size by the
    // difference, for at most 6 tries. For example, if size stream - 200 packs to stream - 180,
    // the next size is stream - 20.
    for (int64_t size = stream - 200, tries = 0; tries < 6; ++tries) {
        fill = archivetest::MixedBytes(size_t(size), 7);
        Place(fill, "C:\\src\\fill.bin");
        TQrvlCompress probe(nullptr);
        probe.SetCompressionLevel(colNone);
        probe.SetCompressedFile("C:\\build\\probe.1");
        probe.FilesToProcess()->Add("C:\\src\\fill.bin");
        probe.AddFiles(lzcOverwrite, 0);
        const int64_t got = probe.GetFileStats(0).PackedSize;
        if (got == stream) break;
        size += stream - got;
    }
    Place("after the full volume", "C:\\src\\after.txt");
    engine.FilesToProcess()->Add("C:\\src\\fill.bin");
    engine.FilesToProcess()->Add("C:\\src\\after.txt");
    // The archive is rewritten with just fill.bin and after.txt. The header checks below find only
    // these two members, so SetUp's members are gone.
    engine.AddFiles(lzcOverwrite, 4);
    // The probe loop can end without hitting `stream` exactly; the test stops here in that case
    // instead of checking the wrong boundary.
    ASSERT_EQ(engine.GetFileStats(0).PackedSize, stream);
    SpanToFloppies();
    // Only disk 2 is asked for before the return to disk 1, because after.txt lies wholly on
    // volume 2.
    EXPECT_EQ(requests, (std::vector<int>{2, 1}));
    const std::vector<std::string> volumes = FloppyVolumes(2);
    EXPECT_EQ(int64_t(volumes[0].size()), win32::kFloppyCapacity);
    const TFileHeaderRecord a = archivetest::HeaderAt(volumes[0], 5);
    const TFileHeaderRecord b = archivetest::HeaderAt(volumes[0], 5 + 176);
    EXPECT_EQ(a.EndDisk, 1);
    // Positions count from 0, so the first stream ends on the volume's last byte, and the second
    // member's stream starts at position 0 of volume 2.
    EXPECT_EQ(a.EndPosition, win32::kFloppyCapacity - 1);
    EXPECT_EQ(b.EndDisk, 2);
    EXPECT_EQ(archivetest::PythonInflate(volumes[1].substr(0, size_t(b.EndPosition) + 1)), "after the full volume");

    FloppyReader({"C:\\src\\fill.bin", "C:\\src\\after.txt"})->ExtractFiles();
    EXPECT_EQ(Contents("C:\\out\\fill.bin"), fill);
    EXPECT_EQ(Contents("C:\\out\\after.txt"), "after the full volume");
}

TEST_F(Span, ANewDiskWithoutRoomForTheRestOfABlock) {
    win32::InsertFloppy("FULL");
    Place(std::string(size_t(win32::kFloppyCapacity), 'x'), "A:\\filler.bin");
    win32::InsertFloppy("DISK1");
    // The handler always answers with FULL, a floppy already filled to capacity by filler.bin. The
    // engine therefore has nowhere to put the rest of the block; it throws and leaves Abort set.
    engine.SetOnNewDisk(TlzhNewDiskEvent(nullptr, [](TQrvlCompress*, int32_t, std::string& path) {
        win32::InsertFloppy("FULL");
        path = "A:";
    }));
    try {
        engine.SpanToDisks("A:", "files.1");
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "There is too little space on this disk to operate");
    }
    EXPECT_TRUE(engine.Abort());
}

TEST_F(Span, AMissingVolumeIsAskedForFourTimes) {
    ForceDirectories("C:\\disks");
    // A folder target with small members gives a single volume, so no disk handler is needed for
    // this span.
    engine.SpanToDisks("C:\\disks", "files.1");  // one volume, in a folder
    ASSERT_TRUE(RenameFile("C:\\disks\\files.1", "C:\\disks\\hidden.1"));
    TQrvlCompress reader(nullptr);
    std::vector<std::string> asked;
    // The first request offers the folder of the name passed to OpenVolume. Each later request
    // offers whatever the handler answered last time.
    reader.SetOnNewDisk(TlzhNewDiskEvent(nullptr, [&](TQrvlCompress*, int32_t disk, std::string& path) {
        asked.push_back(IntToStr(disk) + " " + path);
        path = "C:\\nowhere";
    }));
    // OpenVolume fills this on success; after the four failed requests below it stays null.
    std::unique_ptr<TByteSource> volume;
    std::string name = "C:\\disks\\files.1";
    try {
        reader.OpenVolume(volume, 1, fmOpenRead | fmShareDenyNone, name);
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "Cannot open the compressed file C:\\nowhere\\files.1");
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"1 C:\\disks", "1 C:\\nowhere", "1 C:\\nowhere", "1 C:\\nowhere"}));
    EXPECT_EQ(volume, nullptr);

    // Found at the fourth attempt: opened.
    asked.clear();
    name = "C:\\disks\\files.1";
    // On the fourth request the file is renamed back before the handler answers, so the attempt
    // after that request opens it. This shows four requests are allowed before OpenVolume gives
    // up.
    reader.SetOnNewDisk(TlzhNewDiskEvent(nullptr, [&](TQrvlCompress*, int32_t, std::string& path) {
        asked.push_back(path);
        if (asked.size() == 4) {
            EXPECT_TRUE(RenameFile("C:\\disks\\hidden.1", "C:\\disks\\files.1"));
        }
        path = "C:\\disks";
    }));
    reader.OpenVolume(volume, 1, fmOpenRead | fmShareDenyNone, name);
    EXPECT_EQ(asked.size(), 4u);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->Size(), int64_t(Contents("C:\\disks\\files.1").size()));
}

TEST_F(Span, TheDiskFullHandlerMayMakeRoom) {
    // Extracting onto a floppy that has too little room until the handler
    // removes a file; without a handler the extraction stops, leaving the
    // installed file as it was and nothing else on the disk.
    const std::string mid = archivetest::MixedBytes(600000, 8);
    Place(mid, "C:\\src\\mid.bin");
    engine.FilesToProcess()->Add("C:\\src\\mid.bin");
    engine.AddFiles(lzcOverwrite, 5);
    win32::InsertFloppy("TARGET");
    Place("installed", "A:\\mid.bin");
    // Leaves 300000 bytes free on the floppy, fewer than the 600000 stored bytes of mid.bin need.
    const std::string filler(size_t(win32::kFloppyCapacity - 300000), 'f');
    // The first pass runs without a handler and the second with one. filler.bin is placed again on
    // each pass because the handler deletes it.
    for (bool handler : {false, true}) {
        Place(filler, "A:\\filler.bin");
        int calls = 0;
        // A default-constructed TNotifyEvent means no handler.
        engine.SetOnFullDisk(handler ? TNotifyEvent(nullptr, [&](TObject*) {
            ++calls;
            DeleteFile("A:\\filler.bin");
        })
                                     : TNotifyEvent());
        engine.SetExtractDirectory("A:\\");
        engine.FilesToProcess()->Add("C:\\src\\mid.bin");
        if (handler) {
            engine.ExtractFiles();
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(Contents("A:\\mid.bin"), mid);
        } else {
            EXPECT_THROW(engine.ExtractFiles(), EqcDiskFull);
            EXPECT_EQ(Contents("A:\\mid.bin"), "installed");
            // A failed extraction must not remove other files either; filler.bin is still there.
            EXPECT_TRUE(FileExists("A:\\filler.bin"));
            std::vector<std::string> names;
            // Lists the host folder behind the inserted floppy, so leftover files are seen even if
            // the emulated drive would hide them.
            for (const auto& entry : std::filesystem::directory_iterator(win32::InsertedFloppyFolder()))
                names.push_back(entry.path().filename());
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"filler.bin", "mid.bin"}));  // no temporary file left
        }
    }
    EXPECT_FALSE(FileExists("A:\\filler.bin"));
}

// Fixture for CopyPlainFile: a fresh machine and an engine, with no archive.
class PlainCopy : public ::testing::Test {
protected:
    testsupport::FreshMachine machine;
    TQrvlCompress engine{nullptr};
};

TEST_F(PlainCopy, CopiesWithDateAndStopsQuietlyOnAbort) {
    const std::string data = archivetest::MixedBytes(8192 * 5, 7);  // a multiple of the block
    Place(data, "C:\\src\\plain.bin");
    ASSERT_TRUE(WriteFileDate("C:\\src\\plain.bin", 37000.5));
    std::vector<int> percents;
    engine.SetOnStatus(TlzhFileStatsEvent(nullptr, [&](TQrvlCompress*, const TlzhFileStats& s) {
        percents.push_back(s.FilePercentDone);
    }));
    engine.CopyPlainFile("C:\\src\\plain.bin", "C:\\dest\\plain.bin");
    EXPECT_EQ(Contents("C:\\dest\\plain.bin"), data);
    EXPECT_DOUBLE_EQ(*ReadFileDate("C:\\dest\\plain.bin"), 37000.5);
    // Five 8192-byte blocks give steps of 20 percent. The test expects 100 to be reported twice
    // more after the fifth block.
    EXPECT_EQ(percents, (std::vector<int>{20, 40, 60, 80, 100, 100, 100}));

    // Abort is set on the first status report.
    engine.SetOnStatus(TlzhFileStatsEvent(nullptr, [&](TQrvlCompress* e, const TlzhFileStats&) { e->SetAbort(true); }));
    engine.CopyPlainFile("C:\\src\\plain.bin", "C:\\dest\\cut.bin");  // no exception
    EXPECT_EQ(Contents("C:\\dest\\cut.bin").size(), 8192u);  // the block written after Abort is the last

    engine.SetOnStatus(nullptr);
    // owNever keeps the existing cut.bin even though it is shorter than the source.
    engine.SetOverwrite(owNever);
    engine.CopyPlainFile("C:\\src\\plain.bin", "C:\\dest\\cut.bin");
    EXPECT_EQ(Contents("C:\\dest\\cut.bin").size(), 8192u);  // kept

    engine.SetOverwrite(owAlways);
    // The build-cancel flag makes CopyPlainFile throw EUserAbortInstall.
    SetBuildCancelled(true);
    try {
        engine.CopyPlainFile("C:\\src\\plain.bin", "C:\\dest\\cancelled.bin");
        // ADD_FAILURE is not fatal, so SetBuildCancelled(false) below still runs even if no
        // exception comes. Otherwise the flag would stay set for the missing-file check.
        ADD_FAILURE();
    } catch (const EUserAbortInstall& e) {
        EXPECT_STREQ(e.what(), "Creating Install Aborted!");
    }
    SetBuildCancelled(false);
    try {
        // A missing source throws EQrvlCompress naming it, instead of creating an empty
        // destination.
        engine.CopyPlainFile("C:\\src\\none.bin", "C:\\dest\\none.bin");
        FAIL();
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "Cannot open the file C:\\src\\none.bin");
    }
}
