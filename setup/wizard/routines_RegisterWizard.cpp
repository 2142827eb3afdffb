/*
 * Publishes the wizard's forms and dialog components with the class builder, so that a
 * declaration's class names, published properties and handler names can be resolved.
 * RegisterWizardClasses runs once per process: translator, decoration and integration classes
 * first, then the forms, then the dialog components. It finally replays each page form unit's
 * registration together with its dialog unit's removal. DialogClass and PageDialogClass gather the
 * properties shared by every dialog and by every page dialog, so each registration below adds only
 * what its class has beyond them.
 */
#include "wizard/routines_RegisterWizard.h"

#include "decoration/routines_RegisterDecoration.h"
#include "integration/cmp_TInstallShellLink.h"
#include "integration/routines_RegisterIntegration.h"
#include "translation/cmp_TTranslator.h"
#include "translation/routines_RegisterTranslation.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/ext_controls.h"
#include "wizard/dlgcmp_TBadInstallationDlg.h"
#include "wizard/dlgcmp_TCopyFile.h"
#include "wizard/dlgcmp_TGoodInstallationDlg.h"
#include "wizard/dlgcmp_TInstallStatusDlg.h"
#include "wizard/dlgcmp_TLicenseDlg.h"
#include "wizard/dlgcmp_TReadmeDlg.h"
#include "wizard/dlgcmp_TSelectDestination.h"
#include "wizard/dlgcmp_TSelectFolder.h"
#include "wizard/dlgcmp_TWelcomeDlg.h"
#include "wizard/ordlg_BadInstallForm.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/ordlg_BrowseFolderForm.h"
#include "wizard/ordlg_CopyFileForm.h"
#include "wizard/ordlg_GoodInstallForm.h"
#include "wizard/ordlg_InstallStatusForm.h"
#include "wizard/ordlg_LicenseForm.h"
#include "wizard/ordlg_ReadmeForm.h"
#include "wizard/ordlg_SelectDestinationForm.h"
#include "wizard/ordlg_SelectFolderForm.h"
#include "wizard/ordlg_WelcomeForm.h"

namespace {

// The names follow the order of the position enumerators, so a name's index is the enumerator's
// value; the dialog manager and TCopyFileDlg both publish Position with this list.
const std::initializer_list<const char*> kPositions{"qdpCenterLeft",   "qdpCenter",      "qdpCenterRight",
                                                     "qdpBottomLeft",   "qdpBottomCenter", "qdpBottomRight",
                                                     "qdpTopLeft",      "qdpTopCenter",   "qdpTopRight"};

// What every dialog publishes; C is the class its Container must have.
template <class D, class C = TInstallContainer>
TClassBuilder<D> DialogClass(const char* name) {
    // C narrows the published Container: TSelectFolderDlg passes TCustomShellLinkGroup, so only a
    // shell link group fits there, while the others accept any TInstallContainer. The ".template"
    // keyword is needed because D is a dependent type.
    return DeclareClass<D, TInstallObject>(name)
        .Boolean("AutoSetFont", &D::AutoSetFont, &D::SetAutoSetFont, true)
        .Boolean("AutoTranslate", &D::AutoTranslate, &D::SetAutoTranslate, true)
        .template Component<C>("Container", &D::Container, &D::SetContainer)
        .Boolean("OverrideMainTranslator", &D::OverrideMainTranslator, &D::SetOverrideMainTranslator, false)
        .Persistent("ThemeBitmap", [](D& d) { return d.ThemeBitmap(); })
        .Enum("TranslateIntoLanguage", kLanguageValueNames, &D::TranslateIntoLanguage, &D::SetTranslateIntoLanguage, qlUser);
}

// A page dialog: the above, its manager, Order and the run events.
template <class D, class C = TInstallContainer>
TClassBuilder<D> PageDialogClass(const char* name, int32_t order) {
    // Order's default is the caller's second argument, for example 45 for TSelectDestinationDlg
    // and 60 for TSelectFolderDlg.
    return DialogClass<D, C>(name)
        .template Component<TDialogManager>("DialogManager", &D::DialogManager, &D::SetDialogManager)
        .Integer("Order", &D::Order, &D::SetOrder, order)
        .template Event<TNotifyEvent>("OnAfterExecute", &D::OnAfterExecute, &D::SetOnAfterExecute)
        .template Event<TNotifyEvent>("OnBeforeExecute", &D::OnBeforeExecute, &D::SetOnBeforeExecute);
}

// Each parent class is registered before the classes derived from it: TBaseInstallForm before the
// page forms, and TBaseDuringCopyForm before TCopyFileForm.
void RegisterForms() {
    RegisterBaseInstallFormClass();
    RegisterBaseFormContainerClass();
    RegisterBrowseFolderFormClass();
    RegisterClass(DeclareClass<TWelcomeForm, TBaseInstallForm>("TWelcomeForm"));
    RegisterClass(DeclareClass<TLicenseForm, TBaseInstallForm>("TLicenseForm"));
    RegisterClass(DeclareClass<TReadmeForm, TBaseInstallForm>("TReadmeForm"));
    using D = TSelectDestinationForm;
    // Only the forms whose declarations bind handlers publish methods. Each published name must
    // equal the handler name used in the declaration.
    RegisterClass(DeclareClass<D, TBaseInstallForm>("TSelectDestinationForm")
                      .Method<TNotifyEvent>("edDestDirChange", &D::edDestDirChange)
                      .Method<TNotifyEvent>("BrowseBtnClick", &D::BrowseBtnClick));
    using F = TSelectFolderForm;
    RegisterClass(DeclareClass<F, TBaseInstallForm>("TSelectFolderForm")
                      .Method<TNotifyEvent>("FolderEditChange", &F::FolderEditChange)
                      .Method<TNotifyEvent>("FolderListBoxClick", &F::FolderListBoxClick)
                      .Method<TNotifyEvent>("FormResize", &F::FormResize));
    RegisterClass(DeclareClass<TGoodInstallForm, TBaseInstallForm>("TGoodInstallForm"));
    RegisterClass(DeclareClass<TBadInstallForm, TBaseInstallForm>("TBadInstallForm"));
    // TBaseDuringCopyForm publishes its dialog manager under the name DM, where page dialogs use
    // DialogManager.
    RegisterClass(DeclareClass<TBaseDuringCopyForm, TBaseQuorvelForm>("TBaseDuringCopyForm")
                      .Component<TDialogManager>("DM", &TBaseDuringCopyForm::DM, &TBaseDuringCopyForm::SetDM));
    RegisterClass(DeclareClass<TCopyFileForm, TBaseDuringCopyForm>("TCopyFileForm")
                      .Method<TNotifyEvent>("CancelBtnClick", &TCopyFileForm::CancelBtnClick));
    RegisterClass(DeclareClass<TInstallStatusForm, TBaseQuorvelForm>("TInstallStatusForm"));
}

// The dialog manager's defaults are a 478 × 395 window centred on the screen with no offsets, and
// the before-install type.
void RegisterComponents() {
    using M = TDialogManager;
    RegisterClass(DeclareClass<M, TInstallObject>("TDialogManager")
                      .Component<TInstallContainer>("Container", &M::Container, &M::SetContainer)
                      .Integer("Height", &M::Height, &M::SetHeight, 395)
                      .Enum("ManagerType",
                            {"dmBeforeInstall", "dmAfterGoodInstall", "dmAfterBadInstall", "dmDuringCopyFiles",
                             "dmChangeDisk", "dmReboot", "dmRegistration", "dmUninstall"},
                            &M::ManagerType, &M::SetManagerType, dmBeforeInstall)
                      .Enum("Position", kPositions, &M::Position, &M::SetPosition, qdpCenter)
                      .Integer("RelativeLeftOffset", &M::RelativeLeftOffset, &M::SetRelativeLeftOffset, 0)
                      .Integer("RelativeTopOffset", &M::RelativeTopOffset, &M::SetRelativeTopOffset, 0)
                      .Integer("Width", &M::Width, &M::SetWidth, 478));
    RegisterClass(DeclareClass<TCustomBaseInstallDlg, TInstallObject>("TCustomBaseInstallDlg"));
    RegisterClass(DeclareClass<TBaseInstallDlg, TCustomBaseInstallDlg>("TBaseInstallDlg"));
    // The page dialogs default to orders 10, 20, 30, 45 and 60. TGoodInstallationDlg and
    // TBadInstallationDlg share the default 10 with TWelcomeDlg.
    RegisterClass(PageDialogClass<TWelcomeDlg>("TWelcomeDlg", 10));
    RegisterClass(PageDialogClass<TLicenseDlg>("TLicenseDlg", 20)
                      .Strings("LicenseAgreement", [](TLicenseDlg& d) { return d.LicenseAgreement(); }));
    RegisterClass(PageDialogClass<TReadmeDlg>("TReadmeDlg", 30)
                      .Strings("ReadmeText", [](TReadmeDlg& d) { return d.ReadmeText(); }));
    RegisterClass(PageDialogClass<TSelectDestinationDlg>("TSelectDestinationDlg", 45));
    RegisterClass(PageDialogClass<TSelectFolderDlg, TCustomShellLinkGroup>("TSelectFolderDlg", 60));
    RegisterClass(PageDialogClass<TGoodInstallationDlg>("TGoodInstallationDlg", 10));
    RegisterClass(PageDialogClass<TBadInstallationDlg>("TBadInstallationDlg", 10));
    using C = TCopyFileDlg;
    // TCopyFileDlg is not a page dialog: it has no Order or run events, but a manager, a size and
    // a placement of its own, bottom-centre by default.
    RegisterClass(DialogClass<C>("TCopyFileDlg")
                      .Component<TDialogManager>("DialogManager", &C::DialogManager, &C::SetDialogManager)
                      .Integer("Height", &C::Height, &C::SetHeight, 146)
                      .Integer("Width", &C::Width, &C::SetWidth, 474)
                      .Enum("Position", kPositions, &C::Position, &C::SetPosition, qdpBottomCenter)
                      .Integer("RelativeLeftOffset", &C::RelativeLeftOffset, &C::SetRelativeLeftOffset, 0)
                      .Integer("RelativeTopOffset", &C::RelativeTopOffset, &C::SetRelativeTopOffset, 30));
    // TInstallStatusDlg publishes only the properties every dialog has.
    RegisterClass(DialogClass<TInstallStatusDlg>("TInstallStatusDlg"));
}

}  // namespace

// Adds a form-only entry, which the dialog unit's initialisation is expected to remove again.
void InitializePageFormUnit(const TFormClass& formClass) { PageFormRegistry().Add(formClass, nullptr); }

// Remove with nullptr matches only a form-only entry, so a dialog-bound entry of the same form
// class stays.
void InitializePageDialogUnit(const TFormClass& formClass) { PageFormRegistry().Remove(formClass, nullptr); }

void RegisterWizardClasses() {
    // The flag is set before anything is registered, so a call made again while registering
    // returns at once instead of registering twice.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterTranslatorClasses();
    RegisterDecorationClasses();
    RegisterIntegrationClasses();
    RegisterForms();
    RegisterComponents();
    // Every page form of this program has its dialog: the form units'
    // entries come and go again.
    for (const TFormClass* formClass :
         {&TWelcomeForm::FormClass(), &TLicenseForm::FormClass(), &TReadmeForm::FormClass(),
          &TSelectDestinationForm::FormClass(), &TSelectFolderForm::FormClass(), &TGoodInstallForm::FormClass(),
          &TBadInstallForm::FormClass()}) {
        // Each Add is followed at once by its Remove, so after the loop the page registry holds no
        // form-only entry of these classes, and its dialog-bound entries are untouched.
        InitializePageFormUnit(*formClass);
        InitializePageDialogUnit(*formClass);
    }
}
