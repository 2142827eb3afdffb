/*
 * Tests MakeHelpFile on a fresh host machine: a project, built in memory or read back from its
 * saved project file, becomes a topic file (.qrt), a contents file (.cnt) and a help project
 * (.qhp) beside the project file, named after HelpFileName. Each test checks the bytes of those
 * files, the recorded messages and the TMakeResult. Pages with a bad link and contents topics
 * whose page cannot be found give HadErrors. A help file name or project file name that refuses
 * the build gives NotRun and writes nothing. Builds from TProjectFilePages must match the
 * in-memory build byte for byte and message for message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "helpsource/BuildPages.h"
#include "helpsource/MakeHelpFile.h"
#include "model/Globals.h"
#include "model/PageObject.h"
#include "model/ProjectFile.h"
#include "support_helpsource.h"
#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"
#include "vcl/system/exception.h"

using namespace buildtest;
using testsupport::ReadHostFile;

namespace {

// Last message of a build that ends Succeeded, and of one that ends HadErrors; refused builds and
// builds ended by an exception show neither.
const char kSuccess[] = "The file was created successfully.";
const char kFailure[] = "The file had errors and was not created successfully.";

// Each test starts with C:\Proj created and the project named "guide" at C:\Proj\guide.qpx, so the
// build writes C:\Proj\guide.qrt, .cnt and .qhp; the .qpx itself is only written by the tests that
// save it.
class MakeHelpFileTest : public ::testing::Test {
protected:
    MakeHelpFileTest() {
        std::filesystem::create_directories(machine.HostPath("C:\\Proj"));
        project.Globals.HelpFileName = "guide";
        project.Globals.ProjectFileName = "C:\\Proj\\guide.qpx";
    }

    // The compiler is looked for as Tools\hcrtf.exe under programFolder, so C:\Quillery only
    // matters when startCompiler is true.
    TMakeResult Make(bool startCompiler = false, const std::string& programFolder = "C:\\Quillery") {
        TMakeOptions options;
        options.StartCompiler = startCompiler;
        options.ProgramFolder = programFolder;
        return MakeHelpFile(project, messages, options);
    }

    std::string Generated(const std::string& extension) const {
        return ReadHostFile(machine.HostPath("C:\\Proj\\guide" + extension));
    }
    bool Exists(const std::string& extension) const {
        return std::filesystem::exists(machine.HostPath("C:\\Proj\\guide" + extension));
    }

    testsupport::FreshMachine machine;
    THelpProject project;
    RecordedMessages messages;
};

// With no pages the topic file still holds its header, empty font and colour tables and the \plain
// default line. The contents file holds only its :Base line. The help project's Main window gets
// zero position and the default colours.
TEST_F(MakeHelpFileTest, EmptyProjectWritesTheThreeFilesWholly) {
    EXPECT_EQ(Make(), TMakeResult::Succeeded);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{kSuccess}));
    EXPECT_EQ(Generated(".qrt"), Crlf("{\\rtf1\\ansi\\deff0\n\n{\\fonttbl\n}\n\n{\\colortbl;\n}\n\n\\plain\\fs20\\cf1\n\n}\n"));
    EXPECT_EQ(Generated(".cnt"), ":Base guide.hlp\r\n");
    EXPECT_EQ(Generated(".qhp"), Crlf("[OPTIONS]\nCNT=.\\guide.cnt\nHLP=.\\guide.hlp\n\n[FILES]\n.\\guide.qrt\n"
                                      "[WINDOWS]\nMain=\"\",(0,0,0,0),,(r16777215),(r16777215),\n"));
}

// The two pages' font tables merge into one: Arial first, being Intro's only font, then Times, so
// Details' \f1 is written \f0 and its \f0 \f1. The link's page name "details" finds Details
// although its case differs. Every topic opens with a # footnote holding its topic ID and ends
// with \page.
TEST_F(MakeHelpFileTest, WritesEveryPageAsATopicWithSharedTables) {
    TPageObject& first = AddPage(project, "Intro", "IDH_INTRO", MarkerPage("##More##"));
    AddLink(first, "More", "details", "more");
    AddPage(project, "Details", "IDH_DETAILS",
            {"{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss\\fcharset0 Arial;}}",
             "\\viewkind4\\uc1\\pard\\f1\\fs20 A\\f0 B\\par", "}"});
    // Window values reach Main= as given, a negative left included; colours are written in decimal
    // after r, 0x00FFFF as 65535.
    project.Globals.WindowLeft = -5;
    project.Globals.WindowTop = 10;
    project.Globals.WindowWidth = 640;
    project.Globals.WindowHeight = 480;
    project.Globals.PageColor = 0x00FFFF;
    project.Globals.HeaderColor = 0;
    EXPECT_EQ(Make(), TMakeResult::Succeeded);
    EXPECT_EQ(Generated(".qrt"),
              Crlf("{\\rtf1\\ansi\\deff0\n\n"
                   "{\\fonttbl\n{\\f0\\fswiss\\fcharset0 Arial;}\n{\\f1\\froman Times;}\n}\n\n"
                   "{\\colortbl;\n\\red0\\green0\\blue0;\n\\red0\\green128\\blue0;\n}\n\n"
                   "\\plain\\fs20\\cf1\n\n"
                   "#{\\footnote IDH_INTRO}\n"
                   "\\f0\n\\fs20\nSee \\cf2\n\n\n{\\uldb more}{\\v IDH_DETAILS}\\cf1\n\n\n here\\par\n"
                   "\n\\page\n\n"
                   "#{\\footnote IDH_DETAILS}\n"
                   "\\f0\n\\fs20\nA\\f1\nB\\par\n"
                   "\n\\page\n\n"
                   "}\n"));
    EXPECT_EQ(Generated(".qhp").substr(Generated(".qhp").find("Main=")), "Main=\"\",(-5,10,640,480),,(r65535),(r0),\r\n");
}

// Depth 0 is written as level 1. A group has no "=", and a topic gets "=" and its page's topic ID.
// The page is found ignoring case ("INTRO" finds Intro), and a page with an empty topic ID leaves
// nothing after "=".
TEST_F(MakeHelpFileTest, ContentsHaveLevelsTopicsAndGroups) {
    AddPage(project, "Intro", "IDH_INTRO");
    AddPage(project, "Blank", "");
    AddToc(project, 0, "Getting started", true);
    AddToc(project, 1, "Basics", true);
    AddToc(project, 2, "Welcome", false, "INTRO");
    AddToc(project, 1, "No ID", false, "Blank");
    AddToc(project, 0, "Last", false, "Intro");
    EXPECT_EQ(Make(), TMakeResult::Succeeded);
    EXPECT_EQ(Generated(".cnt"), Crlf(":Base guide.hlp\n1 Getting started\n2 Basics\n3 Welcome=IDH_INTRO\n2 No ID=\n"
                                      "1 Last=IDH_INTRO\n"));
}

// The contents file stops before the topic whose page is missing, so "After" is never written, yet
// the help project is still made.
TEST_F(MakeHelpFileTest, ContentsTopicWithoutItsPageEndsTheContentsAndFailsTheBuild) {
    AddPage(project, "Renamed", "IDH_R");
    AddToc(project, 0, "Book", true);
    AddToc(project, 1, "Old name", false, "Original");
    AddToc(project, 0, "After", false, "Renamed");
    EXPECT_EQ(Make(), TMakeResult::HadErrors);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Error in Table of contents!",
                                                        "Topic linked to page that does not exist.", kFailure}));
    EXPECT_EQ(Generated(".cnt"), Crlf(":Base guide.hlp\n1 Book\n"));
    EXPECT_TRUE(Exists(".qhp"));

    // A topic never given a page fails the same way, even beside a page
    // without a name.
    messages.shown.clear();
    // An empty page name does not match the page without a name; ClearToc drops the entries above
    // so that only "Unset" is checked.
    AddPage(project, "", "IDH_NONAME");
    project.Globals.ClearToc();
    AddToc(project, 0, "Unset", false);
    EXPECT_EQ(Make(), TMakeResult::HadErrors);
    EXPECT_EQ(Generated(".cnt"), ":Base guide.hlp\r\n");
}

// A bad font reports the error and the page but leaves the build Succeeded; only link errors turn
// it to HadErrors. Messages come in page order.
TEST_F(MakeHelpFileTest, PageErrorsAreReportedAndLinkErrorsFailTheBuild) {
    AddPage(project, "Fonts", "", {"{\\fonttbl{\\f0\\fswiss Arial;}}", "\\pard\\f9 x"});
    EXPECT_EQ(Make(), TMakeResult::Succeeded);
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Illegal font found in file.", "Error on page - Fonts", kSuccess}));

    messages.shown.clear();
    TPageObject& linked = AddPage(project, "Linked", "IDH_L", MarkerPage("##Away##"));
    AddLink(linked, "Away", "Deleted page", "away");
    AddPage(project, "After", "IDH_AFTER", {"\\pard after"});
    EXPECT_EQ(Make(), TMakeResult::HadErrors);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Illegal font found in file.", "Error on page - Fonts",
                                                        "Link to invalid page.", "Error on page - Linked", kFailure}));
    EXPECT_NE(Generated(".qrt").find("after\r\n\\page"), std::string::npos) << "the build goes on after a bad page";
}

// Each refusal shows only its own message, and neither the success nor the failure message.
TEST_F(MakeHelpFileTest, RefusesWithoutHelpFileNameOrSavedProjectAndWritesNothing) {
    project.Globals.HelpFileName = "";
    EXPECT_EQ(Make(), TMakeResult::NotRun);
    project.Globals.HelpFileName = "guide";
    project.Globals.ProjectFileName = "";
    EXPECT_EQ(Make(), TMakeResult::NotRun);
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{
                  "You must set the Help File Name for the project before you can make the help file.",
                  "Please save the project before creating the help file."}));
    EXPECT_FALSE(Exists(".qrt"));
}

// A help file name is a base name: one that holds a folder or a drive
// would make the build write its files outside the project's folder.
TEST_F(MakeHelpFileTest, RefusesAHelpFileNameThatIsAPath) {
    // Any name holding a backslash, a slash, a drive colon or ".." anywhere (even "a..b") is
    // refused, while dots and spaces elsewhere are allowed. HelpFileNameFault gives "" for an
    // accepted name and the refusal message otherwise.
    const struct {
        const char* name;
        bool refused;
    } cases[] = {
        {"..\\..\\tmp\\x", true}, {"sub\\guide", true}, {"sub/guide", true}, {"..", true},
        {"C:guide", true},          {"a..b", true},          {"guide", false},    {"my guide.v2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        project.Globals.HelpFileName = c.name;
        const TMakeResult result = Make();
        if (!c.refused) {
            EXPECT_EQ(result, TMakeResult::Succeeded);
            EXPECT_EQ(HelpFileNameFault(c.name), "");
            continue;
        }
        EXPECT_EQ(result, TMakeResult::NotRun);
        EXPECT_EQ(messages.shown, std::vector<std::string>{HelpFileNameFault(c.name)});
        EXPECT_NE(messages.shown.at(0).find(std::string("\"") + c.name + "\" is a path"), std::string::npos);
    }
    // Nothing was written outside the project's folder.
    EXPECT_FALSE(std::filesystem::exists(machine.HostPath("C:\\tmp")));
    EXPECT_FALSE(std::filesystem::exists(machine.HostPath("C:\\Proj\\sub")));
    EXPECT_FALSE(std::filesystem::exists(machine.HostPath("C:\\Proj\\a..b.qrt")));
}

TEST_F(MakeHelpFileTest, CommitsTheShownPageBeforeWriting) {
    AddPage(project, "Shown", "IDH_SHOWN", {"\\pard old"});
    project.ShowPage(0);
    // The build calls the project's OnCommitAndShow handler before writing, so text committed from
    // the shown page's editor, here "\pard edited" over "\pard old", is what the topic file gets.
    project.SetOnCommitAndShow(TNotifyEvent(&project, [this](TObject*) {
        TStringList editor;
        SetLines(editor, {"\\pard edited"});
        project.CommitShownPage(&editor);
    }));
    EXPECT_EQ(Make(), TMakeResult::Succeeded);
    EXPECT_NE(Generated(".qrt").find("edited"), std::string::npos);
}

// C:\Missing folder does not exist, so creating the first file throws EInOutError carrying the
// system error code. MakeHelpFile lets it through without showing any message.
TEST_F(MakeHelpFileTest, AFileThatCannotBeCreatedEndsTheBuildWithTheSystemError) {
    project.Globals.ProjectFileName = "C:\\Missing folder\\guide.qpx";
    try {
        Make();
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode, 3);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A build from the project file, which reads the pages a run at a time on
// each of its two passes, writes the bytes and shows the messages of the
// build of the same project in memory: pages over several runs, tables
// that change from page to page, headers, pages that fail, contents.
TEST_F(MakeHelpFileTest, ABuildFromTheProjectFileIsTheBuildOfTheProjectInMemory) {
    // 600 pages span several of the runs the project file is read in. Pages 9, 220 and 431 (i %
    // 211 == 9) carry ##Gone##, which names no link of theirs, so they fail. Every 50th page from
    // 3 changes the font table, every 7th gets a Tahoma header, and every 100th gets a contents
    // topic named in lower case.
    const int pageCount = 600;
    for (int i = 0; i < pageCount; ++i) {
        std::vector<std::string> content = MarkerPage(i % 211 == 9 ? "##Gone##" : "##Next##");
        if (i % 50 == 3) content[0] = "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Font " + std::to_string(i) + ";}}";
        TPageObject& page = AddPage(project, "Page " + std::to_string(i), "IDH_" + std::to_string(i), content);
        // The last page links back to Page 0, so every link has a page to go to.
        AddLink(page, "Next", "Page " + std::to_string((i + 1) % pageCount), "next");
        if (i % 7 == 0) SetLines(page.Header, {"{\\rtf1{\\fonttbl{\\f0\\fswiss Tahoma;}}", "\\pard\\f0 Head\\par", "}"});
        if (i % 100 == 0) AddToc(project, 0, "Topic " + std::to_string(i), false, "page " + std::to_string(i));
    }
    WriteProjectFile(project, "C:\\Proj\\guide.qpx");
    ASSERT_EQ(Make(), TMakeResult::HadErrors);
    const std::vector<std::string> inMemory = messages.shown;
    const std::string made[] = {Generated(".qrt"), Generated(".cnt"), Generated(".qhp")};
    // Besides the final message, the three failing pages report, so there are more than three
    // messages.
    ASSERT_GT(inMemory.size(), 3u);

    // Removed so that the second build must write all three files anew.
    for (const char* extension : {".qrt", ".cnt", ".qhp"}) std::filesystem::remove(machine.HostPath(std::string("C:\\Proj\\guide") + extension));
    messages.shown.clear();
    TGlobals globals;
    TProjectFilePages pages("C:\\Proj\\guide.qpx", globals);
    // Set after the pages are opened; the build takes its output folder from it.
    globals.ProjectFileName = "C:\\Proj\\guide.qpx";
    EXPECT_EQ(pages.Count(), pageCount);
    TMakeOptions options;
    options.StartCompiler = false;
    EXPECT_EQ(MakeHelpFile(globals, pages, messages, options), TMakeResult::HadErrors);
    // Once the topics are written the file is let go (the compiler may run
    // long): the author can save it again.
    EXPECT_NO_THROW(WriteProjectFile(project, "C:\\Proj\\guide.qpx"));
    EXPECT_EQ(messages.shown, inMemory);
    // EXPECT_TRUE with == reports a mismatch without printing both topic files whole.
    EXPECT_TRUE(Generated(".qrt") == made[0]);
    EXPECT_EQ(Generated(".cnt"), made[1]);
    EXPECT_EQ(Generated(".qhp"), made[2]);
}

// A page the file cannot give stops the build before any file is written,
// the message naming the file and the line.
TEST_F(MakeHelpFileTest, ADamagedPageInTheProjectFileStopsTheBuildBeforeAnyFile) {
    for (int i = 0; i < 300; ++i) AddPage(project, "Page " + std::to_string(i), "IDH_" + std::to_string(i), {"\\pard x"});
    WriteProjectFile(project, "C:\\Proj\\guide.qpx");
    std::string bytes = ReadHostFile(machine.HostPath("C:\\Proj\\guide.qpx"));
    // Counted before the cut, this is the file's last line, which the read error must name.
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    bytes.resize(bytes.size() - 3);  // the last page's picture count
    testsupport::WriteHostFile(machine.HostPath("C:\\Proj\\guide.qpx"), bytes);

    TGlobals globals;
    TProjectFilePages pages("C:\\Proj\\guide.qpx", globals);
    globals.ProjectFileName = "C:\\Proj\\guide.qpx";
    TMakeOptions options;
    options.StartCompiler = false;
    // The damaged page is met before any output is made, so the exception leaves no file and no
    // message.
    try {
        MakeHelpFile(globals, pages, messages, options);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Message(), "C:\\Proj\\guide.qpx, line " + std::to_string(lines) + ": Read beyond end of file");
    }
    EXPECT_TRUE(messages.shown.empty());
    for (const char* extension : {".qrt", ".cnt", ".qhp"}) EXPECT_FALSE(Exists(extension)) << extension;
}

// Both passes read the same file: it is held for the whole build, readable
// by others but not to be replaced.
TEST_F(MakeHelpFileTest, TheProjectFileIsHeldUnchangedBetweenThePasses) {
    // The file holds One only; Two exists in memory alone, so a write that got through would
    // change what the second pass reads.
    AddPage(project, "One", "IDH_ONE", {"\\pard x"});
    WriteProjectFile(project, "C:\\Proj\\guide.qpx");
    AddPage(project, "Two", "IDH_TWO", {"\\pard y"});
    {
        TGlobals globals;
        TProjectFilePages pages("C:\\Proj\\guide.qpx", globals);
        ASSERT_EQ(pages.Read(0, 1).size(), 1u);
        // While the pages object lives, the file cannot be written but can still be read, and it
        // still holds one page.
        EXPECT_THROW(WriteProjectFile(project, "C:\\Proj\\guide.qpx"), EInOutError);
        THelpProject reader;
        ReadProjectFile(reader, "C:\\Proj\\guide.qpx");
        EXPECT_EQ(reader.Pages.Count(), 1);
        const std::span<const TBuildPage> again = pages.Read(0, 1);  // the second pass
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(*again[0].Name, "One");
        EXPECT_EQ(again[0].Page->Content.Strings(0), "\\pard x");
    }
    // Leaving the scope released the file, so it can be written again.
    WriteProjectFile(project, "C:\\Proj\\guide.qpx");  // free again once the build is done
}

// Waits for a file the started compiler writes (it is not waited for).
bool AppearsSoon(const std::filesystem::path& file) {
    // Polls for up to 600 × 50 ms, 30 seconds in all.
    for (int i = 0; i < 600 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::exists(file);
}

TEST_F(MakeHelpFileTest, StartsTheCompilerWithTheQuotedHelpProjectPath) {
    std::filesystem::create_directories(machine.HostPath("C:\\My Help"));
    project.Globals.ProjectFileName = "C:\\My Help\\guide.qpx";
    const std::filesystem::path record = machine.HostPath("C:\\arguments.txt");
    // The script writes each argument in brackets on its own line to a .new file and then renames
    // it, so the record only appears once complete.
    testsupport::WriteHostFile(machine.HostPath("C:\\Quillery\\Tools\\hcrtf.exe"),
                               "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > '" + record.string() + ".new'\n"
                               "mv '" + record.string() + ".new' '" + record.string() + "'\n");
    EXPECT_EQ(Make(true), TMakeResult::Succeeded);
    ASSERT_TRUE(AppearsSoon(record));
    // The help project path with its space arrives as a single argument after -x.
    EXPECT_EQ(ReadHostFile(record), "[-x]\n[C:\\My Help\\guide.qhp]\n");
}

TEST_F(MakeHelpFileTest, ACompilerThatCannotStartFailsTheBuild) {
    // The message names the full path that was tried, programFolder\Tools\hcrtf.exe, and the help
    // project has already been written.
    EXPECT_EQ(Make(true, "C:\\Nowhere"), TMakeResult::HadErrors);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{
                                  "The help compiler could not be started: C:\\Nowhere\\Tools\\hcrtf.exe", kFailure}));
    EXPECT_TRUE(Exists(".qhp"));
}

}  // namespace
