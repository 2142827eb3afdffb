// Loading libraries of the machine: host shared objects under Windows names,
// found the way Windows finds them, counted, and refused with Windows' errors.

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"
#include "win32/directories.h"
#include "win32/errors.h"
#include "win32/module.h"
#include "win32/registry/registry.h"

namespace {

using namespace win32;
using testsupport::FreshMachine;
using testsupport::PlaceBytes;
using testsupport::ReadHostFile;

using RegisterProc = int32_t (*)();

// Copies a host fixture's bytes to a Windows path on the machine. Returns the placed Windows path,
// which later tests compare with GetModuleFileName.
std::string Place(const std::string& hostFile, const std::string& to) { return PlaceBytes(ReadHostFile(hostFile), to); }

// Reads a key's default value under HKEY_CLASSES_ROOT. Any failure becomes the marker <missing>,
// so an absent key cannot pass for an empty value.
std::string ClassesValue(const std::string& key) {
    std::string value;
    if (RegQueryValue(HKEY_CLASSES_ROOT, key, value) != ERROR_SUCCESS) return "<missing>";
    return value;
}

// A Windows PE file, plain text and an empty file all give ERROR_BAD_EXE_FORMAT. A name without an
// extension gets .DLL added, so qtestctl is not found even though a file of exactly that name
// exists.
TEST(LoadLibrary, RefusesWhatIsNotALibraryOfThisMachine) {
    FreshMachine machine("XP");
    Place(WINDOWS_LIBRARY_FIXTURE, "C:\\WINDOWS\\system32\\winlib.dll");
    PlaceBytes("just text, not a program\r\n", "C:\\WINDOWS\\system32\\text.dll");
    PlaceBytes("", "C:\\WINDOWS\\system32\\empty.dll");
    // Placed without an extension, so it is reached only by a name ending in a dot.
    Place(ACTIVEX_CONTROL_FIXTURE, "C:\\WINDOWS\\system32\\qtestctl");
    struct Case {
        std::string name;
        uint32_t error;
    } cases[] = {
        {"C:\\WINDOWS\\system32\\winlib.dll", ERROR_BAD_EXE_FORMAT},  // a Windows PE library
        {"winlib", ERROR_BAD_EXE_FORMAT},                             // the same, found by name
        {"text.dll", ERROR_BAD_EXE_FORMAT},
        {"empty.dll", ERROR_BAD_EXE_FORMAT},
        {"C:\\WINDOWS\\system32\\missing.dll", ERROR_MOD_NOT_FOUND},
        {"C:\\NoSuchFolder\\qtestctl.ocx", ERROR_MOD_NOT_FOUND},
        {"missing.dll", ERROR_MOD_NOT_FOUND},
        {"qtestctl", ERROR_MOD_NOT_FOUND},  // ".DLL" is added: no qtestctl.dll
        {"C:\\WINDOWS\\system32", ERROR_MOD_NOT_FOUND},  // a folder
        {"", ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Cleared first, so a stale error from an earlier case cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(LoadLibrary(c.name), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // A trailing dot stands for no extension: the file without one loads.
    const HMODULE bare = LoadLibrary("QTESTCTL.");
    ASSERT_NE(bare, nullptr);
    // The name comes back in the case the file has, not the caller's QTESTCTL.
    EXPECT_EQ(GetModuleFileName(bare), "C:\\WINDOWS\\system32\\qtestctl");
    EXPECT_TRUE(FreeLibrary(bare));
}

// Different case and a lowercase extension still find QTestCtl.ocx. DllRegisterServer writes the
// CLSID key, its InprocServer32 path and the ProgID into this machine's registry, and
// DllUnregisterServer removes the CLSID and ProgID keys again.
TEST(LoadLibrary, ControlRegistersThroughTheMachinesRegistryAndUnregisters) {
    FreshMachine machine("98");
    const std::string path = Place(ACTIVEX_CONTROL_FIXTURE, "C:\\WINDOWS\\SYSTEM\\QTestCtl.ocx");
    const HMODULE module = LoadLibrary("c:\\windows\\system\\qtestctl.OCX");
    ASSERT_NE(module, nullptr) << GetLastError();
    EXPECT_EQ(GetModuleFileName(module), path);

    const auto registerServer = reinterpret_cast<RegisterProc>(GetProcAddress(module, "DllRegisterServer"));
    const auto unregisterServer = reinterpret_cast<RegisterProc>(GetProcAddress(module, "DllUnregisterServer"));
    ASSERT_NE(registerServer, nullptr);
    ASSERT_NE(unregisterServer, nullptr);
    // An export the control lacks yields null and sets ERROR_PROC_NOT_FOUND.
    EXPECT_EQ(GetProcAddress(module, "DllGetClassObject"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

    const std::string key = "CLSID\\{7C2F3B41-9D5E-4F80-AB32-4D6E8FA02B3C}";
    EXPECT_EQ(registerServer(), 0);
    EXPECT_EQ(ClassesValue(key), "Quillery Test Control");
    EXPECT_EQ(ClassesValue(key + "\\InprocServer32"), path);
    EXPECT_EQ(ClassesValue("QuilleryTest.Control\\CLSID"), "{7C2F3B41-9D5E-4F80-AB32-4D6E8FA02B3C}");

    EXPECT_EQ(unregisterServer(), 0);
    EXPECT_EQ(ClassesValue(key), "<missing>");
    EXPECT_EQ(ClassesValue("QuilleryTest.Control"), "<missing>");
    EXPECT_TRUE(FreeLibrary(module));
}

// A bare name and the full path yield one handle, and each FreeLibrary drops one reference. After
// the second FreeLibrary, calls on the handle fail with ERROR_INVALID_HANDLE; GetModuleFileName
// instead reports ERROR_MOD_NOT_FOUND.
TEST(LoadLibrary, CountsReferencesToTheSameFile) {
    FreshMachine machine("XP");
    const std::string path = Place(ACTIVEX_CONTROL_FIXTURE, "C:\\WINDOWS\\system32\\qtestctl.dll");
    const HMODULE first = LoadLibrary("QTESTCTL");  // found in the system folder, ".DLL" added
    ASSERT_NE(first, nullptr) << GetLastError();
    const HMODULE second = LoadLibrary(path);
    EXPECT_EQ(first, second);

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleFileName(second), path);  // one reference left
    EXPECT_NE(GetProcAddress(second, "DllRegisterServer"), nullptr);
    EXPECT_TRUE(FreeLibrary(second));

    EXPECT_FALSE(FreeLibrary(second));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetProcAddress(second, "DllRegisterServer"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetModuleFileName(second), "");
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

// A library without DllRegisterServer still loads and exposes its other exports. One whose
// DllRegisterServer fails passes the failing code back as it is.
TEST(LoadLibrary, LibrariesWithoutRegistrationOrThatFailIt) {
    FreshMachine machine("2000");
    const HMODULE none = LoadLibrary(Place(ACTIVEX_NO_EXPORT_FIXTURE, "C:\\Program Files\\Test\\plain.dll"));
    ASSERT_NE(none, nullptr) << GetLastError();
    EXPECT_EQ(GetProcAddress(none, "DllRegisterServer"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_NE(GetProcAddress(none, "DllCanUnloadNow"), nullptr);
    EXPECT_TRUE(FreeLibrary(none));

    const HMODULE failing = LoadLibrary(Place(ACTIVEX_FAILING_FIXTURE, "C:\\Program Files\\Test\\failing.ocx"));
    ASSERT_NE(failing, nullptr) << GetLastError();
    const auto registerServer = reinterpret_cast<RegisterProc>(GetProcAddress(failing, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    // The cast lets the negative int32_t result be compared with the unsigned hex constant.
    EXPECT_EQ(static_cast<uint32_t>(registerServer()), 0x80040201u);
    EXPECT_TRUE(FreeLibrary(failing));
}

}  // namespace
