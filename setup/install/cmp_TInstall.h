#pragma once
// TCustomInstall and TInstall: the install driver, the root of the install
// tree. It reads the command line, chooses the mode, runs the installation
// on the host form's first activation, fires the installation's events in
// a fixed order, keeps the installation key and the unfinished business in
// the registry, restarts Windows when a file waits for the restart,
// completes the installation after it, removes the temporary copy of the
// setup, and turns every exception of a run into the failure path.
//
// At most one install component lives in a program, owned by a form or a
// data module. It reaches the application and its forms through the
// program's TInstallHost (routines_InstallHost.h).
//
// Modes, chosen once in Loaded: -b build the distribution, -f transfer it
// to floppies (both end the program), -r complete the installation after a
// restart, otherwise a normal run started by the host form's first
// activation (or by a host program's call of Install when RunAutomatic is
// False).
//
// The run (Install), in order: the installation key is found or made and
// its unfinished list emptied; the archive's information is read
// (OnBeforeReadArchiveInfo, OnAfterReadArchiveInfo); OnAfterInitialized and
// the before-install broadcast, on which the wizard runs; the file tree
// installs, then the other kinds phase by phase (InstallKind);
// OnAfterInstallObjects; a restart when a file waits for it
// (OnBeforeReboot may stop it); otherwise the success dialogs, the clean-up
// of the temporary copy, the key's removal, the end of the program and the
// files marked RunAfterInstall.
//
// Failure and cancel (HandleException, the application's exception handler
// during a run): the failure dialogs; a cancel (EAIUserAbort) also cleans up
// and removes the key; any other error is shown and leaves both.
//
// Property rules (none while the declaration is loaded): AutoMaximizeWindow
// True clears HideMainForm and HideMainForm True clears AutoMaximizeWindow;
// UseLoadingProgram True puts the archive back to the main archive file;
// DistributeType may only be set in a designer, and a net type needs a
// NetLocation; a NetLocation becomes the default net location, and losing
// it makes the distribution traditional again.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "install/cmp_TInstall_events.h"
#include "install/cmp_TInstallInformation.h"
#include "install/routines_InstallLog.h"
#include "install/cmp_TThemePicture.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "support/routines_Translation.h"
#include "vcl/classes/strings.h"
#include "vcl/system/datetime.h"

// Command-line switches, by their bit in Switches.
enum CommandLineSwitch {
    clsBuild,          // -b build the distribution
    clsFloppy,         // -f transfer the installation to floppy disks
    clsDebug,          // -d run from the development environment (needs -s)
    clsSelfExtract,    // -e started by the self-extracting file (its name)
    clsReboot,         // -r complete the installation after a restart
    clsSource,         // -s the install source directory
    clsCleanup,        // -c runs from a temporary copy to be removed
    clsNewUnfinished,  // -n clear the unfinished list found at start
};
using TCommandLineSwitches = TSet<CommandLineSwitch>;

// The unattended run, beyond the switches above (its letters are accepted
// besides theirs; the invalid-parameter message names only theirs):
//   -q          no window at all: the dialog managers show nothing (every
//               page keeps its current values) and Cancel cannot happen;
//               every step goes to the log and, as a progress line, to
//               standard output; exit code 0 installed, 1 failed,
//               2 cancelled, 3 installed but Windows must restart
//   -t<folder>  installs into <folder> instead of DestDir under DestDirType
//   -l<file>    the log (with -q by default "<product> Setup.log" in the
//               temporary folder)
// The command registered for the run after a restart carries them, and that
// run appends to the same log.
struct TUnattendedSwitches {
    bool Quiet = false;
    bool TargetGiven = false;
    std::string Target;
    bool LogGiven = false;
    std::string LogFile;
};

// Where the installation keys of every setup file live (HKEY_LOCAL_MACHINE).
inline constexpr char kInstallKeysRoot[] = "\\SOFTWARE\\TARN\\Install";

class TCustomInstall : public TInstallDriver {
public:
    // IEInstall for a second install component and for an owner that is
    // neither a form nor a data module.
    explicit TCustomInstall(TComponent* owner);
    ~TCustomInstall() override;
    std::string ClassName() const override { return "TCustomInstall"; }

    // What the object model asks of the driver.
    bool IsInstalling() const override { return installRunning_; }
    std::string ProductName() const override { return information_.ProductName(); }
    std::string CompanyName() const override { return information_.CompanyName(); }
    std::string Version() const override { return information_.Version(); }
    std::string RegistrationCompany() const override { return registration_.RegCompany(); }
    std::string RegistrationOwner() const override { return registration_.RegOwner(); }
    TControlPanelExtensionInformation* Win2KExtendedInformation() const override { return extendedInformation_; }
    // Clears AddUninstallOnCreate of the build settings.
    void UninstallerRemoved() override { buildInfo_.SetAddUninstallOnCreate(false); }
    std::string InstallSourceDir() const override { return sourceDir_; }
    bool SelfExtracting() const override { return switches_.Contains(clsSelfExtract); }
    std::string SelfExtractingName() const override { return SwitchValue(clsSelfExtract); }
    TDistributeType DistributeType() const override { return distributeType_; }
    bool Reboot() const override { return reboot_; }
    void SetReboot(bool reboot) override { reboot_ = reboot; }
    // Records unfinished business under InstallKey\Unfinished: name = the
    // decimal kind. IEInstall without an installation key.
    void AddUnfinished(const std::string& name, int32_t kind) override;

    // The run and its parts.
    // The installation run; a host program with RunAutomatic False calls it.
    void Install() override;
    // The run after a restart (-r).
    void CompleteAfterRestart() override;
    // The host form's OnActivate while the install waits for it.
    void MainFormActivated(TObject* sender);
    // Installs every registered container of kind `kind` in creation order,
    // showing `statusText` (unless blank) once while the phase has objects.
    virtual void InstallKind(int32_t kind, const std::string& statusText);
    // Reads the archive's information once (with the remote file list for
    // a net distribution); the before/after events and broadcasts around.
    void ReadInfoFromArchive() override;
    // The remote "filelist.lst" from NetLocation: sizes, dates and versions
    // for the install files of the records' names.
    virtual void ReadRemoteFileList();
    virtual void NotifyGoodInstall();
    virtual void NotifyBadInstall();
    // Removes the temporary copy of the setup (with -c from the loader and
    // without -d) and writes the clean-up batch run at destruction.
    virtual void PrepareCleanup();
    // Removes the installation key, its per-object sub-keys and the local
    // copies of net archives they name, then the empty parent keys.
    virtual void RemoveInstallKey();
    // Starts every file marked RunAfterInstall (OnBeforeRunFile first).
    virtual void RunFilesAfterInstall();
    // The application's exception handler: the failure or cancel path
    // during a run, the standard display otherwise.
    virtual void HandleException(TObject* sender, Exception& e);
    // OnUserAbort; true when the user's cancel stands.
    bool AskUserAbort() override;
    // OnBeforeShutdown, then the program ends unless it said no; returns
    // whether it said no.
    virtual bool ShutdownApplication();

    // The command line.
    virtual void ParseCommandLine();
    TCommandLineSwitches Switches() const { return switches_; }
    const TUnattendedSwitches& Unattended() const { return unattended_; }
    const std::string& SwitchValue(CommandLineSwitch s) const { return switchValues_[size_t(s)]; }

    // Paths.
    // The running program's directory, without trailing backslash.
    std::string GetProgramDir() const;
    // The file the user ran: the self-extracting file with -e, the setup
    // program's name in SourceDir with the loader, else this program.
    std::string GetSetupPath();

    // The installation key and the run across a restart.
    // The key of this setup file under kInstallKeysRoot (a new one when
    // `create`), or "" when there is none.
    virtual std::string LocateInstallKey(bool create);
    virtual void ClearUnfinishedList();
    // "name;kind" lines in registry order.
    virtual void ReadUnfinishedList(TStrings& list);
    // Registers the command that completes the installation at the next
    // start of Windows (RunOnce "QuorvelUnfinished"), and keeps the
    // destination of this run (the one the user chose in the wizard) in the
    // key's value "DestDir", where the resumed run takes it from.
    virtual void RegisterRestartRun();
    // Asks Windows to restart; OnFailedReboot or a message when it cannot.
    virtual void RestartWindows();
    // The unattended switches for the resumed run's command line ("" when
    // none was given), each a word of its own.
    std::string UnattendedResumeArguments() const;
    void SaveLanguage();
    TQrvlLanguage ReadSavedLanguage();
    // The destination kept by RegisterRestartRun becomes the install's
    // DestDir (without a specifier); nothing changes without one.
    void RestoreSavedDestination();

    // Distribution builds (-b, -f).
    // -b: builds from BUILD.INF in the program's directory.
    virtual void BuildFromBuildInf();
    virtual void BuildDistribution(const std::string& exeName, const std::string& buildDir, bool selfExtracting);
    virtual void BuildSetupArchive(const std::string& buildDir, const std::string& exeName);
    // Clears the build marks of every install file, then compresses the
    // tree.
    void Compress(TCompressOptions options) override;
    // -f: copies the self-extracting installation onto floppies in A:.
    virtual void TransferToFloppies();

    // Published properties.
    bool AutoMaximizeWindow() const { return autoMaximizeWindow_; }
    virtual void SetAutoMaximizeWindow(bool value);
    TBuildInfo* BuildInfo() { return &buildInfo_; }
    virtual void SetBuildInfo(const TBuildInfo* value) { buildInfo_.Assign(value); }
    TThemePicture* DialogThemeBitmap() { return &dialogThemeBitmap_; }
    const TPersistent* DialogThemeBitmap() const override { return &dialogThemeBitmap_; }
    virtual void SetDialogThemeBitmap(const TThemePicture* value) { dialogThemeBitmap_.Assign(value); }
    virtual void SetDistributeType(TDistributeType value);
    bool HideMainForm() const { return hideMainForm_; }
    virtual void SetHideMainForm(bool value);
    TInstallInformation* Information() { return &information_; }
    void SetInformation(const TInstallInformation* value) { information_.Assign(value); }
    TControlPanelExtensionInformation* ExtendedInformation() { return extendedInformation_; }
    void SetExtendedInformation(const TControlPanelExtensionInformation* value);
    void SetNetLocation(TComponent* location) override;
    bool NoUninstall() const { return noUninstall_; }
    void SetNoUninstall(bool value) { noUninstall_ = value; }
    TStrings* PresetupFiles() { return &presetupFiles_; }
    // Deletes the blank lines of `value` itself, then copies it.
    virtual void SetPresetupFiles(TStrings* value);
    bool RunAutomatic() const { return runAutomatic_; }
    void SetRunAutomatic(bool value) { runAutomatic_ = value; }
    bool UseLoadingProgram() const { return useLoadingProgram_; }
    virtual void SetUseLoadingProgram(bool value);

    // Events.
    TNotifyEvent OnAfterInitialized, OnAfterNotifyBadInstall, OnAfterNotifyGoodInstall, OnAfterReadArchiveInfo,
        OnBeforeReadArchiveInfo, OnBeforeNotifyBadInstall, OnBeforeNotifyGoodInstall, OnFailedReboot;
    TRebootWindowsEvent OnBeforeReboot;
    TBeforeRunFileEvent OnBeforeRunFile;
    TUserAbortEvent OnBeforeShutdown, OnUserAbort;
    TCleanupEvent OnBeforeCleanup;
    // The install's own OnAfterInstallObjects: fired once at the end of the
    // run's install step, also when it failed (the tree's pass leaves it).
    TAfterInstallObjectsEvent OnAfterInstallObjectsOfRun;

    // Run state.
    bool Activated() const { return activated_; }
    const std::string& CleanupBatch() const { return cleanupBatch_; }
    int32_t UnfinishedCount() const { return unfinishedCount_; }
    bool RunCleanupBatch() const { return runCleanupBatch_; }
    TComponent* HostForm() const { return hostForm_; }
    bool Aborted() const { return aborted_; }
    bool InstallRunning() const { return installRunning_; }
    const std::string& SourceDir() const { return sourceDir_; }
    TRegistrationInformation* RegistrationInformation() { return &registration_; }

protected:
    void Loaded() override;
    // Logs the files' steps (written, kept and why, skipped) that reach the
    // root, then does what every file container does with them.
    void DoInformationEventControl(TObject* sender, int32_t code, TObject* po) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ChooseMode();
    // -q, -t, -l: true when `argument` is one of them (kept in unattended_).
    bool ParseUnattendedSwitch(const std::string& argument);
    // After the command line: the unattended state, the log and the target.
    void StartUnattendedRun();
    void EndUnattendedRun();
    // Logs a phase object once it installed (or was left out).
    void LogPhaseObject(TInstallContainer* object);
    void LogFileStep(int32_t code, TObject* po);
    // A broadcast on which dialogs show (the wizard, the reboot, good and
    // bad install pages): not sent in an unattended run, whose pages keep
    // their current values.
    void SendDialogBroadcast(int32_t code);
    // "filelist.lst" of a net distribution, in the net location's folder of
    // the build directory.
    void WriteBuildFileList();
    void ApplySelfExtractOffset();
    void InstallTree();
    void EndSuccessfulRun();
    void HandleRunException(Exception& e);
    void CompleteUnfinishedEntry(const std::string& line);
    // Deletes the installation keys' parents when they hold no key.
    void DeleteEmptyInstallKeyParents();
    std::string ProgramFile() const;
    void StartCleanupBatch();

    bool activated_ = false;
    std::string cleanupBatch_;
    int32_t unfinishedCount_ = 0;
    TNotifyEvent savedOnActivate_;
    // MainFormActivated is the host form's OnActivate.
    bool savedOnActivateInPlace_ = false;
    bool runCleanupBatch_ = false;
    TComponent* hostForm_ = nullptr;
    bool aborted_ = false;
    bool installRunning_ = false;
    std::string sourceDir_;
    TRegistrationInformation registration_;
    std::array<std::string, 8> switchValues_;
    TCommandLineSwitches switches_;
    TUnattendedSwitches unattended_;
    // The program's unattended state before -q switched it on for this
    // run; put back when the run ends.
    std::optional<bool> unattendedBefore_;
    std::unique_ptr<TInstallLog> log_;
    // Files being replaced: the path they replace and whether a file was
    // there.
    std::map<const TObject*, std::pair<std::string, bool>> replacing_;

    bool autoMaximizeWindow_ = true;
    TBuildInfo buildInfo_;
    TThemePicture dialogThemeBitmap_;
    TDistributeType distributeType_ = dtTraditional;
    bool hideMainForm_ = false;
    TInstallInformation information_;
    TControlPanelExtensionInformation* extendedInformation_;
    bool noUninstall_ = false;
    TStringList presetupFiles_;
    bool reboot_ = false;
    bool runAutomatic_ = true;
    bool useLoadingProgram_ = true;
};

// The published install component of form declarations.
class TInstall : public TCustomInstall {
public:
    using TCustomInstall::TCustomInstall;
    std::string ClassName() const override { return "TInstall"; }
};

// The live install component, or nullptr.
TCustomInstall* TheInstall();
// When the current run began (set by Install).
TDateTime RunStartTime();
