// Help project files (.qpx), read into a project as the help tool opens
// them.

#include "model/HelpProject.h"
#include "model/ProjectFile.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::InputFile(data, size);
    THelpProject project;
    try {
        ReadProjectFile(project, path);
    } catch (const EInOutError&) {
        // a file that ends early or holds a malformed number
    }
    return 0;
}
