#pragma once
// An open registry key of the machine, closed with the object, and its
// values as the uninstaller reads them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win32/registry/registry.h"

namespace uninstall {

class RegistryKey {
public:
    RegistryKey(win32::HKEY root, const std::string& path, uint32_t access);
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool Open() const { return key_ != 0; }
    win32::HKEY Handle() const { return key_; }
    // The result of opening it (ERROR_FILE_NOT_FOUND for a missing key).
    win32::LONG Result() const { return result_; }

    // A value as text: a string up to its first zero, a REG_DWORD in
    // decimal; nothing when missing.
    std::optional<std::string> Text(const std::string& name) const;
    // A REG_DWORD value; nothing when missing or of another type.
    std::optional<uint32_t> Number(const std::string& name) const;
    std::vector<std::string> ValueNames() const;

private:
    std::optional<std::string> Bytes(const std::string& name, uint32_t& type) const;

    win32::HKEY key_ = 0;
    win32::LONG result_;
};

}  // namespace uninstall
