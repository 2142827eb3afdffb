/*
 * Serves as the base of the wizard pages. A page is bound to the default manager of its type and
 * an Order. LoadPage reads a subclass's declaration, picks up the optional navigation buttons and
 * theme image, and when the page is owned by a form turns it into a hidden child of that form. DC,
 * DM and the found parts are held as pointers that free notifications clear. Navigation goes
 * through the owning TBaseFormContainer; without one, Proceed and Back do nothing and Cancel sets
 * this form's own modal result.
 */
#include "wizard/ordlg_BaseInstallForm.h"

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "vcl/classes/class_builder.h"
#include "vcl/classes/form_reader.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/ext_controls.h"
#include "wizard/dlgcmp_TBaseInstallDlg.h"
#include "wizard/ordlg_BaseDuringCopyForm.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/routines_FormParts.h"

TBaseInstallForm::TBaseInstallForm(TComponent* owner, TManagerType defaultType, int32_t order)
    : TBaseQuorvelForm(owner), order_(order) {
    // The page starts attached to the default manager of its type; CollectPages keeps pages
    // without a dialog only when that manager is the current one.
    SetDM(DefaultDialogManager(defaultType));
}

void TBaseInstallForm::SetDC(TCustomBaseInstallDlg* dialog) {
    // The old dialog's notification is removed first, so only the current DC can clear the
    // pointer; SetDM follows the same pattern.
    if (dc_ != nullptr) dc_->RemoveFreeNotification(this);
    dc_ = dialog;
    if (dc_ != nullptr) dc_->FreeNotification(this);
}

void TBaseInstallForm::SetDM(TDialogManager* manager) {
    if (dm_ != nullptr) dm_->RemoveFreeNotification(this);
    dm_ = manager;
    if (dm_ != nullptr) dm_->FreeNotification(this);
}

void TBaseInstallForm::Notification(TComponent* component, TOperation operation) {
    TBaseQuorvelForm::Notification(component, operation);
    if (operation != opRemove || component == nullptr) return;
    if (component == dc_) dc_ = nullptr;
    if (component == dm_) dm_ = nullptr;
    if (component == backBtn_) backBtn_ = nullptr;
    if (component == proceedBtn_) proceedBtn_ = nullptr;
    if (component == cancelBtn_) cancelBtn_ = nullptr;
    if (component == finishBtn_) finishBtn_ = nullptr;
    // Each cleared reference keeps the later nullptr checks from touching a freed component.
    if (component == themeImage_) themeImage_ = nullptr;
}

// Returns nullptr when the page is not owned by a wizard window, and navigation then does nothing.
TBaseFormContainer* TBaseInstallForm::Wizard() const { return dynamic_cast<TBaseFormContainer*>(Owner()); }

void TBaseInstallForm::LoadPage(const char* declaration) {
    GiveUniqueFormName(*this);
    ReadFormDeclaration(this, declaration);
    // Any of these parts may be missing; each use below checks for nullptr.
    backBtn_ = FindPart<TBitBtn>(*this, "BackBtn");
    proceedBtn_ = FindPart<TBitBtn>(*this, "ProceedBtn");
    cancelBtn_ = FindPart<TBitBtn>(*this, "CancelBtn");
    finishBtn_ = FindPart<TBitBtn>(*this, "FinishBtn");
    themeImage_ = FindPart<TImage>(*this, "ThemeBitmap");
    if (auto* owner = dynamic_cast<TForm*>(Owner())) {
        // A page of a wizard window: a hidden child window without border,
        // as wide as the window's client area.
        SetPosition(poDesigned);
        SetParent(owner);
        SetVisible(false);
        // When the page is added by CollectPages, PlacePage later re-fits it to DisplayPanel.
        SetBounds(0, 0, owner->ClientWidth(), owner->Height());
    }
    // DoCreate runs after the parts are found, so FormCreate sees themeImage_.
    DoCreate();
}

void TBaseInstallForm::FormCreate(TObject*) {
    // A picture already in the declaration is kept; only an empty image takes the install driver's
    // theme bitmap.
    if (themeImage_ == nullptr || !themeImage_->Picture()->Empty()) return;
    if (const TInstallDriver* driver = InstallDriver()) SetThemePicture(driver->DialogThemeBitmap());
}

void TBaseInstallForm::SetThemePicture(const TPersistent* picture) {
    if (themeImage_ == nullptr || picture == nullptr) return;
    themeImage_->Picture()->Assign(picture);
}

bool TBaseInstallForm::IsFirstPage() {
    TBaseFormContainer* wizard = Wizard();
    if (wizard == nullptr) return false;
    // The page counts as first when every page before the current one is skipped; e.g. on page 2
    // with pages 0 and 1 skipped, this is true.
    for (int i = 0; i < wizard->CurrentIndex(); ++i)
        if (!wizard->Pages(i)->SkipPage()) return false;
    return true;
}

bool TBaseInstallForm::IsLastPage() {
    TBaseFormContainer* wizard = Wizard();
    // Counts by index only, so a skipped page after the current one makes this false.
    return wizard != nullptr && wizard->CurrentIndex() + 1 == wizard->PageCount();
}

void TBaseInstallForm::CancelSilently() {
    if (TBaseFormContainer* wizard = Wizard())
        wizard->SetModalResult(mrCancel);
    else
        SetModalResult(mrCancel);
}

void TBaseInstallForm::Proceed() {
    if (TBaseFormContainer* wizard = Wizard()) wizard->NextPage();
}

void TBaseInstallForm::Back() {
    if (TBaseFormContainer* wizard = Wizard()) wizard->PreviousPage();
}

void TBaseInstallForm::ActivatePage() {
    // Only pages placed in a form refresh and come to the front.
    if (dynamic_cast<TForm*>(Owner()) == nullptr) return;
    RefreshPage();
    BringToFront();
}

void TBaseInstallForm::Cancel() {
    if (UserConfirmsAbort()) CancelSilently();
}

void TBaseInstallForm::RefreshNavigation() {
    if (backBtn_ != nullptr) backBtn_->SetVisible(!IsFirstPage());
    FocusWhenShowing(proceedBtn_);
}

void TBaseInstallForm::FocusWhenShowing(TWinControl* control) {
    if (control != nullptr && control->Showing() && Showing()) control->SetFocus();
}

void TBaseInstallForm::BackBtnClick(TObject*) { Back(); }
void TBaseInstallForm::ProceedBtnClick(TObject*) { Proceed(); }
void TBaseInstallForm::CancelBtnClick(TObject*) { Cancel(); }

void RegisterBaseInstallFormClass() {
    RegisterBaseQuorvelFormClasses();
    using F = TBaseInstallForm;
    RegisterClass(DeclareClass<F, TBaseQuorvelForm>("TBaseInstallForm")
                      .Component<TCustomBaseInstallDlg>("DC", &F::DC, &F::SetDC)
                      .Component<TDialogManager>("DM", &F::DM, &F::SetDM)
                      .Integer("Order", &F::Order, &F::SetOrder)
                      .Method<TNotifyEvent>("BackBtnClick", &F::BackBtnClick)
                      .Method<TNotifyEvent>("ProceedBtnClick", &F::ProceedBtnClick)
                      .Method<TNotifyEvent>("CancelBtnClick", &F::CancelBtnClick)
                      .Method<TNotifyEvent>("FormCreate", &F::FormCreate));
}
