#pragma once
// The program's own help.

#include <string>

// "&Help File": the help file `helpFile` (a Windows path) at the topic
// "Overview", through the application's help viewer (which tells the user
// when none is configured).
void OpenProgramHelp(const std::string& helpFile);
