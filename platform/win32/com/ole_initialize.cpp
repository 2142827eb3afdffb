/*
 * Keeps a per-thread nesting count, raised by each initialisation and lowered by each
 * uninitialisation, never below zero.
 */
#include "win32/com/ole_initialize.h"

namespace win32 {

namespace {
thread_local int openCount = 0;
}

HRESULT OleInitialize(void* reserved) {
    if (reserved != nullptr) return E_INVALIDARG;
    return openCount++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize() {
    if (openCount > 0) --openCount;
}

int OleInitializeCount() { return openCount; }

}  // namespace win32
