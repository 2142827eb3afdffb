#include "archive/cmp_TReplacingFile.h"

#include "archive/cmp_EQrvlCompress.h"
#include "support/routines_FileSystem.h"
#include "vcl/classes/filestream.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"
#include "win32/file_operations.h"
#include "win32/temp_files.h"

TReplacingFile::TReplacingFile(std::string target) : target_(std::move(target)) {
    std::string dir = ExtractFileDir(target_);
    if (!dir.empty()) ForceDirectories(dir);
    if (dir.empty()) dir = ".";
    if (win32::GetTempFileName(dir, "qrv", 0, temporary_) == 0)
        throw EQrvlCompress("Cannot create the file %s", {target_});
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
