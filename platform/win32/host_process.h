#pragma once
// The host's id of this process, kept instead of asked for at every call:
// the layers that keep state per process (folder listings, the machine
// lock's open file) check it on each use to start afresh in a process
// made by fork(), which learns its own id at once (a fork handler).

#include <sys/types.h>

namespace win32 {

pid_t HostProcessId();

}  // namespace win32
