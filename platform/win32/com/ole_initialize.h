#pragma once
// The OLE libraries' per-thread initialisation (OleInitialize,
// OleUninitialize), which a program calls around self-registration.
// Initialisations nest: the first on a thread answers S_OK, every further one
// S_FALSE, and each must be matched by one OleUninitialize.

#include "win32/shell/hresult.h"

namespace win32 {

HRESULT OleInitialize(void* reserved);
void OleUninitialize();
// How many initialisations of the calling thread are open.
int OleInitializeCount();

}  // namespace win32
