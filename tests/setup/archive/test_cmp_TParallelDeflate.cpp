// Members compressed on several threads: the archive is the same, byte for
// byte, whatever the number of threads, and Python's zlib reads every
// member; a job's error comes out where its member is taken; a stopped add
// leaves the archive as it was and its threads ended.

#include <gtest/gtest.h>

#include <map>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TParallelDeflate.h"
#include "archive/cmp_TQrvlCompress.h"
#include "support_archive.h"
#include "test_support/fresh_machine.h"
#include "vcl/classes/filestream.h"

using archivetest::Contents;
using archivetest::Place;

namespace {

// 30 files of mixed content and size, from empty to 400 KB, and four
// large ones that are compressed in chunks (file11, file13, file19 and
// file27: in the adds one at a time below, one added out of the jobs'
// order, one planned, one not planned and one planned at another level).
std::map<std::string, std::string> PlaceMixedFiles() {
    std::map<std::string, std::string> files;
    const std::map<uint32_t, size_t> large = {{11, 1100000}, {13, 700000}, {19, 600000}, {27, 900000}};
    for (uint32_t i = 0; i < 30; ++i) {
        const size_t size = large.count(i) ? large.at(i) : i == 0 ? 0 : (i * 7919u) % 400000u;
        const std::string name = "C:\\src\\file" + std::to_string(i) + ".bin";
        files[name] = archivetest::MixedBytes(size, 100 + i);
        Place(files[name], name);
    }
    return files;
}

std::string AddAll(const std::map<std::string, std::string>& files, TCompressionLevel level, int threads) {
    TQrvlCompress engine(nullptr);
    engine.SetCompressionLevel(level);
    engine.SetCompressionThreads(threads);
    engine.SetCompressedFile("C:\\build\\files.1");
    for (const auto& [name, bytes] : files) engine.FilesToProcess()->Add(name);
    engine.AddFiles(lzcOverwrite, 3);
    return Contents("C:\\build\\files.1");
}

}  // namespace

TEST(ParallelDeflate, TheArchiveIsTheSameWhateverTheNumberOfThreads) {
    testsupport::FreshMachine machine;
    const auto files = PlaceMixedFiles();
    for (TCompressionLevel level : {colFastest, colMax}) {
        const std::string one = AddAll(files, level, 1);
        for (int threads : {2, 3, 8}) EXPECT_EQ(AddAll(files, level, threads), one) << threads << " threads";
    }
    const std::string archive = AddAll(files, colMax, 4);
    size_t at = 5;
    for (const auto& [name, bytes] : files) {  // added in the list's (sorted) order
        const TFileHeaderRecord h = archivetest::HeaderAt(archive, at);
        EXPECT_EQ(h.Name, name);
        EXPECT_EQ(archivetest::PythonInflate(archive.substr(size_t(h.DataStart), size_t(h.CompressedSize))), bytes);
        at = size_t(h.NextHeader);
    }
    EXPECT_EQ(at, archive.size());
}

TEST(ParallelDeflate, AJobsErrorComesOutWhereItsMemberIsTaken) {
    testsupport::FreshMachine machine;
    Place(archivetest::MixedBytes(200000, 1), "C:\\src\\a.bin");
    Place(archivetest::MixedBytes(200000, 2), "C:\\src\\c.bin");
    // Each job's blocks, as one thread makes them.
    const auto alone = [](const std::string& path) {
        TFileStream source(path, fmOpenRead);
        std::string stream;
        DeflateSource(source, source.Size(), 9, path,
                      [&](const TDeflatedBlock& b) { stream.append(b.Bytes.begin(), b.Bytes.end()); });
        return stream;
    };
    TParallelDeflate deflate({{"C:\\src\\a.bin", 200000, 9}, {"C:\\src\\missing.bin", 10, 9}, {"C:\\src\\c.bin", 200000, 9}},
                             2);
    for (size_t job : {0u, 1u, 2u}) {
        std::string stream;
        bool last = false;
        const auto take = [&] {
            deflate.Take(job, [&](const TDeflatedBlock& b) {
                EXPECT_FALSE(last);
                stream.append(b.Bytes.begin(), b.Bytes.end());
                last = b.Last;
            });
        };
        if (job == 1) {
            try {
                take();
                ADD_FAILURE() << "the missing source was compressed";
            } catch (const EQrvlCompress& e) {
                EXPECT_STREQ(e.what(), "Cannot open the file C:\\src\\missing.bin");
            }
            continue;
        }
        take();
        EXPECT_TRUE(last);
        EXPECT_EQ(stream, alone(job == 0 ? "C:\\src\\a.bin" : "C:\\src\\c.bin"));
    }
}

TEST(ParallelDeflate, AStoppedAddLeavesTheArchiveAndEndsItsThreads) {
    testsupport::FreshMachine machine;
    const auto files = PlaceMixedFiles();
    Place("first", "C:\\src\\first.txt");
    TQrvlCompress engine(nullptr);
    engine.SetCompressedFile("C:\\build\\files.1");
    engine.FilesToProcess()->Add("C:\\src\\first.txt");
    engine.AddFiles(lzcOverwrite, 1);
    const std::string before = Contents("C:\\build\\files.1");
    for (TlzhCommand mode : {lzcOnlyAdd, lzcOverwrite}) {
        int aborted = 0;
        engine.SetCompressionThreads(4);
        engine.SetOnAborted(TNotifyEvent(nullptr, [&](TObject*) { ++aborted; }));
        engine.SetOnStatus(TlzhFileStatsEvent(nullptr, [](TQrvlCompress* e, const TlzhFileStats& s) {
            if (s.TotalBytesDone > 1000000) e->SetAbort(true);
        }));
        for (const auto& [name, bytes] : files) engine.FilesToProcess()->Add(name);
        engine.AddFiles(mode, 2);
        EXPECT_EQ(aborted, 1) << mode;
        EXPECT_EQ(Contents("C:\\build\\files.1"), before) << mode;
    }
}

TEST(ParallelDeflate, AddsOneAtATimeTakeTheirMembersFromTheJobsAheadAndMakeTheSameArchives) {
    testsupport::FreshMachine machine;
    const auto files = PlaceMixedFiles();
    // Each file added on its own behind the others, as a build adds them.
    const auto addOneByOne = [&](TParallelDeflate* ahead, const std::vector<std::string>& order) {
        TQrvlCompress engine(nullptr);
        engine.SetCompressionThreads(1);
        engine.SetDeflateAhead(ahead);
        engine.SetCompressedFile("C:\\build\\files.1");
        for (size_t i = 0; i < order.size(); ++i) {
            engine.FilesToProcess()->Add(order[i]);
            engine.AddFiles(i == 0 ? lzcOverwrite : lzcOnlyAdd, int32_t(i));
        }
        return Contents("C:\\build\\files.1");
    };
    std::vector<std::string> order;
    for (const auto& [name, bytes] : files) order.push_back(name);
    const std::string alone = addOneByOne(nullptr, order);
    // The jobs: the files in order, but one that the adds never ask for
    // (dropped when passed), one of another level (not taken) and one file
    // missing from the jobs (compressed by its add).
    std::vector<TDeflateJob> jobs;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 11) continue;
        if (i == 5) jobs.push_back({"C:\\src\\never.bin", 1000, 9});
        jobs.push_back({order[i], int64_t(files.at(order[i]).size()), i == 20 ? 1 : 9});
    }
    for (int threads : {1, 2, 4}) {
        TParallelDeflate ahead(jobs, threads);
        EXPECT_EQ(addOneByOne(&ahead, order), alone) << threads << " threads";
    }
    // Adds in another order than the jobs': what is passed is dropped, the
    // rest compressed by the adds.
    std::vector<std::string> shuffled = order;
    std::swap(shuffled[3], shuffled[25]);
    const std::string shuffledAlone = addOneByOne(nullptr, shuffled);
    TParallelDeflate ahead(jobs, 3);
    EXPECT_EQ(addOneByOne(&ahead, shuffled), shuffledAlone);
}
