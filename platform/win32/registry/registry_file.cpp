/*
 * Converts between the registry store and the text of .reg files in the "Windows Registry Editor
 * Version 5.00" and "REGEDIT4" formats. Export walks a key's subtree parents first and writes a
 * "[path]" line for each key, followed by its values as quoted text, dword or hex lines. Import
 * first parses the whole file into a list of Operations, failing with a RegistryFileError that
 * names the line, and only then applies them inside one store transaction. A file that fails to
 * parse therefore changes nothing. Value operations rely on following the CreateKey operation of
 * their section.
 */
#include "win32/registry/registry_file.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "win32/codepage.h"
#include "win32/registry/registry_paths.h"

namespace win32 {

namespace {

// On import, the first line that is neither blank nor a ';' comment must equal one of these two
// headers exactly once trimmed; the header chosen sets the format for the whole file.
const std::string kVersion5Header = "Windows Registry Editor Version 5.00";
const std::string kRegedit4Header = "REGEDIT4";
// Export always ends lines with CRLF; SplitLines accepts plain LF as well and drops one trailing
// CR.
const std::string kLineEnd = "\r\n";

// Hex data lines are broken once they reach this many columns.
constexpr size_t kWrapColumn = 77;

// In the Version5 format these types are written and read as UTF-16LE hex; in REGEDIT4 they stay
// as the stored ANSI bytes.
bool IsStringType(uint32_t type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// ---- Export ---------------------------------------------------------------

std::string Quoted(const std::string& text) {
    // A backslash and a quote each get a backslash in front, so C:\x becomes "C:\\x"; ReadQuoted
    // undoes exactly this.
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + '"';
}

// True when a quoted text gives back exactly these REG_SZ bytes.
bool FitsQuotedText(const std::string& data) {
    // The data must hold exactly one NUL, at its end, and no CR or LF. "ab\0" fits because the
    // first match is at index 2 == size-1; "a\0b\0" does not, since the first match is at index 1.
    // Data that does not fit falls through to hex(1).
    if (data.empty() || data.back() != '\0') return false;
    return data.find_first_of(std::string("\0\r\n", 3)) == data.size() - 1;
}

// Each ANSI character is converted through the ANSI code page and written low byte first, so "A\0"
// becomes 41,00,00,00.
std::string Utf16LeBytes(const std::string& ansi) {
    std::string bytes;
    for (const char16_t c : MultiByteToWideChar(CP_ACP, ansi)) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// `line` starts as the value's prefix. A comma follows every byte except the last. Once a line
// reaches kWrapColumn after a comma, it ends with "\" and the next line starts with two spaces.
// Empty data leaves the prefix alone, for example "hex:".
void AppendHexData(std::string& out, std::string line, const std::string& bytes) {
    char digits[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        line += digits;
        if (i + 1 == bytes.size()) break;
        line += ',';
        if (line.size() >= kWrapColumn) {
            out += line + "\\" + kLineEnd;
            line = "  ";
        }
    }
    out += line + kLineEnd;
}

void AppendValue(std::string& out, const RegistryValue& value, RegistryFileFormat format) {
    // The default value (empty name) is written as @, matching the '@' case in ParseFile.
    const std::string prefix = (value.name.empty() ? std::string("@") : Quoted(value.name)) + "=";
    if (value.type == REG_SZ && FitsQuotedText(value.data)) {
        out += prefix + Quoted(value.data.substr(0, value.data.size() - 1)) + kLineEnd;
        return;
    }
    // Only 4-byte data is written as dword:. It is read little-endian, so the bytes 78 56 34 12
    // give dword:12345678; any other size goes to hex(4).
    if (value.type == REG_DWORD && value.data.size() == 4) {
        uint32_t number = 0;
        for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.data[i]);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08x", number);
        out += prefix + "dword:" + digits + kLineEnd;
        return;
    }
    // REG_BINARY is written as plain "hex:". Other types carry their number in lowercase hex, so
    // REG_QWORD becomes hex(b) and REG_MULTI_SZ becomes hex(7); ParseData reads this back into the
    // same type.
    std::string kind = "hex";
    if (value.type != REG_BINARY) {
        char type[16];
        std::snprintf(type, sizeof type, "(%x)", value.type);
        kind += type;
    }
    const bool wide = format == RegistryFileFormat::Version5 && IsStringType(value.type);
    AppendHexData(out, prefix + kind + ":", wide ? Utf16LeBytes(value.data) : value.data);
}

// Writes the key and everything below it, parents first, walking with a
// list of its own rather than the call stack: keys may lie as deep as a
// database holds them.
void AppendTree(std::string& out, RegistryStore& store, int64_t key, const std::string& path,
                RegistryFileFormat format) {
    // Pending holds a key id and the full path printed in its "[...]" line.
    struct Pending {
        int64_t id;
        std::string path;
    };
    std::vector<Pending> pending{{key, path}};
    while (!pending.empty()) {
        const Pending next = std::move(pending.back());
        pending.pop_back();
        // Each section ends with a blank line.
        out += "[" + next.path + "]" + kLineEnd;
        for (const auto& value : store.Values(next.id)) AppendValue(out, value, format);
        out += kLineEnd;
        const auto subKeys = store.SubKeys(next.id);
        // Sub-keys are pushed in reverse so they pop, and are written, in the order store.SubKeys
        // returns them, each with its whole subtree before the next sibling.
        for (auto sub = subKeys.rbegin(); sub != subKeys.rend(); ++sub) {
            pending.push_back({sub->id, next.path + "\\" + sub->name});
        }
    }
}

// ---- Import ---------------------------------------------------------------

// Little-endian UTF-16 bytes as text; an odd last byte is left out.
std::u16string Utf16FromLeBytes(std::string_view bytes) {
    std::u16string text;
    // Stopping at i + 1 < size drops an odd trailing byte; AnsiFromUtf16Le rejects that case
    // itself before calling here.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return text;
}

[[noreturn]] void Fail(int line, const std::string& message) { throw RegistryFileError(line, message); }

// The file's text as ANSI bytes, whatever encoding it was saved in.
std::string DecodeFile(const std::string& bytes) {
    // FF FE starts a UTF-16LE file, which is converted to ANSI. EF BB BF starts a UTF-8 file. Any
    // other file is taken as ANSI bytes already.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        return WideCharToMultiByte(CP_ACP, Utf16FromLeBytes(std::string_view(bytes).substr(2)));
    }
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return Utf8ToAnsi(bytes.substr(3));
    return bytes;
}

struct Line {
    int number;
    std::string text;
};

std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    int number = 1;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back({number++, line});
        start = end + 1;
    }
    return lines;
}

// Only spaces and tabs count as blanks; a CR has already been removed by SplitLines.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// One change of a file. Value changes come after the CreateKey change of
// their section (a "[key]" line), which they share the key of.
struct Operation {
    // `path` holds the names below `root`. For value kinds, `value.name` is the value's name, and
    // type and data matter only for SetValue.
    enum Kind { CreateKey, DeleteKey, SetValue, DeleteValue } kind;
    HKEY root;
    std::vector<std::string> path;
    RegistryValue value;
};

// Reads a quoted text starting at text[pos] == '"'; pos ends after the
// closing quote.
std::string ReadQuoted(const std::string& text, size_t& pos, int line) {
    // A backslash escapes only a backslash or a quote; any other backslash is kept, so "a\b" reads
    // as a\b. Text with no closing quote fails.
    std::string out;
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c == '"') return out;
        if (c == '\\' && pos < text.size() && (text[pos] == '\\' || text[pos] == '"')) {
            out += text[pos++];
            continue;
        }
        out += c;
    }
    Fail(line, "the closing quote is missing");
}

std::optional<uint32_t> ParseHex(const std::string& digits, size_t maxDigits) {
    // With at most maxDigits digits, 8 keeps the result within uint32_t, so "FFFFFFFF" is the
    // largest dword. An empty string is rejected.
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    uint32_t value = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return value;
}

// Splits a comma-separated list into bytes of one or two hex digits, each token trimmed. "01, 02"
// gives two bytes, and an empty list gives no bytes.
std::string ParseHexBytes(const std::string& list, int line) {
    std::string bytes;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string token = Trim(list.substr(start, end - start));
        start = end + 1;
        // An empty token is skipped only when it is the last one; elsewhere, as in "01,,02",
        // ParseHex rejects it.
        if (token.empty() && start >= list.size()) break;  // a trailing comma
        const auto byte = ParseHex(token, 2);
        if (!byte) Fail(line, "\"" + token + "\" is not a hexadecimal byte");
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

std::string AnsiFromUtf16Le(const std::string& bytes, int line) {
    // UTF-16 needs whole two-byte units, so hex(1) data of 3 bytes fails here on a Version5 file.
    if (bytes.size() % 2 != 0) Fail(line, "the text data has an odd number of bytes");
    return WideCharToMultiByte(CP_ACP, Utf16FromLeBytes(bytes));
}

// The value of a line's data part (after "="); nothing for "-".
std::optional<RegistryValue> ParseData(const std::string& data, RegistryFileFormat format, int line) {
    RegistryValue value;
    // "-" means delete the value; ParseFile turns the empty result into a DeleteValue operation.
    if (data == "-") return std::nullopt;
    if (!data.empty() && data.front() == '"') {
        size_t pos = 0;
        value.type = REG_SZ;
        // The quoted text is stored with a terminating NUL, the reverse of AppendValue stripping
        // it.
        value.data = ReadQuoted(data, pos, line) + '\0';
        if (!Trim(data.substr(pos)).empty()) Fail(line, "unexpected text after the closing quote");
        return value;
    }
    if (data.compare(0, 6, "dword:") == 0) {
        const auto number = ParseHex(Trim(data.substr(6)), 8);
        if (!number) Fail(line, "\"" + data + "\" is not a dword of up to 8 hexadecimal digits");
        value.type = REG_DWORD;
        // The number is stored little-endian: dword:00000102 becomes bytes 02 01 00 00.
        for (int i = 0; i < 4; ++i) value.data += static_cast<char>((*number >> (8 * i)) & 0xFF);
        return value;
    }
    if (data.compare(0, 3, "hex") == 0) {
        size_t colon = data.find(':');
        if (colon == std::string::npos) Fail(line, "the hex data has no \":\"");
        // `kind` is the text between "hex" and ':'. Empty means REG_BINARY; "(2)" means type 2,
        // REG_EXPAND_SZ.
        const std::string kind = data.substr(3, colon - 3);
        value.type = REG_BINARY;
        if (!kind.empty()) {
            // The size check above 2 rejects "()"; the digits inside are parsed as hex up to 8
            // digits, so any type number is accepted.
            const auto type = kind.size() > 2 && kind.front() == '(' && kind.back() == ')'
                                  ? ParseHex(kind.substr(1, kind.size() - 2), 8)
                                  : std::nullopt;
            if (!type) Fail(line, "\"hex" + kind + "\" is not a value type");
            value.type = *type;
        }
        value.data = ParseHexBytes(data.substr(colon + 1), line);
        if (format == RegistryFileFormat::Version5 && IsStringType(value.type)) {
            // Version5 string data is UTF-16LE in the file and is stored back as ANSI, mirroring
            // Utf16LeBytes on export.
            value.data = AnsiFromUtf16Le(value.data, line);
        }
        return value;
    }
    Fail(line, "unrecognised value data \"" + data + "\"");
}

std::vector<Operation> ParseFile(const std::string& fileBytes) {
    const std::vector<Line> lines = SplitLines(DecodeFile(fileBytes));
    std::vector<Operation> operations;
    std::optional<RegistryFileFormat> format;
    std::optional<Operation> currentKey;  // the key that value lines go to
    bool inDeletedKey = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = lines[i].number;
        std::string text = Trim(lines[i].text);
        // Blank lines and ';' comments are skipped everywhere, including before the header.
        if (text.empty() || text.front() == ';') continue;
        if (!format) {
            if (text == kVersion5Header) format = RegistryFileFormat::Version5;
            else if (text == kRegedit4Header) format = RegistryFileFormat::Regedit4;
            else Fail(number, "the file does not begin with \"" + kVersion5Header + "\" or \"" + kRegedit4Header + "\"");
            continue;
        }
        // A "[-key]" line deletes the key. The root is the name before the first backslash.
        // HKEY_PERFORMANCE_DATA is refused because it is not a stored hive.
        if (text.front() == '[') {
            if (text.back() != ']') Fail(number, "the key line does not end with \"]\"");
            std::string path = text.substr(1, text.size() - 2);
            const bool remove = !path.empty() && path.front() == '-';
            if (remove) path.erase(0, 1);
            const size_t slash = path.find('\\');
            const std::string rootName = path.substr(0, slash);
            const auto root = registry_paths::RootFromName(rootName);
            if (!root || *root == HKEY_PERFORMANCE_DATA) Fail(number, "\"" + rootName + "\" is not a root key");
            Operation operation{remove ? Operation::DeleteKey : Operation::CreateKey, *root, {}, {}};
            if (path.find('\0') != std::string::npos) Fail(number, "the key name holds a NUL character");
            const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
            if (registry_paths::SplitKeyPath(rest, operation.path) != ERROR_SUCCESS) {
                Fail(number, "\"" + path + "\" is not a valid key path");
            }
            if (remove && operation.path.empty()) Fail(number, "a root key cannot be deleted");
            // This is the same depth limit RegCreateKeyEx applies, so an import cannot build a key
            // the Reg* calls would refuse.
            if (registry_paths::RootDepth(*root) + static_cast<int64_t>(operation.path.size()) > registry_paths::kMaxKeyDepth) {
                Fail(number, "the key lies deeper than " + std::to_string(registry_paths::kMaxKeyDepth) + " levels");
            }
            operations.push_back(operation);
            // Values under a deleted key are still parsed, so their syntax errors are reported,
            // but they are dropped at the check after ParseData.
            inDeletedKey = remove;
            // Later value lines take their root and path from this copy.
            currentKey = operation;
            continue;
        }
        if (text.front() != '"' && text.front() != '@') Fail(number, "unrecognised line \"" + text + "\"");
        if (!currentKey) Fail(number, "a value comes before the first key");
        std::string name;
        size_t pos = 0;
        // '@' names the default value, which keeps the empty name.
        if (text.front() == '@') pos = 1;
        else name = ReadQuoted(text, pos, number);
        if (name.find('\0') != std::string::npos) Fail(number, "the value name holds a NUL character");
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        if (pos >= text.size() || text[pos] != '=') Fail(number, "the value name is not followed by \"=\"");
        std::string data = Trim(text.substr(pos + 1));
        // Only hex data continues across lines. A trailing backslash is removed and the next raw
        // line, trimmed, is appended. Advancing i keeps those lines from being parsed again, and
        // errors still name the value's first line.
        if (data.compare(0, 3, "hex") == 0) {
            while (!data.empty() && data.back() == '\\') {
                data.pop_back();
                if (++i >= lines.size()) Fail(number, "the file ends inside continued hex data");
                data += Trim(lines[i].text);
            }
        }
        const auto value = ParseData(data, *format, number);
        if (inDeletedKey) continue;  // values of a deleted key are ignored, as the registry editor does
        Operation operation{value ? Operation::SetValue : Operation::DeleteValue, currentKey->root, currentKey->path, {}};
        if (value) operation.value = *value;
        operation.value.name = name;
        operations.push_back(operation);
    }
    // A file with only blank or comment lines has no header and fails, naming its last line.
    if (!format) Fail(lines.empty() ? 1 : lines.back().number, "the file is empty");
    return operations;
}

}  // namespace

// The line number is kept in line_ so callers can read it apart from the message.
RegistryFileError::RegistryFileError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? "Line " + std::to_string(line) + ": " + message : message), line_(line) {}

// The output begins with the header and a blank line; every section follows, each ending in its
// own blank line.
std::string ExportRegistry(RegistryStore& store, const std::string& keyPath, RegistryFileFormat format) {
    std::string out = (format == RegistryFileFormat::Version5 ? kVersion5Header : kRegedit4Header) + kLineEnd + kLineEnd;
    // An empty keyPath exports the four stored hives in this fixed order, each matched by name
    // among store.Hives().
    if (keyPath.empty()) {
        const auto hives = store.Hives();
        for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA}) {
            for (const auto& hive : hives) {
                if (hive.name == registry_paths::RootName(root)) AppendTree(out, store, hive.id, hive.name, format);
            }
        }
        return out;
    }
    const size_t slash = keyPath.find('\\');
    const auto root = registry_paths::RootFromName(keyPath.substr(0, slash));
    const auto rootId = root ? registry_paths::RootKeyId(store, *root) : std::nullopt;
    if (!rootId) throw RegistryFileError(0, "\"" + keyPath + "\" does not begin with a root key");
    std::vector<std::string> names;
    if (registry_paths::SplitKeyPath(slash == std::string::npos ? "" : keyPath.substr(slash + 1), names) != ERROR_SUCCESS) {
        throw RegistryFileError(0, "\"" + keyPath + "\" is not a valid key path");
    }
    std::string path = registry_paths::RootName(*root);
    int64_t key = *rootId;
    // The sub-keys are looked up one name at a time. The path is built from store.KeyName, so the
    // section header shows the names as stored, not as typed in keyPath.
    for (const auto& name : names) {
        const auto next = store.FindSubKey(key, name);
        if (!next) throw RegistryFileError(0, "The registry key \"" + keyPath + "\" does not exist");
        key = *next;
        path += "\\" + store.KeyName(key);
    }
    AppendTree(out, store, key, path, format);
    return out;
}

void ImportRegistry(RegistryStore& store, const std::string& fileBytes) {
    const std::vector<Operation> operations = ParseFile(fileBytes);
    // All operations share one transaction, which is committed only after the last one.
    RegistryStore::Transaction transaction(store);
    // Value operations follow the CreateKey operation of their section, so
    // each section's key is found (or created) once.
    int64_t sectionKey = 0;
    for (const auto& operation : operations) {
        switch (operation.kind) {
            case Operation::CreateKey:
                // CreateKeyPath creates any missing key along the path. Its id serves the value
                // operations that follow.
                sectionKey = registry_paths::CreateKeyPath(store, *registry_paths::RootKeyId(store, operation.root), operation.path);
                break;
            case Operation::DeleteKey:
                // Deleting a key that does not exist is not an error; the operation simply does
                // nothing.
                if (const auto key = registry_paths::FindKey(store, *registry_paths::RootKeyId(store, operation.root), operation.path)) {
                    store.DeleteTree(*key);
                }
                break;
            case Operation::SetValue:
                // Because ParseFile places each value operation after its section's CreateKey,
                // sectionKey always holds that section's key here.
                store.SetValue(sectionKey, operation.value.name, operation.value.type, operation.value.data);
                break;
            case Operation::DeleteValue:
                store.DeleteValue(sectionKey, operation.value.name);
                break;
        }
    }
    transaction.Commit();
}

}  // namespace win32
