// The install-status window: a stack of texts, shown while the stack is
// not empty, sized to the text shown; the parameter checks.
#include <gtest/gtest.h>

#include "objects/cmp_TInstallContainer_parameters.h"
#include "support/IException.h"
#include "support_wizard.h"
#include "vcl/forms/screen.h"
#include "vcl/forms/screenshot.h"
#include "vcl/forms/std_controls.h"
#include "vcl/system/rounding.h"
#include "wizard/dlgcmp_TInstallStatusDlg.h"
#include "wizard/ordlg_InstallStatusForm.h"

namespace {

// Every test gets a fresh StatusDlg. Window is nullptr when the dialog has no form. Shown gives
// the label text only while the window exists and is visible, so an absent window and a hidden one
// both read as empty.
class StatusWindowTest : public WizardTest {
protected:
    StatusWindowTest() { dialog = Dialog<TInstallStatusDlg>("StatusDlg"); }
    TInstallStatusForm* Window() const { return dynamic_cast<TInstallStatusForm*>(dialog->Form()); }
    std::string Shown() const { return Window() != nullptr && Window()->Visible() ? Window()->Message()->Caption() : ""; }
    TInstallStatusDlg* dialog;
};

// Shows push texts and hides pop them, and the top of the stack is the text shown. The window is
// as wide as the label plus the left offsets of the two panels and the label, plus 25. It is
// centred on the screen, and the label is centred in the client area. When the last text is popped
// the window is hidden, not freed, so the next show reuses the same window. A hide on an empty
// stack leaves things as they are.
TEST_F(StatusWindowTest, TwoNestedTextsShowAndHideInTurn) {
    EXPECT_EQ(dialog->DialogManager(), nullptr);
    install->ShowStatusMessage("Reading the archive information");
    install->ShowStatusMessage("Creating the shortcuts");
    EXPECT_EQ(Shown(), "Creating the shortcuts");
    EXPECT_EQ(dialog->Stack().size(), 2u);
    EXPECT_TRUE(SaveScreenshot(*Window(), std::string(QUILLERY_BINARY_DIR) + "/screenshots/wizard_status_window.png"));

    TInstallStatusForm* window = Window();
    TLabel* label = window->Message();
    EXPECT_EQ(window->Width(), label->Width() + window->BackPanel()->Left() + window->MessagePanel()->Left() +
                                   label->Left() + 25);
    EXPECT_EQ(window->Left(), Round(Screen->Width() / 2.0 - window->Width() / 2.0));
    EXPECT_EQ(label->Top(), Round(window->ClientHeight() / 2.0 - label->Height() / 2.0));

    install->HideStatusMessage();
    EXPECT_EQ(Shown(), "Reading the archive information");
    EXPECT_EQ(Window(), window);  // the window is made once
    install->HideStatusMessage();
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(dialog->Stack().empty());
    install->HideStatusMessage();  // nothing left to hide
    EXPECT_EQ(Shown(), "");
    install->ShowStatusMessage("Installing");
    EXPECT_EQ(Shown(), "Installing");
    EXPECT_EQ(Window(), window);
}

// A nil parameter and a parameter of the wrong type both throw, with messages naming StatusDlg.
// FAIL() catches a send that does not throw, and the stack stays empty.
TEST_F(StatusWindowTest, AShowNeedsAMessageParameter) {
    TFileStatusParameter other;
    for (TObject* po : {static_cast<TObject*>(nullptr), static_cast<TObject*>(&other)}) {
        try {
            install->SendToHelpers(install, hmShowStatus, po);
            FAIL();
        } catch (const IException& e) {
            EXPECT_EQ(e.Message(), po == nullptr ? "StatusDlg got a nil PO parameter"
                                                 : "The PO object passed to StatusDlg is not a TMessageParameter object");
        }
    }
    EXPECT_TRUE(dialog->Stack().empty());
}

// Once the dialog has a manager, a status message makes no form for it.
TEST_F(StatusWindowTest, WithAManagerTheDialogLeavesTheTextsAlone) {
    dialog->SetDialogManager(Manager(dmBeforeInstall));
    install->ShowStatusMessage("Installing");
    EXPECT_EQ(dialog->Form(), nullptr);
}

}  // namespace
