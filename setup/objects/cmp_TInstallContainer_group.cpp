/*
 * Builds groups and their wizard settings and enforces which containers a group accepts. Each
 * group owns its TInstallGroupDialogOptions, which owns its description list, and both are freed
 * by the destructors.
 */
#include "objects/cmp_TInstallContainer_group.h"

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_exceptions.h"
#include "vcl/classes/strings.h"

TInstallGroupDialogOptions::TInstallGroupDialogOptions() : description_(new TStringList) {}

TInstallGroupDialogOptions::~TInstallGroupDialogOptions() { Free(description_); }

void TInstallGroupDialogOptions::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TInstallGroupDialogOptions*>(source);
    // Any other source goes to the base class.
    if (other == nullptr) return TPersistent::Assign(source);
    allowChangeDir_ = other->allowChangeDir_;
    allowExcludeInclude_ = other->allowExcludeInclude_;
    // The lines are copied; the list itself is not shared.
    description_->Assign(other->description_);
    displayDirectory_ = other->displayDirectory_;
    showRegardlessOfInclude_ = other->showRegardlessOfInclude_;
}

TCustomInstallGroup::TCustomInstallGroup(TComponent* owner)
    : TFileContainer(owner), dialogOptions_(new TInstallGroupDialogOptions) {}

TCustomInstallGroup::~TCustomInstallGroup() { Free(dialogOptions_); }

void TCustomInstallGroup::SetContainer(TInstallContainer* value) {
    if (value != nullptr && dynamic_cast<TInstallDriver*>(value) == nullptr &&
        dynamic_cast<TCustomInstallGroup*>(value) == nullptr)
        throw IEInstallGroup(
            "A TInstallGroup component can only be contained by a TInstall, or another TInstallGroup component");
    // The check comes before the base call, so a rejected container leaves the group as it was. A
    // nil container becomes InstallDriver(), which can itself be nullptr.
    TFileContainer::SetContainer(value != nullptr ? value : InstallDriver());
}
