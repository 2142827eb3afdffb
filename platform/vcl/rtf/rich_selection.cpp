/*
 * Keeps a start, a length and an optional insertion format over a borrowed document, clamping both
 * on write and on read. Changing the start or the length drops the insertion format. Reads and
 * writes of text and attributes go to the document's range calls.
 */
#include "vcl/rtf/rich_selection.h"

#include <algorithm>

int32_t TRichSelection::SelStart() const { return std::clamp(start_, 0, document_.Length()); }

void TRichSelection::SetSelStart(int32_t start) {
    start_ = std::clamp(start, 0, document_.Length());
    length_ = 0;
    insertionFormat_.reset();
}

// Clamped to what is left after SelStart, which is itself clamped again.
int32_t TRichSelection::SelLength() const { return std::clamp(length_, 0, document_.Length() - SelStart()); }

void TRichSelection::SetSelLength(int32_t length) {
    start_ = SelStart();
    length_ = std::clamp(length, 0, document_.Length() - start_);
    insertionFormat_.reset();
}

void TRichSelection::SelectAll() {
    SetSelStart(0);
    SetSelLength(document_.Length());
}

std::string TRichSelection::SelText() const { return document_.TextRange(SelStart(), SelLength()); }

void TRichSelection::SetSelText(std::string_view text) {
    // Taken before Delete, while the replaced text is still there to give its attributes.
    const TRichAttributes attributes = TypingAttributes();
    const int32_t start = SelStart();
    document_.Delete(start, SelLength());
    const int32_t inserted = document_.Insert(start, text, attributes);
    // SetSelStart also clears the length and the insertion format used for this text.
    SetSelStart(start + inserted);
}

TRichAttributes TRichSelection::SelAttributes() const {
    if (SelLength() > 0) return document_.AttributesAt(SelStart());
    if (insertionFormat_) return *insertionFormat_;
    return document_.AttributesBefore(SelStart());
}

void TRichSelection::SetSelAttributes(const TRichAttributeChange& change) {
    if (SelLength() > 0)
        document_.ApplyAttributes(SelStart(), SelLength(), change);
    else
        insertionFormat_ = change.AppliedTo(TypingAttributes());
}

uint32_t TRichSelection::SelConsistentAttributes() const {
    return document_.ConsistentAttributes(SelStart(), SelLength());
}

TRichAttributes TRichSelection::TypingAttributes() const {
    if (SelLength() == 0 && insertionFormat_) return *insertionFormat_;
    // A selection gives the attributes of its first character. A cursor gives those of the last
    // character before it, looking back across line breaks.
    TRichAttributes attributes = SelLength() > 0 ? document_.AttributesAt(SelStart()) : document_.LastCharacterBefore(SelStart());
    if (attributes.Protected) {
        attributes.Protected = false;
        attributes.Underline = false;
        attributes.Color = TRichAttributes::AutoColor;
    }
    return attributes;
}
