#pragma once
// The help compiler's report in the main window. "Make The Help File"
// starts the compiler and does not wait for it; the compiler writes its
// report next to the help project (<help file name>.log), one line per
// finding, each error on an "Error:" line. TCompilerReportWatch looks for
// that report while the author works on and, once a new one is there and
// complete, shows it in the "Help Compiler Report" window.

#include <string>

#include "vcl/forms/form.h"

class TListBox;
class TTimer;

class TfrmCompilerReport : public TForm {
public:
    using TForm::TForm;
    std::string ClassName() const override { return "TfrmCompilerReport"; }
    static void Register();

    TListBox& lstReport() const;
    // Lists the report's lines under a caption naming the report file.
    void ShowReport(const std::string& logFile, const std::string& report);
};

class TCompilerReportWatch : public TComponent {
public:
    explicit TCompilerReportWatch(TComponent* owner);
    ~TCompilerReportWatch() override;
    std::string ClassName() const override { return "TCompilerReportWatch"; }

    // Notes the report at `logFile` as it is before a build (an earlier
    // report is not the new one); call before the compiler starts.
    void Expect(const std::string& logFile);
    // Looks for the new report twice a second from now on, for at most ten
    // minutes.
    void Watch();
    // Looks once: true when the new report was there, complete, and is now
    // shown (the watch then stops).
    bool CheckNow();
    // The report window; nullptr before a report was shown.
    TfrmCompilerReport* ReportWindow() const { return window_; }

private:
    TTimer* timer_;
    std::string logFile_;
    std::string oldReport_;
    int32_t oldAge_ = -1;
    int ticks_ = 0;
    TfrmCompilerReport* window_ = nullptr;
};
