/*
 * Builds the control tree over Qt widgets. Each TControl owns its widget and an EventFilter that
 * turns Qt events into WidgetEvent calls run through RunGuarded; TWinControl adds the child list,
 * aligned layout, focus and key events. Bounds, visibility and font live in the control's fields
 * and are pushed to the widget, and bounds and visibility reach it only once the control has a
 * parent. Changes that affect aligned children end in the parent's Realign, and a parent's font
 * change flows on to the children that still follow it.
 */
#include "vcl/forms/control.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "vcl/forms/application.h"
#include "vcl/forms/form.h"
#include "vcl/forms/menus.h"
#include "vcl/forms/qt_graphics.h"
#include "vcl/forms/qt_text.h"
#include "vcl/forms/qt_text.h"
#include "vcl/forms/screen.h"

// Holds a raw pointer back to its control; Detach clears it at the start of destruction, so that
// events arriving while the widget is torn down pass through untouched.
class TControl::EventFilter : public QObject {
public:
    explicit EventFilter(TControl* control) : control_(control) {}
    void Detach() { control_ = nullptr; }
    bool eventFilter(QObject* watched, QEvent* event) override {
        (void)watched;
        if (control_ == nullptr) return false;
        bool eaten = false;
        // Exceptions from the control's handlers end in RunGuarded, so none unwinds through Qt;
        // returning true keeps Qt from delivering the event to the widget.
        RunGuarded(control_, [&] { eaten = control_->WidgetEvent(event); });
        return eaten;
    }

private:
    TControl* control_;
};

namespace {

// Any button other than right and middle, extra buttons included, counts as the left one.
TMouseButton MouseButtonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton) return mbRight;
    if (button == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

}  // namespace

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
    // The QApplication has to exist before any widget work is done.
    EnsureQtApplication();
    filter_ = new EventFilter(this);
    WatchEvents(widget_);
    // Scroll areas receive their mouse input on the viewport rather than on the frame, so both
    // objects are watched.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) WatchEvents(area->viewport());
    font_.SetOnChange(TNotifyEvent(this, [this](TObject*) {
        // Only ParentFontChanged sets followingParentFont_, so a font change made by code or the
        // user turns ParentFont off, while a copy taken from the parent keeps it on.
        if (!followingParentFont_) parentFont_ = false;
        FontChanged();
        const uint32_t page = CharsetCodePage(font_.Charset());
        // Texts are shown again only when the code page really changes; two fonts with the same
        // Charset cause no TextCodePageChanged call.
        if (page == textCodePage_) return;
        textCodePage_ = page;
        TextCodePageChanged();
    }));
    // Set directly, because the change handler only compares against this value and has not run
    // yet.
    textCodePage_ = CharsetCodePage(font_.Charset());
    // Starting from the widget's own size makes Width and Height match it before any SetBounds
    // call.
    width_ = widget_->width();
    height_ = widget_->height();
}

TControl::~TControl() {
    // Detached first, so that events raised while the parent link and the widget are dismantled no
    // longer reach this half-destroyed control.
    filter_->Detach();
    if (parent_ != nullptr) parent_->RemoveControl(this);
    parent_ = nullptr;
    // widget_ is a QPointer, so if Qt has already deleted the widget, data() is null and the
    // delete does nothing.
    delete widget_.data();
    delete filter_;
}

void TControl::WatchEvents(QObject* object) { object->installEventFilter(filter_); }

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent == this) throw EComponentError("A control cannot have itself as its parent");
    TWinControl* old = parent_;
    // The control leaves the old parent's list before it joins the new one, so it sits in at most
    // one controls_ list.
    if (old != nullptr) old->RemoveControl(this);
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->InsertControl(this);
        // Qt hides a widget when it is given a new parent, which is why visibility is applied
        // again below.
        widget_->setParent(parent_->ClientWidget());
        if (parentFont_) ParentFontChanged();
    } else {
        widget_->setParent(nullptr);
    }
    // Once there is a parent, the stored bounds and visibility reach the widget; with no parent,
    // both Apply calls do nothing.
    ApplyBounds();
    ApplyVisibility();
    if (align_ != alNone) {
        // The old parent lays out again to close the gap, and the new one to make room.
        if (old != nullptr) old->Realign();
        if (parent_ != nullptr) parent_->Realign();
    }
}

void TControl::SetParentComponent(TComponent* outer) {
    if (auto* parent = dynamic_cast<TWinControl*>(outer)) SetParent(parent);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    // Sizes are clamped before they are compared, so SetWidth(-5) on a control of width 0 changes
    // nothing.
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool resized = width != width_ || height != height_;
    if (left == left_ && top == top_ && !resized) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyBounds();
    // The realigning_ guard in Realign stops the nested calls that its own SetBounds calls would
    // cause.
    if (align_ != alNone && parent_ != nullptr) parent_->Realign();
    // OnResize fires only for a real change of size, and never while loading.
    if (resized && onResize_ && !Loading()) onResize_(this);
}

void TControl::ApplyBounds() {
    // Without a parent the widget keeps its own geometry; SetParent and Loaded apply the stored
    // bounds later.
    if (parent_ != nullptr) widget_->setGeometry(left_, top_, width_, height_);
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    if (parent_ != nullptr) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    ApplyVisibility();
    if (align_ != alNone && parent_ != nullptr) parent_->Realign();
}

void TControl::ApplyVisibility() {
    if (parent_ != nullptr) widget_->setVisible(visible_);
}

bool TControl::Showing() const {
    if (!visible_) return false;
    if (parent_ != nullptr) return parent_->Showing();
    // A control without a parent is showing only if its widget is visible, which is how top-level
    // windows answer.
    return widget_->isVisible();
}

void TControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    widget_->setEnabled(enabled);
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    CaptionChanged();
}

void TControl::SetColor(TColor color) {
    color_ = color;
    colorSet_ = true;
    ColorChanged();
}

void TControl::ColorChanged() {
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ToQColor(color_));
    palette.setColor(QPalette::Base, ToQColor(color_));
    widget_->setPalette(palette);
    // Without autoFillBackground, Qt does not paint the Window colour for plain widgets, so the
    // colour would not show.
    widget_->setAutoFillBackground(true);
}

void TControl::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    if (parentFont_) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (parent_ == nullptr) return;
    // The flag keeps the font's change handler from clearing parentFont_ while the parent's font
    // is copied.
    followingParentFont_ = true;
    font_.Assign(parent_->Font());
    followingParentFont_ = false;
}

void TControl::FontChanged() {
    widget_->setFont(ToQFont(font_));
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font_.Color()));
    palette.setColor(QPalette::Text, ToQColor(font_.Color()));
    palette.setColor(QPalette::ButtonText, ToQColor(font_.Color()));
    widget_->setPalette(palette);
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    widget_->setToolTip(QtText(hint));
}

QString TControl::QtText(const std::string& ansi) const { return ToQString(ansi, font_.Charset()); }

std::string TControl::FromQtText(const QString& text) const { return FromQString(text, font_.Charset()); }

void TControl::SetCursor(int32_t cursor) {
    cursor_ = cursor;
    // Only the hourglass and the I-beam are mapped; every other cursor value shows the arrow.
    widget_->setCursor(cursor == crHourGlass ? Qt::WaitCursor : cursor == crIBeam ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    popupMenu_ = menu;
    // Asks the menu to report its removal through Notification, which then clears popupMenu_.
    if (menu != nullptr) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::Click() {
    if (onClick_) onClick_(this);
}

void TControl::DblClick() {
    if (onDblClick_) onDblClick_(this);
}

void TControl::Repaint() { widget_->repaint(); }

void TControl::BringToFront() { widget_->raise(); }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (onMouseDown_) onMouseDown_(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (onMouseUp_) onMouseUp_(this, button, shift, x, y);
}

bool TControl::WidgetEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The position is in the watched object's coordinates, which for a scroll area are the
            // viewport's.
            const QPoint at = mouse->position().toPoint();
            MouseDown(MouseButtonOf(mouse->button()),
                      ShiftStateOfQt(static_cast<int>(mouse->modifiers()), static_cast<int>(mouse->buttons())), at.x(),
                      at.y());
            // Mouse events are reported but never eaten, so the widget still reacts to them.
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            MouseUp(MouseButtonOf(mouse->button()),
                    ShiftStateOfQt(static_cast<int>(mouse->modifiers()), static_cast<int>(mouse->buttons())), at.x(),
                    at.y());
            return false;
        }
        case QEvent::MouseButtonDblClick:
            DblClick();
            return false;
        case QEvent::ContextMenu:
            if (popupMenu_ != nullptr) {
                const QPoint global = static_cast<QContextMenuEvent*>(event)->globalPos();
                popupMenu_->Popup(global.x(), global.y());
                // Eaten, so the widget's own context menu does not open as well.
                return true;
            }
            return false;
        default:
            return false;
    }
}

void TControl::Loaded() {
    TComponent::Loaded();
    ApplyBounds();
    ApplyVisibility();
}

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

TWinControl::~TWinControl() {
    // Detached here already, because by the time ~TControl runs, the TWinControl part is destroyed
    // and WidgetEvent would reach a destroyed object.
    filter_->Detach();
    while (!controls_.empty()) {
        TControl* child = controls_.back();
        // SetParent(nullptr) removes the child from controls_, so the list shrinks on each pass
        // and the loop ends when it is empty.
        child->SetParent(nullptr);
        Free(child);
    }
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return controls_[static_cast<size_t>(index)];
}

void TWinControl::InsertControl(TControl* control) { controls_.push_back(control); }

void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TWinControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    // Computed before the base call updates Width and Height, with the same clamping, to tell
    // whether the children need laying out.
    const bool resized = std::max(width, 0) != Width() || std::max(height, 0) != Height();
    TControl::SetBounds(left, top, width, height);
    if (resized) Realign();
}

void TWinControl::Realign() {
    // The guard stops re-entry from the children's SetBounds calls; during loading, Loaded calls
    // Realign once at the end instead.
    if (realigning_ || Loading()) return;
    realigning_ = true;
    TRect rect = AlignRect();
    auto ordered = [this](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* c : controls_) {
            if (c->Align() == align && c->Visible()) list.push_back(c);
        }
        // Ties keep the order of controls_. alBottom and alRight sort by the far edge, descending,
        // so the control nearest the bottom or right edge is placed there first.
        std::stable_sort(list.begin(), list.end(), [align](const TControl* a, const TControl* b) {
            switch (align) {
                case alTop: return a->Top() < b->Top();
                case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
                case alLeft: return a->Left() < b->Left();
                case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
                default: return false;
            }
        });
        return list;
    };
    // In a 200x100 client with an alTop A of height 20, an alBottom B of height 10 and an alClient
    // C: A gets (0,0,200,20), B gets (0,90,200,10) and C gets (0,20,200,70).
    for (TControl* c : ordered(alTop)) {
        c->SetBounds(rect.Left, rect.Top, rect.Width(), c->Height());
        rect.Top += c->Height();
    }
    for (TControl* c : ordered(alBottom)) {
        c->SetBounds(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
        rect.Bottom -= c->Height();
    }
    for (TControl* c : ordered(alLeft)) {
        c->SetBounds(rect.Left, rect.Top, c->Width(), rect.Height());
        rect.Left += c->Width();
    }
    for (TControl* c : ordered(alRight)) {
        c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), rect.Height());
        rect.Right -= c->Width();
    }
    // Several alClient controls all receive the same remaining rectangle.
    for (TControl* c : ordered(alClient)) c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    realigning_ = false;
}

bool TWinControl::Focused() const { return Widget()->hasFocus(); }

void TWinControl::SetFocus() { Widget()->setFocus(); }

bool TWinControl::CanFocus() const { return Showing() && Enabled(); }

void TWinControl::SetTabStop(bool stop) {
    tabStop_ = stop;
    // ClickFocus still lets a click focus the control but leaves it out of the Tab order.
    Widget()->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : controls_) {
        // Only the children still following their parent take on the new font.
        if (c->ParentFont()) c->ParentFontChanged();
    }
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // The layout held back during loading runs here, once all children and their bounds are in
    // place.
    Realign();
}

bool TWinControl::WidgetEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            uint16_t key = VirtualKeyOfQtKey(keyEvent->key());
            const TShiftState shift = ShiftStateOfQt(static_cast<int>(keyEvent->modifiers()), 0);
            // A handler that sets Key to 0 consumes the key: the event is eaten and OnKeyPress
            // does not fire.
            if (onKeyDown_ && key != 0) {
                onKeyDown_(this, key, shift);
                if (key == 0) return true;
            }
            const std::string text = FromQtText(keyEvent->text());
            // OnKeyPress sees only keys whose text is a single byte in the font's code page; a Key
            // set to 0 eats the event.
            if (onKeyPress_ && text.size() == 1) {
                char c = text[0];
                onKeyPress_(this, c);
                if (c == 0) return true;
            }
            return false;
        }
        case QEvent::KeyRelease: {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            uint16_t key = VirtualKeyOfQtKey(keyEvent->key());
            if (onKeyUp_ && key != 0) {
                onKeyUp_(this, key, ShiftStateOfQt(static_cast<int>(keyEvent->modifiers()), 0));
                // Eaten only when the handler has set Key to 0.
                return key == 0;
            }
            return false;
        }
        case QEvent::FocusIn:
            if (onEnter_) onEnter_(this);
            return false;
        case QEvent::FocusOut:
            if (onExit_) onExit_(this);
            return false;
        default:
            // Mouse and context-menu events are handled by the base.
            return TControl::WidgetEvent(event);
    }
}

TForm* GetParentForm(const TControl* control) {
    const TControl* top = control;
    while (top != nullptr && top->Parent() != nullptr) top = top->Parent();
    return dynamic_cast<TForm*>(const_cast<TControl*>(top));
}
