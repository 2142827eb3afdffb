#pragma once
// TBaseInstallForm: the base of the wizard's pages. A page is shown by its
// dialog (DC) or, when a page form is registered without a dialog, in the
// wizard of its DM (the default manager of the page's kind).
//
// Inside a wizard window (the page's owner) the page is a child window
// laid over the window's DisplayPanel; only the current page is visible.
// ActivatePage refreshes the page and brings it up; the page's Next, Back
// and Cancel buttons call Proceed, Back and Cancel. Cancel asks the
// install component (AskUserAbort; yes without one) and on yes ends the
// wizard, or the page's own modal run, with mrCancel.
//
// The page controls the pages share (BackBtn, ProceedBtn, CancelBtn,
// FinishBtn, ThemeBitmap) are found by name once the page's declaration is
// read; a page may lack any of them.

#include <cstdint>
#include <string>

#include "wizard/dlgcmp_TDialogManager.h"
#include "wizard/ordlg_BaseQuorvelForm.h"

class TCustomBaseInstallDlg;
class TBaseFormContainer;
class TBitBtn;
class TImage;

class TBaseInstallForm : public TBaseQuorvelForm {
public:
    // `defaultType` picks DM; `order` is the page's Order when shown
    // without its dialog.
    TBaseInstallForm(TComponent* owner, TManagerType defaultType, int32_t order);
    std::string ClassName() const override { return "TBaseInstallForm"; }

    TCustomBaseInstallDlg* DC() const { return dc_; }
    void SetDC(TCustomBaseInstallDlg* dialog);
    TDialogManager* DM() const { return dm_; }
    void SetDM(TDialogManager* manager);
    int32_t Order() const { return order_; }
    void SetOrder(int32_t order) { order_ = order; }

    // In a wizard window: every page before the current one is skipped /
    // the current page is the last. False outside a wizard window.
    virtual bool IsFirstPage();
    virtual bool IsLastPage();
    // The page is being left (nothing here).
    virtual void LeavePage() {}
    // Ends the wizard (or the page's modal run) with mrCancel, unasked.
    virtual void CancelSilently();
    // The wizard's next and previous page.
    virtual void Proceed();
    virtual void Back();
    // The page becomes current: RefreshPage, shown in front.
    virtual void ActivatePage();
    // The wizard passes over a page that answers true.
    virtual bool SkipPage() { return false; }
    // Asks the install component; on yes ends with mrCancel.
    virtual void Cancel();
    // Back visible unless this is the first page; the proceed button
    // focused when it and the page show.
    void RefreshPage() override { RefreshNavigation(); }

    // The wizard window that shows this page, or nullptr.
    TBaseFormContainer* Wizard() const;

    // The shared controls (nullptr when the page has none).
    TBitBtn* BackBtn() const { return backBtn_; }
    TBitBtn* ProceedBtn() const { return proceedBtn_; }
    TBitBtn* CancelBtn() const { return cancelBtn_; }
    TBitBtn* FinishBtn() const { return finishBtn_; }
    TImage* ThemeImage() const { return themeImage_; }
    // Shows `picture` (anything the class library's TPicture takes by
    // Assign) in the theme image; nothing for nullptr.
    void SetThemePicture(const TPersistent* picture);

    // Button handlers of the declarations.
    void BackBtnClick(TObject* sender);
    void ProceedBtnClick(TObject* sender);
    void CancelBtnClick(TObject* sender);
    // Shows the install's theme picture when the page has none.
    void FormCreate(TObject* sender);

protected:
    // Reads the page's declaration, finds the shared controls and, inside a
    // wizard window, makes the page a hidden child window of it.
    void LoadPage(const char* declaration);
    // Back visible unless first page; the proceed button focused when it
    // and the page are visible.
    void RefreshNavigation();
    // Focuses `control` when it and the page show.
    void FocusWhenShowing(TWinControl* control);
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomBaseInstallDlg* dc_ = nullptr;
    TDialogManager* dm_ = nullptr;
    int32_t order_;
    TBitBtn* backBtn_ = nullptr;
    TBitBtn* proceedBtn_ = nullptr;
    TBitBtn* cancelBtn_ = nullptr;
    TBitBtn* finishBtn_ = nullptr;
    TImage* themeImage_ = nullptr;
};

// Publishes TBaseInstallForm with its DC, DM, Order and handlers.
void RegisterBaseInstallFormClass();
