#pragma once
// TInstallStatusDlg: shows the status texts the installation broadcasts
// (hmShowStatus with a TMessageParameter, hmHideStatus) in the status
// window, as a stack: each show pushes its text and shows it, each hide
// drops the top and shows the text below, or hides the window when none
// is left. The window is made on the first text and sized to each text.
// Only while the dialog has no manager, as always in this program.

#include <string>
#include <vector>

#include "wizard/dlgcmp_TBaseInstallDlg.h"

class TInstallStatusDlg : public TCustomBaseInstallDlg {
public:
    explicit TInstallStatusDlg(TComponent* owner);
    ~TInstallStatusDlg() override;
    std::string ClassName() const override { return "TInstallStatusDlg"; }
    const TFormClass& FormClass() const override;

    // A show without a parameter object raises "%s got a nil PO
    // parameter", one with another class "The PO object passed to %s is not
    // a TMessageParameter object".
    void ReceiveMessage(TObject* sender, int32_t code, TObject* po) override;
    // The framework's translation; the texts are then English again, as
    // each is set afresh before it is translated.
    void Translate() override;

    const std::string& CurrentText() const { return currentText_; }
    const std::vector<std::string>& Stack() const { return stack_; }

private:
    void ShowText();

    std::string currentText_;
    std::vector<std::string> stack_;
};
