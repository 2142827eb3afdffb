/*
 * Builds a tree of menu items, each backed by a Qt action that mirrors its caption, shortcut and
 * flags after every setter. A child's action is inserted into its parent's QMenu, which is created
 * on first use and hung on the parent's action. A TMenu owns a root item whose menu_ back-pointer
 * marks it as the root. The root keeps its QMenu off its own action, reports the TMenu as its
 * children's parent, and forwards each insert or removal to ItemsChanged. TPopupMenu pops up that
 * QMenu.
 */
#include "vcl/forms/menus.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "vcl/forms/application.h"
#include "vcl/forms/qt_text.h"
#include "vcl/system/exception.h"

// Drops each single & and turns && into one &; for example, "Sa&ve && Exit" becomes "Save & Exit".
// A trailing lone & is dropped.
std::string StripHotkey(const std::string& caption) {
    std::string text;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') text += '&', ++i;
            continue;
        }
        text += caption[i];
    }
    return text;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {
    EnsureQtApplication();
    action_ = new QAction();
    // A triggered action runs Click inside RunGuarded, and Click does nothing while the item is
    // disabled.
    QObject::connect(action_, &QAction::triggered, [this] { RunGuarded(this, [this] { Click(); }); });
}

TMenuItem::~TMenuItem() {
    // Children are freed first, and only then does this item leave its parent.
    Clear();
    if (parent_ != nullptr) parent_->Remove(this);
    delete subMenu_.data();
    delete action_.data();
}

void TMenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    UpdateAction();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
    shortCut_ = shortCut;
    UpdateAction();
}

void TMenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    UpdateAction();
}

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    UpdateAction();
}

void TMenuItem::SetVisible(bool visible) {
    visible_ = visible;
    UpdateAction();
}

void TMenuItem::UpdateAction() {
    // A separator with a text is drawn by some styles as a section title.
    action_->setSeparator(IsLine());
    action_->setText(IsLine() ? QString() : ToQString(caption_));
    action_->setShortcut(QKeySequence(QtKeyOfShortCut(shortCut_)));
    action_->setEnabled(enabled_);
    // Checkable follows checked_, so an unchecked item is not made checkable at all.
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setVisible(visible_);
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item == nullptr || item == this) return;
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // Moving an item first detaches it from its old parent.
    if (item->parent_ != nullptr) item->parent_->Remove(item);
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    QMenu* menu = SubMenu();
    // Qt inserts before the action of the item that now follows the new one, or appends when the
    // new item is last. For example, inserting at index 1 into three items gives Count 4 and
    // inserts before the action of items_[2].
    QAction* before = index + 1 < Count() ? items_[static_cast<size_t>(index) + 1]->Action() : nullptr;
    menu->insertAction(before, item->Action());
    if (menu_ != nullptr) menu_->ItemsChanged();
}

void TMenuItem::Remove(TMenuItem* item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    items_.erase(found);
    item->parent_ = nullptr;
    if (subMenu_) subMenu_->removeAction(item->Action());
    // The emptied QMenu is taken off a non-root item's action but kept, so SubMenu reuses it
    // later.
    if (items_.empty() && subMenu_ && menu_ == nullptr) action_->setMenu(nullptr);
    if (menu_ != nullptr) menu_->ItemsChanged();
}

void TMenuItem::Delete(int index) { Free(Items(index)); }

void TMenuItem::Clear() {
    while (!items_.empty()) Free(items_.back());
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

TMenuItem* TMenuItem::Find(const std::string& caption) const {
    for (TMenuItem* item : items_) {
        // Both captions are compared with hotkey markers stripped, so "&File" finds "File".
        if (StripHotkey(item->Caption()) == StripHotkey(caption)) return item;
    }
    return nullptr;
}

void TMenuItem::Click() {
    if (enabled_ && onClick_) onClick_(this);
}

void TMenuItem::SetParentComponent(TComponent* outer) {
    // An item whose outer component is a TMenu joins that menu's root item.
    if (auto* menu = dynamic_cast<TMenu*>(outer)) menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(outer)) item->Add(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    // Children of the root report the TMenu as their parent, not the root item.
    if (parent_ != nullptr && parent_->menu_ != nullptr) return parent_->menu_;
    return parent_;
}

QMenu* TMenuItem::SubMenu() {
    if (!subMenu_) {
        subMenu_ = new QMenu();
        if (menu_ == nullptr) action_->setMenu(subMenu_);
    }
    return subMenu_;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) { items_->menu_ = this; }

TMenu::~TMenu() {
    items_->menu_ = nullptr;
    Free(items_);
}

void TMainMenu::ItemsChanged() {
    if (onItemsChanged_) onItemsChanged_(this);
}

void TPopupMenu::Popup(int32_t x, int32_t y) {
    if (onPopup_) onPopup_(this);
    Items()->SubMenu()->popup(QPoint(x, y));
}
