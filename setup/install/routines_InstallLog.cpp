/*
 * Keeps one running log pointer, which LogStep writes through. Each Line prints to standard output
 * first, then appends a time-stamped line to the file, opening it anew each time.
 */
#include "install/routines_InstallLog.h"

#include <iostream>
#include <utility>

#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/system/date_text.h"
#include "win32/codepage.h"

namespace {

TInstallLog* runningLog = nullptr;

}  // namespace

TInstallLog::TInstallLog(std::string fileName, bool append) : fileName_(std::move(fileName)) {
    if (fileName_.empty()) return;
    // append keeps the old lines only when the file already exists; otherwise the file is created
    // empty.
    TBinaryFile file(fileName_, append && FileExists(fileName_) ? TFileMode::Update : TFileMode::Create);
}

void TInstallLog::Line(const std::string& text) {
    // Standard output is written before the file is touched, so a failed file write still leaves
    // the step on screen.
    std::cout << win32::AnsiToUtf8(text) << std::endl;
    if (fileName_.empty()) return;
    try {
        TBinaryFile file(fileName_, FileExists(fileName_) ? TFileMode::Update : TFileMode::Create);
        file.Seek(file.Size());
        file.Write(FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()) + "  " + text + "\r\n");
    } catch (const Exception&) {
        // The step was shown; a log that cannot be written does not stop
        // the installation.
    }
}

TInstallLog* InstallLog() { return runningLog; }

// Returns the previous log so that a caller can put it back.
TInstallLog* SetInstallLog(TInstallLog* log) { return std::exchange(runningLog, log); }

void LogStep(const std::string& text) {
    if (runningLog != nullptr) runningLog->Line(text);
}
