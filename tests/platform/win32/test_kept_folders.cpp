// Folders found by path resolution are kept between calls, yet every change
// on the way to them, by this process or another, is seen at the next call:
// a folder renamed, removed, made anew, given a name of another case, put
// behind a link, its short name dropped, or the drive's own folder replaced.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "support_files.h"
#include "test_support/fresh_machine.h"
#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/file_operations.h"
#include "win32/paths.h"
#include "win32/short_names.h"

using namespace win32;
using namespace machinetest;
using testsupport::FreshMachine;
namespace fs = std::filesystem;

namespace {

// Returns true only when mkdir makes the folder, so it returns false if the name is already taken
// or the folder cannot be made.
bool Folder(const fs::path& dir) { return mkdir(dir.c_str(), 0755) == 0; }

// The path with the case of the names that exist, or "" when it does not.
std::string Existing(const std::string& path) {
    // ExistingPath's result is tested for truth before it is dereferenced, so an absent result
    // becomes "".
    const auto found = ExistingPath(path);
    return found ? found->Text() : "";
}

}  // namespace

TEST(KeptFolders, ChangesOnTheWayByAnotherProcessAreSeen) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> change;  // given the host folder of C:\ (drive C:)
        const char* after;                            // C:\APP\DATA\FILE.TXT then, or ""
    };
    // Each case changes the host folders after C:\App\Data has been found and kept. after is the
    // path expected next, spelled as found on disk, or "" when the file must be gone.
    const Case cases[] = {
        {"a folder on the way renamed",
         [](const fs::path& c) { return rename((c / "App").c_str(), (c / "Old").c_str()) == 0; }, ""},
        {"the folder renamed away and another moved in its place",
         [](const fs::path& c) {
             // The folder moved into App's place is named app, so the path must now come back in
             // that lower-case spelling and with FILE.txt, not through the kept App.
             return rename((c / "App").c_str(), (c / "Old").c_str()) == 0 && Folder(c / "New") &&
                    Folder(c / "New" / "data") && TouchHostFile(c / "New" / "data" / "FILE.txt") &&
                    rename((c / "New").c_str(), (c / "app").c_str()) == 0;
         },
         "C:\\app\\data\\FILE.txt"},
        {"the file's folder removed and made anew without it",
         [](const fs::path& c) {
             // The file's folder is rebuilt empty, so the file must not be found even though Data
             // exists again.
             std::error_code error;
             fs::remove_all(c / "App" / "Data", error);
             return !error && Folder(c / "App" / "Data");
         },
         ""},
        {"a folder of the exact case made beside the one found",
         [](const fs::path& c) { return Folder(c / "APP") && Folder(c / "APP" / "DATA"); }, ""},
        {"a folder on the way replaced by a link to another folder",
         [](const fs::path& c) {
             // App becomes a link to Elsewhere. The path keeps the link's name App and the
             // spelling Data, while the file name takes the case stored under the target.
             std::error_code error;
             fs::remove_all(c / "App", error);
             return !error && Folder(c / "Elsewhere") && Folder(c / "Elsewhere" / "Data") &&
                    TouchHostFile(c / "Elsewhere" / "Data" / "file.TXT") && symlink("Elsewhere", (c / "App").c_str()) == 0;
         },
         "C:\\App\\Data\\file.TXT"},
        {"the drive's folder moved away and made anew",
         [](const fs::path& c) {
             // The drive's own folder is renamed to a .old sibling, and a new one is made with
             // App\Data but no file. The kept drive folder itself must therefore be looked up
             // again.
             return rename(c.c_str(), (c.string() + ".old").c_str()) == 0 && Folder(c) && Folder(c / "App") &&
                    Folder(c / "App" / "Data");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh machine for each case, so every change starts from the same tree.
        FreshMachine machine;
        ASSERT_TRUE(CreateDirectoryForTest("C:\\App\\Data"));
        MakeFile("C:\\App\\Data\\File.txt");
        // Found twice: the second time from the kept folder.
        ASSERT_EQ(Existing("C:\\APP\\DATA\\FILE.TXT"), "C:\\App\\Data\\File.txt");
        ASSERT_EQ(Existing("c:\\app\\data\\file.txt"), "C:\\App\\Data\\File.txt");
        // HostPath may end in a separator, leaving no file name. parent_path then drops it, so
        // rename and the ".old" suffix act on the folder itself.
        fs::path driveC = machine.HostPath("C:\\");
        if (!driveC.has_filename()) driveC = driveC.parent_path();
        // The change is made through InAnotherProcess rather than through this process's own
        // calls.
        InAnotherProcess([&] { return c.change(driveC); });
        // In the exact-case case, C:\APP\DATA now names the new, empty APP\DATA, which takes
        // precedence over the kept App, so the file is not found.
        EXPECT_EQ(Existing("C:\\APP\\DATA\\FILE.TXT"), c.after);
        // GetFileAttributes must agree with path resolution: it succeeds exactly when a non-empty
        // path is expected.
        EXPECT_EQ(GetFileAttributes("C:\\APP\\DATA\\FILE.TXT") != INVALID_FILE_ATTRIBUTES, *c.after != '\0');
    }
}

TEST(KeptFolders, AFolderFoundByItsShortNameIsLostWithIt) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectory("C:\\Long Folder Name", nullptr));
    MakeFile("C:\\Long Folder Name\\f.txt");
    ASSERT_EQ(Existing("C:\\LONGFO~1\\F.TXT"), "C:\\Long Folder Name\\f.txt");
    // The second lookup resolves from the folder kept under its short name.
    ASSERT_EQ(Existing("C:\\LONGFO~1\\F.TXT"), "C:\\Long Folder Name\\f.txt");
    // Once the short name is dropped, LONGFO~1 must no longer resolve through the kept folder. The
    // long name still finds the file with its stored case.
    InAnotherProcess([&] {
        ForgetShortName(machine.HostPath("C:\\Long Folder Name"));
        return true;
    });
    EXPECT_EQ(Existing("C:\\LONGFO~1\\F.TXT"), "");
    EXPECT_EQ(Existing("C:\\Long Folder Name\\F.TXT"), "C:\\Long Folder Name\\f.txt");
}

TEST(KeptFolders, OwnChangesOnTheWayAreSeen) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectoryForTest("C:\\App\\Data"));
    MakeFile("C:\\App\\Data\\File.txt");
    ASSERT_EQ(Existing("C:\\App\\Data\\File.txt"), "C:\\App\\Data\\File.txt");
    // Moving the folder through this process drops the kept App, and the new name resolves with
    // the case stored on disk.
    ASSERT_TRUE(MoveFile("C:\\App", "C:\\Moved"));
    EXPECT_EQ(Existing("C:\\App\\Data\\File.txt"), "");
    EXPECT_EQ(Existing("C:\\moved\\data\\file.txt"), "C:\\Moved\\Data\\File.txt");
    // The new App\Data is a different folder: it exists but holds no File.txt.
    ASSERT_TRUE(CreateDirectoryForTest("C:\\App\\Data"));
    EXPECT_EQ(Existing("C:\\App\\Data\\File.txt"), "");
    EXPECT_EQ(Existing("C:\\App\\Data"), "C:\\App\\Data");
}

TEST(KeptFolders, FoldersWhoseNamesDifferInCaseOnlyAreKeptApart) {
    FreshMachine machine;
    // Only the host can make both; each exact name finds its own.
    const fs::path driveC = machine.HostPath("C:\\");
    // Both spellings exist on the host, so each exact name must reach its own folder and never
    // fall back to the other by case.
    ASSERT_TRUE(Folder(driveC / "App") && Folder(driveC / "APP"));
    ASSERT_TRUE(TouchHostFile(driveC / "App" / "a.txt") && TouchHostFile(driveC / "APP" / "b.txt"));
    // The second round repeats the lookups after both folders were kept, and the results must not
    // change.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Existing("C:\\App\\a.txt"), "C:\\App\\a.txt");
        EXPECT_EQ(Existing("C:\\APP\\b.txt"), "C:\\APP\\b.txt");
        EXPECT_EQ(Existing("C:\\APP\\a.txt"), "");
        EXPECT_EQ(Existing("C:\\App\\b.txt"), "");
    }
}
