/*
 * Holds the process-wide state of the install objects: the container and install-file lists, the
 * deferred ActiveX registrations, the open forms, the shared archive engine, the unique-ID table
 * and the install key. Each is a function-local static, built on its first call, so it exists
 * whenever another file first reaches it.
 */
#include "objects/cmp_TInstallContainer_registries.h"

#include "archive/cmp_TQrvlCompress.h"
#include "objects/cmp_TInstallContainer_exceptions.h"

// Both lists raise on a null entry instead of storing it, and return the TList index otherwise.
int TInstallContainerList::Add(TInstallContainer* container) {
    if (container == nullptr) throw IEContainerList("Cannot add a blank entry to the TInstallContainerList object");
    return TList::Add(container);
}

int TCustomInstallFileList::Add(TCustomInstallFile* file) {
    if (file == nullptr)
        throw IECustomInstallFileList("Cannot add a blank entry to the TCustomInstallFileList object");
    return TList::Add(file);
}

TInstallContainerList& AllContainers() {
    static TInstallContainerList list;
    return list;
}

TCustomInstallFileList& AllInstallFiles() {
    static TCustomInstallFileList list;
    return list;
}

TCustomInstallFileList& DeferredRegistrations() {
    static TCustomInstallFileList list;
    return list;
}

TList& OpenForms() {
    static TList list;
    return list;
}

TQrvlCompress& SharedArchiveEngine() {
    static TQrvlCompress engine(nullptr);
    return engine;
}

// Returns the lowest unused ID and marks it as used: with 0 and 1 taken, it returns 2. When every
// slot is used, it returns 0 without marking anything, which is the same value as the first ID.
int32_t TUniqueIDTable::Take() {
    for (size_t id = 0; id < used_.size(); ++id)
        if (!used_[id]) {
            used_[id] = true;
            return static_cast<int32_t>(id);
        }
    return 0;
}

// IDs outside the table are ignored by Mark and Release, and Used reports them as unused.
void TUniqueIDTable::Mark(int32_t id) {
    if (id >= 0 && id < static_cast<int32_t>(used_.size())) used_[static_cast<size_t>(id)] = true;
}

void TUniqueIDTable::Release(int32_t id) {
    if (id >= 0 && id < static_cast<int32_t>(used_.size())) used_[static_cast<size_t>(id)] = false;
}

bool TUniqueIDTable::Used(int32_t id) const {
    return id >= 0 && id < static_cast<int32_t>(used_.size()) && used_[static_cast<size_t>(id)];
}

// Only the first call clears the table; IDs marked after that call are kept.
void TUniqueIDTable::ResetOnFirstLoad() {
    if (reset_) return;
    used_.fill(false);
    reset_ = true;
}

TUniqueIDTable& UniqueIDs() {
    static TUniqueIDTable table;
    return table;
}

namespace {
std::string& InstallKeyText() {
    static std::string key;
    return key;
}
}  // namespace

// Only SetInstallKey changes the key, and InstallKey hands out a read-only reference to it.
const std::string& InstallKey() { return InstallKeyText(); }
void SetInstallKey(const std::string& key) { InstallKeyText() = key; }
