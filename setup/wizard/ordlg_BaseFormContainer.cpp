/*
 * Builds and drives the wizard window of the current dialog manager. The constructor loads the
 * declaration and finds DisplayPanel and Tabs, and CollectPages creates and sorts the pages.
 * ShowPage, NextPage, PreviousPage and the tab handlers then move between pages, passing over
 * skipped ones. TabIndex is the only record of the current page, so pages_ and the tab list must
 * keep the same order. finished_, set by FormShow or NextPage, is what lets FormClose and
 * WidgetEvent allow the window to close.
 */
#include "wizard/ordlg_BaseFormContainer.h"

#include <QEvent>
#include <QWidget>

#include "support/routines_Translation.h"
#include "vcl/classes/class_builder.h"
#include "vcl/classes/form_reader.h"
#include "vcl/forms/forms_registration.h"
#include "vcl/forms/std_controls.h"
#include "vcl/forms/tab_control.h"
#include "wizard/dlgcmp_TBaseInstallDlg.h"
#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/routines_FormParts.h"
#include "wizard/routines_FormRegistries.h"

extern const char kordlg_BaseFormContainerForm[];

TBaseFormContainer::TBaseFormContainer(TComponent* owner) : TForm(owner) {
    // Registering the class and its handlers first lets the declaration's event names resolve to
    // these methods.
    RegisterBaseFormContainerClass();
    GiveUniqueFormName(*this);
    ReadFormDeclaration(this, kordlg_BaseFormContainerForm);
    displayPanel_ = &RequirePart<TPanel>(*this, "DisplayPanel");
    tabs_ = &RequirePart<TTabControl>(*this, "Tabs");
    DoCreate();
}

TBaseFormContainer::~TBaseFormContainer() = default;

void TBaseFormContainer::FormCreate(TObject*) {
    Font()->SetCharset(0);
    // The flag keeps FormResize from re-placing pages while the designed 478 by 395 size is
    // applied.
    resizingSuppressed_ = true;
    SetHeight(395);
    SetWidth(478);
    resizingSuppressed_ = false;
    finished_ = false;
}

// Only the pointers are dropped; the pages were created with this window as owner.
void TBaseFormContainer::FormDestroy(TObject*) { pages_.clear(); }

int TBaseFormContainer::CollectPages() {
    TDialogManager* manager = CurrentDialogManager();
    if (manager == nullptr) throw Exception(MainTranslateText("The current dialog manager is not defined"));
    for (const TFormRegistryEntry& entry : PageFormRegistry().Entries()) {
        TCustomBaseInstallDlg* dialog = entry.Dialog;
        // Entries whose dialog belongs to another manager or cannot run are passed over before any
        // form is created; entries without a dialog go on.
        if (dialog != nullptr && (dialog->DialogManager() != manager || !dialog->CanRun())) continue;
        TBaseQuorvelForm* form = entry.FormClass->Create(this);
        auto* page = dynamic_cast<TBaseInstallForm*>(form);
        // A form that is not a TBaseInstallForm is freed, and so is a page without a dialog whose
        // default manager is not the current one.
        if (page == nullptr || (dialog == nullptr && page->DM() != manager)) {
            Free(form);
            continue;
        }
        page->SetDC(dialog);
        if (dialog != nullptr) {
            page->SetInstallObject(dialog->Container());
            page->SetOrder(dialog->Order());
            // The dialog gets its page before AssignDialogProperties, which works on Form().
            dialog->SetForm(page);
            dialog->AssignDialogProperties();
        }
        AddPage(page);
    }
    // The exchange sort decides the order of pages with equal Order.
    for (size_t i = 0; i < pages_.size(); ++i)
        for (size_t j = i + 1; j < pages_.size(); ++j)
            if (pages_[j]->Order() < pages_[i]->Order()) std::swap(pages_[i], pages_[j]);
    // Tabs are rebuilt after sorting so tab i stands for pages_[i]; e.g. Orders 20, 10a, 10b end
    // as 10a, 10b, 20.
    tabs_->Tabs()->Clear();
    for (TBaseInstallForm* page : pages_) tabs_->Tabs()->Add(page->Caption());
    return PageCount();
}

void TBaseFormContainer::AddPage(TBaseInstallForm* page) {
    PlacePage(page);
    page->TranslateForm();
    pages_.push_back(page);
}

void TBaseFormContainer::PlacePage(TBaseInstallForm* page) {
    const TRect panel = displayPanel_->BoundsRect();
    page->SetBounds(panel.Left, panel.Top, panel.Width(), panel.Height());
}

int TBaseFormContainer::CurrentIndex() const { return tabs_->TabIndex(); }

TBaseInstallForm* TBaseFormContainer::CurrentPage() const {
    const int index = CurrentIndex();
    return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

bool TBaseFormContainer::ShowPage(int index, bool forward) {
    if (index < 0 || index >= PageCount()) return false;
    TBaseInstallForm* page = pages_[static_cast<size_t>(index)];
    // A skipped page recurses one step in the search direction until a page shows or the index
    // leaves the range; e.g. with four pages and page 2 skipped, ShowPage(2, true) shows page 3.
    if (page->SkipPage()) return ShowPage(forward ? index + 1 : index - 1, forward);
    tabs_->SetTabIndex(index);
    SetCaption(page->Caption());
    // Only the current page shows, so that keys and focus reach only its
    // controls.
    for (TBaseInstallForm* other : pages_)
        if (other != page) other->SetVisible(false);
    page->SetVisible(true);
    page->ActivatePage();
    return true;
}

void TBaseFormContainer::FormShow(TObject*) {
    // Page 0 is tried on its own first, then the search goes forward; with no pages, or all of
    // them skipped, the wizard finishes at once.
    if (!ShowPage(0, false) && !ShowPage(0, true)) {
        // Every page passes itself over: nothing to ask.
        finished_ = true;
        SetModalResult(mrOk);
        return;
    }
    Widget()->raise();
    Widget()->activateWindow();
}

void TBaseFormContainer::NextPage() {
    const int current = CurrentIndex();
    // With nothing ahead, the backward search from current+1 lands on the current page again; e.g.
    // on page 1 of 3 with page 2 skipped, page 1 is reshown, the index stays 1 and the wizard
    // finishes.
    if (!ShowPage(current + 1, true)) ShowPage(current + 1, false);
    if (CurrentIndex() != current) return;
    finished_ = true;
    SetModalResult(mrOk);
    if (!Modal()) Close();
}

void TBaseFormContainer::PreviousPage() {
    const int current = CurrentIndex();
    // At the first shown page the forward fallback finds the current page again, so nothing
    // changes.
    if (!ShowPage(current - 1, false)) ShowPage(current - 1, true);
}

void TBaseFormContainer::PlaceForm(TQuorvelDialogPosition position, int32_t leftOffset, int32_t topOffset) {
    const TWindowPlace place = PlaceWindow(position, CurrentScreenSize(), Width(), Height(), leftOffset, topOffset,
                                           TPlacementRounding::Truncate);
    SetBounds(place.Left, place.Top, Width(), Height());
}

void TBaseFormContainer::FormClose(TObject*, TCloseAction& action) {
    if (!finished_ && ModalResult() != mrCancel) action = caNone;
}

void TBaseFormContainer::FormResize(TObject*) {
    if (resizingSuppressed_) return;
    for (TBaseInstallForm* page : pages_) PlacePage(page);
}

void TBaseFormContainer::TabsChanging(TObject*, bool&) {
    // The old page gets LeavePage before the tab control moves.
    if (TBaseInstallForm* page = CurrentPage()) page->LeavePage();
}

void TBaseFormContainer::TabsChange(TObject*) {
    const int index = tabs_->TabIndex();
    // When the chosen page is skipped, the nearest earlier page is shown, or else a later one.
    if (!ShowPage(index, false)) ShowPage(index, true);
}

bool TBaseFormContainer::WidgetEvent(QEvent* event) {
    // A close request of the window system (Alt+F4) is refused: the wizard
    // ends through its last page or through Cancel.
    if (event->type() == QEvent::Close && !finished_) {
        event->ignore();
        return true;
    }
    return TForm::WidgetEvent(event);
}

void RegisterBaseFormContainerClass() {
    RegisterFormsClasses();
    using F = TBaseFormContainer;
    RegisterClass(DeclareClass<F, TForm>("TBaseFormContainer")
                      .Method<TNotifyEvent>("FormCreate", &F::FormCreate)
                      .Method<TNotifyEvent>("FormShow", &F::FormShow)
                      .Method<TCloseEvent>("FormClose", &F::FormClose)
                      .Method<TNotifyEvent>("FormResize", &F::FormResize)
                      .Method<TNotifyEvent>("FormDestroy", &F::FormDestroy)
                      .Method<TNotifyEvent>("TabsChange", &F::TabsChange)
                      .Method<TTabChangingEvent>("TabsChanging", &F::TabsChanging));
}
