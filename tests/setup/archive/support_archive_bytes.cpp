/*
 * Feeds arbitrary bytes to the engine as the archive C:\input.1, after removing C:\out so every
 * run starts with an empty output folder, then queues every listed member and extracts them all.
 * It returns false only when the engine raises EQrvlCompress; any other exception passes to the
 * caller.
 */
#include "support_archive_bytes.h"

#include <filesystem>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TQrvlCompress.h"
#include "test_support/temp_dir.h"
#include "win32/paths.h"

namespace archivetest {

bool ReadAndExtractArchiveBytes(const std::string& bytes) {
    const std::filesystem::path out = *win32::WindowsToHostPath("C:\\out");
    std::filesystem::remove_all(out);
    testsupport::WriteHostFile(*win32::WindowsToHostPath("C:\\input.1"), bytes);
    TQrvlCompress engine(nullptr);
    engine.SetCompressedFile("C:\\input.1");
    engine.SetExtractDirectory("C:\\out");
    try {
        const int count = engine.MemberCount();
        for (int i = 0; i < count; ++i) engine.FilesToProcess()->Add(engine.GetFileStats(i).FileName);
        engine.ExtractFiles();
        return true;
    } catch (const EQrvlCompress&) {
        return false;
    }
}

}  // namespace archivetest
