/*
 * Keeps a Qt progress bar showing Position between Min and Max. The setters store the value and,
 * outside loading, clamp Position again. Loaded clamps once every stored property has been read.
 * ShowPosition always passes Qt the range in order, lower end first.
 */
#include "vcl/forms/progress_bar.h"

#include <QProgressBar>
#include <algorithm>

#include "vcl/forms/application.h"

TProgressBar::TProgressBar(TComponent* owner)
    : TWinControl(owner, MakeWidget<QProgressBar>()), bar_(static_cast<QProgressBar*>(Widget())) {
    bar_->setTextVisible(false);
    SetBounds(0, 0, 150, 16);
    ShowPosition();
}

void TProgressBar::SetMin(int32_t min) {
    min_ = min;
    if (!Loading()) SetPosition(position_);
}

void TProgressBar::SetMax(int32_t max) {
    max_ = max;
    if (!Loading()) SetPosition(position_);
}

void TProgressBar::SetPosition(int32_t position) {
    // While loading, Min or Max may not be read yet, so Position is stored unclamped. Otherwise
    // Min 0, Max 10 and Position 15 give 10.
    position_ = Loading() ? position : std::clamp(position, std::min(min_, max_), std::max(min_, max_));
    ShowPosition();
}

void TProgressBar::Loaded() {
    TWinControl::Loaded();
    SetPosition(position_);
}

void TProgressBar::ShowPosition() {
    bar_->setRange(std::min(min_, max_), std::max(min_, max_));
    bar_->setValue(std::clamp(position_, std::min(min_, max_), std::max(min_, max_)));
}
