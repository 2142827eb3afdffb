/*
 * Writes the bytes to one fixed file and reads them back the way a program asks for version
 * information: first the size, then the data, then the root, the translation list and each
 * translation's FileVersion. The results are counted in a VersionLookup. A std::logic_error is
 * thrown whenever the reader steps outside its documented answers: it leaves the handle set, fails
 * after giving a size, gives a value outside the data, or gives a text with no NUL at its end. The
 * fuzz target and the replay tests rely on these throws to spot findings.
 */
#include "support_version_bytes.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "test_support/temp_dir.h"
#include "win32/paths.h"
#include "win32/version/version_info.h"

namespace versionfuzz {
namespace {

// Every call writes to this same path, so each call overwrites the input of the call before it.
constexpr char kFileName[] = "C:\\input.exe";

// The value [value, value + length) lies inside the data.
void CheckInside(const std::vector<uint8_t>& data, const void* value, uint32_t length, const std::string& subBlock)
{
    const auto* at = static_cast<const uint8_t*>(value);
    // The value may begin right at the end of the data if its length is 0. The length is compared
    // with the bytes that remain, not added to the pointer, so it cannot overflow: with 100 bytes
    // of data, a value at offset 96 with length 8 has only 4 bytes left and is outside.
    const bool inside = at >= data.data() && at <= data.data() + data.size() &&
                        length <= size_t(data.data() + data.size() - at);
    if (!inside)
        throw std::logic_error("VerQueryValue(" + subBlock + ") points outside the data");
}

}  // namespace

VersionLookup LookUpVersionOfBytes(const std::string& bytes)
{
    testsupport::WriteHostFile(*win32::WindowsToHostPath(kFileName), bytes);
    VersionLookup lookup;
    // Starts at a nonzero value, so a reader that does not clear the handle is caught.
    uint32_t handle = 1;
    lookup.size = win32::GetFileVersionInfoSize(kFileName, &handle);
    if (handle != 0)
        throw std::logic_error("GetFileVersionInfoSize left the handle set");
    if (lookup.size == 0)
        return lookup;

    std::vector<uint8_t> data(lookup.size);
    if (!win32::GetFileVersionInfo(kFileName, 0, lookup.size, data.data()))
        throw std::logic_error("GetFileVersionInfo failed for the size it gave");

    const void* value = nullptr;
    uint32_t length = 0;
    if (win32::VerQueryValue(data.data(), "\\", &value, &length)) {
        CheckInside(data, value, length, "\\");
        lookup.hasFixedInfo = true;
    }
    if (!win32::VerQueryValue(data.data(), "\\VarFileInfo\\Translation", &value, &length))
        return lookup;
    CheckInside(data, value, length, "\\VarFileInfo\\Translation");
    // Each entry is 4 bytes, a language word followed by a code-page word, and a partial entry at
    // the end is dropped.
    lookup.translations = length / 4;
    const auto* words = static_cast<const uint8_t*>(value);
    for (uint32_t i = 0; i < lookup.translations; ++i) {
        char table[9];
        // Each little-endian word is printed high byte first: the bytes 09 04 E4 04 give the table
        // "040904E4".
        std::snprintf(table, sizeof table, "%02X%02X%02X%02X", words[4 * i + 1], words[4 * i], words[4 * i + 3],
                      words[4 * i + 2]);
        const std::string subBlock = std::string("\\StringFileInfo\\") + table + "\\FileVersion";
        // A translation with no FileVersion string is skipped rather than treated as an error.
        if (!win32::VerQueryValue(data.data(), subBlock, &value, &length))
            continue;
        CheckInside(data, value, length, subBlock);
        if (length != 0 && static_cast<const char*>(value)[length - 1] != '\0')
            throw std::logic_error("VerQueryValue(" + subBlock + ") gave a text without its NUL");
        ++lookup.strings;
    }
    return lookup;
}

}  // namespace versionfuzz
