/*
 * Keeps the installation's status texts as a stack and shows the top one. hmShowStatus pushes a
 * text and shows it, and hmHideStatus pops one and shows the text beneath or hides the window.
 * ShowText creates the window on first use and centres it vertically once, then fits its width to
 * each text and re-centres it horizontally.
 */
#include "wizard/dlgcmp_TInstallStatusDlg.h"

#include "objects/cmp_TInstallContainer_parameters.h"
#include "support/IException.h"
#include "support/routines_API.h"
#include "vcl/forms/application.h"
#include "vcl/forms/screen.h"
#include "vcl/forms/std_controls.h"
#include "vcl/system/rounding.h"
#include "wizard/ordlg_InstallStatusForm.h"

TInstallStatusDlg::TInstallStatusDlg(TComponent* owner)
    : TCustomBaseInstallDlg(owner, nullptr, TInstallStatusForm::FormClass(), std::nullopt) {}

TInstallStatusDlg::~TInstallStatusDlg() { Free(Form()); }

const TFormClass& TInstallStatusDlg::FormClass() const { return TInstallStatusForm::FormClass(); }

void TInstallStatusDlg::ReceiveMessage(TObject* sender, int32_t code, TObject* po) {
    TCustomBaseInstallDlg::ReceiveMessage(sender, code, po);
    // Status codes are handled only after the base has seen the message, and only while no dialog
    // manager owns this dialog.
    if (DialogManager() != nullptr) return;
    if (code == hmShowStatus) {
        if (po == nullptr) throw IException("%s got a nil PO parameter", {Name()});
        auto* message = dynamic_cast<TMessageParameter*>(po);
        if (message == nullptr)
            throw IException("The PO object passed to %s is not a TMessageParameter object", {Name()});
        currentText_ = message->MessageText;
        // The pushed copy is what a later hide returns to once the texts above it are popped.
        stack_.push_back(currentText_);
        ShowText();
    } else if (code == hmHideStatus) {
        // A hide on an empty stack pops nothing and just hides the window.
        if (!stack_.empty()) stack_.pop_back();
        if (!stack_.empty()) {
            currentText_ = stack_.back();
            ShowText();
        } else if (Form() != nullptr) {
            Form()->Hide();
            ProcessPendingMessages();
        }
    }
}

void TInstallStatusDlg::Translate() {
    TCustomBaseInstallDlg::Translate();
    SetCurrentLanguage(qlEnglish);
}

void TInstallStatusDlg::ShowText() {
    // In an unattended run nothing is drawn, though the stack still changes.
    if (UnattendedRun()) return;
    if (Form() == nullptr) {
        TBaseQuorvelForm* created = FormClass().Create(Application);
        // Centred once; afterwards only its width and left change.
        created->SetTop(static_cast<int32_t>(Round(Screen->Height() / 2.0 - created->Height() / 2.0)));
        created->SetPosition(poDesigned);
        SetForm(created);
        AssignDialogProperties();
    }
    auto* window = static_cast<TInstallStatusForm*>(Form());
    TLabel* label = window->Message();
    label->SetAlignment(taLeftJustify);
    label->SetWordWrap(false);
    label->SetCaption(currentText_);
    Translate();
    label->SetAutoSize(false);
    // Turning AutoSize off and on makes the label remeasure the new caption before its Height and
    // Width are read below.
    label->SetAutoSize(true);
    label->SetTop(static_cast<int32_t>(Round(window->ClientHeight() / 2.0 - label->Height() / 2.0)));
    // The window is the label's width plus the left offsets of both panels and the label plus 25,
    // e.g. 200 + 8 + 4 + 10 + 25 = 247.
    const int32_t width =
        label->Width() + window->BackPanel()->Left() + window->MessagePanel()->Left() + label->Left() + 25;
    window->SetWidth(width);
    window->SetLeft(static_cast<int32_t>(Round(Screen->Width() / 2.0 - width / 2.0)));
    window->Show();
    window->Repaint();
    ProcessPendingMessages();
}
