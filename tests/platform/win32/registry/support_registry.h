#pragma once
// A fresh machine registry for each test, and short ways to write and read
// values and list sub-keys through the Reg* calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "test_support/temp_dir.h"
#include "win32/registry/registry.h"

// The names of the key's sub-keys in RegEnumKeyEx's order.
std::vector<std::string> SubKeyNames(win32::HKEY key);

// Runs `call` while no file of this process may grow past 10,000 bytes
// more than the largest file in `folder`: the system refuses such a write
// as it does on a full disk.
void WithFilesLimited(const std::filesystem::path& folder, const std::function<void()>& call);

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates (or opens) `path` under `root` with KEY_ALL_ACCESS; fails the
    // test when that does not work.
    win32::HKEY Create(win32::HKEY root, const std::string& path);
    // Sets a REG_SZ value (with its terminating zero) on an open key.
    win32::LONG SetString(win32::HKEY key, const std::string& name, const std::string& text);
    // The value's bytes (and its type), or "error <code>" when it cannot
    // be read.
    std::string Read(win32::HKEY key, const std::string& name, uint32_t* type = nullptr);

    testsupport::TempDir machine_{"quillery-registry"};
};
