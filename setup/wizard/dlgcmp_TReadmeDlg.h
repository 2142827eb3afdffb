#pragma once
// TReadmeDlg: shows the read-me page (Order 30) with the text of ReadmeText.

#include "vcl/classes/strings.h"
#include "wizard/dlgcmp_TBaseInstallDlg.h"

class TReadmeDlg : public TBaseInstallDlg {
public:
    explicit TReadmeDlg(TComponent* owner);
    std::string ClassName() const override { return "TReadmeDlg"; }
    const TFormClass& FormClass() const override;
    ~TReadmeDlg() override;
    // The read-me lines (owned; assigning copies).
    TStrings* ReadmeText() { return readmeText_; }
    void SetReadmeText(const TStrings* lines) { readmeText_->Assign(lines); }
    // Also puts ReadmeText into the page's Information.
    void AssignDialogProperties() override;

private:
    TStringList* readmeText_;
};
