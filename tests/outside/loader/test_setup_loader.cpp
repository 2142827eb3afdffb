// The loader program run as a real process on a fresh machine, with a test
// double recording how it starts the setup program: from a self-extracting
// setup.exe and from a build folder (the loader alone beside setup.1), the
// switches and the user's arguments passed on, the exit code returned; a
// damaged setup.exe is refused with a clear message and nothing unpacked.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "archive/cmp_TQrvlCompress.h"
#include "archive/cmp_TSelfExtractTrailer.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/program_process.h"
#include "test_support/temp_dir.h"
#include "support/routines_Strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"
#include "win32/directories.h"

using testsupport::ShellWord;

namespace {

const std::filesystem::path kBuild = QUILLERY_BINARY_DIR;
const std::filesystem::path kLoader = kBuild / "outside" / "loader" / "QuorvelLoadProgram.exe";
// The double is built in the test tree. Its bytes become the setup program inside setup.1.
const std::filesystem::path kDouble = kBuild / "tests" / "outside" / "loader" / "loader_recording_setup_double";

std::vector<std::string> Lines(const std::string& text) {
    // Splits on CR LF. Text after the last CR LF is dropped, so "a\r\nb" gives {"a"}. The double
    // ends every line with CR LF, so none of its lines is lost.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

}  // namespace

class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        // setup.1: the setup program (the double) and a presetup file.
        testsupport::PlaceBytes(testsupport::ReadHostFile(kDouble), "C:\\src\\QuilleryInstall.exe");
        testsupport::PlaceBytes("read me first", "C:\\src\\readme.txt");
        // setup.1 takes the double and readme.txt; files.1 takes program.exe. The two calls to
        // SetCompressedFile choose which archive the next AddFiles writes.
        TQrvlCompress engine(nullptr);
        engine.SetCompressionLevel(colFastest);  // the double is large under the sanitizers
        engine.SetCompressedFile("C:\\build\\setup.1");
        engine.FilesToProcess()->Add("C:\\src\\QuilleryInstall.exe");
        engine.FilesToProcess()->Add("C:\\src\\readme.txt");
        engine.AddFiles(lzcOverwrite, 0);
        testsupport::PlaceBytes("the installation", "C:\\src\\program.exe");
        engine.FilesToProcess()->Add("C:\\src\\program.exe");
        engine.SetCompressedFile("C:\\build\\files.1");
        engine.AddFiles(lzcOverwrite, 1);
        // Kept so that TempFolders can list the machine's temporary folder before and after a run.
        temp = win32::GetTempPath();
    }
    // The loader placed at `setupExe` (a Windows path of C:), runnable.
    void PlaceLoader(const std::string& setupExe) {
        testsupport::PlaceBytes(testsupport::ReadHostFile(kLoader), setupExe);
        // Only the owner's execute bit is added, which is enough for the host to start the file
        // directly.
        std::filesystem::permissions(testsupport::HostOf(setupExe), std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }
    testsupport::ToolRun Run(const std::string& setupExe, const std::string& arguments) const {
        // `arguments` is pasted in without quoting, so callers quote it themselves: 'an argument'
        // arrives as one argument.
        return testsupport::RunProgramProcess("QUILLERY_MACHINE=" + ShellWord(machine.Folder().string()) + " " +
                                              ShellWord(testsupport::HostOf(setupExe).string()) + " " + arguments);
    }
    // Folders in the machine's temporary folder.
    std::vector<std::string> TempFolders() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::HostOf(temp)))
            if (entry.is_directory()) names.push_back(entry.path().filename());
        // Sorted, so two listings compare equal no matter what order the directory gives.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The double's record: its path, its folder, its arguments, its folder's files.
    struct Record {
        std::string program, folder;
        std::vector<std::string> arguments, files;
    };
    Record Recorded() const {
        Record r;
        // at() throws if the record has fewer than the two lines for program and folder.
        const std::vector<std::string> lines = Lines(testsupport::MachineFileBytes("C:\\setup-double.txt"));
        r.program = lines.at(0);
        r.folder = lines.at(1);
        for (size_t i = 2; i < lines.size(); ++i)
            (lines[i].rfind("arg ", 0) == 0 ? r.arguments : r.files).push_back(lines[i].substr(lines[i].find(' ') + 1));
        // Files are sorted because the double lists them in directory order. Arguments keep the
        // order they were passed in.
        std::sort(r.files.begin(), r.files.end());
        return r;
    }

    testsupport::FreshMachine machine;
    std::string temp;
};

TEST_F(Loader, ASelfExtractingSetupStartsItsSetupProgramFromATemporaryFolder) {
    PlaceLoader("C:\\My Dist\\setup.exe");
    AppendSelfExtractArchives("C:\\My Dist\\setup.exe", "C:\\build\\setup.1", "C:\\build\\files.1");
    // Taken before the run, so exactly one new folder can be told apart afterwards.
    const std::vector<std::string> before = TempFolders();
    const testsupport::ToolRun run = Run("C:\\My Dist\\setup.exe", "/exit=7 'an argument'");
    EXPECT_EQ(run.exitCode, 7) << run.err;
    const Record r = Recorded();
    // The loader passes "-s" plus the folder of setup.exe, "-e" plus its file name and "-c", then
    // the user's arguments unchanged and in order.
    EXPECT_EQ(r.arguments, (std::vector<std::string>{"-sC:\\My Dist", "-esetup.exe", "-c", "/exit=7", "an argument"}));
    // Only setup.1's members are beside the copy of the double; program.exe from files.1 is not
    // there.
    EXPECT_EQ(r.files, (std::vector<std::string>{"QuilleryInstall.exe", "readme.txt"}));
    // A new folder of the machine's temporary folder holds the copy.
    std::vector<std::string> after = TempFolders();
    // Exactly one folder is added, and it outlives the run.
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(ExtractFileName(r.program), "QuilleryInstall.exe");
    // The copy lies in the machine's temporary folder. The trailing backslash keeps a sibling
    // folder whose name merely starts the same from matching.
    EXPECT_EQ(r.program.rfind(AddTrailingBackslash(temp), 0), 0u) << r.program;
    EXPECT_EQ(testsupport::MachineFileBytes(ExtractFileDir(r.program) + "\\readme.txt"), "read me first");
    // It works in the folder of setup.exe: its clean-up removes the
    // temporary folder.
    EXPECT_EQ(r.folder, "C:\\My Dist");
}

TEST_F(Loader, ToDiskStartsTheTransferToFloppiesAndRemovesTheTemporaryCopyAfterIt) {
    PlaceLoader("C:\\dist\\setup.exe");
    AppendSelfExtractArchives("C:\\dist\\setup.exe", "C:\\build\\setup.1", "C:\\build\\files.1");
    const std::vector<std::string> before = TempFolders();
    const testsupport::ToolRun run = Run("C:\\dist\\setup.exe", "'*todisk' /exit=1");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // "*todisk" makes the loader pass "-f" in place of "-c"; the other switches are as for a plain
    // start.
    EXPECT_EQ(Recorded().arguments,
              (std::vector<std::string>{"-sC:\\dist", "-esetup.exe", "-f", "*todisk", "/exit=1"}));
    // The double exits with 1 here, and the temporary folder is still gone.
    EXPECT_EQ(TempFolders(), before) << "the copy is gone, also after a failed transfer";
}

TEST_F(Loader, TheLoaderAloneStartsTheSetupProgramOfItsFolder) {
    PlaceLoader("C:\\Build Folder\\setup.exe");
    // The trailer marks the file as the loader alone, so the loader reads setup.1 from its own
    // folder.
    AppendNotSelfExtractTrailer("C:\\Build Folder\\setup.exe");
    ASSERT_TRUE(RenameFile("C:\\build\\setup.1", "C:\\Build Folder\\setup.1"));
    const testsupport::ToolRun run = Run("C:\\Build Folder\\setup.exe", "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Record r = Recorded();
    // Here there is no "-e" switch, and with no user arguments only the folder and "-c" are
    // passed.
    EXPECT_EQ(r.arguments, (std::vector<std::string>{"-sC:\\Build Folder", "-c"}));
    EXPECT_EQ(r.files, (std::vector<std::string>{"QuilleryInstall.exe", "readme.txt"}));

    ASSERT_TRUE(DeleteFile("C:\\Build Folder\\setup.1"));
    const testsupport::ToolRun missing = Run("C:\\Build Folder\\setup.exe", "");
    // Without setup.1 the loader itself exits with 1 and names the path it looked for.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "setup.exe: The setup archive C:\\Build Folder\\setup.1 was not found.\n");
}

TEST_F(Loader, ADamagedSetupIsRefusedAndNothingUnpacked) {
    PlaceLoader("C:\\dist\\setup.exe");
    // `good` keeps the real positions that every case below bends.
    const TSelfExtractTrailer good = AppendSelfExtractArchives("C:\\dist\\setup.exe", "C:\\build\\setup.1", "C:\\build\\files.1");
    const std::string exe = testsupport::MachineFileBytes("C:\\dist\\setup.exe");
    const auto withTrailer = [&](TSelfExtractTrailer t) {
        const TSelfExtractTrailerBytes b = EncodeSelfExtractTrailer(t);
        // Treats the last 56 bytes as the trailer and swaps in the encoding of `t`, leaving every
        // byte before it unchanged.
        return exe.substr(0, exe.size() - 56) + std::string(b.begin(), b.end());
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    TSelfExtractTrailer lying = good;
    // The end of setup.1 is set 1000 bytes past the length of the whole file.
    lying.Setup1End = int32_t(exe.size()) + 1000;
    std::string empty = exe;
    empty[size_t(good.Setup1Start)] = 0;  // a member count of 0
    std::string count = exe;
    count[size_t(good.Setup1Start) + 3] = '\x40';  // a member count beyond the archive
    std::string table = exe;
    table[size_t(good.Setup1Start) + 5 + 139] = '\x7f';  // the first member's data start far outside
    std::string spanned = exe;
    spanned[size_t(good.Setup1Start) + 4] = 1;  // a split archive: its members lie on other volumes
    const auto lyingTrailer = [&](auto lie) {
        // Each case starts from a copy of the true trailer and changes only one field.
        TSelfExtractTrailer t = good;
        lie(t);
        return withTrailer(t);
    };
    const char* outside = "the positions of its archives do not lie within it";
    const Case cases[] = {
        {"positions past the end", withTrailer(lying), "the positions of its archives do not lie within it"},
        {"setup.1 before the file", lyingTrailer([](TSelfExtractTrailer& t) { t.Setup1Start = -20; }), outside},
        {"no loader before setup.1", lyingTrailer([](TSelfExtractTrailer& t) { t.Setup1Start = 0; }), outside},
        {"setup.1 ending before it starts",
         lyingTrailer([](TSelfExtractTrailer& t) { t.Setup1End = t.Setup1Start - 1; }), outside},
        {"files.1 into the trailer", lyingTrailer([](TSelfExtractTrailer& t) { t.Files1End += 30; }), outside},
        {"files.1 apart from setup.1", lyingTrailer([](TSelfExtractTrailer& t) { t.Files1Start += 1; }), outside},
        {"a cut file", exe.substr(0, exe.size() - 5000) + exe.substr(exe.size() - 56),
         "the positions of its archives do not lie within it"},
        {"an empty archive", empty, "setup.1 holds no setup program"},
        {"a damaged count", count, "the header table of setup.1 cannot be read"},
        {"a member outside", table, "the header table of setup.1 cannot be read"},
        {"a split setup.1", spanned, "a member of setup.1 does not lie where its header says"},
        {"no trailer", exe.substr(0, exe.size() - 56), "it does not end in the information on its archives"},
    };
    // One snapshot is enough, because each case must leave the temporary folder as it found it.
    const std::vector<std::string> before = TempFolders();
    for (const Case& c : cases) {
        // Each case overwrites setup.exe with its own bytes.
        testsupport::PlaceBytes(c.bytes, "C:\\dist\\setup.exe");
        const testsupport::ToolRun run = Run("C:\\dist\\setup.exe", "");
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_EQ(run.err, std::string("setup.exe: C:\\dist\\setup.exe is damaged: ") + c.why +
                               ". Nothing was unpacked; copy the setup again from its source.\n")
            << c.what;
        // No new folder and no record file means nothing was unpacked and the double was never
        // started.
        EXPECT_EQ(TempFolders(), before) << c.what;
        EXPECT_FALSE(FileExists("C:\\setup-double.txt")) << c.what;
    }
    // A table that tells the truth over a damaged stream: the unpacking
    // fails, and the half-made folder goes again.
    std::string stream = exe;
    // XOR with 0x55 always changes the byte, while the header table stays true.
    stream[size_t(good.Setup1Start) + 5 + 176 + 40] ^= '\x55';
    testsupport::PlaceBytes(stream, "C:\\dist\\setup.exe");
    const testsupport::ToolRun run = Run("C:\\dist\\setup.exe", "");
    EXPECT_EQ(run.exitCode, 1);
    // Only the start of the message is fixed; the text after the colon is not checked.
    EXPECT_EQ(run.err.rfind("setup.exe: The setup program cannot be unpacked from C:\\dist\\setup.exe: ", 0), 0u)
        << run.err;
    // The folder made for unpacking is removed again after the failure.
    EXPECT_EQ(TempFolders(), before);
    EXPECT_FALSE(FileExists("C:\\setup-double.txt"));
}
