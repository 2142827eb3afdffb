// The file layer: each failure raises the run-time I/O error with the
// table's text and code, text lines end at CR LF, LF or CR (also across the
// reader's blocks), buffered writes keep what was written when the writer
// stops early, and a save replaces the file only once it is complete.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/system/exception.h"
#include "win32/errors.h"
#include "win32/floppy.h"

using testsupport::FreshMachine;
using testsupport::MachineFileBytes;
using testsupport::PlaceBytes;

namespace {

// Fills the floppy in A: so that only `room` bytes stay free.
void LeaveRoomOnFloppy(int64_t room) {
    // The filler's size is the current free space minus `room`; for example, with 1024 asked,
    // exactly 1024 bytes stay free for the test's own write.
    testsupport::WriteHostFile(win32::InsertedFloppyFolder() / "filler.bin",
                               std::string(static_cast<size_t>(DiskFree(1) - room), '\0'));
}

// Counts every entry, folders included, so a leftover temporary file of any kind shows up.
size_t FilesIn(const std::filesystem::path& folder) {
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    return files;
}

std::vector<std::string> LinesOf(const std::string& fileName) {
    // The reader is opened on the file as it is now; the caller must place the bytes first.
    TTextFileReader reader(fileName);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    // Checked after the loop, so a reader that stops before the end fails the test.
    EXPECT_TRUE(reader.Eof());
    return lines;
}

}  // namespace

// Every action must throw EInOutError; ADD_FAILURE is reached only when one does not.
TEST(Files, FailuresRaiseTheRunTimeError) {
    FreshMachine machine;
    PlaceBytes("12345", "C:\\five.txt");
    PlaceBytes("old", "C:\\locked.txt");
    ASSERT_EQ(FileSetAttr("C:\\locked.txt", faReadOnly), 0);
    struct Case {
        const char* what;
        std::function<void()> action;
        uint32_t code;
        std::string message;
    };
    const Case cases[] = {
        {"missing file", [] { ReadWholeFile("C:\\missing.txt"); }, win32::ERROR_FILE_NOT_FOUND, "File not found"},
        {"missing folder", [] { WriteWholeFile("C:\\No Folder\\a.txt", "a"); }, win32::ERROR_PATH_NOT_FOUND,
         "Path not found"},
        {"save into a missing folder", [] { TSafeFileWriter("C:\\No Folder\\a.txt"); }, win32::ERROR_PATH_NOT_FOUND,
         "Path not found"},
        {"read-only file", [] { WriteWholeFile("C:\\locked.txt", "new"); }, win32::ERROR_ACCESS_DENIED,
         "File access denied"},
        {"a folder", [] { TTextFileReader("C:\\WINDOWS"); }, win32::ERROR_ACCESS_DENIED, "File access denied"},
        {"file in use",
         [] {
             // The owner keeps the file open for update while ReadWholeFile tries to open it,
             // giving the sharing violation.
             TBinaryFile owner("C:\\five.txt", TFileMode::Update);
             ReadWholeFile("C:\\five.txt");
         },
         win32::ERROR_SHARING_VIOLATION, "Sharing violation"},
        {"read past the end",
         [] {
             TBinaryFile file("C:\\five.txt", TFileMode::Read);
             char buffer[6];
             // Six bytes are asked of a five-byte file; ReadExact raises where Read returns a
             // short count.
             file.ReadExact(buffer, sizeof buffer);
         },
         win32::IOERROR_READ_BEYOND_END, "Read beyond end of file"},
        {"a closed file",
         [] {
             TBinaryFile file("C:\\five.txt", TFileMode::Read);
             file.Close();
             // Size on a closed file raises with the invalid-handle code, whose text comes from
             // the system message rather than the short table.
             file.Size();
         },
         win32::ERROR_INVALID_HANDLE, win32::SystemErrorMessage(win32::ERROR_INVALID_HANDLE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.action();
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode, static_cast<int>(c.code));
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // The failed actions left both files as they were, the read-only one included.
    EXPECT_EQ(MachineFileBytes("C:\\locked.txt"), "old");
    EXPECT_EQ(MachineFileBytes("C:\\five.txt"), "12345");
}

TEST(Files, WholeFilesKeepEveryByte) {
    FreshMachine machine;
    std::string bytes(200 * 1024 + 7, '\0');
    // i * 131 % 251 gives varied bytes, zeros among them, over a size that is not a whole number
    // of kilobytes.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    WriteWholeFile("C:\\data.bin", bytes);
    EXPECT_EQ(ReadWholeFile("C:\\data.bin"), bytes);
    // A shorter write replaces the file outright; no tail of the longer content remains.
    WriteWholeFile("C:\\data.bin", "short");
    EXPECT_EQ(ReadWholeFile("C:\\data.bin"), "short");
    WriteWholeFile("C:\\empty.bin", "");
    EXPECT_EQ(ReadWholeFile("C:\\empty.bin"), "");
}

TEST(Files, AFullDiskKeepsWhatFits) {
    FreshMachine machine;
    LeaveRoomOnFloppy(1024);
    try {
        // 3000 bytes into 1024 free: the write raises "Disk full", and the 1024 bytes that fit
        // stay on the disk.
        WriteWholeFile("A:\\big.bin", std::string(3000, 'b'));
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Disk full");
    }
    EXPECT_EQ(ReadWholeFile("A:\\big.bin"), std::string(1024, 'b'));
}

TEST(Files, BinaryFilesAtPositions) {
    FreshMachine machine;
    TBinaryFile file("C:\\records.bin", TFileMode::Create);
    file.Write("abcdef");
    EXPECT_EQ(file.Position(), 6);
    file.Seek(2);
    file.Write("XY");
    // Seeking to 10 in a 6-byte file and writing one byte fills bytes 6 to 9 with zeros, so the
    // size becomes 11.
    file.Seek(10);
    file.Write("z");
    EXPECT_EQ(file.Size(), 11);
    EXPECT_EQ(MachineFileBytes("C:\\records.bin"), std::string("abXYef\0\0\0\0z", 11));
    // Nobody else may write a file being created.
    EXPECT_THROW(TBinaryFile("C:\\records.bin", TFileMode::Update), EInOutError);

    file.Seek(4);
    // Truncate cuts the file at the current position, leaving "abXY".
    file.Truncate();
    EXPECT_EQ(file.Size(), 4);
    file.Seek(1);
    char two[2];
    file.ReadExact(two, 2);
    EXPECT_EQ(std::string(two, 2), "bX");
    char rest[10];
    // Read returns the bytes it got: one is left after "bX", then 0 at the end, with no error.
    EXPECT_EQ(file.Read(rest, sizeof rest), 1u);
    EXPECT_EQ(file.Read(rest, sizeof rest), 0u);
    file.Close();

    TBinaryFile reader("C:\\records.bin", TFileMode::Read);
    // Two readers may hold the file at once, but a write through a read-mode file raises.
    TBinaryFile second("C:\\records.bin", TFileMode::Read);
    EXPECT_EQ(second.Size(), 4);
    EXPECT_THROW(reader.Write("no"), EInOutError);
}

TEST(Files, TextLinesEndAtCrLfLfOrCr) {
    FreshMachine machine;
    // Longer than the reader's block, so one line spans several blocks.
    const std::string longLine(100 * 1024, 'x');
    // A CR LF split by the reader's 64 KB block is still one line end.
    const std::string atBlockEnd(64 * 1024 - 1, 'y');
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\rtwo\r\n\r\nfour", {"one", "two", "", "four"}},
        {"\n\r", {"", ""}},
        {longLine + "\r\nend", {longLine, "end"}},
        {atBlockEnd + "\r\nnext\r\n", {atBlockEnd, "next"}},
        {atBlockEnd + "\rnext", {atBlockEnd, "next"}},
    };
    // Each case overwrites the same file before reading it back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        PlaceBytes(c.text, "C:\\lines.txt");
        EXPECT_EQ(LinesOf("C:\\lines.txt"), c.lines);
    }
}

TEST(Files, TextWriterBuffersAndKeepsWhatWasWritten) {
    FreshMachine machine;
    // A string exactly kWriteThroughSize long, so Write takes its write-through path.
    const std::string large(TTextFileWriter::kWriteThroughSize, 'L');
    {
        TTextFileWriter file("C:\\out.txt");
        file.WriteLine("first");
        file.Write("a");
        file.Write(large);  // flushes the buffer first, so the order holds
        // With no argument WriteLine writes just CR LF.
        file.WriteLine();
        file.Close();
    }
    EXPECT_EQ(MachineFileBytes("C:\\out.txt"), "first\r\na" + large + "\r\n");
    {
        TTextFileWriter file("C:\\out.txt");
        file.WriteLine("kept");
        // Nothing reaches the disk while the text still fits in the buffer.
        EXPECT_EQ(MachineFileBytes("C:\\out.txt"), "") << "nothing before the buffer fills";
    }
    // The destructor flushed the buffer even though Close was never called.
    EXPECT_EQ(MachineFileBytes("C:\\out.txt"), "kept\r\n") << "ended without Close";

    // 512 bytes free for a 602-byte line: Close raises "Disk full", and the 512 bytes that fit
    // stay.
    LeaveRoomOnFloppy(512);
    try {
        TTextFileWriter file("A:\\out.txt");
        file.WriteLine(std::string(600, 't'));
        file.Close();
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Disk full");
    }
    EXPECT_EQ(ReadWholeFile("A:\\out.txt"), std::string(512, 't'));
}

TEST(Files, SafeWriterReplacesOnlyWhenCommitted) {
    FreshMachine machine;
    PlaceBytes("old", "C:\\Help\\guide.qpx");
    {
        TSafeFileWriter file("C:\\Help\\guide.qpx");
        file.Write("new ");
        file.Write("content");
        // While writing, the target still holds its old bytes.
        EXPECT_EQ(MachineFileBytes("C:\\Help\\guide.qpx"), "old");
    }
    EXPECT_EQ(MachineFileBytes("C:\\Help\\guide.qpx"), "old") << "destroyed without Commit";
    // Only the original file remains in the folder after destruction without Commit.
    EXPECT_EQ(FilesIn(machine.HostPath("C:\\Help")), 1u) << "the temporary file is gone";

    TSafeFileWriter file("C:\\Help\\guide.qpx");
    file.Write("new content");
    file.Commit();
    EXPECT_EQ(MachineFileBytes("C:\\Help\\guide.qpx"), "new content");
    // After Commit there is still one entry: the temporary file took the target's place.
    EXPECT_EQ(FilesIn(machine.HostPath("C:\\Help")), 1u);

    // A full disk: the old file stays, and so does nothing else.
    WriteWholeFile("A:\\guide.qpx", "old");
    LeaveRoomOnFloppy(100);
    try {
        TSafeFileWriter full("A:\\guide.qpx");
        full.Write(std::string(5000, 'n'));
        full.Commit();
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Disk full");
    }
    EXPECT_EQ(ReadWholeFile("A:\\guide.qpx"), "old");
    // Two entries remain on the floppy, the filler and the old guide; no temporary file is left
    // behind.
    EXPECT_EQ(FilesIn(win32::InsertedFloppyFolder()), 2u);
}
