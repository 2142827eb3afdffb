#pragma once
// A build machine for the whole-path tests of the product's distribution,
// made with the machine tool in a folder of the test: its component library
// (the loader, the uninstaller and the marker file, found through the
// search path kept in its registry), the product's tree where the
// declaration takes it from (product_files.h; each file holds "built " and
// its place below the installation folder), and the setup program
// C:\Setup\QuilleryInstall.exe with a BUILD.INF that names the build folder.
// The programs are copies, not links: the machine's share locks follow the
// host file, and other tests run the same programs meanwhile.

#include <filesystem>
#include <string>

#include "test_support/product_files.h"
#include "test_support/program_process.h"

namespace testsupport {

class BuildMachine {
public:
    // Makes the machine in `folder` (which must not exist yet); the build
    // folder is a Windows path of it; the library search path is the
    // registry's "Search Path" value, "$(Q32V52)" standing for the root
    // directory. Throws std::runtime_error when the machine tool fails.
    BuildMachine(const std::filesystem::path& folder, const std::string& buildFolder,
                 const std::string& librarySearchPath = "$(Q32V52)");

    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& BuildFolder() const { return buildFolder_; }
    // The host path of a Windows path on the machine's drive C:.
    std::filesystem::path HostPath(const std::string& windowsPath) const;
    // Runs the machine tool on this machine with `arguments` (shell words).
    ToolRun Tool(const std::string& arguments) const;
    // "QuilleryInstall.exe -b" in C:\Setup.
    ToolRun Build() const;

private:
    std::filesystem::path folder_;
    std::string buildFolder_;
};

// What the build machine's copy of a product file holds.
std::string BuiltContent(const ProductFile& file);
// A copy of the program at `program` placed at `to`, folders made.
void PlaceProgram(const std::filesystem::path& program, const std::filesystem::path& to);

}  // namespace testsupport
