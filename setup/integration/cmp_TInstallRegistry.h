#pragma once
// TInstallRegistry: one registry key and the values an installation writes
// into it, with the record the uninstaller reads.
//
// Each TRegistryEntry is one value: text (with "%p" replaced by the path of
// its PathSpecifier), a 32-bit integer or a Boolean (an integer 1 or 0).
// The key is Key itself (ksAbsolute) or derived from the installation's
// company, product and version. Installing writes every entry that
// OnBeforeWriteEntry lets through, opening (or creating) the key anew for
// each; an entry-less component creates no key.
//
// Uninstall record, in HKEY_LOCAL_MACHINE under the product's uninstall
// key: "RegistryKeys\Entries" counts the components; component N writes
// "RegistryKeys\RegistryKeyN" with "Key" (its full key), "Root" (the
// TRootKeys ordinal) and, in its "Entries" sub-key, one string value per
// entry named after the entry's Ident holding its expanded text (skipped
// entries included).
//
// Side effects of the setters apply only outside loading and only to
// entries that know their component (every entry once the component has
// finished loading, and entries added to a component that is not loading).

#include <cstdint>
#include <string>

#include "objects/cmp_TInstallContainer.h"
#include "paths/routines_Registry.h"
#include "support/IException.h"
#include "vcl/classes/collection.h"

class TCustomInstallRegistry;
class TRegistryEntry;

class IERegistryEntry : public IException {
public:
    using IException::IException;
};
class IERegistryEntries : public IException {
public:
    using IException::IException;
};
class IEInstallRegistry : public IException {
public:
    using IException::IException;
};

enum TRegistryEntryType { retText, retInteger, retBoolean };
enum TKeySpecifier { ksAbsolute, ksCompanyName, ksProductName, ksVersion };

using TBeforeWriteEntry =
    TMethod<TCustomInstallRegistry* /*InstallRegistry*/, TRegistryEntry* /*Entry*/, bool& /*Continue*/>;

class TRegistryEntry : public TCollectionItem {
public:
    explicit TRegistryEntry(TCollection* collection);
    std::string ClassName() const override { return "TRegistryEntry"; }
    // Copies all six properties (the specifier by reference).
    void Assign(const TPersistent* source) override;

    bool Boolean() const { return boolean_; }
    void SetBoolean(bool value);
    TRegistryEntryType EntryType() const { return entryType_; }
    void SetEntryType(TRegistryEntryType value) { entryType_ = value; }
    const std::string& Ident() const { return ident_; }
    void SetIdent(const std::string& value) { ident_ = value; }
    int32_t Integer() const { return integer_; }
    void SetInteger(int32_t value);
    TCustomPathSpecifier* PathSpecifier() const { return pathSpecifier_; }
    // A specifier must accept the registry component (CheckObject); then
    // Text becomes "%p". Any value makes the entry a text entry.
    void SetPathSpecifier(TCustomPathSpecifier* value);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);

    // The registry component, once the entry is linked to it.
    TCustomInstallRegistry* InstallRegistry() const { return registry_; }

private:
    friend class TCustomInstallRegistry;
    // True when setters have their side effects.
    bool Active() const;

    bool boolean_ = false;
    TRegistryEntryType entryType_ = retText;
    std::string ident_;
    int32_t integer_ = 0;
    TCustomPathSpecifier* pathSpecifier_ = nullptr;
    std::string text_;
    TCustomInstallRegistry* registry_ = nullptr;
};

class TRegistryEntries : public TCollection {
public:
    // Raises IERegistryEntries for a nil owner.
    explicit TRegistryEntries(TCustomInstallRegistry* owner);
    std::string ClassName() const override { return "TRegistryEntries"; }
    TRegistryEntry* Items(int index) const { return static_cast<TRegistryEntry*>(TCollection::Items(index)); }
    TRegistryEntry* Add() { return static_cast<TRegistryEntry*>(TCollection::Add()); }
    TCustomInstallRegistry* InstallRegistry() const { return registry_; }

private:
    TCustomInstallRegistry* registry_;
};

class TCustomInstallRegistry : public TInstallObject {
public:
    explicit TCustomInstallRegistry(TComponent* owner);
    ~TCustomInstallRegistry() override;
    std::string ClassName() const override { return "TCustomInstallRegistry"; }
    int32_t KindNumber() const override { return 8500; }

    TRegistryEntries* Entries() const { return entries_; }
    // Copies the items of `value`.
    virtual void SetEntries(const TRegistryEntries* value);
    const std::string& Key() const { return key_; }
    virtual void SetKey(const std::string& value);
    TKeySpecifier KeySpecifierType() const { return keySpecifierType_; }
    virtual void SetKeySpecifierType(TKeySpecifier value);
    TRootKeys RootKey() const { return rootKey_; }
    void SetRootKey(TRootKeys value) { rootKey_ = value; }
    const TBeforeWriteEntry& OnBeforeWriteEntry() const { return onBeforeWriteEntry_; }
    void SetOnBeforeWriteEntry(TBeforeWriteEntry e) { onBeforeWriteEntry_ = std::move(e); }

    // The key path to open.
    virtual std::string GetFullKey();
    // The entry's Text with "%p" replaced by its specifier's path for this
    // component ("%%" becomes "%"); unchanged without a specifier.
    std::string ExpandedText(TRegistryEntry* entry);
    // Opens or creates `key` under `root` and writes the entry's value.
    void WriteEntry(TRegistryEntry* entry, TRootKeys root, const std::string& key);

    void InstallObjects() override;
    void WriteUninstallInfo(const std::string& key) override;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TRegistryEntry;
    // Links an entry to this component and listens for its specifier's end.
    void LinkEntry(TRegistryEntry* entry);

    TRegistryEntries* entries_ = nullptr;
    std::string key_ = "\\SOFTWARE\\MyStuff";
    TKeySpecifier keySpecifierType_ = ksAbsolute;
    TRootKeys rootKey_ = hkLocalMachine;
    TBeforeWriteEntry onBeforeWriteEntry_;
};

class TInstallRegistry : public TCustomInstallRegistry {
public:
    using TCustomInstallRegistry::TCustomInstallRegistry;
    std::string ClassName() const override { return "TInstallRegistry"; }
};
