#pragma once
// The archive's zlib codec. Every member of an archive is one zlib stream
// (RFC 1950: header, deflate data, Adler-32) of the whole file.
//
//   DeflateSource(file, size, 9, name, [&](const TDeflatedBlock& b) { ... });
//
//   TZlibInflater inflater(name, [&](uint8_t* buf, int32_t n) { return source.Read(buf, n); });
//   for (auto block = inflater.NextBlock(); !block.empty(); block = inflater.NextBlock()) ...
//
// Block sizes are the format's: compressed output in blocks of 64 KB,
// inflate input in blocks of 64 KB and output in blocks of 4096 bytes. The
// same input blocks and calls give the same stream, byte for byte, on any
// thread. Damaged data raises EqcZlibError with the member's name and
// zlib's message.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "vcl/classes/stream.h"

inline constexpr int32_t kCompressedBlock = 65536;  // deflate output, inflate input
inline constexpr int32_t kInflateBlock = 4096;      // inflate output

// One block of a member's compressed output.
struct TDeflatedBlock {
    std::span<const uint8_t> Bytes;  // a full 64 KB block, or the last one (maybe empty)
    int64_t SourceRead = 0;          // source bytes read since the previous block
    int64_t SourcePosition = 0;      // how far the source has been read
    bool Last = false;
};

// Compresses `size` bytes of `source`, from its position, into one zlib
// stream at zlib `level` (0, 1, -1 or 9), reading it in blocks of 64 KB.
// Every full output block, then the last (possibly empty) one, goes to
// `sink`. No more than `size` bytes are read, so a source that grows while
// it is read is not followed; one that is not exactly `size` bytes long
// raises EQrvlCompress "The file %s changed while it was added to the
// archive" (`name`) before the last block.
void DeflateSource(TStream& source, int64_t size, int level, const std::string& name,
                   const std::function<void(const TDeflatedBlock&)>& sink);

// Inflates one member's zlib stream block by block.
class TZlibInflater {
public:
    // Reads up to `count` bytes of the stream into `buffer`; 0 at its end.
    using TReader = std::function<int32_t(uint8_t* buffer, int32_t count)>;

    TZlibInflater(std::string member, TReader reader);
    ~TZlibInflater();
    TZlibInflater(const TZlibInflater&) = delete;
    TZlibInflater& operator=(const TZlibInflater&) = delete;

    // The next block of up to 4096 bytes. Input is read whenever the last
    // is used up; an empty block means the stream ended (Ended) or its
    // input did (not Ended). EqcZlibError when zlib refuses the data.
    std::span<const uint8_t> NextBlock();
    // The stream's end, with its checksum, has been reached.
    bool Ended() const { return ended_; }

private:
    struct State;
    std::string member_;
    TReader reader_;
    std::unique_ptr<State> state_;
    bool ended_ = false;
};
