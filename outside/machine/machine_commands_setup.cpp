// create, info and floppy insert.

#include <charconv>
#include <string>

#include "machine_commands.h"
#include "win32/directories.h"
#include "win32/floppy.h"
#include "win32/machine.h"

namespace machinetool {

namespace {
// A language identifier in hexadecimal, with or without "0x": 0407, 0x0419.
uint16_t LanguageIdArgument(const std::string& value) {
    // Strips a leading "0x" or "0X", since std::from_chars in base 16 does not accept that prefix;
    // "0x0419" becomes "0419".
    const std::string digits = value.rfind("0x", 0) == 0 || value.rfind("0X", 0) == 0 ? value.substr(2) : value;
    unsigned id = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id, 16);
    // Rejects an empty digit string (as from a bare "0x"), more than four digits, text that is not
    // wholly hexadecimal, and the value 0. So "0407" gives 0x407, while "12345", "04g7" and "0000"
    // are refused.
    if (digits.empty() || digits.size() > 4 || ec != std::errc() || end != digits.data() + digits.size() || id == 0)
        throw ToolError("invalid language identifier \"" + value + "\" (four hexadecimal digits, e.g. 0407 for German)");
    return static_cast<uint16_t>(id);
}
}  // namespace

int CreateCommand(const Invocation& call, std::ostream& out) {
    win32::MachineConfig config;
    // Options come in pairs of name and value, in any order. A repeated option overwrites the
    // earlier value, and options not given keep the values of a default MachineConfig.
    for (size_t i = 0; i < call.rest.size(); ++i) {
        const std::string& option = call.rest[i];
        // An unknown option, or a known one standing last with no value after it, ends with the
        // usage text.
        if (i + 1 >= call.rest.size() || (option != "--version" && option != "--user" && option != "--language"))
            throw ToolError(
                "usage: machine create [--version 95|98|ME|NT4|2000|XP|unknown] [--user NAME] [--language LANGID]");
        const std::string value = call.rest[++i];
        if (option == "--language") {
            config.languageId = LanguageIdArgument(value);
        } else if (option == "--user") {
            // The user name is refused when it is empty or holds any character Windows refuses in
            // file names.
            if (value.empty() || value.find_first_of("\\/:*?\"<>|") != std::string::npos)
                throw ToolError("invalid user name \"" + value + "\"");
            config.userName = Typed(value);
        } else {
            // Only "--version" reaches this branch, as the check above admits no other option
            // name.
            const auto version = win32::WindowsVersionPreset(value);
            if (!version) throw ToolError("unknown Windows version \"" + value + "\" (95, 98, ME, NT4, 2000, XP, unknown)");
            config.version = *version;
        }
    }
    // Creates the machine directly in call.folder without calling OpenMachine, unlike the other
    // commands, which open an existing machine.
    const auto machine = win32::Machine::Create(call.folder, config);
    out << "Created a Windows " << win32::WindowsVersionName(config.version) << " machine in "
        << machine->Folder().string() << "\n";
    return 0;
}

int InfoCommand(const Invocation& call, std::ostream& out) {
    if (!call.rest.empty()) throw ToolError("usage: machine info");
    // OpenMachine runs before the CurrentMachine call and before the directory and floppy queries
    // below.
    OpenMachine(call.folder);
    const win32::Machine& machine = win32::CurrentMachine();
    const win32::MachineConfig& config = machine.Config();
    const win32::WindowsVersion& v = config.version;
    out << "Machine:       " << machine.Folder().string() << "\n"
        << "Windows:       " << win32::WindowsVersionName(v) << " (platform " << v.platformId << ", version " << v.major
        << "." << v.minor << "." << v.build << (v.servicePack.empty() ? "" : ", " + Shown(v.servicePack)) << ")\n"
        << "User:          " << Shown(config.userName) << "\n"
        << "Computer:      " << Shown(config.computerName) << "\n"
        << "Code page:     " << config.codePage << "\n"
        << "Language:      " << win32::LanguageIdText(config.languageId) << "\n"
        << "Windows dir:   " << Shown(win32::GetWindowsDirectory()) << "\n"
        << "System dir:    " << Shown(win32::GetSystemDirectory()) << "\n"
        << "Temp dir:      " << Shown(win32::GetTempPath()) << "\n"
        << "Drive A:       disk " << win32::InsertedFloppyNumber() << " label \"" << Shown(win32::InsertedFloppyLabel())
        << "\", " << win32::FloppyUsedBytes() << " of " << win32::InsertedFloppyCapacity() << " bytes used\n"
        << "Drive C:       " << machine.DriveCFolder().string() << "\n"
        << "Drive Z:       /\n";
    return 0;
}

int FloppyCommand(const Invocation& call, std::ostream& out) {
    const char* usage = "usage: machine floppy insert [LABEL] [--capacity BYTES]";
    if (call.rest.empty() || call.rest[0] != "insert") throw ToolError(usage);
    std::string label;
    int64_t capacity = win32::kFloppyCapacity;
    bool labelled = false;
    // Words after "insert" are read in order: "--capacity" takes the next word as its value, the
    // first other word becomes the label, and a second other word is a usage error.
    for (size_t i = 1; i < call.rest.size(); ++i) {
        if (call.rest[i] == "--capacity") {
            if (i + 1 >= call.rest.size()) throw ToolError(usage);
            const std::string& value = call.rest[++i];
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), capacity);
            // The capacity must parse wholly as a number, be at least one sector, and be a whole
            // number of sectors. With the 512-byte sectors the message names, 1474560 (2880
            // sectors) passes, while 1000 and 0 fail.
            if (ec != std::errc() || end != value.data() + value.size() || capacity < win32::kFloppySectorSize ||
                capacity % win32::kFloppySectorSize != 0)
                throw ToolError("invalid capacity \"" + value + "\" (bytes, whole sectors of 512)");
        } else if (!labelled) {
            label = Typed(call.rest[i]);
            labelled = true;
        } else {
            throw ToolError(usage);
        }
    }
    OpenMachine(call.folder);
    const int disk = win32::InsertFloppy(label, capacity);
    // The label printed is the one read back from drive A after insertion, not the typed word; no
    // label is printed when none was given.
    out << "Disk " << disk << (label.empty() ? "" : " \"" + Shown(win32::InsertedFloppyLabel()) + "\"")
        << " is in drive A:\n";
    return 0;
}

}  // namespace machinetool
