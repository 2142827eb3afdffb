/*
 * Opens, creates and selects the machine: a folder holding the drive C: folder, the floppy store,
 * the registry file and the configuration. Create builds the whole machine in a uniquely named
 * sibling folder and renames it into place, falling back to opening a machine another process
 * placed first. CurrentMachine opens or creates the default machine on first use under a mutex,
 * and SwapCurrentMachine replaces it. Both then call UseMachine, which applies the machine's code
 * page and opens its registry.
 */
#include "win32/machine.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <random>

#include "win32/codepage.h"
#include "win32/floppy.h"
#include "win32/host_names.h"
#include "win32/registry/default_registry.h"
#include "win32/registry/registry.h"
#include "win32/short_names.h"
#include "win32/system_libraries.h"

namespace win32 {

namespace fs = std::filesystem;

namespace {
// A folder that exists but is not a directory counts as neither missing nor empty.
bool IsMissingOrEmpty(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return true;
    return fs::is_directory(folder, error) && fs::is_empty(folder, error);
}

// Creates every folder of the layout in a new drive C: folder, giving each
// its short name in creation order as Windows does.
void CreateLayout(const fs::path& driveC, const MachineLayout& layout) {
    fs::create_directories(driveC);
    for (const std::string& folder : layout.AllFolders()) {
        fs::path host = driveC;
        // Each layout path starts with a drive prefix that is skipped; each following name is
        // created in turn. For "C:\Windows\System" the names are "Windows" and then "System".
        size_t start = 3;  // after "C:\"
        while (start <= folder.size()) {
            const size_t end = std::min(folder.find('\\', start), folder.size());
            const std::string name = folder.substr(start, end - start);
            const fs::path next = host / AnsiToHostName(name);
            // Only folders created here get a short name; one already made for an earlier path
            // keeps its own.
            if (!fs::exists(next)) {
                fs::create_directory(next);
                ShortNameOf(host, name);
            }
            host = next;
            start = end + 1;
        }
    }
}

std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}
std::unique_ptr<Machine>& CurrentSlot() {
    static std::unique_ptr<Machine> current;
    return current;
}

// The registry a new installation of the machine's Windows holds.
void WriteNewRegistry(const fs::path& folder, const MachineConfig& config) {
    RegistryStore store((folder / kRegistryFile).string());
    WriteDefaultRegistry(store, config, StandardLayout(config));
}

// The process takes the ANSI code page and the registry of the machine it
// runs on. A machine made before it had a registry gets its default one.
void UseMachine(const Machine* machine) {
    // Without a machine the code page falls back to 1252; a page that is invalid, UTF-8 or CP_ACP
    // leaves the current one unchanged.
    const uint32_t page = machine ? machine->Config().codePage : 1252;
    if (IsValidCodePage(page) && page != CP_UTF8 && page != CP_ACP) SetACP(page);
    if (!machine) {
        CloseMachineRegistry();
        return;
    }
    try {
        std::error_code error;
        // A missing registry file is written before the registry is opened, and registry errors
        // come back as MachineError.
        if (!fs::exists(machine->Folder() / kRegistryFile, error))
            WriteNewRegistry(machine->Folder(), machine->Config());
        OpenMachineRegistry(machine->Folder().string());
    } catch (const RegistryStoreError& e) {
        throw MachineError("cannot open the registry of the machine " + machine->Folder().string() + ": " + e.what());
    }
}
}  // namespace

Machine::Machine(fs::path folder, MachineConfig config) : folder_(std::move(folder)), config_(std::move(config)) {}

std::unique_ptr<Machine> Machine::Open(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw MachineError("no machine folder " + folder.string());
    MachineConfig config = ReadMachineConfig(folder);
    if (!fs::is_directory(folder / kDriveCFolder, error))
        throw MachineError("corrupt machine " + folder.string() + ": its drive C: folder " + kDriveCFolder +
                           " is missing");
    // The stored folder is absolute, so later relative paths are not resolved against a changed
    // working directory.
    return std::unique_ptr<Machine>(new Machine(fs::absolute(folder), std::move(config)));
}

std::unique_ptr<Machine> Machine::Create(const fs::path& folder, const MachineConfig& config) {
    // Characters that Windows forbids in names, "." and ".." would make an unusable profile folder
    // name.
    if (config.userName.empty() || config.userName.find_first_of("\\/:*?\"<>|") != std::string::npos ||
        config.userName == "." || config.userName == "..")
        throw MachineError("cannot create a machine with the user name \"" + config.userName + "\"");
    if (!IsMissingOrEmpty(folder))
        throw MachineError("cannot create a machine in " + folder.string() + ": the folder is not empty");
    // Build the machine beside its folder and move it into place in one step,
    // so that no other process sees half a machine.
    std::error_code error;
    const fs::path target = fs::absolute(folder).lexically_normal();
    fs::create_directories(target.parent_path(), error);
    // The process id and a random number keep parallel creators from building in the same folder.
    const fs::path building = target.parent_path() / (target.filename().string() + ".creating-" +
                                                      std::to_string(getpid()) + "-" +
                                                      std::to_string(std::random_device{}()));
    try {
        fs::create_directory(building);
        CreateLayout(building / kDriveCFolder, StandardLayout(config));
        PlaceSystemLibraries(building / kDriveCFolder, StandardLayout(config));
        CreateFloppyStore(building / kFloppiesFolder);
        WriteNewRegistry(building, config);
        WriteMachineConfig(building, config);
    } catch (const fs::filesystem_error& e) {
        // Every failure removes the half-built folder before rethrowing; only filesystem and
        // registry errors are rewrapped as MachineError.
        fs::remove_all(building, error);
        throw MachineError("cannot create a machine in " + folder.string() + ": " + e.what());
    } catch (const RegistryStoreError& e) {
        fs::remove_all(building, error);
        throw MachineError("cannot create the registry of a machine in " + folder.string() + ": " + e.what());
    } catch (...) {
        fs::remove_all(building, error);
        throw;
    }
    // The rename fails if a non-empty folder already stands at the target, which is how a parallel
    // creator that finished first is detected.
    fs::rename(building, target, error);
    if (error) {
        fs::remove_all(building, error);
        // Another process may have made the machine meanwhile; use it then.
        if (fs::exists(target / kMachineConfigFile)) return Open(target);
        throw MachineError("cannot create a machine in " + folder.string() + ": the folder is not empty");
    }
    return Open(target);
}

std::unique_ptr<Machine> Machine::OpenOrCreate(const fs::path& folder, const MachineConfig& config) {
    if (IsMissingOrEmpty(folder)) return Create(folder, config);
    return Open(folder);
}

fs::path DefaultMachineFolder() {
    // A non-empty explicit machine-folder variable wins; otherwise the path goes below
    // XDG_DATA_HOME, then below HOME/.local/share.
    if (const char* named = std::getenv("QUILLERY_MACHINE"); named != nullptr && *named != '\0') return named;
    fs::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        data = fs::path(home) / ".local" / "share";
    else
        throw MachineError("cannot find the machine folder: neither QUILLERY_MACHINE nor HOME is set");
    return data / "quillery" / "machine";
}

Machine& CurrentMachine() {
    std::lock_guard lock(CurrentMutex());
    auto& current = CurrentSlot();
    // The first caller opens or creates the machine and applies it; later callers get the same
    // object.
    if (!current) {
        current = Machine::OpenOrCreate(DefaultMachineFolder());
        UseMachine(current.get());
    }
    return *current;
}

std::unique_ptr<Machine> SwapCurrentMachine(std::unique_ptr<Machine> machine) {
    std::lock_guard lock(CurrentMutex());
    // After the swap the new machine, or none, is applied at once. The previous one goes back to
    // the caller, so references to it stay valid while the caller keeps it. With null the next
    // CurrentMachine opens the default again.
    std::swap(CurrentSlot(), machine);
    UseMachine(CurrentSlot().get());
    return machine;
}

}  // namespace win32
