/*
 * Wraps Qt widgets as VCL-style standard controls: labels, buttons, single- and multi-line edits,
 * check and radio buttons, group boxes, panels, list boxes and combo boxes. Each control keeps its
 * own state fields and pushes them into its widget, while Qt signals come back through RunGuarded
 * into the control's setters and events. Guard flags such as updating_ and programChange_ mark
 * changes the control makes itself, so the Qt signals they cause do not feed back. Memo, list and
 * combo contents live in a TStringList whose change notification rebuilds the widget.
 */
#include "vcl/forms/std_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>

#include "vcl/forms/application.h"
#include "vcl/forms/form.h"
#include "vcl/forms/menus.h"
#include "vcl/forms/qt_text.h"

namespace {

// Draws the entries of a list box as the style does, in rows of one fixed
// height.
class TFixedRowDelegate : public QStyledItemDelegate {
public:
    TFixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only the height is replaced; the width is the one the style computes.
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

// Left and right alignment also centre vertically, as Qt::AlignCenter does for taCenter.
Qt::Alignment QtAlignmentOf(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
        case taCenter: return Qt::AlignCenter;
        // taLeftJustify falls through to the return below, which also covers values outside the
        // enumerators.
        case taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void CheckListIndex(int index, int count) {
    if (index < 0 || index >= count) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// TLabel

TLabel::TLabel(TComponent* owner) : TControl(owner, MakeWidget<QLabel>()), label_(static_cast<QLabel*>(Widget())) {
    label_->setAlignment(QtAlignmentOf(alignment_));
    SetBounds(0, 0, 65, 13);
}

void TLabel::CaptionChanged() {
    // With a buddy Qt takes "&" for the access key; without one it would
    // show it.
    label_->setText(QtText(focusControl_ != nullptr ? Caption() : StripHotkey(Caption())));
    // The new text changes the size hint, so the size is recomputed.
    AdjustSize();
}

void TLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    // The buddy's widget lets Qt move focus to it on the access key; the caption is reapplied
    // because stripping "&" depends on whether a buddy is set.
    label_->setBuddy(control != nullptr ? control->Widget() : nullptr);
    CaptionChanged();
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    AdjustSize();
}

void TLabel::Loaded() {
    TControl::Loaded();
    AdjustSize();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TLabel::AdjustSize() {
    // No resizing while loading, with AutoSize off or with word wrap on; Loaded calls this again
    // once loading ends.
    if (!autoSize_ || wordWrap_ || Loading()) return;
    const QSize size = label_->sizeHint();
    SetBounds(Left(), Top(), size.width(), size.height());
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    label_->setAlignment(QtAlignmentOf(alignment));
}

void TLabel::SetWordWrap(bool wrap) {
    wordWrap_ = wrap;
    label_->setWordWrap(wrap);
}

bool TLabel::WidgetEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Click();
    return TControl::WidgetEvent(event);
}

// TButton

TButton::TButton(TComponent* owner) : TWinControl(owner, MakeWidget<QPushButton>()), button_(static_cast<QPushButton*>(Widget())) {
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
    QObject::connect(button_, &QPushButton::clicked, [this] { RunGuarded(this, [this] { Click(); }); });
}

void TButton::CaptionChanged() { button_->setText(QtText(Caption())); }

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    button_->setDefault(isDefault);
}

void TButton::Click() {
    // A button with a ModalResult sets it on its parent form before TWinControl::Click runs.
    if (modalResult_ != mrNone) {
        if (TForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    }
    TWinControl::Click();
}

// TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner, MakeWidget<QLineEdit>()), edit_(static_cast<QLineEdit*>(Widget())) {
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
    // Typing sets Caption under updating_, so CaptionChanged does not write the text back into the
    // widget; then the edit is marked modified and OnChange fires.
    QObject::connect(edit_, &QLineEdit::textChanged, [this](const QString& text) {
        if (updating_) return;
        RunGuarded(this, [&] {
            updating_ = true;
            SetCaption(FromQtText(text));
            updating_ = false;
            modified_ = true;
            if (onChange_) onChange_(this);
        });
    });
}

void TEdit::CaptionChanged() {
    if (updating_) return;
    updating_ = true;
    edit_->setText(QtText(Caption()));
    updating_ = false;
    // Changes to Caption from code also fire OnChange, except while loading, but leave modified_
    // unchanged.
    if (onChange_ && !Loading()) onChange_(this);
}

// Rewrites the widget from Caption without firing OnChange.
void TEdit::TextCodePageChanged() {
    updating_ = true;
    edit_->setText(QtText(Caption()));
    updating_ = false;
}

void TEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    edit_->setReadOnly(readOnly);
}

void TEdit::SetMaxLength(int32_t length) {
    maxLength_ = length;
    // A length of 0 or less becomes 32767 in the widget.
    edit_->setMaxLength(length > 0 ? length : 32767);
}

void TEdit::SetPasswordChar(char c) {
    passwordChar_ = c;
    // Any non-zero character switches Qt to password echo; the character itself is not passed to
    // Qt.
    edit_->setEchoMode(c == '\0' ? QLineEdit::Normal : QLineEdit::Password);
}

// With a selection this is where the selection starts; without one it is the cursor position.
int32_t TEdit::SelStart() const { return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition(); }

void TEdit::SetSelStart(int32_t start) { edit_->setCursorPosition(start); }

int32_t TEdit::SelLength() const { return static_cast<int32_t>(edit_->selectedText().size()); }

// The current SelStart is the anchor; a negative length selects backwards.
void TEdit::SetSelLength(int32_t length) { edit_->setSelection(SelStart(), length); }

std::string TEdit::SelText() const { return FromQtText(edit_->selectedText()); }

// Replaces the selection, or inserts at the cursor when nothing is selected.
void TEdit::SetSelText(const std::string& text) { edit_->insert(QtText(text)); }

void TEdit::SelectAll() { edit_->selectAll(); }

// TMemo

TMemo::TMemo(TComponent* owner)
    : TWinControl(owner, MakeWidget<QPlainTextEdit>()), edit_(static_cast<QPlainTextEdit*>(Widget())), lines_(new TStringList) {
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 185, 89);
    edit_->setTabChangesFocus(true);
    // Changes from code go through LinesChanged, which rewrites the widget; user typing goes
    // through UserChanged, which rewrites the lines; updating_ keeps each from triggering the
    // other.
    lines_->SetOnChange(TNotifyEvent(this, [this](TObject*) { LinesChanged(); }));
    QObject::connect(edit_, &QPlainTextEdit::textChanged, [this] { RunGuarded(this, [this] { UserChanged(); }); });
}

TMemo::~TMemo() { delete lines_; }

void TMemo::LinesChanged() {
    if (updating_) return;
    TextCodePageChanged();
    if (onChange_ && !Loading()) onChange_(this);
}

void TMemo::TextCodePageChanged() {
    updating_ = true;
    std::string text = lines_->Text();
    // One trailing "\r\n" is dropped and the rest become Qt's "\n", so "a\r\nb\r\n" shows as
    // "a\nb".
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    QString shown = QtText(text);
    shown.replace("\r\n", "\n");
    edit_->setPlainText(shown);
    updating_ = false;
}

void TMemo::UserChanged() {
    if (updating_) return;
    updating_ = true;
    // Qt's text with "\n" breaks is handed to the lines' SetText; updating_ stops their change
    // notification from rewriting the widget.
    lines_->SetText(FromQtText(edit_->toPlainText()));
    updating_ = false;
    if (onChange_) onChange_(this);
}

void TMemo::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    edit_->setReadOnly(readOnly);
}

void TMemo::SetWordWrap(bool wrap) {
    wordWrap_ = wrap;
    edit_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetWantTabs(bool want) {
    wantTabs_ = want;
    edit_->setTabChangesFocus(!want);
}

void TMemo::SetScrollBars(TScrollStyle bars) {
    scrollBars_ = bars;
    const bool vertical = bars == ssVertical || bars == ssBoth;
    const bool horizontal = bars == ssHorizontal || bars == ssBoth;
    // A bar named by the style stays always on; the others appear only when needed rather than
    // being hidden.
    edit_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    edit_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

// TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner, MakeWidget<QCheckBox>()), box_(static_cast<QCheckBox*>(Widget())) {
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
    // Setting the box from code calls setChecked after checked_ is updated, so the toggled signal
    // it raises finds no change and returns.
    QObject::connect(box_, &QCheckBox::toggled, [this](bool on) { RunGuarded(this, [&] { SetChecked(on); }); });
}

void TCheckBox::CaptionChanged() { box_->setText(QtText(Caption())); }

void TCheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    box_->setChecked(checked);
    // Click fires on every change, from code or from the user, except while loading.
    if (!Loading()) Click();
}

// TRadioButton

TRadioButton::TRadioButton(TComponent* owner)
    : TWinControl(owner, MakeWidget<QRadioButton>()), button_(static_cast<QRadioButton*>(Widget())) {
    SetTabStop(true);
    SetBounds(0, 0, 113, 17);
    QObject::connect(button_, &QRadioButton::toggled, [this](bool on) { RunGuarded(this, [&] { SetChecked(on); }); });
}

void TRadioButton::CaptionChanged() { button_->setText(QtText(Caption())); }

void TRadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    button_->setChecked(checked);
    // Checking a button unchecks every other TRadioButton with the same parent; those fire no
    // Click because only checking does.
    if (checked && Parent() != nullptr) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
            if (other != nullptr && other != this) other->SetChecked(false);
        }
    }
    if (checked && !Loading()) Click();
}

// TGroupBox

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, MakeWidget<QGroupBox>()), group_(static_cast<QGroupBox*>(Widget())) {
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::CaptionChanged() { group_->setTitle(QtText(Caption())); }

TRect TGroupBox::AlignRect() const {
    const QRect inside = group_->contentsRect();
    // The top edge is at least one line of the font for the title; the other sides use a 2-pixel
    // border.
    const int top = std::max(inside.top(), group_->fontMetrics().height());
    // The max calls keep the rectangle from inverting when the box is smaller than its borders.
    return {2, top, std::max(ClientWidth() - 2, 2), std::max(ClientHeight() - 2, top)};
}

// TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner, MakeWidget<QLabel>()), panel_(static_cast<QLabel*>(Widget())) {
    panel_->setAlignment(Qt::AlignCenter);
    SetBevelOuter(bvRaised);
    SetBounds(0, 0, 185, 41);
}

void TPanel::CaptionChanged() { panel_->setText(QtText(Caption())); }

void TPanel::SetBevelOuter(TPanelBevel bevel) {
    bevelOuter_ = bevel;
    // bvNone and bvSpace draw no frame; bvLowered is sunken and the other bevels are raised.
    panel_->setFrameShape(bevel == bvNone || bevel == bvSpace ? QFrame::NoFrame : QFrame::Panel);
    panel_->setFrameShadow(bevel == bvLowered ? QFrame::Sunken : QFrame::Raised);
    // The bevel changes the inset AlignRect returns, so the children are realigned.
    Realign();
}

void TPanel::SetBorderWidth(int32_t width) {
    borderWidth_ = width;
    Realign();
}

void TPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    panel_->setAlignment(QtAlignmentOf(alignment));
}

TRect TPanel::AlignRect() const {
    // One pixel for each bevel present plus BorderWidth; a raised outer bevel, no inner bevel and
    // a border of 4 give an inset of 5.
    const int32_t inset = (bevelOuter_ == bvNone ? 0 : 1) + (bevelInner_ == bvNone ? 0 : 1) + borderWidth_;
    return {inset, inset, std::max(ClientWidth() - inset, inset), std::max(ClientHeight() - inset, inset)};
}

bool TPanel::WidgetEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Click();
    return TWinControl::WidgetEvent(event);
}

// TListBox

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner, MakeWidget<QListWidget>()), list_(static_cast<QListWidget*>(Widget())), items_(new TStringList) {
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    items_->SetOnChange(TNotifyEvent(this, [this](TObject*) { ItemsChanged(); }));
    QObject::connect(list_, &QListWidget::itemSelectionChanged, [this] {
        // A user selection change clicks once and sets clickedAfterChange_, so the itemClicked
        // that follows does not click again; clicking the item already selected raises only
        // itemClicked, which clicks.
        if (programChange_) return;
        clickedAfterChange_ = true;
        RunGuarded(this, [this] { Click(); });
    });
    QObject::connect(list_, &QListWidget::itemClicked, [this](QListWidgetItem*) {
        if (clickedAfterChange_) {
            clickedAfterChange_ = false;
            return;
        }
        RunGuarded(this, [this] { Click(); });
    });
}

TListBox::~TListBox() { delete items_; }

void TListBox::ItemsChanged() {
    programChange_ = true;
    // The current row survives the rebuild only if it still exists; row 4 with three items left
    // becomes -1 and the selection is cleared.
    const int row = list_->currentRow();
    list_->clear();
    for (int i = 0; i < items_->Count(); ++i) list_->addItem(QtText(items_->Strings(i)));
    list_->setCurrentRow(row < items_->Count() ? row : -1);
    if (list_->currentRow() < 0) list_->clearSelection();
    programChange_ = false;
}

bool TListBox::WidgetEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // Each press resets the flag, so one left over from a keyboard change does not swallow the
        // next click.
        clickedAfterChange_ = false;
        const bool right = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        // A right-button press is reported as handled even when the base handling does not take
        // it.
        return TWinControl::WidgetEvent(event) || right;
    }
    return TWinControl::WidgetEvent(event);
}

int TListBox::ItemIndex() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= items_->Count()) return -1;
    // In single-select mode, a current row that is not selected counts as no item; in multi-select
    // mode the current row always counts.
    return multiSelect_ || list_->item(row)->isSelected() ? row : -1;
}

void TListBox::SetItemIndex(int index) {
    programChange_ = true;
    // Any index out of range, including -1, clears both the current row and the selection.
    if (index < 0 || index >= items_->Count()) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
    } else {
        list_->setCurrentRow(index);
    }
    programChange_ = false;
}

void TListBox::SetMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    list_->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const {
    CheckListIndex(index, items_->Count());
    return list_->item(index)->isSelected();
}

void TListBox::SetSelected(int index, bool selected) {
    CheckListIndex(index, items_->Count());
    programChange_ = true;
    // In single-select mode, selecting makes the item current, and deselecting clears the index
    // only if it is the current item.
    if (multiSelect_)
        list_->item(index)->setSelected(selected);
    else if (selected)
        list_->setCurrentRow(index);
    else if (list_->currentRow() == index)
        SetItemIndex(-1);
    programChange_ = false;
}

int TListBox::SelCount() const {
    return multiSelect_ ? static_cast<int>(list_->selectedItems().size()) : -1;
}

void TListBox::SetItemHeight(int32_t height) {
    // A negative height counts as 0, which brings back the style's own row height.
    height = std::max<int32_t>(height, 0);
    if (height == itemHeight_) return;
    itemHeight_ = height;
    QAbstractItemDelegate* previous = list_->itemDelegate();
    if (height > 0)
        list_->setItemDelegate(new TFixedRowDelegate(height, list_));
    else
        list_->setItemDelegate(new QStyledItemDelegate(list_));
    // setItemDelegate does not delete the previous delegate, so it is deleted here once replaced.
    delete previous;
    list_->setUniformItemSizes(height > 0);
}

int32_t TListBox::ItemHeight() const {
    // Without a fixed height, the first item's drawn height is used, then the font height when
    // there are no items or the item has no geometry yet.
    if (itemHeight_ > 0) return itemHeight_;
    if (items_->Count() > 0) {
        const int h = list_->visualItemRect(list_->item(0)).height();
        if (h > 0) return h;
    }
    return list_->fontMetrics().height();
}

int TListBox::TopIndex() const {
    // The item at the viewport's top-left corner is the first visible row; an empty list gives 0.
    QListWidgetItem* top = list_->itemAt(0, 0);
    return top == nullptr ? 0 : list_->row(top);
}

int TListBox::ItemAtPos(int32_t x, int32_t y, bool existing) const {
    if (QListWidgetItem* item = list_->itemAt(x, y)) return list_->row(item);
    if (!list_->isVisible() && x >= 0 && y >= 0) {
        // Not laid out yet: count rows of ItemHeight from the top.
        const int row = TopIndex() + y / std::max(ItemHeight(), 1);
        if (row < items_->Count()) return row;
    }
    // Outside every item, existing returns -1, otherwise Count, one past the last item.
    return existing ? -1 : items_->Count();
}

// TComboBox

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner, MakeWidget<QComboBox>()), combo_(static_cast<QComboBox*>(Widget())), items_(new TStringList) {
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
    combo_->setEditable(true);
    items_->SetOnChange(TNotifyEvent(this, [this](TObject*) { ItemsChanged(); }));
    // Choosing an item or typing updates Caption through SyncText and fires OnChange; changes the
    // control makes under updating_ fire nothing.
    QObject::connect(combo_, &QComboBox::currentIndexChanged, [this](int) {
        if (updating_) return;
        RunGuarded(this, [this] {
            SyncText();
            if (onChange_) onChange_(this);
        });
    });
    QObject::connect(combo_, &QComboBox::editTextChanged, [this](const QString&) {
        // In csDropDownList the edit text is ignored, and only index changes count.
        if (updating_ || style_ == csDropDownList) return;
        RunGuarded(this, [this] {
            SyncText();
            if (onChange_) onChange_(this);
        });
    });
}

TComboBox::~TComboBox() { delete items_; }

void TComboBox::SyncText() {
    updating_ = true;
    // A drop-down list takes Caption from the selected item, or empty when there is none; editable
    // styles take the edit text.
    SetCaption(style_ == csDropDownList ? (ItemIndex() >= 0 ? items_->Strings(ItemIndex()) : std::string())
                                        : FromQtText(combo_->currentText()));
    updating_ = false;
}

void TComboBox::ItemsChanged() {
    updating_ = true;
    // The edit text is saved before FillItems clears the combo and restored after it; a drop-down
    // list instead loses its selection.
    const QString text = combo_->currentText();
    FillItems();
    if (style_ == csDropDownList)
        combo_->setCurrentIndex(-1);
    else
        combo_->setEditText(text);
    updating_ = false;
    SyncText();
}

void TComboBox::FillItems() {
    combo_->clear();
    for (int i = 0; i < items_->Count(); ++i) combo_->addItem(QtText(items_->Strings(i)));
}

void TComboBox::TextCodePageChanged() {
    updating_ = true;
    // Unlike ItemsChanged, the current index is kept, since the same items are shown again.
    const int index = combo_->currentIndex();
    FillItems();
    if (style_ == csDropDownList)
        combo_->setCurrentIndex(index);
    else
        combo_->setEditText(QtText(Caption()));
    updating_ = false;
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    style_ = style;
    updating_ = true;
    combo_->setEditable(style != csDropDownList);
    // Switching to a drop-down list selects the item equal to Caption, or none when IndexOf finds
    // no match.
    if (style == csDropDownList) combo_->setCurrentIndex(items_->IndexOf(Caption()));
    updating_ = false;
    SyncText();
}

int TComboBox::ItemIndex() const {
    const int index = combo_->currentIndex();
    if (index < 0 || index >= items_->Count()) return -1;
    // In editable styles an index counts only while the edit text still equals that item: typing
    // "ab" after choosing "abc" gives -1.
    if (style_ != csDropDownList && combo_->currentText() != combo_->itemText(index)) return -1;
    return index;
}

void TComboBox::SetItemIndex(int index) {
    updating_ = true;
    combo_->setCurrentIndex(index >= 0 && index < items_->Count() ? index : -1);
    // Clearing the index also empties the edit text of editable styles.
    if (index < 0 && style_ != csDropDownList) combo_->setEditText(QString());
    updating_ = false;
    SyncText();
}

void TComboBox::SetDropDownCount(int32_t count) {
    dropDownCount_ = count;
    // Values below 1 are shown as one visible item.
    combo_->setMaxVisibleItems(std::max(count, 1));
}

void TComboBox::CaptionChanged() {
    if (updating_) return;
    updating_ = true;
    // A caption that is not among the items leaves no selection, and SyncText then sets Caption to
    // empty.
    if (style_ == csDropDownList)
        combo_->setCurrentIndex(items_->IndexOf(Caption()));
    else
        combo_->setEditText(QtText(Caption()));
    updating_ = false;
    SyncText();
}
