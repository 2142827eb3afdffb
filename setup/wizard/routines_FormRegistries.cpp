/*
 * Keeps each registry as a function-local static, created on its first use, and keeps the entries
 * in a vector in the order they were added.
 */
#include "wizard/routines_FormRegistries.h"

#include <algorithm>

void TFormRegistry::Add(const TFormClass& formClass, TCustomBaseInstallDlg* dialog) {
    entries_.push_back({&formClass, dialog, 0});
}

void TFormRegistry::Remove(const TFormClass& formClass, TCustomBaseInstallDlg* dialog) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const TFormRegistryEntry& entry) {
        // A non-null dialog is matched on the dialog alone, and nullptr only on a form-only entry
        // of that class. Only the first match is erased, so a duplicate Add needs a second Remove.
        return entry.Dialog == dialog && (dialog != nullptr || entry.FormClass == &formClass);
    });
    if (found != entries_.end()) entries_.erase(found);
}

TFormRegistry& PageFormRegistry() {
    static TFormRegistry registry;
    return registry;
}

TFormRegistry& DuringCopyFormRegistry() {
    static TFormRegistry registry;
    return registry;
}

TFormRegistry& UninstallFormRegistry() {
    static TFormRegistry registry;
    return registry;
}

TFormRegistry& ChangeDiskFormRegistry() {
    static TFormRegistry registry;
    return registry;
}
