// Test fixture: an ActiveX library whose registration fails with
// SELFREG_E_CLASS (0x80040201) before writing anything.

#include <cstdint>

extern "C" {

int32_t DllRegisterServer() { return static_cast<int32_t>(0x80040201); }
int32_t DllUnregisterServer() { return static_cast<int32_t>(0x80040201); }

}  // extern "C"
