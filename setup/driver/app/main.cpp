// QuilleryInstall: the setup program. Sets the application title, creates
// the main form (whose declaration is the installation) and runs the message
// loop; the install component does the rest. Without a display it runs
// unattended. Exit code: 0 done (or a restart requested), 1 failed, 2
// cancelled by the user; with -q, 3 when Windows must restart to complete
// the installation.

#include <QtGlobal>
#include <string>
#include <vector>

#include "driver/MainUnit.h"
#include "driver/routines_ApplicationHost.h"
#include "vcl/forms/application.h"
#include "vcl/system/exception.h"
#include "win32/codepage.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(win32::Utf8ToAnsi(argv[i]));
    // Without a display the setup runs unattended (no windows shown).
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // An unattended run (-q) opens no window, on a display or without one.
    for (const std::string& argument : arguments)
        if (argument.size() >= 2 && argument[0] == '-' && (argument[1] == 'q' || argument[1] == 'Q'))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureQtApplication();
    Application->SetTitle("Quillery Install");
    TApplicationInstallHost host(std::move(arguments));
    SetInstallHost(&host);
    TForm1* Form1 = nullptr;
    try {
        Application->CreateForm(Form1);
    } catch (const Exception& e) {
        // A declaration that cannot be read: nothing to run.
        host.ShowException(e);
        SetInstallHost(nullptr);
        return 1;
    }
    Application->Run();
    // The form goes with the install on it, which starts its clean-up then.
    Application->DestroyComponents();
    SetInstallHost(nullptr);
    return host.ExitCode();
}
