#pragma once
// TTabControl: a row of tabs over a client area that holds controls. The
// tabs are the lines of Tabs; TabIndex is the selected tab (-1 for none).
// When the user picks a tab, OnChanging may refuse (AllowChange false),
// then TabIndex changes and OnChange fires; setting TabIndex from code
// fires neither.

#include <cstdint>
#include <string>

#include "vcl/classes/strings.h"
#include "vcl/forms/control.h"

class QTabBar;

using TTabChangingEvent = TMethod<TObject* /*Sender*/, bool& /*AllowChange*/>;

class TTabControl : public TWinControl {
public:
    explicit TTabControl(TComponent* owner);
    ~TTabControl() override;
    std::string ClassName() const override { return "TTabControl"; }

    TStrings* Tabs() { return tabs_; }
    void SetTabs(const TStrings* tabs) { tabs_->Assign(tabs); }
    int TabIndex() const { return tabIndex_; }
    // An index outside the tabs selects none.
    void SetTabIndex(int index);
    // The user picks tab `index`: asks OnChanging, then fires OnChange.
    // False when refused (or the index is no tab or the current one).
    bool SelectTab(int index);

    TRect AlignRect() const override;

    const TTabChangingEvent& OnChanging() const { return onChanging_; }
    void SetOnChanging(TTabChangingEvent h) { onChanging_ = std::move(h); }
    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent h) { onChange_ = std::move(h); }

protected:
    void ApplyBounds() override;

private:
    void TabsChanged();

    QTabBar* bar_;
    TStringList* tabs_;
    int tabIndex_ = -1;
    bool programChange_ = false;
    TTabChangingEvent onChanging_;
    TNotifyEvent onChange_;
};
