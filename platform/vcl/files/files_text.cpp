#include "vcl/files/files.h"

namespace {
constexpr size_t kReadBlock = 64 * 1024;
}

TTextFileWriter::TTextFileWriter(const std::string& fileName) : file_(fileName, TFileMode::Create) {
    // A flush comes once the buffer passes its size; room for the write
    // that passes it saves growing the buffer step by step.
    buffer_.reserve(2 * kWriteThroughSize);
}

TTextFileWriter::~TTextFileWriter() {
    if (!open_) return;
    // Reached when the writer stops on an error: keep what can be kept.
    try {
        Flush();
    } catch (const EInOutError&) {
    }
}

void TTextFileWriter::Write(std::string_view text) {
    // Text as large as the buffer is written as it is, saving the copy.
    if (text.size() >= kWriteThroughSize) {
        Flush();
        file_.Write(text);
        return;
    }
    buffer_ += text;
    if (buffer_.size() >= kWriteThroughSize) Flush();
}

void TTextFileWriter::WriteLine(std::string_view text) {
    buffer_ += text;
    buffer_ += "\r\n";
    if (buffer_.size() >= kWriteThroughSize) Flush();
}

void TTextFileWriter::Close() {
    Flush();
    open_ = false;
    file_.Close();
}

void TTextFileWriter::Flush() {
    if (buffer_.empty()) return;
    // Emptied even after a failure, so that the destructor does not write
    // it again.
    std::string pending;
    pending.swap(buffer_);
    buffer_.reserve(2 * kWriteThroughSize);
    file_.Write(pending);
}

TTextFileReader::TTextFileReader(const std::string& fileName) : file_(fileName, TFileMode::Read) {}

bool TTextFileReader::Fill() {
    if (next_ < buffer_.size()) return true;
    buffer_.resize(kReadBlock);
    buffer_.resize(file_.Read(buffer_.data(), kReadBlock));
    next_ = 0;
    return !buffer_.empty();
}

bool TTextFileReader::Eof() { return !Fill(); }

bool TTextFileReader::ReadLine(std::string& line) {
    line.clear();
    if (!Fill()) return false;
    for (;;) {
        const size_t end = buffer_.find_first_of("\r\n", next_);
        if (end == std::string::npos) {
            line.append(buffer_, next_);
            next_ = buffer_.size();
            if (!Fill()) return true;
            continue;
        }
        line.append(buffer_, next_, end - next_);
        next_ = end + 1;
        // A CR is one line end with the LF that follows it, even when the
        // LF comes in the next block.
        if (buffer_[end] == '\r' && Fill() && buffer_[next_] == '\n') ++next_;
        return true;
    }
}
