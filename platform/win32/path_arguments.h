#pragma once
// Path arguments of the programs that run on a machine. Started by the
// machine (its shell, a link, a registered open command, another program)
// a program gets Windows paths; started by a person on the host, host
// paths. Both name the same files.

#include <string>

namespace win32 {

// Whether `text` is a full Windows path: a drive letter, ":" and a
// backslash or slash ("C:\My Help\guide.qpx").
bool IsFullWindowsPath(const std::string& text);

// The Windows path a program of the current machine sees for its argument
// `utf8` (the host's UTF-8): a full Windows path stays as it is, in the
// machine's code page; any other text is a host path (relative ones from
// the host's working directory) seen through the machine's drives.
std::string PathArgument(const std::string& utf8);

}  // namespace win32
