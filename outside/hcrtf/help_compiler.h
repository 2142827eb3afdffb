#pragma once
// The help compiler: reads a help project and its sources (help_sources.h),
// compiles them into a Windows Help 4 file named by the project's HLP= line
// in the project's folder, and writes the report (<help project>.log): the
// files read, the number of topics, one "Error:" line per problem, the
// count of errors, and whether and where the help file was written.
//
// Problems in the sources (an undefined jump, a missing picture) are
// reported and the help file is still written: a jump to an undefined topic
// stays a jump the reader cannot follow, a missing picture is left out. The
// help file is not written when the project or all its topic files cannot
// be read, when there is no topic, or when writing fails.
//
// This is the library the product ships as Tools\hwdll.dll; hcrtf.exe only
// passes its command line to RunHelpCompiler.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "help_sources.h"

struct THelpCompileResult {
    THelpSources sources;
    std::string helpFile;  // the help file's path (empty when the project names none)
    bool written = false;
    uint32_t size = 0;     // bytes written
    std::string notWritten;  // why not, when not written
};

// Compiles the help project `helpProjectPath` (a Windows path).
THelpCompileResult CompileHelpProject(const std::string& helpProjectPath);

// The text of the report, lines ending in CR LF.
std::string CompileReport(const THelpCompileResult& result);

// The program: "-x PROJECT.qhp" (a Windows path, or a host path seen through
// the machine's drives). Writes the help file and the report; messages for
// the user go to `errors`. Exit codes: 0 written without errors, 1 written
// but the report lists errors, 2 not written (or a wrong command line).
int RunHelpCompiler(const std::vector<std::string>& arguments, std::ostream& errors);
