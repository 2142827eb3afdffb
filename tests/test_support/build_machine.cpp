/*
 * Makes a Windows build machine in a test folder by running the machine tool: it copies the
 * loader, the uninstaller and the setup program onto the machine's C: drive, imports registry keys
 * for the library root and its search path, and writes every product file not sourced from
 * C:\Quorvel with its built content. HostPath maps a C: path into the folder's drive_c tree, Tool
 * runs the machine tool against this machine, and Build runs the setup program with -b. The
 * constructor throws when any tool call fails.
 */
#include "test_support/build_machine.h"

#include <stdexcept>

#include "test_support/temp_dir.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

const std::string kBin = QUILLERY_BINARY_DIR;

// `text` as a quoted string of a .reg file.
std::string RegString(const std::string& text) {
    // A backslash or double quote gets a preceding backslash, so C:\Q becomes C:\\Q.
    std::string quoted;
    for (const char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted;
}

}  // namespace

std::string BuiltContent(const ProductFile& file) { return std::string("built ") + file.destination; }

void PlaceProgram(const fs::path& program, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(program, to, fs::copy_options::overwrite_existing);
}

BuildMachine::BuildMachine(const fs::path& folder, const std::string& buildFolder,
                           const std::string& librarySearchPath)
    : folder_(folder), buildFolder_(buildFolder) {
    const auto tool = [&](const std::string& arguments) {
        const ToolRun run = Tool(arguments);
        // The thrown message carries the tool's arguments and its output, to show what failed.
        if (run.exitCode != 0) throw std::runtime_error("machine " + arguments + ": " + run.out + run.err);
    };
    tool("create --version XP");
    PlaceProgram(kBin + "/outside/loader/QuorvelLoadProgram.exe", HostPath("C:\\Quorvel\\QuorvelLoadProgram.exe"));
    PlaceProgram(kBin + "/outside/uninstall/uninstall.exe", HostPath("C:\\Quorvel\\uninstall.exe"));
    WriteHostFile(HostPath("C:\\Quorvel\\Q32V52.TXT"), "Quorvel 5.2\r\n");
    const fs::path keys = folder_ / "library.reg";
    WriteHostFile(keys,
                  "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\PORV\\Q32V52]\r\n"
                  "\"RootDir\"=\"C:\\\\Quorvel\"\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\PORV\\Q32V52\\Library]\r\n"
                  "\"Search Path\"=\"" + RegString(librarySearchPath) + "\"\r\n");
    tool("reg import " + ShellWord(keys.string()));
    // Files sourced from C:\Quorvel are not written here; every other file gets BuiltContent at
    // its source folder and name.
    for (const ProductFile& file : kProductFiles)
        if (std::string(file.source) != "C:\\Quorvel")
            WriteHostFile(HostPath(std::string(file.source) + "\\" + file.name), BuiltContent(file));
    PlaceProgram(kBin + "/setup/driver/QuilleryInstall", HostPath("C:\\Setup\\QuilleryInstall.exe"));
    WriteHostFile(HostPath("C:\\Setup\\BUILD.INF"), buildFolder_ + "\r\n");
}

fs::path BuildMachine::HostPath(const std::string& windowsPath) const {
    // The first three characters, the drive prefix, are dropped, so "C:\Setup\BUILD.INF" maps to
    // folder/drive_c/Setup/BUILD.INF.
    std::string relative = windowsPath.substr(3);
    for (char& c : relative)
        if (c == '\\') c = '/';
    return folder_ / "drive_c" / relative;
}

ToolRun BuildMachine::Tool(const std::string& arguments) const {
    // The machine folder is passed as one shell word, so paths with spaces stay whole.
    return RunProgramProcess(kBin + "/outside/machine --machine " + ShellWord(folder_.string()) + " " + arguments);
}

ToolRun BuildMachine::Build() const { return Tool("run 'C:\\Setup\\QuilleryInstall.exe' -b"); }

}  // namespace testsupport
