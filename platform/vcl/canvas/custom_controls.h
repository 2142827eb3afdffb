#pragma once
// Controls that paint themselves: TCustomControl (a windowed control that
// can hold others) and TGraphicControl (drawn on its parent, transparent
// where it paints nothing). A descendant overrides Paint, which runs
// whenever the control is shown or invalidated.

#include "vcl/canvas/canvas.h"
#include "vcl/forms/control.h"

class TCustomControl : public TWinControl {
public:
    std::string ClassName() const override { return "TCustomControl"; }
    // Paints the control again soon.
    void Invalidate();

protected:
    explicit TCustomControl(TComponent* owner);
    virtual void Paint(TCanvas& canvas) = 0;
    bool WidgetEvent(QEvent* event) override;
};

class TGraphicControl : public TControl {
public:
    std::string ClassName() const override { return "TGraphicControl"; }
    void Invalidate();

protected:
    explicit TGraphicControl(TComponent* owner);
    virtual void Paint(TCanvas& canvas) = 0;
    bool WidgetEvent(QEvent* event) override;
    void CaptionChanged() override { Invalidate(); }
    void FontChanged() override;
    void ColorChanged() override { Invalidate(); }
};
