// Test fixture: an ActiveX program (a local server). "/REGSERVER" writes its
// class with the program's own Windows path as LocalServer32 into the
// registry of the machine it runs on; "/UNREGSERVER" removes it. Either may
// be written "-RegServer" and in any case. Exit code 0 when done, 1 when the
// registry refused, 2 for any other command line.

#include <cctype>
#include <string>

#include "win32/machine.h"
#include "win32/module.h"
#include "win32/registry/registry.h"

namespace {

const std::string kClassKey = "CLSID\\{9E4A5C52-AE6F-4091-BC43-5E7F90B13C4D}";

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    win32::CurrentMachine();  // opens the registry of the machine it runs on
    const std::string command = argc == 2 ? Upper(argv[1]) : "";
    if (command == "/REGSERVER" || command == "-REGSERVER") {
        const bool written =
            win32::RegSetValue(win32::HKEY_CLASSES_ROOT, kClassKey, win32::REG_SZ, "Quillery Test Server") ==
                win32::ERROR_SUCCESS &&
            win32::RegSetValue(win32::HKEY_CLASSES_ROOT, kClassKey + "\\LocalServer32", win32::REG_SZ,
                               win32::GetModuleFileName()) == win32::ERROR_SUCCESS;
        return written ? 0 : 1;
    }
    if (command == "/UNREGSERVER" || command == "-UNREGSERVER") {
        win32::RegDeleteKey(win32::HKEY_CLASSES_ROOT, kClassKey + "\\LocalServer32");
        return win32::RegDeleteKey(win32::HKEY_CLASSES_ROOT, kClassKey) == win32::ERROR_SUCCESS ? 0 : 1;
    }
    return 2;
}
