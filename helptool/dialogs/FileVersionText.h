#pragma once
// The file version the About screen shows.

#include <string>

// The "FileVersion" of the string table 040904E4 in the version
// information of the file at the Windows path `fileName`; empty when the
// file has no version information or no such value.
std::string FileVersionText(const std::string& fileName);
