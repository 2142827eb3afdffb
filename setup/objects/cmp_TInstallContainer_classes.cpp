/*
 * Registers the install object model's classes with the class builder, each naming its parent
 * class and, for the published classes, its properties, defaults and events. The abstract chain
 * from TInstallContainer down to TCustomInstallGroup gets no properties of its own. Directories
 * and groups share one property list, built by the templates in the anonymous namespace. Install
 * files declare their own list in a different order, with file-specific properties added. The
 * builder objects are filled before RegisterClass receives them.
 */
#include "objects/cmp_TInstallContainer_classes.h"


#include "objects/cmp_TInstallContainer_directory.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_group.h"
#include "objects/cmp_TInstallContainer_ps_file_container.h"
#include "paths/cmp_TPathSpecifier_classes.h"
#include "vcl/classes/class_builder.h"

namespace {

// Set element names in enumerator order, shared by the InstallTypes property of containers and
// files.
const std::initializer_list<const char*> kInstallTypeNames = {"itFull", "itDefault", "itCompact", "itCustom"};
// Set element names for the OS property of containers and files, whose default is DefaultOS.
const std::initializer_list<const char*> kOSNames = {"os31win32", "oswin95",  "oswinNT", "oswinNT351", "osUnidentified",
                                                     "osLinux",   "oswin2K",  "oswin98", "oswinME",    "oswinXP"};
// Default InstallTypes: every install type except itCustom.
const TInstallTypeSet kDefaultInstallTypes{itFull, itDefault, itCompact};

// Adds the four archive properties in the order AddToArchive, ArchiveFile, ArchiveFileType,
// Container; AddToArchive defaults to lzcOverwrite.
template <class T>
void AddArchiveProperties(TClassBuilder<T>& c) {
    // The `.template` before Component is required because c's type depends on T, so the member
    // template call would not parse without it.
    c.Enum("AddToArchive", {"lzcOverwrite", "lzcOnlyAdd"}, &T::AddToArchive, &T::SetAddToArchive, lzcOverwrite)
        .String("ArchiveFile", &T::ArchiveFile, &T::SetArchiveFile)
        .template Component<TCustomPathSpecifier>("ArchiveFileType", &T::ArchiveFileType, &T::SetArchiveFileType)
        .template Component<TInstallContainer>("Container", &T::Container, &T::SetContainer);
}

// The published list of directories and groups, in type-information order;
// groups insert DialogOptions after DestDirType.
template <class T>
void AddFileContainerProperties(TClassBuilder<T>& c, bool withDialogOptions) {
    // Archive properties come first, so a directory's or group's list starts with AddToArchive and
    // Container.
    AddArchiveProperties(c);
    c.String("Description", &T::Description, &T::SetDescription)
        .String("DestDir", &T::DestDir, &T::SetDestDir)
        .template Component<TCustomPathSpecifier>("DestDirType", &T::DestDirType, &T::SetDestDirType);
    // The if constexpr discards the DialogOptions branch for classes not derived from
    // TCustomInstallGroup, such as TInstallDirectory, which has no DialogOptions member;
    // withDialogOptions then decides at run time for groups.
    if constexpr (std::is_base_of_v<TCustomInstallGroup, T>)
        if (withDialogOptions) c.Persistent("DialogOptions", [](T& g) { return g.DialogOptions(); });
    // Include defaults to true and InstallTypes to itFull, itDefault and itCompact; the events
    // carry no default.
    c.Boolean("Include", &T::Include, &T::SetInclude, true)
        .Set("InstallTypes", kInstallTypeNames, &T::InstallTypes, &T::SetInstallTypes, kDefaultInstallTypes)
        .template Component<TComponent>("NetLocation", &T::NetLocation, &T::SetNetLocation)
        .Set("OS", kOSNames, &T::OS, &T::SetOS, DefaultOS)
        .template Event<TAfterInstallObjectsEvent>("OnAfterInstallObjects", &T::OnAfterInstallObjects,
                                                   &T::SetOnAfterInstallObjects)
        .template Event<TInstallContainerNotifyEvent>("OnAfterProcess", &T::OnAfterProcess, &T::SetOnAfterProcess)
        .template Event<TInstallContainerNotifyEvent>("OnBeforeInstallObjects", &T::OnBeforeInstallObjects,
                                                      &T::SetOnBeforeInstallObjects)
        .template Event<TInstallContainerNotifyEvent>("OnBeforeProcess", &T::OnBeforeProcess, &T::SetOnBeforeProcess)
        .template Event<TDataReceivedEvent>("OnDataReceived", &T::OnDataReceived, &T::SetOnDataReceived)
        .template Event<TInstallFileNewDiskEvent>("OnNewDisk", &T::OnNewDisk, &T::SetOnNewDisk)
        .template Event<TInstallFileNotifyEvent>("OnReplacing", &T::OnReplacing, &T::SetOnReplacing)
        .template Event<TInstallFileStatusEvent>("OnStatus", &T::OnStatus, &T::SetOnStatus);
}

}  // namespace

void RegisterInstallContainerClasses() {
    RegisterPathSpecifierClasses();

    // The abstract classes are declared parent first, each with no published properties of its
    // own.
    RegisterClass(DeclareClass<TInstallContainer, TComponent>("TInstallContainer"));
    RegisterClass(DeclareClass<TInstallObject, TInstallContainer>("TInstallObject"));
    RegisterClass(DeclareClass<TFileRelated, TInstallObject>("TFileRelated"));
    RegisterClass(DeclareClass<TFileContainer, TFileRelated>("TFileContainer"));
    RegisterClass(DeclareClass<TCustomInstallGroup, TFileContainer>("TCustomInstallGroup"));

    // All four booleans default to true; Description is a string list reached only through its
    // getter, so it has no setter.
    RegisterClass(DeclareClass<TInstallGroupDialogOptions, TPersistent>("TInstallGroupDialogOptions")
                      .Boolean("AllowChangeDir", &TInstallGroupDialogOptions::AllowChangeDir,
                               &TInstallGroupDialogOptions::SetAllowChangeDir, true)
                      .Boolean("AllowExcludeInclude", &TInstallGroupDialogOptions::AllowExcludeInclude,
                               &TInstallGroupDialogOptions::SetAllowExcludeInclude, true)
                      .Strings("Description", [](TInstallGroupDialogOptions& o) { return o.Description(); })
                      .Boolean("DisplayDirectory", &TInstallGroupDialogOptions::DisplayDirectory,
                               &TInstallGroupDialogOptions::SetDisplayDirectory, true)
                      .Boolean("ShowRegardlessOfInclude", &TInstallGroupDialogOptions::ShowRegardlessOfInclude,
                               &TInstallGroupDialogOptions::SetShowRegardlessOfInclude, true));

    // Held in a variable so the shared template can add properties before registration; false asks
    // for no DialogOptions, which the type check would drop anyway.
    auto directory = DeclareClass<TInstallDirectory, TFileContainer>("TInstallDirectory");
    AddFileContainerProperties(directory, false);
    RegisterClass(directory);

    // Groups get the same list as directories plus DialogOptions after DestDirType.
    auto group = DeclareClass<TInstallGroup, TCustomInstallGroup>("TInstallGroup");
    AddFileContainerProperties(group, true);
    RegisterClass(group);

    // TCustomInstallFile publishes nothing itself; its properties appear only on TInstallFile.
    RegisterClass(DeclareClass<TCustomInstallFile, TFileRelated>("TCustomInstallFile"));
    // TInstallFile's published properties in the order of its type
    // information, then "UniqueID", which the file streams as a property of
    // its own after the published ones.
    using F = TInstallFile;
    // Not built with AddFileContainerProperties: ArchiveFile precedes AddToArchive here, and the
    // list adds Net, file attributes, file type, overwrite mode and per-file events, but no
    // Description or container-level events.
    auto file = DeclareClass<F, TCustomInstallFile>("TInstallFile");
    // The "Uninstall" property is backed by UninstallEnabled; InstallAttributes defaults to the
    // empty set, and UniqueID is given no default.
    file.String("ArchiveFile", &F::ArchiveFile, &F::SetArchiveFile)
        .Component<TCustomPathSpecifier>("ArchiveFileType", &F::ArchiveFileType, &F::SetArchiveFileType)
        .Enum("AddToArchive", {"lzcOverwrite", "lzcOnlyAdd"}, &F::AddToArchive, &F::SetAddToArchive, lzcOverwrite)
        .Component<TInstallContainer>("Container", &F::Container, &F::SetContainer)
        .String("DestDir", &F::DestDir, &F::SetDestDir)
        .Component<TCustomPathSpecifier>("DestDirType", &F::DestDirType, &F::SetDestDirType)
        .Boolean("Include", &F::Include, &F::SetInclude, true)
        .Set("InstallTypes", kInstallTypeNames, &F::InstallTypes, &F::SetInstallTypes, kDefaultInstallTypes)
        .Boolean("Net", &F::Net, &F::SetNet, false)
        .Component<TComponent>("NetLocation", &F::NetLocation, &F::SetNetLocation)
        .Set("OS", kOSNames, &F::OS, &F::SetOS, DefaultOS)
        .Boolean("Uninstall", &F::UninstallEnabled, &F::SetUninstallEnabled, true)
        .Set("InstallAttributes",
             {"qfaArchive", "qfaCompressed", "qfaDirectory", "qfaHidden", "qfaNormal", "qfaOffline", "qfaReadOnly",
              "qfaSystem", "qfaTemporary"},
             &F::InstallAttributes, &F::SetInstallAttributes, TQrvlFileAttributesSet{})
        .Boolean("ActiveX", &F::ActiveX, &F::SetActiveX, false)
        .String("DestName", &F::DestName, &F::SetDestName)
        .String("FileName", &F::FileName, &F::SetFileName)
        .Enum("FileType",
              {"iftNormal", "iftJustADLL", "iftApplicationSpecificDLL", "iftVendorSharedDLL", "iftSystemWideDLL"},
              &F::FileType, &F::SetFileType, iftNormal)
        .String("IncludeFromDir", &F::IncludeFromDir, &F::SetIncludeFromDir)
        .Enum("OverwriteMode", {"owAlways", "owNever", "owVersion", "owDate", "owVersionDate", "owAsk"},
              &F::OverwriteMode, &F::SetOverwriteMode, owAlways)
        .Boolean("RegisterAsHelp", &F::RegisterAsHelp, &F::SetRegisterAsHelp, false)
        .Boolean("RunAfterInstall", &F::RunAfterInstall, &F::SetRunAfterInstall, false)
        .Boolean("UpdateDLLCounter", &F::UpdateDLLCounter, &F::SetUpdateDLLCounter, false)
        .Event<TInstallFileNotifyEvent>("OnAfterCompress", &F::OnAfterCompress, &F::SetOnAfterCompress)
        .Event<TInstallFileNotifyEvent>("OnAfterCopy", &F::OnAfterCopy, &F::SetOnAfterCopy)
        .Event<TInstallFileNotifyEvent>("OnAfterInstall", &F::OnAfterInstall, &F::SetOnAfterInstall)
        .Event<TInstallFileNotifyEvent>("OnBeforeCompress", &F::OnBeforeCompress, &F::SetOnBeforeCompress)
        .Event<TInstallFileNotifyEvent>("OnBeforeCopy", &F::OnBeforeCopy, &F::SetOnBeforeCopy)
        .Event<TInstallFileNotifyEvent>("OnBeforeInstall", &F::OnBeforeInstall, &F::SetOnBeforeInstall)
        .Event<TInstallFileStatusEvent>("OnStatus", &F::OnStatus, &F::SetOnStatus)
        .Event<TInstallFileNewDiskEvent>("OnNewDisk", &F::OnNewDisk, &F::SetOnNewDisk)
        .Event<TInstallFileNotifyEvent>("OnReplacing", &F::OnReplacing, &F::SetOnReplacing)
        .Integer("UniqueID", &F::UniqueID, &F::SetUniqueID);
    RegisterClass(file);

    // The companion specifier publishes only the file container it names.
    RegisterClass(DeclareClass<TpsFileContainer, TCustomPathSpecifier>("TpsFileContainer")
                      .Component<TFileContainer>("FileContainer", &TpsFileContainer::FileContainer,
                                                 &TpsFileContainer::SetFileContainer));
}
