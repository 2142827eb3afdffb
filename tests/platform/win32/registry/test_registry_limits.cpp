// The registry's limits: how deep keys may lie, names holding a NUL byte,
// export of keys deeper than any stack, and a full disk or a damaged
// database reported with a Windows error code and words for people.

#include <pthread.h>

#include <filesystem>
#include <fstream>

#include "support_registry.h"
#include "win32/registry/registry_file.h"
#include "win32/registry/registry_paths.h"
#include "win32/registry/registry_store.h"

using namespace win32;

namespace {

using RegistryLimits = RegistryTest;

// "k\k\...\k", `levels` names long.
std::string DeepPath(int levels) {
    // DeepPath(3) gives "k\k\k", three names joined by two backslashes.
    std::string path = "k";
    for (int i = 1; i < levels; ++i) path += "\\k";
    return path;
}

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

TEST_F(RegistryLimits, KeysLieAtMost512LevelsDeep) {
    // The limit counts names from the hive, so HKEY_CURRENT_USER, one name below HKEY_USERS,
    // allows 512 - 1 = 511 levels, and HKEY_CLASSES_ROOT, two names below HKEY_LOCAL_MACHINE,
    // allows 510.
    const struct {
        HKEY root;
        int levels;  // names below the root
        LONG expected;
    } cases[] = {
        {HKEY_LOCAL_MACHINE, 512, ERROR_SUCCESS},
        {HKEY_LOCAL_MACHINE, 513, ERROR_INVALID_PARAMETER},
        {HKEY_CURRENT_USER, 511, ERROR_SUCCESS},  // HKEY_USERS\.DEFAULT\...
        {HKEY_CURRENT_USER, 512, ERROR_INVALID_PARAMETER},
        {HKEY_CLASSES_ROOT, 510, ERROR_SUCCESS},  // HKEY_LOCAL_MACHINE\SOFTWARE\Classes\...
        {HKEY_CLASSES_ROOT, 511, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(registry_paths::RootName(c.root) + " " + std::to_string(c.levels));
        HKEY key = 0;
        // The path is "d" followed by levels - 1 names, so levels counts every name below the
        // root; 512 gives "d" and then 511 "k" names.
        EXPECT_EQ(RegCreateKeyEx(c.root, "d\\" + DeepPath(c.levels - 1), 0, "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                 &key, nullptr),
                  c.expected);
        if (c.expected == ERROR_SUCCESS) {
            EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        } else {
            // Nothing of the refused path was created.
            EXPECT_EQ(RegOpenKeyEx(c.root, "d", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        }
        RegistryStore& store = CurrentRegistryStore();
        // "d" is removed through the store so that the next case starts without it; FindKey finds
        // nothing after a refused create.
        if (const auto d = registry_paths::FindKey(store, *registry_paths::RootKeyId(store, c.root), {"d"})) {
            store.DeleteTree(*d);
        }
    }
    // Growing a deep key one level at a time meets the same limit.
    HKEY deep = Create(HKEY_LOCAL_MACHINE, DeepPath(511));
    HKEY last = Create(deep, "k");
    HKEY tooDeep = 0;
    EXPECT_EQ(RegCreateKeyEx(last, "k", 0, "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, &tooDeep, nullptr),
              ERROR_INVALID_PARAMETER);
    // Opening what exists is not creating.
    EXPECT_EQ(RegCreateKeyEx(deep, "k", 0, "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, &tooDeep, nullptr), ERROR_SUCCESS);
    for (HKEY key : {deep, last, tooDeep}) EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryLimits, NamesHoldingANulByteAreRefused) {
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Nul");
    HKEY sub = 0;
    // The string has length 3, so the NUL lies inside the name instead of ending it.
    EXPECT_EQ(RegCreateKeyEx(key, std::string("a\0b", 3), 0, "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, &sub, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyEx(key, std::string("a\0b", 3), 0, KEY_READ, &sub), ERROR_INVALID_PARAMETER);
    const std::string data("x", 2);
    EXPECT_EQ(RegSetValueEx(key, std::string("v\0w", 3), 0, REG_SZ, Bytes(data), 2), ERROR_INVALID_PARAMETER);
    // The counts are preset to 9, so reading back 0 proves the call wrote them and that none of
    // the refused calls created anything.
    uint32_t subKeys = 9, values = 9;
    ASSERT_EQ(RegQueryInfoKey(key, &subKeys, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
    EXPECT_EQ(values, 0u);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryLimits, ImportRefusesTooDeepKeysAndNulNamesByLine) {
    const std::string header = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\First]\r\n\"a\"=\"1\"\r\n\r\n";
    const struct {
        const char* what;
        std::string body;
        const char* message;  // empty: the file is imported
    } cases[] = {
        {"512 levels", "[HKEY_LOCAL_MACHINE\\" + DeepPath(512) + "]\r\n", ""},
        {"513 levels", "[HKEY_LOCAL_MACHINE\\" + DeepPath(513) + "]\r\n",
         "Line 6: the key lies deeper than 512 levels"},
        {"512 levels below HKEY_CURRENT_USER", "[HKCU\\" + DeepPath(512) + "]\r\n",
         "Line 6: the key lies deeper than 512 levels"},
        {"20,000 levels", "[HKEY_LOCAL_MACHINE\\" + DeepPath(20000) + "]\r\n",
         "Line 6: the key lies deeper than 512 levels"},
        {"a NUL in a key name", std::string("[HKEY_LOCAL_MACHINE\\A\0B]\r\n", 26),
         "Line 6: the key name holds a NUL character"},
        {"a NUL in a value name", std::string("[HKEY_LOCAL_MACHINE\\A]\r\n\"v\0w\"=\"x\"\r\n", 35),
         "Line 7: the value name holds a NUL character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegistryStore& store = CurrentRegistryStore();
        // A snapshot is taken before each import, so that a refused file is shown to change
        // nothing, not even the header's [First] key that precedes the bad line.
        const std::string before = ExportRegistry(store, "", RegistryFileFormat::Version5);
        if (std::string(c.message).empty()) {
            EXPECT_NO_THROW(ImportRegistry(store, header + c.body));
            EXPECT_NE(ExportRegistry(store, "", RegistryFileFormat::Version5), before);
            continue;
        }
        try {
            ImportRegistry(store, header + c.body);
            ADD_FAILURE() << "imported";
        } catch (const RegistryFileError& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.Line(), c.message[5] - '0');
        }
        EXPECT_EQ(ExportRegistry(store, "", RegistryFileFormat::Version5), before);
    }
}

// Runs `work` on a thread with a small stack, as a deep recursion would
// overflow it.
template <typename Work>
void OnSmallStack(Work& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // The 256 KiB stack is set through the thread attributes before the thread is created.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    // The captureless lambda converts to the plain function pointer that pthread_create takes, and
    // the Work object travels through its void* argument.
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* argument) -> void* {
                      (*static_cast<Work*>(argument))();
                      return nullptr;
                  },
                  &work),
              0);
    // Joining before returning keeps `work` and the references it captured valid while the thread
    // runs.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST_F(RegistryLimits, ExportWalksKeysDeeperThanTheLimitWithoutRecursion) {
    // A database written before the limit held a key 3,000 levels deep.
    RegistryStore& store = CurrentRegistryStore();
    {
        // The 3,000-level key is built directly through the store, apart from the Reg* calls, and
        // 3,002 keys plus a value are committed as one transaction.
        RegistryStore::Transaction transaction(store);
        int64_t key = *registry_paths::RootKeyId(store, HKEY_LOCAL_MACHINE);
        // Each new key becomes the parent of the next, so the loop leaves key at the bottom of
        // 3,000 levels of "k".
        for (int i = 0; i < 3000; ++i) key = store.CreateSubKey(key, "k", false);
        // A length of 4 keeps the NUL after "yes", so the export shows the string "yes".
        store.SetValue(key, "bottom", REG_SZ, std::string("yes", 4));
        store.CreateSubKey(*registry_paths::RootKeyId(store, HKEY_LOCAL_MACHINE), "z", false);
        transaction.Commit();
    }

    std::string text;
    auto work = [&] { text = ExportRegistry(store, "HKEY_LOCAL_MACHINE", RegistryFileFormat::Regedit4); };
    OnSmallStack(work);
    // In Regedit4 output, a key is its bracketed path on one line, followed by its values, each
    // line ending in CRLF.
    const std::string bottom = "[HKEY_LOCAL_MACHINE\\" + DeepPath(3000) + "]\r\n\"bottom\"=\"yes\"\r\n";
    const size_t at = text.find(bottom);
    ASSERT_NE(at, std::string::npos);
    // Parents come before their sub-keys, and the sibling after the deep tree.
    EXPECT_LT(text.find("[HKEY_LOCAL_MACHINE\\" + DeepPath(2999) + "]"), at);
    EXPECT_GT(text.find("[HKEY_LOCAL_MACHINE\\z]"), at);
}

TEST_F(RegistryLimits, DamagedDatabaseGivesBadDbWithoutDatabaseText) {
    // The connection is closed first, so that the database file can be overwritten.
    CloseMachineRegistry();
    const std::filesystem::path file = machine_.path() / "registry.db";
    // The -wal and -shm side files are removed, so that only the overwritten main file remains to
    // be opened.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // 8,192 bytes of 'X' replace the whole file.
        out << std::string(8192, 'X');
    }
    try {
        OpenMachineRegistry(machine_.path().string());
        ADD_FAILURE() << "a damaged registry opened";
    } catch (const RegistryStoreError& error) {
        EXPECT_EQ(error.Code(), ERROR_BADDB);
        // The message is fixed text, with no wording from the database library.
        EXPECT_STREQ(error.what(), "The registry database is damaged.");
    }
    // A fresh folder gives the fixture an open registry again after the failed open.
    std::filesystem::create_directory(machine_.path() / "fresh");
    OpenMachineRegistry((machine_.path() / "fresh").string());  // for TearDown
}

// The registry's files may not grow: the system refuses the write as it
// does on a full disk.
TEST_F(RegistryLimits, RefusedWriteGivesCantWriteAndKeepsWhatWasStored) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Full");
    ASSERT_EQ(SetString(key, "kept", "before"), ERROR_SUCCESS);
    // 1 MiB of data, written while the files cannot grow.
    const std::string big(1 << 20, 'b');
    LONG rc = ERROR_SUCCESS;
    std::string message;
    WithFilesLimited(machine_.path(), [&] {
        // The Reg* call reports the refusal as a Windows code, while the direct store call below
        // throws, so both forms are checked under the same limit.
        rc = RegSetValueEx(key, "big", 0, REG_BINARY, Bytes(big), static_cast<uint32_t>(big.size()));
        try {
            CurrentRegistryStore().SetValue(2, "big", REG_BINARY, big);
        } catch (const RegistryStoreError& error) {
            message = error.what();
        }
    });

    EXPECT_EQ(rc, ERROR_CANTWRITE);
    EXPECT_EQ(message, "The registry could not be written: the disk refused the data (it may be full).");
    // The value stored before the refused write is intact.
    EXPECT_EQ(Read(key, "kept"), std::string("before", 7));
    // Read returns "error " and the code when a query fails, so a missing "big" shows that the
    // refused write left nothing behind.
    EXPECT_EQ(Read(key, "big"), "error " + std::to_string(ERROR_FILE_NOT_FOUND));
    // With room again the registry works on.
    EXPECT_EQ(SetString(key, "after", "yes"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

}  // namespace
