// Quillery [PROJECT.qpx]: the help authoring tool. Sets the application
// title, creates the main window (which opens the project named on the
// command line) and runs the message loop.

#include <vector>

#include "dialogs/ProgramHelp.h"
#include "editor/CommandLine.h"
#include "editor/MainUnit.h"
#include "vcl/forms/application.h"
#include "win32/path_arguments.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    // A document the machine's shell opens comes as a Windows path, one a
    // person names on the host as a host path.
    for (int i = 1; i < argc; ++i) arguments.push_back(win32::PathArgument(argv[i]));
    SetProgramArguments(std::move(arguments));

    EnsureQtApplication();
    Application->SetTitle("Tamsel Technologies Quillery");
    Application->SetHelpViewer(ShowHelpWithMachineViewer);
    TfrmMainMenu* frmMainMenu = nullptr;
    Application->CreateForm(frmMainMenu);
    Application->Run();
    return 0;
}
