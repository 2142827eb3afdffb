// ActiveX self-registration of an installed file: a library's
// DllRegisterServer, a server program run with "/REGSERVER", a type
// library's entries; and whether a source file asks for it.

#include <vector>

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/convert.h"
#include "vcl/system/strutils.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/ole_errors.h"
#include "win32/com/ole_initialize.h"
#include "win32/com/type_library.h"
#include "win32/errors.h"
#include "win32/module.h"
#include "win32/process/processes.h"
#include "win32/process/show_commands.h"
#include "win32/scoped_handle.h"
#include "win32/version/version_info.h"

namespace {

// Runs `work` with the current directory changed to `folder` (a failed
// change is ignored) and changes it back afterwards.
template <class Work>
void InFolder(const std::string& folder, Work work) {
    // The previous folder is read before the change so that both exits, normal and by exception,
    // restore it. A registration error therefore never leaves the process in the destination
    // folder.
    const std::string previous = GetCurrentDir();
    SetCurrentDir(folder);
    try {
        work();
    } catch (...) {
        SetCurrentDir(previous);
        throw;
    }
    SetCurrentDir(previous);
}

}  // namespace

// Blank or whitespace-only paths are caught by Trim before FileExists is asked. A path naming no
// existing file raises the same blank-destination error, so none of the three registrations ever
// runs against a file that is not there.
void TCustomInstallFile::CheckDestinationFile() {
    const std::string destination = DestinationPath();
    if (Trim(destination).empty() || !FileExists(destination)) RaiseBlankDestination();
}

void TCustomInstallFile::RegisterActiveX() {
    // The extension is compared in upper case, so "Server.exe" and "SERVER.EXE" both take the
    // program path. Any other extension, including none, is treated as a library with
    // DllRegisterServer.
    const std::string extension = AnsiUpperCase(ExtractFileExt(FileName()));
    if (extension == ".EXE")
        RegisterActiveXEXE();
    else if (extension == ".TLB")
        RegisterTypeLibrary();
    else
        RegisterActiveXDLL();
}

void TCustomInstallFile::RegisterActiveXEXE() {
    CheckDestinationFile();
    const std::string path = DestinationPath();
    InFolder(GetDestPath(), [&] {
        win32::STARTUPINFO startup;
        // STARTF_USESHOWWINDOW makes wShowWindow take effect, so SW_HIDE keeps the server's main
        // window hidden while it registers.
        startup.dwFlags = win32::STARTF_USESHOWWINDOW;
        startup.wShowWindow = win32::SW_HIDE;
        win32::PROCESS_INFORMATION process;
        // The path is quoted so that a destination folder containing spaces is not split into
        // several arguments. A failed start raises the system message for GetLastError.
        if (!win32::CreateProcess("", "\"" + path + "\" /REGSERVER", nullptr, nullptr, false, 0, nullptr, "", startup,
                                  process))
            throw Exception(win32::SystemErrorMessage(win32::GetLastError()));
        // The scoped handles close both handles on return or exception. The wait has no timeout,
        // so a server that never exits holds up the install.
        const win32::ScopedHandle processHandle(process.hProcess), threadHandle(process.hThread);
        // The server has registered itself once it ends.
        win32::WaitForSingleObject(processHandle.Get(), win32::INFINITE);
    });
}

bool TCustomInstallFile::IsOLESelfRegister() {
    const std::string source = SourcePath();
    uint32_t handle = 0;
    // A size of 0 means the source has no version resource (or cannot be read), and the answer is
    // false.
    const uint32_t size = win32::GetFileVersionInfoSize(source, &handle);
    if (size == 0) return false;
    std::vector<uint8_t> data(size);
    if (!win32::GetFileVersionInfo(source, handle, size, data.data())) return false;
    const void* value = nullptr;
    uint32_t length = 0;
    // Translation holds pairs of 16-bit language and code page. Fewer than 4 bytes means not even
    // one pair, and only the first pair is used.
    if (!win32::VerQueryValue(data.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4) return false;
    const auto* translation = static_cast<const uint8_t*>(value);
    // Each value is built from two little-endian bytes and padded to four hex digits: bytes 09 04
    // B0 04 give the key "\StringFileInfo\040904B0\OLESelfRegister".
    const uint32_t language = translation[0] | (translation[1] << 8);
    const uint32_t codePage = translation[2] | (translation[3] << 8);
    // Only the presence of the entry is tested; its text is never read.
    return win32::VerQueryValue(data.data(),
                                "\\StringFileInfo\\" + IntToHex(language, 4) + IntToHex(codePage, 4) +
                                    "\\OLESelfRegister",
                                &value, &length);
}

// OLE is initialised around the call and the library freed afterwards,
// whatever happens.
void TCustomInstallFile::RegisterActiveXDLL() {
    CheckDestinationFile();
    const std::string path = DestinationPath();
    InFolder(GetDestPath(), [&] {
        win32::OleInitialize(nullptr);
        try {
            // The library is loaded by its full destination path, and the error message carries
            // GetLastError from the failed load.
            const win32::HMODULE library = win32::LoadLibrary(path);
            if (library == nullptr)
                throw IECustomInstallFile(
                    "Could not register the ActiveX component, %s, because the LoadLibrary(%s) procedure returned a "
                    "value of 0. The file component is %s. The following value is the value of the GetLastError "
                    "function: %d",
                    {path, path, Name(), static_cast<int64_t>(win32::GetLastError())});
            // The inner try frees the library on every exit, and the outer one uninitialises OLE.
            // This keeps the order the same on both paths: the library is freed first, then OLE is
            // shut down.
            try {
                using RegisterServer = int32_t (*)();
                const auto registerServer =
                    reinterpret_cast<RegisterServer>(win32::GetProcAddress(library, "DllRegisterServer"));
                if (registerServer == nullptr)
                    throw IECustomInstallFile(
                        "Could not register the ActiveX component, %s, because the DllRegisterServer function could "
                        "not be found. The file component is %s. The following value is the value of the "
                        "GetLastError function: %d",
                        {path, Name(), static_cast<int64_t>(win32::GetLastError())});
                // Any non-zero result counts as failure, positive values too.
                if (const int32_t result = registerServer(); result != 0)
                    throw IECustomInstallFile(
                        "Could not register the ActiveX component, %s, because the DllRegisterServer function "
                        "returned a value of %d. The file component is %s",
                        {path, static_cast<int64_t>(result), Name()});
            } catch (...) {
                win32::FreeLibrary(library);
                throw;
            }
            win32::FreeLibrary(library);
        } catch (...) {
            win32::OleUninitialize();
            throw;
        }
        win32::OleUninitialize();
    });
}

// Registers the library with the folder of its own help file as its help
// folder; a failed call raises the system's error for it.
void TCustomInstallFile::RegisterTypeLibrary() {
    CheckDestinationFile();
    const std::string path = DestinationPath();
    InFolder(GetDestPath(), [&] {
        win32::TypeLibrary library;
        // OleCheck raises on a failing HRESULT from either call. A type library without a help
        // file gives a blank help folder.
        OleCheck(win32::LoadTypeLib(path, library));
        OleCheck(win32::RegisterTypeLib(library, path, ExtractFileDir(library.helpFile)));
    });
}
