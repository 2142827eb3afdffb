/*
 * Makes the Qt text editor forward each user edit to its TRichEdit instead of changing its own
 * document. Keys, input-method commits, pastes and drops become a range [start, start + length)
 * plus replacement text or a parsed RTF document, handed to the owner's UserReplace, Undo or Redo
 * inside RunGuarded. Clipboard and drag data come from the owner's CopiedSelection, in both
 * plain-text and "text/rtf" form. Qt keeps navigation, copying, select-all and the display of text
 * still being composed.
 */
#include "vcl/forms/rich_text_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include "vcl/forms/application.h"
#include "vcl/forms/qt_text.h"
#include "vcl/forms/rich_edit.h"
#include "vcl/rtf/rtf_reader.h"
#include "vcl/rtf/rtf_writer.h"

namespace {

// The clipboard format of rich text.
const QString kRichTextMime = QStringLiteral("text/rtf");

}  // namespace

TRichTextWidget::TRichTextWidget(TRichEdit& owner) : owner_(owner) {
    // Qt's own undo stack is off because the Undo and Redo keys are sent to the owner.
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
}

void TRichTextWidget::Propose(int start, int length, const std::string& text, TRichUndoKind kind) {
    RunGuarded(&owner_, [&] { owner_.UserReplace(start, length, text, kind); });
}

void TRichTextWidget::ProposeOverSelection(const std::string& text, TRichUndoKind kind) {
    const QTextCursor cursor = textCursor();
    // With no selection, start equals end and the length is 0, so the text is inserted at the
    // cursor.
    Propose(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), text, kind);
}

void TRichTextWidget::ProposeMimeData(int start, int length, const QMimeData& source) {
    if (source.hasFormat(kRichTextMime)) {
        const QByteArray rtf = source.data(kRichTextMime);
        // Rich data is parsed with the document's default attributes and passed whole to
        // UserReplace, with no undo kind argument.
        const TRichDocument text = ReadRtf(std::string_view(rtf.constData(), static_cast<size_t>(rtf.size())),
                                           owner_.Document().DefaultAttributes());
        RunGuarded(&owner_, [&] { owner_.UserReplace(start, length, text); });
    } else if (source.hasText()) {
        Propose(start, length, FromQString(source.text()));
    }
}

QMimeData* TRichTextWidget::createMimeDataFromSelection() const {
    const TRichDocument copied = owner_.CopiedSelection();
    auto* data = new QMimeData;
    data->setText(ToQString(copied.Text()));
    data->setData(kRichTextMime, QByteArray::fromStdString(WriteRtf(copied)));
    return data;
}

bool TRichTextWidget::canInsertFromMimeData(const QMimeData* source) const {
    // Accepts exactly the data ProposeMimeData can use: rich text or plain text.
    return source != nullptr && (source->hasFormat(kRichTextMime) || source->hasText());
}

void TRichTextWidget::keyPressEvent(QKeyEvent* event) {
    // Read-only widgets, Copy and Select All change nothing, so they keep Qt's handling.
    if (isReadOnly() || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        // Cut copies through Qt's copy, which builds its data with createMimeDataFromSelection,
        // then proposes deleting the selection; with nothing selected it does nothing.
        if (textCursor().hasSelection()) {
            copy();
            ProposeOverSelection("");
        }
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        insertFromMimeData(QApplication::clipboard()->mimeData());
        return;
    }
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (event->matches(QKeySequence::Undo)) {
        RunGuarded(&owner_, [this] { owner_.Undo(); });
        return;
    }
    // Ctrl+Y is taken as Redo in addition to the platform's own Redo sequence.
    if (event->matches(QKeySequence::Redo) || (control && event->key() == Qt::Key_Y)) {
        RunGuarded(&owner_, [this] { owner_.Redo(); });
        return;
    }

    const int key = event->key();
    // With Control held, Backspace and Delete work on a word.
    const bool word = control;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        QTextCursor range = textCursor();
        // Without a selection the cursor copy is extended one character or word back or forward;
        // at the start or end of the text nothing is selected and no change is proposed.
        if (!range.hasSelection()) {
            const bool back = key == Qt::Key_Backspace;
            range.movePosition(back ? (word ? QTextCursor::PreviousWord : QTextCursor::PreviousCharacter)
                                    : (word ? QTextCursor::NextWord : QTextCursor::NextCharacter),
                               QTextCursor::KeepAnchor);
        }
        if (range.hasSelection()) Propose(range.selectionStart(), range.selectionEnd() - range.selectionStart(), "");
        return;
    }
    // Enter inserts the paragraph break "\r" over the selection and is recorded as typing.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ProposeOverSelection("\r", TRichUndoKind::ukTyping);
        return;
    }
    if (key == Qt::Key_Tab && !owner_.WantTabs()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    // Text counts as typed when its first character is printable or a tab and neither Control nor
    // Meta is held; everything else falls through to Qt for navigation.
    const bool printable = !text.isEmpty() && (text[0].isPrint() || text[0] == '\t') &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable) {
        ProposeOverSelection(FromQString(text), TRichUndoKind::ukTyping);
        return;
    }
    QTextEdit::keyPressEvent(event);  // navigation
}

void TRichTextWidget::inputMethodEvent(QInputMethodEvent* event) {
    // Only a commit or a replacement changes the text; a pure preedit update skips straight to the
    // display step.
    if (!isReadOnly() && (!event->commitString().isEmpty() || event->replacementLength() > 0)) {
        const QTextCursor cursor = textCursor();
        int start = cursor.selectionStart();
        int length = cursor.selectionEnd() - start;
        // The replacement range is relative to the cursor: cursor at 10 with replacementStart -3
        // and length 3 replaces positions 7 to 9.
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            start = cursor.position() + event->replacementStart();
            length = event->replacementLength();
        }
        Propose(start, length, FromQString(event->commitString()), TRichUndoKind::ukTyping);
    }
    // What is still being composed is shown by Qt, outside the text.
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    // Qt gets an event carrying only the preedit string and attributes, so it shows the
    // composition without inserting the committed text itself.
    QTextEdit::inputMethodEvent(&preedit);
}

void TRichTextWidget::insertFromMimeData(const QMimeData* source) {
    // Nothing is proposed for a read-only widget or for missing data.
    if (isReadOnly() || source == nullptr) return;
    const QTextCursor cursor = textCursor();
    ProposeMimeData(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), *source);
}

void TRichTextWidget::dropEvent(QDropEvent* event) {
    // A drop inserts a copy at the drop point; moving text out of its place
    // would be a second change the drop cannot have reviewed.
    if (isReadOnly() || !canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    // The pointer position is turned into a character position, and the data is inserted there
    // with length 0.
    const int at = cursorForPosition(event->position().toPoint()).position();
    ProposeMimeData(at, 0, *event->mimeData());
    // Reporting CopyAction keeps the drag source from deleting its text.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TRichTextWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The rich edit's PopupMenu is shown by the control; Qt's own menu
    // would edit past the review.
    event->ignore();
}
