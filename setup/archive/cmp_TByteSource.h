#pragma once
// TByteSource: the bytes of an archive (or of one volume of it) as a
// stream whose position 0 is the archive's first byte. The archive may be
// a whole file, or lie inside a file from an offset on (appended to the
// self-extracting program); other sources (a download) come in as streams.
//
//   auto source = OpenByteSource("C:\\build\\setup.exe", fmOpenRead | fmShareDenyNone, 181248);
//   headers.ReadTable(*source, 0);
//
// Reads and writes pass straight to the underlying stream; Size is what
// lies past the offset, or, for a source of a given length (an archive
// followed by other bytes), at most that length, and reads stop there.

#include <cstdint>
#include <memory>
#include <string>

#include "vcl/classes/stream.h"

class TByteSource : public TStream {
public:
    // `stream` holds the archive from byte `offset` on, `length` bytes of it
    // (-1: to the stream's end); `name` names it in messages (the file's
    // path).
    TByteSource(std::unique_ptr<TStream> stream, int64_t offset, std::string name, int64_t length = -1);
    std::string ClassName() const override { return "TByteSource"; }

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override;
    void SetSize(int64_t size) override;

    const std::string& Name() const { return name_; }
    int64_t Offset() const { return offset_; }

private:
    std::unique_ptr<TStream> stream_;
    int64_t offset_;
    std::string name_;
    int64_t length_;
};

// A file of the machine opened in the class library's `mode` (fmCreate, or
// an open mode ORed with a share mode), its archive starting at `offset`.
// EFOpenError or EFCreateError as the file stream raises them.
std::unique_ptr<TByteSource> OpenByteSource(const std::string& fileName, uint16_t mode, int64_t offset = 0,
                                            int64_t length = -1);
