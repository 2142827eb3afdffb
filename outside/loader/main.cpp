// QuorvelLoadProgram.exe, copied to setup.exe by a build: the program the
// user starts. It unpacks the setup program from setup.1 (appended to
// itself, or beside it) into a temporary folder, runs it with the user's
// arguments and returns its exit code (setup_loader.h). Its own failures
// (a damaged setup.exe, no setup.1) are reported on standard error with
// exit code 1.

#include <iostream>
#include <string>
#include <vector>

#include "setup_loader.h"
#include "vcl/system/file_name_parts.h"
#include "win32/codepage.h"
#include "win32/module.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(win32::Utf8ToAnsi(argv[i]));
    const std::string self = win32::GetModuleFileName();
    try {
        return int(RunSetup(self, arguments));
    } catch (const TLoaderError& e) {
        std::cerr << win32::AnsiToUtf8(ExtractFileName(self) + ": " + e.Message) << std::endl;
        return 1;
    }
}
