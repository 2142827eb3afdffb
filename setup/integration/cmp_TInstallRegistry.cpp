/*
 * Install object that writes a collection of registry values (text, integer or boolean, where text
 * may carry a path expanded by a path specifier) under one key. That key is either taken as given
 * or built from the install driver's company, product and version. Entries link back to their
 * registry: at once when made outside streaming, otherwise in Loaded. Notification drops links to
 * removed components. InstallObjects writes the values, and WriteUninstallInfo records the key,
 * its root and the expanded values under a numbered record for later removal.
 */
#include "integration/cmp_TInstallRegistry.h"

#include <memory>

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "paths/cmp_TPathSpecifier.h"
#include "paths/cmp_TQrvlRegistry.h"
#include "paths/routines_UninstallLists.h"
#include "support/routines_Strings.h"
#include "vcl/system/convert.h"
#include "vcl/system/file_name_parts.h"

namespace {

const char* const kNoInstall = "There is no TInstall component in your project";

// Any kind other than ksAbsolute builds its key from the install driver.
bool IsDerivedKind(TKeySpecifier kind) { return kind != ksAbsolute; }

}  // namespace

// ---- TRegistryEntry -------------------------------------------------------

TRegistryEntry::TRegistryEntry(TCollection* collection) : TCollectionItem(collection) {
    // An entry made while the registry streams in is linked later by Loaded instead.
    if (auto* entries = dynamic_cast<TRegistryEntries*>(collection)) {
        if (!entries->InstallRegistry()->IsLoading()) entries->InstallRegistry()->LinkEntry(this);
    }
}

// While inactive, the value setters store the value but leave the entry type as it was streamed.
bool TRegistryEntry::Active() const { return registry_ != nullptr && !registry_->IsLoading(); }

void TRegistryEntry::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TRegistryEntry*>(source);
    if (other == nullptr) {
        TCollectionItem::Assign(source);
        return;
    }
    boolean_ = other->boolean_;
    entryType_ = other->entryType_;
    ident_ = other->ident_;
    integer_ = other->integer_;
    pathSpecifier_ = other->pathSpecifier_;
    text_ = other->text_;
    // Assign copies the fields directly, not through the setters, so the type is copied rather
    // than derived; registry_ is not copied, and the free notification is only registered when
    // this entry is linked.
    if (registry_ != nullptr && pathSpecifier_ != nullptr) registry_->FreeNotification(pathSpecifier_);
}

void TRegistryEntry::SetBoolean(bool value) {
    boolean_ = value;
    if (Active()) entryType_ = retBoolean;
}

void TRegistryEntry::SetInteger(int32_t value) {
    integer_ = value;
    if (Active()) entryType_ = retInteger;
}

void TRegistryEntry::SetText(const std::string& value) {
    text_ = value;
    if (Active()) entryType_ = retText;
}

void TRegistryEntry::SetPathSpecifier(TCustomPathSpecifier* value) {
    if (!Active()) {
        pathSpecifier_ = value;
        return;
    }
    // The text becomes "%p", so that ExpandedText puts the specifier's path there; clearing the
    // specifier keeps the text but still makes the entry a text entry.
    if (value != nullptr) {
        value->CheckObject(registry_);
        text_ = "%p";
        registry_->FreeNotification(value);
    }
    pathSpecifier_ = value;
    entryType_ = retText;
}

// ---- TRegistryEntries -----------------------------------------------------

namespace {

TCustomInstallRegistry* RequireOwner(TCustomInstallRegistry* owner) {
    // Runs inside the base initializer, so a missing owner raises before the collection is built.
    if (owner == nullptr) throw IERegistryEntries("Cannot create a TRegistryEntries component with a Nil Owner");
    return owner;
}

}  // namespace

TRegistryEntries::TRegistryEntries(TCustomInstallRegistry* owner)
    : TCollection(RequireOwner(owner), ItemClassOf<TRegistryEntry>("TRegistryEntry")), registry_(owner) {}

// ---- TCustomInstallRegistry -----------------------------------------------

TCustomInstallRegistry::TCustomInstallRegistry(TComponent* owner) : TInstallObject(owner) {
    // The registry owns the collection and deletes it in its destructor.
    entries_ = new TRegistryEntries(this);
    SetInclude(true);
}

TCustomInstallRegistry::~TCustomInstallRegistry() { delete entries_; }

void TCustomInstallRegistry::LinkEntry(TRegistryEntry* entry) {
    entry->registry_ = this;
    if (entry->pathSpecifier_ != nullptr) FreeNotification(entry->pathSpecifier_);
}

void TCustomInstallRegistry::SetEntries(const TRegistryEntries* value) { entries_->Assign(value); }

void TCustomInstallRegistry::SetKey(const std::string& value) {
    // Outside streaming, a derived kind ignores the given key and clears it, because GetFullKey
    // builds the key; while streaming, the value is kept as it is.
    key_ = !IsLoading() && IsDerivedKind(keySpecifierType_) ? std::string() : value;
}

void TCustomInstallRegistry::SetKeySpecifierType(TKeySpecifier value) {
    if (IsDerivedKind(value)) {
        if (!IsLoading()) {
            // This raises before the kind changes, so a failed call leaves the previous kind, key
            // and root.
            if (InstallDriver() == nullptr) throw IEInstallRegistry(kNoInstall);
            key_.clear();
            rootKey_ = hkLocalMachine;
        }
    }
    keySpecifierType_ = value;
}

std::string TCustomInstallRegistry::GetFullKey() {
    // Example: ksAbsolute with "\SOFTWARE\X\" gives "\SOFTWARE\X"; a driver with company C,
    // product P and version 1.0 gives "\SOFTWARE\C\P\1.0" for the version kind.
    if (keySpecifierType_ == ksAbsolute) return ExcludeTrailingBackslash(key_);
    TInstallDriver* driver = InstallDriver();
    if (driver == nullptr) throw IEInstallRegistry(kNoInstall);
    std::string key = "\\SOFTWARE\\" + driver->CompanyName();
    if (keySpecifierType_ == ksCompanyName) return key;
    key += "\\" + driver->ProductName();
    if (keySpecifierType_ == ksProductName) return key;
    return key + "\\" + driver->Version();
}

std::string TCustomInstallRegistry::ExpandedText(TRegistryEntry* entry) {
    if (entry->PathSpecifier() == nullptr) return entry->Text();
    return TPathSpecifier::ExpandPathVariable(entry->Text(), entry->PathSpecifier()->GetPath(this));
}

void TCustomInstallRegistry::WriteEntry(TRegistryEntry* entry, TRootKeys root, const std::string& key) {
    // Each entry opens its own registry object, freed when the function returns.
    const auto registry = std::make_unique<TqrvlRegistry>();
    registry->SetRootKey(RootKeyToHandle(root));
    if (!OpenRegistryKey(*registry, key, true))
        throw IERegistryEntry("%s cannot create the key %s in the registry", {Name(), key});
    // An entry type other than these three writes nothing.
    switch (entry->EntryType()) {
        case retText:
            registry->WriteString(entry->Ident(), ExpandedText(entry));
            break;
        case retInteger:
            registry->WriteInteger(entry->Ident(), entry->Integer());
            break;
        case retBoolean:
            registry->WriteBool(entry->Ident(), entry->Boolean());
            break;
    }
}

void TCustomInstallRegistry::InstallObjects() {
    for (int i = 0; i < entries_->Count(); ++i) {
        TRegistryEntry* entry = entries_->Items(i);
        bool carryOn = true;
        // The handler can skip an entry by setting carryOn to false. The key is built for each
        // entry, so a missing driver raises at the first entry that is written.
        if (onBeforeWriteEntry_) onBeforeWriteEntry_(this, entry, carryOn);
        if (carryOn) WriteEntry(entry, rootKey_, GetFullKey());
    }
    TInstallObject::InstallObjects();
}

void TCustomInstallRegistry::WriteUninstallInfo(const std::string& key) {
    const std::string records = AddTrailingBackslash(key) + "RegistryKeys";
    // A key recorded by an earlier run keeps its record, with this run's
    // values. A new record is counted only once it is complete, so that a
    // run stopped half-way leaves no record without its key.
    const int32_t found = FindRegistryKeyRecord(records, GetFullKey(), static_cast<int32_t>(rootKey_));
    // Example: with no earlier record and "Entries" at "3", the record becomes RegistryKey4, and
    // "Entries" becomes "4" only after all of its values are written; a found record is reused by
    // its number, and 0 means none was found.
    const int32_t number = found != 0 ? found : StrToInt(ReadRegistryString(hkLocalMachine, records, "Entries", "0")) + 1;
    const std::string record = AddTrailingBackslash(key) + "RegistryKeys\\RegistryKey" + IntToStr(number);
    WriteRegistryString(hkLocalMachine, record, "Key", GetFullKey());
    WriteRegistryInteger(hkLocalMachine, record, "Root", static_cast<int32_t>(rootKey_));
    for (int i = 0; i < entries_->Count(); ++i) {
        TRegistryEntry* entry = entries_->Items(i);
        // Each value is written under the record's Entries subkey, with the entry's ident as the
        // value name.
        WriteRegistryString(hkLocalMachine, record + "\\Entries\\", entry->Ident(), ExpandedText(entry));
    }
    if (found == 0) WriteRegistryString(hkLocalMachine, records, "Entries", IntToStr(number));
}

void TCustomInstallRegistry::Loaded() {
    TInstallObject::Loaded();
    // Streamed entries were not linked when they were made; this sets their registry and registers
    // their path specifiers.
    for (int i = 0; i < entries_->Count(); ++i) LinkEntry(entries_->Items(i));
}

void TCustomInstallRegistry::Notification(TComponent* component, TOperation operation) {
    TInstallObject::Notification(component, operation);
    if (operation != opRemove) return;
    for (int i = 0; i < entries_->Count(); ++i) {
        TRegistryEntry* entry = entries_->Items(i);
        // Entries drop a removed path specifier, so they never point at a freed component.
        if (entry->pathSpecifier_ == component) entry->pathSpecifier_ = nullptr;
    }
    // Losing the driver turns a derived kind into ksAbsolute, keeping the key as stored, which is
    // empty when the derived kind was set outside streaming.
    if (dynamic_cast<TInstallDriver*>(component) != nullptr && IsDerivedKind(keySpecifierType_))
        keySpecifierType_ = ksAbsolute;
}
