/*
 * Binds a path specifier to one file container: its path, description and short name come from
 * that container. When the container is gone, they fall back to a fixed text or an empty path.
 * FreeNotification and Notification clear the pointer when the container is removed. Loaded makes
 * the container adopt this specifier when it holds another one.
 */
#include "objects/cmp_TInstallContainer_ps_file_container.h"

#include "objects/cmp_TInstallContainer_file_container.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "paths/routines_ExpandPaths.h"

namespace {
// This counter is shared by every instance and only rises, so each renamed clash gets a new
// suffix: nameClash1, nameClash2 and so on.
int nameClashCounter = 1;
}

TpsFileContainer::TpsFileContainer(TComponent* owner) : TCustomPathSpecifier(owner) {}

void TpsFileContainer::SetName(const std::string& name) {
    // A different component of the owner that holds the wanted name is renamed first, so the
    // inherited SetName finds the name free. An empty name or a missing owner skips the check.
    TComponent* holder = Owner() != nullptr && !name.empty() ? Owner()->FindComponent(name) : nullptr;
    if (holder != nullptr && holder != this)
        MakeUniqueComponentName(holder, "nameClash" + std::to_string(nameClashCounter++));
    TCustomPathSpecifier::SetName(name);
}

// Any file container or install file raises here, while other objects may use the specifier.
void TpsFileContainer::CheckObject(TComponent* object) {
    if (dynamic_cast<TFileContainer*>(object) != nullptr || dynamic_cast<TCustomInstallFile*>(object) != nullptr)
        throw IEPathSpecifier("A file container cannot reference another file container or group");
}

std::string TpsFileContainer::GetDescription() {
    if (fileContainer_ == nullptr) return "Path specifier for unknown file container";
    return "Path into which " + fileContainer_->Description() + " will be installed";
}

std::string TpsFileContainer::GetShortName() {
    if (fileContainer_ == nullptr) return "Path specifier for unknown file container";
    return "<" + fileContainer_->Description() + ">";
}

std::string TpsFileContainer::GetPath(TComponent* object) {
    // The check comes first, so a forbidden object raises instead of getting an empty path.
    CheckObject(object);
    return fileContainer_ != nullptr ? fileContainer_->GetDestPath() : std::string();
}

void TpsFileContainer::SetFileContainer(TFileContainer* container) {
    fileContainer_ = container;
    if (container != nullptr) container->FreeNotification(this);
}

void TpsFileContainer::Loaded() {
    TCustomPathSpecifier::Loaded();
    if (fileContainer_ != nullptr && fileContainer_->PathSpecifier() != this) fileContainer_->AdoptPathSpecifier(this);
}

void TpsFileContainer::Notification(TComponent* component, TOperation operation) {
    TCustomPathSpecifier::Notification(component, operation);
    if (operation == opRemove && component != nullptr && component == fileContainer_) fileContainer_ = nullptr;
}
