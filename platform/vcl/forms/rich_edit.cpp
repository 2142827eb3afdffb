/*
 * Implements the rich-edit control with the TRichDocument as the real text and the Qt widget as a
 * drawn copy of it. Every edit runs through Replace. It clamps the range and has Allowed review
 * it. It then points selection_ at the range and lets an insert callback change the document
 * through selection_. Finally it records the before and after slices in undo_, redraws only the
 * changed span, and fires OnChange. drawing_ is set around every write to the widget so the
 * widget's own signals are ignored then. Any other change to the widget's text is overwritten by a
 * full redraw from the document.
 */
#include "vcl/forms/rich_edit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "vcl/forms/application.h"
#include "vcl/forms/qt_graphics.h"
#include "vcl/forms/qt_text.h"
#include "vcl/forms/rich_edit_lines.h"
#include "vcl/forms/rich_text_widget.h"
#include "vcl/rtf/rich_clipboard.h"
#include "vcl/rtf/rtf_reader.h"
#include "vcl/rtf/rtf_writer.h"

namespace {

// Marks protected characters in the Qt document, for looking at it.
constexpr int kProtectedProperty = QTextFormat::UserProperty + 1;

QTextCharFormat FormatOf(const TRichAttributes& attributes) {
    QTextCharFormat format;
    format.setFontFamilies({ToQString(attributes.Font.Name)});
    // Sizes are kept in half points, so 21 becomes 10.5 pt.
    format.setFontPointSize(attributes.HalfPoints / 2.0);
    format.setFontWeight(attributes.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(attributes.Italic);
    format.setFontUnderline(attributes.Underline);
    format.setFontStrikeOut(attributes.StrikeOut);
    // An automatic colour leaves the foreground unset, so the widget's default colour shows.
    if (attributes.Color != TRichAttributes::AutoColor) format.setForeground(ToQColor(attributes.Color));
    if (attributes.Protected) format.setProperty(kProtectedProperty, true);
    return format;
}

// Writes the document's positions [start, start + length) at `cursor`.
void InsertRange(QTextCursor& cursor, const TRichDocument& document, int32_t start, int32_t length) {
    // Counts positions from 0 over the runs, with each paragraph break after all but the last
    // paragraph taking one position. With paragraphs "ab" and "cd", start 1 and length 3, this
    // writes "b", then the break at position 2, then "c".
    const int32_t end = start + length;
    const auto& paragraphs = document.Paragraphs();
    int32_t pos = 0;
    for (size_t p = 0; p < paragraphs.size() && pos < end; ++p) {
        for (const TRichRun& run : paragraphs[p].Runs) {
            const int32_t runEnd = pos + static_cast<int32_t>(run.Text.size());
            const int32_t from = std::max(pos, start);
            const int32_t to = std::min(runEnd, end);
            if (from < to) {
                cursor.insertText(ToQString(run.Text.substr(static_cast<size_t>(from - pos), static_cast<size_t>(to - from))),
                                  FormatOf(run.Attributes));
            }
            pos = runEnd;
        }
        if (p + 1 < paragraphs.size()) {
            // The break is written only when its position lies inside the range; it is counted
            // either way.
            if (pos >= start && pos < end) cursor.insertBlock();
            ++pos;
        }
    }
}

}  // namespace

TRichEdit::TRichEdit(TComponent* owner)
    : TWinControl(owner, MakeWidget<TRichTextWidget>(*this)),
      editor_(static_cast<TRichTextWidget*>(Widget())),
      lines_(std::make_unique<TRichEditLines>(*this)) {
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 185, 89);
    // The full redraw waits for a zero-delay timer, so it runs after Qt has finished its own edit
    // rather than inside the signal.
    QObject::connect(editor_->document(), &QTextDocument::contentsChanged, [this] {
        // Nothing changes the widget's text but the rich edit; anything
        // else is put back from the document.
        if (!drawing_) QTimer::singleShot(0, editor_, [this] { RedrawAll(); });
    });
    QObject::connect(editor_, &QTextEdit::cursorPositionChanged, [this] {
        // Cursor moves made by ShowSelection happen while drawing_ is set, so only the user's
        // moves raise OnSelectionChange.
        if (!drawing_ && onSelectionChange_) RunGuarded(this, [this] { onSelectionChange_(this); });
    });
}

TRichEdit::~TRichEdit() = default;

TStrings* TRichEdit::Lines() { return lines_.get(); }

void TRichEdit::SetLines(const TStrings* lines) { lines_->Assign(lines); }

std::vector<std::string> TRichEdit::RtfLines() const { return WriteRtfLines(document_); }

bool TRichEdit::LoadRtfLines(const TStrings& lines) { return LoadRichText(lines.Text()); }

bool TRichEdit::LoadRichText(const std::string& rtf) {
    TRichDocument loaded = ReadRtf(rtf, document_.DefaultAttributes());
    // The review covers the whole current text as one replacement. When it is refused, the
    // document, selection and history stay as they were.
    if (!Allowed({TRichChangeKind::ckText, 0, document_.Length(), loaded.Text()})) return false;
    document_ = std::move(loaded);
    undo_.Clear();
    selection_.SetSelStart(0);
    RedrawAll();
    ShowSelection();
    Changed();
    return true;
}

void TRichEdit::Clear() { ReplaceRange(0, document_.Length(), ""); }

// SelStart and SelLength read the widget's cursor. selection_ can lag behind it until
// SyncSelectionFromWidget runs.
int32_t TRichEdit::SelStart() const { return editor_->textCursor().selectionStart(); }

void TRichEdit::SetSelStart(int32_t start) {
    selection_.SetSelStart(start);
    ShowSelection();
}

int32_t TRichEdit::SelLength() const {
    const QTextCursor cursor = editor_->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TRichEdit::SetSelLength(int32_t length) {
    // Syncing first makes the new length count from the user's current start, not a stale one.
    SyncSelectionFromWidget();
    selection_.SetSelLength(length);
    ShowSelection();
}

void TRichEdit::SelectAll() {
    selection_.SelectAll();
    ShowSelection();
}

std::string TRichEdit::SelText() const { return document_.TextRange(SelStart(), SelLength()); }

void TRichEdit::SetSelText(const std::string& text) { ReplaceRange(SelStart(), SelLength(), text); }

void TRichEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    editor_->setReadOnly(readOnly);
}

void TRichEdit::SetWordWrap(bool wrap) {
    wordWrap_ = wrap;
    editor_->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TRichEdit::SetScrollBars(TScrollStyle bars) {
    scrollBars_ = bars;
    const bool vertical = bars == ssVertical || bars == ssBoth;
    const bool horizontal = bars == ssHorizontal || bars == ssBoth;
    editor_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    editor_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

// ReadOnly blocks only the user's paths; ReplaceRange and SetSelText from the program still edit.
void TRichEdit::UserReplace(int32_t start, int32_t length, const std::string& text, TRichUndoKind kind) {
    if (!readOnly_) ReplaceText(start, length, text, kind);
}

void TRichEdit::UserReplace(int32_t start, int32_t length, const TRichDocument& text) {
    if (!readOnly_) ReplaceRange(start, length, text);
}

bool TRichEdit::Allowed(const TRichChange& change) {
    // AllowChange starts false, so with no handler any change the review asks about is refused.
    const TRichProtectHook hook = [this](int32_t startPos, int32_t endPos) {
        bool allow = false;
        if (onProtectChange_) onProtectChange_(this, startPos, endPos, allow);
        return allow;
    };
    return ReviewChange(document_, change, hook).Apply;
}

template <class Insert>
bool TRichEdit::Replace(int32_t start, int32_t length, const std::string& plain, TRichUndoKind kind, Insert insert) {
    // Out-of-range requests are trimmed: in a 10-position document, start 12 and length 5 become
    // start 10 and length 0.
    start = std::clamp(start, 0, document_.Length());
    length = std::clamp(length, 0, document_.Length() - start);
    if (!Allowed({TRichChangeKind::ckText, start, length, plain})) return false;
    SyncSelectionFromWidget();
    // The insert callbacks act on selection_, so it must cover exactly the range being replaced.
    if (selection_.SelStart() != start || selection_.SelLength() != length) {
        selection_.SetSelStart(start);
        selection_.SetSelLength(length);
    }
    // The removed slice is taken before the insert and the inserted slice after it, giving undo
    // both sides.
    TRichReplacement change{start, document_.Slice(start, length), {}};
    const int32_t inserted = insert();
    change.Inserted = document_.Slice(start, inserted);
    // A replacement of nothing by nothing leaves no undo step.
    if (length > 0 || inserted > 0) undo_.Record(std::move(change), kind);
    Redraw(start, length, inserted);
    ShowSelection();
    Changed();
    return true;
}

bool TRichEdit::ReplaceRange(int32_t start, int32_t length, const std::string& text) {
    return ReplaceText(start, length, text, TRichUndoKind::ukEdit);
}

bool TRichEdit::ReplaceText(int32_t start, int32_t length, const std::string& text, TRichUndoKind kind) {
    return Replace(start, length, text, kind, [&] {
        // The new text's length is found from the document's growth. With length 10 and 3
        // selected, 7 are kept; after the insert the length is 11, so 4 were inserted.
        const int32_t kept = document_.Length() - selection_.SelLength();
        selection_.SetSelText(text);
        return document_.Length() - kept;
    });
}

bool TRichEdit::ReplaceRange(int32_t start, int32_t length, const TRichDocument& text) {
    return Replace(start, length, text.Text(), TRichUndoKind::ukEdit, [&] {
        const int32_t at = selection_.SelStart();
        // The old range is deleted before the formatted text goes in at its start, and the caret
        // ends after it.
        document_.Delete(at, selection_.SelLength());
        const int32_t inserted = document_.InsertDocument(at, text);
        selection_.SetSelStart(at + inserted);
        return inserted;
    });
}

void TRichEdit::Undo() {
    // Undo and Redo change the document directly, without review, and redraw it all.
    if (undo_.CanUndo()) ShowRestored(undo_.Undo(document_));
}

void TRichEdit::Redo() {
    if (undo_.CanRedo()) ShowRestored(undo_.Redo(document_));
}

void TRichEdit::ShowRestored(std::pair<int32_t, int32_t> range) {
    selection_.SetSelStart(range.first);
    selection_.SetSelLength(range.second);
    RedrawAll();
    Changed();
}

TRichDocument TRichEdit::CopiedSelection() const { return CopiedText(document_, SelStart(), SelLength()); }

TRichAttributes TRichEdit::SelectionAttributes() {
    SyncSelectionFromWidget();
    return selection_.SelAttributes();
}

uint32_t TRichEdit::SelectionConsistentAttributes() {
    SyncSelectionFromWidget();
    return selection_.SelConsistentAttributes();
}

// The selection is synced from the widget first, so the format applies to what the user currently
// sees selected.
bool TRichEdit::ChangeSelectionAttributes(const TRichAttributeChange& change) {
    SyncSelectionFromWidget();
    const int32_t start = selection_.SelStart();
    const int32_t length = selection_.SelLength();
    // An empty selection skips the review, the undo step and the redraw.
    if (length > 0 && !Allowed({TRichChangeKind::ckFormat, start, length, {}})) return false;
    TRichReplacement step{start, document_.Slice(start, length), {}};
    selection_.SetSelAttributes(change);
    if (length > 0) {
        step.Inserted = document_.Slice(start, length);
        // Only a change that altered some attribute is recorded for undo.
        if (!(step.Inserted == step.Removed)) undo_.Record(std::move(step), TRichUndoKind::ukFormat);
        Redraw(start, length, length);
        ShowSelection();
        Changed();
    }
    return true;
}

void TRichEdit::ChangeDefaultAttributes(const TRichAttributeChange& change) {
    // Only the document's default attributes change here.
    document_.SetDefaultAttributes(change.AppliedTo(document_.DefaultAttributes()));
}

void TRichEdit::FontChanged() {
    TWinControl::FontChanged();
    TRichAttributeChange change;
    change.Font = FontForName(Font()->Name());
    // The font size is in points and attributes in half points, so 12 becomes 24.
    change.HalfPoints = Font()->Size() * 2;
    change.Color = Font()->Color();
    change.Bold = Font()->Style().Contains(fsBold);
    change.Italic = Font()->Style().Contains(fsItalic);
    change.Underline = Font()->Style().Contains(fsUnderline);
    change.StrikeOut = Font()->Style().Contains(fsStrikeOut);
    ChangeDefaultAttributes(change);
}

void TRichEdit::SyncSelectionFromWidget() {
    const int32_t start = SelStart();
    const int32_t length = SelLength();
    // selection_ is touched only when it differs from the widget.
    if (start != selection_.SelStart() || length != selection_.SelLength()) {
        selection_.SetSelStart(start);
        selection_.SetSelLength(length);
    }
}

void TRichEdit::ShowSelection() {
    drawing_ = true;
    QTextCursor cursor(editor_->document());
    // The anchor is placed at the start, then the cursor is moved to the end with KeepAnchor, so
    // the widget shows the range selected.
    cursor.setPosition(selection_.SelStart());
    cursor.setPosition(selection_.SelStart() + selection_.SelLength(), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    drawing_ = false;
}

void TRichEdit::Redraw(int32_t start, int32_t oldLength, int32_t newLength) {
    drawing_ = true;
    QTextCursor cursor(editor_->document());
    cursor.setPosition(start);
    cursor.setPosition(start + oldLength, QTextCursor::KeepAnchor);
    // The old span is removed before the document's new span is inserted at the same start.
    cursor.removeSelectedText();
    InsertRange(cursor, document_, start, newLength);
    drawing_ = false;
}

void TRichEdit::RedrawAll() {
    drawing_ = true;
    // The widget is emptied and refilled from the whole document. The selection is shown again
    // afterwards, because clearing loses the cursor.
    editor_->document()->clear();
    QTextCursor cursor(editor_->document());
    InsertRange(cursor, document_, 0, document_.Length());
    drawing_ = false;
    ShowSelection();
}

void TRichEdit::Changed() {
    // OnChange is not raised while the control is loading.
    if (onChange_ && !Loading()) onChange_(this);
}
