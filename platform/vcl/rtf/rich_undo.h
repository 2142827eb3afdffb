#pragma once
// TRichUndoHistory: the undo and redo of a rich-edit control's changes.
//
// Each change is recorded as the range it replaced: where it starts, the
// text that was there (with its attributes) and the text put in its place.
// Undo puts the old text back, Redo the new one, so either gives back
// exactly a state the text had: a marker (protected text) is never left
// half there, and undo needs no protection review.
//
// Changes that belong to one action form one step, undone and redone
// together:
// - typing: a typed insertion right after the previous typed insertion
//   (the cursor moved on with it) joins it, until a line break is typed;
// - formatting: a change of the attributes of exactly the range the
//   previous change left (the text it inserted, or the range it formatted)
//   joins it, so inserting text and formatting it (a marker), or setting
//   several attributes of one selection, is one step.
// Recording a change empties the redo list. At most `limit` steps are kept.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "vcl/rtf/rich_document.h"

enum class TRichUndoKind { ukTyping, ukEdit, ukFormat };

// One replacement: at `Start`, `Removed` was replaced by `Inserted`.
struct TRichReplacement {
    int32_t Start = 0;
    TRichDocument Removed;
    TRichDocument Inserted;
};

class TRichUndoHistory {
public:
    explicit TRichUndoHistory(size_t limit = 100) : limit_(limit) {}

    // Records a change already made to the document.
    void Record(TRichReplacement change, TRichUndoKind kind);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Undoes the last step on `document`; returns the range to select (the
    // text put back) as {start, length}. {0, 0} when there is nothing to
    // undo.
    std::pair<int32_t, int32_t> Undo(TRichDocument& document);
    // Redoes the last undone step; returns the range of the text it put
    // in, from the step's first change to the end of its last.
    std::pair<int32_t, int32_t> Redo(TRichDocument& document);
    // Forgets everything (new text loaded).
    void Clear();

private:
    struct Step {
        std::vector<TRichReplacement> changes;
        TRichUndoKind kind;
    };
    bool JoinsLastStep(const TRichReplacement& change, TRichUndoKind kind) const;

    size_t limit_;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
};
