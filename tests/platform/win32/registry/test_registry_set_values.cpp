// RegSetValuesEx: several values of one key set in one change, each
// checked as RegSetValueEx checks it; one refused value, or a write the
// disk refuses, leaves every value as it was.

#include <functional>

#include "support_registry.h"
#include "win32/registry/registry_store.h"

using namespace win32;

namespace {

std::string Text(const std::string& text) { return text + '\0'; }

const std::string kMissing = "error " + std::to_string(ERROR_FILE_NOT_FOUND);

using RegistrySetValues = RegistryTest;

TEST_F(RegistrySetValues, AllValuesAreSetAndSeenByAnotherConnection) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Together");
    ASSERT_EQ(SetString(key, "Entries", "1"), ERROR_SUCCESS);
    const uint32_t two = 2;
    const std::vector<RegistryValueWrite> values = {
        {"File2", REG_SZ, Text("C:\\b.txt")},
        {"ENTRIES", REG_SZ, Text("2")},  // replaced in its place, its name's case kept
        {"Size", REG_DWORD, std::string(reinterpret_cast<const char*>(&two), 4)},
        {"", REG_SZ, Text("default")},
    };
    ASSERT_EQ(RegSetValuesEx(key, values), ERROR_SUCCESS);

    RegistryStore other((machine_.path() / "registry.db").string());
    const auto software = other.FindSubKey(other.HiveId("HKEY_LOCAL_MACHINE"), "SOFTWARE");
    ASSERT_TRUE(software);
    const auto together = other.FindSubKey(*software, "Together");
    ASSERT_TRUE(together);
    std::vector<std::string> seen;
    for (const RegistryValue& value : other.Values(*together))
        seen.push_back(value.name + "=" + std::to_string(value.type) + ":" + value.data);
    EXPECT_EQ(seen, (std::vector<std::string>{"Entries=1:" + Text("2"), "File2=1:" + Text("C:\\b.txt"),
                                              "Size=4:" + values[2].data, "=1:" + Text("default")}));

    // An empty list changes nothing.
    EXPECT_EQ(RegSetValuesEx(key, {}), ERROR_SUCCESS);
    EXPECT_EQ(other.Values(*together).size(), 4u);
    RegCloseKey(key);
}

// A call whose key or values are refused: how the handle is had, the
// values, and the error.
struct Refusal {
    const char* name;
    std::function<HKEY()> handle;
    std::vector<RegistryValueWrite> values;
    LONG error;
};

const std::string kKey = "SOFTWARE\\Refusing";

HKEY OpenedWith(uint32_t access) {
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, access, &key), ERROR_SUCCESS);
    return key;
}

// "Kept" changed and "New" added, then the given value last.
std::vector<RegistryValueWrite> ChangesThen(RegistryValueWrite last) {
    return {{"Kept", REG_SZ, Text("changed")}, {"New", REG_SZ, Text("new")}, std::move(last)};
}

const RegistryValueWrite kFine = {"Fine", REG_SZ, Text("fine")};

const Refusal kRefusals[] = {
    {"a name holding a NUL byte", [] { return OpenedWith(KEY_ALL_ACCESS); },
     ChangesThen({std::string("bad\0name", 8), REG_SZ, Text("x")}), ERROR_INVALID_PARAMETER},
    {"a name too long", [] { return OpenedWith(KEY_ALL_ACCESS); },
     ChangesThen({std::string(16384, 'n'), REG_SZ, Text("x")}), ERROR_INVALID_PARAMETER},
    {"a handle without KEY_SET_VALUE", [] { return OpenedWith(KEY_READ); }, ChangesThen(kFine),
     ERROR_ACCESS_DENIED},
    {"a key made read-only after it was opened",
     [] {
         const HKEY key = OpenedWith(KEY_ALL_ACCESS);
         EXPECT_EQ(RegistrySetKeyReadOnly(HKEY_LOCAL_MACHINE, kKey, true), ERROR_SUCCESS);
         return key;
     },
     ChangesThen(kFine), ERROR_ACCESS_DENIED},
    {"a handle never opened", [] { return HKEY{0x7ffc}; }, ChangesThen(kFine), ERROR_INVALID_HANDLE},
    {"an empty list on a handle without KEY_SET_VALUE", [] { return OpenedWith(KEY_READ); }, {},
     ERROR_ACCESS_DENIED},
    // The key's refusal is the first value's, before a later value's own.
    {"a read-only key and a bad name after the first value",
     [] {
         const HKEY key = OpenedWith(KEY_ALL_ACCESS);
         EXPECT_EQ(RegistrySetKeyReadOnly(HKEY_LOCAL_MACHINE, kKey, true), ERROR_SUCCESS);
         return key;
     },
     ChangesThen({std::string("bad\0name", 8), REG_SZ, Text("x")}), ERROR_ACCESS_DENIED},
    {"a bad first name on a handle without KEY_SET_VALUE", [] { return OpenedWith(KEY_READ); },
     {{std::string(16384, 'n'), REG_SZ, Text("x")}, kFine}, ERROR_INVALID_PARAMETER},
};

TEST_F(RegistrySetValues, ARefusedValueLeavesEveryValueAsItWasAndGivesItsError) {
    for (const Refusal& c : kRefusals) {
        SCOPED_TRACE(c.name);
        RegistrySetKeyReadOnly(HKEY_LOCAL_MACHINE, kKey, false);
        RegDeleteKey(HKEY_LOCAL_MACHINE, kKey);
        HKEY made = Create(HKEY_LOCAL_MACHINE, kKey);
        ASSERT_EQ(SetString(made, "Kept", "before"), ERROR_SUCCESS);
        const HKEY key = c.handle();
        EXPECT_EQ(RegSetValuesEx(key, c.values), c.error);
        EXPECT_EQ(Read(made, "Kept"), Text("before"));
        for (const char* name : {"New", "Fine"}) EXPECT_EQ(Read(made, name), kMissing) << name;
        if (key != made) RegCloseKey(key);
        RegCloseKey(made);
    }
}

TEST_F(RegistrySetValues, ADeletedKeyIsRefusedAndNotMadeAgain) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, kKey);
    ASSERT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, kKey), ERROR_SUCCESS);
    // Refused for the first value, before the later value's bad name.
    EXPECT_EQ(RegSetValuesEx(key, ChangesThen({std::string("bad\0name", 8), REG_SZ, Text("x")})), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValuesEx(key, ChangesThen(kFine)), ERROR_KEY_DELETED);
    HKEY again = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &again), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

// The registry's files may not grow: the last value does not fit, and the
// ones before it are not stored either.
TEST_F(RegistrySetValues, AWriteTheDiskRefusesStoresNoneOfTheValues) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Full");
    ASSERT_EQ(SetString(key, "Kept", "before"), ERROR_SUCCESS);
    LONG rc = ERROR_SUCCESS;
    WithFilesLimited(machine_.path(),
                     [&] { rc = RegSetValuesEx(key, ChangesThen({"Big", REG_BINARY, std::string(1 << 20, 'b')})); });

    EXPECT_EQ(rc, ERROR_CANTWRITE);
    EXPECT_EQ(Read(key, "Kept"), Text("before"));
    for (const char* name : {"New", "Big"}) EXPECT_EQ(Read(key, name), kMissing) << name;
    // With room again the values are set.
    EXPECT_EQ(RegSetValuesEx(key, ChangesThen(kFine)), ERROR_SUCCESS);
    EXPECT_EQ(Read(key, "Kept"), Text("changed"));
    EXPECT_EQ(Read(key, "Fine"), Text("fine"));
    RegCloseKey(key);
}

}  // namespace
