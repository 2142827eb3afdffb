// Shared-DLL counts across runs of one installation: a run stopped or
// failed after it counted a file and the run that completes the
// installation count it once together; another installation counts it
// again; a file replaced at the restart is counted under its final name.

#include <gtest/gtest.h>

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/routines_Registry.h"
#include "support_install_tree.h"
#include "support_one_file.h"
#include "test_support/machine_files.h"
#include "vcl/files/file_routines.h"
#include "win32/files.h"
#include "win32/registry/registry.h"
#include "win32/scoped_handle.h"

namespace {

// Alias for the shared destination folder that paths such as kDest + "\\shared.1" are built from.
const std::string& kDest = kOneFileDest;
// Shared-DLL use counts are kept here, one integer value for each file path.
const char* const kSharedDLLs = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// Sets the installation key for its lifetime and clears it with "" on destruction, so each loop
// pass runs under its own key.
struct RunKey {
    explicit RunKey(const std::string& key) { SetInstallKey(key); }
    ~RunKey() { SetInstallKey(""); }
};

// A path's shared count, or 0 when no value exists.
int32_t Count(const std::string& path) { return ReadRegistryInteger(hkLocalMachine, kSharedDLLs, path, 0); }

TEST(SharedDllCount, EachInstallationCountsTheFileOnce) {
    OneFile tree("XP", "shared.dll", "library");
    tree.file->SetUpdateDLLCounter(true);
    const std::string first = "\\SOFTWARE\\TARN\\Install\\Install0";
    struct Run {
        const char* what;
        std::string installKey;  // "" for a run without one
        int32_t count;
    };
    // The counts stay at 1 over the repeated runs of Install0, reach 2 for Install1, and then rise
    // on each run without a key.
    const Run runs[] = {
        {"the first run", first, 1},
        {"the run after it failed or was stopped", first, 1},
        {"once more", first, 1},
        {"another installation", "\\SOFTWARE\\TARN\\Install\\Install1", 2},
        {"without an installation key", "", 3},
        {"again without one", "", 4},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        const RunKey key(run.installKey);
        tree.directory->InstallObjects();
        EXPECT_EQ(Count(tree.Destination()), run.count);
    }
    // Install0's IFshared entry records the path that it counted.
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, first + "\\IFshared", "SharedDLLCounted", ""), tree.Destination());

    // The installation moved to another folder counts the file there.
    const RunKey key(first);
    // A new folder gives a new path: it gets a count of 1, while the old path keeps 4.
    tree.directory->SetDestDir("C:\\Programs\\App");
    tree.directory->InstallObjects();
    EXPECT_EQ(Count("C:\\Programs\\App\\shared.dll"), 1);
    EXPECT_EQ(Count(tree.Destination()), 4);
}

TEST(SharedDllCount, ACountThatWasNotRaisedIsNotRecorded) {
    OneFile tree("XP", "shared.dll", "library");
    tree.file->SetUpdateDLLCounter(true);
    const RunKey key("\\SOFTWARE\\TARN\\Install\\Install0");
    // A value under SharedDLLs makes the key exist before it is made read-only.
    WriteRegistryInteger(hkLocalMachine, kSharedDLLs, "C:\\other.dll", 1);
    const std::string shared = std::string(kSharedDLLs).substr(1);
    ASSERT_EQ(win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE, shared, true), 0);
    // With the key read-only the count cannot be raised, and the install throws.
    EXPECT_THROW(tree.directory->InstallObjects(), IECustomInstallFile);
    ASSERT_EQ(win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE, shared, false), 0);
    tree.directory->InstallObjects();
    // A count of 1 after the key is writable again shows that the failed run left no record of
    // having counted the file.
    EXPECT_EQ(Count(tree.Destination()), 1) << "the next run counts it";
}

TEST(SharedDllCount, AFileReplacedAtTheRestartIsCountedUnderItsFinalName) {
    OneFile tree("XP", "shared.dll", "library");
    TTestInstall install(&tree.form);
    tree.file->SetUpdateDLLCounter(true);
    testsupport::PlaceBytes("older library", tree.Destination());
    {
        // Held open without sharing, the destination is in use, so the new bytes wait beside it
        // for the restart.
        const win32::ScopedHandle running(win32::CreateFile(tree.Destination(), win32::GENERIC_READ, 0, nullptr,
                                                            win32::OPEN_EXISTING, 0, nullptr));
        tree.directory->InstallObjects();
    }
    ASSERT_TRUE(tree.file->ReplacePending());
    // The count goes to the final name, not to shared.1, where the new bytes wait.
    EXPECT_EQ(Count(tree.Destination()), 1);
    EXPECT_EQ(Count(kDest + "\\shared.1"), 0);
}

}  // namespace
