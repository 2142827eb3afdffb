// Writes survive the writing process being killed (also while their disk
// sync is deferred), and processes of the same machine see each other's
// writes.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "support_registry.h"
#include "win32/registry/registry_store.h"

using namespace win32;

namespace {

// Child: opens the machine's registry, writes `count` values into
// `keyName` (within a DeferredRegistryFlush when `deferred`), reports each
// completed write on the pipe, then waits to be killed.
[[noreturn]] void WriteAndWait(const std::string& machine, const std::string& keyName, bool deferred, int count,
                               int pipeOut) {
    OpenMachineRegistry(machine);
    std::optional<DeferredRegistryFlush> deferral;
    // The deferral is never ended: the child is killed while it is still open, so this pass checks
    // that writes reported under a deferred sync are stored all the same.
    if (deferred) deferral.emplace();
    HKEY key = 0;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, keyName, 0, "", 0, KEY_ALL_ACCESS, &key, nullptr) != ERROR_SUCCESS) {
        // Each failing step exits with its own code (2, 3 or 4), and its pipe then closes early,
        // so the parent's count falls short.
        _exit(2);
    }
    for (int i = 0; i < count; ++i) {
        // The data keeps its terminating NUL, so i = 3 stores the 8 bytes "value 3\0", which the
        // reader later compares as a C string.
        const std::string data = "value " + std::to_string(i) + '\0';
        if (RegSetValueEx(key, "V" + std::to_string(i), 0, REG_SZ, reinterpret_cast<const uint8_t*>(data.data()),
                          static_cast<uint32_t>(data.size())) != ERROR_SUCCESS) {
            _exit(3);
        }
        const char done = 'w';
        // A byte is sent only after RegSetValueEx returned success, so each byte the parent counts
        // stands for one completed write.
        if (write(pipeOut, &done, 1) != 1) _exit(4);
    }
    // The child waits here instead of exiting, so no orderly shutdown runs before SIGKILL; pause
    // sits in a loop because any handled signal would wake it.
    for (;;) pause();
}

}  // namespace

TEST_F(RegistryTest, CompletedWritesSurviveAKilledWriter) {
    CloseMachineRegistry();  // a connection must not cross fork()
    constexpr int kWrites = 20;
    // Each pass uses its own key, so the deferred pass cannot pass on values left by the first
    // pass.
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "sync deferred" : "sync at each write");
        const std::string keyName = deferred ? "SOFTWARE\\DurableDeferred" : "SOFTWARE\\Durable";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(fds[0]);
            WriteAndWait(machine_.path().string(), keyName, deferred, kWrites, fds[1]);
        }
        // The child holds the only other write end, so if the child dies early, read returns 0
        // instead of blocking forever.
        close(fds[1]);
        int reported = 0;
        char byte;
        while (reported < kWrites && read(fds[0], &byte, 1) == 1) ++reported;
        // The kill comes only after all kWrites bytes arrived or the pipe closed, so every counted
        // write had completed.
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        close(fds[0]);
        ASSERT_EQ(reported, kWrites);
        // A signalled status shows that the child died from the kill and did not exit on one of
        // its error codes.
        ASSERT_TRUE(WIFSIGNALED(status));

        // A second process reads what the first one wrote.
        const pid_t reader = fork();
        ASSERT_GE(reader, 0);
        if (reader == 0) {
            // The reader is a new process with its own connection, so it sees only what reached
            // the database file.
            OpenMachineRegistry(machine_.path().string());
            HKEY key = 0;
            if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) _exit(10);
            for (int i = 0; i < kWrites; ++i) {
                char data[32] = {};
                // 32 bytes hold the longest value, "value 19\0", which is 9 bytes.
                uint32_t size = sizeof data;
                if (RegQueryValueEx(key, "V" + std::to_string(i), nullptr, nullptr, reinterpret_cast<uint8_t*>(data),
                                    &size) != ERROR_SUCCESS ||
                    std::string(data) != "value " + std::to_string(i)) {
                    _exit(11);
                }
            }
            _exit(0);
        }
        waitpid(reader, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST_F(RegistryTest, TwoConnectionsSeeEachOthersChanges) {
    // This second connection to the same database file is separate from the one the Reg* calls
    // use.
    RegistryStore other((machine_ / "registry.db").string());
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Shared");
    ASSERT_EQ(SetString(key, "FromFirst", "1"), ERROR_SUCCESS);

    const int64_t machine = other.HiveId("HKEY_LOCAL_MACHINE");
    // Lookups through the store ignore case, so "software", "SHARED" and "fromfirst" find names
    // that were written with other case.
    const auto software = other.FindSubKey(machine, "software");
    ASSERT_TRUE(software);
    const auto shared = other.FindSubKey(*software, "SHARED");
    ASSERT_TRUE(shared);
    const auto seen = other.FindValue(*shared, "fromfirst");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->data, std::string("1\0", 2));

    other.SetValue(*shared, "FromSecond", REG_SZ, std::string("2\0", 2));
    // A value set through the second connection is read through the first one without reopening
    // it.
    EXPECT_EQ(Read(key, "FromSecond"), std::string("2\0", 2));
    RegCloseKey(key);
}
