/*
 * Reads and writes a machine's configuration as a text file of "key=value" lines under one
 * "[Machine]" section. ReadMachineConfig first gathers every entry into a map, then hands it to
 * the Entries helper, whose typed getters parse each value and throw MachineError naming the file
 * and the entry when one is missing or malformed. WriteMachineConfig writes the same keys, plus a
 * version name, with CR LF line ends. It replaces the file through a temporary, so the old file
 * stays whole until the new text is complete.
 */
#include "win32/machine_config.h"

#include "win32/codepage.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace win32 {

namespace {
// The only format ReadMachineConfig accepts; WriteMachineConfig stamps it into every file it
// writes.
constexpr const char* kFormat = "1";

// Strips spaces, tabs, CR and LF from both ends, and returns "" for all-blank text, which the
// reader then skips. The CR matters because lines are written as CR LF and getline removes only
// the LF.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Pairs the parsed entries with the file they came from, so that every failure message can name
// the file.
class Entries {
public:
    Entries(const std::filesystem::path& file, std::map<std::string, std::string> values)
        : file_(file), values_(std::move(values)) {}

    // A missing key throws instead of giving a default; a caller that wants a key to be optional
    // has to ask Has first.
    const std::string& Text(const std::string& key) const {
        const auto it = values_.find(key);
        if (it == values_.end()) Fail("has no " + key + " entry");
        return it->second;
    }
    // Reads decimal only, and the whole text must be consumed: "12" gives 12, while "12a", "-1",
    // "" or anything above 4294967295 (from_chars reports it as out of range) throws.
    uint32_t Number(const std::string& key) const {
        const std::string& text = Text(key);
        uint32_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            Fail("has a malformed " + key + " entry \"" + text + "\"");
        return value;
    }
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    // Four hexadecimal digits, not 0000.
    uint16_t LanguageId(const std::string& key) const {
        // Reads base 16, so "0407" gives 0x0407. Lower-case digits such as "040a" pass as well,
        // while a sign, a length other than four or the value zero throws.
        const std::string& text = Text(key);
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        if (ec != std::errc() || end != text.data() + text.size() || text.size() != 4 || value == 0)
            Fail("has a malformed " + key + " entry \"" + text + "\"");
        return static_cast<uint16_t>(value);
    }
    // Always throws, which lets callers use it as the last statement of a failing branch, as the
    // reader does while it builds Entries with no values.
    [[noreturn]] void Fail(const std::string& reason) const {
        throw MachineError("corrupt machine configuration " + file_.string() + ": it " + reason);
    }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
};
}  // namespace

// Fills the four digits from the last position backwards, one nibble at a time: 0x0407 puts 7, 0,
// 4, 0 into positions 3, 2, 1, 0 and gives "0407". The result is always four upper-case digits,
// the shape LanguageId reads back.
std::string LanguageIdText(uint16_t languageId) {
    static const char* const kDigits = "0123456789ABCDEF";
    std::string text(4, '0');
    for (size_t i = 4; i-- > 0; languageId = static_cast<uint16_t>(languageId >> 4)) text[i] = kDigits[languageId & 0xF];
    return text;
}

MachineConfig ReadMachineConfig(const std::filesystem::path& folder) {
    const auto file = folder / kMachineConfigFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw MachineError("not a machine folder: " + folder.string() + " has no " + kMachineConfigFile);
    std::map<std::string, std::string> values;
    bool sawSection = false;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        // Lines beginning with ";", like the comment line that WriteMachineConfig puts first, are
        // ignored.
        if (line.empty() || line[0] == ';') continue;
        if (line == "[Machine]") {
            sawSection = true;
            continue;
        }
        const auto eq = line.find('=');
        // Any entry before "[Machine]", or any line without "=", makes the whole file corrupt
        // instead of being skipped.
        if (!sawSection || eq == std::string::npos)
            Entries(file, {}).Fail("has an unreadable line \"" + line + "\"");
        // The key and value are trimmed around the first "=", so a value may itself contain "=". A
        // repeated key keeps its last value.
        values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    const Entries entries(file, std::move(values));
    // The format is checked before any other entry, so a file in another format fails with this
    // message rather than with a missing-entry one.
    if (entries.Text("Format") != kFormat) entries.Fail("has the unknown format " + entries.Text("Format"));
    MachineConfig config;
    config.version.platformId = entries.Number("Platform");
    config.version.major = entries.Number("Major");
    config.version.minor = entries.Number("Minor");
    config.version.build = entries.Number("Build");
    config.version.servicePack = entries.Text("ServicePack");
    config.userName = entries.Text("UserName");
    config.computerName = entries.Text("ComputerName");
    config.codePage = entries.Number("CodePage");
    // Language is optional; without it languageId keeps the MachineConfig default.
    if (entries.Has("Language")) config.languageId = entries.LanguageId("Language");
    // The value checks run only after every required entry has been read, so a missing entry is
    // reported before an out-of-range value.
    if (config.version.platformId > VER_PLATFORM_WIN32_NT) entries.Fail("names an unknown platform");
    if (!IsValidCodePage(config.codePage) || config.codePage == CP_ACP || config.codePage == CP_UTF8)
        entries.Fail("names the unsupported code page " + std::to_string(config.codePage));
    if (config.userName.empty()) entries.Fail("has an empty UserName");
    if (config.computerName.empty()) entries.Fail("has an empty ComputerName");
    return config;
}

void WriteMachineConfig(const std::filesystem::path& folder, const MachineConfig& config) {
    std::ostringstream text;
    // ReadMachineConfig accepts these CR LF lines because Trim drops the CR.
    const char* eol = "\r\n";
    text << "; The simulated Windows machine of Quillery." << eol << "[Machine]" << eol  //
         << "Format=" << kFormat << eol                                                 //
         << "Version=" << WindowsVersionName(config.version) << eol                     //
         << "Platform=" << config.version.platformId << eol                             //
         << "Major=" << config.version.major << eol                                     //
         << "Minor=" << config.version.minor << eol                                     //
         << "Build=" << config.version.build << eol                                     //
         << "ServicePack=" << config.version.servicePack << eol                         //
         << "UserName=" << config.userName << eol                                       //
         << "ComputerName=" << config.computerName << eol                               //
         << "CodePage=" << config.codePage << eol                                       //
         << "Language=" << LanguageIdText(config.languageId) << eol;
    const auto file = folder / kMachineConfigFile;
    // The text first goes to "machine.ini.new" in the same folder, so the rename stays on one file
    // system and swaps the whole file in one step. A failed write leaves the old configuration
    // untouched.
    const auto temporary = folder / (std::string(kMachineConfigFile) + ".new");
    {
        // Scoped so the stream is closed before the rename; trunc discards a ".new" left behind by
        // an earlier failed attempt.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        // The flush reports a failed open as well as a failed write, because a stream that did not
        // open already has its failbit set.
        if (!out.flush()) throw MachineError("cannot write the machine configuration " + temporary.string());
    }
    std::error_code error;
    // The error_code overload reports the failure here instead of throwing filesystem_error, so
    // callers see only MachineError.
    std::filesystem::rename(temporary, file, error);
    if (error) throw MachineError("cannot write the machine configuration " + file.string() + ": " + error.message());
}

}  // namespace win32
