#pragma once
// TProgressBar: a bar that fills from Min to Max as Position grows.
// Position is kept between Min and Max (a value outside is moved to the
// nearer end).

#include <cstdint>
#include <string>

#include "vcl/forms/control.h"

class QProgressBar;

class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner);
    std::string ClassName() const override { return "TProgressBar"; }
    int32_t Min() const { return min_; }
    void SetMin(int32_t min);
    int32_t Max() const { return max_; }
    void SetMax(int32_t max);
    int32_t Position() const { return position_; }
    void SetPosition(int32_t position);

protected:
    void Loaded() override;

private:
    void ShowPosition();
    QProgressBar* bar_;
    int32_t min_ = 0, max_ = 100, position_ = 0;
};
