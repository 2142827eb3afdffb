// Help project files (.qpx), read into a project as the help tool opens
// them, then built as "Make The Help File" builds them: the topic file,
// the contents file and the help project, without starting the compiler.

#include "fuzz_input.h"
#include "helpsource/BuildMessages.h"
#include "helpsource/MakeHelpFile.h"
#include "model/HelpProject.h"
#include "model/ProjectFile.h"

namespace {

class IgnoredMessages : public IBuildMessages {
public:
    void Show(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::InputFile(data, size);
    THelpProject project;
    try {
        ReadProjectFile(project, path);
    } catch (const EInOutError&) {
        // a file that ends early or holds a malformed number
        return 0;
    }
    IgnoredMessages messages;
    TMakeOptions options;
    options.StartCompiler = false;
    try {
        MakeHelpFile(project, messages, options);
    } catch (const EInOutError&) {
        // a help file name the machine cannot create a file for
    }
    return 0;
}
