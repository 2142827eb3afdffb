/*
 * Test helpers that make, open and read files and folders through the win32 layer by Windows path,
 * find the existing spelling of a path, and run a change in a forked child. Failures either fail
 * the running test through gtest or return false for the caller to check.
 */
#include "support_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/errors.h"
#include "win32/paths.h"
#include "win32/file_contents.h"
#include "win32/files.h"

namespace machinetest {

void MakeFile(const std::string& path, const std::string& bytes) {
    EXPECT_TRUE(win32::WriteWholeFile(path, bytes)) << path << ": " << win32::GetLastError();
}

win32::HANDLE Open(const std::string& path, uint32_t access, uint32_t share, uint32_t disposition) {
    return win32::CreateFile(path, access, share, nullptr, disposition, win32::FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string Content(const std::string& path) { return win32::ReadWholeFile(path).value_or("<unreadable>"); }

// Walks the path from its drive one name at a time, so C:\a\b makes C:\a and then C:\a\b. An
// existing folder is not an error, but any other failure stops the walk with false.
bool CreateDirectoryForTest(const std::string& path) {
    const auto parsed = win32::ParseWindowsPath(path);
    if (!parsed) return false;
    win32::WindowsPath folder{parsed->drive, {}};
    for (const std::string& name : parsed->names) {
        folder = folder.Child(name);
        if (!win32::CreateDirectory(folder.Text(), nullptr) && win32::GetLastError() != win32::ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

std::optional<win32::WindowsPath> ExistingPath(const std::string& path) {
    const auto resolved = win32::ResolveWindowsPath(path);
    if (!resolved || !resolved->exists) return std::nullopt;
    return resolved->path;
}

void InAnotherProcess(const std::function<bool()>& change) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code and leaves with _exit, so it runs none of the exit
    // handlers of the parent's test process.
    if (child == 0) _exit(change() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

bool TouchHostFile(const std::filesystem::path& file) { return std::ofstream(file).good(); }

}  // namespace machinetest
