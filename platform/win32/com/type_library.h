#pragma once
// Type libraries: reading a library's own header (LoadTypeLib) and the
// registration Windows writes for it under HKEY_CLASSES_ROOT\TypeLib
// (RegisterTypeLib, UnRegisterTypeLib).
//
// A type library file is read in the MSFT format that MIDL and widl write:
// its header gives the library's GUID, version, locale, target system and
// flags, and indexes into the file's GUID, name and string tables give the
// library's name, help string and help file name. Only the library as a whole
// is read; its type descriptions are not.
//
// Registration writes, for the library {GUID} version major.minor (both in
// hex) and locale LCID (hex):
//   TypeLib\{GUID}\major.minor               (default) = the help string, else the name
//   TypeLib\{GUID}\major.minor\LCID\win32    (default) = the file's full path
//                                            ("win16", "win64", "mac" by target system)
//   TypeLib\{GUID}\major.minor\FLAGS         (default) = the library flags, decimal
//   TypeLib\{GUID}\major.minor\HELPDIR       (default) = the help folder given

#include <array>
#include <cstdint>
#include <string>

#include "win32/shell/hresult.h"

namespace win32 {

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    std::array<uint8_t, 8> Data4{};
    bool operator==(const GUID&) const = default;
};

// "{5B1E2A30-8C4D-4E7F-9A21-3C5D7E9F1A2B}", upper-case hex as the registry
// shows GUIDs.
std::string GuidToString(const GUID& guid);

enum SYSKIND : uint32_t { SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3 };

// Library flags.
enum : uint16_t { LIBFLAG_FRESTRICTED = 0x1, LIBFLAG_FCONTROL = 0x2, LIBFLAG_FHIDDEN = 0x4, LIBFLAG_FHASDISKIMAGE = 0x8 };

struct TLIBATTR {
    GUID guid;
    uint32_t lcid = 0;
    SYSKIND syskind = SYS_WIN32;
    uint16_t wMajorVerNum = 0;
    uint16_t wMinorVerNum = 0;
    uint16_t wLibFlags = 0;
};

// What a loaded type library tells about itself as a whole (its attributes
// and the documentation of index -1).
struct TypeLibrary {
    TLIBATTR attributes;
    std::string name;
    std::string docString;
    std::string helpFile;
    uint32_t helpContext = 0;
};

inline constexpr HRESULT TYPE_E_REGISTRYACCESS = static_cast<HRESULT>(0x8002801C);
inline constexpr HRESULT TYPE_E_INVDATAREAD = static_cast<HRESULT>(0x80028018);
inline constexpr HRESULT TYPE_E_LIBNOTREGISTERED = static_cast<HRESULT>(0x8002801D);
inline constexpr HRESULT TYPE_E_CANTLOADLIBRARY = static_cast<HRESULT>(0x80029C4A);

// Reads the type library file `file` (a Windows path). TYPE_E_CANTLOADLIBRARY
// for a file that is missing or not a type library, TYPE_E_INVDATAREAD for a
// type library whose tables point outside the file.
HRESULT LoadTypeLib(const std::string& file, TypeLibrary& library);

// Writes the registration of `library` loaded from `fullPath` with the help
// folder `helpDir`. TYPE_E_REGISTRYACCESS when a key or value cannot be
// written; E_INVALIDARG for an empty path.
HRESULT RegisterTypeLib(const TypeLibrary& library, const std::string& fullPath, const std::string& helpDir);

// Removes what RegisterTypeLib wrote for that library version, locale and
// target system: the path key, the locale key when it is left empty, and the
// version key with FLAGS and HELPDIR (and the GUID key when nothing else is
// left) when no other locale remains. TYPE_E_LIBNOTREGISTERED when the path
// key is missing.
HRESULT UnRegisterTypeLib(const GUID& guid, uint16_t major, uint16_t minor, uint32_t lcid, SYSKIND syskind);

}  // namespace win32
