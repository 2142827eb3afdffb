#include "archive/cmp_TReplacingFile.h"

#include "archive/cmp_EQrvlCompress.h"
#include "support/routines_FileSystem.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"
#include "win32/file_operations.h"

std::string PartialFileName(const std::string& target) {
    const std::string dir = ExtractFilePath(target);
    return dir + "~" + ExtractFileName(target) + ".qrv";
}

void RemovePartialFile(const std::string& target) {
    const std::string partial = PartialFileName(target);
    if (FileExists(partial)) DeleteFile(partial);
}

TReplacingFile::TReplacingFile(std::string target) : target_(std::move(target)) {
    const std::string dir = ExtractFileDir(target_);
    if (!dir.empty()) ForceDirectories(dir);
    temporary_ = PartialFileName(target_);
    try {
        stream_ = std::make_unique<TFileStream>(temporary_, fmCreate);
    } catch (const EStreamError&) {
        DeleteFile(temporary_);
        throw EQrvlCompress("Cannot create the file %s", {target_});
    }
}

TReplacingFile::~TReplacingFile() {
    stream_.reset();
    if (!committed_) DeleteFile(temporary_);
}

void TReplacingFile::Commit(std::optional<TDateTime> date) {
    // The date is set through the closed file: the stream holds it without
    // sharing.
    stream_.reset();
    if (date && !WriteFileDate(temporary_, *date)) throw EQrvlCompress("Cannot set the date of the file just extracted.");
    if (!win32::MoveFileEx(temporary_, target_, win32::MOVEFILE_REPLACE_EXISTING))
        throw EQrvlCompress("Cannot create the file %s", {target_});
    committed_ = true;
}
