#pragma once
// Small helpers of the machine tests: making and opening files by Windows
// path.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "win32/handles.h"
#include "win32/paths.h"

namespace machinetest {

// Creates (or replaces) a file with `bytes`; fails the test when it cannot.
void MakeFile(const std::string& path, const std::string& bytes = "");
// CreateFile with no attributes, security or template.
win32::HANDLE Open(const std::string& path, uint32_t access, uint32_t share, uint32_t disposition);
std::string Content(const std::string& path);
// CreateDirectory for every missing folder of `path`.
bool CreateDirectoryForTest(const std::string& path);

// The path with the case of the names that exist; nullopt when it does not
// exist.
std::optional<win32::WindowsPath> ExistingPath(const std::string& path);

// Runs `change` in a child process (made by fork, which should use only
// host calls) and waits for it; fails the test when it fails.
void InAnotherProcess(const std::function<bool()>& change);
// Makes an empty host file (or empties one).
bool TouchHostFile(const std::filesystem::path& file);

}  // namespace machinetest
