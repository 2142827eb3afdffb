#pragma once
// lnkinfo (Debian's liblnk-utils), an independent reader of .LNK files, as
// the tests of our shell links run it.

#include <filesystem>
#include <string>

namespace testsupport {

// True when lnkinfo is installed.
bool HaveLnkInfo();
// lnkinfo's report on a host file (with its error output).
std::string LnkInfo(const std::filesystem::path& file);

}  // namespace testsupport
