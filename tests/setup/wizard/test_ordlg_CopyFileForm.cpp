// The copy progress window: opened by the first status of an operation,
// fed by file and download statuses, closed at the operation's end, placed
// above the bottom of the screen, and its Cancel.
#include <gtest/gtest.h>

#include "archive/cmp_TQrvlCompress.h"
#include "net/cmp_TNetInstallLocation.h"
#include "objects/cmp_TInstallContainer_parameters.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "support_wizard.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/progress_bar.h"
#include "vcl/forms/screenshot.h"
#include "vcl/forms/std_controls.h"
#include "wizard/dlgcmp_TCopyFile.h"
#include "wizard/ordlg_CopyFileForm.h"

namespace {

// The fixture makes the copy manager and its dialog, and a file status of 40 percent for the file
// and 75 for the total. The destructor clears both abort flags so a Cancel in one test does not
// carry into the next. Window expects exactly one progress window and returns it.
class CopyWindowTest : public WizardTest {
protected:
    CopyWindowTest() {
        manager = Manager(dmDuringCopyFiles, "CopyManager");
        dialog = Dialog<TCopyFileDlg>("CopyDlg");
        fileStatus.FileName = "Quillery.exe";
        fileStatus.FilePercentDone = 40;
        fileStatus.TotalPercentDone = 75;
    }
    ~CopyWindowTest() override {
        SharedArchiveEngine().SetAbort(false);
        NetDownloadAborted = false;
    }
    TCopyFileForm& Window() {
        EXPECT_EQ(manager->ProgressWindows().size(), 1u);
        return dynamic_cast<TCopyFileForm&>(*manager->ProgressWindows().at(0));
    }
    TDialogManager* manager;
    TCopyFileDlg* dialog;
    TFileStatusParameter fileStatus;
};

// The first status opens the window. The download status moves the file bar to 25, which is 50000
// of 200000, names the file and shows the transfer picture, while the total bar keeps 75. The end
// of the operation closes the window and clears the dialog's form, and the next status opens a new
// one.
TEST_F(CopyWindowTest, FileAndDownloadStatusesMoveTheirBars) {
    EXPECT_EQ(dialog->DialogManager(), manager);
    install->SendToHelpers(install, hmStatus, &fileStatus);
    TCopyFileForm& window = Window();
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.Caption(), "Copying installation files");
    EXPECT_EQ(window.FileProgress()->Position(), 40);
    EXPECT_EQ(window.TotalProgress()->Position(), 75);
    EXPECT_EQ(window.CopyingFile()->Caption(), "Quillery.exe");
    EXPECT_FALSE(window.TransferPicture()->Visible());
    EXPECT_EQ(dialog->Form(), &window);
    EXPECT_TRUE(SaveScreenshot(window, std::string(QUILLERY_BINARY_DIR) + "/screenshots/wizard_copy_window.png"));

    TDownloadStatusParameter download(8192, "setup.1", 200000, 50000);
    install->SendToHelpers(install, hmDataReceived, &download);
    EXPECT_EQ(&Window(), &window);  // the same window goes on
    EXPECT_EQ(window.FileProgress()->Position(), 25);
    EXPECT_EQ(window.TotalProgress()->Position(), 75);
    EXPECT_EQ(window.CopyingFile()->Caption(), "setup.1");
    EXPECT_TRUE(window.TransferPicture()->Visible());
    EXPECT_TRUE(SaveScreenshot(window, std::string(QUILLERY_BINARY_DIR) + "/screenshots/wizard_copy_window_download.png"));

    install->SendToHelpers(install, hmOperationEnded, nullptr);
    EXPECT_TRUE(manager->ProgressWindows().empty());
    EXPECT_EQ(dialog->Form(), nullptr);
    install->SendToHelpers(install, hmStatus, &fileStatus);  // the next operation opens it again
    EXPECT_EQ(Window().TotalProgress()->Position(), 75);
}

TEST_F(CopyWindowTest, SitsCentredAboveTheBottomOfTheScreen) {
    install->SendToHelpers(install, hmStatus, &fileStatus);
    // The expected position comes from the placement routine for a 474 by 146 window at the bottom
    // centre, 30 above the bottom, rounding half to even.
    const TWindowPlace place = PlaceWindow(qdpBottomCenter, CurrentScreenSize(), 474, 146, 0, 30,
                                           TPlacementRounding::RoundHalfEven);
    EXPECT_EQ(Window().Left(), place.Left);
    EXPECT_EQ(Window().Top(), place.Top);
    // 474 × 146 is the whole window, frame and caption included: the
    // client area is the form's own, with its margin under the last bar.
    EXPECT_EQ(Window().Width(), 466);
    EXPECT_EQ(Window().Height(), 119);
    const TProgressBar* total = Window().TotalProgress();
    EXPECT_EQ(Window().ClientHeight() - (total->Top() + total->Height()), 10);
    // A dialog 30 taller (176 instead of 146) gives a window 30 taller: 119 + 30 = 149.
    dialog->SetHeight(176);
    install->SendToHelpers(install, hmOperationEnded, nullptr);
    install->SendToHelpers(install, hmStatus, &fileStatus);
    EXPECT_EQ(Window().Height(), 149) << "a taller dialog, a taller window";
}

// The first Cancel is refused, so neither abort flag is set and ModalResult stays mrNone. The
// second is confirmed, so it sets the archive abort and the download abort and gives mrCancel.
// Both clicks asked the install.
TEST_F(CopyWindowTest, CancelStopsTheCopyAndTheDownloadOnceConfirmed) {
    install->SendToHelpers(install, hmStatus, &fileStatus);
    TCopyFileForm& window = Window();
    install->quitOnAbort = false;
    static_cast<TControl*>(window.FindComponent("CancelBtn"))->Click();
    EXPECT_FALSE(SharedArchiveEngine().Abort());
    EXPECT_FALSE(NetDownloadAborted);
    EXPECT_EQ(window.ModalResult(), mrNone);
    install->quitOnAbort = true;
    static_cast<TControl*>(window.FindComponent("CancelBtn"))->Click();
    EXPECT_TRUE(SharedArchiveEngine().Abort());
    EXPECT_TRUE(NetDownloadAborted);
    EXPECT_EQ(window.ModalResult(), mrCancel);
    EXPECT_EQ(install->abortQuestions, 2);
}

}  // namespace
