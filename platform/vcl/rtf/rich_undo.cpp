/*
 * Keeps undo steps in a deque capped at limit_ and undone steps in a vector. Record either adds a
 * change to the newest step when JoinsLastStep allows it, or opens a new step and drops the oldest
 * ones past the limit. Undo and Redo move a step between the two lists, replaying its replacements
 * on the given document.
 */
#include "vcl/rtf/rich_undo.h"

#include <algorithm>

namespace {

bool HasLineBreak(const TRichDocument& text) { return text.Paragraphs().size() > 1; }

}  // namespace

bool TRichUndoHistory::JoinsLastStep(const TRichReplacement& change, TRichUndoKind kind) const {
    if (undo_.empty()) return false;
    const Step& step = undo_.back();
    const TRichReplacement& last = step.changes.back();
    // The position where the newest recorded change's inserted text ends.
    const int32_t lastEnd = last.Start + last.Inserted.Length();
    switch (kind) {
        case TRichUndoKind::ukTyping:
            return step.kind == TRichUndoKind::ukTyping && !HasLineBreak(last.Inserted) &&
                   change.Removed.Length() == 0 && change.Start == lastEnd;
        case TRichUndoKind::ukFormat:
            // Formatting joins a step of any kind when it replaces exactly the range the last
            // change left, because a format change's Removed and Inserted have the same length.
            return change.Start == last.Start && change.Removed.Length() == last.Inserted.Length();
        case TRichUndoKind::ukEdit: break;
    }
    return false;
}

void TRichUndoHistory::Record(TRichReplacement change, TRichUndoKind kind) {
    redo_.clear();
    if (JoinsLastStep(change, kind)) {
        undo_.back().changes.push_back(std::move(change));
        // The step takes the newest kind, so typing after a format join is judged against a format
        // step and opens a new step.
        undo_.back().kind = kind;
        return;
    }
    Step step{{}, kind};
    step.changes.push_back(std::move(change));
    undo_.push_back(std::move(step));
    while (undo_.size() > limit_) undo_.pop_front();
}

std::pair<int32_t, int32_t> TRichUndoHistory::Undo(TRichDocument& document) {
    if (undo_.empty()) return {0, 0};
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // Changes are reverted last first, since each one's positions assume the earlier changes were
    // already made.
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
        document.Delete(change->Start, change->Inserted.Length());
        document.InsertDocument(change->Start, change->Removed);
    }
    const TRichReplacement& first = step.changes.front();
    const std::pair<int32_t, int32_t> range{first.Start, first.Removed.Length()};
    redo_.push_back(std::move(step));
    return range;
}

std::pair<int32_t, int32_t> TRichUndoHistory::Redo(TRichDocument& document) {
    if (redo_.empty()) return {0, 0};
    Step step = std::move(redo_.back());
    redo_.pop_back();
    // Replayed in recorded order, the order in which their positions were taken.
    for (const TRichReplacement& change : step.changes) {
        document.Delete(change.Start, change.Removed.Length());
        document.InsertDocument(change.Start, change.Inserted);
    }
    const TRichReplacement& first = step.changes.front();
    const TRichReplacement& last = step.changes.back();
    const int32_t end = last.Start + last.Inserted.Length();
    const std::pair<int32_t, int32_t> range{first.Start, std::max(end - first.Start, 0)};
    undo_.push_back(std::move(step));
    return range;
}

void TRichUndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
}
