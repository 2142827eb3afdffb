/*
 * Registers the system-integration classes with their published properties and defaults: registry
 * entries and keys, the two Start-menu folder classes, sub-links, the object-link path specifier,
 * the extended Add/Remove information, and the uninstaller. Each builder call gives a property's
 * name, its getter and setter, and its default where it has one. Base classes are registered
 * before the classes derived from them, and the install object model comes first because many of
 * these properties refer to TInstallContainer, TCustomInstallFile or TCustomPathSpecifier.
 */
#include "integration/routines_RegisterIntegration.h"

#include "integration/cmp_TInstallRegistry.h"
#include "integration/cmp_TInstallShellLink.h"
#include "integration/cmp_TUninstallEXE.h"
#include "objects/cmp_TInstallContainer_classes.h"
#include "paths/cmp_TPathSpecifier.h"
#include "vcl/classes/class_builder.h"

namespace {

// Names for the InstallTypes set properties of both the registry key and the uninstaller; the
// default set holds every listed type except itCustom.
const std::initializer_list<const char*> kInstallTypeNames = {"itFull", "itDefault", "itCompact", "itCustom"};
// Shared default, so a new registry key and a new uninstaller are part of the full, default and
// compact installs but not the custom one.
const TInstallTypeSet kDefaultInstallTypes{itFull, itDefault, itCompact};

// The published properties of the two folder classes.
template <class G>
void RegisterGroupClass(const char* name) {
    // Both folder classes publish the same five properties, so one template registers either of
    // them; `template` is needed before Component and Event because the builder's type depends on
    // G.
    RegisterClass(DeclareClass<G, TCustomShellLinkGroup>(name)
                      .template Component<TInstallContainer>("Container", &G::Container, &G::SetContainer)
                      .String("DestDir", &G::DestDir, &G::SetDestDir)
                      .Boolean("Include", &G::Include, &G::SetInclude, true)
                      .template Event<TInstallContainerNotifyEvent>("OnAfterProcess", &G::OnAfterProcess, &G::SetOnAfterProcess)
                      .template Event<TInstallContainerNotifyEvent>("OnBeforeProcess", &G::OnBeforeProcess,
                                                                    &G::SetOnBeforeProcess));
}

}  // namespace

void RegisterIntegrationClasses() {
    // The classes below refer to TInstallContainer and TCustomInstallFile in their properties, so
    // the install object model is registered first.
    RegisterInstallContainerClasses();

    using E = TRegistryEntry;
    // Which of Boolean, Integer or Text an entry carries is chosen by EntryType, whose default is
    // retText.
    RegisterClass(DeclareClass<E, TCollectionItem>("TRegistryEntry")
                      .Boolean("Boolean", &E::Boolean, &E::SetBoolean, false)
                      .Enum("EntryType", {"retText", "retInteger", "retBoolean"}, &E::EntryType, &E::SetEntryType, retText)
                      .String("Ident", &E::Ident, &E::SetIdent)
                      .Integer("Integer", &E::Integer, &E::SetInteger, 0)
                      .Component<TCustomPathSpecifier>("PathSpecifier", &E::PathSpecifier, &E::SetPathSpecifier)
                      .String("Text", &E::Text, &E::SetText));

    // The abstract base is registered with no properties, before TInstallRegistry, which derives
    // from it.
    RegisterClass(DeclareClass<TCustomInstallRegistry, TInstallObject>("TCustomInstallRegistry"));
    using R = TInstallRegistry;
    // A new registry component defaults to the key "\SOFTWARE\MyStuff" below HKEY_LOCAL_MACHINE,
    // taken as absolute, with uninstall on.
    RegisterClass(
        DeclareClass<R, TCustomInstallRegistry>("TInstallRegistry")
            .Component<TInstallContainer>("Container", &R::Container, &R::SetContainer)
            .Collection("Entries", [](R& r) { return r.Entries(); })
            .Set("InstallTypes", kInstallTypeNames, &R::InstallTypes, &R::SetInstallTypes, kDefaultInstallTypes)
            .String("Key", &R::Key, &R::SetKey, "\\SOFTWARE\\MyStuff")
            .Enum("KeySpecifierType", {"ksAbsolute", "ksCompanyName", "ksProductName", "ksVersion"}, &R::KeySpecifierType,
                  &R::SetKeySpecifierType, ksAbsolute)
            .Enum("RootKey", {"hkClassesRoot", "hkCurrentConfig", "hkCurrentUser", "hkDynData", "hkLocalMachine", "hkUsers"},
                  &R::RootKey, &R::SetRootKey, hkLocalMachine)
            .Boolean("Uninstall", &R::UninstallEnabled, &R::SetUninstallEnabled, true)
            .Event<TInstallContainerNotifyEvent>("OnAfterProcess", &R::OnAfterProcess, &R::SetOnAfterProcess)
            .Event<TInstallContainerNotifyEvent>("OnBeforeProcess", &R::OnBeforeProcess, &R::SetOnBeforeProcess)
            .Event<TBeforeWriteEntry>("OnBeforeWriteEntry", &R::OnBeforeWriteEntry, &R::SetOnBeforeWriteEntry));

    // TCustomShellLinkGroup must be registered before the two folder classes that derive from it.
    RegisterClass(DeclareClass<TCustomShellLinkGroup, TInstallObject>("TCustomShellLinkGroup"));
    // TMainLinkGroup and TSubLinkGroup differ only in their class name here; their published
    // properties come from RegisterGroupClass.
    RegisterGroupClass<TMainLinkGroup>("TMainLinkGroup");
    RegisterGroupClass<TSubLinkGroup>("TSubLinkGroup");
    // The abstract link base is registered before TInstallSubLink, which derives from it.
    RegisterClass(DeclareClass<TCustomInstallShellLink, TInstallObject>("TCustomInstallShellLink"));
    using L = TInstallSubLink;
    // A sub-link points either at an install container (ObjectLink) or at a location string
    // resolved through its path specifier (ObjectLocation and ObjectLocationType).
    RegisterClass(
        DeclareClass<L, TCustomInstallShellLink>("TInstallSubLink")
            .Component<TInstallContainer>("Container", &L::Container, &L::SetContainer)
            .String("DestDir", &L::DestDir, &L::SetDestDir)
            .Integer("HotKey", [](L& l) { return static_cast<int32_t>(l.HotKey()); },
                     [](L& l, int32_t v) { l.SetHotKey(static_cast<uint16_t>(v)); }, 0)
            .Boolean("Include", &L::Include, &L::SetInclude, true)
            .String("LinkName", &L::LinkName, &L::SetLinkName)
            .Enum("Method", {"mtAutoDetect", "mtShellLinkInterface"}, &L::Method, &L::SetMethod, mtAutoDetect)
            .Component<TInstallContainer>("ObjectLink", &L::ObjectLink, &L::SetObjectLink)
            .String("ObjectLocation", &L::ObjectLocation, &L::SetObjectLocation)
            .Component<TCustomPathSpecifier>("ObjectLocationType", &L::ObjectLocationType, &L::SetObjectLocationType)
            .String("Parameters", &L::Parameters, &L::SetParameters)
            .Boolean("Uninstall", &L::UninstallEnabled, &L::SetUninstallEnabled, true)
            .Event<TInstallContainerNotifyEvent>("OnAfterProcess", &L::OnAfterProcess, &L::SetOnAfterProcess)
            .Event<TInstallContainerNotifyEvent>("OnBeforeProcess", &L::OnBeforeProcess, &L::SetOnBeforeProcess));
    // TpsObjectLink adds no published properties to TStandardPathSpecifier.
    RegisterClass(DeclareClass<TpsObjectLink, TStandardPathSpecifier>("TpsObjectLink"));

    using I = TControlPanelExtensionInformation;
    // The fields of this class are plain public members, not getter and setter pairs, so each
    // property reads and writes its field through a pair of lambdas. DisplayIcon and ReadMe hold
    // references to other install files and do not own them.
    RegisterClass(DeclareClass<I, TPersistent>("TControlPanelExtensionInformation")
                      .Component<TCustomInstallFile>("DisplayIcon", [](I& i) { return i.DisplayIcon; },
                                                     [](I& i, TCustomInstallFile* f) { i.DisplayIcon = f; })
                      .String("HelpLink", [](I& i) { return i.HelpLink; }, [](I& i, const std::string& v) { i.HelpLink = v; })
                      .String("HelpTelephone", [](I& i) { return i.HelpTelephone; },
                              [](I& i, const std::string& v) { i.HelpTelephone = v; })
                      .Component<TCustomInstallFile>("ReadMe", [](I& i) { return i.ReadMe; },
                                                     [](I& i, TCustomInstallFile* f) { i.ReadMe = f; })
                      .String("URLInfoAbout", [](I& i) { return i.URLInfoAbout; },
                              [](I& i, const std::string& v) { i.URLInfoAbout = v; })
                      .String("ProductID", [](I& i) { return i.ProductID; }, [](I& i, const std::string& v) { i.ProductID = v; })
                      .String("URLUpdateInfo", [](I& i) { return i.URLUpdateInfo; },
                              [](I& i, const std::string& v) { i.URLUpdateInfo = v; })
                      .String("Comments", [](I& i) { return i.Comments; }, [](I& i, const std::string& v) { i.Comments = v; })
                      .String("Contact", [](I& i) { return i.Contact; }, [](I& i, const std::string& v) { i.Contact = v; }));

    // The install file's properties as far as the install file has them.
    using U = TUninstallEXE;
    // Only the file properties are published, with Include, Net and the install types defaulting
    // as for other files. No property switches uninstalling off.
    RegisterClass(
        DeclareClass<U, TCustomInstallFile>("TUninstallEXE")
            .Enum("AddToArchive", {"lzcOverwrite", "lzcOnlyAdd"}, &U::AddToArchive, &U::SetAddToArchive, lzcOverwrite)
            .String("ArchiveFile", &U::ArchiveFile, &U::SetArchiveFile)
            .Component<TCustomPathSpecifier>("ArchiveFileType", &U::ArchiveFileType, &U::SetArchiveFileType)
            .Component<TInstallContainer>("Container", &U::Container, &U::SetContainer)
            .String("DestDir", &U::DestDir, &U::SetDestDir)
            .Component<TCustomPathSpecifier>("DestDirType", &U::DestDirType, &U::SetDestDirType)
            .Boolean("Include", &U::Include, &U::SetInclude, true)
            .Set("InstallTypes", kInstallTypeNames, &U::InstallTypes, &U::SetInstallTypes, kDefaultInstallTypes)
            .String("DestName", &U::DestName, &U::SetDestName)
            .String("FileName", &U::FileName, &U::SetFileName)
            .String("IncludeFromDir", &U::IncludeFromDir, &U::SetIncludeFromDir)
            .Boolean("Net", &U::Net, &U::SetNet, true)
            .Component<TComponent>("NetLocation", &U::NetLocation, &U::SetNetLocation));
}
