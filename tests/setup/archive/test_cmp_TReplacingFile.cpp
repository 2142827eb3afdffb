// A file replaced only when its new content is complete, written without a
// name where the host can and under the partial name where it cannot (the
// host double): either way the target is the old file or the whole new
// one, and nothing of the write stays behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TReplacingFile.h"
#include "support/routines_FileSystem.h"
#include "support_archive.h"
#include "test_support/fresh_machine.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/datetime.h"
#include "win32/attributes.h"
#include "win32/unnamed_files.h"

using archivetest::Contents;
using archivetest::Place;

namespace {

// The target sits in a folder whose name has a space, and the folder is made by the replacing file
// when needed, since the first test starts on a fresh machine.
const std::string kTarget = "C:\\Program Files\\App\\app.exe";
// The partial name is in the target's own folder: the target's name with a leading tilde and a
// .qrv ending.
const std::string kPartial = "C:\\Program Files\\App\\~app.exe.qrv";

// ASSERT_EQ in a void helper ends only this helper on a short write; the calling test goes on and
// its later checks report what follows.
void WriteText(TReplacingFile& file, const std::string& text) {
    ASSERT_EQ(file.Stream().Write(text.data(), int32_t(text.size())), int32_t(text.size()));
}

}  // namespace

// The parameter: whether the host writes files without a name.
class ReplacingFile : public ::testing::TestWithParam<bool> {
protected:
    // With the parameter false, the double is made before any test body runs and is kept in host_
    // for the whole test, so every write in it goes through a host without unnamed files.
    ReplacingFile() {
        if (!GetParam()) host_ = std::make_unique<win32::HostWithoutUnnamedFilesDouble>();
    }
    // Lists the folder through machine_.HostPath and sorts the names so that comparisons do not
    // depend on directory order; a missing folder gives an empty list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        const auto folder = machine_.HostPath("C:\\Program Files\\App");
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::FreshMachine machine_;
    std::unique_ptr<win32::HostWithoutUnnamedFilesDouble> host_;
};

TEST_P(ReplacingFile, TheTargetIsTheOldFileOrTheWholeNewOne) {
    const TDateTime date = EncodeDate(2001, 5, 6) + EncodeTime(7, 8, 10, 0);
    // The round without a target runs first; the DeleteFile at the end of each round leaves the
    // folder empty for the next.
    for (const bool existing : {false, true}) {
        if (existing) Place("the old program", kTarget);
        {
            TReplacingFile file(kTarget);  // makes the folders when needed
            WriteText(file, "the new");
            // Until Commit the old content stays readable under the target's name.
            if (existing) {
                EXPECT_EQ(Contents(kTarget), "the old program");
            }
            EXPECT_EQ(FileExists(kTarget), existing);
            // Under a name, the file being written is the partial file.
            if (!existing) {
                // Only checked without an old file, so the folder holds nothing but the write:
                // nothing on an unnamed host, the partial file otherwise.
                EXPECT_EQ(Names(), GetParam() ? std::vector<std::string>{} : std::vector<std::string>{"~app.exe.qrv"});
            }
            WriteText(file, " program");
            file.Commit(date);
        }
        EXPECT_EQ(Contents(kTarget), "the new program") << existing;
        EXPECT_EQ(ReadFileDate(kTarget), date) << existing;
        EXPECT_EQ(win32::GetFileAttributes(kTarget), uint32_t(win32::FILE_ATTRIBUTE_ARCHIVE)) << existing;
        // The partial file is gone after Commit in both hosts.
        EXPECT_EQ(Names(), std::vector<std::string>{"app.exe"}) << existing;
        DeleteFile(kTarget);
    }
}

TEST_P(ReplacingFile, WhatAnInterruptedWriteLeftGoesWhateverTheEnd) {
    enum End { Committed, Dropped, Refused };
    for (const End end : {Committed, Dropped, Refused}) {
        for (const bool existing : {false, true}) {
            DeleteFile(kTarget);
            // Refused needs an existing target to hold open, so it places one even in the rounds
            // where existing is false.
            if (existing || end == Refused) Place("the old program", kTarget);
            // A leftover partial file from an earlier write sits under the same name the new write
            // may use.
            Place("half of a", kPartial);
            {
                // Held without sharing, the target cannot be replaced.
                std::unique_ptr<TFileStream> held;
                if (end == Refused) held = std::make_unique<TFileStream>(kTarget, fmOpenRead | fmShareExclusive);
                TReplacingFile file(kTarget);
                WriteText(file, "the new program");
                if (end == Committed) file.Commit(std::nullopt);
                if (end == Refused) {
                    try {
                        file.Commit(std::nullopt);
                        ADD_FAILURE() << "replaced a file in use";
                    } catch (const EQrvlCompress& e) {
                        EXPECT_STREQ(e.what(), ("Cannot create the file " + kTarget).c_str());
                    }
                }
            }
            // Only a dropped write over no old file leaves the folder empty; Refused always had a
            // target placed.
            const bool there = existing || end != Dropped;
            EXPECT_EQ(Names(), there ? std::vector<std::string>{"app.exe"} : std::vector<std::string>{})
                << end << existing;
            if (there) {
                EXPECT_EQ(Contents(kTarget), end == Committed ? "the new program" : "the old program") << end << existing;
            }
        }
    }
}

TEST_P(ReplacingFile, AReadOnlyTargetStaysAsItIs) {
    Place("the old program", kTarget);
    ASSERT_TRUE(win32::SetFileAttributes(kTarget, win32::FILE_ATTRIBUTE_READONLY));
    TReplacingFile file(kTarget);
    WriteText(file, "the new program");
    // The read-only attribute makes Commit throw, and the target keeps both its content and its
    // attribute.
    EXPECT_THROW(file.Commit(std::nullopt), EQrvlCompress);
    EXPECT_EQ(Contents(kTarget), "the old program");
    EXPECT_EQ(win32::GetFileAttributes(kTarget), uint32_t(win32::FILE_ATTRIBUTE_READONLY));
}

// The parameter true, a host that writes unnamed files, gives test names ending in Unnamed.
INSTANTIATE_TEST_SUITE_P(Hosts, ReplacingFile, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });
