// quillery-make PROJECT.qpx [--no-compile | --no-wait]: makes the help
// file of a project from the command line, for build pipelines. PROJECT is
// a Windows path of the machine ("C:\My Help\guide.qpx", as a program the
// machine starts gets it) or a host path.
//
// The project is read with the project file reader and built by the same
// build function as the main window's "Make The Help File", so the files
// are byte for byte the window's; it reads the pages from the file as the
// build comes to them and never holds the whole project. Every message the window would show is
// printed on a line of its own, the final one as the window shows it.
// Unlike the window, quillery-make waits for the help compiler and then
// prints the compiler's report (its .log beside the help project);
// --no-wait starts the compiler as the window does and returns at once,
// --no-compile does not start it.
//
// Exit status: 0 after "The file was created successfully." (and, when it
// waited, a compiler that found no errors); 1 after "The file had errors
// and was not created successfully.", or when the compiler found errors;
// 2 when the build could not run (bad arguments, a missing or bad help
// file name, a missing project file name, a file that cannot be read or
// written). A project file that cannot be read is named on standard error
// with the line where reading stopped, as the window names it.

#include <iostream>
#include <string>
#include <vector>

#include "helpsource/BuildMessages.h"
#include "helpsource/BuildPages.h"
#include "helpsource/MakeHelpFile.h"
#include "model/Globals.h"
#include "vcl/files/files.h"
#include "vcl/system/exception.h"
#include "win32/codepage.h"
#include "win32/module.h"
#include "win32/path_arguments.h"

namespace {

constexpr int kSucceeded = 0;
constexpr int kHadErrors = 1;
constexpr int kNotRun = 2;

const char kUsage[] = "usage: quillery-make PROJECT.qpx [--no-compile | --no-wait]";

// The messages as lines of the terminal, which reads UTF-8.
class PrintedMessages : public IBuildMessages {
public:
    void Show(const std::string& message) override { std::cout << win32::AnsiToUtf8(message) << std::endl; }
};

struct Arguments {
    std::string projectFile;  // as given: a Windows path of the machine or a host path
    bool compile = true;
    bool wait = true;
};

bool ParseArguments(const std::vector<std::string>& words, Arguments& arguments) {
    bool haveProject = false;
    for (const std::string& word : words) {
        if (word == "--no-compile") {
            arguments.compile = false;
        } else if (word == "--no-wait") {
            arguments.wait = false;
        } else if (!word.empty() && word[0] != '-' && !haveProject) {
            arguments.projectFile = word;
            haveProject = true;
        } else {
            return false;
        }
    }
    return haveProject;
}

// The compiler's report as terminal lines: UTF-8, each line ending in a
// line feed.
void PrintReport(const std::string& reportPath) {
    std::string report;
    try {
        report = win32::AnsiToUtf8(ReadWholeFile(reportPath));
    } catch (const EInOutError& error) {
        std::cerr << "quillery-make: the help compiler's report " << win32::AnsiToUtf8(reportPath)
                  << " cannot be read: " << win32::AnsiToUtf8(error.Message()) << std::endl;
        return;
    }
    std::string lines;
    lines.reserve(report.size());
    for (size_t i = 0; i < report.size(); ++i)
        if (!(report[i] == '\r' && i + 1 < report.size() && report[i + 1] == '\n')) lines += report[i];
    if (!lines.empty() && lines.back() != '\n') lines += '\n';
    std::cout << lines << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!ParseArguments(std::vector<std::string>(argv + 1, argv + argc), arguments)) {
        std::cerr << kUsage << std::endl;
        return kNotRun;
    }
    try {
        // The project file is read a run of pages at a time, twice (see
        // BuildPages.h): only the values before the pages are kept.
        TGlobals globals;
        const std::string fileName = win32::PathArgument(arguments.projectFile);
        TProjectFilePages pages(fileName, globals);
        globals.ProjectFileName = fileName;

        PrintedMessages messages;
        TMakeOptions options;
        options.StartCompiler = arguments.compile;
        options.WaitForCompiler = arguments.wait;
        options.ProgramFolder = win32::GetProgramDirectory();
        TCompilerOutcome compiler;
        const TMakeResult result = MakeHelpFile(globals, pages, messages, options, &compiler);
        if (compiler.Ran) PrintReport(compiler.ReportPath);
        switch (result) {
        case TMakeResult::Succeeded: return compiler.Ran && compiler.ExitCode != 0 ? kHadErrors : kSucceeded;
        case TMakeResult::HadErrors: return kHadErrors;
        case TMakeResult::NotRun: return kNotRun;
        }
    } catch (const Exception& error) {
        std::cerr << "quillery-make: " << win32::AnsiToUtf8(error.Message()) << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "quillery-make: " << error.what() << std::endl;
    }
    return kNotRun;
}
