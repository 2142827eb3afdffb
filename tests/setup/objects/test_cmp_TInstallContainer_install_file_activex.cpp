// ActiveX self-registration of installed files with real modules of this
// machine: a control library (DllRegisterServer), a library whose
// registration fails, one without the export, a file that is no library of
// this machine, a server program (/REGSERVER) and a type library compiled by
// widl; the deferral during a run and the registration after a restart.

#include <gtest/gtest.h>

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "outside/machine_tool_process.h"
#include "paths/routines_Registry.h"
#include "support_one_file.h"
#include "test_support/temp_dir.h"
#include "vcl/system/ole_errors.h"
#include "win32/com/ole_initialize.h"
#include "win32/files.h"
#include "win32/module.h"
#include "win32/scoped_handle.h"

namespace {

const std::string kControlClass = "\\CLSID\\{7C2F3B41-9D5E-4F80-AB32-4D6E8FA02B3C}";
const std::string kServerClass = "\\CLSID\\{9E4A5C52-AE6F-4091-BC43-5E7F90B13C4D}";
const std::string kTypeLibrary = "\\TypeLib\\{5B1E2A30-8C4D-4E7F-9A21-3C5D7E9F1A2B}\\2.5";

std::string ClassesValue(const std::string& key) {
    return ReadRegistryString(hkClassesRoot, key, "", "<missing>");
}

// Whether the library at `path` stays loaded by someone else: loaded and
// freed once more, it is still there.
bool StillLoaded(const std::string& path) {
    const win32::HMODULE module = win32::LoadLibrary(path);
    if (module == nullptr) return false;
    win32::FreeLibrary(module);
    return !win32::GetModuleFileName(module).empty();
}

// The message of the exception that installing the tree's file raises
// outside a run ("" when it installs).
std::string InstallError(OneFile& tree) {
    try {
        tree.directory->InstallObjects();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "";
}

TEST(InstallFileActiveX, ALibraryRegistersThroughItsDllRegisterServer) {
    OneFile tree("XP", "qtestctl.ocx", testsupport::ReadHostFile(ACTIVEX_CONTROL_FIXTURE));
    ASSERT_TRUE(tree.file->ActiveX()) << "an .OCX registers itself";
    EXPECT_EQ(InstallError(tree), "");
    const std::string installed = tree.file->DestinationPath();
    EXPECT_EQ(installed, "C:\\WINDOWS\\system32\\qtestctl.ocx") << "a system-wide DLL";
    EXPECT_EQ(ClassesValue(kControlClass + "\\InprocServer32"), installed);
    EXPECT_EQ(ClassesValue("\\QuilleryTest.Control"), "Quillery Test Control");
    EXPECT_EQ(win32::OleInitializeCount(), 0) << "OLE is uninitialised again";
    EXPECT_FALSE(StillLoaded(installed)) << "the library was freed";
}

TEST(InstallFileActiveX, LibrariesThatCannotRegisterSayWhy) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string name;
        std::string message;  // %p is the installed path
    };
    const Case cases[] = {
        {"DllRegisterServer fails", testsupport::ReadHostFile(ACTIVEX_FAILING_FIXTURE), "qfail.ocx",
         "Could not register the ActiveX component, %p, because the DllRegisterServer function returned a value "
         "of -2147220991. The file component is IFqfail"},
        {"no export", testsupport::ReadHostFile(ACTIVEX_NO_EXPORT_FIXTURE), "qplain.ocx",
         "Could not register the ActiveX component, %p, because the DllRegisterServer function could not be "
         "found. The file component is IFqplain. The following value is the value of the GetLastError function: "
         "127"},
        {"a module of another machine", testsupport::ReadHostFile(WINDOWS_LIBRARY_FIXTURE), "qwin.ocx",
         "Could not register the ActiveX component, %p, because the LoadLibrary(%p) procedure returned a value of "
         "0. The file component is IFqwin. The following value is the value of the GetLastError function: 193"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneFile tree("XP", c.name, c.bytes);
        std::string expected = c.message;
        for (std::size_t at; (at = expected.find("%p")) != std::string::npos;)
            expected.replace(at, 2, tree.file->DestinationPath());
        EXPECT_EQ(InstallError(tree), expected);
        EXPECT_EQ(ClassesValue(kControlClass), "<missing>");
        EXPECT_EQ(win32::OleInitializeCount(), 0);
        EXPECT_FALSE(StillLoaded(tree.file->DestinationPath())) << "no library stays loaded";
    }
}

TEST(InstallFileActiveX, AServerProgramRegistersWithREGSERVER) {
    OneFile tree("XP", "qserver.exe", testsupport::ReadHostFile(ACTIVEX_SERVER_FIXTURE));
    tree.file->SetActiveX(true);
    EXPECT_EQ(InstallError(tree), "");
    EXPECT_EQ(ClassesValue(kServerClass + "\\LocalServer32"), tree.file->DestinationPath());
}

TEST(InstallFileActiveX, ATypeLibraryWritesItsEntriesWithItsHelpFolder) {
    OneFile tree("98", "qtypes.tlb", testsupport::ReadHostFile(TYPE_LIBRARY_FIXTURE));
    ASSERT_TRUE(tree.file->ActiveX());
    EXPECT_EQ(InstallError(tree), "");
    EXPECT_EQ(ClassesValue(kTypeLibrary), "Quillery Test Control Library");
    EXPECT_EQ(ClassesValue(kTypeLibrary + "\\407\\win32"), tree.file->DestinationPath());
    EXPECT_EQ(ClassesValue(kTypeLibrary + "\\HELPDIR"), "C:\\Help") << "the folder of the library's help file";
}

TEST(InstallFileActiveX, AFileThatIsNoTypeLibraryGivesTheSystemsError) {
    OneFile tree("XP", "broken.tlb", "not a type library");
    try {
        tree.directory->InstallObjects();
        ADD_FAILURE() << "installed";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(static_cast<uint32_t>(error.ErrorCode()), 0x80029C4Au);
        EXPECT_EQ(error.Message(), "Error loading type library/DLL.");
    }
    EXPECT_EQ(testsupport::MachineFileBytes(tree.file->DestinationPath()), "not a type library") << "installed";
}

// During a run a failed registration waits in the deferred registry, and
// the driver's retry at the end raises the same error.
TEST(InstallFileActiveX, DuringARunAFailedRegistrationIsDeferred) {
    OneFile tree("XP", "qfail.ocx", testsupport::ReadHostFile(ACTIVEX_FAILING_FIXTURE));
    TTestInstall install(&tree.form);
    install.installing = true;
    DeferredRegistrations().Clear();
    EXPECT_EQ(InstallError(tree), "");
    ASSERT_EQ(DeferredRegistrations().Count(), 1);
    EXPECT_EQ(DeferredRegistrations().Items(0), tree.file);
    EXPECT_THROW(DeferredRegistrations().Items(0)->RegisterActiveX(), IECustomInstallFile);
    delete tree.file;
    EXPECT_EQ(DeferredRegistrations().Count(), 0) << "a freed file leaves the registry";
}

// A control in use is replaced at the restart, and registers itself when
// the run completes after it.
TEST(InstallFileActiveX, AControlReplacedAtTheRestartRegistersAfterIt) {
    OneFile tree("XP", "qtestctl.ocx", testsupport::ReadHostFile(ACTIVEX_CONTROL_FIXTURE));
    TTestInstall install(&tree.form);
    const std::string destination = tree.file->DestinationPath();
    testsupport::PlaceBytes("old control", destination);
    {
        const win32::ScopedHandle running(
            win32::CreateFile(destination, win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr));
        tree.directory->InstallObjects();
    }
    ASSERT_TRUE(tree.file->ReplacePending());
    EXPECT_EQ(install.unfinished, (std::vector<std::string>{"IFqtestctl;0"}));
    EXPECT_EQ(ClassesValue(kControlClass), "<missing>") << "not before the restart";
    const testsupport::ToolRun boot =
        testsupport::RunMachineTool(testsupport::MachineOption(tree.machine.Folder()) + "reboot");
    ASSERT_EQ(boot.exitCode, 0) << boot.out << boot.err;
    tree.file->SetDestName("qtestctl.ocx");
    tree.file->CompleteAfterRestart();
    EXPECT_EQ(ClassesValue(kControlClass + "\\InprocServer32"), destination);
}

}  // namespace
