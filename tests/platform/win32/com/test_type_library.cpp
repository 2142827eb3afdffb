// Type libraries: the header of a real widl-compiled library, damaged files,
// and the TypeLib keys their registration writes and removes.

#include <gtest/gtest.h>

#include <cstring>

#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"
#include "win32/com/type_library.h"
#include "win32/registry/registry.h"

namespace {

using namespace win32;
using testsupport::FreshMachine;
using testsupport::PlaceBytes;
using testsupport::ReadHostFile;

// Key that registration writes for the fixture library's GUID and its version 2.5.
const std::string kVersionKey = "TypeLib\\{5B1E2A30-8C4D-4E7F-9A21-3C5D7E9F1A2B}\\2.5";

// Returns "<missing>" for an absent key so an expectation shows that plainly instead of an empty
// string.
std::string ClassesValue(const std::string& key) {
    std::string value;
    if (RegQueryValue(HKEY_CLASSES_ROOT, key, value) != ERROR_SUCCESS) return "<missing>";
    return value;
}

// Writes value little-endian at byte offset at; at+4 must not pass the end, as operator[] is not
// bounds-checked.
void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(TypeLibrary, ReadsTheLibraryHeaderWidlWrote) {
    FreshMachine machine("XP");
    // The widl-built fixture is copied from the host into the machine's file system, and path is
    // the machine path it got.
    const std::string path = PlaceBytes(ReadHostFile(TYPE_LIBRARY_FIXTURE), "C:\\Program Files\\Test\\qtestctl.tlb");
    TypeLibrary library;
    ASSERT_EQ(LoadTypeLib(path, library), S_OK);
    EXPECT_EQ(GuidToString(library.attributes.guid), "{5B1E2A30-8C4D-4E7F-9A21-3C5D7E9F1A2B}");
    EXPECT_EQ(library.attributes.wMajorVerNum, 2);
    EXPECT_EQ(library.attributes.wMinorVerNum, 5);
    EXPECT_EQ(library.attributes.lcid, 0x407u);
    EXPECT_EQ(library.attributes.syskind, SYS_WIN32);
    EXPECT_EQ(library.attributes.wLibFlags, LIBFLAG_FCONTROL);
    EXPECT_EQ(library.name, "QuilleryTestControl");
    EXPECT_EQ(library.docString, "Quillery Test Control Library");
    EXPECT_EQ(library.helpFile, "C:\\Help\\qtestctl.hlp");
}

// Each damaged copy is the good file with one 32-bit field overwritten, so only that field can be
// the cause of the error.
TEST(TypeLibrary, RefusesMissingForeignAndDamagedFiles) {
    FreshMachine machine("XP");
    const std::string good = ReadHostFile(TYPE_LIBRARY_FIXTURE);
    std::string guidOutside = good;
    PutU32(guidOutside, 8, 0x7FFFFFF0);  // the library's GUID index
    std::string segmentOutside = good;
    // 0x54 header bytes plus one 4-byte offset per type description, where the directory of
    // 16-byte table entries starts; entry 8 is overwritten with a far offset.
    const size_t segments = 0x54 + 4 * 1;  // header, one type description
    PutU32(segmentOutside, segments + 8 * 16, 0x7FFFFFF0);  // the string table
    std::string nameOutside = good;
    // Byte 56 gets the file size, an index one past the last byte.
    PutU32(nameOutside, 14 * 4, static_cast<uint32_t>(good.size()));
    std::string typeCountHuge = good;
    // Byte 32 gets a count near 2^32, which must be refused rather than used to size the tables.
    PutU32(typeCountHuge, 8 * 4, 0xFFFFFFF0);
    struct Case {
        const char* what;
        std::string bytes;
        HRESULT result;
    } cases[] = {
        {"a text file", "not a type library\r\n", TYPE_E_CANTLOADLIBRARY},
        {"an empty file", "", TYPE_E_CANTLOADLIBRARY},
        {"the header cut short", good.substr(0, 40), TYPE_E_INVDATAREAD},
        {"the tables cut off", good.substr(0, 0x100), TYPE_E_INVDATAREAD},
        {"a GUID index outside its table", guidOutside, TYPE_E_INVDATAREAD},
        {"a table outside the file", segmentOutside, TYPE_E_INVDATAREAD},
        {"a name index outside its table", nameOutside, TYPE_E_INVDATAREAD},
        {"a huge type count", typeCountHuge, TYPE_E_INVDATAREAD},
    };
    // Each failing load must leave its output untouched: the "unchanged" sentinel shows that
    // nothing was written before the error.
    for (const Case& c : cases) {
        const std::string path = PlaceBytes(c.bytes, "C:\\bad.tlb");
        TypeLibrary library;
        library.name = "unchanged";
        EXPECT_EQ(LoadTypeLib(path, library), c.result) << c.what;
        EXPECT_EQ(library.name, "unchanged") << c.what;
    }
    TypeLibrary library;
    // A file that does not exist gives the same result as one whose content is not a type library.
    EXPECT_EQ(LoadTypeLib("C:\\missing.tlb", library), TYPE_E_CANTLOADLIBRARY);
}

TEST(TypeLibrary, RegistersAndUnregistersTheTypeLibKeys) {
  // Each family gets a fresh machine, so keys left by one pass cannot affect the other.
  for (const char* version : {"98", "XP"}) {  // RegDeleteKey differs between the families
    SCOPED_TRACE(version);
    FreshMachine machine(version);
    const std::string path = PlaceBytes(ReadHostFile(TYPE_LIBRARY_FIXTURE), "C:\\Program Files\\Test\\qtestctl.tlb");
    TypeLibrary library;
    ASSERT_EQ(LoadTypeLib(path, library), S_OK);
    ASSERT_EQ(RegisterTypeLib(library, path, "C:\\Help"), S_OK);
    EXPECT_EQ(ClassesValue(kVersionKey), "Quillery Test Control Library");
    // The locale becomes a hex subkey without leading zeros (0x407 → "407", 0 → "0"), holding the
    // platform subkey with the file path.
    EXPECT_EQ(ClassesValue(kVersionKey + "\\407\\win32"), path);
    EXPECT_EQ(ClassesValue(kVersionKey + "\\FLAGS"), "2");
    EXPECT_EQ(ClassesValue(kVersionKey + "\\HELPDIR"), "C:\\Help");

    // A second locale of the same version keeps the version key when the
    // first goes.
    TypeLibrary neutral = library;
    neutral.attributes.lcid = 0;
    neutral.docString.clear();
    ASSERT_EQ(RegisterTypeLib(neutral, "C:\\neutral.tlb", ""), S_OK);
    // Registering again overwrites the version key's default value, and with no doc string the
    // library name is written instead.
    EXPECT_EQ(ClassesValue(kVersionKey), "QuilleryTestControl");  // no help string: the name
    EXPECT_EQ(ClassesValue(kVersionKey + "\\0\\win32"), "C:\\neutral.tlb");

    const GUID& guid = library.attributes.guid;
    // Removes only the 407 locale; the version key stays because locale 0 is still under it, and a
    // repeat finds nothing to remove.
    EXPECT_EQ(UnRegisterTypeLib(guid, 2, 5, 0x407, SYS_WIN32), S_OK);
    EXPECT_EQ(ClassesValue(kVersionKey + "\\407"), "<missing>");
    EXPECT_EQ(ClassesValue(kVersionKey + "\\0\\win32"), "C:\\neutral.tlb");
    EXPECT_EQ(UnRegisterTypeLib(guid, 2, 5, 0x407, SYS_WIN32), TYPE_E_LIBNOTREGISTERED);

    // Removing the last locale takes the whole GUID key with it.
    EXPECT_EQ(UnRegisterTypeLib(guid, 2, 5, 0, SYS_WIN32), S_OK);
    EXPECT_EQ(ClassesValue("TypeLib\\{5B1E2A30-8C4D-4E7F-9A21-3C5D7E9F1A2B}"), "<missing>");
    // An empty library path is rejected.
    EXPECT_EQ(RegisterTypeLib(library, "", ""), E_INVALIDARG);
  }
}

}  // namespace
