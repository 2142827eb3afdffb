/*
 * Implements the file container's lifetime, its companion path specifier, the routing of child
 * notifications and the install pass. The constructor makes a TpsFileContainer owned by the
 * container's own owner and watches it through free notification, so either side may be destroyed
 * first. While busy, incoming notifications have their PO parameter decoded per code. The
 * totalSize_ and doneSize_ counters advance, the container's events fire, helpers get a broadcast,
 * and the code goes on to the parent. InstallObjects holds busyState_ for the whole inherited
 * install, so the children's notifications during it are handled.
 */
#include "objects/cmp_TInstallContainer_file_container.h"

#include "archive/cmp_TQrvlCompress.h"
#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_parameters.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "objects/cmp_TInstallContainer_ps_file_container.h"
#include "paths/routines_UninstallLists.h"
#include "support/routines_API.h"
#include "vcl/classes/list.h"
#include "vcl/system/rounding.h"
#include "win32/registry/registry.h"

namespace {

// The companion's name: "psFileContainer", else with the smallest free number.
std::string FreeCompanionName(const TComponent* owner) {
    // Example: with psFileContainer and psFileContainer1 taken, the loop returns psFileContainer2;
    // a null owner always gets the plain base name.
    const std::string base = "psFileContainer";
    if (owner == nullptr || owner->FindComponent(base) == nullptr) return base;
    for (int n = 1;; ++n)
        if (owner->FindComponent(base + std::to_string(n)) == nullptr) return base + std::to_string(n);
}

}  // namespace

TFileContainer::TFileContainer(TComponent* owner, bool hasPathSpecifier)
    : TFileRelated(owner), hasPathSpecifier_(hasPathSpecifier) {
    // The install driver passes false and gets no companion.
    if (!hasPathSpecifier_) return;
    // The companion belongs to the container's owner, not to the container, so the owner can
    // stream and find it by name.
    auto* companion = new TpsFileContainer(owner);
    try {
        companion->SetName(FreeCompanionName(owner));
        companion->SetFileContainer(this);
    } catch (...) {
        Free(companion);
        throw;
    }
    // Adopted only after naming and linking succeeded.
    AdoptPathSpecifier(companion);
}

TFileContainer::~TFileContainer() {
    // Attached files are freed before the companion.
    ClearFiles();
    // The companion is skipped when it is already being destroyed, for example when the owner
    // frees all its components; a companion freed earlier has already cleared pathSpecifier_
    // through Notification.
    if (pathSpecifier_ != nullptr && !pathSpecifier_->ComponentState().Contains(csDestroying))
        FreeAndNil(pathSpecifier_);
}

// Adopting the current companion again must not free it.
void TFileContainer::AdoptPathSpecifier(TpsFileContainer* specifier) {
    if (specifier == pathSpecifier_) return;
    TpsFileContainer* previous = pathSpecifier_;
    // The new pointer is stored before the old companion is freed, so the opRemove notification
    // from freeing it no longer matches pathSpecifier_ and leaves the new one in place.
    pathSpecifier_ = specifier;
    if (specifier != nullptr) specifier->FreeNotification(this);
    Free(previous);
}

void TFileContainer::Notification(TComponent* component, TOperation operation) {
    TFileRelated::Notification(component, operation);
    // Clears the pointer when the companion is destroyed elsewhere, so the destructor does not
    // free it a second time.
    if (operation == opRemove && component != nullptr && component == pathSpecifier_) pathSpecifier_ = nullptr;
}

void TFileContainer::DoInformationEventControl(TObject* sender, int32_t code, TObject* po) {
    (void)sender;
    if (busyState_ == busyNone) return;
    // Local handling runs before forwarding; the parent gets the same PO and recomputes the status
    // totals against its own counters.
    HandleInformation(code, po);
    if (Container() != nullptr) Container()->DoInformationEventControl(this, code, po);
}

// Codes without a case are not handled here but are still forwarded by the caller.
void TFileContainer::HandleInformation(int32_t code, TObject* po) {
    switch (code) {
        case ieReplacing:
            DoReplacing(InstallFileParameter(po));
            break;
        case ieInstallStatus:
        case ieCompressStatus:
        case ieCopyStatus:
            HandleStatus(po);
            break;
        case ieNewDisk:
            HandleNewDisk(po);
            break;
        case ieDataReceived:
            HandleDataReceived(po);
            break;
        case ieFileSkipped:
        case ieFileNotCopied:
            HandleFileDone(po);
            break;
        default:
            break;
    }
}

// A null PO and a PO of the wrong type raise different messages.
TCustomInstallFile* TFileContainer::InstallFileParameter(TObject* po) const {
    if (po == nullptr) throw IEFileContainer("%s got a nil PO parameter", {Name()});
    auto* file = dynamic_cast<TCustomInstallFile*>(po);
    if (file == nullptr) throw IEFileContainer("DoInformationEventControl parameter is not TInstallFile");
    return file;
}

// Expects a TList holding the install file at index 0 and its TFileStatusParameter at index 1.
void TFileContainer::HandleStatus(TObject* po) {
    if (po == nullptr) throw IEFileContainer("%s got a nil PO parameter", {Name()});
    auto* list = dynamic_cast<TList*>(po);
    if (list == nullptr) throw IEFileContainer("DoInformationEventControl--PO is not a TList object");
    if (list->Count() < 2) throw IEFileContainer("DoInformationEventControl--Not engouh parameters for status event");
    auto* file = dynamic_cast<TCustomInstallFile*>(static_cast<TObject*>(list->Items(0)));
    if (file == nullptr) throw IEFileContainer("DoInformationEventControl says bad first parameter");
    auto* parameter = dynamic_cast<TFileStatusParameter*>(static_cast<TObject*>(list->Items(1)));
    if (parameter == nullptr) throw IEFileContainer("DoInformationEventControl says bad second parameter");
    // Example: doneSize_ 3000 and BytesDone 500 give TotalBytesDone 3500, and TotalPercentDone is
    // Percentage of 3500 against totalSize_.
    parameter->TotalBytesDone = doneSize_ + parameter->BytesDone;
    parameter->TotalPercentDone = Percentage(parameter->TotalBytesDone, totalSize_);
    DoStatus(file, parameter);
    // doneSize_ grows only when the file reports Done, so repeated progress reports for one file
    // do not add its size more than once.
    if (parameter->FileStats.Done) doneSize_ += parameter->FileStats.FileSize;
}

// Same list layout as status, with a TDiskParameter at index 1; the whole list is broadcast after
// DoNewDisk, so helpers see the path the handler gave back.
void TFileContainer::HandleNewDisk(TObject* po) {
    if (po == nullptr) throw IEFileContainer("%s got a nil PO parameter", {Name()});
    auto* list = dynamic_cast<TList*>(po);
    if (list == nullptr) throw IEFileContainer("DoInformationEventControl--PO is not a TList object");
    if (list->Count() < 2) throw IEFileContainer("DoInformationEventControl--Not engouh parameters for status event");
    auto* file = dynamic_cast<TCustomInstallFile*>(static_cast<TObject*>(list->Items(0)));
    if (file == nullptr) throw IEFileContainer("DoInformationEventControl says bad %d parameter", {1});
    auto* parameter = dynamic_cast<TDiskParameter*>(static_cast<TObject*>(list->Items(1)));
    if (parameter == nullptr) throw IEFileContainer("DoInformationEventControl says bad %d parameter", {2});
    DoNewDisk(file, parameter);
    SendToHelpers(this, hmNewDisk, list);
}

void TFileContainer::HandleDataReceived(TObject* po) {
    // A null PO also fails this cast and gets the same error.
    auto* parameter = dynamic_cast<TDownloadStatusParameter*>(po);
    if (parameter == nullptr)
        throw IEFileContainer("The PO object passed to %s is not a TDownloadStatusParameter object", {Name()});
    if (OnDataReceived())
        OnDataReceived()(this, parameter->FileName, parameter->Bytes, parameter->TotalBytes, parameter->FileSize,
                         nullptr);
    SendToHelpers(this, hmDataReceived, parameter);
}

// A skipped or uncopied file is reported as finished: a synthesized 100% status with its full
// size, so the total still reaches the end. Example: doneSize_ 3000 and size 700 report 3700 and
// leave doneSize_ at 3700.
void TFileContainer::HandleFileDone(TObject* po) {
    TCustomInstallFile* file = InstallFileParameter(po);
    TFileStatusParameter parameter;
    parameter.BytesDone = file->Size();
    parameter.FilePercentDone = 100;
    parameter.FileName = file->FileName();
    parameter.TotalBytesDone = doneSize_ + file->Size();
    parameter.TotalPercentDone = Percentage(parameter.TotalBytesDone, totalSize_);
    DoStatus(file, &parameter);
    doneSize_ += file->Size();
}

void TFileContainer::DoNewDisk(TCustomInstallFile* file, TDiskParameter* parameter) {
    if (!onNewDisk_) return;
    std::string path = parameter->Path;
    onNewDisk_(file, parameter->DiskNumber, path);
    file->SetTag(1);
    parameter->Path = path;
}

void TFileContainer::DoReplacing(TCustomInstallFile* file) {
    if (onReplacing_) onReplacing_(file);
    SendToHelpers(this, hmReplacing, file);
}

void TFileContainer::DoStatus(TCustomInstallFile* file, TFileStatusParameter* parameter) {
    if (onStatus_) onStatus_(file, parameter->FilePercentDone, parameter->TotalPercentDone);
    SendToHelpers(this, hmStatus, parameter);
}

void TFileContainer::InstallObjects() {
    // Set first, so notifications raised while archive information is read and while the children
    // install are handled and forwarded.
    busyState_ = busyInstall;
    try {
        // These guards end at the close of the try block, before the Abort flag is read and
        // OnAfterInstallObjects fires; they are destroyed in reverse order, with the uninstall
        // lists first and the busy indicator last.
        const TBusyIndicator busy;
        // The records of every file (uninstall list, shared-DLL counts, help
        // files) reach the disk together when the folder is done.
        const win32::DeferredRegistryFlush registryWrites;
        const UninstallListsKept uninstallLists;
        std::string localArchive;
        if (FindLocalArchive(localArchive)) SetLocalArchivePath(localArchive);
        ReadInfoFromArchive();
        SendToHelpers(this, hmBeforeInstallObjects, nullptr);
        if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerStarted, this);
        // The total counts only files that will install, and is fixed before
        // OnBeforeInstallObjects runs.
        totalSize_ = TotalFileSize(false);
        doneSize_ = 0;
        if (onBeforeInstallObjects_) onBeforeInstallObjects_(this);
        TFileRelated::InstallObjects();
        if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerEnded, this);
    } catch (...) {
        busyState_ = busyNone;
        throw;
    }
    const bool wasAborted = SharedArchiveEngine().Abort();
    busyState_ = busyNone;
    SendToHelpers(this, hmOperationEnded, nullptr);
    if (onAfterInstallObjects_) onAfterInstallObjects_(this, wasAborted);
}

// An excluded sub-container is skipped with all its files unless `all`; children that are neither
// files nor file containers add nothing.
int32_t TFileContainer::SumFileSizes(bool all, bool recursive) {
    int32_t sum = 0;
    for (int i = 0; i < ChildCount(); ++i) {
        TInstallContainer* child = Children(i);
        if (!all && !child->WillInstall()) continue;
        if (auto* file = dynamic_cast<TCustomInstallFile*>(child))
            sum += file->Size();
        else if (auto* container = dynamic_cast<TFileContainer*>(child); container != nullptr && recursive)
            sum += container->TotalFileSize(all);
    }
    return sum;
}

void TFileContainer::ReadInfoFromArchive() {
    const TBusyIndicator busy;
    // Files before sub-containers; SetInfoRead comes only after the whole subtree has read.
    for (TCustomInstallFile* file : CompList<TCustomInstallFile>()) file->ReadInfoFromArchive();
    for (TFileContainer* container : CompList<TFileContainer>()) container->ReadInfoFromArchive();
    SetInfoRead();
}

// Only install-file children are freed; sub-containers stay attached.
void TFileContainer::ClearFiles() { FreeChildren<TCustomInstallFile>(); }
