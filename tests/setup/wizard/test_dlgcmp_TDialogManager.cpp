// The dialog manager: which broadcasts run its wizard, the order of the
// pages, navigation over skipped pages, Back, Next, Cancel and closing,
// the parameter checks of the status broadcasts, default managers and the
// page registry.
#include <gtest/gtest.h>

#include <QWidget>

#include "objects/cmp_TInstallContainer_parameters.h"
#include "support/IException.h"
#include "support/routines_API.h"
#include "support_wizard.h"
#include "vcl/forms/bit_button.h"
#include "wizard/dlgcmp_TBadInstallationDlg.h"
#include "wizard/dlgcmp_TCopyFile.h"
#include "wizard/dlgcmp_TGoodInstallationDlg.h"
#include "wizard/dlgcmp_TInstallStatusDlg.h"
#include "wizard/dlgcmp_TLicenseDlg.h"
#include "wizard/dlgcmp_TReadmeDlg.h"
#include "wizard/dlgcmp_TSelectFolder.h"
#include "wizard/dlgcmp_TWelcomeDlg.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/ordlg_WelcomeForm.h"
#include "wizard/routines_RegisterWizard.h"

namespace {

using Wizard = TBaseFormContainer;
using Page = TBaseInstallForm;

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// Creates one manager of each of the four types and three dialogs, then sends seven broadcast
// codes. Only hmBeforeInstall, hmAfterGoodInstall and hmAfterBadInstall show a wizard, each with
// its own caption. hmReboot has a dmReboot manager but no dialog, so it shows nothing, and the
// last three codes show nothing either. After every run, no dialog manager is left current.
TEST_F(WizardTest, EachBroadcastRunsTheWizardOfItsManagerType) {
    for (TManagerType type : {dmBeforeInstall, dmAfterGoodInstall, dmAfterBadInstall, dmReboot}) Manager(type);
    Dialog<TWelcomeDlg>("WelcomeDlg");
    Dialog<TGoodInstallationDlg>("GoodDlg");
    Dialog<TBadInstallationDlg>("BadDlg");
    struct Case {
        int32_t code;
        const char* caption;  // nullptr: no wizard
    };
    const std::vector<Case> cases = {{hmBeforeInstall, "Welcome"},     {hmAfterGoodInstall, "Setup complete"},
                                     {hmAfterBadInstall, "Setup incomplete"}, {hmReboot, nullptr},
                                     {hmRegistration, nullptr},       {hmNotifyGoodInstall, nullptr},
                                     {hmAfterInitialized, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The count is taken before each case, so each case checks a difference of exactly one
        // wizard or none rather than a running total.
        const int asked = dialogs.AskedCount();
        // A Next answer is queued only for the codes expected to show a wizard, which keeps the
        // asked-count check able to tell the two kinds of case apart.
        if (c.caption != nullptr) PressNext(1);
        install->SendToHelpers(install, c.code, nullptr);
        ASSERT_EQ(dialogs.AskedCount(), asked + (c.caption != nullptr ? 1 : 0));
        if (c.caption != nullptr) {
            EXPECT_EQ(dialogs.LastAsked().Caption, c.caption);
        }
    }
    EXPECT_EQ(CurrentDialogManager(), nullptr);
}

// Pages are ordered by Order, so C (3) comes first. A and B both have 5, and the expected list
// puts B before A, so pages of equal order do not keep the order in which they were created. The
// test pins the result that the sort gives.
TEST_F(WizardTest, PagesOfEqualOrderAreExchangedAsTheSortDecides) {
    TDialogManager* manager = Manager(dmBeforeInstall);
    Dialog<TWelcomeDlg>("A")->SetOrder(5);
    Dialog<TLicenseDlg>("B")->SetOrder(5);
    Dialog<TReadmeDlg>("C")->SetOrder(3);
    std::vector<std::string> order;
    Step([&](Wizard& wizard, Page& page) {
        order = PageCaptions(wizard);
        EXPECT_EQ(wizard.Caption(), "Readme information");
        // The first shown page has no visible Back button.
        EXPECT_FALSE(page.BackBtn()->Visible());
        page.ProceedBtn()->Click();
    });
    // The two queued Next answers take the wizard through the two remaining pages. PendingAnswers
    // of 0 below shows that both were used.
    PressNext(2);
    manager->RunDialogs();
    EXPECT_EQ(order, (std::vector<std::string>{"Readme information", "Software license agreement", "Welcome"}));
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
}

// Folder pages without a main link group pass themselves over.
TEST_F(WizardTest, NavigationPassesOverSkippedPagesInBothDirections) {
    // Pages sit at index 0 (folder, order 1), 1 (Welcome), 2 (folder, order 20) and 3 (Readme).
    // Back on Welcome leaves the index at 1. Next goes from 1 to 3 over the skipped page, Back
    // goes from 3 to 1, and Next goes to 3 again, which is the last page.
    TDialogManager* manager = Manager(dmBeforeInstall);
    auto skipped = [this](int32_t order) {
        auto* dialog = new TSelectFolderDlg(owner);
        dialog->SetOrder(order);
    };
    skipped(1);
    Dialog<TWelcomeDlg>("Welcome");
    skipped(20);
    Dialog<TReadmeDlg>("Readme");
    std::vector<std::string> seen;
    auto record = [&](Wizard& wizard, Page& page) {
        seen.push_back(wizard.Caption() + (page.BackBtn()->Visible() ? " (back)" : "") + " #" +
                       std::to_string(wizard.CurrentIndex()));
    };
    Step([&](Wizard& wizard, Page& page) {
        record(wizard, page);
        page.BackBtn()->Click();  // hidden on the first shown page, and it does nothing
        record(wizard, page);
        page.ProceedBtn()->Click();
    });
    Step([&](Wizard& wizard, Page& page) {
        record(wizard, page);
        page.BackBtn()->Click();
        wizard.SetModalResult(mrOk);  // lets the script go on: the window refuses to close
    });
    Step([&](Wizard& wizard, Page& page) {
        record(wizard, page);
        page.ProceedBtn()->Click();
    });
    Step([&](Wizard& wizard, Page& page) {
        record(wizard, page);
        // Readme is the last page even though a skipped page comes before it.
        EXPECT_TRUE(page.IsLastPage());
        page.ProceedBtn()->Click();
    });
    manager->RunDialogs();
    EXPECT_EQ(seen, (std::vector<std::string>{"Welcome #1", "Welcome #1", "Readme information (back) #3", "Welcome #1",
                                              "Readme information (back) #3"}));
}

// A manager whose only page skips itself runs without asking anything. Once Welcome exists and the
// folder page is moved after it to order 20, the single Next on Welcome ends the run, because
// every page after it is skipped.
TEST_F(WizardTest, NextFinishesWhenEveryLaterPageIsSkippedAndAWizardOfSkippedPagesShowsNothing) {
    TDialogManager* manager = Manager(dmBeforeInstall);
    auto* folder = new TSelectFolderDlg(owner);
    manager->RunDialogs();  // only a skipped page: nothing to show
    EXPECT_EQ(dialogs.AskedCount(), 0);

    Dialog<TWelcomeDlg>("Welcome");
    folder->SetOrder(20);
    PressNext(1);
    manager->RunDialogs();
    EXPECT_EQ(dialogs.AskedCount(), 1);
}

// Each Cancel asks the install, so abortQuestions reaches 2. With quitOnAbort false the wizard
// stays on Welcome and ModalResult stays mrNone. With quitOnAbort true, RunDialogs throws
// EAIUserAbort, and even then no dialog manager is left current.
TEST_F(WizardTest, CancelAsksTheInstallAndARefusalKeepsThePage) {
    TDialogManager* manager = Manager(dmBeforeInstall);
    Dialog<TWelcomeDlg>("Welcome");
    Dialog<TReadmeDlg>("Readme");
    install->quitOnAbort = false;
    Step([&](Wizard& wizard, Page& page) {
        page.CancelBtn()->Click();
        EXPECT_EQ(wizard.ModalResult(), mrNone);
        EXPECT_EQ(wizard.Caption(), "Welcome");
        page.ProceedBtn()->Click();
    });
    Step([&](Wizard& wizard, Page& page) {
        EXPECT_EQ(wizard.Caption(), "Readme information");
        install->quitOnAbort = true;
        page.CancelBtn()->Click();
    });
    EXPECT_THROW(manager->RunDialogs(), EAIUserAbort);
    EXPECT_EQ(install->abortQuestions, 2);
    EXPECT_EQ(CurrentDialogManager(), nullptr);
}

// Closing the window returns false and the window stays visible. The mrOk set in the first step is
// refused, so the second step still sees mrNone on Welcome. Only Cancel ends the run, and it does
// so with EAIUserAbort.
TEST_F(WizardTest, TheWindowRefusesToCloseUnlessFinishedOrCancelled) {
    TDialogManager* manager = Manager(dmBeforeInstall);
    Dialog<TWelcomeDlg>("Welcome");
    Dialog<TReadmeDlg>("Readme");
    Step([&](Wizard& wizard, Page& page) {
        EXPECT_FALSE(wizard.Widget()->close());  // Alt+F4
        EXPECT_TRUE(wizard.Visible());
        wizard.SetModalResult(mrOk);  // any end but the last page's or Cancel is refused as well
        EXPECT_EQ(page.Caption(), "Welcome");
    });
    Step([&](Wizard& wizard, Page& page) {
        EXPECT_EQ(wizard.ModalResult(), mrNone);
        EXPECT_EQ(wizard.Caption(), "Welcome");
        page.CancelBtn()->Click();
    });
    EXPECT_THROW(manager->RunDialogs(), EAIUserAbort);
}

// When the good-installation page is the only page, it shows neither Back nor Next, only Finish.
// Clicking Finish ends the run, which uses up the scripted answer.
TEST_F(WizardTest, AGoodPageThatIsTheOnlyPageHasFinishOnly) {
    TDialogManager* before = Manager(dmBeforeInstall);
    auto* good = Dialog<TGoodInstallationDlg>("Good");
    good->SetDialogManager(before);  // a manager of another type shows it all the same
    Step([&](Wizard& wizard, Page& page) {
        EXPECT_EQ(wizard.Caption(), "Setup complete");
        EXPECT_FALSE(page.BackBtn()->Visible());
        EXPECT_FALSE(page.ProceedBtn()->Visible());
        EXPECT_TRUE(page.FinishBtn()->Visible());
        page.FinishBtn()->Click();
    });
    install->SendToHelpers(install, hmBeforeInstall, nullptr);
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
}

// Each bad parameter fails twice: once through the broadcast, where the Exception message is
// compared, and once through a direct ReceiveMessage, which must throw IException. The expected
// texts name CopyManager, the dmDuringCopyFiles manager, not Other. hmStatus needs a
// TFileStatusParameter and hmDataReceived needs a TDownloadStatusParameter, so each type is
// rejected by the other code.
TEST_F(WizardTest, StatusBroadcastsCheckTheirParameterObject) {
    TDialogManager* copy = Manager(dmDuringCopyFiles, "CopyManager");
    Manager(dmBeforeInstall, "Other");
    TMessageParameter message;
    TFileStatusParameter fileStatus;
    struct Case {
        int32_t code;
        TObject* po;
        std::string message;
    };
    const std::vector<Case> cases = {
        {hmStatus, nullptr, "CopyManager got a nil PO parameter"},
        {hmStatus, &message, "The PO object passed to CopyManager is not a TFileStatusParameter object"},
        {hmDataReceived, nullptr, "CopyManager got a nil PO parameter"},
        {hmDataReceived, &fileStatus, "The PO object passed to CopyManager is not a TDownloadStatusParameter object"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageOf([&] { install->SendToHelpers(install, c.code, c.po); }), c.message);
        EXPECT_THROW(copy->ReceiveMessage(install, c.code, c.po), IException);
    }
    // None of the rejected messages opened a progress window.
    EXPECT_TRUE(copy->ProgressWindows().empty());
}

TEST_F(WizardTest, ManagerErrorsAndDefaultManagers) {
    // Foreign is cut from the install container, so a dialog created now finds no default manager.
    // Once First and Second exist, a new dialog takes First, the first one created. Moving the
    // dialog to Foreign takes it out of First's list, and freeing Foreign clears the dialog's
    // link.
    TDialogManager* foreign = Manager(dmBeforeInstall, "Foreign");
    foreign->SetContainer(nullptr);
    auto* early = Dialog<TWelcomeDlg>("Early");
    EXPECT_EQ(early->DialogManager(), nullptr);  // no manager of the install yet
    TDialogManager* first = Manager(dmBeforeInstall, "First");
    Manager(dmBeforeInstall, "Second");
    auto* late = Dialog<TWelcomeDlg>("Late");
    EXPECT_EQ(late->DialogManager(), first);
    EXPECT_EQ(first->Dialogs(), (std::vector<TCustomBaseInstallDlg*>{late}));
    late->SetDialogManager(foreign);
    EXPECT_TRUE(first->Dialogs().empty());
    Free(foreign);
    EXPECT_EQ(late->DialogManager(), nullptr);

    // Each error text names the object involved: the manager for a nil dialog, and the dialog for
    // a missing form. A wizard window with no current manager cannot collect pages.
    EXPECT_EQ(MessageOf([&] { first->AddDialog(nullptr); }), "Cannot add a NIL Dialog to the Dialog Manager First");
    Wizard window(nullptr);
    EXPECT_EQ(MessageOf([&] { window.CollectPages(); }), "The current dialog manager is not defined");
    early->SetForm(nullptr);
    EXPECT_EQ(MessageOf([&] { early->AssignDialogProperties(); }),
              "Cannot AssignDialogProperties for Early because the Dialog is Nil");
}

TEST_F(WizardTest, DialogsFollowTheRegistryProtocol) {
    // Each dialog adds one registry entry holding itself, its form class and Reserved 0. Freeing
    // the dialog removes that entry.
    const int before = PageFormRegistry().Count();
    auto* dialog = Dialog<TWelcomeDlg>("Welcome");
    ASSERT_EQ(PageFormRegistry().Count(), before + 1);
    EXPECT_EQ(PageFormRegistry().Items(before).Dialog, dialog);
    EXPECT_EQ(PageFormRegistry().Items(before).FormClass, &TWelcomeForm::FormClass());
    EXPECT_EQ(PageFormRegistry().Items(before).Reserved, 0);
    Free(dialog);
    EXPECT_EQ(PageFormRegistry().Count(), before);

    // A page form linked in without its dialog shows in the wizard of its
    // DM, the default manager of its kind, at the form's own Order.
    TDialogManager* manager = Manager(dmBeforeInstall);
    Dialog<TReadmeDlg>("Readme")->SetOrder(3);
    // TWelcomeForm is registered here without a dialog. In the wizard it appears at Order 5 with
    // no DC and with DM set to the manager, after Readme at 3.
    InitializePageFormUnit(TWelcomeForm::FormClass());
    std::vector<std::string> order;
    Step([&](Wizard& wizard, Page& page) {
        order = PageCaptions(wizard);
        EXPECT_EQ(wizard.Pages(1)->Order(), 5);
        EXPECT_EQ(wizard.Pages(1)->DC(), nullptr);
        EXPECT_EQ(wizard.Pages(1)->DM(), manager);
        page.CancelBtn()->Click();
    });
    EXPECT_THROW(manager->RunDialogs(), EAIUserAbort);
    InitializePageDialogUnit(TWelcomeForm::FormClass());
    EXPECT_EQ(order, (std::vector<std::string>{"Readme information", "Welcome"}));
}

// No manager exists in this test, so the good-installation dialog runs on its own on
// hmNotifyGoodInstall. OnBeforeExecute fires before the page is shown and OnAfterExecute after it.
// The page's DC is the dialog, and its form is freed when the run ends.
TEST_F(WizardTest, ADialogWithoutManagerRunsAloneOnItsBroadcast) {
    auto* good = Dialog<TGoodInstallationDlg>("Good");
    auto* welcome = Dialog<TWelcomeDlg>("Welcome");
    std::vector<std::string> events;
    good->SetOnBeforeExecute(TNotifyEvent(nullptr, [&](TObject*) { events.push_back("before"); }));
    good->SetOnAfterExecute(TNotifyEvent(nullptr, [&](TObject*) { events.push_back("after"); }));
    dialogs.AnswerForm([&](TForm& form) {
        auto& page = dynamic_cast<Page&>(form);
        EXPECT_EQ(page.Caption(), "Setup complete");
        EXPECT_FALSE(page.BackBtn()->Visible());
        EXPECT_EQ(page.DC(), good);
        page.FinishBtn()->Click();
    });
    install->SendToHelpers(install, hmNotifyGoodInstall, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(good->Form(), nullptr);  // freed after the run

    // Cancel on a dialog run directly asks the install once and throws EAIUserAbort out of
    // Execute.
    dialogs.AnswerForm([](TForm& form) { dynamic_cast<Page&>(form).CancelBtn()->Click(); });
    EXPECT_THROW(welcome->Execute(), EAIUserAbort);
    EXPECT_EQ(install->abortQuestions, 1);
}

// With the unattended flag set, the broadcasts, the status message and a dialog with no manager
// show no window, yet Execute still reports success. No progress window opens, and the status
// dialog makes no form but still keeps the pushed text on its stack. DestDir is checked against a
// fixed path after the run.
TEST_F(WizardTest, AnUnattendedRunShowsNoWindowAndKeepsThePagesValues) {
    Manager(dmBeforeInstall);
    TDialogManager* copy = Manager(dmDuringCopyFiles);
    Dialog<TWelcomeDlg>("Welcome");
    Dialog<TCopyFileDlg>("Copy");
    auto* status = Dialog<TInstallStatusDlg>("Status");
    auto* alone = Dialog<TGoodInstallationDlg>("Alone");
    alone->SetDialogManager(nullptr);
    TFileStatusParameter fileStatus;
    SetUnattendedRun(true);
    install->SendToHelpers(install, hmBeforeInstall, nullptr);
    install->SendToHelpers(install, hmStatus, &fileStatus);
    install->ShowStatusMessage("Installing");
    const bool ran = alone->Execute();
    // The flag is cleared before the checks below.
    SetUnattendedRun(false);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialogs.AskedCount(), 0);  // a window shown would have asked the script
    EXPECT_TRUE(copy->ProgressWindows().empty());
    EXPECT_EQ(status->Form(), nullptr);
    EXPECT_EQ(status->Stack().size(), 1u);
    EXPECT_EQ(install->DestDir(), "\\Tamsel Technologies\\Quillery");
}

}  // namespace
