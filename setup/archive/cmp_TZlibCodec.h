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
//
// A large member (more than kChunkedMemberSize bytes) is deflated in chunks
// of kDeflateChunk bytes, each with the 32 KB of input before it as preset
// dictionary and ended on a byte boundary (a sync flush; the last one
// finishes the deflate data), joined behind one zlib header and followed by
// the Adler-32 of the whole input: still one zlib stream, which any reader
// inflates, but its chunks can be made on several threads at once. The
// chunks depend only on the member's size, so the stream is the same
// whatever the number of threads. It costs a few bytes per chunk (about
// 0.1 to 0.3 percent of the compressed size).
//
//   TChunkDeflater deflater;            // one per thread
//   TDeflatedChunk chunk;
//   TDeflateJoiner joiner(sink);
//   for (k = 0; k < DeflateChunkCount(size); ++k) {
//       deflater.Deflate(source, 0, size, k, level, name, chunk);  // on any thread
//       joiner.Add(chunk);                                          // in order
//   }
//   joiner.Finish();

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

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

using TDeflateSink = std::function<void(const TDeflatedBlock&)>;

// Compresses `size` bytes of `source`, from its position, into one zlib
// stream at zlib `level` (0, 1, -1 or 9), reading it in blocks of 64 KB (in
// chunks when the member is large, above). Every full output block, then
// the last (possibly empty) one, goes to `sink`. No more than `size` bytes
// are read, so a source that grows while it is read is not followed; one
// that is not exactly `size` bytes long raises EQrvlCompress "The file %s
// changed while it was added to the archive" (`name`) before the last
// block.
void DeflateSource(TStream& source, int64_t size, int level, const std::string& name, const TDeflateSink& sink);

// Large members in chunks.
inline constexpr int64_t kDeflateChunk = 128 * 1024;
inline constexpr int64_t kDeflateDictionary = 32 * 1024;
inline constexpr int64_t kChunkedMemberSize = 4 * kDeflateChunk;
inline bool DeflatedInChunks(int64_t size) { return size > kChunkedMemberSize; }
inline int64_t DeflateChunkCount(int64_t size) { return (size + kDeflateChunk - 1) / kDeflateChunk; }

// One chunk of a large member: deflate data that ends on a byte boundary
// (the first begins with the zlib header), and its input's Adler-32.
struct TDeflatedChunk {
    std::vector<uint8_t> Bytes;
    uint32_t Adler = 1;
    int64_t InputSize = 0;
};

// Deflates the chunks of large members one after another, keeping its zlib
// state and buffers from one chunk to the next.
class TChunkDeflater {
public:
    TChunkDeflater();
    ~TChunkDeflater();
    TChunkDeflater(const TChunkDeflater&) = delete;
    TChunkDeflater& operator=(const TChunkDeflater&) = delete;

    // Reads chunk `index` of the `size` bytes of `source` from `start`, with
    // the 32 KB before it as dictionary, and deflates it at `level` into
    // `out` (its bytes replaced). A source that ends early, or (for the
    // last chunk) is not `start` + `size` bytes long, raises the "changed
    // while it was added" error.
    void Deflate(TStream& source, int64_t start, int64_t size, int64_t index, int level, const std::string& name,
                 TDeflatedChunk& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Joins the chunks of one member, in order, into its zlib stream, handed to
// `sink` in full blocks of 64 KB and a last one.
class TDeflateJoiner {
public:
    explicit TDeflateJoiner(TDeflateSink sink);
    void Add(const TDeflatedChunk& chunk);
    // Appends the Adler-32 of all chunks and hands out the last block.
    void Finish();

private:
    void Emit(bool last);
    TDeflateSink sink_;
    std::vector<uint8_t> block_;
    uint32_t adler_ = 1;
    bool first_ = true;
    int64_t read_ = 0, readSinceBlock_ = 0;
};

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
