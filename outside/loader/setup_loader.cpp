/*
 * Finds the setup program's archive, checks it, unpacks it into a new temporary folder and starts
 * its first member as the setup program. RunSetup drives the order: FindSetupArchive reads the
 * running file's trailer to learn whether setup.1 is appended to it or lies beside it, and
 * CheckTable checks the header table before anything is written. UnpackSetupArchive then extracts
 * every member, SetupCommandLine builds the switches, and the process is waited for.
 * RemoveFolderTree clears the temporary folder on each failure after it exists, and after a floppy
 * transfer.
 */
#include "setup_loader.h"

#include <limits>
#include <memory>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TByteSource.h"
#include "archive/cmp_TFileHeaders.h"
#include "archive/cmp_TQrvlCompress.h"
#include "archive/cmp_TSelfExtractTrailer.h"
#include "support/routines_Strings.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/search.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "win32/directories.h"
#include "win32/handles.h"
#include "win32/process/command_line.h"
#include "win32/process/processes.h"
#include "win32/temp_files.h"

namespace {

// Builds the error without throwing it, so callers write "throw Damaged(...)". The file named is
// the one given, which is setup.1 itself when the archive lies beside the loader.
TLoaderError Damaged(const std::string& self, const std::string& why) {
    return {self + " is damaged: " + why + ". Nothing was unpacked; copy the setup again from its source."};
}

// The size of a file, -1 when it cannot be opened.
int64_t FileSize(const std::string& file) {
    // The -1 keeps "cannot be opened" apart from an empty file, whose size is 0.
    try {
        return TFileStream(file, fmOpenRead | fmShareDenyNone).Size();
    } catch (const EStreamError&) {
        return -1;
    }
}

// Checks that the header table of the archive reads and every member's
// stream lies inside the archive's bytes.
void CheckTable(const TSetupArchive& archive, const std::string& self) {
    TFileHeaders headers;
    try {
        // The byte source covers only the archive's window (Offset, Length), so position 0 for
        // ReadTable is the archive's first byte, not the file's.
        const auto source = OpenByteSource(archive.File, fmOpenRead | fmShareDenyNone, archive.Offset, archive.Length);
        headers.ReadTable(*source, 0);
    } catch (const Exception&) {
        // Any Exception from opening or reading becomes this one message; the original text is
        // dropped.
        throw Damaged(self, "the header table of setup.1 cannot be read");
    }
    // An empty table is refused because RunSetup takes member 0 as the setup program.
    if (headers.Count() == 0) throw Damaged(self, "setup.1 holds no setup program");
    for (int i = 0; i < headers.Count(); ++i) {
        const TFileHeaderRecord& h = headers.GetFileHeaders(i).Record;
        // Positions count from 0 inside the archive and the end is inclusive. Example: DataStart
        // 40, EndPosition 139 spans 100 bytes, so CompressedSize must be 100; with Length 140,
        // EndPosition 139 passes and 140 fails. The int64 cast keeps the subtraction out of int32
        // overflow. Spanned tables are refused.
        if (headers.Spanned || h.DataStart < 5 || h.EndPosition < h.DataStart || h.EndPosition >= archive.Length ||
            h.Size < 0 || int64_t(h.EndPosition) - h.DataStart + 1 != h.CompressedSize)
            throw Damaged(self, "a member of setup.1 does not lie where its header says");
    }
}

}  // namespace

TSetupArchive FindSetupArchive(const std::string& self) {
    TSelfExtractTrailer trailer;
    try {
        // A failure to read the trailer is reported as a file too short to hold it.
        trailer = ReadSelfExtractTrailer(self);
    } catch (const IESelfExtractTrailer&) {
        throw Damaged(self, "it is too short to hold the information on its archives");
    }
    TSetupArchive archive;
    if (trailer.SelfExtracting()) {
        // The trailer's positions are checked against the file's real size before any of them is
        // used.
        if (!TrailerFitsFile(trailer, FileSize(self)))
            throw Damaged(self, "the positions of its archives do not lie within it");
        archive.File = self;
        archive.Offset = trailer.Setup1Start;
        // Setup1End is inclusive: start 1000 and end 4999 give Length 4000.
        archive.Length = trailer.Setup1End - trailer.Setup1Start + 1;
        archive.SelfExtracting = true;
    } else if (trailer.Signature == kNotSelfExtract) {
        // The loader alone: the archives lie beside it (a build folder, or
        // the first floppy).
        archive.File = AddTrailingBackslash(ExtractFileDir(self)) + "setup.1";
        // A missing setup.1 is reported as not found rather than as damage.
        const int64_t size = FileSize(archive.File);
        if (size < 0) throw TLoaderError{"The setup archive " + archive.File + " was not found."};
        // Length is int32, so a larger file is refused rather than truncated; Offset stays 0 for a
        // file of its own.
        if (size > std::numeric_limits<int32_t>::max()) throw Damaged(archive.File, "it is larger than an archive can be");
        archive.Length = static_cast<int32_t>(size);
    } else {
        throw Damaged(self, "it does not end in the information on its archives");
    }
    // Damage messages name the file that holds the archive.
    CheckTable(archive, archive.SelfExtracting ? self : archive.File);
    return archive;
}

std::string UnpackSetupArchive(const TSetupArchive& archive) {
    std::string folder;
    // With 0 as its unique number, the Windows call creates an empty file under a new name.
    // Deleting that file and making a folder of the same name gives a folder name no other file
    // had.
    if (win32::GetTempFileName(win32::GetTempPath(), "qld", 0, folder) == 0 || !DeleteFile(folder) ||
        !CreateDir(folder))
        throw TLoaderError{"No temporary folder can be made in " + win32::GetTempPath() + "."};
    try {
        TQrvlCompress engine(nullptr);
        engine.SetCompressedFile(archive.File);
        engine.SetOffset(archive.Offset);
        // Every member is named in FilesToProcess, so ExtractFiles unpacks all of them. The file
        // and the offset are set before any member is counted or read.
        for (int i = 0; i < engine.MemberCount(); ++i) engine.FilesToProcess()->Add(engine.GetFileStats(i).FileName);
        engine.SetExtractDirectory(folder);
        engine.ExtractFiles();
    } catch (const Exception& e) {
        // The folder goes before the error is raised, so a failed unpack leaves nothing behind.
        RemoveFolderTree(folder);
        throw TLoaderError{"The setup program cannot be unpacked from " + archive.File + ": " + e.Message()};
    }
    return folder;
}

// SameText ignores case, so "*todisk" counts too, but only as a whole argument.
bool AsksForFloppies(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        if (SameText(argument, "*TODISK")) return true;
    return false;
}

std::string SetupCommandLine(const std::string& program, const std::string& self, bool selfExtracting,
                             const std::vector<std::string>& arguments) {
    // A switch and its value form one word, so a folder with blanks stays one quoted argument.
    std::string line = "\"" + program + "\" " + win32::QuoteCommandLineWord("-s" + ExtractFileDir(self));
    if (selfExtracting) line += " " + win32::QuoteCommandLineWord("-e" + ExtractFileName(self));
    // Exactly one of -f and -c is passed.
    line += AsksForFloppies(arguments) ? " -f" : " -c";
    // Each user argument is quoted on its own, and *TODISK itself is passed on.
    for (const std::string& argument : arguments) line += " " + win32::QuoteCommandLineWord(argument);
    return line;
}

uint32_t RunSetup(const std::string& self, const std::vector<std::string>& arguments) {
    const TSetupArchive archive = FindSetupArchive(self);
    const std::string folder = UnpackSetupArchive(archive);
    std::string program;
    {
        // This second engine only reads the first member's name; its scope ends at the brace,
        // before the process starts.
        TQrvlCompress engine(nullptr);
        engine.SetCompressedFile(archive.File);
        engine.SetOffset(archive.Offset);
        program = AddTrailingBackslash(folder) + MemberFileName(engine.GetFileStats(0).FileName);
    }
    const std::string commandLine = SetupCommandLine(program, self, archive.SelfExtracting, arguments);
    win32::STARTUPINFO startup;
    win32::PROCESS_INFORMATION process;
    // The setup program works in the folder of setup.exe, not in its
    // temporary folder, which its clean-up removes.
    if (!win32::CreateProcess(program, commandLine, nullptr, nullptr, false, 0, nullptr, ExtractFileDir(self), startup,
                              process)) {
        RemoveFolderTree(folder);
        throw TLoaderError{"The setup program " + program + " cannot be started."};
    }
    // An installation removes its temporary copy itself (-c): it may still
    // need it after a restart. A transfer to floppies does not clean up, so
    // its copy goes here.
    win32::WaitForSingleObject(process.hProcess, win32::INFINITE);
    // Stays 1 if GetExitCodeProcess fails, since its result is not checked.
    uint32_t exitCode = 1;
    win32::GetExitCodeProcess(process.hProcess, &exitCode);
    win32::CloseHandle(process.hThread);
    win32::CloseHandle(process.hProcess);
    // Only a floppy transfer removes the folder here, after the setup program has ended.
    if (AsksForFloppies(arguments)) RemoveFolderTree(folder);
    return exitCode;
}

void RemoveFolderTree(const std::string& folder) {
    TSearchRec found;
    std::vector<std::string> files, folders;
    // FindFirst returns 0 on success; a folder that cannot be listed goes straight to RemoveDir.
    if (FindFirst(AddTrailingBackslash(folder) + "*", faAnyFile, found) == 0) {
        do {
            if (found.Name == "." || found.Name == "..") continue;
            ((found.Attr & faDirectory) ? folders : files).push_back(AddTrailingBackslash(folder) + found.Name);
        } while (FindNext(found) == 0);
        FindClose(found);
    }
    // Files are deleted first and subfolders emptied recursively, so the folder is empty by the
    // time RemoveDir runs; no result is checked.
    for (const std::string& file : files) DeleteFile(file);
    for (const std::string& sub : folders) RemoveFolderTree(sub);
    RemoveDir(folder);
}
