// Adds one at a time behind each other take the table from memory; an
// archive that someone else wrote in between (behind the members, anew
// with the same count and length, or cut back) is read again, so the next
// add neither loses nor damages a member.

#include <gtest/gtest.h>

#include <functional>

#include "archive/cmp_TQrvlCompress.h"
#include "support_archive.h"
#include "test_support/fresh_machine.h"

using archivetest::Contents;
using archivetest::Place;

namespace {

constexpr const char* kArchive = "C:\\build\\files.1";

void AddOne(TQrvlCompress& engine, const std::string& file, TlzhCommand mode, int id) {
    engine.SetCompressedFile(kArchive);
    engine.FilesToProcess()->Add(file);
    engine.AddFiles(mode, id);
}

struct Meddling {
    const char* what;
    std::function<void()> act;          // between the engine's second and third add
    std::vector<std::string> expected;  // the members after the third add
};

}  // namespace

TEST(KeptTable, AnArchiveWrittenBetweenTwoAddsIsReadAgain) {
    // Files of the same bytes, so that a rewrite can keep count and length.
    const std::vector<std::string> names = {"C:\\src\\a.bin", "C:\\src\\b.bin", "C:\\src\\c.bin", "C:\\src\\d.bin"};
    const std::vector<Meddling> cases = {
        {"nobody", [] {}, {names[0], names[1], names[3]}},
        {"another engine adds a member",
         [&] {
             TQrvlCompress other(nullptr);
             AddOne(other, names[2], lzcOnlyAdd, 7);
         },
         {names[0], names[1], names[2], names[3]}},
        {"another engine writes it anew with the same count and length",
         [&] {
             TQrvlCompress other(nullptr);
             other.SetCompressedFile(kArchive);
             other.FilesToProcess()->Add(names[2]);
             other.FilesToProcess()->Add(names[0]);
             other.AddFiles(lzcOverwrite, 7);
         },
         {names[2], names[0], names[3]}},
        {"it is put back as it was before the second add",
         [&] { Place(Contents("C:\\first.1"), kArchive); },
         {names[0], names[3]}},
    };
    for (const Meddling& c : cases) {
        testsupport::FreshMachine machine;
        for (size_t i = 0; i < names.size(); ++i) Place(archivetest::MixedBytes(5000, 1), names[i]);
        TQrvlCompress engine(nullptr);
        AddOne(engine, names[0], lzcOverwrite, 1);
        Place(Contents(kArchive), "C:\\first.1");
        AddOne(engine, names[1], lzcOnlyAdd, 2);
        c.act();
        AddOne(engine, names[3], lzcOnlyAdd, 4);

        TQrvlCompress reader(nullptr);
        reader.SetCompressedFile(kArchive);
        ASSERT_EQ(reader.MemberCount(), int(c.expected.size())) << c.what;
        const std::string archive = Contents(kArchive);
        for (int i = 0; i < reader.MemberCount(); ++i) {
            const TFileHeaderRecord h = reader.GetFileStats(i).Header;
            EXPECT_EQ(h.Name, c.expected[size_t(i)]) << c.what;
            EXPECT_EQ(archivetest::PythonInflate(archive.substr(size_t(h.DataStart), size_t(h.CompressedSize))),
                      Contents(h.Name))
                << c.what << ", " << h.Name;
        }
        EXPECT_EQ(reader.GetFileStats(reader.MemberCount() - 1).Header.NextHeader, int32_t(archive.size())) << c.what;
        EXPECT_EQ(reader.IndexOfUniqueID(4), reader.MemberCount() - 1) << c.what;
    }
}
