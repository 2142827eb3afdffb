/*
 * Gives the registry tests their shared setup and shortcuts: RegistryTest opens a machine registry
 * in its temporary folder before each test and closes it afterwards, and Create, SetString and
 * Read wrap the Reg* calls with test checks or readable error text. SubKeyNames lists a key's
 * sub-keys, and WithFilesLimited runs a call under a file-size limit so writes fail as on a full
 * disk.
 */
#include "support_registry.h"

#include <signal.h>
#include <sys/resource.h>

using namespace win32;

std::vector<std::string> SubKeyNames(HKEY key) {
    std::vector<std::string> names;
    std::string name;
    // The loop stops at the first result other than ERROR_SUCCESS, which includes the index just
    // past the last sub-key.
    for (uint32_t i = 0; RegEnumKeyEx(key, i, name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
}

void WithFilesLimited(const std::filesystem::path& folder, const std::function<void()>& call) {
    uintmax_t largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) largest = std::max(largest, entry.file_size());
    }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, an over-limit write fails with an error instead of ending the test
    // process.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // For example, a largest file of 40,000 bytes sets the limit to 50,001 bytes.
    small.rlim_cur = largest + 10001;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    call();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
}

void RegistryTest::SetUp() { OpenMachineRegistry(machine_.path().string()); }

void RegistryTest::TearDown() { CloseMachineRegistry(); }

HKEY RegistryTest::Create(HKEY root, const std::string& path) {
    HKEY key = 0;
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, &key, nullptr), ERROR_SUCCESS)
        << path;
    return key;
}

LONG RegistryTest::SetString(HKEY key, const std::string& name, const std::string& text) {
    // The size passed includes the terminating zero, so "ab" is stored as 3 bytes.
    const std::string data = text + '\0';
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const uint8_t*>(data.data()),
                         static_cast<uint32_t>(data.size()));
}

std::string RegistryTest::Read(HKEY key, const std::string& name, uint32_t* type) {
    uint32_t size = 0;
    // The first query, with no buffer, only learns the size. The second fills the buffer, and
    // substr keeps the size that call reports.
    LONG rc = RegQueryValueEx(key, name, nullptr, type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return "error " + std::to_string(rc);
    std::string data(size, '\0');
    rc = RegQueryValueEx(key, name, nullptr, type, reinterpret_cast<uint8_t*>(data.data()), &size);
    if (rc != ERROR_SUCCESS) return "error " + std::to_string(rc);
    return data.substr(0, size);
}
