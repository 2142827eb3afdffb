/*
 * Registers the registry classes, TRegistryEntry and TInstallRegistry, with their published
 * properties and defaults, after the install object model they refer to. Each builder call gives a
 * property's name, its getter and setter, and its default where it has one.
 */
#include "integration/register_integration.h"

#include "integration/cmp_TInstallRegistry.h"
#include "objects/register_install_container.h"
#include "paths/cmp_TPathSpecifier.h"
#include "vcl/classes/class_builder.h"

namespace {

// Names for the InstallTypes set property; the default set below holds every listed type except
// itCustom.
const std::initializer_list<const char*> kInstallTypeNames = {"itFull", "itDefault", "itCompact", "itCustom"};
const TInstallTypeSet kDefaultInstallTypes{itFull, itDefault, itCompact};

}  // namespace

void RegisterIntegrationClasses() {
    // TInstallRegistry's Container property refers to TInstallContainer, so the install object
    // model is registered before the classes that use it.
    RegisterInstallContainerClasses();

    using E = TRegistryEntry;
    // Entries are collection items; which of Boolean, Integer or Text an entry carries is chosen
    // by EntryType, whose default is retText.
    RegisterClass(DeclareClass<E, TCollectionItem>("TRegistryEntry")
                      .Boolean("Boolean", &E::Boolean, &E::SetBoolean, false)
                      .Enum("EntryType", {"retText", "retInteger", "retBoolean"}, &E::EntryType, &E::SetEntryType, retText)
                      .String("Ident", &E::Ident, &E::SetIdent)
                      .Integer("Integer", &E::Integer, &E::SetInteger, 0)
                      .Component<TCustomPathSpecifier>("PathSpecifier", &E::PathSpecifier, &E::SetPathSpecifier)
                      .String("Text", &E::Text, &E::SetText));

    // The abstract base is registered with no properties of its own, before the class that derives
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
}
