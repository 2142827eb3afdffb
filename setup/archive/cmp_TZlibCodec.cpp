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
constexpr size_t kZlibShift = kPage / 2;

template <int32_t Size>
struct alignas(kPage) PageBlock {
    uint8_t bytes[Size];
};

voidpf ZlibAllocate(voidpf, uInt items, uInt size) {
    auto* block = static_cast<uint8_t*>(
        ::operator new(size_t(items) * size + kZlibShift, std::align_val_t(kPage), std::nothrow));
    return block ? block + kZlibShift : Z_NULL;
}

void ZlibFree(voidpf, voidpf address) {
    ::operator delete(static_cast<uint8_t*>(address) - kZlibShift, std::align_val_t(kPage));
}

// zlib's text for a failed call, or its result code when it gave none.
std::string ZlibText(const z_stream& stream, int result) {
    if (stream.msg) return stream.msg;
    const char* text = zError(result);
    return text && *text ? text : "zlib result " + std::to_string(result);
}

// The zlib stream of one member, ended on every way out.
class ZStream {
public:
    ZStream(bool deflating, std::string member) : deflating_(deflating), member_(std::move(member)) {
        stream_ = {};
        stream_.zalloc = ZlibAllocate;
        stream_.zfree = ZlibFree;
    }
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
    void StartInflate() { Started(inflateInit(&stream_)); }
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

void DeflateSource(TStream& source, int64_t size, int level, const std::string& name,
                   const std::function<void(const TDeflatedBlock&)>& sink) {
    ZStream z(true, name);
    z.StartDeflate(level);
    const auto inputBlock = std::make_unique<PageBlock<kCompressedBlock>>();
    uint8_t* const input = inputBlock->bytes;
    std::vector<uint8_t> output(kCompressedBlock);
    const int64_t start = source.Position();
    int64_t read = 0, readSinceBlock = 0;
    z->next_out = output.data();
    z->avail_out = kCompressedBlock;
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
        const int32_t n = left > 0 ? source.Read(input, int32_t(std::min<int64_t>(left, kCompressedBlock))) : 0;
        read += n;
        readSinceBlock += n;
        if (n == 0) flush = Z_FINISH;
        z->next_in = input;
        z->avail_in = uInt(n);
        for (;;) {
            const int result = deflate(z.get(), flush);
            if (result == Z_STREAM_ERROR) z.Fail(result);
            if (z->avail_out == 0) {
                emit(false);
                continue;
            }
            if (flush != Z_FINISH || result == Z_STREAM_END) break;
        }
    }
    if (read != size || source.Size() != start + size)
        throw EQrvlCompress("The file %s changed while it was added to the archive", {name});
    emit(true);
}

struct TZlibInflater::State {
    explicit State(std::string member) : z(false, std::move(member)), input(kCompressedBlock) {}
    ZStream z;
    std::vector<uint8_t> input;
    PageBlock<kInflateBlock> output;
};

TZlibInflater::TZlibInflater(std::string member, TReader reader)
    : member_(std::move(member)), reader_(std::move(reader)), state_(std::make_unique<State>(member_)) {
    state_->z.StartInflate();
}

TZlibInflater::~TZlibInflater() = default;

std::span<const uint8_t> TZlibInflater::NextBlock() {
    ZStream& z = state_->z;
    z->next_out = state_->output.bytes;
    z->avail_out = kInflateBlock;
    while (!ended_ && z->avail_out > 0) {
        bool exhausted = false;
        if (z->avail_in == 0) {
            const int32_t n = reader_(state_->input.data(), kCompressedBlock);
            z->next_in = state_->input.data();
            z->avail_in = uInt(std::max(n, 0));
            exhausted = n <= 0;
        }
        const uInt before = z->avail_out;
        const int result = inflate(z.get(), Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            ended_ = true;
            break;
        }
        if (result == Z_BUF_ERROR || (exhausted && z->avail_out == before)) break;
        if (result != Z_OK) z.Fail(result);
    }
    return std::span<const uint8_t>(state_->output.bytes, kInflateBlock - size_t(z->avail_out));
}
