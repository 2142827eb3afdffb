#pragma once
// TBaseQuorvelForm: the base of the setup's dialog forms (wizard pages,
// progress windows). It knows the install object it belongs to and the
// language its texts are in, and translates itself through the main
// translator:
//
// TranslateForm: fonts first (AutoSetFont), into TranslateIntoLanguage
// when OverrideMainTranslator is set, else into the translator's language;
// then texts (AutoTranslate), from CurrentLanguage into the same target,
// keeping the language the translator reports as CurrentLanguage; then
// pending window messages run. Without a translator nothing changes.
//
// A created form uses character set 0 for its font and joins the open-forms
// registry; it leaves the registry when destroyed.
//
// This is the one visual unit the non-visual layers lean on, so it also
// connects them to the screen (ConnectVisualHooks).

#include <string>

#include "support/routines_Translation.h"
#include "vcl/forms/form.h"

class TInstallContainer;

class TBaseQuorvelForm : public TForm {
public:
    explicit TBaseQuorvelForm(TComponent* owner);
    ~TBaseQuorvelForm() override;
    std::string ClassName() const override { return "TBaseQuorvelForm"; }

    // Makes the form ready to show; here it translates it.
    virtual void PrepareForm();
    // Pages set their buttons and fields here when they become current.
    virtual void RefreshPage() {}
    virtual void TranslateForm();

    bool AutoSetFont() const { return autoSetFont_; }
    void SetAutoSetFont(bool value) { autoSetFont_ = value; }
    bool AutoTranslate() const { return autoTranslate_; }
    void SetAutoTranslate(bool value) { autoTranslate_ = value; }
    TInstallContainer* InstallObject() const { return installObject_; }
    void SetInstallObject(TInstallContainer* object);
    TQrvlLanguage CurrentLanguage() const { return currentLanguage_; }
    void SetCurrentLanguage(TQrvlLanguage language) { currentLanguage_ = language; }
    bool OverrideMainTranslator() const { return overrideMainTranslator_; }
    void SetOverrideMainTranslator(bool value) { overrideMainTranslator_ = value; }
    TQrvlLanguage TranslateIntoLanguage() const { return translateIntoLanguage_; }
    void SetTranslateIntoLanguage(TQrvlLanguage language) { translateIntoLanguage_ = language; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool autoSetFont_ = true;
    bool autoTranslate_ = true;
    TInstallContainer* installObject_ = nullptr;
    TQrvlLanguage currentLanguage_ = qlEnglish;
    bool overrideMainTranslator_ = false;
    TQrvlLanguage translateIntoLanguage_ = qlUser;
};

// Registers the class library's visual classes, the install object model's
// classes and TBaseQuorvelForm with its published properties; calling again
// does nothing.
void RegisterBaseQuorvelFormClasses();

// Connects the hooks of the non-visual units to the application: pending
// messages run through Application->ProcessMessages, the busy indicator
// is the hourglass cursor over every window (the cursor shown before comes
// back), and questions are message dialogs of the dialogs service
// (confirmations with Yes and No, information with OK and Cancel).
void ConnectVisualHooks();
