// An archive is never added to itself. Named as itself (in any spelling
// the machine resolves) the add is refused before anything is written;
// reached another way (through Z:, the host's view of the same file) the
// source has grown by the time it is read (the threads start only once
// the first header is written), the add fails once it has read the size
// its header records, and the archive is put back as it was: on one
// thread or several, the archive first or last among the files added.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TQrvlCompress.h"
#include "support_archive.h"
#include "test_support/fresh_machine.h"
#include "vcl/files/file_routines.h"
#include "win32/short_paths.h"

namespace {

struct SelfAdd {
    const char* how;
    std::function<std::string(testsupport::FreshMachine&)> name;  // the archive as a source
    const char* message;
};

}  // namespace

TEST(GrowingSource, AnArchiveIsNeverAddedToItself) {
    const char* const kArchive = "C:\\build folder\\files.1";
    const std::vector<SelfAdd> cases = {
        {"its own name", [&](auto&) { return std::string(kArchive); }, "The archive C:\\build folder\\files.1 cannot be added to itself"},
        {"another case", [](auto&) { return std::string("c:\\BUILD FOLDER\\Files.1"); },
         "The archive C:\\build folder\\files.1 cannot be added to itself"},
        {"a relative name", [](auto&) {
             SetCurrentDir("C:\\build folder");
             return std::string("files.1");
         },
         "The archive C:\\build folder\\files.1 cannot be added to itself"},
        {"a short name", [&](auto&) { return win32::GetShortPathName(kArchive); },
         "The archive C:\\build folder\\files.1 cannot be added to itself"},
        {"the host's view",
         [&](testsupport::FreshMachine& m) {
             std::string host = m.HostPath(kArchive).string();
             std::replace(host.begin(), host.end(), '/', '\\');
             return "Z:" + host;
         },
         nullptr},
    };
    for (const SelfAdd& c : cases) {
        testsupport::FreshMachine machine;
        archivetest::Place(archivetest::MixedBytes(300000, 21), "C:\\src\\data.bin");
        TQrvlCompress engine(nullptr);
        engine.SetCompressionLevel(colNone);  // the output outgrows what is read
        engine.SetCompressedFile(kArchive);
        engine.FilesToProcess()->Add("C:\\src\\data.bin");
        engine.AddFiles(lzcOverwrite, 1);
        const std::string before = archivetest::Contents(kArchive);

        const std::string source = c.name(machine);
        // A new archive is written beside the old one, so only an add
        // behind the members reads a growing file.
        const std::vector<TlzhCommand> modes =
            c.message ? std::vector<TlzhCommand>{lzcOnlyAdd, lzcOverwrite} : std::vector<TlzhCommand>{lzcOnlyAdd};
        for (TlzhCommand mode : modes)
            for (const bool archiveFirst : {false, true})
                for (const int threads : {1, 2, 4}) {
                    const std::string how = std::string(c.how) + ", mode " + std::to_string(mode) +
                                            (archiveFirst ? ", archive first, " : ", archive last, ") +
                                            std::to_string(threads) + " threads";
                    engine.SetCompressionThreads(threads);
                    if (!archiveFirst) engine.FilesToProcess()->Add("C:\\src\\data.bin");
                    engine.FilesToProcess()->Add(source);
                    if (archiveFirst) engine.FilesToProcess()->Add("C:\\src\\data.bin");
                    try {
                        engine.AddFiles(mode, 2);
                        ADD_FAILURE() << how << ": the add succeeded";
                    } catch (const EQrvlCompress& e) {
                        const std::string changed = "The file " + source + " changed while it was added to the archive";
                        EXPECT_EQ(e.what(), std::string(c.message ? c.message : changed.c_str())) << how;
                    }
                    EXPECT_EQ(archivetest::Contents(kArchive), before) << how;
                    TQrvlCompress reader(nullptr);
                    reader.SetCompressedFile(kArchive);
                    EXPECT_EQ(reader.MemberCount(), 1) << how;
                }
    }
}
