// TCustomInstall: building the distribution (-b) and copying it onto
// floppy disks (-f).

#include <algorithm>
#include <memory>
#include <vector>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TParallelDeflate.h"
#include "archive/cmp_TQrvlCompress.h"
#include "archive/cmp_TSelfExtractTrailer.h"
#include "install/cmp_TInstall.h"
#include "install/cmp_TInstall_exceptions.h"
#include "install/routines_ComponentLibrary.h"
#include "install/routines_InstallHost.h"
#include "install/routines_WebFileList.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "support/routines_API.h"
#include "support/routines_Strings.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "win32/file_operations.h"

namespace {

// A member the build will add: `path` as its add reads it.
void PlanMember(std::vector<TDeflateJob>& jobs, const std::string& path, int level) {
    // The size is read from a stream opened for reading with deny-none sharing, so a file another
    // process has open can still be planned; an EStreamError only drops this member from the plan.
    try {
        jobs.push_back({path, TFileStream(path, fmOpenRead | fmShareDenyNone).Size(), level});
    } catch (const EStreamError&) {
        // The add itself reports the file.
    }
}

// A file of setup.1 as its add reads it (BuildSetupArchive).
std::string SetupArchiveSource(const std::string& path) {
    // Rebuilds the path the way the add in BuildSetupArchive reads it: IncludeFromDir is the
    // folder without its trailing backslash, then a backslash and FileName are put back. For
    // example c:\app\setup.exe becomes EntryPath("c:\app\" + "setup.exe"), so the planned path
    // matches the one the add later opens.
    return EntryPath(AddTrailingBackslash(ExcludeTrailingBackslash(ExtractFilePath(path))) + ExtractFileName(path));
}

// The tree's files in the order of its compress pass.
void PlanTreeMembers(const TInstallContainer& container, std::vector<TDeflateJob>& jobs, int level) {
    // Walks depth-first in child order: install files become jobs, file containers are descended
    // into, and any other kind of child is skipped together with its subtree.
    for (int i = 0; i < container.ChildCount(); ++i) {
        const TInstallContainer* child = container.Children(i);
        if (const auto* file = dynamic_cast<const TCustomInstallFile*>(child))
            PlanMember(jobs, EntryPath(file->SourcePath()), level);
        else if (dynamic_cast<const TFileContainer*>(child) != nullptr)
            PlanTreeMembers(*child, jobs, level);
    }
}

// The build's members compressed on every core ahead of its adds, which
// take them in the order they add them (the shared engine's deflate-ahead),
// while it lives. With one thread the adds compress as they go.
class BuildDeflateAhead {
public:
    // Deflate-ahead is installed only when the engine's thread setting resolves to two or more
    // threads and WorthSharing accepts the job list; otherwise ahead_ stays null and the engine is
    // left untouched.
    explicit BuildDeflateAhead(std::vector<TDeflateJob> jobs) {
        TQrvlCompress& engine = SharedArchiveEngine();
        const int threads = CompressionThreadCount(engine.CompressionThreads());
        if (threads < 2 || !TParallelDeflate::WorthSharing(jobs)) return;
        ahead_ = std::make_unique<TParallelDeflate>(std::move(jobs), threads);
        // The engine holds a raw pointer to the object owned by ahead_. The destructor body clears
        // it before the member unique_ptr frees the object, so the engine never points at a freed
        // deflater.
        engine.SetDeflateAhead(ahead_.get());
    }
    ~BuildDeflateAhead() {
        if (ahead_) SharedArchiveEngine().SetDeflateAhead(nullptr);
    }
    // Not copyable, so exactly one object clears the engine's deflate-ahead for a given
    // TParallelDeflate.
    BuildDeflateAhead(const BuildDeflateAhead&) = delete;
    BuildDeflateAhead& operator=(const BuildDeflateAhead&) = delete;

private:
    std::unique_ptr<TParallelDeflate> ahead_;
};

}  // namespace

// Runs the -b build: the first line of BUILD.INF in the program's folder, trimmed, is the build
// directory, and the program's own file is built there as a self-extracting setup.exe. An
// Exception becomes a message and exit code 1, the previous log is put back on both paths, and the
// host is always terminated.
void TCustomInstall::BuildFromBuildInf() {
    TInstallHost& host = InstallHost();
    // A progress line per file packed, on standard output.
    TInstallLog progress("", false);
    // The progress log lives on this stack frame, so the previous log must be restored before
    // returning.
    TInstallLog* const previousLog = SetInstallLog(&progress);
    try {
        const std::string dir = AddTrailingBackslash(GetProgramDir());
        if (!FileExists(dir + "BUILD.INF"))
            throw IEInstall(
                "Need to have a BUILD.INF file in this directory with the first line specifying the build directory");
        TTextFileReader reader(dir + "BUILD.INF");
        std::string buildDir;
        // A first line that names no folder (blank, or with control
        // characters no path can hold) would put the distribution wherever
        // the program happens to run: it is refused like a missing line.
        const bool read = reader.ReadLine(buildDir);
        buildDir = Trim(buildDir);
        // A line of only spaces trims to empty and is refused, as is a line holding any byte below
        // 0x20; "  c:\dist  " is accepted as c:\dist.
        const bool named = !buildDir.empty() && std::none_of(buildDir.begin(), buildDir.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20;
        });
        if (!read || !named)
            throw IEInstall("Must be 1 line in BUILD.INF. This line should specify the build directory");
        // Built as self-extracting, so UseLoadingProgram must be true or BuildDistribution throws.
        BuildDistribution(ProgramFile(), buildDir, true);
        LogStep("built " + AddTrailingBackslash(buildDir) + "setup.exe");
    } catch (const Exception& e) {
        host.ShowMessage(e.Message());
        host.SetExitCode(1);
    }
    SetInstallLog(previousLog);
    host.Terminate();
}

// Every build marker is zeroed before the driver's pass, so a marker left over from an earlier
// build cannot put a file into filelist.lst; WriteBuildFileList skips files whose marker is still
// zero.
void TCustomInstall::Compress(TCompressOptions options) {
    for (int i = 0; i < AllInstallFiles().Count(); ++i) AllInstallFiles().Items(i)->SetBuildMarker(0);
    TInstallDriver::Compress(options);
}

void TCustomInstall::BuildDistribution(const std::string& exeName, const std::string& buildDir, bool selfExtracting) {
    if (selfExtracting && !useLoadingProgram_)
        throw IEInstall(
            "Cannot build a stand alone executable if the UseLoadingProgram property of the TInstall is set to False");
    const std::string dir = AddTrailingBackslash(buildDir);
    const std::string setupExe = dir + "setup.exe", setup1 = dir + "setup.1", files1 = dir + "files.1";
    // The members in the order the build adds them: the setup program and
    // the presetup files into setup.1, then the tree.
    std::vector<TDeflateJob> members;
    // The engine's level, mapped by ZlibLevel, is the level recorded in every planned job.
    const int level = ZlibLevel(SharedArchiveEngine().CompressionLevel());
    // Mirrors the setup.1 branch below, where BuildSetupArchive throws on a blank name, so a blank
    // name plans nothing for setup.1.
    if (useLoadingProgram_ && !Trim(exeName).empty()) {
        PlanMember(members, SetupArchiveSource(exeName), level);
        for (int i = 0; i < presetupFiles_.Count(); ++i)
            PlanMember(members, SetupArchiveSource(presetupFiles_.Strings(i)), level);
    }
    PlanTreeMembers(*this, members, level);
    // Lives to the end of the function, so the deflate-ahead covers both setup.1's adds and the
    // compress pass into files.1, and is removed from the engine on every exit, thrown ones
    // included.
    const BuildDeflateAhead ahead(std::move(members));
    if (useLoadingProgram_) {
        try {
            BuildSetupArchive(buildDir, exeName);
        } catch (const EqcDiskFull&) {
            throw IEInstall(
                "The disk that you have specified has been determined to be either too full or is corrupt while "
                "trying to copy the SETUP.1 archive file. You should probably clear all files off of the drive. "
                "Minimally, you should leave enough space on the drive for the SETUP.1 archive file.");
        }
        const std::string loader = AddTrailingBackslash(ComponentLibraryDirectory(true)) + "QuorvelLoadProgram.exe";
        if (!FileExists(loader)) throw IEInstall("The loader program %s was not found", {loader});
        if (!win32::CopyFile(loader, setupExe, false))
            throw IEInstall("Cannot copy the loading program from %s to %s", {loader, setupExe});
    } else {
        // The copy keeps exeName's own file name. The directory is created here because
        // BuildSetupArchive, which would create it, does not run on this path.
        const std::string target = dir + ExtractFileName(exeName);
        if (!ForceDirectories(ExcludeTrailingBackslash(dir)) || !win32::CopyFile(exeName, target, false))
            throw IEInstall("Cannot copy the installation application from %s to %s", {exeName, target});
    }

    // The install's archive file and path type are saved, replaced by files.1 for the pass and
    // restored whether it succeeds or throws, so the component keeps its configured archive after
    // a build.
    const std::string oldArchiveFile = ArchiveFile();
    TCustomPathSpecifier* oldArchiveFileType = ArchiveFileType();
    StoreArchiveSettings(files1, nullptr);
    try {
        // Traditional forces net files local, Web forces files onto the net and TraditionalNet
        // keeps each file's own setting. All three include every file and put the archives in the
        // build directory, and both net types also write filelist.lst.
        switch (distributeType_) {
            case dtTraditional: Compress({coArchivesToBuildDir, coForceNetFilesLocal, coIncludeAll}); break;
            case dtWeb:
                Compress({coArchivesToBuildDir, coForceFilesNet, coIncludeAll});
                WriteBuildFileList();
                break;
            case dtTraditionalNet:
                Compress({coArchivesToBuildDir, coIncludeAll});
                WriteBuildFileList();
                break;
        }
    } catch (...) {
        StoreArchiveSettings(oldArchiveFile, oldArchiveFileType);
        throw;
    }
    StoreArchiveSettings(oldArchiveFile, oldArchiveFileType);

    // Self-extracting, setup.1 and files.1 are appended to setup.exe; otherwise only a trailer
    // saying nothing is appended is written.
    if (selfExtracting)
        AppendSelfExtractArchives(setupExe, setup1, files1);
    else
        AppendNotSelfExtractTrailer(setupExe);
}

void TCustomInstall::WriteBuildFileList() {
    // The list sits in the net directory under the archive's folder, created if missing. Each file
    // whose build marker is non-zero adds one record of size, date, name and version.
    const std::string dir = AddTrailingBackslash(ExtractFilePath(GetArchivePath()) + GetNetDirectory());
    ForceDirectories(ExcludeTrailingBackslash(dir));
    std::vector<TWebFileRecord> records;
    for (int i = 0; i < AllInstallFiles().Count(); ++i) {
        const TCustomInstallFile* file = AllInstallFiles().Items(i);
        if (file->BuildMarker() == 0) continue;
        records.push_back({file->Size(), file->Date(), file->Name(), file->Version()});
    }
    WriteWebFileList(dir + "filelist.lst", records);
}

void TCustomInstall::BuildSetupArchive(const std::string& buildDir, const std::string& exeName) {
    // A blank or missing executable is refused before the folder or the archive is touched.
    if (Trim(exeName).empty()) throw IEInstall("Cannot create setup file. Executable is blank");
    if (!FileExists(exeName)) throw IEInstall("TInstall: Cannot find the executable file %s", {exeName});
    const std::string archive = AddTrailingBackslash(buildDir) + "setup.1";
    ForceDirectories(ExcludeTrailingBackslash(AddTrailingBackslash(buildDir)));
    // Each call packs one file through a throw-away TCustomInstallFile with no owner, splitting
    // the path into IncludeFromDir and FileName. The first call overwrites any old setup.1 and the
    // rest only add, so the executable must go first; every file after it is set not net.
    const auto add = [&](const std::string& path, TlzhCommand command, bool first) {
        TCustomInstallFile file(nullptr);
        if (!first) file.SetNet(false);
        file.SetFileName(ExtractFileName(path));
        file.SetIncludeFromDir(ExcludeTrailingBackslash(ExtractFilePath(path)));
        file.SetAddToArchive(command);
        file.StoreArchiveSettings(archive, nullptr);
        file.Compress();
        LogStep("packed " + path + " into " + archive);
    };
    add(exeName, lzcOverwrite, true);
    for (int i = 0; i < presetupFiles_.Count(); ++i) add(presetupFiles_.Strings(i), lzcOnlyAdd, false);
}

// Only valid when started from the self-extracting setup.exe. It copies the loader part of the
// running file to a:\setup.exe with a not-appended trailer, copies the setup.1 byte range to
// a:\setup.1, then spans files.1 across disks, asking for each one.
void TCustomInstall::TransferToFloppies() {
    TInstallHost& host = InstallHost();
    try {
        const TBusyIndicator busy;
        if (!switches_.Contains(clsSelfExtract))
            throw IEInstall(
                "Sorry... You can only transfer this installation to floppies through the self-extracting file. "
                "Usage example: setup.exe *TODISK");
        const std::string source = GetArchivePath();
        // The trailer gives byte offsets in the running file: the loader is bytes 0 to
        // Setup1Start-1, setup.1 runs from Setup1Start to Setup1End inclusive, and files.1 starts
        // at Files1Start.
        const TSelfExtractTrailer trailer = ReadSelfExtractTrailer(source);
        ShowStatusMessage("Transferring this installation to floppies. Please wait...");
        try {
            TBinaryFile in(source, TFileMode::Read);
            // The loader alone, with a trailer that says nothing is appended.
            std::string loader(size_t(trailer.Setup1Start), '\0');
            // A short read means the file is shorter than its trailer says; it gets the same
            // message as a failed write.
            if (in.Read(loader.data(), loader.size()) != loader.size())
                throw IEInstall("Cannot create setup.exe on the A drive. Probably not enough room");
            try {
                WriteWholeFile("a:\\setup.exe", loader);
            } catch (const Exception&) {
                throw IEInstall("Cannot create setup.exe on the A drive. Probably not enough room");
            }
            AppendNotSelfExtractTrailer("a:\\setup.exe");
            // setup.1 in blocks of 8192 bytes.
            try {
                TBinaryFile out("a:\\setup.1", TFileMode::Create);
                int64_t position = trailer.Setup1Start;
                std::string block;
                // Setup1End is inclusive, hence <= and the +1. Example: start 1000 and end 20000
                // give 19001 bytes, copied as two blocks of 8192 and one of 2617.
                while (position <= trailer.Setup1End) {
                    block.resize(size_t(std::min<int64_t>(8192, trailer.Setup1End - position + 1)));
                    in.Seek(position);
                    in.ReadExact(block.data(), block.size());
                    out.Write(block);
                    position += int64_t(block.size());
                    ProcessPendingMessages();
                }
            } catch (const IEInstall&) {
                throw;
            } catch (const Exception&) {
                throw IEInstall("Cannot create setup.1 on the A drive. Probably not enough room");
            }
        } catch (...) {
            HideStatusMessage();
            throw;
        }
        HideStatusMessage();

        TQrvlCompress& engine = SharedArchiveEngine();
        // A refused disk throws IEInstall("Aborted by user") from inside the engine's callback.
        engine.SetOnNewDisk(TlzhNewDiskEvent(this, [](TQrvlCompress*, int32_t diskNumber, std::string& folder) {
            if (!AskForDisk(Format("Please insert disk %d", {diskNumber}), folder)) throw IEInstall("Aborted by user");
        }));
        engine.SetOnStatus(TlzhFileStatsEvent(this, [](TQrvlCompress*, const TlzhFileStats&) { ProcessPendingMessages(); }));
        try {
            // The engine reads the compressed data from the running file starting at Files1Start
            // and writes files.1 pieces onto the A drive.
            engine.SetOffset(trailer.Files1Start);
            engine.SetCompressedFile(source);
            engine.SpanToDisks("a:\\", "files.1");
        } catch (...) {
            // Both handlers are cleared on every exit, so the shared engine keeps no callback into
            // this install once the transfer ends.
            engine.SetOnNewDisk(nullptr);
            engine.SetOnStatus(nullptr);
            throw;
        }
        engine.SetOnNewDisk(nullptr);
        engine.SetOnStatus(nullptr);
    } catch (const Exception& e) {
        host.ShowMessage(e.Message());
        host.SetExitCode(1);
    }
    // Pending messages are processed once more before the host terminates, whether the transfer
    // succeeded or failed.
    ProcessPendingMessages();
    host.Terminate();
}
