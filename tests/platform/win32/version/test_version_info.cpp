// The version functions on files of the machine: the size, the data and
// the queries the setup program and the about box make, and the errors
// Windows reports.

#include <gtest/gtest.h>

#include <cstring>

#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"
#include "support_version.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/paths.h"
#include "win32/version/version_info.h"

using namespace win32;
using versiontest::Fixture;

namespace {

class VersionInfo : public testing::Test {
protected:
    // The Windows path of a fixture, through drive Z:.
    static std::string FixturePath(const std::string& name) { return HostToWindowsPath(Fixture(name)); }

    // The whole version information of a file; fails the test when missing.
    static std::vector<uint8_t> Load(const std::string& path)
    {
        // Preset to 1 so the check below proves the call wrote 0 back.
        uint32_t handle = 1;
        const uint32_t size = GetFileVersionInfoSize(path, &handle);
        EXPECT_NE(size, 0u) << path << ": error " << GetLastError();
        EXPECT_EQ(handle, 0u);
        // The reported size is used as it is for the buffer.
        std::vector<uint8_t> data(size);
        EXPECT_TRUE(GetFileVersionInfo(path, handle, size, data.data())) << GetLastError();
        return data;
    }

    // Each test gets its own machine, built before the test body runs.
    testsupport::FreshMachine machine_;
};

}  // namespace

TEST_F(VersionInfo, AnswersTheQueriesOfAProgram)
{
    const std::vector<uint8_t> data = Load(FixturePath("quill64.exe"));
    struct Case {
        const char* path;
        std::string text;
    };
    // Lowercase names and a path without the leading backslash must still resolve; the expected
    // texts are code page 1252 bytes, since the narrow query returns ANSI text.
    const Case texts[] = {
        {"\\StringFileInfo\\040904E4\\CompanyName", "TARN"},
        {"\\StringFileInfo\\040904E4\\FileVersion", "1.0.0.23"},
        {"\\StringFileInfo\\040904E4\\LegalCopyright", "Copyright \xA9 2001 TARN"},
        {"\\StringFileInfo\\040904E4\\LegalTradeMarks", "Quillery\x99"},  // the trade mark sign of 1252
        {"\\StringFileInfo\\040904E4\\Comments", "Caf\xE9 au lait"},
        {"\\StringFileInfo\\040904E4\\PrivateBuild", ""},
        {"\\stringfileinfo\\080904e4\\companyname", "TARN Ltd"},
        {"StringFileInfo\\040704E4\\FileDescription", "Hilfe-Autorenwerkzeug f\xFCr Windows"},
    };
    for (const Case& c : texts) {
        const void* value = nullptr;
        uint32_t length = 0;
        ASSERT_TRUE(VerQueryValue(data.data(), c.path, &value, &length)) << c.path;
        EXPECT_EQ(std::string(static_cast<const char*>(value)), c.text) << c.path;
        // The length counts the terminating NUL, so "TARN" gives 5 and an empty value gives 1.
        EXPECT_EQ(length, c.text.size() + 1) << c.path;
    }

    const void* value = nullptr;
    uint32_t length = 0;
    // The root path returns the fixed file information.
    ASSERT_TRUE(VerQueryValue(data.data(), "\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, value, sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, VS_FFI_SIGNATURE);
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.dwFileVersionLS, 23u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0x00020000u);
    EXPECT_EQ(fixed.dwFileOS, VOS_NT_WINDOWS32);

    ASSERT_TRUE(VerQueryValue(data.data(), "\\VarFileInfo\\Translation", &value, &length));
    // Twelve bytes hold three pairs of 16-bit words, language then code page; bytes 8 and 9 are
    // the language of the third pair.
    ASSERT_EQ(length, 12u);
    const uint8_t* words = static_cast<const uint8_t*>(value);
    EXPECT_EQ(words[0] | words[1] << 8, 0x0409);
    EXPECT_EQ(words[2] | words[3] << 8, 1252);
    EXPECT_EQ(words[8] | words[9] << 8, 0x0407);

    // A node with no value of its own still succeeds, with length 0.
    ASSERT_TRUE(VerQueryValue(data.data(), "\\StringFileInfo", &value, &length));
    EXPECT_EQ(length, 0u);
}

TEST_F(VersionInfo, MissingValuesAndBadArguments)
{
    const std::vector<uint8_t> data = Load(FixturePath("quill64.exe"));
    const void* value = nullptr;
    uint32_t length = 0;
    // A key missing from a table, a table that is absent and a misspelt node all fail with the
    // same error.
    for (const char* path : {"\\StringFileInfo\\040904E4\\SpecialBuild", "\\StringFileInfo\\040904B0\\CompanyName",
                             "\\VarFileInfo\\Translations"}) {
        // Clearing the error first keeps a code left over from an earlier call from passing the
        // check.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(VerQueryValue(data.data(), path, &value, &length)) << path;
        EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND) << path;
    }
    // A null block or a null value pointer fails with ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(VerQueryValue(nullptr, "\\", &value, &length));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(VerQueryValue(data.data(), "\\", nullptr, &length));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // The bare block, without the ANSI texts that GetFileVersionInfo adds.
    std::vector<uint8_t> bare(data.begin(), data.begin() + (data[0] | data[1] << 8));
    // The first word of the data is the block's own length; padding with zeros back to the full
    // size keeps the buffer as long as the original, so the failure comes from the missing texts
    // and not from a shorter buffer.
    bare.resize(data.size(), 0);
    EXPECT_FALSE(VerQueryValue(bare.data(), "\\StringFileInfo\\040904E4\\CompanyName", &value, &length));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(VersionInfo, FilesWithoutVersionInformation)
{
    testsupport::WriteHostFile(machine_.HostPath("C:\\readme.txt"), "Not a program.\r\n");
    // Each case needs its own error: a missing file, a missing folder, a text file, a resource
    // script, and images with no version or no resources.
    const std::pair<std::string, uint32_t> cases[] = {
        {"C:\\missing.exe", ERROR_FILE_NOT_FOUND},
        {"C:\\No Such Folder\\missing.exe", ERROR_PATH_NOT_FOUND},
        {"C:\\readme.txt", ERROR_BAD_EXE_FORMAT},
        {FixturePath("noversion.exe"), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {FixturePath("nores.exe"), ERROR_RESOURCE_DATA_NOT_FOUND},
        {FixturePath("quill64.rc"), ERROR_BAD_EXE_FORMAT},
    };
    for (const auto& [path, error] : cases) {
        // Even on failure, the call must reset the handle to 0.
        uint32_t handle = 1;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetFileVersionInfoSize(path, &handle), 0u) << path;
        EXPECT_EQ(GetLastError(), error) << path;
        EXPECT_EQ(handle, 0u) << path;
        // Filled with 0xEE and given ample room, so only the file itself can make the call fail.
        std::vector<uint8_t> data(4096, 0xEE);
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(GetFileVersionInfo(path, 0, uint32_t(data.size()), data.data())) << path;
        EXPECT_EQ(GetLastError(), error) << path;
    }
}

TEST_F(VersionInfo, ReadsFilesOfTheMachineAsItsFileCallsAllow)
{
    testsupport::WriteHostFile(machine_.HostPath("C:\\Program Files\\Quill.exe"),
                               testsupport::ReadHostFile(Fixture("driver32.exe")));
    // Names are resolved without regard to case.
    EXPECT_NE(GetFileVersionInfoSize("c:\\program files\\QUILL.EXE", nullptr), 0u);

    // A file held open without sharing cannot be read.
    const HANDLE held = CreateFile("C:\\Program Files\\Quill.exe", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileVersionInfoSize("C:\\Program Files\\Quill.exe", nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(held);
}

TEST_F(VersionInfo, ABufferTooSmallIsRefusedAndLeftAlone)
{
    const std::string path = FixturePath("driver32.exe");
    const uint32_t size = GetFileVersionInfoSize(path, nullptr);
    ASSERT_NE(size, 0u);
    std::vector<uint8_t> data(size, 0xEE);
    // One byte short must fail, and the check after it proves not a byte of the buffer was
    // written.
    EXPECT_FALSE(GetFileVersionInfo(path, 0, size - 1, data.data()));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(data, std::vector<uint8_t>(size, 0xEE));
    // A null buffer fails with ERROR_INVALID_PARAMETER even when the size is right.
    EXPECT_FALSE(GetFileVersionInfo(path, 0, size, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
