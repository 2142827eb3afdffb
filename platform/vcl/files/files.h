#pragma once
// The file layer: how system code reads and writes files of the machine.
//
// Every file is named by a Windows path of the machine (relative names are
// taken from the current directory) and opened through one scoped handle
// (win32::ScopedHandle), so nothing stays open when a call fails half-way.
// Failures raise the run-time I/O error the system knows, EInOutError, with
// the Windows error code (ErrorCode) and the short text of the I/O error
// table as its message:
//
//     "File not found"           the file does not exist
//     "Path not found"           a folder on the way does not exist
//     "File access denied"       a read-only file, a folder, no right
//     "Sharing violation"        another handle's share mode refuses it
//     "Disk full"                a write stopped short (after writing what fits)
//     "Read beyond end of file"  a read of more than the file holds
//
// and the system's text for any other error.
//
// What to use:
//
//   ReadWholeFile / WriteWholeFile   a small file in one piece
//   TSafeFileWriter                  a save: the new content goes to a
//                                    temporary file beside the target, which
//                                    replaces the target only once complete;
//                                    a failure leaves the old file as it was
//   TTextFileWriter                  text written in pieces and CR LF lines,
//                                    buffered (large output, such as the help
//                                    build's sources)
//   TTextFileReader                  text read line by line (CR LF, LF or CR)
//   TBinaryFile                      records and blocks at positions
//
// Example, a save that never leaves half a file behind:
//
//     TSafeFileWriter file("C:\\My Help\\guide.qpx");
//     file.Write(header);
//     file.Write(pages);
//     file.Commit();  // only now does guide.qpx change

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vcl/files/inout_error.h"
#include "win32/scoped_handle.h"

// How a TBinaryFile is opened.
enum class TFileMode {
    Read,    // an existing file, for reading; others may read it meanwhile
    Create,  // a new file, or an existing one emptied, for reading and
             // writing; others may read it meanwhile
    Update,  // an existing file, for reading and writing; nobody else may
             // open it meanwhile
};

// A file read and written as bytes at a position that each call moves on.
class TBinaryFile {
public:
    TBinaryFile(const std::string& fileName, TFileMode mode);
    TBinaryFile(TBinaryFile&&) = default;
    TBinaryFile& operator=(TBinaryFile&&) = default;

    const std::string& FileName() const { return fileName_; }

    // Reads up to `count` bytes; fewer only at the end of the file. Returns
    // how many were read.
    size_t Read(void* buffer, size_t count);
    // Reads exactly `count` bytes, else raises "Read beyond end of file"
    // (the position is then at the end of the file).
    void ReadExact(void* buffer, size_t count);
    // Writes all of `bytes`; when the disk fills, writes what fits and
    // raises "Disk full".
    void Write(const void* bytes, size_t count);
    void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }

    int64_t Position() const;
    // Moves to `position` from the start; beyond the end is allowed (a
    // write there extends the file).
    void Seek(int64_t position);
    int64_t Size() const;
    // Ends the file at the position.
    void Truncate();
    // Closes the file now; later calls raise EInOutError with
    // ERROR_INVALID_HANDLE. Destroying an open file closes it too.
    void Close();

private:
    win32::HANDLE Handle() const;
    std::string fileName_;
    win32::ScopedHandle handle_;
};

// A text file written in pieces: created (or emptied) when the object is
// made, others may read it meanwhile. Writes are buffered; Close writes the
// rest. Destroyed without Close (a failure on the way), it writes what it
// can of the buffer and closes, so what was written before stays.
class TTextFileWriter {
public:
    explicit TTextFileWriter(const std::string& fileName);
    ~TTextFileWriter();
    TTextFileWriter(const TTextFileWriter&) = delete;
    TTextFileWriter& operator=(const TTextFileWriter&) = delete;

    // Text of kWriteThroughSize bytes or more goes to the file at once, the
    // rest through the buffer.
    static constexpr size_t kWriteThroughSize = 64 * 1024;
    void Write(std::string_view text);
    // `text` and a carriage return and line feed.
    void WriteLine(std::string_view text = {});
    // Writes what is buffered and closes the file.
    void Close();

private:
    void Flush();
    TBinaryFile file_;
    std::string buffer_;
    bool open_ = true;
};

// A text file read line by line. A line ends at CR LF, a lone LF or a lone
// CR; the end of the file ends the last line (a final line end adds no
// empty line). Others may read the file meanwhile.
class TTextFileReader {
public:
    explicit TTextFileReader(const std::string& fileName);

    // True when every line has been read.
    bool Eof();
    // The next line without its line end, or false at the end of the file.
    bool ReadLine(std::string& line);

private:
    // Refills the buffer when it is used up; false at the end of the file.
    bool Fill();
    TBinaryFile file_;
    std::string buffer_;
    size_t next_ = 0;
};

// The file's bytes.
std::string ReadWholeFile(const std::string& fileName);
// Creates the file (or empties an existing one) with `bytes`. A failure
// may leave the file incomplete: use TSafeFileWriter for saves.
void WriteWholeFile(const std::string& fileName, std::string_view bytes);

// Replaces a file's content so that a failure leaves the previous file as
// it was: the bytes go to a new temporary file in the same folder, which
// replaces the target only on Commit, once everything is written.
// Destroyed without Commit (a failure on the way), it deletes the
// temporary file again.
class TSafeFileWriter {
public:
    explicit TSafeFileWriter(std::string fileName);
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    std::string fileName_;
    std::string tempName_;
    TBinaryFile file_;
    bool committed_ = false;
};
