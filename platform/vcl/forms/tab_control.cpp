/*
 * Keeps a QTabBar across the top of the control in step with Tabs and TabIndex. Each change to the
 * list rebuilds every tab through TabsChanged. Each click on the bar goes through SelectTab. The
 * bar gets the top strip of the bounds, and AlignRect gives the rest to child controls.
 */
#include "vcl/forms/tab_control.h"

#include <QTabBar>

#include "vcl/forms/application.h"

TTabControl::TTabControl(TComponent* owner)
    : TWinControl(owner, MakeWidget<QWidget>()), bar_(new QTabBar(Widget())), tabs_(new TStringList) {
    SetTabStop(true);
    SetBounds(0, 0, 289, 193);
    tabs_->SetOnChange(TNotifyEvent(this, [this](TObject*) { TabsChanged(); }));
    QObject::connect(bar_, &QTabBar::tabBarClicked, [this](int index) {
        RunGuarded(this, [this, index] {
            // SelectTab declines when a handler refuses, the index is no tab, or it is the current
            // tab; the bar is then set back to tabIndex_ so it keeps showing the tab still
            // selected.
            if (!SelectTab(index)) {
                programChange_ = true;
                bar_->setCurrentIndex(tabIndex_);
                programChange_ = false;
            }
        });
    });
}

TTabControl::~TTabControl() { delete tabs_; }

void TTabControl::TabsChanged() {
    programChange_ = true;
    while (bar_->count() > 0) bar_->removeTab(0);
    for (int i = 0; i < tabs_->Count(); ++i) bar_->addTab(QtText(tabs_->Strings(i)));
    // Clamps the index after a rebuild: 7 with 5 tabs becomes 4, any index with no tabs becomes
    // -1, and -1 with tabs becomes 0.
    if (tabIndex_ >= tabs_->Count()) tabIndex_ = tabs_->Count() - 1;
    if (tabIndex_ < 0 && tabs_->Count() > 0) tabIndex_ = 0;
    bar_->setCurrentIndex(tabIndex_);
    programChange_ = false;
}

void TTabControl::SetTabIndex(int index) {
    tabIndex_ = index >= 0 && index < tabs_->Count() ? index : -1;
    programChange_ = true;
    bar_->setCurrentIndex(tabIndex_);
    programChange_ = false;
}

bool TTabControl::SelectTab(int index) {
    if (index < 0 || index >= tabs_->Count() || index == tabIndex_) return false;
    bool allow = true;
    if (onChanging_) onChanging_(this, allow);
    if (!allow) return false;
    SetTabIndex(index);
    if (onChange_) onChange_(this);
    return true;
}

TRect TTabControl::AlignRect() const {
    const int32_t bar = bar_->sizeHint().height();
    // The bar's preferred height, capped at the client height, comes off the top: a 24-pixel bar
    // over a 193-pixel client leaves rows 24 to 193 for child controls.
    return {0, std::min(bar, ClientHeight()), ClientWidth(), ClientHeight()};
}

void TTabControl::ApplyBounds() {
    TWinControl::ApplyBounds();
    bar_->setGeometry(0, 0, Width(), std::min(bar_->sizeHint().height(), Height()));
}
