#include "archive/cmp_TReplacingFile.h"

#include "archive/cmp_EQrvlCompress.h"
#include "support/routines_FileSystem.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"
#include "win32/errors.h"
#include "win32/file_operations.h"
#include "win32/scoped_handle.h"
#include "win32/unnamed_files.h"

std::string PartialFileName(const std::string& target) {
    const std::string dir = ExtractFilePath(target);
    return dir + "~" + ExtractFileName(target) + ".qrv";
}

void RemovePartialFile(const std::string& target) {
    const std::string partial = PartialFileName(target);
    if (FileExists(partial)) DeleteFile(partial);
}

TReplacingFile::TReplacingFile(std::string target) : target_(std::move(target)) {
    temporary_ = PartialFileName(target_);
    // Mostly the folder is there: it is made (and the file tried again)
    // only when the file cannot be made.
    if (!Open()) {
        const std::string dir = ExtractFileDir(target_);
        if (dir.empty() || DirectoryExists(dir) || !ForceDirectories(dir) || !Open()) {
            DeleteFile(temporary_);
            throw EQrvlCompress("Cannot create the file %s", {target_});
        }
    }
    // Written under the partial name, the file took the place of what an
    // interrupted write left there; else that goes now.
    if (unnamed_ && FileExists(temporary_)) DeleteFile(temporary_);
}

bool TReplacingFile::Open() {
    win32::ScopedHandle unnamed(win32::CreateUnnamedFile(target_));
    if (unnamed) {
        stream_ = std::make_unique<TFileStream>(target_, std::move(unnamed));
        unnamed_ = true;
        return true;
    }
    if (win32::GetLastError() != win32::ERROR_NOT_SUPPORTED) return false;
    try {
        stream_ = std::make_unique<TFileStream>(temporary_, fmCreate);
        return true;
    } catch (const EStreamError&) {
        return false;
    }
}

TReplacingFile::~TReplacingFile() {
    stream_.reset();
    if (!committed_ && !unnamed_) DeleteFile(temporary_);
}

void TReplacingFile::Commit(std::optional<TDateTime> date) {
    // The date is set through the stream's own handle: nothing is written
    // after it.
    if (date && !WriteFileDate(*stream_, *date)) throw EQrvlCompress("Cannot set the date of the file just extracted.");
    if (unnamed_) {
        if (win32::LinkUnnamedFile(stream_->Handle(), target_)) {
            stream_.reset();
            committed_ = true;
            return;
        }
        // A target is there: the complete file takes the partial name and
        // replaces the target from there, as one written under that name.
        if (win32::GetLastError() != win32::ERROR_ALREADY_EXISTS ||
            !win32::LinkUnnamedFile(stream_->Handle(), temporary_))
            throw EQrvlCompress("Cannot create the file %s", {target_});
        unnamed_ = false;
    }
    stream_.reset();
    if (!win32::MoveFileEx(temporary_, target_, win32::MOVEFILE_REPLACE_EXISTING))
        throw EQrvlCompress("Cannot create the file %s", {target_});
    committed_ = true;
}
