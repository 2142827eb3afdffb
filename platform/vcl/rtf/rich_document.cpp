/*
 * Stores the text as paragraphs of attribute runs and maps flat positions onto them. Locate turns
 * a position into a paragraph and offset, SplitAt cuts a run so an edit starts on a run boundary,
 * and Normalize restores merged, non-empty runs after each change. Insert and InsertDocument both
 * go through Splice, while Delete, ApplyAttributes and Slice clip runs against a clamped range.
 * The attribute queries walk runs back from a position. Every range passes ClampRange first, and
 * paragraphs_ is never left empty.
 */
#include "vcl/rtf/rich_document.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// Makes a run boundary at `offset` and returns the index of the first run
// that starts there (Runs.size() at the paragraph's end).
size_t SplitAt(TRichParagraph& paragraph, int32_t offset) {
    // runStart is the offset of run i inside the paragraph. A cut inside run i keeps the head in
    // place and inserts the tail after it, so runs "abc","de" cut at 1 become "a","bc","de" and 1
    // is returned.
    int32_t runStart = 0;
    for (size_t i = 0; i < paragraph.Runs.size(); ++i) {
        const int32_t runLength = static_cast<int32_t>(paragraph.Runs[i].Text.size());
        if (offset == runStart) return i;
        if (offset < runStart + runLength) {
            TRichRun tail{paragraph.Runs[i].Text.substr(offset - runStart), paragraph.Runs[i].Attributes};
            paragraph.Runs[i].Text.resize(offset - runStart);
            paragraph.Runs.insert(paragraph.Runs.begin() + i + 1, std::move(tail));
            return i + 1;
        }
        runStart += runLength;
    }
    // An offset at or past the paragraph's end splits nothing.
    return paragraph.Runs.size();
}

// Drops empty runs and merges neighbours with equal attributes.
void Normalize(TRichParagraph& paragraph) {
    // Each run is either added to the previous kept run when their attributes match or moved in as
    // a new run. For "a"(A), ""(B), "b"(A) the result is one run "ab"(A).
    std::vector<TRichRun> runs;
    for (TRichRun& run : paragraph.Runs) {
        if (run.Text.empty()) continue;
        if (!runs.empty() && runs.back().Attributes == run.Attributes)
            runs.back().Text += run.Text;
        else
            runs.push_back(std::move(run));
    }
    paragraph.Runs = std::move(runs);
}

// Adds text at a paragraph's end, merging it into the last run when the attributes match, so the
// runs stay normalized without a Normalize pass. Empty text adds nothing.
void AppendRun(TRichParagraph& paragraph, std::string_view text, const TRichAttributes& attributes) {
    if (text.empty()) return;
    if (!paragraph.Runs.empty() && paragraph.Runs.back().Attributes == attributes)
        paragraph.Runs.back().Text += text;
    else
        paragraph.Runs.push_back(TRichRun{std::string(text), attributes});
}

// The text split at its line breaks ("\r\n", "\r", "\n").
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(begin, i - begin));
        // A "\r\n" pair is one break: i steps over the "\n" so that it does not open a further
        // empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        begin = i + 1;
    }
    // The text after the last break is always pushed, so "" gives one empty line and "a\n" gives
    // "a" and "".
    lines.push_back(text.substr(begin));
    return lines;
}

}  // namespace

int32_t TRichParagraph::Length() const {
    int32_t length = 0;
    for (const TRichRun& run : Runs) length += static_cast<int32_t>(run.Text.size());
    return length;
}

std::string TRichParagraph::Text() const {
    std::string text;
    for (const TRichRun& run : Runs) text += run.Text;
    return text;
}

int32_t TRichDocument::Length() const {
    // Every paragraph but the last adds one position for its end. Paragraphs "ab" and "c" give 1 +
    // 2 + 1 = 4.
    int32_t length = static_cast<int32_t>(paragraphs_.size()) - 1;
    for (const TRichParagraph& paragraph : paragraphs_) length += paragraph.Length();
    return length;
}

int32_t TRichDocument::Clamp(int32_t pos) const { return std::clamp(pos, 0, Length()); }

std::pair<int32_t, int32_t> TRichDocument::ClampRange(int32_t start, int32_t length) const {
    // The sum is formed in 64 bits, so start + length cannot overflow before clamping. End is
    // raised to begin, so a start past the text gives an empty range at Length().
    const int64_t end = std::clamp<int64_t>(int64_t{start} + std::max(length, 0), 0, Length());
    const int32_t begin = Clamp(start);
    return {begin, static_cast<int32_t>(std::max<int64_t>(end, begin))};
}

TRichDocument::Place TRichDocument::Locate(int32_t pos) const {
    pos = Clamp(pos);
    // The last paragraph is never stepped past, so whatever remains lands in it. An offset equal
    // to a paragraph's length is that paragraph's end, not the next one's start. With "ab","c",
    // position 2 gives {0, 2} and position 3 gives {1, 0}.
    for (size_t i = 0; i + 1 < paragraphs_.size(); ++i) {
        const int32_t length = paragraphs_[i].Length();
        if (pos <= length) return {i, pos};
        pos -= length + 1;
    }
    return {paragraphs_.size() - 1, pos};
}

std::string TRichDocument::Text() const {
    std::string text;
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += paragraphs_[i].Text();
    }
    return text;
}

std::string TRichDocument::TextRange(int32_t start, int32_t length) const {
    const auto [begin, end] = ClampRange(start, length);
    std::string all;
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        // One "\r" per paragraph end keeps string indices equal to positions, which Text()'s
        // "\r\n" would not.
        if (i > 0) all += '\r';
        all += paragraphs_[i].Text();
    }
    return all.substr(begin, end - begin);
}

char TRichDocument::CharAt(int32_t pos) const {
    if (pos < 0 || pos >= Length()) return 0;
    const Place place = Locate(pos);
    const TRichParagraph& paragraph = paragraphs_[place.paragraph];
    // Since pos is below Length(), this offset can equal the length only in a paragraph before the
    // last, where it is that paragraph's end.
    if (place.offset == paragraph.Length()) return '\r';
    int32_t runStart = 0;
    for (const TRichRun& run : paragraph.Runs) {
        const int32_t runLength = static_cast<int32_t>(run.Text.size());
        if (place.offset < runStart + runLength) return run.Text[place.offset - runStart];
        runStart += runLength;
    }
    return 0;
}

bool TRichDocument::IsParagraphEnd(int32_t pos) const {
    if (pos < 0 || pos >= Length()) return false;
    const Place place = Locate(pos);
    return place.offset == paragraphs_[place.paragraph].Length();
}

TRichAttributes TRichDocument::LastCharacterBefore(int32_t pos) const {
    const Place place = Locate(pos);
    // Counts i down from place.paragraph to 0. Only the first paragraph searched is cut at the
    // offset; earlier ones are searched whole.
    for (size_t i = place.paragraph + 1; i-- > 0;) {
        const TRichParagraph& paragraph = paragraphs_[i];
        int32_t limit = i == place.paragraph ? place.offset : paragraph.Length();
        int32_t runStart = 0;
        std::optional<TRichAttributes> last;
        for (const TRichRun& run : paragraph.Runs) {
            // A run that starts before limit holds a character before it, so the last such run
            // holds the character at limit - 1. Runs "ab"(A), "cd"(B) with limit 2 give A.
            if (runStart >= limit) break;
            last = run.Attributes;
            runStart += static_cast<int32_t>(run.Text.size());
        }
        // With no run before the limit (offset 0 or an empty paragraph), the search moves to the
        // previous paragraph, skipping the paragraph end.
        if (last) return *last;
    }
    return defaults_;
}

TRichAttributes TRichDocument::AttributesBefore(int32_t pos) const {
    TRichAttributes attributes = LastCharacterBefore(pos);
    // Offset 0 means the character before is a paragraph end or nothing, and neither is protected.
    if (Locate(pos).offset == 0) attributes.Protected = false;
    return attributes;
}

TRichAttributes TRichDocument::AttributesAt(int32_t pos) const {
    pos = Clamp(pos);
    // A paragraph end or the text's end has no character of its own, so the one before stands in,
    // unprotected.
    if (pos == Length() || IsParagraphEnd(pos)) {
        TRichAttributes attributes = LastCharacterBefore(pos);
        attributes.Protected = false;
        return attributes;
    }
    // The last character before pos + 1 is the one at pos.
    return LastCharacterBefore(pos + 1);
}

template <class Visit>
void TRichDocument::ForEachPiece(int32_t start, int32_t length, Visit visit) const {
    const auto [begin, end] = ClampRange(start, length);
    int32_t paragraphStart = 0;
    for (const TRichParagraph& paragraph : paragraphs_) {
        int32_t runStart = paragraphStart;
        for (const TRichRun& run : paragraph.Runs) {
            const int32_t runEnd = runStart + static_cast<int32_t>(run.Text.size());
            // Reports once each run that overlaps [begin, end) even partly.
            if (runStart < end && runEnd > begin) visit(run.Attributes);
            runStart = runEnd;
        }
        // The + 1 steps over the paragraph end, which has no run. Once a paragraph starts beyond
        // end, no later run can overlap.
        paragraphStart = runStart + 1;
        if (paragraphStart > end) break;
    }
}

bool TRichDocument::AnyProtected(int32_t start, int32_t length) const {
    bool found = false;
    ForEachPiece(start, length, [&](const TRichAttributes& a) { found = found || a.Protected; });
    return found;
}

uint32_t TRichDocument::ConsistentAttributes(int32_t start, int32_t length) const {
    // Each piece after the first narrows bits by what AgreeingAttributes reports for it against
    // the first piece. With no piece, caAll comes back unchanged.
    uint32_t bits = caAll;
    std::optional<TRichAttributes> first;
    ForEachPiece(start, length, [&](const TRichAttributes& a) {
        if (!first)
            first = a;
        else
            bits &= AgreeingAttributes(*first, a);
    });
    return bits;
}

void TRichDocument::Splice(Place place, std::vector<TRichParagraph> pieces) {
    TRichParagraph& target = paragraphs_[place.paragraph];
    // The runs from the split on are moved aside as the tail, so the first piece can be appended
    // to what precedes the place.
    const size_t split = SplitAt(target, place.offset);
    std::vector<TRichRun> tail(std::make_move_iterator(target.Runs.begin() + split),
                               std::make_move_iterator(target.Runs.end()));
    target.Runs.resize(split);
    for (TRichRun& run : pieces.front().Runs) AppendRun(target, run.Text, run.Attributes);
    // With one piece the tail returns to the same paragraph. Otherwise it follows the last piece,
    // which becomes a paragraph of its own.
    TRichParagraph& last = pieces.size() == 1 ? target : pieces.back();
    last.Runs.insert(last.Runs.end(), std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
    // Both are normalized before the insert below, which can reallocate paragraphs_ and leave
    // target dangling. pieces must not be empty, since front() and back() are read.
    Normalize(last);
    Normalize(target);
    paragraphs_.insert(paragraphs_.begin() + place.paragraph + 1, std::make_move_iterator(pieces.begin() + 1),
                       std::make_move_iterator(pieces.end()));
}

int32_t TRichDocument::Insert(int32_t pos, std::string_view text, const TRichAttributes& attributes) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<TRichParagraph> pieces(lines.size());
    // Starts from the number of line breaks, each one position. "ab\r\ncd" gives 1 + 2 + 2 = 5,
    // and empty text gives 0 and inserts nothing.
    int32_t inserted = static_cast<int32_t>(lines.size()) - 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        AppendRun(pieces[i], lines[i], attributes);
        inserted += static_cast<int32_t>(lines[i].size());
    }
    Splice(Locate(pos), std::move(pieces));
    return inserted;
}

int32_t TRichDocument::InsertDocument(int32_t pos, const TRichDocument& fragment) {
    // A document always keeps at least one paragraph, so Splice gets a non-empty copy of the
    // fragment's paragraphs.
    Splice(Locate(pos), fragment.paragraphs_);
    return fragment.Length();
}

TRichDocument TRichDocument::Slice(int32_t start, int32_t length) const {
    TRichDocument slice(defaults_);
    const auto [begin, end] = ClampRange(start, length);
    int32_t paragraphStart = 0;
    // Paragraphs are walked while they start at or before end. Each run is clipped to [begin, end)
    // and its clipped text appended to the slice's last paragraph.
    for (size_t i = 0; i < paragraphs_.size() && paragraphStart <= end; ++i) {
        int32_t runStart = paragraphStart;
        for (const TRichRun& run : paragraphs_[i].Runs) {
            const int32_t runEnd = runStart + static_cast<int32_t>(run.Text.size());
            const int32_t from = std::max(runStart, begin);
            const int32_t to = std::min(runEnd, end);
            if (from < to) {
                AppendRun(slice.paragraphs_.back(),
                          std::string_view(run.Text).substr(static_cast<size_t>(from - runStart), static_cast<size_t>(to - from)),
                          run.Attributes);
            }
            runStart = runEnd;
        }
        // A paragraph end inside the range, other than after the last paragraph, starts a new
        // paragraph in the slice. Slicing 1 to 4 of "ab","cd" gives "b" and "c".
        if (i + 1 < paragraphs_.size() && runStart >= begin && runStart < end) slice.AppendParagraph();
        paragraphStart = runStart + 1;
    }
    return slice;
}

void TRichDocument::Delete(int32_t start, int32_t length) {
    const auto [begin, end] = ClampRange(start, length);
    // An empty range returns before any run is split.
    if (end == begin) return;
    const Place from = Locate(begin);
    const Place to = Locate(end);
    TRichParagraph& first = paragraphs_[from.paragraph];
    const size_t keepBefore = SplitAt(first, from.offset);
    if (from.paragraph == to.paragraph) {
        // The second split lies at or after the first, so keepBefore still names the first run to
        // remove.
        const size_t keepFrom = SplitAt(first, to.offset);
        first.Runs.erase(first.Runs.begin() + keepBefore, first.Runs.begin() + keepFrom);
    } else {
        TRichParagraph& last = paragraphs_[to.paragraph];
        const size_t keepFrom = SplitAt(last, to.offset);
        // Joins the head of the first paragraph to the tail of the last. It then drops every
        // paragraph from the one after the first through the last.
        first.Runs.resize(keepBefore);
        first.Runs.insert(first.Runs.end(), std::make_move_iterator(last.Runs.begin() + keepFrom),
                          std::make_move_iterator(last.Runs.end()));
        paragraphs_.erase(paragraphs_.begin() + from.paragraph + 1, paragraphs_.begin() + to.paragraph + 1);
    }
    Normalize(paragraphs_[from.paragraph]);
}

void TRichDocument::ApplyAttributes(int32_t start, int32_t length, const TRichAttributeChange& change) {
    const auto [begin, end] = ClampRange(start, length);
    if (end == begin) return;
    const Place from = Locate(begin);
    const Place to = Locate(end);
    for (size_t i = from.paragraph; i <= to.paragraph; ++i) {
        TRichParagraph& paragraph = paragraphs_[i];
        // Splits at the range's start before its end, so stop also counts the run the first split
        // may add. Paragraph ends carry no attributes and are not touched.
        const size_t begin = SplitAt(paragraph, i == from.paragraph ? from.offset : 0);
        const size_t stop = SplitAt(paragraph, i == to.paragraph ? to.offset : paragraph.Length());
        for (size_t r = begin; r < stop; ++r) paragraph.Runs[r].Attributes = change.AppliedTo(paragraph.Runs[r].Attributes);
        Normalize(paragraph);
    }
}

void TRichDocument::AppendParagraph() { paragraphs_.emplace_back(); }

void TRichDocument::AppendText(std::string_view text, const TRichAttributes& attributes) {
    const std::vector<std::string_view> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first line continues the last paragraph, and each later line starts a new one.
        if (i > 0) AppendParagraph();
        AppendRun(paragraphs_.back(), lines[i], attributes);
    }
}

// Leaves one empty paragraph, since a document always holds one, and keeps the default attributes.
void TRichDocument::Clear() { paragraphs_.assign(1, TRichParagraph{}); }
