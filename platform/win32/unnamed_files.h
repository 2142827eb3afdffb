#pragma once
// Ours, not Windows': a new file written without a name and given its name
// only once it is complete. Until then no process sees it, and a process
// that dies while writing it leaves nothing behind; a file written under a
// temporary name and renamed costs that name's short name, a rename and
// the looks of both names again.
//
//   HANDLE file = CreateUnnamedFile("C:\\App\\App.exe");
//   WriteFile(file, ...);
//   if (!LinkUnnamedFile(file, "C:\\App\\App.exe")) ...   // ERROR_ALREADY_EXISTS: App.exe is there
//   CloseHandle(file);
//
// Once named, the file has the short name and the attributes a file made
// by CreateFile under that name (with FILE_ATTRIBUTE_NORMAL) has. Where the
// host cannot make a file without a name (a file system without them, no
// /proc to name it through) or must count every file (the floppy in A:),
// CreateUnnamedFile fails with ERROR_NOT_SUPPORTED and the caller writes
// under a name of its own.

#include <string>

#include "win32/handles.h"

namespace win32 {

// Opens a new file without a name in the folder of `fileName` (the name it
// is meant to get), for reading and writing without sharing. The path is
// checked as CreateFile checks it: ERROR_PATH_NOT_FOUND for a missing
// folder, ERROR_ACCESS_DENIED for a folder of that name, ERROR_INVALID_NAME,
// ERROR_NOT_SUPPORTED (above); an existing file of that name is left alone.
HANDLE CreateUnnamedFile(const std::string& fileName);

// Gives the unnamed file of `file` the name `newFileName` (in the same
// drive's folder tree), the file staying open. ERROR_ALREADY_EXISTS when an
// entry of that name exists (in any case), ERROR_PATH_NOT_FOUND when its
// folder is missing, ERROR_NOT_SAME_DEVICE for a folder on another host
// file system, ERROR_INVALID_PARAMETER when the file has a name already
// (or was not made by CreateUnnamedFile).
bool LinkUnnamedFile(HANDLE file, const std::string& newFileName);

// Test double of a host without unnamed files: while one lives,
// CreateUnnamedFile fails with ERROR_NOT_SUPPORTED everywhere.
class HostWithoutUnnamedFilesDouble {
public:
    HostWithoutUnnamedFilesDouble();
    ~HostWithoutUnnamedFilesDouble();
    HostWithoutUnnamedFilesDouble(const HostWithoutUnnamedFilesDouble&) = delete;
    HostWithoutUnnamedFilesDouble& operator=(const HostWithoutUnnamedFilesDouble&) = delete;
};

}  // namespace win32
