#pragma once
// Starting the help compiler: the shell's "open" of
// <program folder>\Tools\hcrtf.exe with "-x" and the help project's path.
// The window does not wait for it; it reads the three sources next to the
// help project, writes the help file there and its report beside it
// (<help project without extension>.log). A batch build may run it and
// wait for its exit code instead.

#include <cstdint>

#include <string>

// <program folder>\Tools\hcrtf.exe
std::string HelpCompilerPath(const std::string& programFolder);
// "-x " and the help project's path, in double quotes when it holds a
// blank (else the compiler would see the path as several arguments).
std::string HelpCompilerParameters(const std::string& helpProjectPath);

// Starts the compiler for `helpProjectPath`, `owner` being the window that
// asks; true when the shell could start it.
bool StartHelpCompiler(void* owner, const std::string& programFolder, const std::string& helpProjectPath);

// Runs the compiler for `helpProjectPath` and waits for it to end: true
// with its exit code (0 when the sources are sound), false when it could
// not be started.
bool WaitForHelpCompiler(const std::string& programFolder, const std::string& helpProjectPath, uint32_t& exitCode);

// The compiler's report of `helpProjectPath`: its path.
std::string HelpCompilerReportPath(const std::string& helpProjectPath);
