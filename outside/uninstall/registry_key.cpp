/*
 * Wraps one opened registry key. The constructor keeps the open result and a zero handle on
 * failure, and the destructor closes only a handle that opened. Each reader answers nothing for a
 * key that did not open, and Text and Number both read through Bytes.
 */
#include "registry_key.h"

namespace uninstall {

RegistryKey::RegistryKey(win32::HKEY root, const std::string& path, uint32_t access)
    : result_(win32::RegOpenKeyEx(root, path, 0, access, &key_)) {
    if (result_ != win32::ERROR_SUCCESS) key_ = 0;
}

RegistryKey::~RegistryKey() {
    if (key_ != 0) win32::RegCloseKey(key_);
}

// Asks once for the size with no buffer, then reads into a buffer of that size and trims it to the
// size the second call reports.
std::optional<std::string> RegistryKey::Bytes(const std::string& name, uint32_t& type) const {
    uint32_t size = 0;
    if (!Open() || win32::RegQueryValueEx(key_, name, nullptr, &type, nullptr, &size) != win32::ERROR_SUCCESS)
        return std::nullopt;
    std::string data(size, '\0');
    if (win32::RegQueryValueEx(key_, name, nullptr, &type, reinterpret_cast<uint8_t*>(data.data()), &size) !=
        win32::ERROR_SUCCESS)
        return std::nullopt;
    data.resize(size);
    return data;
}

std::optional<uint32_t> RegistryKey::Number(const std::string& name) const {
    uint32_t type = 0;
    const auto data = Bytes(name, type);
    if (!data || type != win32::REG_DWORD || data->size() != 4) return std::nullopt;
    uint32_t number = 0;
    // Assembles the four bytes little-endian: 2A 00 00 00 gives 42.
    for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>((*data)[i]);
    return number;
}

std::optional<std::string> RegistryKey::Text(const std::string& name) const {
    if (const auto number = Number(name)) return std::to_string(*number);
    uint32_t type = 0;
    const auto data = Bytes(name, type);
    if (!data) return std::nullopt;
    return data->substr(0, data->find('\0'));
}

std::vector<std::string> RegistryKey::ValueNames() const {
    std::vector<std::string> names;
    std::string name;
    for (uint32_t i = 0; Open() && win32::RegEnumValue(key_, i, name, nullptr, nullptr, nullptr) == win32::ERROR_SUCCESS; ++i)
        names.push_back(name);
    return names;
}

}  // namespace uninstall
