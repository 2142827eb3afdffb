#pragma once
// TRichTextWidget: the Qt text editor under TRichEdit. It makes no change
// of its own to the text: every edit the user makes (typing, deleting,
// cutting, pasting, dropping, input methods, undo and redo) is handed to
// its TRichEdit, which reviews and applies it. What is copied or dragged
// is the rich edit's copy of the selection, as rich text and plain text;
// pasted or dropped rich text keeps its formatting. Navigation stays Qt's.

#include <QTextEdit>
#include <string>

#include "vcl/rtf/rich_undo.h"

class TRichEdit;

class TRichTextWidget : public QTextEdit {
public:
    explicit TRichTextWidget(TRichEdit& owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The user's replacement of the positions [start, start + length).
    void Propose(int start, int length, const std::string& text, TRichUndoKind kind = TRichUndoKind::ukEdit);
    void ProposeOverSelection(const std::string& text, TRichUndoKind kind = TRichUndoKind::ukEdit);
    // Pastes or drops `source` over [start, start + length): its rich text
    // when it has some, else its plain text.
    void ProposeMimeData(int start, int length, const QMimeData& source);

    TRichEdit& owner_;
};
