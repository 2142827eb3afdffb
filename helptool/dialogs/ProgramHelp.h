#pragma once
// The program's own help.

#include <string>

#include "vcl/forms/application.h"

// "&Help File": the help file `helpFile` (a Windows path) at the topic
// "Overview", through the application's help viewer (which tells the user
// when none is configured).
void OpenProgramHelp(const std::string& helpFile);

// The program's help viewer: the machine's viewer for help files, started
// by the shell's "open" on the help file (on this machine Wine's winhlp32,
// once the machine's viewer is registered for ".hlp"). Tells the user what
// is missing when the help file does not exist or no viewer is registered.
bool ShowHelpWithMachineViewer(const THelpRequest& request);
