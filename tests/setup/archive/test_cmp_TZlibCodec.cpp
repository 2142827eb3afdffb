// A large member is deflated in chunks joined into one zlib stream: Python's
// zlib and our inflater read it back at every level and around every size
// where the chunking changes, behind the header zlib itself writes; each
// chunk sees the 32 KB before it; the same stream comes out of the
// threads; a source that is not of the size its header records is refused.

#include <gtest/gtest.h>

#include <random>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TParallelDeflate.h"
#include "archive/cmp_TZlibCodec.h"
#include "support_archive.h"
#include "test_support/fresh_machine.h"

namespace {

std::string Deflate(const std::string& input, int level, int64_t size = -1) {
    TMemoryStream source;
    source.WriteBuffer(input.data(), int32_t(input.size()));
    source.SetPosition(0);
    std::string stream;
    int64_t read = 0;
    bool last = false;
    DeflateSource(source, size < 0 ? int64_t(input.size()) : size, level, "member", [&](const TDeflatedBlock& b) {
        EXPECT_FALSE(last) << "a block after the last";
        EXPECT_TRUE(b.Last || b.Bytes.size() == size_t(kCompressedBlock)) << "a short block before the last";
        stream.append(b.Bytes.begin(), b.Bytes.end());
        read += b.SourceRead;
        last = b.Last;
    });
    EXPECT_TRUE(last);
    EXPECT_EQ(read, int64_t(input.size()));
    return stream;
}

std::string OurInflate(const std::string& stream) {
    size_t at = 0;
    TZlibInflater inflater("member", [&](uint8_t* buffer, int32_t count) {
        const size_t n = std::min(stream.size() - at, size_t(count));
        std::copy_n(stream.data() + at, n, buffer);
        at += n;
        return int32_t(n);
    });
    std::string out;
    for (auto block = inflater.NextBlock(); !block.empty(); block = inflater.NextBlock())
        out.append(block.begin(), block.end());
    EXPECT_TRUE(inflater.Ended());
    return out;
}

}  // namespace

TEST(ZlibCodec, ALargeMemberIsOneStreamThatEveryReaderInflates) {
    const int64_t c = kDeflateChunk;
    // Below and above the size where chunking starts, a last chunk of one
    // byte, of a whole chunk, and one that ends a 64 KB output block.
    const int64_t sizes[] = {kChunkedMemberSize, kChunkedMemberSize + 1, 5 * c, 5 * c + 1, 9 * c + 54321};
    for (const int64_t size : sizes) {
        const std::string input = archivetest::MixedBytes(size_t(size), uint32_t(size));
        for (const int level : {0, 1, -1, 9}) {
            const std::string stream = Deflate(input, level);
            // The zlib header of a member in one piece, with this level's flags.
            EXPECT_EQ(stream.substr(0, 2), Deflate("small", level).substr(0, 2)) << size << " bytes, level " << level;
            EXPECT_EQ(archivetest::PythonInflate(stream), input) << size << " bytes, level " << level;
            EXPECT_EQ(OurInflate(stream), input) << size << " bytes, level " << level;
        }
    }
}

TEST(ZlibCodec, EachChunkSeesThe32KBBeforeIt) {
    // 16 KB of random bytes over and over: with its dictionary every chunk
    // after the first is only references back; without, each would begin
    // with 16 KB of literals.
    std::mt19937 random(5);
    std::string block(size_t(kDeflateDictionary / 2), '\0');
    for (char& ch : block) ch = char(random());
    std::string input;
    while (input.size() < size_t(2 * kChunkedMemberSize)) input += block;
    ASSERT_TRUE(DeflatedInChunks(int64_t(input.size())));
    const std::string stream = Deflate(input, 9);
    EXPECT_LT(stream.size(), 2 * block.size()) << "a chunk compressed without its dictionary";
    EXPECT_EQ(archivetest::PythonInflate(stream), input);
}

TEST(ZlibCodec, TheThreadsMakeTheSameStreamAsOneThread) {
    testsupport::FreshMachine machine;
    // Two large members around a small one, at two levels.
    const std::vector<std::pair<std::string, int64_t>> files = {
        {"C:\\src\\a.bin", 20 * kDeflateChunk + 7}, {"C:\\src\\b.bin", 3000}, {"C:\\src\\c.bin", 6 * kDeflateChunk}};
    std::vector<std::string> inputs;
    for (size_t i = 0; i < files.size(); ++i) {
        inputs.push_back(archivetest::MixedBytes(size_t(files[i].second), uint32_t(40 + i)));
        archivetest::Place(inputs.back(), files[i].first);
    }
    for (const int level : {1, 9}) {
        std::vector<TDeflateJob> jobs;
        for (const auto& [path, size] : files) jobs.push_back({path, size, level});
        for (const int threads : {1, 2, 3}) {
            TParallelDeflate deflate(jobs, threads);
            for (size_t i = 0; i < jobs.size(); ++i) {
                std::string stream;
                deflate.Take(i, [&](const TDeflatedBlock& b) { stream.append(b.Bytes.begin(), b.Bytes.end()); });
                EXPECT_EQ(stream, Deflate(inputs[i], level)) << files[i].first << ", " << threads << " threads";
            }
        }
    }
    // A large member passed over is dropped: the next one still comes out
    // and the threads end.
    {
        std::vector<TDeflateJob> jobs;
        for (const auto& [path, size] : files) jobs.push_back({path, size, 9});
        TParallelDeflate deflate(jobs, 2);
        std::string stream;
        deflate.Take(2, [&](const TDeflatedBlock& b) { stream.append(b.Bytes.begin(), b.Bytes.end()); });
        EXPECT_EQ(stream, Deflate(inputs[2], 9));
    }
}

TEST(ZlibCodec, ALargeSourceOfAnotherSizeIsRefused) {
    const std::string input = archivetest::MixedBytes(size_t(7 * kDeflateChunk), 3);
    const std::string changed = "The file member changed while it was added to the archive";
    // Shorter and longer than recorded, by a chunk and by a byte.
    for (const int64_t recorded : {8 * kDeflateChunk, 7 * kDeflateChunk + 1, 7 * kDeflateChunk - 1, 6 * kDeflateChunk}) {
        try {
            Deflate(input, 9, recorded);
            ADD_FAILURE() << recorded << ": the source was compressed";
        } catch (const EQrvlCompress& e) {
            EXPECT_EQ(e.what(), changed) << recorded;
        }
    }
    // On the threads, the error comes where the member is taken.
    testsupport::FreshMachine machine;
    archivetest::Place(input, "C:\\src\\member");
    TParallelDeflate deflate({{"C:\\src\\member", 7 * kDeflateChunk + 1, 9}}, 2);
    try {
        deflate.Take(0, [](const TDeflatedBlock&) {});
        ADD_FAILURE() << "the changed source was compressed on the threads";
    } catch (const EQrvlCompress& e) {
        EXPECT_STREQ(e.what(), "The file C:\\src\\member changed while it was added to the archive");
    }
}
