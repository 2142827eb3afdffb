// Test fixture: an in-process ActiveX control library of this machine. Its
// registration writes the control's class under HKEY_CLASSES_ROOT through the
// loading program's registry calls, with the library's own path as its
// server, and removes it again.

#include <cstdint>
#include <string>

#include "win32/module.h"
#include "win32/registry/registry.h"

namespace {

// Module handle of this library, set on process attach and cleared on detach; registration reads
// its own file path from it.
win32::HMODULE self = nullptr;
const std::string kClassId = "{7C2F3B41-9D5E-4F80-AB32-4D6E8FA02B3C}";
const std::string kClassKey = "CLSID\\" + kClassId;
const std::string kProgId = "QuilleryTest.Control";
// The one error result, returned whenever the path is empty or any registry write fails.
constexpr int32_t kSelfRegErrorClass = static_cast<int32_t>(0x80040201);

// Sets the default (unnamed) value of a key under HKEY_CLASSES_ROOT as text.
bool SetDefault(const std::string& key, const std::string& value) {
    return win32::RegSetValue(win32::HKEY_CLASSES_ROOT, key, win32::REG_SZ, value) == win32::ERROR_SUCCESS;
}

// Creates or opens the key, writes a named string with its terminating NUL counted in the size,
// and closes the key whatever the write returned.
bool SetNamed(const std::string& key, const std::string& name, const std::string& value) {
    win32::HKEY handle = 0;
    if (win32::RegCreateKey(win32::HKEY_CLASSES_ROOT, key, &handle) != win32::ERROR_SUCCESS) return false;
    const auto result = win32::RegSetValueEx(handle, name, 0, win32::REG_SZ,
                                             reinterpret_cast<const uint8_t*>(value.c_str()),
                                             static_cast<uint32_t>(value.size() + 1));
    win32::RegCloseKey(handle);
    return result == win32::ERROR_SUCCESS;
}

}  // namespace

extern "C" {

// Returns 1 for every reason, so loading never fails here.
int DllMain(win32::HMODULE module, uint32_t reason, void*) {
    if (reason == win32::DLL_PROCESS_ATTACH) self = module;
    if (reason == win32::DLL_PROCESS_DETACH) self = nullptr;
    return 1;
}

int32_t DllRegisterServer() {
    const std::string path = win32::GetModuleFileName(self);
    // With no file name there is nothing to write as the server path, so the function fails before
    // any key is written.
    if (path.empty()) return kSelfRegErrorClass;
    // && stops at the first failed write; keys written before it stay in the registry.
    const bool written = SetDefault(kClassKey, "Quillery Test Control") &&
                         SetDefault(kClassKey + "\\InprocServer32", path) &&
                         SetNamed(kClassKey + "\\InprocServer32", "ThreadingModel", "Apartment") &&
                         SetDefault(kClassKey + "\\ProgID", kProgId) && SetDefault(kProgId, "Quillery Test Control") &&
                         SetDefault(kProgId + "\\CLSID", kClassId);
    return written ? 0 : kSelfRegErrorClass;
}

int32_t DllUnregisterServer() {
    // Subkeys come before their parents so each delete meets an empty key; failures are ignored
    // and the result is always 0.
    for (const std::string& key : {kClassKey + "\\InprocServer32", kClassKey + "\\ProgID", kClassKey,
                                   kProgId + "\\CLSID", kProgId})
        win32::RegDeleteKey(win32::HKEY_CLASSES_ROOT, key);
    return 0;
}

}  // extern "C"
