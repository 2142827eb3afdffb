#pragma once
// TBaseFormContainer: the wizard window of a dialog manager. Its pages lie
// over DisplayPanel, one visible at a time; Tabs (an invisible tab control
// of height 0) has one tab per page and its TabIndex is the current page.
// The window's caption is the current page's.
//
// Navigation: ShowPage passes over pages whose SkipPage is true, in the
// direction searched; NextPage after the last shown page finishes the
// wizard (modal result mrOk). The window closes only when finished or
// cancelled (mrCancel); any other close request, such as Alt+F4, is
// refused.

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/forms/form.h"
#include "wizard/routines_DialogPlacement.h"

class TPanel;
class TTabControl;
class TBaseInstallForm;

class TBaseFormContainer : public TForm {
public:
    explicit TBaseFormContainer(TComponent* owner);
    ~TBaseFormContainer() override;
    std::string ClassName() const override { return "TBaseFormContainer"; }

    TPanel* DisplayPanel() const { return displayPanel_; }
    TTabControl* Tabs() const { return tabs_; }

    // Creates the pages the current dialog manager shows (see
    // dlgcmp_TDialogManager.h), sorts them by Order and returns how many
    // there are. Without a current manager raises "The current dialog
    // manager is not defined".
    int CollectPages();
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TBaseInstallForm* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
    // -1 before a page is shown.
    int CurrentIndex() const;
    TBaseInstallForm* CurrentPage() const;
    bool Finished() const { return finished_; }

    // Makes page `index` current, or in the direction searched the nearest
    // page that is not skipped; false when there is none.
    bool ShowPage(int index, bool forward);
    virtual void NextPage();
    virtual void PreviousPage();
    // Moves the window to `position` (truncated halves).
    virtual void PlaceForm(TQuorvelDialogPosition position, int32_t leftOffset, int32_t topOffset);

    // Handlers of the declaration.
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormResize(TObject* sender);
    void FormDestroy(TObject* sender);
    void TabsChange(TObject* sender);
    void TabsChanging(TObject* sender, bool& allowChange);

protected:
    bool WidgetEvent(QEvent* event) override;

private:
    void AddPage(TBaseInstallForm* page);
    void PlacePage(TBaseInstallForm* page);

    TPanel* displayPanel_;
    TTabControl* tabs_;
    std::vector<TBaseInstallForm*> pages_;
    bool finished_ = false;
    bool resizingSuppressed_ = false;
};

// Publishes TBaseFormContainer and its handlers.
void RegisterBaseFormContainerClass();
