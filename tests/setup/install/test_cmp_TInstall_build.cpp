// Building the distribution (-b): BUILD.INF, the loader found on the
// component library's search path, setup.1 with the setup program first and
// the presetup files after it, files.1 from the tree, the self-extracting
// setup.exe; and an installation run from that setup.exe (-e).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "archive/cmp_TQrvlCompress.h"
#include "archive/cmp_TSelfExtractTrailer.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/routines_Registry.h"
#include "support/routines_API.h"
#include "support_install_host.h"
#include "test_support/machine_files.h"
#include "vcl/files/file_routines.h"
#include "win32/floppy.h"

namespace {

// The members of an archive (appended to another file at `offset`).
std::vector<std::string> Members(const std::string& archive, int32_t offset = 0) {
    // Reading starts at the offset, so an archive appended after a loader can be listed in place.
    // FileName is the path each member was added from.
    TQrvlCompress engine(nullptr);
    engine.SetOffset(offset);
    engine.SetCompressedFile(archive);
    std::vector<std::string> names;
    for (int i = 0; i < engine.MemberCount(); ++i) names.push_back(engine.GetFileStats(i).FileName);
    return names;
}

// The build machine's component library: the loader program in
// C:\Quorvel\Lib, found through the search path.
void PlaceComponentLibrary() {
    // The search path's first entry does not exist and the second uses a $(...) macro for RootDir.
    // The lookup must therefore pass over the first and expand the second to the Lib folder under
    // the root, where the marker file sits.
    WriteRegistryString(hkLocalMachine, "\\Software\\PORV\\Q32V52", "RootDir", "C:\\Quorvel\\");
    WriteRegistryString(hkCurrentUser, "\\Software\\PORV\\Q32V52\\Library", "Search Path",
                        "C:\\nothing here;$(Q32V52)\\Lib");
    testsupport::PlaceBytes("", "C:\\Quorvel\\Lib\\Q32V52.TXT");
    // The loader is the six bytes "LOADER", which keeps the start offsets checked below easy to
    // read.
    testsupport::PlaceBytes("LOADER", "C:\\Quorvel\\Lib\\QuorvelLoadProgram.exe");
}

// With -b, the build folder is read from BUILD.INF beside the setup program. A missing file and an
// empty file each get their own message through ShowMessage, followed by Terminate with exit code
// 1.
TEST(Build, BuildInfErrorsAreShownAndEndTheProgram) {
    const std::pair<const char*, const char*> cases[] = {
        {nullptr,
         "Need to have a BUILD.INF file in this directory with the first line specifying the build directory"},
        {"", "Must be 1 line in BUILD.INF. This line should specify the build directory"}};
    for (const auto& [content, message] : cases) {
        SetupOnMachine setup("XP", {"-b"});
        if (content != nullptr) testsupport::PlaceBytes(content, "C:\\setup\\BUILD.INF");
        setup.Load("install_tree.txt", false);
        EXPECT_EQ(setup.host.log, (std::vector<std::string>{std::string("Message: ") + message, "Terminate"}));
        EXPECT_EQ(setup.host.exitCode, 1);
    }
}

// Every file of drive C: (host paths below it), to see that a refused build
// wrote nothing.
std::vector<std::string> DriveCFiles() {
    // Host paths are sorted, so two listings compare equal whatever order the directory is walked
    // in.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::HostOf("C:\\")))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Build, OddBuildInfContentsAreRefusedAndNothingIsWritten) {
    const std::string blank = "Must be 1 line in BUILD.INF. This line should specify the build directory";
    const auto cannotCreate = [](const std::string& folder) { return "Cannot create the file " + folder + "\\setup.1"; };
    const std::string longName = "C:\\" + std::string(300, 'x');
    // The first four contents have no usable first line: a blank first line, whitespace only, an
    // embedded NUL (kept by the length-12 constructor) or a control character. The others give a
    // folder in which setup.1 cannot be created. These are an existing file, a '<', a drive that
    // does not exist, a 300-character name, and a UTF-8 byte order mark kept as part of the name.
    const std::pair<std::string, std::string> cases[] = {
        {"\r\nC:\\build\r\n", blank},
        {"   \t \r\n", blank},
        {std::string("C:\\bu\0ild\r\n", 12), blank},
        {"C:\\bu\x1Bild\r\n", blank},
        {"C:\\setup\\QuilleryInstall.exe\r\n", cannotCreate("C:\\setup\\QuilleryInstall.exe")},
        {"C:\\bu<ild\r\n", cannotCreate("C:\\bu<ild")},
        {"Q:\\build\r\n", cannotCreate("Q:\\build")},
        {longName + "\r\n", cannotCreate(longName)},
        {"\xEF\xBB\xBF" "C:\\build\r\n", cannotCreate("\xEF\xBB\xBF" "C:\\build")},
    };
    for (const auto& [content, message] : cases) {
        SCOPED_TRACE(content);
        SetupOnMachine setup("XP", {"-b"});
        PlaceComponentLibrary();
        testsupport::PlaceBytes(content, "C:\\setup\\BUILD.INF");
        // The listing taken before the load must equal the one after, so a refused build may not
        // leave even a partial file.
        const std::vector<std::string> before = DriveCFiles();
        setup.Load("install_tree.txt", false);
        EXPECT_EQ(setup.host.log, (std::vector<std::string>{"Message: " + message, "Terminate"}));
        EXPECT_EQ(setup.host.exitCode, 1);
        EXPECT_EQ(DriveCFiles(), before);
    }
}

TEST(Build, TheSelfExtractingSetupCarriesTheSetupProgramThePresetupFilesAndTheTree) {
    SetupOnMachine setup("XP", {"-b"});
    PlaceComponentLibrary();
    // Only the first line of BUILD.INF counts; the second is ignored.
    testsupport::PlaceBytes("C:\\build\r\nignored\r\n", "C:\\setup\\BUILD.INF");
    testsupport::PlaceBytes("read me first", "C:\\extra\\readme.txt");
    testsupport::PlaceBytes("license", "C:\\extra\\license.txt");
    setup.Load("build_tree.txt", false);
    // A good build requests Terminate alone and keeps exit code 0.
    ASSERT_EQ(setup.host.log, (std::vector<std::string>{"Terminate"}));
    EXPECT_EQ(setup.host.exitCode, 0);

    const TSelfExtractTrailer trailer = ReadSelfExtractTrailer("C:\\build\\setup.exe");
    EXPECT_TRUE(trailer.SelfExtracting());
    // setup.1 starts right after the 6-byte loader.
    EXPECT_EQ(trailer.Setup1Start, 6) << "right after the loader";
    EXPECT_EQ(testsupport::MachineFileBytes("C:\\build\\setup.exe").substr(0, 6), "LOADER");
    // setup.1 holds the setup program first, then the presetup files in their declared order.
    EXPECT_EQ(Members("C:\\build\\setup.1"),
              (std::vector<std::string>{"C:\\setup\\QuilleryInstall.exe", "C:\\extra\\readme.txt",
                                        "C:\\extra\\license.txt"}));
    // The tree's files in its install order.
    const std::vector<std::string> treeFiles = {"C:\\src\\second.txt", "C:\\src\\first.txt"};
    // files.1 is appended after setup.1 inside setup.exe, starting at Files1Start.
    EXPECT_EQ(Members("C:\\build\\setup.exe", trailer.Files1Start), treeFiles);
    TCustomInstall* install = setup.Install();
    EXPECT_EQ(install->ArchiveFile(), "") << "the archive settings are back";
    EXPECT_EQ(install->GetArchivePath(), install->SourceDir() + "\\files.1");

    // The user runs setup.exe: the loader starts the setup with -e.
    Free(setup.form);
    setup.form = nullptr;
    setup.host.arguments = {"-sC:\\build", "-esetup.exe"};
    DeleteFile("C:\\build\\files.1");
    setup.Load("build_tree.txt", false);
    setup.host.Activate(setup.form);
    EXPECT_EQ(setup.host.exitCode, 0) << setup.host.log.front();
    EXPECT_EQ(testsupport::MachineFileBytes("C:\\Program Files\\App\\second.txt"), "second file, a little longer");

    // "setup.exe *TODISK" (-f): the installation onto floppies.
    Free(setup.form);
    setup.form = nullptr;
    win32::InsertFloppy("DISK1");
    setup.host.log.clear();
    setup.host.arguments = {"-sC:\\build", "-esetup.exe", "-f", "*TODISK"};
    setup.Load("build_tree.txt", false);
    EXPECT_EQ(setup.host.log, (std::vector<std::string>{"Terminate"}));
    // setup.1 is copied byte for byte. setup.exe on the floppy is the loader without the appended
    // archives, so its trailer is not self-extracting, and files.1 is written as its own file.
    EXPECT_EQ(testsupport::MachineFileBytes("A:\\setup.1"), testsupport::MachineFileBytes("C:\\build\\setup.1"));
    const TSelfExtractTrailer floppyTrailer = ReadSelfExtractTrailer("A:\\setup.exe");
    EXPECT_FALSE(floppyTrailer.SelfExtracting());
    EXPECT_EQ(testsupport::MachineFileBytes("A:\\setup.exe").substr(0, 6), "LOADER");
    EXPECT_EQ(Members("A:\\files.1"), treeFiles);
}

TEST(Build, TheBuildMakesTheSameSetupWhateverTheNumberOfThreads) {
    // Bytes that compress a little: a counting text with noise.
    const auto made = [](size_t size, unsigned seed) {
        std::string bytes;
        for (unsigned i = 0; bytes.size() < size; ++i)
            bytes += std::to_string(i * seed % 9973) + char('a' + i * 31 % 26);
        bytes.resize(size);
        return bytes;
    };
    SetupOnMachine setup("XP");
    PlaceComponentLibrary();
    testsupport::PlaceBytes(made(300000, 1), "C:\\setup\\QuilleryInstall.exe");
    testsupport::PlaceBytes(made(90000, 2), "C:\\extra\\readme.txt");
    testsupport::PlaceBytes(made(70000, 3), "C:\\extra\\license.txt");
    testsupport::PlaceBytes(made(250000, 4), "C:\\src\\first.txt");
    testsupport::PlaceBytes(made(120000, 5), "C:\\src\\second.txt");
    setup.Load("build_tree.txt", false);
    std::string first;
    for (const int threads : {1, 2, 3}) {
        // Each pass rebuilds with a different number of compression threads; the count is set back
        // to 0 after each build.
        SharedArchiveEngine().SetCompressionThreads(threads);
        // The adds let messages run between blocks: there the build's
        // members are seen compressed ahead, or not.
        bool compressedAhead = false;
        const auto previous =
            SetPendingMessagesHandler([&] { compressedAhead |= SharedArchiveEngine().DeflateAhead() != nullptr; });
        setup.Install()->BuildDistribution("C:\\setup\\QuilleryInstall.exe", "C:\\build", true);
        SetPendingMessagesHandler(previous);
        SharedArchiveEngine().SetCompressionThreads(0);
        EXPECT_EQ(compressedAhead, threads > 1);
        const std::string built = testsupport::MachineFileBytes("C:\\build\\setup.exe");
        if (threads == 1) first = built;
        // Comparing with == inside EXPECT_TRUE keeps a mismatch from printing the whole archive.
        EXPECT_TRUE(built == first) << threads << " threads";
        EXPECT_EQ(SharedArchiveEngine().DeflateAhead(), nullptr) << "the deflate-ahead ends with the build";
    }
    EXPECT_EQ(Members("C:\\build\\setup.1"),
              (std::vector<std::string>{"C:\\setup\\QuilleryInstall.exe", "C:\\extra\\readme.txt",
                                        "C:\\extra\\license.txt"}));
}

// A self-extracting C:\build\setup.exe made by hand: the loader "LOADER",
// a setup.1 of `setup1Size` bytes (the transfer copies it unread) and a
// files.1 whose one member of `memberSize` bytes is stored uncompressed.
// Returns setup.1's bytes.
std::string PlaceSelfExtractingSetup(size_t setup1Size, size_t memberSize) {
    // The bytes come from a fixed formula of the index, so they are reproducible and vary along
    // the file.
    std::string setup1(setup1Size, '\0'), member(memberSize, '\0');
    for (size_t i = 0; i < setup1Size; ++i) setup1[i] = char(i * 7 + i / 251);
    for (size_t i = 0; i < memberSize; ++i) member[i] = char(i * 13 + i / 241);
    testsupport::PlaceBytes(setup1, "C:\\build\\setup.1");
    testsupport::PlaceBytes(member, "C:\\src\\big.bin");
    TQrvlCompress engine(nullptr);
    // With colNone the member is stored unchanged, so its full size must be spread over the disks.
    engine.SetCompressionLevel(colNone);
    engine.SetCompressedFile("C:\\build\\files.1");
    engine.FilesToProcess()->Add("C:\\src\\big.bin");
    engine.AddFiles(lzcOverwrite, 1);
    // The loader is written first and both archives are appended after it, giving the same layout
    // a build makes.
    testsupport::PlaceBytes("LOADER", "C:\\build\\setup.exe");
    AppendSelfExtractArchives("C:\\build\\setup.exe", "C:\\build\\setup.1", "C:\\build\\files.1");
    return setup1;
}

TEST(Build, TheTransferToFloppiesSpansFilesOverTheDisksTheUserInserts) {
    // setup.1 ends on a block boundary or one byte after it.
    for (const size_t setup1Size : {size_t(8192), size_t(8193)}) {
        SetupOnMachine setup("XP", {"-sC:\\build", "-esetup.exe", "-f"});
        const std::string setup1 = PlaceSelfExtractingSetup(setup1Size, 20000);
        // Disk 1 holds the loader, setup.1 and the start of files.1; the
        // others are small disks.
        win32::InsertFloppy("DISK1", 16384);
        std::vector<std::string> asked;
        // The handler accepts each prompt and inserts an 8192-byte disk labelled from the prompt's
        // last word: "Please insert disk 2" gives DISK2.
        const TAskUserHandler previous = SetAskUserHandler([&](const std::string& text, TAskKind kind) {
            asked.push_back(text + (kind == akInformation ? " (OK, Cancel)" : ""));
            win32::InsertFloppy("DISK" + text.substr(text.rfind(' ') + 1), 8192);
            return true;
        });
        setup.Load("build_tree.txt", false);
        SetAskUserHandler(previous);
        EXPECT_EQ(setup.host.log, (std::vector<std::string>{"Terminate"}));
        EXPECT_EQ(setup.host.exitCode, 0);
        // The first disk again at the end, for the table of the members'
        // disks.
        EXPECT_EQ(asked, (std::vector<std::string>{"Please insert disk 2 (OK, Cancel)",
                                                   "Please insert disk 3 (OK, Cancel)",
                                                   "Please insert disk 1 (OK, Cancel)"}));
        // The transfer removes its new-disk handler from the shared engine when it ends.
        EXPECT_FALSE(SharedArchiveEngine().OnNewDisk()) << "the handlers are removed again";

        win32::InsertFloppy("DISK1");
        EXPECT_EQ(testsupport::MachineFileBytes("A:\\setup.1"), setup1) << setup1Size;
        EXPECT_EQ(testsupport::MachineFileBytes("A:\\setup.exe").substr(0, 6), "LOADER");
        EXPECT_FALSE(ReadSelfExtractTrailer("A:\\setup.exe").SelfExtracting());
        // The split archive reads back across the disks.
        TQrvlCompress reader(nullptr);
        reader.SetCompressedFile("A:\\files.1");
        // Each disk request during extraction inserts the requested disk. The member ends on disk
        // 3, so DISK3 is still in the drive afterwards.
        reader.SetOnNewDisk(TlzhNewDiskEvent(nullptr, [](TQrvlCompress*, int32_t disk, std::string&) {
            win32::InsertFloppy("DISK" + std::to_string(disk));
        }));
        reader.FilesToProcess()->Add("C:\\src\\big.bin");
        reader.SetExtractDirectory("C:\\back");
        reader.ExtractFiles();
        EXPECT_EQ(testsupport::MachineFileBytes("C:\\back\\big.bin"),
                  testsupport::MachineFileBytes("C:\\src\\big.bin"));
        EXPECT_EQ(win32::InsertedFloppyLabel(), "DISK3");
    }
}

TEST(Build, TheTransferToFloppiesEndsWithAMessageWhenItCannotGoOn) {
    struct Case {
        std::vector<std::string> arguments;
        int64_t firstDisk;  // capacity
        bool cancel;
        const char* message;
    };
    // The first case tries a transfer without -e, the second a disk 1 of 4096 bytes that cannot
    // hold the 8192-byte setup.1, and the third a user who cancels at the first prompt.
    const Case cases[] = {
        {{"-sC:\\build", "-f"}, 16384, false,
         "Sorry... You can only transfer this installation to floppies through the self-extracting file. Usage "
         "example: setup.exe *TODISK"},
        {{"-sC:\\build", "-esetup.exe", "-f"}, 4096, false,
         "Cannot create setup.1 on the A drive. Probably not enough room"},
        {{"-sC:\\build", "-esetup.exe", "-f"}, 16384, true, "Aborted by user"},
    };
    for (const Case& c : cases) {
        SetupOnMachine setup("XP", c.arguments);
        PlaceSelfExtractingSetup(8192, 20000);
        win32::InsertFloppy("DISK1", c.firstDisk);
        const TAskUserHandler previous = SetAskUserHandler([&](const std::string&, TAskKind) { return !c.cancel; });
        setup.Load("build_tree.txt", false);
        SetAskUserHandler(previous);
        EXPECT_EQ(setup.host.log, (std::vector<std::string>{std::string("Message: ") + c.message, "Terminate"}));
        EXPECT_EQ(setup.host.exitCode, 1);
        // The new-disk handler is removed after a failed transfer too.
        EXPECT_FALSE(SharedArchiveEngine().OnNewDisk());
    }
}

// Called directly, BuildDistribution throws instead of showing a message. The three refusals are:
// no registered component library, a library whose loader is missing, and a self-extracting build
// with UseLoadingProgram off.
TEST(Build, AMissingComponentLibraryOrLoaderIsNamed) {
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt", false);
    TCustomInstall* install = setup.Install();
    try {
        install->BuildDistribution("C:\\setup\\QuilleryInstall.exe", "C:\\build", true);
        ADD_FAILURE() << "built without a component library";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot find the the Quorvel directory on the VCL library search path");
    }
    PlaceComponentLibrary();
    // With the library in place but the loader deleted, the message names the full loader path
    // that was looked for.
    DeleteFile("C:\\Quorvel\\Lib\\QuorvelLoadProgram.exe");
    try {
        install->BuildDistribution("C:\\setup\\QuilleryInstall.exe", "C:\\build", true);
        ADD_FAILURE() << "built without a loader";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "The loader program C:\\Quorvel\\Lib\\QuorvelLoadProgram.exe was not found");
    }
    install->SetUseLoadingProgram(false);
    try {
        install->BuildDistribution("C:\\setup\\QuilleryInstall.exe", "C:\\build", true);
        ADD_FAILURE() << "self-extracting without the loader";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot build a stand alone executable if the UseLoadingProgram property of the TInstall is set "
                  "to False");
    }
}

}  // namespace
