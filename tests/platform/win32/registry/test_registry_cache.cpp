// What the registry keeps between calls (key ids, key marks, settings) is
// given up as soon as another connection or process changes the database,
// and follows the process's own changes; a deleted key's id is never given
// to a key made later; a call waits for a database that another process is
// writing.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "support_registry.h"
#include "win32/registry/registry_store.h"

using namespace win32;

namespace {

// The id of HKEY_LOCAL_MACHINE\SOFTWARE\<name> as `store` finds it.
std::optional<int64_t> SoftwareKey(RegistryStore& store, const std::string& name) {
    const auto software = store.FindSubKey(store.HiveId("HKEY_LOCAL_MACHINE"), "SOFTWARE");
    return software ? store.FindSubKey(*software, name) : std::nullopt;
}

std::string Text(const std::string& text) { return text + '\0'; }

// A process forked at once (while this one has no registry open) that runs
// its work when told to go; the work may tell that it is ready for the
// next step, and its result becomes the exit code.
class TestProcess {
public:
    using Work = std::function<int(const std::function<void()>& ready)>;
    explicit TestProcess(const Work& work) {
        if (pipe(go_) != 0 || pipe(ready_) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            char byte = 0;
            if (read(go_[0], &byte, 1) != 1) _exit(100);
            _exit(work([this] {
                const char done = 'r';
                if (write(ready_[1], &done, 1) != 1) _exit(101);
            }));
        }
    }
    ~TestProcess() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {go_[0], go_[1], ready_[0], ready_[1]}) close(fd);
    }
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    void Go() {
        const char byte = 'g';
        ASSERT_EQ(write(go_[1], &byte, 1), 1);
    }
    void WaitUntilReady() {
        char byte = 0;
        ASSERT_EQ(read(ready_[0], &byte, 1), 1);
    }
    // The exit code, or -1 when the process did not exit by itself.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    int go_[2] = {-1, -1};
    int ready_[2] = {-1, -1};
};

class RegistryCache : public RegistryTest {
public:
    using RegistryTest::Create;
    using RegistryTest::Read;
    using RegistryTest::SetString;
    std::string DatabasePath() const { return (machine_ / "registry.db").string(); }
};

struct OtherChange {
    const char* name;
    // Our calls before the change; `opened` is a handle to SOFTWARE\Subject
    // (0 when the key does not exist yet).
    std::function<void(RegistryCache&, HKEY& opened)> before;
    // What another connection to the same database does.
    std::function<void(RegistryStore& other)> change;
    // Our calls after it, which must see it.
    std::function<void(RegistryCache&, HKEY opened)> after;
};

const OtherChange kOtherChanges[] = {
    {"key deleted",
     [](RegistryCache& t, HKEY& opened) { opened = t.Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject"); },
     [](RegistryStore& other) { other.DeleteTree(*SoftwareKey(other, "Subject")); },
     [](RegistryCache& t, HKEY opened) {
         EXPECT_EQ(t.SetString(opened, "v", "x"), ERROR_KEY_DELETED);
         HKEY probe = 0;
         EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject", 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND);
     }},
    {"key deleted and created again under its name",
     [](RegistryCache& t, HKEY& opened) { opened = t.Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject"); },
     [](RegistryStore& other) {
         other.DeleteTree(*SoftwareKey(other, "Subject"));
         const auto software = other.FindSubKey(other.HiveId("HKEY_LOCAL_MACHINE"), "SOFTWARE");
         const int64_t again = other.CreateSubKey(*software, "SUBJECT", false);
         other.SetValue(again, "Made", REG_SZ, Text("by the other"));
     },
     [](RegistryCache& t, HKEY opened) {
         EXPECT_EQ(t.Read(opened, "Made"), "error " + std::to_string(ERROR_KEY_DELETED));
         HKEY again = t.Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject");
         EXPECT_EQ(t.Read(again, "Made"), Text("by the other"));
         ASSERT_EQ(t.SetString(again, "Mine", "1"), ERROR_SUCCESS);
         RegCloseKey(again);
         RegistryStore check(t.DatabasePath());
         EXPECT_TRUE(check.FindValue(*SoftwareKey(check, "Subject"), "Mine").has_value());
     }},
    {"key created where none was",
     [](RegistryCache&, HKEY&) {
         HKEY probe = 0;
         EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject\\Inner", 0, KEY_READ, &probe),
                   ERROR_FILE_NOT_FOUND);
     },
     [](RegistryStore& other) {
         const auto software = other.FindSubKey(other.HiveId("HKEY_LOCAL_MACHINE"), "SOFTWARE");
         other.CreateSubKey(other.CreateSubKey(*software, "Subject", false), "Inner", false);
     },
     [](RegistryCache&, HKEY) {
         HKEY probe = 0;
         EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject\\Inner", 0, KEY_READ, &probe), ERROR_SUCCESS);
         RegCloseKey(probe);
     }},
    {"key marked read-only",
     [](RegistryCache& t, HKEY& opened) {
         opened = t.Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject");
         EXPECT_EQ(t.SetString(opened, "v", "before"), ERROR_SUCCESS);
     },
     [](RegistryStore& other) { other.SetReadOnly(*SoftwareKey(other, "Subject"), true); },
     [](RegistryCache& t, HKEY opened) {
         EXPECT_EQ(t.SetString(opened, "v", "after"), ERROR_ACCESS_DENIED);
         EXPECT_EQ(t.Read(opened, "v"), Text("before"));
     }},
    {"family changed",
     [](RegistryCache& t, HKEY& opened) {
         opened = t.Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject");
         for (const char* name : {"b", "a"}) RegCloseKey(t.Create(opened, name));
         EXPECT_EQ(SubKeyNames(opened), (std::vector<std::string>{"a", "b"}));
     },
     [](RegistryStore& other) { other.SetFamily(RegistryFamily::Win9x); },
     [](RegistryCache&, HKEY opened) { EXPECT_EQ(SubKeyNames(opened), (std::vector<std::string>{"b", "a"})); }},
};

}  // namespace

TEST_F(RegistryCache, ChangesOfAnotherConnectionAreSeenByTheNextCall) {
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "SOFTWARE"));
    for (const auto& c : kOtherChanges) {
        SCOPED_TRACE(c.name);
        SetRegistryFamily(RegistryFamily::NT);
        RegistrySetKeyReadOnly(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject", false);
        RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject\\Inner");
        for (const char* name : {"a", "b"}) RegDeleteKey(HKEY_LOCAL_MACHINE, std::string("SOFTWARE\\Subject\\") + name);
        RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject");
        HKEY opened = 0;
        c.before(*this, opened);
        {
            RegistryStore other(DatabasePath());
            c.change(other);
        }
        c.after(*this, opened);
        if (opened != 0) RegCloseKey(opened);
    }
}

TEST_F(RegistryCache, AKeyDeletedAndCreatedAgainByThisProcessGetsItsNewId) {
    // The keys behind HKEY_CLASSES_ROOT and HKEY_CURRENT_USER are made
    // first (a deletion looks them up), so that each key made below is the
    // newest one when it is deleted.
    for (const HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER}) RegCloseKey(Create(root, ""));
    HKEY old = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject");
    ASSERT_EQ(SetString(old, "Old", "1"), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject"), ERROR_SUCCESS);
    HKEY other = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Other");
    EXPECT_EQ(SetString(old, "Old", "2"), ERROR_KEY_DELETED);
    EXPECT_EQ(Read(other, "Old"), "error " + std::to_string(ERROR_FILE_NOT_FOUND));
    ASSERT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Other"), ERROR_SUCCESS);

    HKEY fresh = Create(HKEY_LOCAL_MACHINE, "software\\subject");
    EXPECT_EQ(SetString(old, "Old", "3"), ERROR_KEY_DELETED);
    EXPECT_EQ(Read(fresh, "Old"), "error " + std::to_string(ERROR_FILE_NOT_FOUND));
    ASSERT_EQ(SetString(fresh, "New", "4"), ERROR_SUCCESS);
    HKEY byName = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject", 0, KEY_READ, &byName), ERROR_SUCCESS);
    EXPECT_EQ(Read(byName, "New"), Text("4"));
    for (HKEY key : {old, other, fresh, byName}) RegCloseKey(key);
}

// Another process deletes a key this process holds open and makes it
// again, which the next call here sees; another one holds the database in
// a write transaction for a while, which a read here does not wait for and
// a write does.
TEST_F(RegistryCache, OtherProcessesChangesAreSeenAndTheirWritesWaitedFor) {
    const std::string machine = machine_.path().string();
    CloseMachineRegistry();  // no connection may cross fork()
    TestProcess remaker([&](const std::function<void()>&) {
        OpenMachineRegistry(machine);
        if (RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject") != ERROR_SUCCESS) return 2;
        HKEY again = 0;
        if (RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject", &again) != ERROR_SUCCESS) return 3;
        const std::string data = Text("remade");
        return RegSetValueEx(again, "v", 0, REG_SZ, reinterpret_cast<const uint8_t*>(data.data()),
                             static_cast<uint32_t>(data.size())) == ERROR_SUCCESS
                   ? 0
                   : 4;
    });
    TestProcess holder([&](const std::function<void()>& ready) {
        RegistryStore store((std::filesystem::path(machine) / "registry.db").string());
        RegistryStore::Transaction transaction(store);
        store.SetValue(*SoftwareKey(store, "Subject"), "held", REG_SZ, Text("by the holder"));
        ready();
        usleep(300 * 1000);
        transaction.Commit();
        return 0;
    });
    OpenMachineRegistry(machine);

    HKEY old = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject");
    ASSERT_EQ(SetString(old, "v", "before"), ERROR_SUCCESS);
    EXPECT_EQ(Read(old, "v"), Text("before"));
    remaker.Go();
    ASSERT_EQ(remaker.Wait(), 0);
    EXPECT_EQ(SetString(old, "v", "lost"), ERROR_KEY_DELETED);
    HKEY again = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject", 0, KEY_ALL_ACCESS, &again), ERROR_SUCCESS);
    EXPECT_EQ(Read(again, "v"), Text("remade"));

    holder.Go();
    holder.WaitUntilReady();
    EXPECT_EQ(Read(again, "held"), "error " + std::to_string(ERROR_FILE_NOT_FOUND));  // not committed yet
    EXPECT_EQ(SetString(again, "after", "waited"), ERROR_SUCCESS);
    EXPECT_EQ(Read(again, "held"), Text("by the holder"));  // the write came after the holder's commit
    EXPECT_EQ(holder.Wait(), 0);
    RegCloseKey(old);
    RegCloseKey(again);
}

namespace {

// Opens `path` below `root` for reading and gives its value "v" (or the
// error of the open or the read).
std::string OpenAndRead(RegistryCache& t, HKEY root, const std::string& path) {
    HKEY key = 0;
    if (const LONG rc = RegOpenKeyEx(root, path, 0, KEY_READ, &key); rc != ERROR_SUCCESS)
        return "open error " + std::to_string(rc);
    std::string value = t.Read(key, "v");
    RegCloseKey(key);
    return value;
}

}  // namespace

// A key path opened before leads to the key that lies there now, whoever
// deleted or made the keys along it in between, and a predefined key to
// the key it stands for now.
TEST_F(RegistryCache, APathOpenedAgainLeadsWhereItLeadsNow) {
    const std::string path = "SOFTWARE\\Subject\\Inner";
    const std::function<void(RegistryCache&, const std::string&)> remakers[] = {
        [](RegistryCache& t, const std::string& value) {  // by this process
            ASSERT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject\\Inner"), ERROR_SUCCESS);
            ASSERT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Subject"), ERROR_SUCCESS);
            if (value.empty()) return;
            HKEY again = t.Create(HKEY_LOCAL_MACHINE, "software\\SUBJECT\\inner");
            ASSERT_EQ(t.SetString(again, "v", value), ERROR_SUCCESS);
            RegCloseKey(again);
        },
        [](RegistryCache& t, const std::string& value) {  // by another connection
            RegistryStore other(t.DatabasePath());
            other.DeleteTree(*SoftwareKey(other, "Subject"));
            if (value.empty()) return;
            const auto software = other.FindSubKey(other.HiveId("HKEY_LOCAL_MACHINE"), "SOFTWARE");
            const int64_t inner = other.CreateSubKey(other.CreateSubKey(*software, "SUBJECT", false), "INNER", false);
            other.SetValue(inner, "v", REG_SZ, Text(value));
        },
    };
    for (const auto& remake : remakers) {
        HKEY first = Create(HKEY_LOCAL_MACHINE, path);
        ASSERT_EQ(SetString(first, "v", "first"), ERROR_SUCCESS);
        RegCloseKey(first);
        EXPECT_EQ(OpenAndRead(*this, HKEY_LOCAL_MACHINE, path), Text("first"));
        EXPECT_EQ(OpenAndRead(*this, HKEY_LOCAL_MACHINE, path), Text("first"));
        remake(*this, "second");
        EXPECT_EQ(OpenAndRead(*this, HKEY_LOCAL_MACHINE, path), Text("second"));
        remake(*this, "");
        EXPECT_EQ(OpenAndRead(*this, HKEY_LOCAL_MACHINE, path), "open error " + std::to_string(ERROR_FILE_NOT_FOUND));
    }
    {
        RegistryStore other(DatabasePath());
        const auto software = other.FindSubKey(other.HiveId("HKEY_LOCAL_MACHINE"), "SOFTWARE");
        const int64_t inner = other.CreateSubKey(other.CreateSubKey(*software, "Subject", false), "Inner", false);
        other.SetValue(inner, "v", REG_SZ, Text("third"));
    }
    EXPECT_EQ(OpenAndRead(*this, HKEY_LOCAL_MACHINE, path), Text("third"));

    for (const char* user : {"S-1-5-21-One", "S-1-5-21-Two"}) {
        CurrentRegistryStore().SetCurrentUserKey(user);
        HKEY own = Create(HKEY_CURRENT_USER, "Software\\Own");
        ASSERT_EQ(SetString(own, "v", user), ERROR_SUCCESS);
        RegCloseKey(own);
    }
    for (const char* user : {"S-1-5-21-One", "S-1-5-21-Two", "S-1-5-21-One"}) {
        CurrentRegistryStore().SetCurrentUserKey(user);
        EXPECT_EQ(OpenAndRead(*this, HKEY_CURRENT_USER, "Software\\Own"), Text(user));
    }
}
