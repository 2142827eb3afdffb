#pragma once
// The log of an unattended run: every step of the installation (files
// written or kept and why, registry keys, links, the restart request, the
// outcome), one line each in the log file, stamped with the date and time,
// and the same line on standard output as the run's progress.
//
// The file is opened for every line and closed again, so that it holds
// every step up to whatever ends the program; the run after a restart
// appends to the log of the run before it. A line that cannot be written
// to the file still goes to standard output (the run does not fail over
// its log).

#include <string>

class TInstallLog {
public:
    // Starts the log at the Windows path `fileName`: emptied, or kept with
    // `append`. Raises EInOutError when the file cannot be made. An empty
    // name keeps no file: the lines only go to standard output (the
    // progress of a build).
    TInstallLog(std::string fileName, bool append);

    const std::string& FileName() const { return fileName_; }
    // "YYYY-MM-DD HH:MM:SS  text" to the file, `text` to standard output.
    void Line(const std::string& text);

private:
    std::string fileName_;
};

// The running log, nullptr when the run keeps none; SetInstallLog replaces
// it (not owned) and returns the previous one.
TInstallLog* InstallLog();
TInstallLog* SetInstallLog(TInstallLog* log);
// A line in the running log, when there is one.
void LogStep(const std::string& text);
