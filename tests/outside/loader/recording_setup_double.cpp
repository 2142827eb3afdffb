// Test double of the setup program: started by the loader, it records how
// it was started and ends with the exit code it was asked for.
//
// It writes C:\setup-double.txt (CR LF lines): its own path, its current
// folder, then "arg " + each argument, then "file " + each file of its own
// folder. An argument "/exit=N" makes it exit with N, else 0.

#include <cstdlib>
#include <string>
#include <vector>

#include "vcl/files/file_routines.h"
#include "vcl/files/search.h"
#include "win32/codepage.h"
#include "win32/files.h"
#include "win32/module.h"

int main(int argc, char** argv) {
    std::string record = win32::GetModuleFileName() + "\r\n" + GetCurrentDir() + "\r\n";
    int exitCode = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = win32::Utf8ToAnsi(argv[i]);
        record += "arg " + argument + "\r\n";
        if (argument.rfind("/exit=", 0) == 0) exitCode = std::atoi(argument.c_str() + 6);
    }
    TSearchRec found;
    if (FindFirst(win32::GetProgramDirectory() + "\\*", faAnyFile, found) == 0) {
        do {
            if (!(found.Attr & faDirectory)) record += "file " + found.Name + "\r\n";
        } while (FindNext(found) == 0);
        FindClose(found);
    }
    const win32::HANDLE file =
        win32::CreateFile("C:\\setup-double.txt", win32::GENERIC_WRITE, 0, nullptr, win32::CREATE_ALWAYS, 0, nullptr);
    if (file == win32::INVALID_HANDLE_VALUE) return 99;
    uint32_t written = 0;
    win32::WriteFile(file, record.data(), static_cast<uint32_t>(record.size()), &written, nullptr);
    win32::CloseHandle(file);
    return exitCode;
}
