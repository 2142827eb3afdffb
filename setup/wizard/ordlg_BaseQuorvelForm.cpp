/*
 * Builds the translating base form. Construction sets the font character set and enters the form
 * into the open-forms list, and destruction takes it out again. PrepareForm runs TranslateForm,
 * which sets fonts and then texts, each according to its Auto flag, and picks the main
 * translator's own language or the override. The install object is a weak link: free notification
 * clears it when the container goes away. The two free functions register the class with its
 * published flags and connect the non-visual hooks to the screen.
 */
#include "wizard/ordlg_BaseQuorvelForm.h"

#include "objects/cmp_TInstallContainer.h"
#include "objects/cmp_TInstallContainer_classes.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "support/routines_API.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/application.h"
#include "vcl/forms/forms_registration.h"
#include "vcl/forms/message_dialogs.h"
#include "vcl/forms/screen.h"

TBaseQuorvelForm::TBaseQuorvelForm(TComponent* owner) : TForm(owner) {
    Font()->SetCharset(0);
    OpenForms().Add(this);
}

TBaseQuorvelForm::~TBaseQuorvelForm() { OpenForms().Remove(this); }

void TBaseQuorvelForm::PrepareForm() { TranslateForm(); }

void TBaseQuorvelForm::TranslateForm() {
    if (autoSetFont_) {
        if (overrideMainTranslator_)
            MainSetFontsInto(translateIntoLanguage_, this, false);
        else
            MainSetFonts(this, false);
    }
    // CurrentLanguage takes the language the translator returns. A later TranslateForm therefore
    // starts from the language the texts are in now, not from the starting qlEnglish.
    if (autoTranslate_)
        currentLanguage_ = overrideMainTranslator_
                               ? MainTranslateComponentInto(currentLanguage_, translateIntoLanguage_, this)
                               : MainTranslateComponent(currentLanguage_, this);
    // Runs pending window messages through the hook that ConnectVisualHooks connects, so the
    // retranslated controls can repaint before the caller goes on.
    ProcessPendingMessages();
}

void TBaseQuorvelForm::SetInstallObject(TInstallContainer* object) {
    installObject_ = object;
    // FreeNotification makes the container call Notification when it is destroyed, which clears
    // installObject_. Passing nullptr only drops the link.
    if (object != nullptr) object->FreeNotification(this);
}

void TBaseQuorvelForm::Notification(TComponent* component, TOperation operation) {
    TForm::Notification(component, operation);
    // Only a removal of the held install object clears it; every other component is left to
    // TForm's handling.
    if (operation == opRemove && component != nullptr && component == installObject_) installObject_ = nullptr;
}

void RegisterBaseQuorvelFormClasses() {
    RegisterFormsClasses();
    RegisterInstallContainerClasses();
    RegisterClass(DeclareClass<TBaseQuorvelForm, TForm>("TBaseQuorvelForm")
                      .Boolean("AutoSetFont", &TBaseQuorvelForm::AutoSetFont, &TBaseQuorvelForm::SetAutoSetFont, true)
                      .Boolean("AutoTranslate", &TBaseQuorvelForm::AutoTranslate, &TBaseQuorvelForm::SetAutoTranslate,
                               true));
}

void ConnectVisualHooks() {
    SetPendingMessagesHandler([] { Application->ProcessMessages(); });
    SetBusyIndicatorHandler([] {
        const TCursor previous = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
        // The returned function puts back the cursor captured before the hourglass. Each nested
        // call captures its own previous cursor, so restoring in reverse order ends on the first
        // one.
        return std::function<void()>([previous] { Screen->SetCursor(previous); });
    });
    SetAskUserHandler([](const std::string& text, TAskKind kind) {
        // Any kind other than akConfirmation is shown as information, and then true means OK was
        // pressed.
        if (kind == akConfirmation) return MessageDlg(text, mtConfirmation, {mbYes, mbNo}) == mrYes;
        return MessageDlg(text, mtInformation, {mbOK, mbCancel}) == mrOk;
    });
}
