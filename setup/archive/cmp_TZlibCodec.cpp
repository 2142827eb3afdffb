/*
 * Compresses a member's bytes into one zlib stream and inflates such a stream back, block by
 * block. For small sizes, DeflateSource feeds one deflate stream in 64 KB reads and hands each
 * full output block to the sink. For large sizes, it runs TChunkDeflater once per chunk and passes
 * each result in order to TDeflateJoiner, which joins the chunks and appends the Adler-32 trailer.
 * ZStream owns each z_stream and routes zlib's allocations through the half-page-shifted allocator
 * below. TZlibInflater pulls input through its reader and fills a page-aligned 4096-byte block on
 * each NextBlock call.
 */
#include "archive/cmp_TZlibCodec.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "archive/cmp_EQrvlCompress.h"

namespace {

// zlib copies deflate's input and inflate's output through its window.
// When a block and the window start at the same offset within a 4 KB page,
// every load of that copy aliases a store and stalls (a tenth of the
// extraction time in the benchmark), so those blocks are page-aligned
// (PageBlock) and zlib's memory starts half a page past a page boundary.
constexpr size_t kPage = 4096;
// The offset added to every zlib allocation, so zlib's window never shares a page offset with a
// PageBlock.
constexpr size_t kZlibShift = kPage / 2;

// alignas(kPage) makes each block start at offset 0 of a page, which differs from zlib's offset of
// half a page.
template <int32_t Size>
struct alignas(kPage) PageBlock {
    uint8_t bytes[Size];
};

// Allocates kZlibShift extra bytes on a page boundary and returns the address shifted past them.
// On failure it returns Z_NULL, which zlib reports as Z_MEM_ERROR. The product is taken in size_t,
// so it cannot overflow uInt.
voidpf ZlibAllocate(voidpf, uInt items, uInt size) {
    auto* block = static_cast<uint8_t*>(
        ::operator new(size_t(items) * size + kZlibShift, std::align_val_t(kPage), std::nothrow));
    return block ? block + kZlibShift : Z_NULL;
}

// Undoes the shift and frees with the same alignment that was used to allocate.
void ZlibFree(voidpf, voidpf address) {
    ::operator delete(static_cast<uint8_t*>(address) - kZlibShift, std::align_val_t(kPage));
}

// Raised when the source ends early or its length no longer matches the size given.
EQrvlCompress SourceChanged(const std::string& name) {
    return EQrvlCompress("The file %s changed while it was added to the archive", {name});
}

// Reads up to `count` bytes; fewer only at the end of the stream.
int64_t ReadFully(TStream& source, uint8_t* buffer, int64_t count) {
    // Read may return fewer bytes than asked, so this loops. Each request is capped at
    // kCompressedBlock so that it fits int32_t. A return of 0 or less stops the loop.
    int64_t done = 0;
    while (done < count) {
        const int32_t n = source.Read(buffer + done, int32_t(std::min<int64_t>(count - done, kCompressedBlock)));
        if (n <= 0) break;
        done += n;
    }
    return done;
}

// zlib's text for a failed call, or its result code when it gave none.
std::string ZlibText(const z_stream& stream, int result) {
    // zlib's own message comes first. zError is the fallback, and the bare number is used when
    // zError gives nothing or empty text.
    if (stream.msg) return stream.msg;
    const char* text = zError(result);
    return text && *text ? text : "zlib result " + std::to_string(result);
}

// The zlib stream of one member, ended on every way out.
class ZStream {
public:
    // Zeroing the stream leaves next_in, opaque and the other fields null before any init call.
    ZStream(bool deflating, std::string member) : deflating_(deflating), member_(std::move(member)) {
        stream_ = {};
        stream_.zalloc = ZlibAllocate;
        stream_.zfree = ZlibFree;
    }
    // started_ is set only after an init returns Z_OK, so a stream whose init failed is never
    // ended.
    ~ZStream() {
        if (!started_) return;
        if (deflating_)
            deflateEnd(&stream_);
        else
            inflateEnd(&stream_);
    }
    ZStream(const ZStream&) = delete;
    ZStream& operator=(const ZStream&) = delete;

    void StartDeflate(int level) { Started(deflateInit(&stream_, level)); }
    // deflateInit's settings, for raw deflate data (no zlib wrapper).
    void StartRawDeflate(int level) { Started(deflateInit2(&stream_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY)); }
    void StartInflate() { Started(inflateInit(&stream_)); }
    // The exception carries this stream's member name and zlib's text for `result`.
    [[noreturn]] void Fail(int result) const { throw EqcZlibError(member_, ZlibText(stream_, result)); }
    z_stream* operator->() { return &stream_; }
    z_stream* get() { return &stream_; }

private:
    void Started(int result) {
        if (result != Z_OK) Fail(result);
        started_ = true;
    }
    bool deflating_;
    bool started_ = false;
    std::string member_;
    z_stream stream_;
};

}  // namespace

// The source is read from its current position. `start` records that position so the length check
// can be made at the end.
void DeflateSource(TStream& source, int64_t size, int level, const std::string& name, const TDeflateSink& sink) {
    // Chunks are deflated here one after another on this thread. One deflater is reused for all of
    // them, and each chunk goes to the joiner in index order.
    if (DeflatedInChunks(size)) {
        const int64_t start = source.Position();
        const int64_t count = DeflateChunkCount(size);
        TDeflateJoiner joiner(sink);
        TChunkDeflater deflater;
        TDeflatedChunk chunk;
        for (int64_t k = 0; k < count; ++k) {
            // Each chunk is read with its dictionary, as the threads read
            // them: 32 KB more per chunk, from the cache.
            deflater.Deflate(source, start, size, k, level, name, chunk);
            joiner.Add(chunk);
        }
        joiner.Finish();
        return;
    }
    ZStream z(true, name);
    z.StartDeflate(level);
    // Heap allocation of the over-aligned type goes through aligned new, so the input buffer
    // starts on a page.
    const auto inputBlock = std::make_unique<PageBlock<kCompressedBlock>>();
    uint8_t* const input = inputBlock->bytes;
    // The span that emit hands out points into this buffer. It is overwritten right after the sink
    // returns, so the sink must copy what it keeps.
    std::vector<uint8_t> output(kCompressedBlock);
    const int64_t start = source.Position();
    int64_t read = 0, readSinceBlock = 0;
    z->next_out = output.data();
    z->avail_out = kCompressedBlock;
    // Bytes spans what deflate has produced: avail_out 0 gives a full 65536-byte block.
    // std::exchange hands over the count read since the previous block and restarts it at 0.
    auto emit = [&](bool last) {
        TDeflatedBlock block;
        block.Bytes = std::span<const uint8_t>(output.data(), kCompressedBlock - size_t(z->avail_out));
        block.SourceRead = std::exchange(readSinceBlock, 0);
        block.SourcePosition = read;
        block.Last = last;
        sink(block);
        z->next_out = output.data();
        z->avail_out = kCompressedBlock;
    };
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const int64_t left = size - read;
        // Reading stops once `size` bytes are in, without calling Read, so data appended to the
        // file is never read. A read of 0, whether from a source that ended or from reaching
        // `size`, switches to Z_FINISH.
        const int32_t n = left > 0 ? source.Read(input, int32_t(std::min<int64_t>(left, kCompressedBlock))) : 0;
        read += n;
        readSinceBlock += n;
        if (n == 0) flush = Z_FINISH;
        z->next_in = input;
        z->avail_in = uInt(n);
        // deflate is called until it no longer fills the output. After each full 64 KB output
        // block the loop goes on, because zlib may hold more. Without finishing, room left in the
        // output means the input is used up. With Z_FINISH, the loop runs until Z_STREAM_END.
        for (;;) {
            const int result = deflate(z.get(), flush);
            // Z_BUF_ERROR only means no progress was possible, so only Z_STREAM_ERROR is fatal.
            if (result == Z_STREAM_ERROR) z.Fail(result);
            if (z->avail_out == 0) {
                emit(false);
                continue;
            }
            if (flush != Z_FINISH || result == Z_STREAM_END) break;
        }
    }
    // Checked after the stream is finished but before the Last block is emitted. A source that
    // shrank or grew therefore never delivers a final block.
    if (read != size || source.Size() != start + size) throw SourceChanged(name);
    emit(true);
}

struct TChunkDeflater::State {
    std::vector<uint8_t> input;  // the dictionary, then the chunk
    std::unique_ptr<ZStream> z;  // raw deflate at `level`, reset for each chunk
    int level = 0;
};

TChunkDeflater::TChunkDeflater() : state_(std::make_unique<State>()) {}

TChunkDeflater::~TChunkDeflater() = default;

void TChunkDeflater::Deflate(TStream& source, int64_t start, int64_t size, int64_t index, int level,
                             const std::string& name, TDeflatedChunk& out) {
    // Example: size 614400, index 4 → chunkStart 524288, length 90112, dictionary 32768, last
    // true. Index 0 has no dictionary.
    const int64_t chunkStart = index * kDeflateChunk;
    const int64_t length = std::min(kDeflateChunk, size - chunkStart);
    const int64_t dictionary = std::min(kDeflateDictionary, chunkStart);
    const bool last = chunkStart + length == size;
    // A length of 0 or less means `index` lies past the end of `size`.
    if (length <= 0) throw SourceChanged(name);
    std::vector<uint8_t>& input = state_->input;
    input.resize(size_t(dictionary + length));
    // Seeking back by the dictionary's length lets one read fetch the dictionary and the chunk
    // together.
    source.SetPosition(start + chunkStart - dictionary);
    if (ReadFully(source, input.data(), int64_t(input.size())) != int64_t(input.size())) throw SourceChanged(name);
    if (last && source.Size() != start + size) throw SourceChanged(name);

    // The stream is made once and remade only when the level changes. Otherwise deflateReset
    // reuses its memory.
    if (!state_->z || state_->level != level) {
        state_->z = std::make_unique<ZStream>(true, name);
        state_->z->StartRawDeflate(level);
        state_->level = level;
    }
    ZStream& z = *state_->z;
    // The reset drops the previous chunk's history, so each chunk depends only on its own
    // dictionary. Raw deflate writes no header, so the dictionary adds no FDICT flag.
    if (const int result = deflateReset(z.get()); result != Z_OK) z.Fail(result);
    if (dictionary > 0) {
        const int result = deflateSetDictionary(z.get(), input.data(), uInt(dictionary));
        if (result != Z_OK) z.Fail(result);
    }
    const std::span<const uint8_t> data = std::span<const uint8_t>(input).subspan(size_t(dictionary));
    out.InputSize = length;
    // The Adler-32 covers only this chunk's own bytes. The joiner combines these values into the
    // checksum of the whole input.
    out.Adler = uint32_t(adler32(1, data.data(), uInt(data.size())));
    out.Bytes.clear();
    if (index == 0) {
        // The header deflateInit writes for this level, with no dictionary:
        // 32 KB window, the level's class in the flags, a multiple of 31.
        const int effective = level == Z_DEFAULT_COMPRESSION ? 6 : level;
        // Example: the default level maps to 6 and flags 2, which gives the header 0x789C. Level 9
        // maps to flags 3, which gives 0x78DA.
        const int levelFlags = effective < 2 ? 0 : effective < 6 ? 1 : effective == 6 ? 2 : 3;
        unsigned header = (Z_DEFLATED + ((15 - 8) << 4)) << 8 | unsigned(levelFlags) << 6;
        // Example: 0x78C0 is 30912, which leaves 5 modulo 31, so 26 is added and the header
        // becomes 0x78DA. The addition stays in the low five bits, so FDICT stays clear.
        header += 31 - header % 31;
        out.Bytes = {uint8_t(header >> 8), uint8_t(header)};
    }
    size_t made = out.Bytes.size();
    // deflateBound plus slack usually fits the output in one pass. `made` already counts a 2-byte
    // header when there is one.
    out.Bytes.resize(made + deflateBound(z.get(), uLong(length)) + 16);
    z->next_in = const_cast<Bytef*>(data.data());
    z->avail_in = uInt(data.size());
    // A sync flush ends the chunk on a byte boundary, so the next chunk can be appended directly.
    // Only the last chunk finishes the deflate data.
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        // next_out is recomputed on each pass because the resize below can move the buffer.
        z->next_out = out.Bytes.data() + made;
        z->avail_out = uInt(out.Bytes.size() - made);
        const int result = deflate(z.get(), flush);
        if (result == Z_STREAM_ERROR) z.Fail(result);
        made = out.Bytes.size() - z->avail_out;
        // Done when the input is used up and, for a flush, the output did
        // not fill the buffer (zlib may hold back more otherwise).
        if (last ? result == Z_STREAM_END : (z->avail_in == 0 && z->avail_out > 0)) break;
        out.Bytes.resize(out.Bytes.size() * 2);
    }
    out.Bytes.resize(made);
}

TDeflateJoiner::TDeflateJoiner(TDeflateSink sink) : sink_(std::move(sink)) { block_.reserve(kCompressedBlock); }

void TDeflateJoiner::Add(const TDeflatedChunk& chunk) {
    // adler32_combine needs the length of the later piece. For example, combining the first
    // chunk's value with the second's passes 131072.
    adler_ = first_ ? chunk.Adler : uint32_t(adler32_combine(adler_, chunk.Adler, z_off_t(chunk.InputSize)));
    first_ = false;
    read_ += chunk.InputSize;
    readSinceBlock_ += chunk.InputSize;
    // For example, 204800 bytes added to an empty block emit three full 65536-byte blocks and
    // leave 8192 bytes waiting.
    std::span<const uint8_t> rest(chunk.Bytes);
    while (!rest.empty()) {
        const size_t n = std::min(rest.size(), size_t(kCompressedBlock) - block_.size());
        block_.insert(block_.end(), rest.begin(), rest.begin() + std::ptrdiff_t(n));
        rest = rest.subspan(n);
        if (block_.size() == size_t(kCompressedBlock)) Emit(false);
    }
}

void TDeflateJoiner::Finish() {
    // The trailer is written big-endian, as RFC 1950 requires. It can straddle a block boundary,
    // which is why each byte is checked.
    const uint8_t trailer[4] = {uint8_t(adler_ >> 24), uint8_t(adler_ >> 16), uint8_t(adler_ >> 8), uint8_t(adler_)};
    for (const uint8_t byte : trailer) {
        block_.push_back(byte);
        if (block_.size() == size_t(kCompressedBlock)) Emit(false);
    }
    // The last block is empty when the trailer exactly filled the previous one.
    Emit(true);
}

void TDeflateJoiner::Emit(bool last) {
    TDeflatedBlock block;
    // This span is valid only while the sink runs, because block_ is cleared afterwards.
    block.Bytes = std::span<const uint8_t>(block_);
    block.SourceRead = std::exchange(readSinceBlock_, 0);
    block.SourcePosition = read_;
    block.Last = last;
    sink_(block);
    block_.clear();
}

struct TZlibInflater::State {
    explicit State(std::string member)
        : z(false, std::move(member)), input(std::make_unique_for_overwrite<uint8_t[]>(kCompressedBlock)) {}
    ZStream z;
    std::unique_ptr<uint8_t[]> input;  // filled before it is read: not cleared first
    // State lives on the heap through make_unique, so aligned new places this output block on a
    // page.
    PageBlock<kInflateBlock> output;
};

TZlibInflater::TZlibInflater(std::string member, TReader reader)
    : member_(std::move(member)), reader_(std::move(reader)), state_(std::make_unique<State>(member_)) {
    // Init runs after State exists. If it throws, the ZStream is destroyed with started_ false,
    // and no inflateEnd is called.
    state_->z.StartInflate();
}

TZlibInflater::~TZlibInflater() = default;

std::span<const uint8_t> TZlibInflater::NextBlock() {
    ZStream& z = state_->z;
    z->next_out = state_->output.bytes;
    z->avail_out = kInflateBlock;
    // Runs until the 4096-byte output is full or the stream ends.
    while (!ended_ && z->avail_out > 0) {
        bool exhausted = false;
        // New input is read only once zlib has consumed all the previous input. A reader result of
        // 0 or less marks the input exhausted.
        if (z->avail_in == 0) {
            const int32_t n = reader_(state_->input.get(), kCompressedBlock);
            z->next_in = state_->input.get();
            z->avail_in = uInt(std::max(n, 0));
            exhausted = n <= 0;
        }
        const uInt before = z->avail_out;
        const int result = inflate(z.get(), Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            ended_ = true;
            break;
        }
        // Stops without throwing when zlib can make no progress or exhausted input produced
        // nothing more. The block may then be short or empty, and ended_ stays false.
        if (result == Z_BUF_ERROR || (exhausted && z->avail_out == before)) break;
        if (result != Z_OK) z.Fail(result);
    }
    return std::span<const uint8_t>(state_->output.bytes, kInflateBlock - size_t(z->avail_out));
}
