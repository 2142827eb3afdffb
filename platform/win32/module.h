#pragma once
// Modules of the process: the running program's own file, and the shared
// libraries it loads at run time (LoadLibrary, GetProcAddress, FreeLibrary).
//
// The running program is seen through the machine's drives: a program built
// on the host lies on Z: ("Z:\work\build\Quillery"), one installed into the
// machine's drive C: on C:.
//
// A library of this machine is a host shared object (ELF) under a Windows
// name ("C:\WINDOWS\system32\ctl.ocx", "WININET.DLL"). It is linked against
// the calling program: the calls of our Windows it makes (the registry,
// SetLastError) are the program's own, as a Windows library's imports are the
// system's, so what it writes lands on the current machine. A Windows PE file
// ("MZ") or any other file that is not a shared object of this host is a
// module of another machine: ERROR_BAD_EXE_FORMAT, as Windows answers for a
// module built for another processor.
//
// Like Windows, a library may export "DllMain" (int DllMain(HMODULE, uint32_t
// reason, void*)): it is called with DLL_PROCESS_ATTACH when the library is
// first loaded (a zero result unloads it again and fails the load with
// ERROR_DLL_INIT_FAILED) and with DLL_PROCESS_DETACH when the last reference
// is freed.

#include <cstdint>
#include <string>

namespace win32 {

using HMODULE = void*;
using FARPROC = void*;

enum : uint32_t {
    DLL_PROCESS_DETACH = 0,
    DLL_PROCESS_ATTACH = 1,
};

// The signature of an exported DllMain.
using DllMainProc = int (*)(HMODULE module, uint32_t reason, void* reserved);

// The full Windows path of a module: of the running program for null, of a
// library loaded with LoadLibrary for its handle (with the names as they lie
// on the disk, whatever case the load used) ("" with ERROR_MOD_NOT_FOUND
// for any other value).
std::string GetModuleFileName(HMODULE module = nullptr);
// The folder of the running program, without trailing backslash.
std::string GetProgramDirectory();

// Loads a library and returns its handle; every load of the same file gives
// the same handle and counts one reference. A name without extension gets
// ".DLL" (a trailing "." means none); a name without folder is searched in
// the running program's folder, the system folder, (on the NT family) the
// 16-bit system folder, the Windows folder and the current directory. Null on
// failure with the last error: ERROR_MOD_NOT_FOUND (no such file, or a
// library it needs is missing), ERROR_BAD_EXE_FORMAT (not a shared object of
// this host), ERROR_PROC_NOT_FOUND (it needs a call the program lacks),
// ERROR_DLL_INIT_FAILED (DllMain refused), ERROR_INVALID_PARAMETER for an
// empty name.
HMODULE LoadLibrary(const std::string& fileName);

// The address of the exported function `procName` of a loaded library; null
// with ERROR_PROC_NOT_FOUND when it has no such export, ERROR_INVALID_HANDLE
// for a handle LoadLibrary did not give.
FARPROC GetProcAddress(HMODULE module, const std::string& procName);

// Drops one reference of a library; the last one unloads it. False with
// ERROR_INVALID_HANDLE for a handle that is not loaded.
bool FreeLibrary(HMODULE module);

}  // namespace win32
