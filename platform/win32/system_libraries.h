#pragma once
// The libraries a new machine finds in its system folder besides Windows'
// own: WININET.DLL, our WinInet (wininet/wininet.h), copied from the build
// when the machine is created. A build without it makes machines without
// it, which behave as Windows without the internet library.

#include <filesystem>

#include "win32/machine_layout.h"

namespace win32 {

// Copies the system libraries into the system folder of `layout` inside the
// host folder `driveC` of a machine being created.
void PlaceSystemLibraries(const std::filesystem::path& driveC, const MachineLayout& layout);

}  // namespace win32
