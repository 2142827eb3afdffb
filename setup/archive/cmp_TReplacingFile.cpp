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
    temporary_ = PartialFileName(target_);
    // Mostly the folder is there: it is made (and the file tried again)
    // only when the file cannot be made.
    for (bool folderMade = false;; folderMade = true) {
        try {
            stream_ = std::make_unique<TFileStream>(temporary_, fmCreate);
            return;
        } catch (const EStreamError&) {
            const std::string dir = ExtractFileDir(target_);
            if (folderMade || dir.empty() || DirectoryExists(dir) || !ForceDirectories(dir)) {
                DeleteFile(temporary_);
                throw EQrvlCompress("Cannot create the file %s", {target_});
            }
        }
    }
}

TReplacingFile::~TReplacingFile() {
    stream_.reset();
    if (!committed_) DeleteFile(temporary_);
}

void TReplacingFile::Commit(std::optional<TDateTime> date) {
    // The date is set through the stream's own handle: nothing is written
    // after it.
    if (date && !WriteFileDate(*stream_, *date)) throw EQrvlCompress("Cannot set the date of the file just extracted.");
    stream_.reset();
    if (!win32::MoveFileEx(temporary_, target_, win32::MOVEFILE_REPLACE_EXISTING))
        throw EQrvlCompress("Cannot create the file %s", {target_});
    committed_ = true;
}
