/*
 * Compiles a help project into a help file and writes a report of the run. CompileHelpProject
 * reads the sources and checks that there is something to write. It then builds the internal files
 * in HelpFileBytes and replaces the help file through TSafeFileWriter, adding every problem found
 * along the way to the sources' error list. CompileReport turns the result into text, which
 * RunHelpCompiler writes next to the project as a .log file. The exit code tells whether a file
 * was written and whether errors occurred.
 */
#include "help_compiler.h"

#include <ctime>
#include <map>

#include "file_system.h"
#include "font_file.h"
#include "index_files.h"
#include "picture_file.h"
#include "system_file.h"
#include "topic_file.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/file_name_parts.h"
#include "win32/codepage.h"
#include "vcl/files/files.h"
#include "win32/path_arguments.h"
#include "win32/paths.h"

namespace {

// Pictures are stored once each, as |bm0, |bm1, ... in the order of first use.
class PictureFiles {
public:
    PictureFiles(const std::string& folder, hlp::THelpFileSystem& files, std::vector<std::string>& errors)
        : folder_(folder), files_(files), errors_(errors) {}

    int Number(const std::string& name) {
        const std::string path = FromFolder(folder_, name);
        // Keyed by the upper-cased path, so names differing only in case share a number. The entry
        // goes in as -1 before any check, so a picture that fails is tried and reported only once.
        const auto [at, added] = numbers_.emplace(AnsiUpperCase(path), -1);
        if (!added) return at->second;
        const auto resolved = win32::ResolveExisting(path);
        // A missing file or a folder gets -1 without an error being added here.
        if (!resolved || resolved->isDirectory) return -1;  // reported with the sources
        std::string bytes;
        try {
            bytes = ReadWholeFile(path);
        } catch (const EInOutError& error) {
            errors_.push_back(path + ": the bitmap cannot be read (" + error.Message() + ")");
            return -1;
        }
        std::string problem;
        auto picture = hlp::PictureFileBytes(bytes, problem);
        if (!picture) {
            errors_.push_back(path + ": the bitmap cannot be used: " + problem);
            return -1;
        }
        // Numbers advance only for pictures that were stored, so the |bm names have no gaps.
        at->second = next_++;
        files_.Add("|bm" + std::to_string(at->second), std::move(*picture));
        return at->second;
    }

private:
    std::string folder_;
    hlp::THelpFileSystem& files_;
    std::vector<std::string>& errors_;
    std::map<std::string, int> numbers_;
    int next_ = 0;
};

std::string HelpFileBytes(THelpSources& sources, const std::string& folder) {
    hlp::THelpFileSystem files;
    PictureFiles pictures(folder, files, sources.Errors);
    hlp::TFontTable fonts;
    const hlp::TTopicLayout layout =
        hlp::WriteTopicFile(sources.topics, fonts, [&](const std::string& name) { return pictures.Number(name); });
    hlp::TIndexFiles indexes = hlp::BuildIndexFiles(sources.topics, layout.topicOffsets);
    // Index problems are reported against the help project.
    for (const std::string& problem : indexes.problems) sources.Errors.push_back(sources.helpProjectPath + ": " + problem);

    const hlp::THelpProjectFile& project = sources.project;
    hlp::TSystemInfo system;
    // With no title, the help file's name without its extension is used: App.hlp gives App.
    system.title = !project.title.empty() ? project.title : ChangeFileExt(ExtractFileName(project.helpFile), "");
    system.contentsFile = ExtractFileName(project.contents);
    // The contents topic is the first topic; CompileHelpProject returns before this when there is
    // no topic.
    system.contentsTopic = layout.topicOffsets.front();
    for (const hlp::TWindowDefinition& window : project.windows)
        if (window.name == "main") system.window = window;
    system.time = static_cast<uint32_t>(std::time(nullptr));
    system.compressed = layout.compressed;

    files.Add("|SYSTEM", hlp::SystemFileBytes(system));
    files.Add("|TOPIC", layout.bytes);
    files.Add("|FONT", fonts.Bytes());
    files.Add("|CONTEXT", std::move(indexes.context));
    files.Add("|TTLBTREE", std::move(indexes.titles));
    // The three keyword files are added only when the keyword tree is not empty.
    if (!indexes.keywords.empty()) {
        files.Add("|KWBTREE", std::move(indexes.keywords));
        files.Add("|KWDATA", std::move(indexes.keywordData));
        files.Add("|KWMAP", std::move(indexes.keywordMap));
    }
    return files.Bytes();
}

}  // namespace

THelpCompileResult CompileHelpProject(const std::string& helpProjectPath) {
    THelpCompileResult result;
    result.sources = ReadHelpSources(helpProjectPath);
    THelpSources& sources = result.sources;
    const std::string folder = ExtractFilePath(helpProjectPath);
    // Each early return leaves written false with the reason in notWritten, which the report
    // prints.
    if (!sources.projectRead) {
        result.notWritten = "the help project cannot be read";
        return result;
    }
    if (sources.project.helpFile.empty()) {
        result.notWritten = "the help project names no help file";
        return result;
    }
    result.helpFile = FromFolder(folder, sources.project.helpFile);
    if (sources.topics.empty()) {
        result.notWritten = "there is no topic to compile";
        sources.Errors.push_back(helpProjectPath + ": the sources hold no topic");
        return result;
    }
    // All bytes are built before the target file is touched.
    const std::string bytes = HelpFileBytes(sources, folder);
    try {
        // A failure leaves an earlier help file as it was.
        TSafeFileWriter file(result.helpFile);
        file.Write(bytes);
        file.Commit();
    } catch (const EInOutError& error) {
        result.notWritten = "it cannot be written (" + error.Message() + ")";
        sources.Errors.push_back(result.helpFile + ": the help file cannot be written (" + error.Message() + ")");
        return result;
    }
    result.written = true;
    result.size = static_cast<uint32_t>(bytes.size());
    return result;
}

std::string CompileReport(const THelpCompileResult& result) {
    const THelpSources& sources = result.sources;
    std::string text = "Help compiler: " + sources.helpProjectPath + "\r\n";
    for (const std::string& file : sources.Checked) text += "Read " + file + "\r\n";
    // Singular or plural by the count: 1 topic, 2 topics.
    text += std::to_string(sources.topics.size()) + (sources.topics.size() == 1 ? " topic\r\n" : " topics\r\n");
    for (const std::string& error : sources.Errors) text += "Error: " + error + "\r\n";
    text += std::to_string(sources.Errors.size()) + (sources.Errors.size() == 1 ? " error" : " errors") + "\r\n";
    if (result.written)
        text += "Wrote " + result.helpFile + " (" + std::to_string(result.size) + " bytes)\r\n";
    else
        text += "No help file was written: " + result.notWritten + ".\r\n";
    return text;
}

int RunHelpCompiler(const std::vector<std::string>& arguments, std::ostream& errors) {
    // Exactly two arguments are accepted, -x in either case and the project path; anything else
    // prints the usage and returns 2.
    if (arguments.size() != 2 || (arguments[0] != "-x" && arguments[0] != "-X")) {
        errors << "usage: hcrtf.exe -x PROJECT.qhp" << std::endl;
        return 2;
    }
    // The command line comes in the host's UTF-8; the machine's names are
    // ANSI bytes of its code page.
    bool lost = false;
    // The converted name is not kept; only whether characters were lost matters here.
    win32::Utf8ToAnsi(arguments[1], win32::CP_ACP, &lost);
    if (lost) {
        errors << "hcrtf.exe: the name " << arguments[1] << " has characters that the machine's code page ("
               << win32::GetACP() << ") cannot hold; move the help project to a folder whose name it can hold"
               << std::endl;
        return 2;
    }
    const std::string helpProject = win32::PathArgument(arguments[1]);
    const THelpCompileResult result = CompileHelpProject(helpProject);
    // The report goes beside the project: help.qhp gives help.log.
    const std::string log = ChangeFileExt(helpProject, ".log");
    try {
        WriteWholeFile(log, CompileReport(result));
    } catch (const EInOutError& error) {
        // A report that cannot be written is only told on the stream; the exit code still follows
        // the compile.
        errors << "hcrtf.exe: cannot write the report " << win32::AnsiToUtf8(log) << " ("
               << win32::AnsiToUtf8(error.Message()) << ")" << std::endl;
    }
    // 2 when no help file was written, 1 when one was written but errors were found, 0 otherwise.
    if (!result.written) return 2;
    return result.sources.Errors.empty() ? 0 : 1;
}
