#include "vcl/files/files.h"
#include "vcl/system/file_name_parts.h"
#include "win32/errors.h"
#include "win32/file_operations.h"
#include "win32/temp_files.h"

namespace {

// A new, empty file beside `fileName` to write into.
std::string NewFileBeside(const std::string& fileName) {
    std::string folder = ExtractFilePath(fileName);
    if (folder.empty()) folder = ".";
    std::string tempName;
    if (win32::GetTempFileName(folder, "sav", 0, tempName) == 0) {
        // A folder that is missing reads as the path error it is.
        if (win32::GetLastError() == win32::ERROR_DIRECTORY) RaiseInOutError(win32::ERROR_PATH_NOT_FOUND);
        RaiseLastInOutError();
    }
    return tempName;
}

// The temporary file opened for writing; deleted again when it cannot be.
TBinaryFile OpenTemporary(const std::string& tempName) {
    try {
        return TBinaryFile(tempName, TFileMode::Create);
    } catch (const EInOutError&) {
        win32::DeleteFile(tempName);
        throw;
    }
}

}  // namespace

TSafeFileWriter::TSafeFileWriter(std::string fileName)
    : fileName_(std::move(fileName)), tempName_(NewFileBeside(fileName_)), file_(OpenTemporary(tempName_)) {}

TSafeFileWriter::~TSafeFileWriter() {
    if (committed_) return;
    try {
        file_.Close();
    } catch (const EInOutError&) {
    }
    win32::DeleteFile(tempName_);
}

void TSafeFileWriter::Write(std::string_view bytes) { file_.Write(bytes); }

void TSafeFileWriter::Commit() {
    committed_ = true;
    uint32_t error = win32::ERROR_SUCCESS;
    try {
        file_.Close();
    } catch (const EInOutError& e) {
        error = static_cast<uint32_t>(e.ErrorCode);
    }
    if (error == win32::ERROR_SUCCESS && !win32::MoveFileEx(tempName_, fileName_, win32::MOVEFILE_REPLACE_EXISTING))
        error = win32::GetLastError();
    if (error == win32::ERROR_SUCCESS) return;
    win32::DeleteFile(tempName_);
    RaiseInOutError(error);
}
