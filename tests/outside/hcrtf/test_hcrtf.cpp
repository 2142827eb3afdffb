// The help compiler, run as a real process on sources that the help build
// wrote and on sources broken by hand: the help file and the report.

#include <gtest/gtest.h>

#include <filesystem>

#include "helpsource/BuildMessages.h"
#include "helpsource/MakeHelpFile.h"
#include "model/HelpProject.h"
#include "model/LinkObject.h"
#include "model/PageObject.h"
#include "model/TOCObject.h"
#include "outside/hcrtf/program_run.h"
#include "test_support/fresh_machine.h"

using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

namespace {

// Swallows every message, so MakeHelpFile can run without a visible report; the tests judge it by
// its result alone.
class NoMessages : public IBuildMessages {
public:
    void Show(const std::string&) override {}
};

// Each test gets a fresh machine and the sources the constructor writes under "C:\Help Proj".
// folder_ holds the folder of the latest MakeSources call, and Source, Log and Compile all follow
// it, so a test that calls MakeSources again moves them all.
class HcrtfTest : public ::testing::Test {
protected:
    // Sources of a small sound project: two topics, a jump, a popup, a
    // picture that exists and two contents entries.
    HcrtfTest() { MakeSources("C:\\Help Proj"); }

    // Writes the sources through MakeHelpFile into `folder`. The later tests read guide.qrt,
    // guide.cnt and guide.qhp there and break them by hand.
    void MakeSources(const std::string& folder) {
        folder_ = folder;
        // The folder must exist before the copy, because copy_file does not create parent folders.
        std::filesystem::create_directories(machine.HostPath(folder));
        // art.bmp is really there, so the picture mark resolves. overwrite_existing keeps a second
        // call on the same folder from failing.
        std::filesystem::copy_file(std::string(QUILLERY_TEST_DIR) + "/../../../examples/sample.bmp",
                                   machine.HostPath(folder + "\\art.bmp"),
                                   std::filesystem::copy_options::overwrite_existing);
        THelpProject project;
        project.Globals.HelpFileName = "guide";
        project.Globals.ProjectFileName = folder + "\\guide.qpx";
        const std::string head = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}";
        TPageObject* intro = project.CreatePage("Intro");
        intro->TopicID = "IDH_INTRO";
        // One RTF document: a font table, a colour table whose colour 1 is green, a paragraph with
        // two protected, underlined "##Name##" marks, and a "#art.bmp#" picture mark. The Links
        // entries below give the marks their jump and popup targets.
        for (const char* line : {head.c_str(), "{\\colortbl ;\\red0\\green128\\blue0;}",
                                 "\\pard\\f0 See \\cf1\\ul\\protect ##Jump##\\cf0\\ulnone\\protect0  and "
                                 "\\cf1\\ul\\protect ##Tip##\\cf0\\ulnone\\protect0 \\par",
                                 "\\cf1\\ul\\protect #art.bmp#\\cf0\\ulnone\\protect0\\par", "}"})
            intro->Content.Add(line);
        auto* jump = new TLinkObject("Jump");
        jump->PageName = "More";
        jump->Text = "more";
        intro->Links.AddObject("Jump", jump);
        auto* tip = new TLinkObject("Tip");
        // The page is named "intro" in lower case, yet the broken-source cases expect "{\v
        // IDH_INTRO}" for this popup in guide.qrt. So the page name is matched to "Intro" without
        // regard to case.
        tip->PageName = "intro";
        tip->Text = "a tip";
        tip->Popup = true;
        intro->Links.AddObject("Tip", tip);
        TPageObject* more = project.CreatePage("More");
        more->TopicID = "IDH_MORE";
        more->Content.Add("\\pard More\\par");
        auto* book = new TTocObject("Book", true);
        project.Globals.TocList.AddObject("Book", book);
        auto* topic = new TTocObject("More", false);
        topic->PageName = "More";
        project.Globals.TocList.AddObject("\tMore", topic);
        NoMessages messages;
        TMakeOptions options;
        // With StartCompiler off, MakeHelpFile only writes the sources; each test runs the
        // compiler itself through Compile.
        options.StartCompiler = false;
        EXPECT_EQ(MakeHelpFile(project, messages, options), TMakeResult::Succeeded);
    }

    // Runs the compiler on the help project, named as `argument` (a Windows
    // path in UTF-8 as a command line carries it) or by default by its path.
    testsupport::ToolRun Compile(const std::string& argument = "") const {
        // The argument goes through ShellWord because the default folder name holds a blank. The
        // program runs in the machine's folder, where C: paths resolve.
        return testsupport::RunBuiltProgram(
            "helptool/Tools/hcrtf.exe",
            "-x " + testsupport::ShellWord(argument.empty() ? folder_ + "\\guide.qhp" : argument), machine.Folder());
    }
    // Maps the Windows path of a generated file, for example "C:\Help Proj\guide.qrt", to its
    // place on the host.
    std::filesystem::path Source(const std::string& extension) const {
        return machine.HostPath(folder_ + "\\guide" + extension);
    }
    // The compiler writes its report as guide.log next to the project; the tests search it for
    // lines ending in "\r\n".
    std::string Log() const { return ReadHostFile(Source(".log")); }
    // Replaces the first `from` of a generated source by `to`.
    void Break(const std::string& extension, const std::string& from, const std::string& to) const {
        std::string text = ReadHostFile(Source(extension));
        // Only the first match is replaced. A failed ASSERT_NE returns from Break alone, so the
        // calling test carries on.
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        WriteHostFile(Source(extension), text.replace(at, from.size(), to));
    }

    testsupport::FreshMachine machine;
    std::string folder_;
};

TEST_F(HcrtfTest, SoundSourcesCompileIntoAHelpFile) {
    const testsupport::ToolRun run = Compile();
    EXPECT_EQ(run.exitCode, 0) << run.err << Log();
    // Both pages became topics, and the log has no errors.
    EXPECT_NE(Log().find("2 topics\r\n0 errors\r\n"), std::string::npos) << Log();
    const std::string help = ReadHostFile(Source(".hlp"));
    // The byte count the log reports must equal the size of the .hlp on disk.
    EXPECT_NE(Log().find("Wrote C:\\Help Proj\\guide.hlp (" + std::to_string(help.size()) + " bytes)\r\n"),
              std::string::npos)
        << Log();
    ASSERT_GE(help.size(), 16u);
    // The file must open with the help file system's header bytes, the same ones test_help_files
    // checks.
    EXPECT_EQ(help.substr(0, 4), std::string("\x3F\x5F\x03\x00", 4));
    // Names in the file system directory end in a zero byte, so each name followed by '\0' shows
    // that that internal file was written, including the picture file |bm0.
    for (const char* file : {"|SYSTEM", "|TOPIC", "|FONT", "|CONTEXT", "|TTLBTREE", "|bm0"})
        EXPECT_NE(help.find(std::string(file) + '\0'), std::string::npos) << file;
}

TEST_F(HcrtfTest, ReportsWhatAnAuthorMustMend) {
    // For each case, Break replaces `from` by `to` in the source with `extension`. The compiler
    // must then exit with exitCode and log `error`.
    struct Case {
        const char* what;
        const char* extension;
        std::string from, to;
        std::string error;
        int exitCode;  // 1: the help file is written all the same, 2: it is not
    };
    const Case cases[] = {
        {"unbalanced braces", ".qrt", "{\\v IDH_MORE}", "{\\v IDH_MORE", "unbalanced braces", 1},
        {"text after the document", ".qrt", "\\page\r\n\r\n}\r\n", "\\page\r\n\r\n}\r\n}x", "text after the end", 1},
        {"an undefined jump", ".qrt", "{\\v IDH_MORE}", "{\\v IDH_LESS}",
         "the jump \"more\" in topic IDH_INTRO names the undefined topic ID IDH_LESS", 1},
        {"an undefined popup", ".qrt", "{\\v IDH_INTRO}", "{\\v IDH_OUTRO}",
         "the popup \"a tip\" in topic IDH_INTRO names the undefined topic ID IDH_OUTRO", 1},
        {"a missing bitmap", ".qrt", "art.bmp", "gone.bmp",
         "the bitmap C:\\Help Proj\\gone.bmp in topic IDH_INTRO does not exist", 1},
        {"a duplicate topic ID", ".qrt", "#{\\footnote IDH_MORE}", "#{\\footnote idh_intro}",
         "the topic ID idh_intro is defined more than once (topics IDH_INTRO and idh_intro)", 1},
        {"an undefined contents topic", ".cnt", "=IDH_MORE", "=IDH_GONE",
         "line 3: the topic \"More\" names the undefined topic ID IDH_GONE", 1},
        {"a contents topic without ID", ".cnt", "=IDH_MORE", "=", "line 3: the topic \"More\" has no topic ID", 1},
        {"a malformed contents line", ".cnt", "1 Book", "Book", "line 2: not a contents entry", 1},
        {"no topic file", ".qhp", ".\\guide.qrt", "", "no topic file is named", 2},
        {"a missing topic file", ".qhp", ".\\guide.qrt", ".\\other.qrt", "other.qrt: the topic file cannot be read", 2},
    };
    // The unbroken sources are read once. All three are written back before every case, so the
    // break of one case never leaks into the next.
    const std::string sources[] = {ReadHostFile(Source(".qrt")), ReadHostFile(Source(".cnt")),
                                   ReadHostFile(Source(".qhp"))};
    for (const Case& c : cases) {
        WriteHostFile(Source(".qrt"), sources[0]);
        WriteHostFile(Source(".cnt"), sources[1]);
        WriteHostFile(Source(".qhp"), sources[2]);
        // Removing the old help file lets the exists check below see only this run. remove returns
        // false without throwing when there is nothing to remove.
        std::filesystem::remove(Source(".hlp"));
        Break(c.extension, c.from, c.to);
        const testsupport::ToolRun run = Compile();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_NE(Log().find(c.error), std::string::npos) << c.what << "\n" << Log();
        // Exit code 1 must leave a help file, and 2 must leave none.
        EXPECT_EQ(std::filesystem::exists(Source(".hlp")), c.exitCode == 1) << c.what;
        // The log's closing line tells which of the two happened.
        EXPECT_NE(Log().find(c.exitCode == 1 ? "\r\nWrote " : "\r\nNo help file was written: "), std::string::npos)
            << c.what;
    }
}

TEST_F(HcrtfTest, AHelpFileThatCannotBeWrittenIsReported) {
    // A folder at the help file's path makes the write fail. The compiler must exit with 2, report
    // the error twice, and leave the folder in place.
    std::filesystem::create_directories(Source(".hlp"));  // a folder where the help file should go
    const testsupport::ToolRun run = Compile();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(Log().find("Error: C:\\Help Proj\\guide.hlp: the help file cannot be written ("), std::string::npos) << Log();
    EXPECT_NE(Log().find("No help file was written: it cannot be written ("), std::string::npos) << Log();
    EXPECT_TRUE(std::filesystem::is_directory(Source(".hlp")));
}

TEST_F(HcrtfTest, WithoutAHelpProjectItStopsAtOnce) {
    // Without an argument the compiler stops with 2. For a missing project it stops with 2 too,
    // yet still writes none.log next to where the project should be.
    EXPECT_EQ(testsupport::RunBuiltProgram("helptool/Tools/hcrtf.exe", "", machine.Folder()).exitCode, 2);
    const testsupport::ToolRun missing =
        testsupport::RunBuiltProgram("helptool/Tools/hcrtf.exe", "-x 'C:\\Help Proj\\none.qhp'", machine.Folder());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(ReadHostFile(machine.HostPath("C:\\Help Proj\\none.log")).find("the help project cannot be read"),
              std::string::npos);
}

TEST_F(HcrtfTest, FoldersWhoseNamesAreNotAsciiAndNamesTheCodePageCannotHold) {
    // "\xFC" is u with diaeresis in the machine's code page; the command line carries it in UTF-8.
    MakeSources("C:\\Proj \xFC");
    // The same project is named twice: once as a Windows path in UTF-8 (ü as C3 BC) and once as
    // the host path. Both must compile, and the log must show the name in code page bytes.
    for (const std::string& argument : {std::string("C:\\Proj \xC3\xBC\\guide.qhp"),
                                        (machine.HostPath("C:\\Proj \xFC") / "guide.qhp").string()}) {
        // Removing the log makes each argument's run write its own.
        std::filesystem::remove(Source(".log"));
        const testsupport::ToolRun run = Compile(argument);
        EXPECT_EQ(run.exitCode, 0) << argument << run.err;
        EXPECT_NE(Log().find("Wrote C:\\Proj \xFC\\guide.hlp"), std::string::npos) << Log();
    }
    // A UTF-8 path with characters outside code page 1252 must stop the compiler with 2. The error
    // is read from stderr, because no folder exists to hold a log.
    const testsupport::ToolRun japanese = Compile("C:\\\xE6\x97\xA5\xE6\x9C\xAC\\guide.qhp");
    EXPECT_EQ(japanese.exitCode, 2);
    EXPECT_NE(japanese.err.find("the machine's code page (1252) cannot hold"), std::string::npos) << japanese.err;
}

}  // namespace
