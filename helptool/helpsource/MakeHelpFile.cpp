/*
 * Runs the whole help build. It checks the names, then reads every page once to build the page
 * index and the merged font and colour tables. Next it writes the topic file, the contents file
 * and the help project in that order, and may start the compiler. Errors in links, in the contents
 * or in starting the compiler do not stop later steps. They only turn the final message into the
 * failure message and the result into HadErrors. Both public entry points share the checks and
 * MakeFiles.
 */
#include "helpsource/MakeHelpFile.h"

#include <algorithm>

#include "helpsource/BuildMessages.h"
#include "helpsource/BuildPages.h"
#include "helpsource/ContentsFile.h"
#include "helpsource/HelpCompiler.h"
#include "helpsource/HelpProjectFile.h"
#include "helpsource/MergedTables.h"
#include "helpsource/PageIndex.h"
#include "helpsource/RichTextConverter.h"
#include "helpsource/TopicWriter.h"
#include "model/HelpProject.h"
#include "model/PageObject.h"
#include "vcl/files/files.h"
#include "vcl/system/file_name_parts.h"

std::string HelpBuildFileName(const TGlobals& globals, const std::string& extension) {
    return ExtractFilePath(globals.ProjectFileName) + globals.HelpFileName + extension;
}

namespace {

// Starts the compiler (and waits for it when asked); false when it could
// not be started.
bool RunCompiler(const TMakeOptions& options, const std::string& helpProject, TCompilerOutcome* outcome) {
    // Without waiting, no outcome is filled in, since a shell start gives no exit code.
    if (!options.WaitForCompiler) return StartHelpCompiler(options.Owner, options.ProgramFolder, helpProject);
    uint32_t exitCode = 0;
    if (!WaitForHelpCompiler(options.ProgramFolder, helpProject, exitCode)) return false;
    if (outcome) *outcome = {true, exitCode, HelpCompilerReportPath(helpProject)};
    return true;
}

// Whether the project can be built at all; when not, says why.
bool CanMakeHelpFile(const TGlobals& globals, IBuildMessages& messages) {
    if (globals.HelpFileName.empty()) {
        messages.Show("You must set the Help File Name for the project before you can make the help file.");
        return false;
    }
    // This check comes after the emptiness check, so an unset name gets its own message rather
    // than whatever HelpFileNameFault reports.
    if (const std::string fault = HelpFileNameFault(globals.HelpFileName); !fault.empty()) {
        messages.Show(fault);
        return false;
    }
    if (globals.ProjectFileName.empty()) {
        messages.Show("Please save the project before creating the help file.");
        return false;
    }
    return true;
}

// The build once it can run.
TMakeResult MakeFiles(const TGlobals& globals, TBuildPages& pages, IBuildMessages& messages,
                      const TMakeOptions& options, TCompilerOutcome* outcome) {
    // What every topic needs of the other pages, in one pass over them.
    constexpr int kPagesAtATime = 256;
    TPageIndex index(pages.Count());
    TTableMerger merger;
    // Pages are requested in runs of at most kPagesAtATime. With 600 pages, first takes 0, 256 and
    // 512, so the runs read 256, 256 and 88 pages.
    for (int first = 0; first < pages.Count(); first += kPagesAtATime)
        for (const TBuildPage& page : pages.Read(first, std::min(kPagesAtATime, pages.Count() - first))) {
            index.Add(*page.Name, page.Page->TopicID);
            merger.Add(*page.Page);
        }
    // The index and the tables are complete before any file is opened, so a topic can resolve a
    // link to a page later in the list.
    const TMergedTables tables = merger.Take();
    bool buildErrors = false;

    TTextFileWriter topicFile(HelpBuildFileName(globals, ".qrt"));
    const TTopicContext context{tables, index, messages};
    // A link that leads nowhere breaks the help file, so it counts as an
    // error of the build.
    if (WriteTopicFile(topicFile, pages, context).LinkErrors) buildErrors = true;
    pages.Finish();
    topicFile.Close();

    TTextFileWriter contentsFile(HelpBuildFileName(globals, ".cnt"));
    if (!WriteContentsFile(contentsFile, globals.HelpFileName, globals.TocList, index, messages)) buildErrors = true;
    contentsFile.Close();

    const std::string helpProject = HelpBuildFileName(globals, ".qhp");
    TTextFileWriter projectFile(helpProject);
    WriteHelpProjectFile(projectFile, globals);
    projectFile.Close();

    // With StartCompiler false, only the three sources are written. A failed start is reported
    // with the path that was tried and counts as a build error.
    if (options.StartCompiler && !RunCompiler(options, helpProject, outcome)) {
        messages.Show("The help compiler could not be started: " + HelpCompilerPath(options.ProgramFolder));
        buildErrors = true;
    }

    if (buildErrors) {
        messages.Show("The file had errors and was not created successfully.");
        return TMakeResult::HadErrors;
    }
    messages.Show("The file was created successfully.");
    return TMakeResult::Succeeded;
}

}  // namespace

TMakeResult MakeHelpFile(THelpProject& project, IBuildMessages& messages, const TMakeOptions& options,
                         TCompilerOutcome* outcome) {
    if (!CanMakeHelpFile(project.Globals, messages)) return TMakeResult::NotRun;
    // The editor's page is committed only after the checks pass, so a build that is refused
    // commits nothing.
    project.CommitAndShow();
    TListedPages pages(project.Pages);
    return MakeFiles(project.Globals, pages, messages, options, outcome);
}

TMakeResult MakeHelpFile(const TGlobals& globals, TBuildPages& pages, IBuildMessages& messages,
                         const TMakeOptions& options, TCompilerOutcome* outcome) {
    if (!CanMakeHelpFile(globals, messages)) return TMakeResult::NotRun;
    return MakeFiles(globals, pages, messages, options, outcome);
}
