// quillery-archive run as a real process on a fresh machine: the list
// format, adding with levels, IDs and appends, extracting with --to and the
// overwrite rules, embedded archives (--offset), splitting over floppies,
// host paths, and the exit status and message of every kind of error.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <regex>

#include "archive/cmp_TQrvlCompress.h"
#include "outside/hcrtf/program_run.h"
#include "test_support/fresh_machine.h"
#include "support/routines_FileSystem.h"
#include "support_archive.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/datetime.h"
#include "win32/floppy.h"

using archivetest::Contents;
using archivetest::Place;
using testsupport::ShellWord;

namespace {

// Splits on every separator and keeps inner empty parts, but a trailing separator adds no empty
// last part and empty text gives none. For example, "a\t\tb" on '\t' gives {"a", "", "b"}, and
// "a\n" on '\n' gives {"a"}. List relies on this for the empty seventh field and the output's
// final newline.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

class ArchiveTool : public ::testing::Test {
protected:
    // a.txt is 3000 'x' plus a sentence, so it compresses well; b.bin is mixed bytes. a.txt gets a
    // known date that the list and extract tests check against.
    void SetUp() override {
        text = std::string(3000, 'x') + "Help topics, jumps and popups.\r\n";
        Place(text, "C:\\src\\a.txt");
        Place(archivetest::MixedBytes(20000, 3), "C:\\src\\b.bin");
        ASSERT_TRUE(WriteFileDate("C:\\src\\a.txt", EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0)));
    }
    // Runs the tool with `arguments`, each a separate word.
    testsupport::ToolRun Tool(const std::vector<std::string>& arguments) const {
        std::string line;
        // Each argument is quoted with ShellWord, so names with spaces or backslashes arrive as
        // single words.
        for (const std::string& argument : arguments) line += ShellWord(argument) + " ";
        return testsupport::RunBuiltProgram("setup/archive/tool/quillery-archive", line, machine.Folder());
    }
    // The same under the locale `locale` (LC_ALL).
    testsupport::ToolRun ToolIn(const std::string& locale, const std::vector<std::string>& arguments) const {
        // The command line is built by hand so the locale setting reaches the process.
        // QUILLERY_MACHINE points the tool at this test's machine folder, as Tool does through
        // RunBuiltProgram.
        std::string line = "LC_ALL=" + ShellWord(locale) + " QUILLERY_MACHINE=" + ShellWord(machine.Folder().string()) +
                           " " + ShellWord(std::string(QUILLERY_BINARY_DIR) + "/setup/archive/tool/quillery-archive");
        for (const std::string& argument : arguments) line += " " + ShellWord(argument);
        return testsupport::RunProgramProcess(line);
    }
    // The list output as rows of tab-separated fields.
    std::vector<std::vector<std::string>> List(const std::vector<std::string>& arguments) const {
        // A nonzero exit fails the test but still returns whatever rows were printed, so the
        // caller's size assertion reports as well.
        const testsupport::ToolRun run = Tool(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : Split(run.out, '\n')) rows.push_back(Split(line, '\t'));
        return rows;
    }

    struct TerminalRun {
        int exitCode;
        std::string shown;  // everything the terminal showed
    };
    // Runs the tool on a terminal (script(1)), typing `input`.
    TerminalRun OnTerminal(const std::vector<std::string>& arguments, const std::string& input) const {
        std::string line = "QUILLERY_MACHINE=" + ShellWord(machine.Folder().string()) + " " +
                           ShellWord(std::string(QUILLERY_BINARY_DIR) + "/setup/archive/tool/quillery-archive");
        for (const std::string& argument : arguments) line += " " + ShellWord(argument);
        // printf %s feeds `input` verbatim. script -qec runs the command on a pseudo-terminal and
        // discards its typescript to /dev/null, while everything shown comes back on the pipe.
        FILE* pipe = popen(("printf %s " + ShellWord(input) + " | script -qec " + ShellWord(line) + " /dev/null").c_str(), "r");
        if (!pipe) return {-1, ""};
        TerminalRun run;
        for (int c; (c = fgetc(pipe)) != EOF;) run.shown += char(c);
        const int status = pclose(pipe);
        // script -e passes on the child's exit status. A process ended by a signal is reported as
        // -1, the same value as a failed popen.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    testsupport::FreshMachine machine;
    std::string text;
};

TEST_F(ArchiveTool, ListGivesElevenTabSeparatedFieldsPerMember) {
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\a.txt", "C:\\src\\b.bin", "--id", "42"}).exitCode, 0);
    const auto rows = List({"list", "C:\\build\\files.1"});
    ASSERT_EQ(rows.size(), 2u);

    TQrvlCompress engine(nullptr);
    engine.SetCompressedFile("C:\\build\\files.1");
    for (size_t i = 0; i < rows.size(); ++i) {
        const TFileHeaderRecord h = engine.GetFileStats(int(i)).Header;
        // The fields are, in order: member number from 1, name, size, compressed size, date, ID,
        // an empty field, start disk, data start, end disk and end position. The two disk fields
        // are 0 in an unsplit archive. The date field is taken from the row itself and checked by
        // the pattern below.
        const std::vector<std::string> expected = {std::to_string(i + 1), h.Name, std::to_string(h.Size),
                                                   std::to_string(h.CompressedSize), rows[i].at(4), "42", "", "0",
                                                   std::to_string(h.DataStart), "0", std::to_string(h.EndPosition)};
        EXPECT_EQ(rows[i], expected);
        EXPECT_TRUE(std::regex_match(rows[i][4], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << rows[i][4];
    }
    EXPECT_EQ(rows[0][1], "C:\\src\\a.txt");
    EXPECT_EQ(rows[0][2], std::to_string(text.size()));
    EXPECT_EQ(rows[0][4], "2001-02-03 04:05:06");
    // a.txt's data follows the 5 lead bytes and its single 176-byte header: 5 + 176 = 181.
    EXPECT_EQ(rows[0][8], "181");
}

TEST_F(ArchiveTool, LevelsChooseTheDeflateLevelOfEveryMember) {
    // The second byte of a zlib stream records the level class.
    const std::pair<const char*, uint8_t> levels[] = {{"none", 0x01}, {"fastest", 0x01}, {"default", 0x9C}, {"max", 0xDA}};
    for (const auto& [level, flags] : levels) {
        // Each pass rewrites l.1 without --append, so the header at 5 is always a.txt's.
        ASSERT_EQ(Tool({"add", "C:\\build\\l.1", "C:\\src\\a.txt", "--level", level}).exitCode, 0) << level;
        const std::string archive = Contents("C:\\build\\l.1");
        const TFileHeaderRecord h = archivetest::HeaderAt(archive, 5);
        EXPECT_EQ(uint8_t(archive.at(size_t(h.DataStart) + 1)), flags) << level;
        // The inflate check is what separates none from fastest, since both give the same flag
        // byte.
        EXPECT_EQ(archivetest::PythonInflate(archive.substr(size_t(h.DataStart), size_t(h.CompressedSize))), text)
            << level;
    }
    // Without --level the engine's default, the highest level, applies.
    ASSERT_EQ(Tool({"add", "C:\\build\\l.1", "C:\\src\\a.txt"}).exitCode, 0);
    // Offset 182 is the flag byte: DataStart 181 plus 1, since the archive holds a single member.
    EXPECT_EQ(uint8_t(Contents("C:\\build\\l.1").at(182)), 0xDA);
}

TEST_F(ArchiveTool, AppendAddsBehindAndWithoutItTheArchiveStartsAnew) {
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\a.txt", "--id", "3"}).exitCode, 0);
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\b.bin", "--append", "--id", "1999"}).exitCode, 0);
    auto rows = List({"list", "C:\\build\\files.1"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "C:\\src\\a.txt");
    EXPECT_EQ(rows[1][1], "C:\\src\\b.bin");
    EXPECT_EQ(rows[1][0], "1");  // numbered within its own add
    EXPECT_EQ(rows[0][5], "3");
    EXPECT_EQ(rows[1][5], "1999");

    // Without --append the archive is rewritten: only b.bin remains, and its ID falls back to 0.
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\b.bin"}).exitCode, 0);
    rows = List({"list", "C:\\build\\files.1"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "C:\\src\\b.bin");
    EXPECT_EQ(rows[0][5], "0");
}

TEST_F(ArchiveTool, ExtractWritesMembersWithTheirDatesIntoTheFolder) {
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\a.txt", "C:\\src\\b.bin"}).exitCode, 0);
    const testsupport::ToolRun run =
        Tool({"extract", "C:\\build\\files.1", "c:\\SRC\\A.TXT", "C:\\src\\b.bin", "--to", "C:\\Program Files\\Out"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Contents("C:\\Program Files\\Out\\a.txt"), text);
    EXPECT_EQ(Contents("C:\\Program Files\\Out\\b.bin"), Contents("C:\\src\\b.bin"));
    EXPECT_EQ(ReadFileDate("C:\\Program Files\\Out\\a.txt"), ReadFileDate("C:\\src\\a.txt"));
}

TEST_F(ArchiveTool, OverwriteRulesDecideAboutAnExistingFile) {
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\a.txt"}).exitCode, 0);
    const TDateTime older = EncodeDate(1999, 1, 1), newer = EncodeDate(2005, 1, 1);
    struct Case {
        const char* rule;
        TDateTime existingDate;
        bool replaced;
    };
    const Case cases[] = {{"always", newer, true}, {"never", older, false}, {"date", older, true},
                          {"date", newer, false},  {nullptr, newer, true}};
    for (const Case& c : cases) {
        Place("existing", "C:\\out\\a.txt");
        ASSERT_TRUE(WriteFileDate("C:\\out\\a.txt", c.existingDate));
        std::vector<std::string> arguments = {"extract", "C:\\build\\files.1", "C:\\src\\a.txt", "--to", "C:\\out"};
        if (c.rule) arguments.insert(arguments.end(), {"--overwrite", c.rule});
        const testsupport::ToolRun run = Tool(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Contents("C:\\out\\a.txt"), c.replaced ? text : "existing") << (c.rule ? c.rule : "(none)");
        // A kept file is reported.
        EXPECT_EQ(run.out, c.replaced ? "" : "kept C:\\out\\a.txt (--overwrite " + std::string(c.rule) + ")\n");
    }
}

TEST_F(ArchiveTool, AskingAboutAnExistingFileNeedsATerminal) {
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\a.txt", "C:\\src\\b.bin"}).exitCode, 0);
    const std::vector<std::string> extract = {"extract", "C:\\build\\files.1", "C:\\src\\a.txt", "C:\\src\\b.bin",
                                              "--to", "C:\\out", "--overwrite", "ask"};
    Place("existing a", "C:\\out\\a.txt");
    Place("existing b", "C:\\out\\b.bin");
    const testsupport::ToolRun piped = Tool(extract);  // no terminal to ask on
    // Status 2 marks a usage error, raised before anything is written; a.txt is still as it was.
    EXPECT_EQ(piped.exitCode, 2);
    EXPECT_EQ(piped.err, "quillery-archive: --overwrite ask needs a terminal to ask on\n");
    EXPECT_EQ(Contents("C:\\out\\a.txt"), "existing a");

    // On a terminal: one question per existing file, "y" replaces it.
    const TerminalRun run = OnTerminal(extract, "y\nn\n");
    EXPECT_EQ(run.exitCode, 0) << run.shown;
    EXPECT_NE(run.shown.find("replace C:\\out\\a.txt? [y/N]"), std::string::npos) << run.shown;
    EXPECT_NE(run.shown.find("replace C:\\out\\b.bin? [y/N]"), std::string::npos) << run.shown;
    EXPECT_NE(run.shown.find("kept C:\\out\\b.bin (--overwrite ask)"), std::string::npos) << run.shown;
    EXPECT_EQ(Contents("C:\\out\\a.txt"), text);
    EXPECT_EQ(Contents("C:\\out\\b.bin"), "existing b");
}

TEST_F(ArchiveTool, NamesAreShownInTheTerminalsCharacterSetWithControlsEscaped) {
    // An archive made elsewhere, with names no file of ours has: Latin-1
    // letters, a line break, an escape sequence.
    const std::vector<std::string> names = {"C:\\src\\caf\xE9 cr\xE8me.txt", "C:\\src\\two\nlines\x1B[31m.txt"};
    // Five lead bytes with a count of 2 and the split byte 0. Each member is a header from
    // EncodeFileHeader followed by its stream. The positions are chained by hand: DataStart right
    // after the 176-byte header, EndPosition inclusive, and NextHeader just past the stream.
    std::string archive = std::string("\x02\0\0\0\0", 5);
    for (size_t i = 0; i < names.size(); ++i) {
        TFileHeaderRecord h;
        h.FileNumber = int32_t(i + 1);
        h.Name = names[i];
        const std::string stream = std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8);  // zlib of nothing
        h.DataStart = int32_t(archive.size()) + 176;
        h.CompressedSize = int32_t(stream.size());
        h.EndPosition = h.DataStart + h.CompressedSize - 1;
        h.NextHeader = h.EndPosition + 1;
        archive += archivetest::Bytes(EncodeFileHeader(h)) + stream;
    }
    Place(archive, "C:\\build\\foreign.1");
    struct Case {
        const char* locale;
        std::vector<std::string> shown;
    } cases[] = {
        {"C.UTF-8", {"C:\\src\\caf\xC3\xA9 cr\xC3\xA8me.txt", "C:\\src\\two<0A>lines<1B>[31m.txt"}},
        {"C", {"C:\\src\\caf? cr?me.txt", "C:\\src\\two<0A>lines<1B>[31m.txt"}},
    };
    for (const Case& c : cases) {
        const testsupport::ToolRun run = ToolIn(c.locale, {"list", "C:\\build\\foreign.1"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> lines = Split(run.out, '\n');
        ASSERT_EQ(lines.size(), 2u) << run.out;
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Split(lines[i], '\t').at(1), c.shown[i]) << c.locale;
    }
    // A member is named on the command line in the terminal's character set.
    const testsupport::ToolRun run =
        ToolIn("C.UTF-8", {"extract", "C:\\build\\foreign.1", "C:\\src\\caf\xC3\xA9 cr\xC3\xA8me.txt", "--to", "C:\\out"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The UTF-8 name on the command line matches the stored Latin-1 name. The file is written
    // under its stored name, with the empty contents of its stream.
    EXPECT_EQ(Contents("C:\\out\\caf\xE9 cr\xE8me.txt"), "");
}

TEST_F(ArchiveTool, ZlibFailuresNameTheMemberAndZlibsMessage) {
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\a.txt"}).exitCode, 0);
    std::string archive = Contents("C:\\build\\files.1");
    // 181 is a.txt's DataStart, and + 2 skips the two zlib header bytes, so the first deflate
    // block header is overwritten.
    archive[181 + 2] = char(0xFF);  // an invalid deflate block type
    Place(archive, "C:\\build\\files.1");
    const testsupport::ToolRun run = Tool({"extract", "C:\\build\\files.1", "C:\\src\\a.txt", "--to", "C:\\out"});
    EXPECT_EQ(run.exitCode, 1);
    // Status 1 marks a failure while running, as opposed to 2 for bad arguments.
    EXPECT_EQ(run.err, "quillery-archive: the member C:\\src\\a.txt cannot be inflated: invalid block type\n");
}

TEST_F(ArchiveTool, SpanMakesItsFolderWantsAFirstVolumeNameAndTakesAnOffset) {
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\a.txt", "C:\\src\\b.bin"}).exitCode, 0);
    // Each name is refused with status 2: a later volume number, no number, ".10", or a folder
    // part. The check comes before the destination folder is made.
    for (const char* name : {"files.2", "files", "files.10", "sub\\files.1"}) {
        const testsupport::ToolRun run = Tool({"span", "C:\\build\\files.1", "C:\\vol", name});
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_NE(run.err.find("span needs a file name ending in \".1\""), std::string::npos) << run.err;
    }
    EXPECT_FALSE(DirectoryExists("C:\\vol"));

    // span creates the missing nested folder C:\new\folder.
    ASSERT_EQ(Tool({"span", "C:\\build\\files.1", "C:\\new\\folder", "files.1"}).exitCode, 0);
    const std::string plain = Contents("C:\\new\\folder\\files.1");
    Place(std::string(5000, 'L') + Contents("C:\\build\\files.1"), "C:\\build\\setup.exe");
    const testsupport::ToolRun run =
        Tool({"span", "C:\\build\\setup.exe", "C:\\other", "FILES.1", "--offset", "5000"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Contents("C:\\other\\FILES.1"), plain);
}

TEST_F(ArchiveTool, OffsetReadsAnArchiveEmbeddedInAnotherFile) {
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\a.txt"}).exitCode, 0);
    Place(std::string(1000, 'L') + Contents("C:\\build\\files.1"), "C:\\build\\setup.exe");
    const auto rows = List({"list", "C:\\build\\setup.exe", "--offset", "1000"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][8], "181");  // positions stay relative to the archive
    const testsupport::ToolRun run =
        Tool({"extract", "C:\\build\\setup.exe", "C:\\src\\a.txt", "--to", "C:\\out", "--offset", "1000"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Contents("C:\\out\\a.txt"), text);
}

TEST_F(ArchiveTool, HostPathsAreSeenThroughTheMachine) {
    // A temporary folder on the host, outside the machine's drives.
    testsupport::TempDir host("archive-tool-host");
    testsupport::WriteHostFile(host / "notes.txt", text);
    const std::string archive = (host / "notes.1").string();
    ASSERT_EQ(Tool({"add", archive, (host / "notes.txt").string()}).exitCode, 0);
    const auto rows = List({"list", archive});
    ASSERT_EQ(rows.size(), 1u);
    // The stored name is the Windows form of the host path as the machine maps it.
    EXPECT_EQ(rows[0][1], win32::HostToWindowsPath(host / "notes.txt"));
    // The member may be named by its host path too, and --to may be one.
    const testsupport::ToolRun run = Tool({"extract", archive, (host / "notes.txt").string(), "--to", (host / "out").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(testsupport::ReadHostFile(host / "out" / "notes.txt"), text);
}

TEST_F(ArchiveTool, SpanOntoFloppiesAndExtractAcrossThem) {
    const std::string big = archivetest::MixedBytes(2500000, 11);
    Place(big, "C:\\src\\big.bin");
    // Level none keeps big.bin large enough to need a second floppy.
    ASSERT_EQ(Tool({"add", "C:\\build\\big.1", "C:\\src\\a.txt", "C:\\src\\big.bin", "--level", "none"}).exitCode, 0);
    // The tool is run without a terminal or input, yet the span across floppies still succeeds.
    testsupport::ToolRun run = Tool({"span", "C:\\build\\big.1", "A:", "files.1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    win32::InsertFloppy("DISK2");  // the list finds the first disk by itself
    const auto rows = List({"list", "A:\\files.1"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][7] + rows[0][9], "11");  // on disk 1 only
    EXPECT_EQ(rows[1][7], "1");
    EXPECT_EQ(rows[1][9], "2");
    // Listing leaves DISK1 in the drive.
    EXPECT_EQ(win32::InsertedFloppyLabel(), "DISK1");

    run = Tool({"extract", "A:\\files.1", "C:\\src\\big.bin", "--to", "C:\\out"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Contents("C:\\out\\big.bin"), big);
}

TEST_F(ArchiveTool, SpanIntoAFolderWritesOneSplitVolume) {
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\a.txt", "C:\\src\\b.bin"}).exitCode, 0);
    // An existing file in the target folder doesn't stop the span.
    Place("", "C:\\vol\\keep");
    ASSERT_EQ(Tool({"span", "C:\\build\\files.1", "C:\\vol", "files.1"}).exitCode, 0);
    // Byte 4 is 1 even though everything fits on one volume, so the file is marked split.
    EXPECT_EQ(Contents("C:\\vol\\files.1").at(4), 1);
    const auto rows = List({"list", "C:\\vol\\files.1"});
    ASSERT_EQ(rows.size(), 2u);
    // Both headers come before any data: 5 + 2 * 176 = 357.
    EXPECT_EQ(rows[0][8], std::to_string(5 + 2 * 176));
    EXPECT_EQ(rows[1][7] + rows[1][9], "11");
    ASSERT_EQ(Tool({"extract", "C:\\vol\\files.1", "C:\\src\\b.bin", "--to", "C:\\out"}).exitCode, 0);
    EXPECT_EQ(Contents("C:\\out\\b.bin"), Contents("C:\\src\\b.bin"));
}

TEST_F(ArchiveTool, AProgressBarShowsOnATerminalOnly) {
    const std::vector<std::string> add = {"add", "C:\\build\\files.1", "C:\\src\\a.txt", "C:\\src\\b.bin"};
    const testsupport::ToolRun piped = Tool(add);
    ASSERT_EQ(piped.exitCode, 0);
    // When piped, the tool writes nothing to stderr; the progress bar is shown only on a terminal.
    EXPECT_EQ(piped.err, "");

    // script(1) gives the tool a terminal; everything it shows comes back on the pipe.
    std::string line = "QUILLERY_MACHINE=" + ShellWord(machine.Folder().string()) + " " +
                       ShellWord(std::string(QUILLERY_BINARY_DIR) + "/setup/archive/tool/quillery-archive");
    for (const std::string& argument : add) line += " " + ShellWord(argument);
    FILE* pipe = popen(("script -qec " + ShellWord(line) + " /dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string shown;
    for (int c; (c = fgetc(pipe)) != EOF;) shown += char(c);
    EXPECT_EQ(pclose(pipe), 0);
    // The leading \r returns to the start of the line so the bar redraws in place; 40 '#' is the
    // full bar at 100%.
    EXPECT_NE(shown.find("\r[" + std::string(40, '#') + "] 100%"), std::string::npos) << shown;
}

TEST_F(ArchiveTool, HelpShowsEveryCommandAndExitsWithoutError) {
    // All three spellings must print the same usage lines on stdout, with status 0 and an empty
    // stderr.
    for (const std::string asked : {"--help", "-h", "help"}) {
        const testsupport::ToolRun run = Tool({asked});
        EXPECT_EQ(run.exitCode, 0) << asked;
        for (const char* usage : {"quillery-archive list ARCHIVE", "quillery-archive extract ARCHIVE MEMBER...",
                                  "quillery-archive add ARCHIVE FILE...", "quillery-archive span ARCHIVE DIR NAME.1",
                                  "versiondate"})
            EXPECT_NE(run.out.find(usage), std::string::npos) << asked << ": " << usage << "\n" << run.out;
        EXPECT_EQ(run.err, "") << asked;
    }
}

TEST_F(ArchiveTool, ErrorsExitWithAStatusAndAMessage) {
    ASSERT_EQ(Tool({"add", "C:\\build\\files.1", "C:\\src\\a.txt"}).exitCode, 0);
    // The lead bytes claim members, but what follows is not member headers.
    Place("\x03\0\0\0\0damaged", "C:\\build\\damaged.1");
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    };
    // Status 2 covers argument and usage errors, and 1 covers failures while working on files.
    const Case cases[] = {
        {{}, 2, "usage: quillery-archive"},
        {{"pack", "x.1"}, 2, "unknown command pack"},
        {{"list", "C:\\build\\files.1", "--verbose"}, 2, "unknown option --verbose"},
        {{"list", "C:\\build\\files.1", "--offset"}, 2, "--offset needs a value"},
        {{"list", "C:\\build\\files.1", "--offset", "ten"}, 2, "--offset needs a number"},
        {{"add", "C:\\build\\x.1", "C:\\src\\a.txt", "--level", "best"}, 2, "unknown value for --level: best"},
        {{"extract", "C:\\build\\files.1", "C:\\src\\a.txt"}, 2, "extract needs --to DIR"},
        {{"span", "C:\\build\\files.1", "C:\\vol"}, 2, "usage: quillery-archive span"},
        {{"list", "C:\\build\\missing.1"}, 1, "Cannot open the compressed file C:\\build\\missing.1"},
        {{"list", "C:\\build\\damaged.1"}, 1, "The Archive file could possible be corrupt"},
        {{"add", "C:\\build\\x.1", "C:\\src\\missing.txt"}, 1, "Cannot open the file C:\\src\\missing.txt"},
        {{"extract", "C:\\build\\files.1", "C:\\src\\other.txt", "--to", "C:\\out"},
         1,
         "The file <C:\\src\\other.txt> was not found in the archive <C:\\build\\files.1>"},
    };
    for (const Case& c : cases) {
        const testsupport::ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // rfind with position 0 matches only at the start, so every message must begin with the
        // program's prefix.
        EXPECT_EQ(run.err.rfind("quillery-archive: ", 0), 0u) << run.err;
    }
    EXPECT_EQ(Contents("C:\\build\\files.1").substr(0, 4), std::string("\x01\0\0\0", 4));  // untouched by the failures
}
