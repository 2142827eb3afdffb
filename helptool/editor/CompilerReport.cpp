/*
 * Watches for the help compiler's report file and shows it. Expect records the report as it was
 * before the build, together with its age, and Watch starts a half-second timer. Each tick calls
 * CheckNow, which shows the report once its bytes or age differ from the recorded ones. The report
 * window is created on first use with the watch's owner, released from its unique_ptr and reused
 * afterwards.
 */
#include "editor/CompilerReport.h"

#include "dialogs/DialogForm.h"
#include "vcl/classes/class_builder.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/forms/ext_controls.h"
#include "vcl/forms/std_controls.h"
#include "vcl/system/exception.h"

// The form, declared in CompilerReport.dfm beside this file.
extern const char kCompilerReportForm[];

namespace {

constexpr uint32_t kInterval = 500;       // milliseconds between looks
// 10 * 60 * 2 = 1200 ticks; at 500 ms each, that is 600 seconds.
constexpr int kMostTicks = 10 * 60 * 2;  // ten minutes of looks

// The report file's bytes; false while it is missing, held open by the
// compiler or otherwise unreadable.
bool ReadReport(const std::string& logFile, std::string& bytes) {
    // Checked first, so a missing report gives false without going through the exception.
    if (!FileExists(logFile)) return false;
    try {
        bytes = ReadWholeFile(logFile);
        return true;
    } catch (const EInOutError&) {
        return false;
    }
}

}  // namespace

void TfrmCompilerReport::Register() { RegisterClass(DeclareClass<TfrmCompilerReport, TForm>("TfrmCompilerReport")); }

TListBox& TfrmCompilerReport::lstReport() const { return DeclaredPart<TListBox>(*this, "lstReport"); }

void TfrmCompilerReport::ShowReport(const std::string& logFile, const std::string& report) {
    SetCaption("Help Compiler Report - " + logFile);
    TStringList lines;
    lines.SetText(report);
    lstReport().Items()->Assign(&lines);
    Show();
}

TCompilerReportWatch::TCompilerReportWatch(TComponent* owner) : TComponent(owner), timer_(new TTimer(this)) {
    timer_->SetEnabled(false);
    timer_->SetInterval(kInterval);
    timer_->SetOnTimer(TNotifyEvent(this, [this](TObject*) {
        // Each look that finds nothing new counts as a tick, and the 1200th tick stops the timer.
        // A successful look stops the timer inside CheckNow.
        if (!CheckNow() && ++ticks_ >= kMostTicks) timer_->SetEnabled(false);
    }));
}

TCompilerReportWatch::~TCompilerReportWatch() = default;

void TCompilerReportWatch::Expect(const std::string& logFile) {
    timer_->SetEnabled(false);
    logFile_ = logFile;
    oldReport_.clear();
    // -1 marks that no earlier report existed, so any readable report counts as new.
    oldAge_ = -1;
    if (ReadReport(logFile, oldReport_)) oldAge_ = FileAge(logFile);
}

void TCompilerReportWatch::Watch() {
    ticks_ = 0;
    timer_->SetEnabled(true);
}

bool TCompilerReportWatch::CheckNow() {
    std::string report;
    if (logFile_.empty() || !ReadReport(logFile_, report)) return false;
    // Identical bytes and the same age mean the report is still the earlier one. A change in
    // either makes it the new one.
    if (oldAge_ != -1 && report == oldReport_ && FileAge(logFile_) == oldAge_) return false;
    timer_->SetEnabled(false);
    if (window_ == nullptr) {
        window_ = CreateDialogForm<TfrmCompilerReport>(Owner(), kCompilerReportForm).release();
    }
    window_->ShowReport(logFile_, report);
    // Clearing the name makes later looks return false until the next Expect.
    logFile_.clear();
    return true;
}
