// Names are found without regard to case through the kept folder listings,
// and every change of a folder, by this process or another, is seen at the
// next lookup.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "support_files.h"
#include "test_support/fresh_machine.h"
#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/directory_listings.h"
#include "win32/file_operations.h"
#include "win32/files.h"
#include "win32/paths.h"
#include "win32/short_names.h"
#include "win32/short_paths.h"

using namespace win32;
using namespace machinetest;
using testsupport::FreshMachine;
namespace fs = std::filesystem;

namespace {

// The name under which `path` exists, or "" when it does not.
std::string Existing(const std::string& path) {
    // The returned name is the spelling stored on disk, not the spelling asked for, as
    // "Readme.txt" for "C:\dir\README.TXT" shows.
    const auto found = ExistingPath(path);
    return found ? found->Name() : "";
}

}  // namespace

TEST(DirectoryListings, OwnCreatesMovesAndDeletesAreSeen) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectory("C:\\Dir", nullptr));
    EXPECT_EQ(Existing("C:\\DIR\\README.TXT"), "");
    // Even a lookup that finds nothing keeps C:\Dir's listing, so the checks below test that each
    // change updates a kept listing.
    EXPECT_GE(CachedListingCount(), 1u);  // C:\Dir's listing is kept

    MakeFile("C:\\Dir\\Readme.txt", "r");
    EXPECT_EQ(Existing("C:\\dir\\README.TXT"), "Readme.txt");
    // Both names differ in case from the stored ones. The old name must be gone and the new one
    // found with its new spelling.
    ASSERT_TRUE(MoveFile("C:\\DIR\\readme.txt", "C:\\Dir\\Notes.TXT"));
    EXPECT_EQ(Existing("C:\\Dir\\README.TXT"), "");
    EXPECT_EQ(Existing("C:\\Dir\\notes.txt"), "Notes.TXT");
    ASSERT_TRUE(CreateDirectory("C:\\Dir\\Sub", nullptr));
    EXPECT_EQ(Existing("C:\\DIR\\SUB"), "Sub");
    ASSERT_TRUE(RemoveDirectory("C:\\dir\\sub"));
    EXPECT_EQ(Existing("C:\\DIR\\SUB"), "");
    ASSERT_TRUE(DeleteFile("C:\\Dir\\NOTES.txt"));
    EXPECT_EQ(Existing("C:\\Dir\\NOTES.TXT"), "");
}

TEST(DirectoryListings, ChangesByAnotherProcessAreSeen) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> change;  // in the folder C:\Dir
        const char* lookup;                           // looked up before and after
        const char* after;                            // the name found after, or ""
    };
    // Every case starts from C:\Dir\Old.txt and C:\Out.txt, which the rename and move-in cases
    // need. A rename is listed twice because each case looks up one name only.
    const Case cases[] = {
        {"a file made", [](const fs::path& d) { return TouchHostFile(d / "new.txt"); }, "C:\\DIR\\NEW.TXT", "new.txt"},
        {"a file removed", [](const fs::path& d) { return unlink((d / "Old.txt").c_str()) == 0; }, "C:\\Dir\\OLD.TXT",
         ""},
        {"a file renamed (old name)",
         [](const fs::path& d) { return rename((d / "Old.txt").c_str(), (d / "Moved.txt").c_str()) == 0; },
         "C:\\Dir\\old.TXT", ""},
        {"a file renamed (new name)",
         [](const fs::path& d) { return rename((d / "Old.txt").c_str(), (d / "Moved.txt").c_str()) == 0; },
         "C:\\Dir\\MOVED.TXT", "Moved.txt"},
        {"a file moved in from another folder",
         [](const fs::path& d) { return rename((d / ".." / "Out.txt").c_str(), (d / "In.TXT").c_str()) == 0; },
         "C:\\Dir\\in.txt", "In.TXT"},
        {"a folder made", [](const fs::path& d) { return mkdir((d / "Sub").c_str(), 0755) == 0; }, "C:\\dir\\SUB",
         "Sub"},
        {"a name in the code page", [](const fs::path& d) { return TouchHostFile(d / "caf\xc3\xa9.txt"); },
         "C:\\Dir\\CAF\xc9.TXT", "caf\xe9.txt"},
        {"the folder made anew with other entries",
         [](const fs::path& d) {
             std::error_code error;
             // The error_code forms turn a failure into a false result instead of an exception.
             // The folder keeps its path but gets new contents, which the next lookup must see.
             fs::remove_all(d, error);
             return !error && fs::create_directory(d, error) && TouchHostFile(d / "Fresh.txt");
         },
         "C:\\Dir\\FRESH.TXT", "Fresh.txt"},
        {"the folder made anew without the entry",
         [](const fs::path& d) {
             std::error_code error;
             fs::remove_all(d, error);
             return !error && fs::create_directory(d, error);
         },
         "C:\\Dir\\OLD.TXT", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshMachine machine;
        const fs::path dir = machine.HostPath("C:\\Dir");
        fs::create_directories(dir);
        ASSERT_TRUE(TouchHostFile(dir / "Old.txt"));
        ASSERT_TRUE(TouchHostFile(machine.HostPath("C:\\Out.txt")));
        // The lookup before the change reads the listing, so the lookup after it shows that the
        // kept listing was brought up to date.
        Existing(c.lookup);  // the listing is read now
        ASSERT_GE(CachedListingCount(), 1u);
        InAnotherProcess([&] { return c.change(dir); });
        EXPECT_EQ(Existing(c.lookup), c.after);
    }
}

TEST(DirectoryListings, AForkedProcessLeavesItsParentsListingsTrue) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectory("C:\\Dir", nullptr));
    EXPECT_EQ(Existing("C:\\Dir\\MADE.TXT"), "");
    // The child looks names up and makes a file with its own listings; the
    // parent still learns of the file.
    InAnotherProcess([] {
        const bool before = Existing("C:\\Dir\\MADE.TXT").empty();
        std::ofstream(WindowsToHostPath("C:\\Dir\\Made.txt").value()) << "m";
        // The child's result carries its own two checks: the name was missing before it made the
        // file and found afterwards.
        return before && Existing("C:\\DIR\\MADE.TXT") == "Made.txt";
    });
    EXPECT_EQ(Existing("C:\\Dir\\MADE.TXT"), "Made.txt");
}

// 300 folders are more than the kept listings hold, as the count check below confirms. Every 50th
// folder (0, 50, …, 250: six folders) gets x.txt from another process. All 300 lookups must still
// be right, whether the listing was kept or dropped.
TEST(DirectoryListings, ManyFoldersStayTrueBeyondTheKeptListings) {
    FreshMachine machine;
    constexpr int kFolders = 300;
    for (int i = 0; i < kFolders; ++i) {
        const std::string folder = "C:\\F" + std::to_string(i);
        ASSERT_TRUE(CreateDirectory(folder, nullptr));
        EXPECT_EQ(Existing(folder + "\\X.TXT"), "");
    }
    EXPECT_LT(CachedListingCount(), static_cast<size_t>(kFolders));
    InAnotherProcess([&] {
        for (int i = 0; i < kFolders; i += 50)
            if (!TouchHostFile(machine.HostPath("C:\\F" + std::to_string(i)) / "x.txt")) return false;
        return true;
    });
    // The most recently used first, while their listings are still kept.
    for (int i = kFolders - 1; i >= 0; --i)
        EXPECT_EQ(Existing("C:\\F" + std::to_string(i) + "\\X.TXT"), i % 50 == 0 ? "x.txt" : "") << i;
}

TEST(DirectoryListings, ShortNamesGivenAndDroppedByAnotherProcessAreSeen) {
    FreshMachine machine;
    ASSERT_TRUE(CreateDirectory("C:\\Dir", nullptr));
    MakeFile("C:\\Dir\\Long File Name One.txt");
    EXPECT_EQ(GetShortPathName("C:\\Dir\\Long File Name One.txt"), "C:\\DIR\\LONGFI~1.TXT");
    // Another process makes a file (which takes ~2) and drops One's ~1.
    InAnotherProcess([&] {
        const HANDLE file = CreateFile("C:\\Dir\\Long File Name Two.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
        ForgetShortName(machine.HostPath("C:\\Dir\\Long File Name One.txt"));
        return true;
    });
    MakeFile("C:\\Dir\\Long File Name Three.txt");
    MakeFile("C:\\Dir\\Long File Name Four.txt");
    EXPECT_EQ(GetShortPathName("C:\\Dir\\Long File Name Two.txt"), "C:\\DIR\\LONGFI~2.TXT");
    EXPECT_EQ(GetShortPathName("C:\\Dir\\Long File Name Three.txt"), "C:\\DIR\\LONGFI~1.TXT");
    EXPECT_EQ(GetShortPathName("C:\\Dir\\Long File Name Four.txt"), "C:\\DIR\\LONGFI~3.TXT");
    EXPECT_EQ(GetShortPathName("C:\\Dir\\Long File Name One.txt"), "C:\\DIR\\LONGFI~4.TXT");
    // A file named like a short name takes that name too.
    MakeFile("C:\\Dir\\LONGFI~5.TXT");
    MakeFile("C:\\Dir\\Long File Name Five.txt");
    EXPECT_EQ(GetShortPathName("C:\\Dir\\Long File Name Five.txt"), "C:\\DIR\\LONGFI~6.TXT");
}
