// Transactions of the registry store: nested transactions share the
// outermost one, and an inner one abandoned after a change keeps the
// outermost one from storing half of its work; a read transaction refuses
// to change anything, and what a rolled-back transaction made is not
// found afterwards.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "test_support/temp_dir.h"
#include "win32/registry/registry_store.h"

using namespace win32;

namespace {

// One row of the nesting table. `name` labels the trace of a failing row, and the three flags give
// what the outer commit and the reopened file are expected to show.
struct NestingCase {
    const char* name;
    // Runs inside an outer transaction on the key "K" under the hive.
    std::function<void(RegistryStore&, int64_t)> inner;
    bool outerCommits;      // the outer Commit succeeds
    bool valueStored;       // "outer" is stored
    bool innerValueStored;  // "inner" is stored
};

// Stores a REG_SZ value whose name is also its text, with a terminating NUL appended, so each
// value can be found by its name alone.
void SetText(RegistryStore& store, int64_t key, const std::string& name) {
    store.SetValue(key, name, REG_SZ, name + '\0');
}

// Only a change made in an abandoned inner transaction spoils the outer one. An inner one
// abandoned before any change does not, and committing a middle level over the abandoned inner one
// does not clear the damage.
const NestingCase kNestingCases[] = {
    {"inner committed",
     [](RegistryStore& store, int64_t key) {
         RegistryStore::Transaction inner(store);
         SetText(store, key, "inner");
         inner.Commit();
     },
     true, true, true},
    {"inner abandoned before changing anything",
     [](RegistryStore& store, int64_t) { RegistryStore::Transaction inner(store); },
     true, true, false},
    {"inner abandoned after a change",
     [](RegistryStore& store, int64_t key) {
         RegistryStore::Transaction inner(store);
         SetText(store, key, "inner");
     },
     false, false, false},
    {"inner abandoned after a change, two levels down",
     [](RegistryStore& store, int64_t key) {
         RegistryStore::Transaction middle(store);
         {
             RegistryStore::Transaction inner(store);
             SetText(store, key, "inner");
         }
         middle.Commit();
     },
     false, false, false},
};

TEST(RegistryStoreTransactions, NestedTransactionsStoreAllOrNothing) {
    for (const auto& c : kNestingCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder and file, so values from one case never show up in the
        // next.
        testsupport::TempDir folder("quillery-registry-store");
        const std::string path = (folder / "registry.db").string();
        {
            RegistryStore store(path);
            // Made outside any transaction, so the key survives even the cases whose outer commit
            // is refused, and the reopened file must always have it.
            const int64_t key = store.CreateSubKey(store.HiveId("HKEY_LOCAL_MACHINE"), "K", false);
            std::optional<LONG> failure;
            {
                RegistryStore::Transaction outer(store);
                SetText(store, key, "outer");
                c.inner(store, key);
                try {
                    outer.Commit();
                } catch (const RegistryStoreError& error) {
                    // A refused commit throws RegistryStoreError. Its code is kept and checked
                    // after the outer transaction has been destroyed.
                    failure = error.Code();
                }
            }
            EXPECT_EQ(!failure.has_value(), c.outerCommits);
            if (failure) {
                EXPECT_EQ(*failure, ERROR_CANTWRITE);
            }
            // The store goes on working after a refused commit.
            SetText(store, key, "after");
        }
        // The first store was destroyed at the closing brace, so these checks read what reached
        // the file rather than what one open store holds.
        RegistryStore reopened(path);
        const auto key = reopened.FindSubKey(reopened.HiveId("HKEY_LOCAL_MACHINE"), "K");
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(reopened.FindValue(*key, "outer").has_value(), c.valueStored);
        EXPECT_EQ(reopened.FindValue(*key, "inner").has_value(), c.innerValueStored);
        // Written after the refused commit and outside any transaction, so it is stored in every
        // case.
        EXPECT_TRUE(reopened.FindValue(*key, "after").has_value());
    }
}

TEST(RegistryStoreTransactions, ARolledBackKeyIsNotFoundAgain) {
    testsupport::TempDir folder("quillery-registry-store");
    RegistryStore store((folder / "registry.db").string());
    const int64_t machine = store.HiveId("HKEY_LOCAL_MACHINE");
    {
        // Never committed: leaving the block rolls back the key made inside it.
        RegistryStore::Transaction transaction(store);
        const int64_t made = store.CreateSubKey(machine, "Made", false);
        // Lookup ignores case, so "MADE" finds the key made as "Made".
        EXPECT_EQ(store.FindSubKey(machine, "MADE"), made);
        EXPECT_TRUE(store.KeyExists(made));
    }
    // After the rollback the key is absent both inside a read transaction and after that
    // transaction has committed.
    RegistryStore::Transaction reading(store, RegistryStore::Access::Read);
    EXPECT_EQ(store.FindSubKey(machine, "Made"), std::nullopt);
    reading.Commit();
    EXPECT_EQ(store.FindSubKey(machine, "Made"), std::nullopt);
}

TEST(RegistryStoreTransactions, AReadTransactionRefusesChangesBeforeMakingThem) {
    testsupport::TempDir folder("quillery-registry-store");
    RegistryStore store((folder / "registry.db").string());
    const int64_t machine = store.HiveId("HKEY_LOCAL_MACHINE");
    const int64_t key = store.CreateSubKey(machine, "K", false);
    {
        RegistryStore::Transaction reading(store, RegistryStore::Access::Read);
        // Both changes throw WriteNeeded without doing anything, which the checks after the block
        // confirm.
        EXPECT_THROW(store.SetValue(key, "v", REG_SZ, "x"), RegistryStore::WriteNeeded);
        EXPECT_THROW(store.CreateSubKey(machine, "New", false), RegistryStore::WriteNeeded);
        {
            // A read transaction can nest inside another read transaction, and lookups still work
            // in it, here ignoring case.
            RegistryStore::Transaction inner(store, RegistryStore::Access::Read);
            EXPECT_EQ(store.FindSubKey(machine, "k"), key);
            inner.Commit();
        }
        reading.Commit();
    }
    EXPECT_FALSE(store.FindValue(key, "v").has_value());
    EXPECT_EQ(store.FindSubKey(machine, "New"), std::nullopt);
    store.SetValue(key, "v", REG_SZ, "x");  // the store writes again afterwards
    EXPECT_TRUE(store.FindValue(key, "v").has_value());
}

}  // namespace
