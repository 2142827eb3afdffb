// Wine's help viewer (winhlp32) opens what the compiler writes: the sample
// project, made with quillery-make and compiled, shows its pages (the
// viewer's own trace lists each page it read) in a window with the help
// file's title, and a click on its popup and on its jump shows the popup and
// the other page; a generated project of 500 topics opens with every topic.
// Screenshots go to the build tree (screenshots/winhlp32/).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "helpsource/BuildMessages.h"
#include "helpsource/MakeHelpFile.h"
#include "context_hash.h"
#include "model/HelpProject.h"
#include "model/LinkObject.h"
#include "model/PageObject.h"
#include "outside/hcrtf/program_run.h"
#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"

using testsupport::ReadHostFile;

namespace {

class NoMessages : public IBuildMessages {
public:
    // Drops every build message, so MakeHelpFile below runs without output.
    void Show(const std::string&) override {}
};

bool Installed(const std::string& program) {
    // Uses the shell's `command -v` to look the name up on PATH, with all output discarded. Only
    // exit status 0 counts as installed. The name goes into the command unquoted.
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string WindowsPath(const std::filesystem::path& host) {
    // Wine's Z: drive shows the host's root, so "/tmp/x/Sample.hlp" becomes "Z:\tmp\x\Sample.hlp".
    std::string path = "Z:" + host.string();
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string Hex(int32_t hash) {
    char text[16];
    // Lowercase hex in brackets is the form searched for in the viewer's trace. The cast makes a
    // negative hash print as its 32-bit pattern, so -1 gives "[ffffffff]". At most 8 digits, two
    // brackets and the NUL fit in 16 bytes.
    std::snprintf(text, sizeof text, "[%x]", static_cast<uint32_t>(hash));
    return text;
}

class Winhlp32Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Any missing tool skips the test rather than failing it. GTEST_SKIP in SetUp keeps the
        // test body from running.
        for (const char* tool : {"wine", "wineserver", "Xvfb", "xdotool", "import", "convert", "compare"})
            if (!Installed(tool))
                GTEST_SKIP() << "Wine's help viewer cannot be run here: " << tool
                             << " is missing (scripts/install-deps installs wine, xvfb, xdotool and imagemagick)";
    }

    // Compiles the help project `qhp` (a Windows path of the machine).
    void Compile(const std::string& qhp) {
        const testsupport::ToolRun run =
            testsupport::RunBuiltProgram("helptool/Tools/hcrtf.exe", "-x " + testsupport::ShellWord(qhp), machine.Folder());
        // On failure, prints the log beside the project: the four-character ".qhp" is cut and
        // ".log" added, so "C:\Sample\Sample.qhp" gives "C:\Sample\Sample.log".
        ASSERT_EQ(run.exitCode, 0) << run.err << ReadHostFile(machine.HostPath(qhp.substr(0, qhp.size() - 4) + ".log"));
    }

    // One Wine prefix is made before the suite's first test, and every session of every test uses
    // it.
    static void SetUpTestSuite() { prefix = new testsupport::TempDir(); }
    static void TearDownTestSuite() {
        delete prefix;
        // Reset so that no pointer to the deleted TempDir remains between suites.
        prefix = nullptr;
    }

    // One viewer session on `help`; what it shows goes to `out`. With
    // `viewer`, that program opens the help file.
    testsupport::ToolRun Session(const std::filesystem::path& out, const std::filesystem::path& help,
                                 const std::string& title, bool click, const std::string& viewer = "") {
        // The session script writes its trace, window title and screenshots into `out`, so the
        // folder must exist first.
        std::filesystem::create_directories(out);
        // The environment assignments prefix the command. VIEWER is only set when one is given.
        // timeout stops the session after 500 seconds. The script gets the output folder, the help
        // file as a Z: path, the expected window title, and "click" only when clicking is wanted.
        return testsupport::RunProgramProcess(
            "QUILLERY_MACHINE=" + testsupport::ShellWord(machine.Folder().string()) +
            (viewer.empty() ? "" : " VIEWER=" + testsupport::ShellWord(viewer)) +
            " WINEPREFIX=" + testsupport::ShellWord(prefix->path().string()) +
            " timeout 500 " +
            testsupport::OnOwnDisplay(testsupport::ShellWord(std::string(QUILLERY_TEST_DIR) + "/winhlp32_session.sh") +
                                      " " + testsupport::ShellWord(out.string()) + " " +
                                      testsupport::ShellWord(WindowsPath(help)) + " " + testsupport::ShellWord(title) +
                                      (click ? " click" : "")));
    }

    // The number of pixels two screenshots differ in.
    static long Differ(const std::filesystem::path& a, const std::filesystem::path& b) {
        // ImageMagick's compare with -metric AE prints the count of differing pixels on stderr.
        // The "null:" output throws the difference image away.
        const testsupport::ToolRun run = testsupport::RunProgramProcess(
            "compare -metric AE " + testsupport::ShellWord(a.string()) + " " + testsupport::ShellWord(b.string()) +
            " null:");
        // atol reads the leading number of stderr. Text that is not a number gives 0, which fails
        // the "> 500" checks.
        return std::atol(run.err.c_str());
    }

    testsupport::FreshMachine machine;
    static testsupport::TempDir* prefix;
    const std::filesystem::path shots = std::filesystem::path(QUILLERY_BINARY_DIR) / "screenshots" / "winhlp32";
};

testsupport::TempDir* Winhlp32Test::prefix = nullptr;

TEST_F(Winhlp32Test, QuillerysOwnHelpOpensThroughTheMachinesViewer) {
    const std::filesystem::path help = std::filesystem::path(QUILLERY_BINARY_DIR) / "helptool" / "Help";
    ASSERT_TRUE(std::filesystem::exists(help / "Quillery Help.cnt")) << "the build makes Quillery's help";
    const std::string report = ReadHostFile(help / "Quillery Help.log");
    // The CR LF before "0 errors" keeps a line such as "10 errors" from matching.
    EXPECT_NE(report.find("\r\n0 errors\r\n"), std::string::npos) << report;
    const testsupport::ToolRun shown =
        Session(shots / "own", help / "Quillery Help.hlp", "Quillery Help", false,
                std::string(QUILLERY_BINARY_DIR) + "/outside/winhlp32.exe");
    const std::string trace = ReadHostFile(shots / "own" / "trace.txt");
    ASSERT_EQ(shown.exitCode, 0) << shown.err << trace;
    EXPECT_EQ(ReadHostFile(shots / "own" / "window.txt"), "Quillery Help\n");
    // Page 0 must be the help file's main page; the other pages only need to appear somewhere in
    // the trace.
    for (const char* page : {"Added page[0]: title=\"Quillery Help\"", "title=\"The Main Window\"", "title=\"Glossary\"",
                             "title=\"Make The Help File\""})
        EXPECT_NE(trace.find(page), std::string::npos) << page << "\n" << trace;
}

TEST_F(Winhlp32Test, TheSampleAndFiveHundredTopicsOpenAndTheSampleNavigates) {
    // The sample, as quillery-make makes its sources.
    const std::filesystem::path sample = machine.HostPath("C:\\Sample");
    std::filesystem::create_directories(sample);
    for (const char* file : {"sample.qpx", "sample.bmp"})
        std::filesystem::copy_file(std::string(QUILLERY_TEST_DIR) + "/../../../examples/" + file, sample / file);
    // --no-compile makes only the project sources; Compile then runs hcrtf on Sample.qhp.
    const testsupport::ToolRun make = testsupport::RunBuiltProgram(
        "helptool/quillery-make", testsupport::ShellWord((sample / "sample.qpx").string()) + " --no-compile",
        machine.Folder());
    ASSERT_EQ(make.exitCode, 0) << make.out << make.err;
    Compile("C:\\Sample\\Sample.qhp");

    // 500 topics, each with a jump to the next and keywords.
    THelpProject project;
    project.Globals.HelpFileName = "Big";
    project.Globals.ProjectFileName = "C:\\Big\\big.qpx";
    std::filesystem::create_directories(machine.HostPath("C:\\Big"));
    constexpr int kTopics = 500;
    for (int i = 0; i < kTopics; ++i) {
        TPageObject* page = project.CreatePage("Page " + std::to_string(i));
        page->TopicID = "IDH_" + std::to_string(i);
        page->TopicTitle = "Title " + std::to_string(i);
        page->IndexKeywords = "topic " + std::to_string(i) + ";every topic";
        page->Content.Add("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}");
        // The name between the ## marks is the key under which the "Next" link is added below.
        page->Content.Add("\\pard\\f0 Topic " + std::to_string(i) + " goes on in \\ul\\protect ##Next##\\ulnone\\protect0 .\\par");
        page->Content.Add("}");
        auto* next = new TLinkObject("Next");
        // The modulo wraps the last page, 499, back to page 0, so every jump has an existing
        // target.
        next->PageName = "Page " + std::to_string((i + 1) % kTopics);
        next->Text = "the next topic";
        page->Links.AddObject("Next", next);
    }
    NoMessages messages;
    TMakeOptions options;
    // With the compiler not started, MakeHelpFile only writes Big.qhp and its sources, and Compile
    // builds them.
    options.StartCompiler = false;
    ASSERT_EQ(MakeHelpFile(project, messages, options), TMakeResult::Succeeded);
    Compile("C:\\Big\\Big.qhp");

    // The sample: its window, its pages, the popup and the jump.
    const testsupport::ToolRun shown = Session(shots / "sample", sample / "Sample.hlp", "Sample", true);
    const std::string trace = ReadHostFile(shots / "sample" / "trace.txt");
    ASSERT_EQ(shown.exitCode, 0) << shown.err << trace;
    EXPECT_EQ(ReadHostFile(shots / "sample" / "window.txt"), "Sample\n");
    for (const char* page : {"Added page[0]: title=\"Welcome to the Sample\"", "Added page[1]: title=\"Using Links\"",
                             "Added page[2]: title=\"Glossary\""})
        EXPECT_NE(trace.find(page), std::string::npos) << page << "\n" << trace;
    // The trace names a followed target by its context hash in the Hex form, so the popup
    // (IDH_GLOSSARY) and the jump (IDH_LINKS) each leave their own mark.
    EXPECT_NE(trace.find(Hex(hlp::ContextHash("IDH_GLOSSARY"))), std::string::npos) << "the popup was followed\n" << trace;
    EXPECT_NE(trace.find(Hex(hlp::ContextHash("IDH_LINKS"))), std::string::npos) << "the jump was followed\n" << trace;
    EXPECT_EQ(trace.find("Page of hash"), std::string::npos) << "every target is found\n" << trace;
    // More than 500 differing pixels against the first screenshot counts as a visible change after
    // the click.
    EXPECT_GT(Differ(shots / "sample" / "shown.png", shots / "sample" / "popup.png"), 500) << "the popup shows";
    EXPECT_GT(Differ(shots / "sample" / "shown.png", shots / "sample" / "jump.png"), 500) << "the other page shows";

    // 500 topics: the viewer reads every one.
    const testsupport::ToolRun big = Session(shots / "big", machine.HostPath("C:\\Big") / "Big.hlp", "Big", false);
    const std::string bigTrace = ReadHostFile(shots / "big" / "trace.txt");
    ASSERT_EQ(big.exitCode, 0) << big.err << bigTrace.substr(0, 4000);
    // Every one of the 500 pages must appear at its own index with its own title, so a page read
    // out of order also fails.
    for (int i = 0; i < kTopics; ++i) {
        const std::string line = "Added page[" + std::to_string(i) + "]: title=\"Title " + std::to_string(i) + "\"";
        EXPECT_NE(bigTrace.find(line), std::string::npos) << line;
    }
}

}  // namespace
