/*
 * Reads the header of a type library file in the "MSFT" layout and registers or unregisters the
 * library under HKEY_CLASSES_ROOT\TypeLib. LoadTypeLib reads the whole file, checks the magic
 * word, then ParseTypeLibrary takes attributes from fixed header words and resolves the GUID, name
 * and help strings through the segment directory that follows the header. RegisterTypeLib writes
 * the version key, its locale and platform path, FLAGS and HELPDIR. UnRegisterTypeLib removes the
 * platform path and then removes each parent key that no longer has subkeys.
 */
#include "win32/com/type_library.h"

#include <cstdio>
#include <cctype>
#include <cstring>
#include <optional>

#include "win32/file_contents.h"
#include "win32/registry/registry.h"

namespace win32 {

namespace {

constexpr uint32_t kMagic = 0x5446534D;  // "MSFT"
constexpr size_t kHeaderSize = 0x54;
constexpr uint32_t kHelpDllFlag = 0x100;
constexpr int kSegmentCount = 15;
constexpr int kGuidSegment = 5;
constexpr int kNameSegment = 7;
constexpr int kStringSegment = 8;

// Little-endian reads that fail outside the file.
class Bytes {
public:
    explicit Bytes(const std::string& data) : data_(data) {}
    std::optional<uint32_t> U32(size_t at) const {
        // The check subtracts instead of adding, so a huge `at` cannot wrap around and pass.
        if (at > data_.size() || data_.size() - at < 4) return std::nullopt;
        uint32_t v = 0;
        // Bytes are taken from the highest address down, so the bytes 01 02 03 04 give 0x04030201.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(data_[at + i]);
        return v;
    }
    std::optional<uint16_t> U16(size_t at) const {
        if (at > data_.size() || data_.size() - at < 2) return std::nullopt;
        return static_cast<uint16_t>(static_cast<uint8_t>(data_[at]) | (static_cast<uint8_t>(data_[at + 1]) << 8));
    }
    std::optional<std::string> Text(size_t at, size_t length) const {
        if (at > data_.size() || data_.size() - at < length) return std::nullopt;
        return data_.substr(at, length);
    }

private:
    // Holds only a reference, so the string must outlive this reader.
    const std::string& data_;
};

struct Segment {
    uint32_t offset = 0;
    uint32_t length = 0;
};

// Marks an absent entry: strings and names read it as empty, and a segment with this offset skips
// the bounds check.
constexpr uint32_t kNone = 0xFFFFFFFF;

// An entry of the string table: a 16-bit length, then the bytes.
std::optional<std::string> TableString(const Bytes& bytes, const Segment& table, uint32_t index) {
    if (index == kNone) return std::string();
    if (index >= table.length) return std::nullopt;
    const auto length = bytes.U16(size_t{table.offset} + index);
    // The 2-byte length and the text must both lie inside the segment: index 10 with length 5
    // needs a segment of at least 17 bytes.
    if (!length || index + 2 + size_t{*length} > table.length) return std::nullopt;
    return bytes.Text(size_t{table.offset} + index + 2, *length);
}

// An entry of the name table: hreftype, next hash, a length in the low byte,
// then the bytes.
std::optional<std::string> TableName(const Bytes& bytes, const Segment& table, uint32_t index) {
    if (index == kNone) return std::string();
    if (index >= table.length || table.length - index < 12) return std::nullopt;
    const auto length = bytes.U32(size_t{table.offset} + index + 8);
    // Only the low byte of the third word is the length, so a name holds at most 255 bytes.
    if (!length || index + 12 + size_t{*length & 0xFF} > table.length) return std::nullopt;
    return bytes.Text(size_t{table.offset} + index + 12, *length & 0xFF);
}

std::optional<GUID> TableGuid(const Bytes& bytes, const Segment& table, uint32_t index) {
    // A GUID entry is a 32-bit word, two 16-bit words and 8 raw bytes, all of which must fit in
    // the segment; the reads also fail if they fall outside the file.
    if (index >= table.length || table.length - index < 16) return std::nullopt;
    const size_t at = size_t{table.offset} + index;
    const auto d1 = bytes.U32(at);
    const auto d2 = bytes.U16(at + 4);
    const auto d3 = bytes.U16(at + 6);
    const auto d4 = bytes.Text(at + 8, 8);
    if (!d1 || !d2 || !d3 || !d4) return std::nullopt;
    GUID guid{*d1, *d2, *d3, {}};
    std::memcpy(guid.Data4.data(), d4->data(), 8);
    return guid;
}

std::optional<TypeLibrary> ParseTypeLibrary(const std::string& data) {
    const Bytes bytes(data);
    TypeLibrary library;
    // Header word `index` sits at byte index * 4.
    const auto field = [&](int index) { return bytes.U32(size_t(index) * 4); };
    const auto posGuid = field(2), lcid2 = field(4), varFlags = field(5), version = field(6), flags = field(7),
               typeInfos = field(8), helpString = field(9), helpContext = field(11), nameOffset = field(14),
               helpFile = field(15);
    // Capping the type-info count at a quarter of the file size keeps the directory offset below
    // from overflowing.
    if (!posGuid || !lcid2 || !varFlags || !version || !flags || !typeInfos || !helpString || !helpContext ||
        !nameOffset || !helpFile || *typeInfos > data.size() / 4)
        return std::nullopt;
    // The segment directory follows the 0x54-byte header, 4 more bytes when bit 0x100 of varFlags
    // is set, and one 4-byte word per type info; with 3 type infos and the bit clear it starts at
    // 0x60.
    size_t segments = kHeaderSize + ((*varFlags & kHelpDllFlag) ? 4 : 0) + size_t{*typeInfos} * 4;
    Segment table[kSegmentCount];
    for (int i = 0; i < kSegmentCount; ++i) {
        // Each directory entry takes 16 bytes; only its first two words, offset and length, are
        // read.
        const auto offset = bytes.U32(segments + size_t(i) * 16);
        const auto length = bytes.U32(segments + size_t(i) * 16 + 4);
        if (!offset || !length) return std::nullopt;
        table[i] = {*offset, *length};
        // Segments that are present must lie wholly inside the file.
        if (*offset != kNone && (*offset > data.size() || data.size() - *offset < *length)) return std::nullopt;
    }
    const auto guid = TableGuid(bytes, table[kGuidSegment], *posGuid);
    const auto name = TableName(bytes, table[kNameSegment], *nameOffset);
    const auto doc = TableString(bytes, table[kStringSegment], *helpString);
    const auto help = TableString(bytes, table[kStringSegment], *helpFile);
    // A failure to resolve any of the four rejects the whole file.
    if (!guid || !name || !doc || !help) return std::nullopt;
    library.attributes.guid = *guid;
    library.attributes.lcid = *lcid2;
    // The system kind is the low 4 bits of varFlags.
    library.attributes.syskind = static_cast<SYSKIND>(*varFlags & 0xF);
    // The low half of the version word is the major number and the high half the minor: 0x00020001
    // gives version 1.2.
    library.attributes.wMajorVerNum = static_cast<uint16_t>(*version & 0xFFFF);
    library.attributes.wMinorVerNum = static_cast<uint16_t>(*version >> 16);
    library.attributes.wLibFlags = static_cast<uint16_t>(*flags);
    library.name = *name;
    library.docString = *doc;
    library.helpFile = *help;
    library.helpContext = *helpContext;
    return library;
}

// Lowercase hex without padding: 10 gives "a", 0x409 gives "409".
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

std::string SystemKeyName(SYSKIND syskind) {
    switch (syskind) {
        case SYS_WIN16: return "win16";
        case SYS_MAC: return "mac";
        case SYS_WIN64: return "win64";
        // Any kind other than the three named ones is written as "win32".
        default: return "win32";
    }
}

// Version 1.10 gives "TypeLib\{GUID}\1.a".
std::string VersionKey(const GUID& guid, uint16_t major, uint16_t minor) {
    return "TypeLib\\" + GuidToString(guid) + "\\" + Hex(major) + "." + Hex(minor);
}

// A key that cannot be opened counts as having no subkeys.
bool HasSubKeys(const std::string& key) {
    HKEY handle = 0;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    uint32_t subKeys = 0;
    const LONG result = RegQueryInfoKey(handle, &subKeys, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(handle);
    return result == ERROR_SUCCESS && subKeys > 0;
}

}  // namespace

std::string GuidToString(const GUID& guid) {
    char text[40];
    // Braced, uppercase and zero-padded, 38 characters, which fit in the 40-byte buffer with the
    // NUL.
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                  guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

HRESULT LoadTypeLib(const std::string& file, TypeLibrary& library) {
    const std::optional<std::string> data = ReadWholeFile(file);
    // An unreadable file or a wrong magic word gives TYPE_E_CANTLOADLIBRARY, while a bad structure
    // behind a right magic gives TYPE_E_INVDATAREAD; `library` changes only on success.
    if (!data) return TYPE_E_CANTLOADLIBRARY;
    const Bytes bytes(*data);
    // A file shorter than 4 bytes reads as nullopt, which compares unequal to the magic.
    if (bytes.U32(0) != kMagic) return TYPE_E_CANTLOADLIBRARY;
    const std::optional<TypeLibrary> parsed = ParseTypeLibrary(*data);
    if (!parsed) return TYPE_E_INVDATAREAD;
    library = *parsed;
    return S_OK;
}

HRESULT RegisterTypeLib(const TypeLibrary& library, const std::string& fullPath, const std::string& helpDir) {
    if (fullPath.empty()) return E_INVALIDARG;
    const TLIBATTR& a = library.attributes;
    const std::string version = VersionKey(a.guid, a.wMajorVerNum, a.wMinorVerNum);
    // The doc string titles the version key, or the name when the doc string is empty.
    const std::string title = library.docString.empty() ? library.name : library.docString;
    const std::pair<std::string, std::string> values[] = {
        {version, title},
        {version + "\\" + Hex(a.lcid) + "\\" + SystemKeyName(a.syskind), fullPath},
        {version + "\\FLAGS", std::to_string(a.wLibFlags)},
        {version + "\\HELPDIR", helpDir},
    };
    // Stops at the first failed write; values written before it stay in the registry.
    for (const auto& [key, value] : values)
        if (RegSetValue(HKEY_CLASSES_ROOT, key, REG_SZ, value) != ERROR_SUCCESS) return TYPE_E_REGISTRYACCESS;
    return S_OK;
}

HRESULT UnRegisterTypeLib(const GUID& guid, uint16_t major, uint16_t minor, uint32_t lcid, SYSKIND syskind) {
    const std::string version = VersionKey(guid, major, minor);
    const std::string locale = version + "\\" + Hex(lcid);
    // Only a failure to delete the lcid\platform key reports the library as not registered.
    if (RegDeleteKey(HKEY_CLASSES_ROOT, locale + "\\" + SystemKeyName(syskind)) != ERROR_SUCCESS)
        return TYPE_E_LIBNOTREGISTERED;
    // The locale key goes once no other platform remains under it.
    if (!HasSubKeys(locale)) RegDeleteKey(HKEY_CLASSES_ROOT, locale);
    // Other locales keep the version key with its FLAGS and HELPDIR.
    HKEY handle = 0;
    // A version key that cannot be opened means nothing is left to clean up.
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, version, 0, KEY_READ, &handle) != ERROR_SUCCESS) return S_OK;
    bool otherLocale = false;
    std::string name;
    for (uint32_t i = 0; RegEnumKeyEx(handle, i, name) == ERROR_SUCCESS; ++i) {
        std::string upper = name;
        // Names are matched in upper case, so "flags" or "HelpDir" also count as the version's own
        // keys.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper != "FLAGS" && upper != "HELPDIR") otherLocale = true;
    }
    RegCloseKey(handle);
    if (otherLocale) return S_OK;
    // Children are deleted before their parent, and the results of these deletes are ignored.
    RegDeleteKey(HKEY_CLASSES_ROOT, version + "\\FLAGS");
    RegDeleteKey(HKEY_CLASSES_ROOT, version + "\\HELPDIR");
    RegDeleteKey(HKEY_CLASSES_ROOT, version);
    const std::string guidKey = "TypeLib\\" + GuidToString(guid);
    // The GUID key goes only when no other version remains under it.
    if (!HasSubKeys(guidKey)) RegDeleteKey(HKEY_CLASSES_ROOT, guidKey);
    return S_OK;
}

}  // namespace win32
