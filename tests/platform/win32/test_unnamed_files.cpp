// Files written without a name and named once complete: nobody sees them
// before, a killed writer leaves nothing, and once named they have the
// short name and the attributes CreateFile gives a file of that name.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ranges>

#include "support_files.h"
#include "test_support/fresh_machine.h"
#include "win32/attributes.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/floppy.h"
#include "win32/scoped_handle.h"
#include "win32/short_paths.h"
#include "win32/unnamed_files.h"

using namespace win32;
using machinetest::Content;
using machinetest::MakeFile;
using testsupport::FreshMachine;

namespace {

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool Write(HANDLE file, const std::string& bytes) {
    uint32_t written = 0;
    return WriteFile(file, bytes.data(), uint32_t(bytes.size()), &written, nullptr) && written == bytes.size();
}

}  // namespace

TEST(UnnamedFiles, AreSeenOnlyOnceNamed) {
    FreshMachine machine;
    ASSERT_TRUE(machinetest::CreateDirectoryForTest("C:\\App"));
    const auto folder = machine.HostPath("C:\\App");
    ScopedHandle file(CreateUnnamedFile("C:\\App\\App.exe"));
    ASSERT_TRUE(file) << GetLastError();
    ASSERT_TRUE(Write(file.Get(), "the program"));
    EXPECT_EQ(Names(folder), std::vector<std::string>{});
    EXPECT_EQ(GetFileAttributes("C:\\App\\App.exe"), INVALID_FILE_ATTRIBUTES);

    ASSERT_TRUE(LinkUnnamedFile(file.Get(), "C:\\App\\App.exe")) << GetLastError();
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    // Named, the file is held open without sharing like any other.
    ScopedHandle other(machinetest::Open("C:\\app\\APP.EXE", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         OPEN_EXISTING));
    EXPECT_FALSE(other);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    // The handle writes on into the named file.
    ASSERT_TRUE(Write(file.Get(), ", complete"));
    file.Close();
    EXPECT_EQ(Content("C:\\App\\App.exe"), "the program, complete");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"App.exe"});

    // Closed without a name, a file leaves nothing.
    {
        ScopedHandle dropped(CreateUnnamedFile("C:\\App\\Other.exe"));
        ASSERT_TRUE(dropped);
        ASSERT_TRUE(Write(dropped.Get(), "half"));
    }
    EXPECT_EQ(Names(folder), std::vector<std::string>{"App.exe"});
}

TEST(UnnamedFiles, AWriterKilledBeforeNamingLeavesNothing) {
    FreshMachine machine;
    ASSERT_TRUE(machinetest::CreateDirectoryForTest("C:\\App"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const HANDLE file = CreateUnnamedFile("C:\\App\\App.exe");
        if (file == INVALID_HANDLE_VALUE || !Write(file, std::string(100000, 'x'))) _exit(1);
        kill(getpid(), SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed before it was killed";
    EXPECT_EQ(Names(machine.HostPath("C:\\App")), std::vector<std::string>{});
}

TEST(UnnamedFiles, NamedFilesGetTheShortNamesAndAttributesOfCreatedOnes) {
    // The same names made one after the other in two folders: by CreateFile
    // in one, unnamed and then named in the other.
    FreshMachine machine;
    ASSERT_TRUE(machinetest::CreateDirectoryForTest("C:\\Made"));
    ASSERT_TRUE(machinetest::CreateDirectoryForTest("C:\\Named"));
    const char* const names[] = {"readme.txt", "Long File Name.txt", "Long File Note.txt", "setup.config",
                                 "~App.exe.qrv", "a b.c d"};
    for (const std::string name : names) {
        ScopedHandle made(machinetest::Open("C:\\Made\\" + name, GENERIC_WRITE, 0, CREATE_NEW));
        ASSERT_TRUE(made) << name;
        ASSERT_TRUE(Write(made.Get(), "bytes"));
        ScopedHandle named(CreateUnnamedFile("C:\\Named\\" + name));
        ASSERT_TRUE(named) << name;
        ASSERT_TRUE(Write(named.Get(), "bytes"));
        ASSERT_TRUE(LinkUnnamedFile(named.Get(), "C:\\Named\\" + name)) << name;
    }
    // Asked for last to first: names made only when asked for would come
    // out in another order.
    for (const std::string name : std::views::reverse(names)) {
        const std::string made = GetShortPathName("C:\\Made\\" + name);
        EXPECT_EQ(GetShortPathName("C:\\Named\\" + name), "C:\\NAMED" + made.substr(made.rfind('\\'))) << name;
        EXPECT_EQ(GetFileAttributes("C:\\Named\\" + name), GetFileAttributes("C:\\Made\\" + name)) << name;
    }
    EXPECT_EQ(GetShortPathName("C:\\Named\\Long File Note.txt"), "C:\\NAMED\\LONGFI~2.TXT");
}

TEST(UnnamedFiles, PathsAreCheckedAsCreateFileChecksThem) {
    FreshMachine machine;
    ASSERT_TRUE(machinetest::CreateDirectoryForTest("C:\\App\\Folder"));
    MakeFile("C:\\App\\old.txt", "old");
    InsertFloppy("DISK1");
    struct Case {
        const char* path;
        uint32_t error;
    };
    for (const Case& c : {Case{"C:\\Missing\\App.exe", ERROR_PATH_NOT_FOUND}, Case{"C:\\App\\folder", ERROR_ACCESS_DENIED},
                          Case{"C:\\", ERROR_ACCESS_DENIED}, Case{"C:\\App\\New\\", ERROR_INVALID_NAME},
                          Case{"C:\\App\\a<b", ERROR_INVALID_NAME},
                          // A device, and the floppy whose free space counts
                          // the files it holds: written under names.
                          Case{"C:\\App\\NUL", ERROR_NOT_SUPPORTED}, Case{"A:\\App.exe", ERROR_NOT_SUPPORTED}}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateUnnamedFile(c.path), INVALID_HANDLE_VALUE) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
    // An existing file of the name is left alone until the name is given.
    ScopedHandle file(CreateUnnamedFile("C:\\App\\old.txt"));
    ASSERT_TRUE(file);
    EXPECT_EQ(Content("C:\\App\\old.txt"), "old");
    {
        const HostWithoutUnnamedFilesDouble host;
        EXPECT_EQ(CreateUnnamedFile("C:\\App\\new.txt"), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    }
    ScopedHandle again(CreateUnnamedFile("C:\\App\\new.txt"));
    EXPECT_TRUE(again);
}

TEST(UnnamedFiles, NamingRefusesTakenNamesAndOtherPlaces) {
    FreshMachine machine;
    ASSERT_TRUE(machinetest::CreateDirectoryForTest("C:\\App"));
    MakeFile("C:\\App\\Taken.txt", "old");
    ScopedHandle file(CreateUnnamedFile("C:\\App\\Taken.txt"));
    ASSERT_TRUE(file);
    ASSERT_TRUE(Write(file.Get(), "new"));
    // Another process takes a name after the file was made, in another case.
    machinetest::InAnotherProcess(
        [&] { return machinetest::TouchHostFile(machine.HostPath("C:\\App") / "later.TXT"); });
    InsertFloppy("DISK1");
    struct Case {
        const char* name;
        uint32_t error;
    };
    for (const Case& c : {Case{"C:\\App\\TAKEN.TXT", ERROR_ALREADY_EXISTS}, Case{"C:\\App\\Later.txt", ERROR_ALREADY_EXISTS},
                          Case{"C:\\Gone\\Taken.txt", ERROR_PATH_NOT_FOUND}, Case{"A:\\Taken.txt", ERROR_NOT_SAME_DEVICE},
                          Case{"C:\\App\\", ERROR_INVALID_NAME}}) {
        EXPECT_FALSE(LinkUnnamedFile(file.Get(), c.name)) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    EXPECT_EQ(Content("C:\\App\\Taken.txt"), "old");
    EXPECT_EQ(Names(machine.HostPath("C:\\App")), (std::vector<std::string>{"Taken.txt", "later.TXT"}));
    EXPECT_EQ(Names(InsertedFloppyFolder()), std::vector<std::string>{});

    // Refused, the file is still without a name and takes another.
    ASSERT_TRUE(LinkUnnamedFile(file.Get(), "C:\\App\\Long Taken Name.txt"));
    EXPECT_EQ(GetShortPathName("C:\\App\\Long Taken Name.txt"), "C:\\APP\\LONGTA~1.TXT");
    // A file named once keeps its name; a file made by CreateFile has one.
    EXPECT_FALSE(LinkUnnamedFile(file.Get(), "C:\\App\\Second.txt"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    ScopedHandle created(machinetest::Open("C:\\App\\Created.txt", GENERIC_WRITE, 0, CREATE_NEW));
    EXPECT_FALSE(LinkUnnamedFile(created.Get(), "C:\\App\\Third.txt"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    file.Close();
    EXPECT_EQ(Content("C:\\App\\Long Taken Name.txt"), "new");
    EXPECT_EQ(Names(machine.HostPath("C:\\App")),
              (std::vector<std::string>{"Created.txt", "Long Taken Name.txt", "Taken.txt", "later.TXT"}));
}
