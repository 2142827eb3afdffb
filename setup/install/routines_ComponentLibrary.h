#pragma once
// The component library's directory on a build machine: it holds the loader
// program "QuorvelLoadProgram.exe", the uninstaller "uninstall.exe" and the
// marker file "Q32V52.TXT". It is the first directory of the development
// environment's library search path that holds the marker.
//
// The environment keeps (names of this system's own environment):
//   HKEY_LOCAL_MACHINE \Software\PORV\Q32V52          "RootDir"
//   HKEY_CURRENT_USER  \Software\PORV\Q32V52\Library  "Search Path"
// The search path is a ";"-separated list in which "$(Q32V52)" stands for
// the root directory.

#include <string>

inline constexpr char kComponentLibraryKey[] = "\\Software\\PORV\\Q32V52";

// The directory without trailing backslash. With `raiseErrors`, a blank
// search path or no entry holding the marker raises IENoQuorvelPath
// "Cannot find the the Quorvel directory on the VCL library search path";
// without, the result is then "".
std::string ComponentLibraryDirectory(bool raiseErrors);
