#pragma once
// TCustomBaseInstallDlg: the non-visual dialog component of the setup
// wizard, bound to one form class (FormClass). It sits in the install tree
// (kind 9000) but is never installed as an object. A dialog with a
// DialogManager is shown inside that manager's wizard; one without shows
// its form alone as a modal dialog (Execute) when its broadcast arrives.
// Before its form is shown the dialog copies its settings to it and
// translates it (AssignDialogProperties): fonts first, then texts, through
// the main translator's entry points (into TranslateIntoLanguage when
// OverrideMainTranslator is set).
//
// TBaseInstallDlg publishes what the page dialogs share.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "objects/cmp_TInstallContainer.h"
#include "support/routines_Translation.h"
#include "vcl/classes/events.h"
#include "wizard/dlgcmp_TDialogManager.h"
#include "wizard/routines_FormRegistries.h"

class TBaseQuorvelForm;
class TBaseInstallForm;
class TPicture;

class TCustomBaseInstallDlg : public TInstallObject {
public:
    // Registers (formClass, this) in `registry` (when given) and takes the
    // default manager of `defaultType` (when given; DefaultDialogManager).
    TCustomBaseInstallDlg(TComponent* owner, TFormRegistry* registry, const TFormClass& formClass,
                          std::optional<TManagerType> defaultType);
    ~TCustomBaseInstallDlg() override;
    std::string ClassName() const override { return "TCustomBaseInstallDlg"; }
    int32_t KindNumber() const override { return knDialog; }

    bool AutoSetFont() const { return autoSetFont_; }
    void SetAutoSetFont(bool value) { autoSetFont_ = value; }
    bool AutoTranslate() const { return autoTranslate_; }
    void SetAutoTranslate(bool value) { autoTranslate_ = value; }
    // The language the form's texts are in; each translation updates it.
    TQrvlLanguage CurrentLanguage() const { return currentLanguage_; }
    void SetCurrentLanguage(TQrvlLanguage language) { currentLanguage_ = language; }
    bool OverrideMainTranslator() const { return overrideMainTranslator_; }
    void SetOverrideMainTranslator(bool value) { overrideMainTranslator_ = value; }
    TQrvlLanguage TranslateIntoLanguage() const { return translateIntoLanguage_; }
    void SetTranslateIntoLanguage(TQrvlLanguage value) { translateIntoLanguage_ = value; }

    // The form shown for this dialog now (nullptr when none).
    TBaseQuorvelForm* Form() const { return form_; }
    void SetForm(TBaseQuorvelForm* form);
    TDialogManager* DialogManager() const { return dialogManager_; }
    // Tells the new manager AddDialog and the old one RemoveDialog.
    virtual void SetDialogManager(TDialogManager* value);
    int32_t Order() const { return order_; }
    void SetOrder(int32_t value) { order_ = value; }

    // Geometry of a progress window.
    int32_t Height() const { return height_; }
    void SetHeight(int32_t value) { height_ = value; }
    int32_t Width() const { return width_; }
    void SetWidth(int32_t value) { width_ = value; }
    TQuorvelDialogPosition Position() const { return position_; }
    void SetPosition(TQuorvelDialogPosition value) { position_ = value; }
    int32_t RelativeLeftOffset() const { return relativeLeftOffset_; }
    void SetRelativeLeftOffset(int32_t value) { relativeLeftOffset_ = value; }
    int32_t RelativeTopOffset() const { return relativeTopOffset_; }
    void SetRelativeTopOffset(int32_t value) { relativeTopOffset_ = value; }

    // The picture of the page's left panel (made on first use; assigning
    // copies).
    TPicture* ThemeBitmap();
    virtual void SetThemeBitmap(const TPicture* picture);
    // The picture a page of this dialog shows: its own ThemeBitmap, else
    // the install component's DialogThemeBitmap (nullptr when neither).
    const TPersistent* ThemePicture();

    // Translates the form (nothing without one).
    virtual void Translate();
    // Copies the settings to the form and translates it; raises "Cannot
    // AssignDialogProperties for %s because the Dialog is Nil" without one.
    virtual void AssignDialogProperties();
    // The stand-alone run: OnBeforeExecute, RunDialog, pending messages,
    // OnAfterExecute. EAbort inside gives false; other errors pass on.
    virtual bool Execute();
    // Shows the form alone, modally: true for OK (or when CanRun is false,
    // or the run is unattended); any other end raises EAIUserAbort.
    virtual bool RunDialog();
    virtual const TFormClass& FormClass() const = 0;
    virtual bool CanRun() { return true; }

    void ObjectDestroyed(TInstallContainer* object) override;

    const TNotifyEvent& OnAfterExecute() const { return onAfterExecute_; }
    void SetOnAfterExecute(TNotifyEvent e) { onAfterExecute_ = std::move(e); }
    const TNotifyEvent& OnBeforeExecute() const { return onBeforeExecute_; }
    void SetOnBeforeExecute(TNotifyEvent e) { onBeforeExecute_ = std::move(e); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TFormRegistry* registry_;
    const TFormClass& formClass_;
    bool autoSetFont_ = true;
    bool autoTranslate_ = true;
    TQrvlLanguage currentLanguage_ = qlEnglish;
    TBaseQuorvelForm* form_ = nullptr;
    TDialogManager* dialogManager_ = nullptr;
    int32_t height_ = 0;
    int32_t order_ = 0;
    bool overrideMainTranslator_ = false;
    TQuorvelDialogPosition position_ = qdpCenter;
    int32_t relativeLeftOffset_ = 0;
    int32_t relativeTopOffset_ = 0;
    TQrvlLanguage translateIntoLanguage_ = qlUser;
    std::unique_ptr<TPicture> themeBitmap_;
    int32_t width_ = 0;
    TNotifyEvent onAfterExecute_;
    TNotifyEvent onBeforeExecute_;
};

// A page dialog: registered in the page registry, taking the default
// manager of its kind, and run alone (Execute) when its own broadcast
// (`standAloneCode`) arrives while it has no manager.
class TBaseInstallDlg : public TCustomBaseInstallDlg {
public:
    TBaseInstallDlg(TComponent* owner, const TFormClass& formClass, TManagerType defaultType, int32_t standAloneCode,
                    int32_t order);
    std::string ClassName() const override { return "TBaseInstallDlg"; }

    void ReceiveMessage(TObject* sender, int32_t code, TObject* po) override;
    // The framework's assignment, then: Back hidden (a page shown alone has
    // no previous page; in a wizard its activation decides), the proceed
    // and finish buttons end a modal run with mrOk, the theme picture.
    void AssignDialogProperties() override;

protected:
    // The form as a page (nullptr when none).
    TBaseInstallForm* Page() const;

private:
    int32_t standAloneCode_;
};
