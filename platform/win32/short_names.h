#pragma once
// 8.3 short names, made as Windows makes them: the long name upper-cased,
// without spaces and inner dots, characters invalid in short names turned
// into "_", the first six characters of the base, "~" and the lowest free
// number, and the first three characters of the extension ("Program Files"
// -> "PROGRA~1", "setup.config" -> "SETUP~1.CON"). A name that is already a
// valid 8.3 name is its own short name, upper-cased ("Setup.ini" ->
// "SETUP.INI") as a FAT directory holds it.
//
// A short name is made once and stored with the file (an extended attribute
// of the host file), so it stays the same across runs and leads back to its
// long name. Where the host refuses to store it the name is made anew on
// each request. Callers hold the machine lock while names are made.

#include <filesystem>
#include <optional>
#include <string>

namespace win32 {

// Whether `name` is a valid 8.3 name (any case).
bool IsShortName(const std::string& name);

// The short name of the entry `longName` (ANSI) of the host folder `dir`:
// its stored short name, the upper-cased name when it is 8.3, else a new one
// unique in `dir`, stored.
std::string ShortNameOf(const std::filesystem::path& dir, const std::string& longName);

// The short name a new entry `longName` of `dir` is to get, made as
// ShortNameOf makes one but not stored; nullopt when `longName` is a valid
// 8.3 name (its own short name, never stored). A file that takes its name
// only once complete (unnamed_files.h) stores it first (StoreShortName), so
// that it never shows without it.
std::optional<std::string> NewShortName(const std::filesystem::path& dir, const std::string& longName);
// Stores `shortName` with the open host file `fd`; false when the host
// refuses.
bool StoreShortName(int fd, const std::string& shortName);

// The long name (ANSI) of the entry of `dir` whose short name is `shortName`
// (compared without regard to case).
std::optional<std::string> LongNameOfShort(const std::filesystem::path& dir, const std::string& shortName);

// The short name stored with the host file `file`, if any.
std::optional<std::string> StoredShortName(const std::filesystem::path& file);

// Drops the stored short name of a host file, after it moved to another
// name or folder; the next request makes a new one there.
void ForgetShortName(const std::filesystem::path& hostFile);
void ForgetShortName(int fd);

}  // namespace win32
