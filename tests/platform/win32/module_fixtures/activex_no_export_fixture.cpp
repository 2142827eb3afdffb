// Test fixture: a library of this machine without the registration exports
// (only DllCanUnloadNow, which answers S_OK).

#include <cstdint>

extern "C" {

int32_t DllCanUnloadNow() { return 0; }

}  // extern "C"
