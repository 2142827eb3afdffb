// hcrtf.exe -x PROJECT.qhp: the help compiler Quillery starts. The compiler
// itself is the library beside it (hwdll.dll, help_compiler.h).

#include <iostream>
#include <string>
#include <vector>

#include "help_compiler.h"

int main(int argc, char** argv) { return RunHelpCompiler(std::vector<std::string>(argv + 1, argv + argc), std::cerr); }
