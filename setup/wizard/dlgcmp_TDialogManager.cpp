/*
 * Implements the wizard runs and progress windows of TDialogManager. ReceiveMessage dispatches
 * each broadcast by its code and ManagerType. Moment broadcasts go to RunDialogs, which builds a
 * TBaseFormContainer and shows it modally while this manager is the current one. Status broadcasts
 * open the during-copy windows on first use and feed them, and hmOperationEnded closes and frees
 * them. The current manager is one static pointer, set and cleared by TWizardRun and cleared by
 * the destructor; dialogs_ and progressWindows_ hold pointers the manager does not own, kept in
 * step through ObjectDestroyed and free notifications.
 */
#include "wizard/dlgcmp_TDialogManager.h"

#include <algorithm>

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_parameters.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "support/IException.h"
#include "support/routines_API.h"
#include "vcl/classes/list.h"
#include "vcl/forms/application.h"
#include "vcl/system/format.h"
#include "wizard/dlgcmp_TBaseInstallDlg.h"
#include "wizard/ordlg_BaseDuringCopyForm.h"
#include "wizard/ordlg_BaseFormContainer.h"
#include "wizard/ordlg_BaseInstallForm.h"

namespace {

// The function-local static holds the one current manager for the whole program.
TDialogManager*& Current() {
    static TDialogManager* manager = nullptr;
    return manager;
}

[[noreturn]] void RaiseTranslated(const char* text) { throw Exception(MainTranslateText(text)); }

// Clears the current manager and frees the wizard window on every way out.
class TWizardRun {
public:
    // The constructor sets the current manager, and the destructor clears it and frees window.
    // This runs on every return and on the EAIUserAbort throw of RunDialogs.
    explicit TWizardRun(TDialogManager* manager) { Current() = manager; }
    ~TWizardRun() {
        Current() = nullptr;
        Free(window);
    }
    TWizardRun(const TWizardRun&) = delete;
    TWizardRun& operator=(const TWizardRun&) = delete;
    TBaseFormContainer* window = nullptr;
};

// The items of a broadcast's list are objects.
TObject* ListObject(const TList& list, int index) { return static_cast<TObject*>(list.Items(index)); }

}  // namespace

TDialogManager* CurrentDialogManager() { return Current(); }

// Scans all containers in order and takes the first match. When two managers of one type hang
// under the driver, the earlier one wins. Without an install driver there is no default.
TDialogManager* DefaultDialogManager(TManagerType type) {
    TInstallDriver* driver = InstallDriver();
    if (driver == nullptr) return nullptr;
    TInstallContainerList& all = AllContainers();
    for (int i = 0; i < all.Count(); ++i) {
        auto* manager = dynamic_cast<TDialogManager*>(all.Items(i));
        if (manager != nullptr && manager->ManagerType() == type && manager->Container() == driver) return manager;
    }
    return nullptr;
}

TDialogManager::TDialogManager(TComponent* owner) : TInstallObject(owner) {}

TDialogManager::~TDialogManager() {
    // Clears the current pointer if this manager is destroyed while it is current, so
    // CurrentDialogManager does not return it afterwards.
    if (Current() == this) Current() = nullptr;
    // Progress windows still open are closed and freed together with the manager.
    CloseProgressWindows();
}

void TDialogManager::RunDialogs() {
    if (UnattendedRun()) return;
    // Made before the window so that its destructor frees the window on the early returns below.
    TWizardRun run(this);
    run.window = new TBaseFormContainer(Application);
    run.window->SetPosition(poDesigned);
    run.window->SetHeight(height_);
    run.window->SetWidth(width_);
    run.window->PlaceForm(position_, relativeLeftOffset_, relativeTopOffset_);
    // When no pages were collected for this manager, the window is freed without being shown.
    if (run.window->CollectPages() == 0) return;
    // A wizard whose every page passes itself over has nothing to show.
    bool anyShown = false;
    // The loop stops at the first page that does not skip itself. For example, with three pages
    // where the first two skip, anyShown becomes true at i = 2.
    for (int i = 0; i < run.window->PageCount() && !anyShown; ++i) anyShown = !run.window->Pages(i)->SkipPage();
    if (!anyShown) return;
    if (run.window->ShowModal() == mrCancel) throw EAIUserAbort();
    // Repaints the main form behind the closed wizard before pending messages are handled.
    if (TForm* main = Application->MainForm()) main->Repaint();
    ProcessPendingMessages();
}

void TDialogManager::ChangeDisk(TObject* po) {
    // Only the first registered change-disk form class is used. When none is registered, or the
    // run is unattended, there is no prompt.
    if (ChangeDiskFormRegistry().Count() == 0 || UnattendedRun()) return;
    TBaseQuorvelForm* form = ChangeDiskFormRegistry().Items(0).FormClass->Create(Application);
    struct FreeForm {
        TBaseQuorvelForm* form;
        ~FreeForm() { Free(form); }
    } freeForm{form};
    auto* page = dynamic_cast<TBaseInstallForm*>(form);
    // A form whose DM() is not this manager is freed without being shown.
    if (page == nullptr || page->DM() != this) return;
    if (po == nullptr) RaiseTranslated("The ParameterObject is Nil in the TDialogManager. Cannot show the change disk form");
    // po must be a TList with at least two items: the install file at index 0 and the disk
    // parameter at index 1. Each mismatch raises a translated message.
    const auto* list = dynamic_cast<const TList*>(po);
    if (list == nullptr) RaiseTranslated("TChangeDiskDlg--PO is not a TList object");
    if (list->Count() < 2) RaiseTranslated("TChangeDiskDlg--Not engouh parameters for status event");
    auto* file = dynamic_cast<TCustomInstallFile*>(ListObject(*list, 0));
    if (file == nullptr) RaiseTranslated("TChangeDiskDlg says bad first parameter");
    auto* disk = dynamic_cast<TDiskParameter*>(ListObject(*list, 1));
    if (disk == nullptr) RaiseTranslated("TChangeDiskDlg says bad second parameter");
    // Forms that are not a TChangeDiskReceiver are shown without the parameters.
    if (auto* receiver = dynamic_cast<TChangeDiskReceiver*>(form)) receiver->SetDiskParameter(file, disk);
    form->RefreshPage();
    form->TranslateForm();
    if (form->ShowModal() == mrCancel) throw EAIUserAbort();
}

void TDialogManager::AddDialog(TCustomBaseInstallDlg* dialog) {
    if (dialog == nullptr)
        throw Exception(Format(MainTranslateText("Cannot add a NIL Dialog to the Dialog Manager %s"), {Name()}));
    // Adding the same dialog twice keeps one entry, in the order of first addition.
    if (std::find(dialogs_.begin(), dialogs_.end(), dialog) == dialogs_.end()) dialogs_.push_back(dialog);
}

void TDialogManager::RemoveDialog(TCustomBaseInstallDlg* dialog) {
    // Removing a dialog that is not in the list does nothing.
    std::erase(dialogs_, dialog);
}

void TDialogManager::ObjectDestroyed(TInstallContainer* object) {
    TInstallObject::ObjectDestroyed(object);
    // The pointers are compared directly, so a destroyed container that is not one of the dialogs
    // leaves the list unchanged.
    std::erase_if(dialogs_, [object](TCustomBaseInstallDlg* dialog) { return dialog == object; });
}

void TDialogManager::ReceiveMessage(TObject* sender, int32_t code, TObject* po) {
    TInstallObject::ReceiveMessage(sender, code, po);
    // Each code acts only on a manager of the matching type; for example, hmAfterBadInstall runs
    // only a dmAfterBadInstall manager. Every other pairing has no effect.
    auto runs = [&](int32_t wanted, TManagerType type) { return code == wanted && managerType_ == type; };
    if (runs(hmBeforeInstall, dmBeforeInstall) || runs(hmAfterGoodInstall, dmAfterGoodInstall) ||
        runs(hmAfterBadInstall, dmAfterBadInstall) || runs(hmReboot, dmReboot) ||
        runs(hmRegistration, dmRegistration)) {
        RunDialogs();
    } else if (runs(hmStatus, dmDuringCopyFiles)) {
        if (po == nullptr) throw IException("%s got a nil PO parameter", {Name()});
        auto* status = dynamic_cast<TFileStatusParameter*>(po);
        if (status == nullptr)
            throw IException("The PO object passed to %s is not a TFileStatusParameter object", {Name()});
        UpdateProgressWindows(status, nullptr);
    } else if (runs(hmDataReceived, dmDuringCopyFiles)) {
        if (po == nullptr) throw IException("%s got a nil PO parameter", {Name()});
        auto* status = dynamic_cast<TDownloadStatusParameter*>(po);
        if (status == nullptr)
            throw IException("The PO object passed to %s is not a TDownloadStatusParameter object", {Name()});
        UpdateProgressWindows(nullptr, status);
    } else if (runs(hmOperationEnded, dmDuringCopyFiles)) {
        CloseProgressWindows();
    } else if (runs(hmNewDisk, dmChangeDisk)) {
        ChangeDisk(po);
    }
}

void TDialogManager::OpenProgressWindows() {
    if (UnattendedRun()) return;
    for (const TFormRegistryEntry& entry : DuringCopyFormRegistry().Entries()) {
        TBaseQuorvelForm* form = entry.FormClass->Create(Application);
        auto* window = dynamic_cast<TBaseDuringCopyForm*>(form);
        // Each registered class is instantiated, and windows that belong to another manager are
        // freed at once.
        if (window == nullptr || window->DM() != this) {
            Free(form);
            continue;
        }
        // Entries without a dialog keep the form's own position and size.
        if (TCustomBaseInstallDlg* dialog = entry.Dialog) {
            dialog->SetForm(window);
            const TWindowPlace place =
                PlaceWindow(dialog->Position(), CurrentScreenSize(), dialog->Width(), dialog->Height(),
                            dialog->RelativeLeftOffset(), dialog->RelativeTopOffset(), TPlacementRounding::RoundHalfEven);
            window->SetPosition(poDesigned);
            // The window gets the dialog's size less kDialogFrameWidth and kDialogFrameHeight.
            window->SetBounds(place.Left, place.Top, dialog->Width() - kDialogFrameWidth,
                              dialog->Height() - kDialogFrameHeight);
        }
        window->RefreshPage();
        window->TranslateForm();
        // The free notification lets Notification drop a window that was freed elsewhere.
        window->FreeNotification(this);
        progressWindows_.push_back(window);
        window->Show();
    }
}

void TDialogManager::UpdateProgressWindows(TFileStatusParameter* fileStatus, TDownloadStatusParameter* downloadStatus) {
    // The first status broadcast after a close opens the windows again.
    if (progressWindows_.empty()) OpenProgressWindows();
    // Loops over a copy, so a window freed during an update can be erased from progressWindows_
    // without disturbing the loop.
    for (TBaseDuringCopyForm* window : std::vector<TBaseDuringCopyForm*>(progressWindows_))
        window->UpdateProgress(fileStatus, downloadStatus);
}

// The windows are made again for the next operation, so closing frees them.
void TDialogManager::CloseProgressWindows() {
    std::vector<TBaseDuringCopyForm*> windows;
    // Swapping empties progressWindows_ before any window is freed. Notifications during Close
    // then find nothing to erase, and a status broadcast meanwhile would open new windows.
    windows.swap(progressWindows_);
    for (TBaseDuringCopyForm* window : windows) {
        // The notification is removed before freeing, so the manager is not told about a window it
        // has already dropped.
        window->RemoveFreeNotification(this);
        window->Close();
        Free(window);
    }
}

void TDialogManager::Notification(TComponent* component, TOperation operation) {
    TInstallObject::Notification(component, operation);
    if (operation == opRemove)
        std::erase_if(progressWindows_, [component](TBaseDuringCopyForm* window) { return window == component; });
}
