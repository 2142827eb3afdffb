#pragma once
// The registries of the wizard's forms: the page forms a dialog manager's
// wizard collects, the progress windows it opens while files are copied,
// and the uninstall and change-disk forms (no form of this program
// registers in those two).
//
// An entry names a form class, the dialog component that shows it (or
// nullptr) and an integer that is always 0. The protocol:
// - a page form's unit, when initialised, registers (its class, nullptr);
//   the unit of the dialog component that shows the form, initialised
//   after it, removes that entry again, so a program that holds the dialog
//   keeps only dialog-bound entries;
// - every dialog component registers (its form class, itself) when created
//   and removes its entry when destroyed, so entries follow the order in
//   which the dialogs stand in the declaration.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TComponent;
class TBaseQuorvelForm;
class TCustomBaseInstallDlg;

// A form class: its name and its constructor taking the owner.
struct TFormClass {
    std::string Name;
    std::function<TBaseQuorvelForm*(TComponent* owner)> Create;
};

// The class of form F (constructed with its owner).
template <class F>
TFormClass MakeFormClass(std::string name) {
    return {std::move(name), [](TComponent* owner) -> TBaseQuorvelForm* { return new F(owner); }};
}

struct TFormRegistryEntry {
    const TFormClass* FormClass = nullptr;
    TCustomBaseInstallDlg* Dialog = nullptr;
    int32_t Reserved = 0;
};

class TFormRegistry {
public:
    void Add(const TFormClass& formClass, TCustomBaseInstallDlg* dialog);
    // Removes the entry of `dialog`, or with nullptr the form-only entry of
    // `formClass`; nothing when there is none.
    void Remove(const TFormClass& formClass, TCustomBaseInstallDlg* dialog);
    int Count() const { return static_cast<int>(entries_.size()); }
    const TFormRegistryEntry& Items(int index) const { return entries_.at(static_cast<size_t>(index)); }
    // A copy of the entries, for walking them while forms are created.
    std::vector<TFormRegistryEntry> Entries() const { return entries_; }

private:
    std::vector<TFormRegistryEntry> entries_;
};

TFormRegistry& PageFormRegistry();
TFormRegistry& DuringCopyFormRegistry();
TFormRegistry& UninstallFormRegistry();
TFormRegistry& ChangeDiskFormRegistry();
