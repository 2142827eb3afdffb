// The help compiler's three inputs, compiled as hcrtf.exe compiles them:
// the input is the help project, the topic file and the contents file,
// separated by lines "%%%%" (missing parts are empty), written as
// C:\help\guide.qhp, guide.qrt and guide.cnt; the compiler checks them and
// writes guide.hlp and its report.

#include <string_view>

#include "fuzz_input.h"
#include "help_compiler.h"
#include "win32/directories.h"
#include "win32/file_contents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseFreshMachine();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const char* const names[] = {"C:\\help\\guide.qhp", "C:\\help\\guide.qrt", "C:\\help\\guide.cnt"};
    static const bool folder = win32::CreateDirectory("C:\\help", nullptr);
    (void)folder;
    for (const char* name : names) {
        const size_t separator = rest.find("\n%%%%\n");
        const std::string_view part = rest.substr(0, separator);
        if (!win32::WriteWholeFile(name, std::string(part))) std::abort();
        rest = separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 6);
    }
    (void)CompileReport(CompileHelpProject("C:\\help\\guide.qhp"));
    return 0;
}
