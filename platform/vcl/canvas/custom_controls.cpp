/*
 * Routes Qt paint events of the control's widget to the descendant's Paint, with a canvas that
 * lives only for that event. Every other event goes on to the base control's handling. Invalidate
 * only asks Qt to schedule a repaint.
 */
#include "vcl/canvas/custom_controls.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "vcl/forms/application.h"

namespace {
// Runs `paint` with a canvas over the widget's painter, during its paint
// event.
template <class Paint>
bool PaintWidget(QWidget* widget, QEvent* event, Paint paint) {
    // Non-paint events return false, so the caller passes them on to the base class.
    if (event->type() != QEvent::Paint) return false;
    // A QPainter on a widget may only be opened during its paint event, which is why the canvas is
    // made here and never kept.
    QPainter painter(widget);
    TCanvas canvas(painter);
    paint(canvas);
    return true;
}
}  // namespace

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner, MakeWidget<QWidget>()) {}

void TCustomControl::Invalidate() { Widget()->update(); }

bool TCustomControl::WidgetEvent(QEvent* event) {
    if (PaintWidget(Widget(), event, [this](TCanvas& canvas) { Paint(canvas); })) return true;
    return TWinControl::WidgetEvent(event);
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner, MakeWidget<QWidget>()) {
    // With no background fill, the parent shows through wherever Paint draws nothing.
    Widget()->setAutoFillBackground(false);
}

void TGraphicControl::Invalidate() { Widget()->update(); }

void TGraphicControl::FontChanged() {
    TControl::FontChanged();
    // The base handler runs first, so that by the repaint the control holds the new font.
    Invalidate();
}

bool TGraphicControl::WidgetEvent(QEvent* event) {
    if (PaintWidget(Widget(), event, [this](TCanvas& canvas) { Paint(canvas); })) return true;
    return TControl::WidgetEvent(event);
}
