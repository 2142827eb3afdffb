// The machine lock keeps its file open between locks, yet excludes every
// other process: a child made by fork (which shares its parent's open
// files) and a process that locks a lock file made anew.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "test_support/fresh_machine.h"
#include "win32/machine.h"
#include "win32/machine_lock.h"

using namespace win32;
using testsupport::FreshMachine;

TEST(MachineLock, AnotherProcessHoldingItKeepsThisOneWaiting) {
    struct Case {
        const char* what;
        // Locks the machine (its folder given) in the child until it ends.
        std::function<void(const std::filesystem::path&, std::optional<MachineLock>&)> lockInChild;
    };
    const Case cases[] = {
        {"a child made by fork", [](const std::filesystem::path&, std::optional<MachineLock>& lock) { lock.emplace(); }},
        {"a process that made the lock file anew",
         [](const std::filesystem::path& folder, std::optional<MachineLock>&) {
             const std::string file = (folder / kMachineLockFile).string();
             unlink(file.c_str());
             const int fd = open(file.c_str(), O_RDWR | O_CREAT, 0644);
             if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshMachine machine;
        { MachineLock used; }  // the lock file is open in this process now
        int locked[2], release[2];
        ASSERT_EQ(pipe(locked), 0);
        ASSERT_EQ(pipe(release), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::optional<MachineLock> lock;
            c.lockInChild(machine.Folder(), lock);
            char byte = 'L';
            if (write(locked[1], &byte, 1) != 1 || read(release[0], &byte, 1) != 1) _exit(1);
            _exit(0);
        }
        char byte = 0;
        ASSERT_EQ(read(locked[0], &byte, 1), 1);
        std::atomic<bool> taken{false};
        std::thread waiting([&] {
            MachineLock lock;
            taken = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(taken);
        ASSERT_EQ(write(release[1], &byte, 1), 1);
        waiting.join();
        EXPECT_TRUE(taken);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (int fd : {locked[0], locked[1], release[0], release[1]}) close(fd);
    }
}
