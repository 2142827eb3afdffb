/*
 * Builds the clipboard copy of a range by slicing the document. At each edge where a protected run
 * goes on past the cut, the copied part of that run is made ordinary text, so only whole markers
 * keep their protection.
 */
#include "vcl/rtf/rich_clipboard.h"

namespace {

bool ProtectedAt(const TRichDocument& document, int32_t pos) {
    return pos >= 0 && pos < document.Length() && document.AnyProtected(pos, 1);
}

// Makes the positions [from, to) of the copy ordinary text.
void Unmark(TRichDocument& copy, int32_t from, int32_t to) {
    TRichAttributeChange ordinary;
    ordinary.Protected = false;
    ordinary.Underline = false;
    ordinary.Color = TRichAttributes::AutoColor;
    copy.ApplyAttributes(from, to - from, ordinary);
}

}  // namespace

TRichDocument CopiedText(const TRichDocument& document, int32_t start, int32_t length) {
    const auto [begin, end] = document.ClampRange(start, length);
    TRichDocument copy = document.Slice(begin, end - begin);
    const int32_t copied = copy.Length();
    // Both edge checks read the source document, because the copy cannot see what lay outside it.
    // For protected "XYZ" at positions 2 to 4, copying 3 to 6 finds 2 and 3 protected and unmarks
    // copy positions 0 and 1.
    if (ProtectedAt(document, begin - 1) && ProtectedAt(document, begin)) {
        int32_t cut = 0;
        while (ProtectedAt(copy, cut)) ++cut;
        Unmark(copy, 0, cut);
    }
    if (ProtectedAt(document, end - 1) && ProtectedAt(document, end)) {
        int32_t cut = copied;
        while (ProtectedAt(copy, cut - 1)) --cut;
        Unmark(copy, cut, copied);
    }
    return copy;
}
