#pragma once
// "Make The Help File" without a window: checks that the project can be
// built, writes the topic file, the contents file and the help project
// next to the project file, named after the help file name, starts the help
// compiler and reports the result. The main window (from the project in
// memory) and quillery-make (from the pages of the project file, see
// BuildPages.h) both run this one build, so that both write the same bytes;
// every message goes to `messages` in order.
//
// Once the help file name and the project file name are known to be set,
// the page shown in the editor is committed (THelpProject::CommitAndShow)
// and the build reads the project as it is in memory. A file that cannot
// be created or written raises EInOutError and ends the build there; the
// files already written stay. The build changes nothing of the project.

#include <cstdint>
#include <string>

class IBuildMessages;
class TBuildPages;
class TGlobals;
class THelpProject;

enum class TMakeResult {
    NotRun,     // the help file name is missing or a path (HelpFileNameFault),
                // or the project file name is missing
    Succeeded,  // "The file was created successfully."
    HadErrors,  // "The file had errors and was not created successfully."
};

struct TMakeOptions {
    bool StartCompiler = true;
    // Waits for the compiler to end (a batch build); the window does not.
    bool WaitForCompiler = false;
    // The folder of the running tool, which holds Tools\hcrtf.exe.
    std::string ProgramFolder;
    // The window that asks for the compiler, or null.
    void* Owner = nullptr;
};

// The path of a generated file: the project file's folder, the help file
// name and `extension` (".qrt", ".cnt", ".qhp").
std::string HelpBuildFileName(const TGlobals& globals, const std::string& extension);

// The compiler run of a build that waited for it.
struct TCompilerOutcome {
    bool Ran = false;       // started and waited for
    uint32_t ExitCode = 0;  // 0: the compiler found the sources sound
    std::string ReportPath;  // its report, HelpCompilerReportPath
};

// `outcome`, when given, receives the compiler run of a build that waited.
TMakeResult MakeHelpFile(THelpProject& project, IBuildMessages& messages, const TMakeOptions& options,
                         TCompilerOutcome* outcome = nullptr);

// The same build of pages that are not held in a project (quillery-make
// reads them from the project file, a run at a time), `globals` being the
// project-wide values and contents read before them. Every page is read
// once before the first file is created, so that a damaged project file
// stops the build before anything is written (with the pages' EInOutError).
TMakeResult MakeHelpFile(const TGlobals& globals, TBuildPages& pages, IBuildMessages& messages,
                         const TMakeOptions& options, TCompilerOutcome* outcome = nullptr);
