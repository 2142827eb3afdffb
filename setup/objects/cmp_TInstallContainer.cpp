/*
 * Builds the tree of install containers and runs their installation. Each container joins the
 * all-containers registry when made and, when destroyed, leaves it and tells every remaining
 * container to drop references to it. AddObject keeps children sorted by KindNumber through
 * InsertPosition and rebuilds helpers_, the non-file children that SendToHelpers reaches. Install
 * applies the OS and install-type filters around the events, InstallObjects and the uninstall
 * record. TInstallObject adds the attachment to a Container and installs only once no installation
 * is running or its container has begun.
 */
#include "objects/cmp_TInstallContainer.h"

#include <algorithm>

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_parameters.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "support/routines_API.h"
#include "support/routines_Translation.h"
#include "paths/cmp_TPathSpecifier.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "vcl/classes/class_registry.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/file_name_parts.h"

// Walks the class chain from the component's own class up through its parents, comparing each name
// to the three names ignoring case; a class derived from TForm matches at its ancestor.
bool IsFormOrDataModule(const TComponent* component) {
    if (component == nullptr) return false;
    for (const TClassInfo* info = ClassInfoOf(*component); info != nullptr; info = info->Parent())
        for (const char* name : {"TForm", "TCustomForm", "TDataModule"})
            if (AnsiSameText(info->Name(), name)) return true;
    return false;
}

// The registry Add comes last, so a constructor that raises in CurrentOS leaves no entry behind.
TInstallContainer::TInstallContainer(TComponent* owner) : TComponent(owner) {
    if (IsFormOrDataModule(owner)) EnsureSpecifiers(owner, true);
    os_ = DefaultOS;
    (void)CurrentOS();  // an undetectable Windows aborts the creation
    AllContainers().Add(this);
}

// Leaving the registry first keeps this container from notifying itself; the loop runs backwards
// and rechecks i against Count because a notification may shrink the registry.
TInstallContainer::~TInstallContainer() {
    AllContainers().Remove(this);
    TInstallContainerList& all = AllContainers();
    for (int i = all.Count() - 1; i >= 0; --i)
        if (i < all.Count()) all.Items(i)->ObjectDestroyed(this);
}

// Any child class that keeps this base raises as soon as InsertPosition or SendToHelpers asks for
// its kind.
int32_t TInstallContainer::KindNumber() const { throw IEInstallContainer("Class must declare a registered type"); }

TInstallContainer* TInstallContainer::Children(int index) const {
    if (index < 0 || index >= ChildCount())
        throw IEInstallContainer(
            "Tried to reference a helper component in the following component: %s. The following index was used: %d",
            {Name(), index});
    return children_[static_cast<size_t>(index)];
}

// Only the last "%d" of the translated text becomes "%s", so the class name fills the second slot
// while the index stays numeric: "Index: 3, ComponentType: TFileContainer".
void RaiseBadCompCall(int index, std::type_index requestedClass) {
    const TClassInfo* info = ClassInfoOf(requestedClass);
    const std::string className = info != nullptr ? info->Name() : requestedClass.name();
    // The class takes the place of the second number.
    std::string text = MainTranslateText(
        "Bad call to the Comp procedure which returns a TInstallObject for a TInstallContainer component. "
        "The parameters are probably reversed. Index: %d, ComponentType: %d");
    if (const auto at = text.rfind("%d"); at != std::string::npos) text.replace(at, 2, "%s");
    throw IEInstallContainer(Format(text, {index, className}));
}

int TInstallContainer::FileContainerCount() const { return CompCount<TFileContainer>(); }
TFileContainer* TInstallContainer::FileContainers(int index) const { return Comp<TFileContainer>(index); }
int TInstallContainer::FileCount() const { return CompCount<TCustomInstallFile>(); }
TCustomInstallFile* TInstallContainer::Files(int index) const { return Comp<TCustomInstallFile>(index); }

// Compares case-folded keys over every child in order, so the first matching file wins.
TCustomInstallFile* TInstallContainer::FindFile(const std::string& sourcePath) const {
    const std::string key = AnsiTextKey(sourcePath);
    for (TInstallContainer* child : children_)
        if (auto* file = dynamic_cast<TCustomInstallFile*>(child); file != nullptr && file->SourcePathKey() == key)
            return file;
    return nullptr;
}

// With children of kinds [1000, 2000, 2000, 3000], a new kind-2000 object gets index 1, ahead of
// the existing 2000s; a "TINSTALLBDE" object gets 0 without its kind being asked.
int TInstallContainer::InsertPosition(const TInstallContainer* object) const {
    if (AnsiSameText(object->ClassName(), "TINSTALLBDE")) return 0;
    const int32_t kind = object->KindNumber();
    for (int i = 0; i < ChildCount(); ++i)
        if (children_[static_cast<size_t>(i)]->KindNumber() >= kind) return i;
    return ChildCount();
}

// The loop climbs from this object through its containers; if `object` is any of them, the raise
// comes before insertion, so nothing changes.
void TInstallContainer::AddObject(TInstallContainer* object) {
    if (object == nullptr) throw IEInstallContainer("Cannot add a blank base helper component to %s", {Name()});
    if (object == this) throw IEInstallContainer("Circular reference");
    for (auto* up = dynamic_cast<TInstallObject*>(this); up != nullptr;
         up = dynamic_cast<TInstallObject*>(up->Container()))
        if (up->Container() == object) throw IEInstallContainer("Circular reference");
    const int at = InsertPosition(object);
    children_.insert(children_.begin() + at, object);
    // Files never enter helpers_; adding one leaves the list as it is, and any other child
    // rebuilds it in child order.
    if (dynamic_cast<TCustomInstallFile*>(object) == nullptr) {
        helpers_.clear();
        for (TInstallContainer* child : children_)
            if (dynamic_cast<TCustomInstallFile*>(child) == nullptr) helpers_.push_back(child);
    }
}

// A null or unknown object changes nothing; only the first occurrence in each list is removed.
void TInstallContainer::RemoveObject(TInstallContainer* object) {
    if (object == nullptr) return;
    if (auto it = std::find(children_.begin(), children_.end(), object); it != children_.end()) children_.erase(it);
    if (auto it = std::find(helpers_.begin(), helpers_.end(), object); it != helpers_.end()) helpers_.erase(it);
}

void TInstallContainer::ObjectDestroyed(TInstallContainer* object) { RemoveObject(object); }

void TInstallContainer::SetInstallType(TInstallType installType) {
    currentInstallType_ = installType;
    for (TInstallContainer* child : children_) child->SetInstallType(installType);
}

// Specifier path "C:\Apps\" with DestDir "Tool\" gives "C:\Apps\Tool"; with no specifier, DestDir
// alone is trimmed.
std::string TInstallContainer::GetDestPath() {
    const std::string base = destDirType_ != nullptr ? destDirType_->GetPath(this) : std::string();
    return ExcludeTrailingBackslash(base + destDir_);
}

void TInstallContainer::SendToHelpers(TObject* sender, int32_t code, TObject* po) {
    // A receiver may detach children while the broadcast runs: work on a copy.
    const std::vector<TInstallContainer*> receivers = helpers_;
    // Only children of kind knInstallFile and above are reached.
    for (TInstallContainer* child : receivers)
        if (child->KindNumber() >= knInstallFile) child->ReceiveMessage(sender, code, po);
}

void TInstallContainer::ReceiveMessage(TObject* sender, int32_t code, TObject* po) {
    (void)sender;
    (void)code;
    (void)po;
}

void TInstallContainer::DoInformationEventControl(TObject* sender, int32_t code, TObject* po) {
    (void)sender;
    (void)code;
    (void)po;
}

// Receivers get a pointer to a local parameter that dies when the broadcast returns, so they must
// not keep it.
void TInstallContainer::ShowStatusMessage(const std::string& text) {
    TMessageParameter parameter;
    parameter.MessageText = text;
    SendToHelpers(this, hmShowStatus, &parameter);
}

void TInstallContainer::HideStatusMessage() { SendToHelpers(this, hmHideStatus, nullptr); }

// itCustom passes the install-type filter whatever InstallTypes holds.
bool TInstallContainer::WillInstall() const {
    return include_ && (currentInstallType_ == itCustom || installTypes_.Contains(currentInstallType_));
}

void TInstallContainer::Install() {
    const TOSVerType os = CurrentOS();
    // OS ordinals above 15 also clear Include, even when OS contains them.
    if (!os_.Contains(os) || static_cast<int>(os) > 15) include_ = false;
    try {
        // OnBeforeProcess and hmBeforeProcess run before Include is checked, so a handler can
        // still include or exclude the object.
        if (onBeforeProcess_) onBeforeProcess_(this);
        SendToHelpers(this, hmBeforeProcess, nullptr);
        if (!include_) return;
        SendToHelpers(this, hmBeforeInstallObject, nullptr);
        // An object filtered out here returns before Processed is set, so attached objects that
        // wait for it do not install.
        if (currentInstallType_ != itCustom && !installTypes_.Contains(currentInstallType_)) return;
        InstallObjects();
        processed_ = true;
        // The uninstall record is written only with an install driver and UninstallEnabled, under
        // a key named by the driver's product.
        if (TInstallDriver* driver = InstallDriver(); driver != nullptr && uninstall_)
            WriteUninstallInfo("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + driver->ProductName());
        if (onAfterProcess_) onAfterProcess_(this);
        SendToHelpers(this, hmAfterProcess, nullptr);
    } catch (const EAbort&) {
        // A silent abort skips this object only.
    }
}

// Processed is set before the children run, so TInstallObject::Install lets them through; the copy
// keeps the loop steady if an install attaches or detaches children.
void TInstallContainer::InstallObjects() {
    processed_ = true;
    const std::vector<TInstallContainer*> children = children_;
    for (TInstallContainer* child : children)
        if (child->InstallWithContainer()) child->Install();
}

void TInstallContainer::SetDestDirType(TCustomPathSpecifier* specifier) {
    // The check runs before the reference is stored, so a refused specifier raises and the old one
    // stays.
    if (!IsLoading() && specifier != nullptr) specifier->CheckObject(this);
    ReferenceSpecifier(destDirType_, specifier);
}

void TInstallContainer::SetInstallTypes(TInstallTypeSet installTypes) {
    installTypes_ = installTypes.Empty() ? TInstallTypeSet{itFull} : installTypes;
}

void TInstallContainer::ReferenceSpecifier(TCustomPathSpecifier*& field, TCustomPathSpecifier* specifier) {
    field = specifier;
    // FreeNotification makes Notification clear destDirType_ when the specifier is removed.
    if (specifier != nullptr) specifier->FreeNotification(this);
}

void TInstallContainer::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component != nullptr && component == destDirType_) destDirType_ = nullptr;
}

TInstallObject::TInstallObject(TComponent* owner) : TInstallContainer(owner) {
    SetDefaultDestDirType(StandardPathSpecifiers().Find<TpsContainerDestDir>());
}

// Adding to the new container before leaving the old one means an AddObject error leaves both the
// old attachment and container_ as they were.
void TInstallObject::Attach(TInstallContainer* value) {
    if (value == container_) return;
    if (value != nullptr) value->AddObject(this);
    if (container_ != nullptr) container_->RemoveObject(this);
    container_ = value;
}

void TInstallObject::SetContainer(TInstallContainer* value) {
    // Computed before Attach, which updates container_; without it every call would look
    // unchanged.
    const bool changed = value != container_;
    Attach(value);
    if (!changed || IsLoading()) return;
    // Attaching resets DestDir and points at the container's destination; detaching clears the
    // specifier only when it was that container default, keeping one the user chose.
    if (value != nullptr) {
        SetDefaultDestDirType(StandardPathSpecifiers().Find<TpsContainerDestDir>());
        SetDestDir("");
    } else if (dynamic_cast<TpsContainerDestDir*>(DestDirType()) != nullptr) {
        SetDefaultDestDirType(nullptr);
    }
}

void TInstallObject::ObjectDestroyed(TInstallContainer* object) {
    TInstallContainer::ObjectDestroyed(object);
    if (object != nullptr && object == container_) SetContainer(nullptr);
}

// During an installation an attached object runs only after its container set Processed, so a
// top-level pass over all objects skips it and its container installs it in kind order.
void TInstallObject::Install() {
    TInstallDriver* driver = InstallDriver();
    if (driver == nullptr || !driver->IsInstalling() || container_ == nullptr || container_->Processed())
        TInstallContainer::Install();
}
