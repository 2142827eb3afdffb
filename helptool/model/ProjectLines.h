#pragma once
// The three kinds of line of a project file, written and read in order:
// string lines (the characters exactly), integer lines (decimal, a leading
// minus sign when negative) and boolean lines (TRUE / FALSE). Every line
// ends with CR LF.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "vcl/files/files.h"

class TStringList;
class TStrings;

// True when `text` holds a CR or an LF.
bool HoldsLineBreak(std::string_view text);

class TProjectLineWriter {
public:
    // A string that holds a line break cannot be one line: raises
    // EConvertError naming the value.
    void WriteString(std::string_view text);
    void WriteInteger(int32_t value);
    void WriteBoolean(bool value);
    // A count line and the strings of `lines`. A string holding line breaks
    // goes out as the lines it holds (counted as such), so that the list
    // reads back as the same text.
    void WriteLines(const TStrings& lines);

    // The bytes written since the last call, handed over.
    std::string TakeBytes() { return std::exchange(bytes_, {}); }
    size_t PendingSize() const { return bytes_.size(); }

private:
    void EndLine() { bytes_ += "\r\n"; }
    std::string bytes_;
};

// Reads the lines of a project file, a block at a time: the file's bytes
// are never held whole, only the block being read (and a line longer than
// a block). A line ends at LF (a CR before it is dropped); the last line
// needs no line end. Reading past the last line raises EInOutError "Read
// beyond end of file"; a file that cannot be opened or read raises the
// file layer's EInOutError.
class TProjectLineReader {
public:
    explicit TProjectLineReader(const std::string& fileName);

    std::string ReadString();
    // A decimal number at the start of the line (after blanks), the rest of
    // the line skipped. No number, or one beyond 32 bits, raises
    // EInOutError "Invalid numeric input".
    int32_t ReadInteger();
    // A count of lines or entries: an integer line that must not be
    // negative ("Invalid numeric input").
    int32_t ReadCount();
    // True exactly when the line, upper-cased, is TRUE.
    bool ReadBoolean();
    // A count line, then that many string lines appended to `lines`.
    void ReadLines(TStringList& lines);
    // The number of the line read last (1 for the first), or of the line
    // that was missing when reading beyond the end: where a read failed.
    int32_t Line() const { return line_; }

    // Where the next line begins, to come back to.
    struct TPlace {
        int64_t Offset;
        int32_t Line;
    };
    TPlace Place() const { return {consumed_ + static_cast<int64_t>(position_), line_}; }
    // Makes the line at `place` the next one again.
    void Return(const TPlace& place);

private:
    // The next line; valid until the next call.
    std::string_view NextLine();
    // Reads the next block behind the unread rest; false at the end.
    bool ReadBlock();

    TBinaryFile file_;
    int64_t fileSize_;
    int64_t consumed_ = 0;  // bytes of the file before buffer_
    std::string buffer_;
    size_t position_ = 0;   // of the next line in buffer_
    size_t searched_ = 0;   // buffer_ holds no LF from position_ up to here
    bool atEnd_ = false;
    int32_t line_ = 0;      // number of the line read last
};
