/*
 * Gives each TTreeNode a QTreeWidgetItem that stores the node's own address, so TTreeView::NodeOf
 * can map any Qt item back to its node. TTreeNodes keeps every level's order in the list
 * SiblingsOf returns, and Make inserts the new node into that list at the same index its
 * constructor used in Qt, so both orders stay in step. Walks over the whole tree (Count, Item,
 * AbsoluteIndex, FullExpand, UpdateImages) step through GetNext in pre-order. The view redraws the
 * icons whenever the current item changes, because a node's icon depends on whether it is current.
 */
#include "vcl/forms/tree_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>

#include "vcl/forms/application.h"
#include "vcl/forms/image_list.h"
#include "vcl/forms/qt_text.h"
#include "vcl/system/exception.h"

namespace {

// Shared by TTreeNode::Item and TTreeNodes::Item; the message carries the index that was asked
// for.
[[noreturn]] void BadIndex(int index) { throw EListError("List index out of bounds (" + std::to_string(index) + ")"); }

}  // namespace

// TTreeNode

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent, int index, const std::string& text, TObject* data)
    : owner_(owner), parent_(parent), item_(new QTreeWidgetItem), text_(text), data_(data) {
    item_->setText(0, ToQString(text));
    // The pointer is kept only as a number; the item does not own the node, and NodeOf casts it
    // back.
    item_->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    QTreeWidget* tree = owner_->View().TreeWidget();
    // `index` must lie between 0 and the sibling count, because Make inserts into the sibling list
    // at this same position.
    if (parent_ != nullptr)
        parent_->item_->insertChild(index, item_);
    else
        tree->insertTopLevelItem(index, item_);
}

TTreeNode::~TTreeNode() {
    while (!children_.empty()) delete children_.back();
    auto& siblings = owner_->SiblingsOf(parent_);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Children and their items are already gone by now, and deleting the Qt item also takes it out
    // of the widget.
    delete item_;
}

void TTreeNode::SetText(const std::string& text) {
    text_ = text;
    item_->setText(0, ToQString(text));
}

void TTreeNode::SetImageIndex(int32_t index) {
    imageIndex_ = index;
    UpdateImage();
}

void TTreeNode::SetSelectedIndex(int32_t index) {
    selectedIndex_ = index;
    UpdateImage();
}

void TTreeNode::UpdateImage() {
    const TImageList* images = owner_->View().Images();
    // Uses selectedIndex_ while this node is the current item and imageIndex_ otherwise; with no
    // image list the icon is cleared.
    item_->setIcon(0, images == nullptr ? QIcon() : images->Icon(Selected() ? selectedIndex_ : imageIndex_));
}

int TTreeNode::Level() const {
    int level = 0;
    // Counts ancestors, so a top-level node is level 0 and a child of one is level 1.
    for (const TTreeNode* p = parent_; p != nullptr; p = p->parent_) ++level;
    return level;
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count()) BadIndex(index);
    return children_[static_cast<size_t>(index)];
}

int TTreeNode::Index() const {
    const auto& siblings = owner_->SiblingsOf(parent_);
    // Linear search of the sibling list, so this and the sibling lookups cost time in proportion
    // to the number of siblings.
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

int TTreeNode::AbsoluteIndex() const {
    int index = 0;
    // Counts pre-order steps from the first node. For roots A (children B, C) and D, C is 2 and D
    // is 3.
    for (const TTreeNode* n = owner_->GetFirstNode(); n != nullptr && n != this; n = n->GetNext()) ++index;
    return index;
}

TTreeNode* TTreeNode::GetFirstChild() const { return children_.empty() ? nullptr : children_.front(); }

TTreeNode* TTreeNode::GetNextSibling() const {
    const auto& siblings = owner_->SiblingsOf(parent_);
    const size_t next = static_cast<size_t>(Index()) + 1;
    return next < siblings.size() ? siblings[next] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    const int index = Index();
    return index > 0 ? owner_->SiblingsOf(parent_)[static_cast<size_t>(index) - 1] : nullptr;
}

// Pre-order successor: the first child, else the next sibling of this node or of the nearest
// ancestor that has one. With A (B, C) and D, the step after C goes to D.
TTreeNode* TTreeNode::GetNext() const {
    if (!children_.empty()) return children_.front();
    for (const TTreeNode* n = this; n != nullptr; n = n->parent_) {
        if (TTreeNode* sibling = n->GetNextSibling()) return sibling;
    }
    return nullptr;
}

bool TTreeNode::Expanded() const { return item_->isExpanded(); }

void TTreeNode::SetExpanded(bool expanded) { item_->setExpanded(expanded); }

void TTreeNode::Expand(bool recurse) {
    item_->setExpanded(true);
    if (recurse) {
        for (TTreeNode* child : children_) child->Expand(true);
    }
}

void TTreeNode::Collapse(bool recurse) {
    item_->setExpanded(false);
    if (recurse) {
        for (TTreeNode* child : children_) child->Collapse(true);
    }
}

// Compares against the widget's current item, not Qt's selection set.
bool TTreeNode::Selected() const { return owner_->View().TreeWidget()->currentItem() == item_; }

void TTreeNode::SetSelected(bool selected) {
    if (selected)
        owner_->View().SetSelected(this);
    else if (Selected())
        owner_->View().SetSelected(nullptr);
}

void TTreeNode::MakeVisible() {
    // Expands every ancestor first, so the item is shown before the view scrolls to it.
    for (TTreeNode* p = parent_; p != nullptr; p = p->parent_) p->SetExpanded(true);
    owner_->View().TreeWidget()->scrollToItem(item_);
}

// The destructor takes the node out of its sibling list and the widget, so the node must not be
// used after this call.
void TTreeNode::Delete() { delete this; }

void TTreeNode::DeleteChildren() {
    while (!children_.empty()) delete children_.back();
}

// TTreeNodes

TTreeNodes::~TTreeNodes() { Clear(); }

int TTreeNodes::Count() const {
    int count = 0;
    // Walks the whole tree, so the cost grows with the total number of nodes, not just the top
    // level.
    for (const TTreeNode* n = GetFirstNode(); n != nullptr; n = n->GetNext()) ++count;
    return count;
}

TTreeNode* TTreeNodes::Item(int index) const {
    // A negative index starts from null, and an index past the end runs off the walk; both reach
    // BadIndex.
    TTreeNode* node = index >= 0 ? GetFirstNode() : nullptr;
    for (int i = 0; node != nullptr && i < index; ++i) node = node->GetNext();
    if (node == nullptr) BadIndex(index);
    return node;
}

TTreeNode* TTreeNodes::Make(TTreeNode* parent, int index, const std::string& text, TObject* data) {
    auto* node = new TTreeNode(this, parent, index, text, data);
    auto& siblings = SiblingsOf(parent);
    // The constructor has already put the item at `index` in Qt; the same position here keeps the
    // node list in Qt's order.
    siblings.insert(siblings.begin() + index, node);
    // Called only once the node is in place, so the icon comes from the view's current image list.
    node->UpdateImage();
    return node;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, TObject* data) {
    // Appends at the end of the sibling's level; a null sibling appends a new top-level node.
    TTreeNode* parent = sibling != nullptr ? sibling->Parent() : nullptr;
    return Make(parent, static_cast<int>(SiblingsOf(parent).size()), text, data);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, TObject* data) {
    return Make(parent, static_cast<int>(SiblingsOf(parent).size()), text, data);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text) {
    if (sibling == nullptr) return AddObject(nullptr, text, nullptr);
    // Takes the sibling's position, so the sibling and every node after it move one place later.
    return Make(sibling->Parent(), sibling->Index(), text, nullptr);
}

void TTreeNodes::Clear() {
    while (!roots_.empty()) delete roots_.back();
}

void TTreeNodes::BeginUpdate() {
    // Nested calls are counted, and only the outermost pair turns repainting off and on again:
    // after two BeginUpdate calls and one EndUpdate, updates stay off.
    if (updating_++ == 0) view_.TreeWidget()->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate() {
    // An EndUpdate with no matching BeginUpdate is ignored instead of letting the count go below
    // zero.
    if (updating_ > 0 && --updating_ == 0) view_.TreeWidget()->setUpdatesEnabled(true);
}

// TTreeView

TTreeView::TTreeView(TComponent* owner)
    : TWinControl(owner, MakeWidget<QTreeWidget>()), tree_(static_cast<QTreeWidget*>(Widget())) {
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    // One column with no header; every node keeps its text, icon and pointer in column 0.
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setIndentation(indent_);
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        // Icons are refreshed first because the old and the new current node both swap between
        // their image and selected-image index.
        UpdateImages();
        // The handler receives the new current node, or null when no item is current.
        if (onChange_) RunGuarded(this, [&] { onChange_(this, NodeOf(current)); });
    });
}

TTreeView::~TTreeView() {
    // Removing the nodes of a view being destroyed is no change to report.
    onChange_ = nullptr;
    items_.Clear();
}

TTreeNode* TTreeView::NodeOf(const QTreeWidgetItem* item) const {
    if (item == nullptr) return nullptr;
    // Reads back the address stored by the TTreeNode constructor.
    return reinterpret_cast<TTreeNode*>(item->data(0, Qt::UserRole).value<quintptr>());
}

TTreeNode* TTreeView::Selected() const { return NodeOf(tree_->currentItem()); }

void TTreeView::SetSelected(TTreeNode* node) {
    tree_->setCurrentItem(node == nullptr ? nullptr : node->item_);
    // Clearing the current item also clears the selection, so no row stays highlighted once there
    // is no current node.
    if (node == nullptr) tree_->clearSelection();
}

// x and y are taken in the coordinates QTreeWidget::itemAt uses, its viewport.
TTreeNode* TTreeView::GetNodeAt(int32_t x, int32_t y) const { return NodeOf(tree_->itemAt(x, y)); }

void TTreeView::FullExpand() {
    // Visits every node, collapsed or not, because GetNext follows the child lists rather than
    // what is shown.
    for (TTreeNode* n = items_.GetFirstNode(); n != nullptr; n = n->GetNext()) n->SetExpanded(true);
}

void TTreeView::FullCollapse() {
    for (TTreeNode* n = items_.GetFirstNode(); n != nullptr; n = n->GetNext()) n->SetExpanded(false);
}

void TTreeView::SetImages(TImageList* images) {
    images_ = images;
    // Registers for notice of the list's removal, so Notification can drop the pointer before it
    // dangles.
    if (images != nullptr) images->FreeNotification(this);
    UpdateImages();
}

void TTreeView::SetIndent(int32_t indent) {
    indent_ = indent;
    tree_->setIndentation(indent);
}

void TTreeView::UpdateImages() {
    for (TTreeNode* n = items_.GetFirstNode(); n != nullptr; n = n->GetNext()) n->UpdateImage();
}

void TTreeView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_) {
        images_ = nullptr;
        UpdateImages();
    }
}

bool TTreeView::WidgetEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The base handler still sees the right-button press before any node is selected.
        TWinControl::WidgetEvent(event);
        if (rightClickSelect_) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (TTreeNode* node = GetNodeAt(at.x(), at.y())) SetSelected(node);
        }
        return true;  // Qt would select; the class library selects only when asked
    }
    return TWinControl::WidgetEvent(event);
}
