/*
 * Declares to the class system the streamed properties of the install records, TInstall and
 * TProgramLauncher, each with its stored name, its accessors and, where given, a default.
 * RegisterInstallClasses runs the work once: integration classes, net location classes, the
 * records, then TCustomInstall, TInstall and TProgramLauncher. Defaults given for record
 * properties equal the field initializers in the record classes, so a change to one needs the same
 * change in the other.
 */
#include "install/cmp_TInstall_classes.h"

#include "install/cmp_TInstall.h"
#include "install/cmp_TProgramLauncher.h"
#include "integration/cmp_TUninstallEXE.h"
#include "integration/routines_RegisterIntegration.h"
#include "net/cmp_TNetInstallLocation.h"
#include "paths/cmp_TPathSpecifier.h"
#include "vcl/classes/class_builder.h"

namespace {

void RegisterRecords() {
    using P = TThemePicture;
    // TThemePicture publishes one binary property, Data, through its getter and setter.
    RegisterClass(DeclareClass<P, TPersistent>("TThemePicture").Binary("Data", &P::Data, &P::SetData));

    using I = TInstallInformation;
    // The three product strings are stored under their accessor names with no default given.
    RegisterClass(DeclareClass<I, TPersistent>("TInstallInformation")
                      .String("CompanyName", &I::CompanyName, &I::SetCompanyName)
                      .String("ProductName", &I::ProductName, &I::SetProductName)
                      .String("Version", &I::Version, &I::SetVersion));

    using B = TBuildInfo;
    // Only the four BuildInfo properties whose fields have initializers get a default here, each
    // equal to that initializer: AddUninstallOnCreate true, BuildDirectory c:\build, OCXName
    // qwsetup and SignCode false. QrvlVersion is not published.
    RegisterClass(DeclareClass<B, TPersistent>("TBuildInfo")
                      .Boolean("AddUninstallOnCreate", &B::AddUninstallOnCreate, &B::SetAddUninstallOnCreate, true)
                      .String("AppName", &B::AppName, &B::SetAppName)
                      .String("AppURL", &B::AppURL, &B::SetAppURL)
                      .String("BuildDirectory", &B::BuildDirectory, &B::SetBuildDirectory, "c:\\build")
                      .String("CredentialsFile", &B::CredentialsFile, &B::SetCredentialsFile)
                      .String("OCXName", &B::OCXName, &B::SetOCXName, "qwsetup")
                      .String("PrivateKeyFile", &B::PrivateKeyFile, &B::SetPrivateKeyFile)
                      .Boolean("SignCode", &B::SignCode, &B::SetSignCode, false)
                      .String("URLPath", &B::URLPath, &B::SetURLPath));
}

// An event field of the install as a published event.
template <class E>
auto EventGetter(E TCustomInstall::*field) {
    // Wraps a pointer to an event field of TCustomInstall as a getter returning a reference and,
    // below, a setter that moves the new handler in. Both take a TInstall, which is declared with
    // TCustomInstall as its parent, so the base-class member pointer applies to it.
    return [field](TInstall& i) -> const E& { return i.*field; };
}
template <class E>
auto EventSetter(E TCustomInstall::*field) {
    return [field](TInstall& i, E e) { i.*field = std::move(e); };
}

void RegisterInstall() {
    // TCustomInstall is registered with no properties of its own, under TFileContainer, and
    // TInstall then names it as its parent.
    RegisterClass(DeclareClass<TCustomInstall, TFileContainer>("TCustomInstall"));
    using T = TInstall;
    using C = TCustomInstall;
    // Records are exposed through Persistent getters, linked objects as components, DistributeType
    // as an enum defaulting to dtTraditional, and InstallTypes as a set defaulting to {itFull}.
    // Stored names are the published ones, not the accessor names: ExtendedInformation is stored
    // as win2KExtendedInformation, and OnAfterInstallObjects is backed by the field
    // OnAfterInstallObjectsOfRun. Four events use TInstall accessors; the rest go through
    // EventGetter and EventSetter.
    RegisterClass(
        DeclareClass<T, TCustomInstall>("TInstall")
            .Boolean("AutoMaximizeWindow", &T::AutoMaximizeWindow, &T::SetAutoMaximizeWindow, true)
            .Persistent("BuildInfo", [](T& i) { return i.BuildInfo(); })
            .String("DestDir", &T::DestDir, &T::SetDestDir, "\\MyApplication")
            .Component<TCustomPathSpecifier>("DestDirType", &T::DestDirType, &T::SetDestDirType)
            .Persistent("DialogThemeBitmap", [](T& i) { return i.DialogThemeBitmap(); })
            .Enum("DistributeType", {"dtTraditional", "dtWeb", "dtTraditionalNet"}, &T::DistributeType,
                  &T::SetDistributeType, dtTraditional)
            .Boolean("HideMainForm", &T::HideMainForm, &T::SetHideMainForm, false)
            .Persistent("Information", [](T& i) { return i.Information(); })
            .Persistent("win2KExtendedInformation", [](T& i) { return i.ExtendedInformation(); })
            .Set("InstallTypes", {"itFull", "itDefault", "itCompact", "itCustom"}, &T::InstallTypes,
                 &T::SetInstallTypes, TInstallTypeSet{itFull})
            .Component<TCustomNetInstallLocation>("NetLocation", &T::NetLocation, &T::SetNetLocation)
            .Boolean("NoUninstall", &T::NoUninstall, &T::SetNoUninstall, false)
            .Strings("PresetupFiles", [](T& i) { return i.PresetupFiles(); })
            .Boolean("Reboot", &T::Reboot, &T::SetReboot, false)
            .Boolean("RunAutomatic", &T::RunAutomatic, &T::SetRunAutomatic, true)
            .Boolean("UseLoadingProgram", &T::UseLoadingProgram, &T::SetUseLoadingProgram, true)
            .Event<TNotifyEvent>("OnAfterInitialized", EventGetter(&C::OnAfterInitialized),
                                 EventSetter(&C::OnAfterInitialized))
            .Event<TAfterInstallObjectsEvent>("OnAfterInstallObjects", EventGetter(&C::OnAfterInstallObjectsOfRun),
                                              EventSetter(&C::OnAfterInstallObjectsOfRun))
            .Event<TNotifyEvent>("OnAfterNotifyBadInstall", EventGetter(&C::OnAfterNotifyBadInstall),
                                 EventSetter(&C::OnAfterNotifyBadInstall))
            .Event<TNotifyEvent>("OnAfterNotifyGoodInstall", EventGetter(&C::OnAfterNotifyGoodInstall),
                                 EventSetter(&C::OnAfterNotifyGoodInstall))
            .Event<TNotifyEvent>("OnAfterReadArchiveInfo", EventGetter(&C::OnAfterReadArchiveInfo),
                                 EventSetter(&C::OnAfterReadArchiveInfo))
            .Event<TInstallContainerNotifyEvent>("OnBeforeInstallObjects", &T::OnBeforeInstallObjects,
                                                 &T::SetOnBeforeInstallObjects)
            .Event<TNotifyEvent>("OnBeforeReadArchiveInfo", EventGetter(&C::OnBeforeReadArchiveInfo),
                                 EventSetter(&C::OnBeforeReadArchiveInfo))
            .Event<TRebootWindowsEvent>("OnBeforeReboot", EventGetter(&C::OnBeforeReboot),
                                        EventSetter(&C::OnBeforeReboot))
            .Event<TBeforeRunFileEvent>("OnBeforeRunFile", EventGetter(&C::OnBeforeRunFile),
                                        EventSetter(&C::OnBeforeRunFile))
            .Event<TUserAbortEvent>("OnBeforeShutdown", EventGetter(&C::OnBeforeShutdown),
                                    EventSetter(&C::OnBeforeShutdown))
            .Event<TCleanupEvent>("OnBeforeCleanup", EventGetter(&C::OnBeforeCleanup), EventSetter(&C::OnBeforeCleanup))
            .Event<TNotifyEvent>("OnBeforeNotifyBadInstall", EventGetter(&C::OnBeforeNotifyBadInstall),
                                 EventSetter(&C::OnBeforeNotifyBadInstall))
            .Event<TNotifyEvent>("OnBeforeNotifyGoodInstall", EventGetter(&C::OnBeforeNotifyGoodInstall),
                                 EventSetter(&C::OnBeforeNotifyGoodInstall))
            .Event<TNotifyEvent>("OnFailedReboot", EventGetter(&C::OnFailedReboot), EventSetter(&C::OnFailedReboot))
            .Event<TInstallFileNewDiskEvent>("OnNewDisk", &T::OnNewDisk, &T::SetOnNewDisk)
            .Event<TInstallFileNotifyEvent>("OnReplacing", &T::OnReplacing, &T::SetOnReplacing)
            .Event<TInstallFileStatusEvent>("OnStatus", &T::OnStatus, &T::SetOnStatus)
            .Event<TUserAbortEvent>("OnUserAbort", EventGetter(&C::OnUserAbort), EventSetter(&C::OnUserAbort)));

    using L = TProgramLauncher;
    // Defaults are Action Open, ShowMode smNormal, Timeout -1 and Wait true.
    RegisterClass(DeclareClass<L, TComponent>("TProgramLauncher")
                      .String("Action", &L::Action, &L::SetAction, "Open")
                      .String("FileName", &L::FileName, &L::SetFileName)
                      .String("Parameters", &L::Parameters, &L::SetParameters)
                      .Enum("ShowMode", {"smNormal", "smMaximized", "smMinimized", "smHide"}, &L::ShowMode,
                            &L::SetShowMode, smNormal)
                      .String("StartDir", &L::StartDir, &L::SetStartDir)
                      .Integer("Timeout", &L::Timeout, &L::SetTimeout, -1)
                      .Boolean("Wait", &L::Wait, &L::SetWait, true));
}

}  // namespace

// The flag is a plain function-local static set before any registering, so a second call, even one
// made from inside registration, returns at once instead of registering twice.
void RegisterInstallClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterIntegrationClasses();
    RegisterNetInstallLocationClasses();
    RegisterRecords();
    RegisterInstall();
}
