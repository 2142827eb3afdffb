#pragma once
// Windows' reserved device names. A file name whose part before the first
// dot (blanks at its end dropped) is CON, PRN, AUX, NUL, COM1..COM9 or
// LPT1..LPT9, in any case, names a device in every folder: "CON.txt" and
// "c:\work\nul" are devices, "CONSOLE" and "COM0" are not.
//
// On the machine (see paths.h and files.h) NUL is the null device: CreateFile
// opens it in any folder, reads find its end at once and writes are taken
// and dropped. The machine has no console, printer or ports, so CreateFile
// of the other devices fails with ERROR_FILE_NOT_FOUND, as Windows does for
// a port that is not there. No call makes or finds a file or folder of a
// device name on a disk: a path that ends in one is refused with
// ERROR_INVALID_NAME, one that goes through one with ERROR_PATH_NOT_FOUND.

#include <string>
#include <string_view>

namespace win32 {

// The device a name stands for, in upper case ("NUL", "COM1"); empty for a
// name that is no device.
std::string ReservedDeviceName(std::string_view name);

}  // namespace win32
