/*
 * Implements the life cycle of the dialog component. Construction registers the dialog in its form
 * registry and links it to its default manager, and destruction undoes both. A stand-alone run
 * (Execute, then RunDialog) creates the form and binds it through SetForm with a free
 * notification. It then pushes the settings and the translation into the form
 * (AssignDialogProperties), shows it modally and frees it when RunDialog leaves. form_ and
 * dialogManager_ are links that the dialog does not own; Notification and ObjectDestroyed clear
 * them when those objects go away.
 */
#include "wizard/dlgcmp_TBaseInstallDlg.h"

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "support/IException.h"
#include "support/routines_API.h"
#include "vcl/forms/application.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/ext_controls.h"
#include "vcl/system/format.h"
#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/ordlg_BaseQuorvelForm.h"

TCustomBaseInstallDlg::TCustomBaseInstallDlg(TComponent* owner, TFormRegistry* registry, const TFormClass& formClass,
                                             std::optional<TManagerType> defaultType)
    : TInstallObject(owner), registry_(registry), formClass_(formClass) {
    // Every install type is accepted.
    SetInstallTypes(TInstallTypeSet{itFull, itDefault, itCompact, itCustom});
    SetInstallWithContainer(false);
    // DefaultDialogManager may give nullptr, which leaves the dialog without a manager.
    if (defaultType) SetDialogManager(DefaultDialogManager(*defaultType));
    if (registry_ != nullptr) registry_->Add(formClass_, this);
}

TCustomBaseInstallDlg::~TCustomBaseInstallDlg() {
    if (registry_ != nullptr) registry_->Remove(formClass_, this);
    // Both unlinkings keep the registry and the manager from holding a pointer to this freed
    // dialog.
    if (dialogManager_ != nullptr) dialogManager_->RemoveDialog(this);
}

void TCustomBaseInstallDlg::SetForm(TBaseQuorvelForm* form) {
    if (form_ != nullptr) form_->RemoveFreeNotification(this);
    form_ = form;
    if (form_ != nullptr) form_->FreeNotification(this);
}

void TCustomBaseInstallDlg::SetDialogManager(TDialogManager* value) {
    if (value == dialogManager_) return;
    // The new manager is told first. If its AddDialog throws, the old link stays as it was.
    if (value != nullptr) value->AddDialog(this);
    if (dialogManager_ != nullptr) dialogManager_->RemoveDialog(this);
    dialogManager_ = value;
}

TPicture* TCustomBaseInstallDlg::ThemeBitmap() {
    if (!themeBitmap_) {
        // EnsureQtApplication runs before the first TPicture is made. Later calls reuse the same
        // picture.
        EnsureQtApplication();
        themeBitmap_ = std::make_unique<TPicture>();
    }
    return themeBitmap_.get();
}

void TCustomBaseInstallDlg::SetThemeBitmap(const TPicture* picture) { ThemeBitmap()->Assign(picture); }

const TPersistent* TCustomBaseInstallDlg::ThemePicture() {
    // An empty own bitmap counts as none, so the install driver's picture is used instead.
    if (themeBitmap_ && !themeBitmap_->Empty()) return themeBitmap_.get();
    const TInstallDriver* driver = InstallDriver();
    return driver != nullptr ? driver->DialogThemeBitmap() : nullptr;
}

void TCustomBaseInstallDlg::Translate() {
    if (form_ == nullptr) return;
    // Fonts are set before texts are translated, and each step has its own switch.
    if (autoSetFont_) {
        if (overrideMainTranslator_)
            MainSetFontsInto(translateIntoLanguage_, form_, false);
        else
            MainSetFonts(form_, false);
    }
    if (autoTranslate_)
        currentLanguage_ = overrideMainTranslator_
                               ? MainTranslateComponentInto(currentLanguage_, translateIntoLanguage_, form_)
                               : MainTranslateComponent(currentLanguage_, form_);
}

void TCustomBaseInstallDlg::AssignDialogProperties() {
    if (form_ == nullptr)
        throw Exception(
            Format(MainTranslateText("Cannot AssignDialogProperties for %s because the Dialog is Nil"), {Name()}));
    form_->SetAutoSetFont(autoSetFont_);
    form_->SetAutoTranslate(autoTranslate_);
    form_->SetInstallObject(Container());
    form_->SetOverrideMainTranslator(overrideMainTranslator_);
    form_->SetTranslateIntoLanguage(translateIntoLanguage_);
    // Only page forms get this dialog back through SetDC.
    if (auto* page = dynamic_cast<TBaseInstallForm*>(form_)) page->SetDC(this);
    Translate();
}

bool TCustomBaseInstallDlg::Execute() {
    bool result = false;
    if (onBeforeExecute_) onBeforeExecute_(this);
    try {
        result = RunDialog();
        // Pending messages are processed inside the try, so an EAbort from either call also gives
        // false.
        ProcessPendingMessages();
    } catch (const EAbort&) {
        // Returning here skips OnAfterExecute.
        return false;
    }
    if (onAfterExecute_) onAfterExecute_(this);
    return result;
}

bool TCustomBaseInstallDlg::RunDialog() {
    // With CanRun false or in an unattended run, nothing is shown and the run counts as accepted.
    if (!CanRun() || UnattendedRun()) return true;
    TBaseQuorvelForm* form = formClass_.Create(Application);
    // Frees the form on every exit, including the EAIUserAbort throw. The free notification
    // registered by SetForm then clears form_ through Notification.
    struct FreeForm {
        TBaseQuorvelForm* form;
        ~FreeForm() { Free(form); }
    } freeForm{form};
    SetForm(form);
    AssignDialogProperties();
    if (form->ShowModal() != mrOk) throw EAIUserAbort();
    return true;
}

void TCustomBaseInstallDlg::ObjectDestroyed(TInstallContainer* object) {
    TInstallObject::ObjectDestroyed(object);
    // Only the manager link is cleared here. The manager's own ObjectDestroyed drops this dialog
    // from its list.
    if (object != nullptr && object == dialogManager_) dialogManager_ = nullptr;
}

void TCustomBaseInstallDlg::Notification(TComponent* component, TOperation operation) {
    TInstallObject::Notification(component, operation);
    // Clears the link when the shown form is freed, so form_ never outlives the form.
    if (operation == opRemove && component != nullptr && component == form_) form_ = nullptr;
}

TBaseInstallDlg::TBaseInstallDlg(TComponent* owner, const TFormClass& formClass, TManagerType defaultType,
                                 int32_t standAloneCode, int32_t order)
    : TCustomBaseInstallDlg(owner, &PageFormRegistry(), formClass, defaultType), standAloneCode_(standAloneCode) {
    SetOrder(order);
}

void TBaseInstallDlg::ReceiveMessage(TObject* sender, int32_t code, TObject* po) {
    TCustomBaseInstallDlg::ReceiveMessage(sender, code, po);
    // The dialog runs alone only when no manager would show it in a wizard.
    if (code == standAloneCode_ && DialogManager() == nullptr) Execute();
}

TBaseInstallForm* TBaseInstallDlg::Page() const { return dynamic_cast<TBaseInstallForm*>(Form()); }

void TBaseInstallDlg::AssignDialogProperties() {
    TCustomBaseInstallDlg::AssignDialogProperties();
    TBaseInstallForm* page = Page();
    if (page == nullptr) return;
    if (page->BackBtn() != nullptr) page->BackBtn()->SetVisible(false);
    if (page->ProceedBtn() != nullptr) page->ProceedBtn()->SetModalResult(mrOk);
    if (page->FinishBtn() != nullptr) page->FinishBtn()->SetModalResult(mrOk);
    // ThemePicture may be nullptr when neither the dialog nor the driver has a picture.
    page->SetThemePicture(ThemePicture());
}
