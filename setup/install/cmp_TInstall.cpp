// TCustomInstall: construction, destruction, loading and the mode, the
// property rules.

#include "install/cmp_TInstall.h"

#include "install/cmp_TInstall_exceptions.h"
#include "install/cmp_TProgramLauncher.h"
#include "install/routines_InstallHost.h"
#include "integration/cmp_TUninstallEXE.h"
#include "net/cmp_TNetInstallLocation.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support/routines_Strings.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "win32/module.h"

namespace {
// The single live install component. It is set only at the end of a constructor that passed its
// checks, and it is cleared by the destructor only when it still points at that object.
TCustomInstall* theInstall = nullptr;
}

TCustomInstall* TheInstall() { return theInstall; }

TCustomInstall::TCustomInstall(TComponent* owner)
    : TInstallDriver(owner), extendedInformation_(new TControlPanelExtensionInformation) {
    // extendedInformation_ is allocated in the initializer list. A throw from the constructor body
    // skips the destructor, so that object is deleted here before the exception is rethrown.
    try {
        if (theInstall != nullptr)
            throw IEInstall(
                "The TInstall component does not currently support the use of 2 TInstall components in the same "
                "project");
        if (!IsFormOrDataModule(owner))
            throw IEInstall("The owner of the TInstall component must be a form or a data module");
    } catch (...) {
        delete extendedInformation_;
        throw;
    }
    SetInstallTypes(TInstallTypeSet{itFull});
    dialogThemeBitmap_.LoadFromResourceName("INSTALLTHEME1");
    StoreArchiveSettings("", StandardPathSpecifiers().Find<TpsMainArchiveFile>());
    SetDefaultDestDirType(StandardPathSpecifiers().Find<TpsProgramFiles>());
    TInstallDriver::SetDestDir("\\MyApplication");
    SetDescription("TInstall component");
    // This is set only after every check and default has succeeded, so a failed construction
    // leaves no dangling global.
    theInstall = this;
    // HandleException is connected only when a host exists. Without one, exceptions keep the
    // application's standard handling.
    if (TInstallHost* host = FindInstallHost())
        host->SetExceptionHandler([this](TObject* sender, Exception& e) { HandleException(sender, e); });
}

TCustomInstall::~TCustomInstall() {
    TInstallHost* host = FindInstallHost();
    // The form must not keep calling an install that is gone.
    if (host != nullptr && hostForm_ != nullptr && !hostForm_->ComponentState().Contains(csDestroying) &&
        savedOnActivateInPlace_)
        host->SetFormOnActivate(hostForm_, savedOnActivate_);
    if (theInstall == this) theInstall = nullptr;
    // From this point the application no longer routes exceptions to this object's
    // HandleException.
    if (host != nullptr) host->SetExceptionHandler(nullptr);
    if (runCleanupBatch_) StartCleanupBatch();
    EndUnattendedRun();
    delete extendedInformation_;
}

void TCustomInstall::StartCleanupBatch() {
    try {
        // The launcher has no owner and lives only for this call. Its exceptions are swallowed, so
        // none leaves the destructor.
        TProgramLauncher launcher(nullptr);
        launcher.SetFileName(cleanupBatch_);
        launcher.SetShowMode(smHide);
        launcher.Execute();
    } catch (const Exception&) {
        // The program is ending; a clean-up that cannot start leaves only
        // the temporary copy behind.
    }
}

void TCustomInstall::Loaded() {
    TInstallDriver::Loaded();
    try {
        ParseCommandLine();
        // Here "-d" alone, or "-d" with a blank "-s", fails. "-d -sC:\Build" passes.
        if (switches_.Contains(clsDebug) && Trim(SwitchValue(clsSource)).empty())
            throw IEInstall(
                "You forgot to pass in the build directory. In Run | Parameters, follow this format: -d "
                "\"-sC:\\My Build\"");
        // "-sC:\My Build\" becomes "C:\My Build". Without -s, the running program's directory is
        // used.
        sourceDir_ = switches_.Contains(clsSource) ? ExcludeTrailingBackslash(SwitchValue(clsSource)) : GetProgramDir();
        // This runs after ParseCommandLine, because it reads the -q, -t and -l values that the
        // parse stored.
        StartUnattendedRun();
        SetInstallKey(LocateInstallKey(false));
        std::string localArchive;
        if (FindLocalArchive(localArchive)) SetLocalArchivePath(localArchive);

        TInstallHost& host = InstallHost();
        hostForm_ = host.MainForm();
        // The application's main form is preferred. An owner is used only if it is a form, so a
        // data module owner leaves hostForm_ null.
        if (hostForm_ == nullptr && Owner() != nullptr && host.IsForm(Owner())) hostForm_ = Owner();
        // FreeNotification makes Notification run when the form goes away, so hostForm_ never
        // points at a freed form.
        if (hostForm_ != nullptr) hostForm_->FreeNotification(this);
        if (hostForm_ == nullptr && runAutomatic_)
            throw IEInstall(
                "Application.MainForm is undefined and the TInstall is not on a form. Therefore, therefore the "
                "TInstall can't run the installation automatically");

        SetInstallType(itFull);
        const TInstallTypeSet types = InstallTypes();
        // The type becomes itDefault when it is listed, else itCompact, else itFull. For example,
        // {itFull, itCompact} gives itCompact.
        SetInstallType(types.Contains(itDefault) ? itDefault : types.Contains(itCompact) ? itCompact : itFull);
        ChooseMode();
    } catch (Exception& e) {
        installRunning_ = false;
        LogStep("failed: " + e.Message());
        TInstallHost& host = InstallHost();
        host.ShowException(e);
        host.SetExitCode(1);
        host.Terminate();
    }
}

void TCustomInstall::ChooseMode() {
    TInstallHost& host = InstallHost();
    // The modes are tried in a fixed priority order, so "-b -r" only builds.
    if (switches_.Contains(clsBuild)) {
        BuildFromBuildInf();
    } else if (switches_.Contains(clsFloppy)) {
        TransferToFloppies();
    } else if (switches_.Contains(clsReboot)) {
        CompleteAfterRestart();
    } else if (hostForm_ != nullptr) {
        if (host.IsForm(hostForm_)) {
            // The form's existing handler is saved before MainFormActivated replaces it.
            // savedOnActivateInPlace_ then tells the destructor and MainFormActivated that the
            // saved handler has to be put back.
            savedOnActivate_ = host.FormOnActivate(hostForm_);
            host.SetFormOnActivate(hostForm_, TNotifyEvent(this, &TCustomInstall::MainFormActivated));
            savedOnActivateInPlace_ = true;
        }
        // For a component that is not a form, the host does nothing here.
        if (hideMainForm_) host.MoveFormOffScreen(hostForm_);
    }
}

void TCustomInstall::MainFormActivated(TObject* sender) {
    TInstallHost& host = InstallHost();
    // After the first activation this only forwards to the form's own handler, keeping the sender.
    if (activated_) {
        // Later activations belong to the form's own handler.
        if (savedOnActivate_) savedOnActivate_(sender);
        return;
    }
    // On the first activation the form's handler receives Owner() as its sender, and only then is
    // the install marked activated.
    if (savedOnActivate_) savedOnActivate_(Owner());
    activated_ = true;
    if (autoMaximizeWindow_ && hostForm_ != nullptr) host.MaximizeForm(hostForm_);
    // With RunAutomatic False the hook stays in place, and a host program starts the run by
    // calling Install.
    if (!runAutomatic_) return;
    // The form's handler is restored before the run, so activations during Install reach it
    // directly.
    if (savedOnActivateInPlace_ && hostForm_ != nullptr && !hostForm_->ComponentState().Contains(csDestroying)) {
        host.SetFormOnActivate(hostForm_, savedOnActivate_);
        savedOnActivateInPlace_ = false;
    }
    Install();
}

void TCustomInstall::Notification(TComponent* component, TOperation operation) {
    TInstallDriver::Notification(component, operation);
    // When the host form is removed, the install also stops treating its handler as installed. The
    // destructor then does not touch the freed form.
    if (operation == opRemove && component == hostForm_) {
        hostForm_ = nullptr;
        savedOnActivateInPlace_ = false;
    }
}

std::string TCustomInstall::ProgramFile() const { return InstallHost().ExeName(); }

std::string TCustomInstall::GetProgramDir() const { return ExcludeTrailingBackslash(ExtractFilePath(ProgramFile())); }

// A self-extracting start (-e) takes precedence over the loader.
std::string TCustomInstall::GetSetupPath() {
    if (switches_.Contains(clsSelfExtract)) return GetArchivePath();
    if (useLoadingProgram_) {
        // The loader passes "-s<folder>" first; the second argument names
        // the file the user ran when the loader gives it.
        const std::vector<std::string> arguments = InstallHost().Arguments();
        // With sourceDir_ "C:\Src" and arguments {"-sC:\Src", "setup.exe"}, this gives
        // "C:\Src\setup.exe". With a single argument it gives "C:\Src\".
        return AddTrailingBackslash(sourceDir_) + (arguments.size() >= 2 ? arguments[1] : std::string());
    }
    return ProgramFile();
}

// Property rules.

void TCustomInstall::SetAutoMaximizeWindow(bool value) {
    autoMaximizeWindow_ = value;
    // The rule is skipped while loading, so a declaration that sets both properties True keeps
    // both values.
    if (value && !IsLoading()) hideMainForm_ = false;
}

void TCustomInstall::SetHideMainForm(bool value) {
    hideMainForm_ = value;
    if (value && !IsLoading()) autoMaximizeWindow_ = false;
}

void TCustomInstall::SetDistributeType(TDistributeType value) {
    if (!IsLoading()) {
        // The designer check comes first. A net type without a NetLocation is therefore reported
        // only in a designer.
        if (!ComponentState().Contains(csDesigning))
            throw IEInstall("DistributeType can only be set at design-time");
        if (value != dtTraditional && NetLocation() == nullptr)
            throw IEInstallNetLocNil(
                "Must assign a net location via the NetLocation property before you can set the distribute type");
    }
    distributeType_ = value;
}

void TCustomInstall::SetNetLocation(TComponent* location) {
    TInstallDriver::SetNetLocation(location);
    // A component that is not a TCustomNetInstallLocation still reaches the base setter, but it
    // leaves DefaultNetLocation null.
    DefaultNetLocation = dynamic_cast<TCustomNetInstallLocation*>(location);
    // This writes the field directly, bypassing SetDistributeType's designer check.
    if (location == nullptr) distributeType_ = dtTraditional;
}

void TCustomInstall::SetUseLoadingProgram(bool value) {
    useLoadingProgram_ = value;
    if (value && !IsLoading()) StoreArchiveSettings("", StandardPathSpecifiers().Find<TpsMainArchiveFile>());
}

void TCustomInstall::SetPresetupFiles(TStrings* value) {
    // Deleting from the end keeps the indices that have not been visited yet valid. The caller's
    // own list loses its blank lines.
    for (int i = value->Count() - 1; i >= 0; --i)
        if (Trim(value->Strings(i)).empty()) value->Delete(i);
    presetupFiles_.Assign(value);
}

void TCustomInstall::SetExtendedInformation(const TControlPanelExtensionInformation* value) {
    // The contents are copied into the object owned since construction. The pointer itself is
    // never replaced.
    extendedInformation_->Assign(value);
}
