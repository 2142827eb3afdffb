/*
 * Writes and reads the line-based project file format declared in the header. The writer appends
 * each value and a CR LF to an in-memory byte string, which the caller collects with TakeBytes.
 * The reader pulls the file through a buffer in 64 KB blocks and hands out one line per read. It
 * counts lines as it goes, so a failure can be placed. ReadLines and WriteLines pair a count line
 * with that many string lines, and Place and Return let a caller come back to an earlier line.
 */
#include "model/ProjectLines.h"

#include <algorithm>

#include "vcl/classes/strings.h"
#include "vcl/files/inout_error.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/convert.h"
#include "vcl/system/exception.h"
#include "win32/errors.h"

bool HoldsLineBreak(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

void TProjectLineWriter::WriteString(std::string_view text) {
    if (HoldsLineBreak(text)) {
        // Cuts the quoted text at whichever break comes first; find gives npos for a missing one,
        // so min picks the other.
        const size_t firstLine = std::min(text.find('\r'), text.find('\n'));
        throw EConvertError("The text \"" + std::string(text.substr(0, firstLine)) +
                            "...\" holds a line break and cannot be saved in a project file.");
    }
    bytes_ += text;
    EndLine();
}

void TProjectLineWriter::WriteInteger(int32_t value) {
    bytes_ += IntToStr(value);
    EndLine();
}

void TProjectLineWriter::WriteBoolean(bool value) {
    bytes_ += value ? "TRUE" : "FALSE";
    EndLine();
}

void TProjectLineWriter::WriteLines(const TStrings& lines) {
    // Remembered so the output can be rolled back if a string with a line break turns up partway
    // through the list.
    const size_t start = bytes_.size();
    WriteInteger(lines.Count());
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Strings(i);
        if (HoldsLineBreak(line)) {
            // Drops the count and the strings already written, then writes the list again from its
            // joined text split into lines, so the count matches what reads back. Example: the
            // strings a and b CR LF c first get count 2, are rolled back, and go out as count 3
            // with a, b and c.
            bytes_.resize(start);
            TStringList split;
            split.SetText(lines.Text());
            WriteLines(split);
            return;
        }
        bytes_ += line;
        EndLine();
    }
}

namespace {
constexpr size_t kBlockSize = 64 * 1024;
}

TProjectLineReader::TProjectLineReader(const std::string& fileName)
    : file_(fileName, TFileMode::Read), fileSize_(file_.Size()) {}

bool TProjectLineReader::ReadBlock() {
    if (atEnd_) return false;
    // The unread rest moves to the front; the block goes behind it.
    buffer_.erase(0, position_);
    // Keeps consumed_ + position_ equal to the file offset of the next line, which Place and
    // ReadLines rely on; searched_ shifts by the same amount so it still marks the scanned part.
    consumed_ += static_cast<int64_t>(position_);
    searched_ -= position_;
    position_ = 0;
    const size_t rest = buffer_.size();
    buffer_.resize(rest + kBlockSize);
    const size_t read = file_.Read(buffer_.data() + rest, kBlockSize);
    buffer_.resize(rest + read);
    // A short read means the file ends here; later calls return false without touching the file.
    if (read < kBlockSize) atEnd_ = true;
    return read > 0;
}

void TProjectLineReader::Return(const TPlace& place) {
    file_.Seek(place.Offset);
    consumed_ = place.Offset;
    buffer_.clear();
    position_ = 0;
    searched_ = 0;
    atEnd_ = false;
    line_ = place.Line;
}

std::string_view TProjectLineReader::NextLine() {
    ++line_;
    size_t end = std::string::npos;
    for (;;) {
        // Starts after the part already known to hold no LF, so a long line spread over several
        // blocks is scanned only once.
        end = buffer_.find('\n', std::max(position_, searched_));
        if (end != std::string::npos) break;
        searched_ = buffer_.size();
        if (!ReadBlock()) break;
    }
    if (end == std::string::npos) {
        // Nothing is left. Since line_ was already advanced, Line() names the missing line.
        // Otherwise the bytes after the last LF form a final line with no line end.
        if (position_ >= buffer_.size()) RaiseInOutError(win32::IOERROR_READ_BEYOND_END);
        end = buffer_.size();
    }
    std::string_view line(buffer_.data() + position_, end - position_);
    position_ = end + 1;
    searched_ = position_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string TProjectLineReader::ReadString() { return std::string(NextLine()); }

int32_t TProjectLineReader::ReadInteger() {
    const std::string_view line = NextLine();
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) RaiseInOutError(win32::IOERROR_INVALID_INPUT);
    const bool negative = line[i] == '-';
    if (line[i] == '-' || line[i] == '+') ++i;
    const size_t digitsStart = i;
    int64_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        // The bound is INT32_MAX + 1 so that -2147483648 fits before the sign is applied, and the
        // check below then rejects +2147483648. Anything after the digits is ignored, so 12abc
        // reads as 12.
        if (value > int64_t{INT32_MAX} + 1) RaiseInOutError(win32::IOERROR_INVALID_INPUT);
    }
    if (i == digitsStart) RaiseInOutError(win32::IOERROR_INVALID_INPUT);
    if (negative) value = -value;
    if (value > INT32_MAX) RaiseInOutError(win32::IOERROR_INVALID_INPUT);
    return static_cast<int32_t>(value);
}

int32_t TProjectLineReader::ReadCount() {
    const int32_t count = ReadInteger();
    if (count < 0) RaiseInOutError(win32::IOERROR_INVALID_INPUT);
    return count;
}

bool TProjectLineReader::ReadBoolean() { return AnsiUpperCase(NextLine()) == "TRUE"; }

void TProjectLineReader::ReadLines(TStringList& lines) {
    const int32_t count = ReadCount();
    // Room for the lines at once, but never for more than the rest of the
    // file can hold (a damaged count must not reserve gigabytes).
    const int64_t unread = fileSize_ - consumed_ - static_cast<int64_t>(position_);
    // Example: a count of 1,000,000,000 with 300 bytes left reserves room for only 300 more
    // strings; the reads then fail at the end of the file rather than at allocation.
    lines.SetCapacity(lines.Count() + static_cast<int>(std::min<int64_t>(count, std::max<int64_t>(unread, 0))));
    for (int32_t i = 0; i < count; ++i) lines.Add(ReadString());
}
